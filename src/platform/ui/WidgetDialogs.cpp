#include "platform/ui/WidgetDialogs.h"

#include "platform/ui/FileDialog.h"
#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleHints>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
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

// The top-left corner that puts `frame` inside `area`; a frame larger than the area shows its
// top left.
QPoint insideArea(const QRect &frame, const QRect &area)
{
    int x = frame.x();
    int y = frame.y();
    // The right and bottom edges first, so that the top left wins.
    if (x + frame.width() > area.x() + area.width())
        x = area.x() + area.width() - frame.width();
    if (y + frame.height() > area.y() + area.height())
        y = area.y() + area.height() - frame.height();
    return {std::max(x, area.x()), std::max(y, area.y())};
}

// The available area of the screen `frame` is mostly on (or `window`'s, or the primary one).
QRect screenArea(const QRect &frame, const QWidget *window)
{
    QScreen *screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The questions on screen and when each last came to the front. A click or key meant for what
// was in front must not answer a question that has just come there: the second click of a
// double-click whose first closed the box above it, a second Return, a click on a window a
// question has just opened over. So for the system's double-click interval after a question
// shows, after any window that may have lain above it goes, and after an answer's work (which
// may have held the program while the user's next click waited) it takes no press, double-click,
// shortcut or key, only typing into a field. It is installed on the application while a
// question is open, so it sees the input of every widget of the question, made later or not.
class QuestionsInFront : public QObject
{
public:
    static QuestionsInFront &get()
    {
        static QPointer<QuestionsInFront> one;
        if (!one)
            one = new QuestionsInFront(qApp);
        return *one;
    }

    void shown(QWidget *box)
    {
        forgetGone();
        if (pShown.empty())
            qApp->installEventFilter(this);
        pShown.push_back({box, {}});
        pShown.back().front.start();
    }

    // Each question open may be the one in front now.
    void cameToFront()
    {
        forgetGone();
        for (Shown &s : pShown)
            s.front.start();
    }

    // Where the other questions on screen lie.
    QList<QRect> others(const QWidget *box) const
    {
        QList<QRect> frames;
        for (const Shown &s : pShown)
            if (s.box && s.box != box && s.box->isVisible())
                frames << s.box->frameGeometry();
        return frames;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::Hide:
            if (widget->isWindow() && mayLieAbove(widget))
                cameToFront();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Shortcut:
            return justInFront(widget->window());
        case QEvent::KeyPress: {
            const auto *key = static_cast<const QKeyEvent *>(event);
            if (onlyTypes(widget, key))
                return false;
            // A key held down answers at most the question it was pressed on.
            return justInFront(widget->window())
                   || (key->isAutoRepeat() && answers(key) && isQuestion(widget->window()));
        }
        default:
            return false;
        }
    }

private:
    using QObject::QObject;

    struct Shown
    {
        QPointer<QWidget> box;
        QElapsedTimer front;
    };

    // A window of its own that may have covered a question; no menu, tool tip or pop-up list.
    static bool mayLieAbove(const QWidget *window)
    {
        const Qt::WindowType type = window->windowType();
        return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
    }

    // The keys that answer a question by themselves: the default button, the cancel, the button
    // with the focus.
    static bool answers(const QKeyEvent *key)
    {
        const int k = key->key();
        return k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Escape || k == Qt::Key_Space;
    }

    // A key typed into a field (a file's name) answers nothing: it goes in at once, and no letter
    // typed ahead is lost. Return, Enter, Escape and every key with Ctrl, Alt or Meta may answer.
    static bool onlyTypes(const QWidget *receiver, const QKeyEvent *key)
    {
        if (!receiver->testAttribute(Qt::WA_InputMethodEnabled)
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return false;
        return !answers(key) || key->key() == Qt::Key_Space;
    }

    bool isQuestion(const QWidget *window) const
    {
        return std::any_of(pShown.begin(), pShown.end(), [window](const Shown &s) { return s.box == window; });
    }

    bool justInFront(const QWidget *window) const
    {
        // However long the system's interval is set, a question takes input again soon.
        const int interval = std::clamp(QGuiApplication::styleHints()->mouseDoubleClickInterval(), 0, 2000);
        return std::any_of(pShown.begin(), pShown.end(), [window, interval](const Shown &s) {
            return s.box == window && s.front.isValid() && !s.front.hasExpired(interval);
        });
    }

    void forgetGone()
    {
        std::erase_if(pShown, [](const Shown &s) { return !s.box || !s.box->isVisible(); });
        if (pShown.empty())
            qApp->removeEventFilter(this);
    }

    std::vector<Shown> pShown;
};

// The distance at which a question opens from another that would lie under it: the one beneath
// shows its title bar and its left edge.
constexpr int kQuestionStep = 32;

// Moves `box` (by its frame) centred over the window it is about (none: the primary screen),
// inside the screen, and never (nearly) over another question: then steps further down and
// right, or up and left where the screen ends.
void placeQuestion(QWidget *box, QWidget *owner)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    const QRect over = owner ? owner->frameGeometry() : primary ? primary->availableGeometry() : QRect();
    QRect centred = box->frameGeometry();
    if (over.isValid())
        centred.moveCenter(over.center());
    const QRect area = screenArea(centred, owner ? owner : box);
    const QList<QRect> others = QuestionsInFront::get().others(box);
    const auto inside = [&area](QRect frame) {
        if (area.isValid())
            frame.moveTopLeft(insideArea(frame, area));
        return frame;
    };
    const auto isFree = [&others](const QRect &frame) {
        return std::none_of(others.begin(), others.end(), [&frame](const QRect &other) {
            const QPoint apart = other.center() - frame.center();
            return std::abs(apart.x()) < kQuestionStep && std::abs(apart.y()) < kQuestionStep;
        });
    };
    QRect chosen = inside(centred);
    constexpr int kMostSteps = 8;
    for (int step = 1; step <= kMostSteps && !isFree(chosen); ++step) {
        for (const int sign : {1, -1}) {
            const int by = sign * step * kQuestionStep;
            const QRect tried = inside(centred.translated(by, by));
            if (isFree(tried)) {
                chosen = tried;
                break;
            }
        }
    }
    if (chosen.topLeft() != box->frameGeometry().topLeft())
        box->move(chosen.topLeft());
}

