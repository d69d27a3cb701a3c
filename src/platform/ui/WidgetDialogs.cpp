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

// The window a question belongs to: it alone waits for the answer, every other window stays
// served. Without one the question blocks no window at all.
QWidget *questionOwner() { return QApplication::activeWindow(); }

} // namespace

WidgetDialogs::WidgetDialogs(YesCancelQuestion yesCancelQuestion)
    : pYesCancel(std::move(yesCancelQuestion))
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
                              const QString &cancelCaption)
{
    // The program's own question window; its default answer is the cancel button.
    return pYesCancel && pYesCancel(text, yesCaption, cancelCaption);
}

Dialogs::SaveChoice WidgetDialogs::saveDiscardCancel(const QString &text,
                                                     const QString &saveCaption,
                                                     const QString &discardCaption,
                                                     const QString &cancelCaption)
{
    // On the heap: the window that asks may go while the question is open, and takes the
    // question with it (the answer is then Cancel).
    QPointer<QMessageBox> box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(),
                                                text, QMessageBox::NoButton, questionOwner());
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
                   QFileDialog::FileMode mode, QFileDialog::AcceptMode accept)
{
    // On the heap, as the question above.
    QPointer<QFileDialog> dialog = new QFileDialog(questionOwner(), caption, dir, filter);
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

QString WidgetDialogs::openFile(const QString &caption, const QString &dir, const QString &filter)
{
    return chooseFile(caption, dir, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
}

QString WidgetDialogs::saveFile(const QString &caption, const QString &suggestedPath,
                                const QString &filter)
{
    return chooseFile(caption, suggestedPath, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave);
}

QString WidgetDialogs::openFolder(const QString &caption, const QString &dir)
{
    return chooseFile(caption, dir, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen);
}

std::unique_ptr<ProgressNote> WidgetDialogs::progress(const QString &text,
                                                      const QString &cancelCaption,
                                                      std::function<void()> cancel)
{
    return std::make_unique<ProgressWindowNote>(text, cancelCaption, std::move(cancel));
}

} // namespace platform
