#include "platform/ui/WidgetDialogs.h"

#include "platform/ui/FileDialog.h"
#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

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

// The questions open about one window, and the work that waits until they are answered.
struct OpenQuestions
{
    QPointer<QWidget> window;
    int open = 0;
    std::vector<std::function<void()>> waiting;
};

std::vector<std::shared_ptr<OpenQuestions>> &openQuestions()
{
    static std::vector<std::shared_ptr<OpenQuestions>> list;
    return list;
}

// The entry of a window that is still there (a window that went keeps its entry, unfound, until
// its questions have answered).
std::shared_ptr<OpenQuestions> questionsAbout(QWidget *window, bool make)
{
    for (const std::shared_ptr<OpenQuestions> &entry : openQuestions())
        if (entry->window && entry->window == window)
            return entry;
    if (!make)
        return nullptr;
    auto entry = std::make_shared<OpenQuestions>();
    entry->window = window;
    openQuestions().push_back(entry);
    return entry;
}

// One question of the window is answered and its answer's work has run: with none open any more,
// what waited goes on.
void questionAnswered(const std::shared_ptr<OpenQuestions> &entry)
{
    if (--entry->open > 0)
        return;
    std::erase(openQuestions(), entry);
    const std::vector<std::function<void()>> waiting = std::move(entry->waiting);
    for (const std::function<void()> &then : waiting)
        then();
}

// Opens `box` with no loop of its own: modal to `owner` alone, or beside every window when it has
// none. `answerOf` reads its answer from its result once it is closed (OK, Escape, the close
// box); a box that goes without being closed (with its window) answers `unanswered`. Either way
// the answer reaches `then` once, from the event loop, so that the box has gone first and nothing
// the answer leads to runs inside the box's own handlers.
template <typename Answer>
void openQuestion(QDialog *box, QWidget *owner, std::function<Answer(int result)> answerOf,
                  Answer unanswered, std::function<void(Answer)> then)
{
    const std::shared_ptr<OpenQuestions> about = owner ? questionsAbout(owner, true) : nullptr;
    if (about)
        ++about->open;
    auto answered = std::make_shared<bool>(false);
    const auto deliver = [about, then = std::move(then)](Answer answer) {
        handOn([about, then, answer] {
            if (then)
                then(answer);
            if (about)
                questionAnswered(about);
        });
    };
    QObject::connect(box, &QDialog::finished, box,
                     [answered, deliver, answerOf = std::move(answerOf)](int result) {
                         if (*answered)
                             return;
                         *answered = true;
                         deliver(answerOf(result));
                     });
    QObject::connect(box, &QObject::destroyed, [answered, deliver, unanswered] {
        if (*answered)
            return;
        *answered = true;
        deliver(unanswered);
    });
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->setWindowModality(owner ? Qt::WindowModal : Qt::NonModal);
    box->show();
    keepOnScreen(box);
    box->raise();
    box->activateWindow();
}

} // namespace

void keepOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QRect frame = window->frameGeometry();
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    int x = frame.x();
    int y = frame.y();
    // The right and bottom edges first, so that a box larger than the area shows its top left.
    if (x + frame.width() > area.x() + area.width())
        x = area.x() + area.width() - frame.width();
    if (y + frame.height() > area.y() + area.height())
        y = area.y() + area.height() - frame.height();
    x = std::max(x, area.x());
    y = std::max(y, area.y());
    if (x != frame.x() || y != frame.y())
        window->move(x, y);
}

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
    keepOnScreen(box);
    box->show();
    keepOnScreen(box);
    box->raise();
}

void WidgetDialogs::warnThen(const QString &text, QObject *about, std::function<void()> then)
{
    QWidget *owner = questionOwner(about);
    // Its window waits for it and nothing else does, as for a question: the program goes on only
    // through `then`, once it has been read.
    auto *box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok, owner);
    const QPointer<QObject> window(about);
    const bool aboutSomething = about != nullptr;
    // Closed in any way (OK, Escape, the close box) it has been read. A box that goes with its
    // window is not closed by the user, and the window is not there to go on.
    openQuestion<bool>(
        box, owner, [](int) { return true; }, false,
        [window, aboutSomething, then = std::move(then)](bool read) {
            if (read && then && (!aboutSomething || window))
                then();
        });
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