// Opens `box` with no loop of its own: modal to `owner` alone, or beside every window when it has
// none. `answerOf` reads its answer from its result once it is closed (OK, Escape, the close
// box); a box that goes without being closed (with its window, or with `about`, what it asks
// about) answers `unanswered`. Either way the answer reaches `deliver` once (the question's
// hand-on, Dialogs::questionOpened), so that the box has gone first and nothing the answer leads
// to runs inside the box's own handlers.
template <typename Answer>
void openQuestion(QDialog *box, QWidget *owner, QObject *about, std::function<Answer(int result)> answerOf,
                  Answer unanswered, std::function<void(Answer)> deliver)
{
    QObject::connect(box, &QDialog::finished, box,
                     [deliver, answerOf = std::move(answerOf)](int result) { deliver(answerOf(result)); });
    QObject::connect(box, &QObject::destroyed, [deliver, unanswered] { deliver(unanswered); });
    if (about && about != owner)
        QObject::connect(about, &QObject::destroyed, box, &QObject::deleteLater);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_QuitOnClose, false);
    box->setWindowModality(owner ? Qt::WindowModal : Qt::NonModal);
    if (!box->testAttribute(Qt::WA_Resized))
        box->adjustSize();
    placeQuestion(box, owner);
    box->show();
    // Again with the size and frame it has on screen.
    placeQuestion(box, owner);
    box->raise();
    box->activateWindow();
    QuestionsInFront::get().shown(box);
}

} // namespace

void takeNoEarlyInput(QWidget *box)
{
    if (box)
        QuestionsInFront::get().shown(box);
}

void keepOnScreen(QWidget *window)
{
    if (!window)
        return;
    const QRect frame = window->frameGeometry();
    const QRect area = screenArea(frame, window);
    if (!area.isValid())
        return;
    const QPoint inside = insideArea(frame, area);
    if (inside != frame.topLeft())
        window->move(inside);
}

WidgetDialogs::WidgetDialogs(YesCancelQuestion yesCancelQuestion, NotShown notShown)
    : pYesCancel(std::move(yesCancelQuestion)), pNotShown(std::move(notShown))
{
}

