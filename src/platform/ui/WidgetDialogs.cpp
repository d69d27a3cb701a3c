#include "platform/ui/WidgetDialogs.h"

#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFileDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace platform {
namespace {

// Reports that are on screen. A report is never modal: Stop and Go of every window stay
// clickable while it shows, and the code that reported goes on at once.
QList<QPointer<QMessageBox>> &openReports()
{
    static QList<QPointer<QMessageBox>> reports;
    reports.removeIf([](const QPointer<QMessageBox> &box) { return box.isNull() || !box->isVisible(); });
    return reports;
}

// A failure that repeats (a server that stays silent) must not cover the screen with boxes.
constexpr qsizetype kMostOpenReports = 8;

// The window a question is about: it alone waits for the answer, every other window stays
// served, whichever window is in front. Without one the question blocks no window at all.
QWidget *questionOwner(QObject *about)
{
    for (QObject *o = about; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget *>(o)->window();
    return nullptr;
}

} // namespace

WidgetDialogs::WidgetDialogs(YesCancelQuestion yesCancelQuestion, NotShown notShown)
    : pYesCancel(std::move(yesCancelQuestion)), pNotShown(std::move(notShown))
{
}

void WidgetDialogs::message(const QString &text)
{
    QList<QPointer<QMessageBox>> &reports = openReports();
    for (const QPointer<QMessageBox> &open : std::as_const(reports)) {
        if (open->text() == text) {
            open->raise();
            return;
        }
    }
    if (reports.size() >= kMostOpenReports) {
        // Said all the same, where the user looks for what the program did.
        if (pNotShown)
            pNotShown(text, reports.size());
        else
            qWarning().noquote() << "message:" << text;
        return;
    }
    QWidget *over = QApplication::activeWindow();
    // A window of its own: it outlives the window that was in front, keeps no window from
    // closing the program and takes no input from any other window.
    auto *box = new QMessageBox(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok, nullptr);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->setWindowModality(Qt::NonModal);
    box->setModal(false);
    reports.append(box);
    box->adjustSize();
    const QRect area = over ? over->frameGeometry()
                            : (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                             : QRect());
    if (area.isValid())
        box->move(area.center() - box->rect().center());
    box->show();
    box->raise();
}

void WidgetDialogs::warnThen(const QString &text, QObject *about, std::function<void()> then)
{
    QWidget *owner = questionOwner(about);
    // Its window waits for it and nothing else does: no loop of its own runs until it is
    // closed, so the program goes on only through `then`.
    auto *box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok, owner);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->setWindowModality(owner ? Qt::WindowModal : Qt::NonModal);
    const QPointer<QObject> window(about);
    const bool aboutSomething = about != nullptr;
    // Closed in any way (OK, Escape, the close box) it has been read. A box that goes with its
    // window is not closed by the user, and the window is not there to go on.
    QObject::connect(box, &QMessageBox::finished, box, [window, aboutSomething, then = std::move(then)] {
        if (then && (!aboutSomething || window))
            QTimer::singleShot(0, qApp, [window, aboutSomething, then] {
                if (!aboutSomething || window)
                    then();
            });
    });
    if (owner)
        box->open();
    else
        box->show();
    box->raise();
}

void WidgetDialogs::waitForMessages()
{
    QEventLoop loop;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&loop] {
        if (openReports().isEmpty())
            loop.quit();
    });
    look.start(50);
    if (!openReports().isEmpty())
        loop.exec();
}

void WidgetDialogs::beep() { QApplication::beep(); }

bool WidgetDialogs::yesCancel(const QString &text, const QString &yesCaption,
                              const QString &cancelCaption, QObject *about)
{
    // The program's own question window; its default answer is the cancel button.
    return pYesCancel && pYesCancel(text, yesCaption, cancelCaption, questionOwner(about));
}

Dialogs::SaveChoice WidgetDialogs::saveDiscardCancel(const QString &text,
                                                     const QString &saveCaption,
                                                     const QString &discardCaption,
                                                     const QString &cancelCaption,
                                                     QObject *about)
{
    // On the heap: the window that asks may go while the question is open, and takes the
    // question with it (the answer is then Cancel).
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                                                text, QMessageBox::NoButton, questionOwner(about));
    // Only the window that asks waits for the answer.
    box->setWindowModality(Qt::WindowModal);
    QPushButton *save = box->addButton(saveCaption, QMessageBox::AcceptRole);
    QPushButton *discard = box->addButton(discardCaption, QMessageBox::DestructiveRole);
    QPushButton *cancel = box->addButton(cancelCaption, QMessageBox::RejectRole);
    // Return and Escape both keep everything.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    box->exec();
    if (!box)
        return SaveChoice::Cancel;
    const QAbstractButton *clicked = box->clickedButton();
    const SaveChoice choice = clicked == save      ? SaveChoice::Save
                              : clicked == discard ? SaveChoice::Discard
                                                   : SaveChoice::Cancel;
    delete box.data();
    return choice;
}

namespace {

// A file dialog modal to the window that asks only; the chosen path, or empty text.
QString chooseFile(const QString &caption, const QString &dir, const QString &filter,
                   QFileDialog::FileMode mode, QFileDialog::AcceptMode accept, QObject *about)
{
    // On the heap, as the question above.
    QPointer<QFileDialog> dialog = new QFileDialog(questionOwner(about), caption, dir, filter);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    if (mode == QFileDialog::Directory)
        dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setFileMode(mode);
    dialog->setAcceptMode(accept);
    dialog->setWindowModality(Qt::WindowModal);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog)
        return QString();
    const QString chosen = accepted ? dialog->selectedFiles().value(0) : QString();
    delete dialog.data();
    return chosen;
}

} // namespace

QString WidgetDialogs::openFile(const QString &caption, const QString &dir, const QString &filter,
                                QObject *about)
{
    return chooseFile(caption, dir, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, about);
}

QString WidgetDialogs::saveFile(const QString &caption, const QString &suggestedPath,
                                const QString &filter, QObject *about)
{
    return chooseFile(caption, suggestedPath, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave,
                      about);
}

QString WidgetDialogs::openFolder(const QString &caption, const QString &dir, QObject *about)
{
    return chooseFile(caption, dir, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen, about);
}

std::unique_ptr<ProgressNote> WidgetDialogs::progress(const QString &text,
                                                      const QString &cancelCaption,
                                                      std::function<void()> cancel)
{
    return std::make_unique<ProgressWindowNote>(text, cancelCaption, std::move(cancel));
}

} // namespace platform