void WidgetDialogs::yesCancel(const QString &text, const QString &yesCaption,
                              const QString &cancelCaption, QObject *about,
                              std::function<void(bool)> then)
{
    QWidget *owner = questionOwner(about);
    // The program's own question window; its default answer is the cancel button.
    QDialog *box = pYesCancel ? pYesCancel(text, yesCaption, cancelCaption, owner) : nullptr;
    if (!box) {
        if (then)
            handOn([then = std::move(then)] { then(false); });
        return;
    }
    openQuestion<bool>(box, owner, [](int result) { return result == QDialog::Accepted; }, false,
                       std::move(then));
}

void WidgetDialogs::saveDiscardCancel(const QString &text, const QString &saveCaption,
                                      const QString &discardCaption, const QString &cancelCaption,
                                      QObject *about, std::function<void(SaveChoice)> then)
{
    QWidget *owner = questionOwner(about);
    auto *box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                                QMessageBox::NoButton, owner);
    QPushButton *save = box->addButton(saveCaption, QMessageBox::AcceptRole);
    QPushButton *discard = box->addButton(discardCaption, QMessageBox::DestructiveRole);
    QPushButton *cancel = box->addButton(cancelCaption, QMessageBox::RejectRole);
    // Return and Escape both keep everything.
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    openQuestion<SaveChoice>(
        box, owner,
        [box, save, discard](int) {
            const QAbstractButton *clicked = box->clickedButton();
            return clicked == save      ? SaveChoice::Save
                   : clicked == discard ? SaveChoice::Discard
                                        : SaveChoice::Cancel;
        },
        SaveChoice::Cancel, std::move(then));
}

namespace {

// A file dialog modal to the window that asks only; the chosen path, or empty text.
void chooseFile(const QString &caption, const QString &dir, const QString &filter,
                QFileDialog::FileMode mode, QFileDialog::AcceptMode accept, QObject *about,
                Dialogs::Chosen then)
{
    QWidget *owner = questionOwner(about);
    auto *dialog = new FileDialog(owner, caption, dir, filter, mode, accept);
    openQuestion<QString>(
        dialog, owner,
        [dialog](int result) { return result == QDialog::Accepted ? dialog->chosenPath() : QString(); },
        QString(), std::move(then));
}

} // namespace

void WidgetDialogs::openFile(const QString &caption, const QString &dir, const QString &filter,
                             QObject *about, Chosen then)
{
    chooseFile(caption, dir, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, about,
               std::move(then));
}

void WidgetDialogs::saveFile(const QString &caption, const QString &suggestedPath,
                             const QString &filter, QObject *about, Chosen then)
{
    chooseFile(caption, suggestedPath, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave, about,
               std::move(then));
}

void WidgetDialogs::openFolder(const QString &caption, const QString &dir, QObject *about,
                               Chosen then)
{
    chooseFile(caption, dir, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen, about,
               std::move(then));
}

void WidgetDialogs::afterQuestionsAbout(QObject *about, std::function<void()> then)
{
    QWidget *owner = questionOwner(about);
    const std::shared_ptr<OpenQuestions> open = owner ? questionsAbout(owner, false) : nullptr;
    if (!open) {
        handOn(std::move(then));
        return;
    }
    open->waiting.push_back(std::move(then));
}

std::unique_ptr<ProgressNote> WidgetDialogs::progress(const QString &text,
                                                      const QString &cancelCaption,
                                                      std::function<void()> cancel)
{
    return std::make_unique<ProgressWindowNote>(text, cancelCaption, std::move(cancel));
}

} // namespace platform