namespace {

// A new report box over the window in front, shown; nullptr (and said elsewhere) when too many
// are open.
QMessageBox *showReport(const QString &text, const WidgetDialogs::NotShown &notShown)
{
    QList<QPointer<QMessageBox>> &reports = openReports();
    if (reports.size() >= kMostOpenReports) {
        // Said all the same, where the user looks for what the program did.
        if (notShown)
            notShown(text, reports.size());
        else
            qWarning().noquote() << "message:" << text;
        return nullptr;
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
    return box;
}

class BoxNote : public ReportNote
{
public:
    explicit BoxNote(WidgetDialogs::NotShown notShown) : pNotShown(std::move(notShown)) {}
    ~BoxNote() override = default;
    void say(const QString &text) override
    {
        if (pBox && pBox->isVisible()) {
            pBox->setText(text);
            pBox->adjustSize();
            keepOnScreen(pBox);
            pBox->raise();
            return;
        }
        pBox = showReport(text, pNotShown);
    }
    // Where the box stands and what is in front stay as they are.
    void reword(const QString &text) override
    {
        if (!pBox || !pBox->isVisible())
            return;
        pBox->setText(text);
        pBox->adjustSize();
        keepOnScreen(pBox);
    }
    void close() override
    {
        if (pBox)
            pBox->close(); // deletes itself
        pBox = nullptr;
    }

private:
    WidgetDialogs::NotShown pNotShown;
    QPointer<QMessageBox> pBox;
};

} // namespace

void WidgetDialogs::message(const QString &text)
{
    for (const QPointer<QMessageBox> &open : std::as_const(openReports())) {
        if (open->text() == text) {
            open->raise();
            return;
        }
    }
    showReport(text, pNotShown);
}

std::unique_ptr<ReportNote> WidgetDialogs::report() { return std::make_unique<BoxNote>(pNotShown); }

template <class Answer>
std::function<void(Answer)> WidgetDialogs::handOnAnswer(QWidget *owner,
                                                    std::type_identity_t<std::function<void(Answer)>> then)
{
    return questionOpened<Answer>(owner, [then = std::move(then)](Answer answer) {
        if (then)
            then(answer);
        // The answer's work may have held the program while the user's next click waited.
        QuestionsInFront::get().cameToFront();
    });
}

void WidgetDialogs::warnThen(const QString &text, QObject *about, std::function<void()> then)
{
    QWidget *owner = questionOwner(about);
    // Its window waits for it and nothing else does, as for a question: the program goes on only
    // through `then`, once it has been read.
    auto *box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                                QMessageBox::Ok, owner);
    // Closed by the user in any way (OK, Escape, the close box) it has been read. A box that goes
    // with its window was not; nor was one closed by the program's end (every window closes
    // then) or with its window hidden.
    openQuestion<bool>(box, owner, about, [](int) { return true; }, false,
                       handOnAnswer<bool>(owner, [read = afterWarningRead(about, std::move(then))](bool closedNotGone) {
                           if (closedNotGone && read)
                               read();
                       }));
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
        answerAtOnce(owner, std::move(then), false);
        return;
    }
    openQuestion<bool>(box, owner, about, [](int result) { return result == QDialog::Accepted; }, false,
                       handOnAnswer<bool>(owner, std::move(then)));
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
        box, owner, about,
        [box, save, discard](int) {
            const QAbstractButton *clicked = box->clickedButton();
            return clicked == save      ? SaveChoice::Save
                   : clicked == discard ? SaveChoice::Discard
                                        : SaveChoice::Cancel;
        },
        SaveChoice::Cancel, handOnAnswer<SaveChoice>(owner, std::move(then)));
}

namespace {

// A file dialog modal to `owner` only; the chosen path, or empty text, goes to `deliver`.
void chooseFile(const QString &caption, const QString &dir, const QString &filter,
                QFileDialog::FileMode mode, QFileDialog::AcceptMode accept, QWidget *owner,
                QObject *about, std::function<void(QString)> deliver, const QString &name = QString())
{
    auto *dialog = new FileDialog(owner, caption, dir, filter, mode, accept);
    if (!name.isEmpty())
        dialog->selectFile(name);
    openQuestion<QString>(
        dialog, owner, about,
        [dialog](int result) { return result == QDialog::Accepted ? dialog->chosenPath() : QString(); },
        QString(), std::move(deliver));
}

} // namespace

void WidgetDialogs::openFile(const QString &caption, const QString &dir, const QString &filter,
                             QObject *about, Chosen then)
{
    QWidget *owner = questionOwner(about);
    chooseFile(caption, dir, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen, owner, about,
               handOnAnswer<QString>(owner, std::move(then)));
}

void WidgetDialogs::saveFile(const QString &caption, const QString &suggestedPath,
                             const QString &filter, QObject *about, Chosen then)
{
    QWidget *owner = questionOwner(about);
    // A suggested path names a file: the dialog opens in its folder with the name in the field,
    // also where a folder of that name stands now (Qt's dialog would step into it). A bare name
    // opens where Qt's dialog opens by itself.
    const QFileInfo suggested(suggestedPath);
    const bool placed = suggestedPath.contains(u'/');
    chooseFile(caption, placed ? suggested.absolutePath() : suggestedPath, filter,
               QFileDialog::AnyFile, QFileDialog::AcceptSave, owner, about,
               handOnAnswer<QString>(owner, std::move(then)), placed ? suggested.fileName() : QString());
}

void WidgetDialogs::openFolder(const QString &caption, const QString &dir, QObject *about,
                               Chosen then)
{
    QWidget *owner = questionOwner(about);
    chooseFile(caption, dir, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen, owner, about,
               handOnAnswer<QString>(owner, std::move(then)));
}

QObject *WidgetDialogs::questionWindow(QObject *about) const { return questionOwner(about); }

std::unique_ptr<ProgressNote> WidgetDialogs::progress(const QString &text,
                                                      const QString &cancelCaption,
                                                      std::function<void()> cancel)
{
    return std::make_unique<ProgressWindowNote>(text, cancelCaption, std::move(cancel));
}

} // namespace platform
