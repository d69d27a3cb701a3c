#pragma once
// The program's file dialogs as the user meets them: a name typed key by key into the dialog's
// file name field and Return, a type chosen in its list; and the boxes that show over it, each
// seen with the depth of event loops the program ran when it first showed (a box that runs a
// loop of its own shows one deeper than the test's). Keys come through the window system, as a
// keyboard's do (while the field's completer lists what matches the typed path, its pop-up takes
// them first), and a typed key has its turn of the event loop before the next, as a hand's has.
// The dialog's list learns a folder's entries from a thread of its own, when the loop turns: a
// path typed so meets the list as far behind or ahead as the user's does.
#include "support/OpenQuestions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace testsupport {

// A key pressed and let go on the keyboard while `widget` has it: handed to the window system
// for its window, which gives it to the pop-up open over it if there is one, else to `widget`.
// As a key given to a widget directly, it is taken at once, and the event loop does not turn.
inline void keyStroke(QWidget *widget, Qt::Key key, const QString &text)
{
    const QPointer<QWindow> window = widget->window()->windowHandle();
    if (!window)
        return;
    qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text);
    if (window)
        qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

inline void pressKey(QWidget *widget, Qt::Key key)
{
    const char ascii = QTest::keyToAscii(key);
    keyStroke(widget, key, ascii ? QString(QChar::fromLatin1(ascii)) : QString());
}

// `text` typed key by key into `widget`, which has the keyboard, the event loop turning once
// after each key; letters beyond ASCII come as the text of their key, as a keyboard of their
// language sends them.
inline void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            keyStroke(widget, QTest::asciiToKey(char(c.unicode())), QString(c));
        else
            keyStroke(widget, Qt::Key_unknown, QString(c));
        QCoreApplication::processEvents();
    }
}

// The dialog's file name field with the keyboard, the dialog in front (as the desktop gives it
// back once a box over it has gone) and read: the dialog follows what is typed only then, as it
// does for the user. Null when the dialog does not come to the front or has no such field.
inline QLineEdit *fileNameField(QFileDialog *dialog)
{
    auto *field = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!field)
        return nullptr;
    dialog->activateWindow();
    if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }))
        return nullptr;
    readQuestion();
    field->setFocus();
    return field;
}

// Return in the dialog's file name field, whatever it holds.
inline bool pressReturn(QFileDialog *dialog)
{
    QLineEdit *field = fileNameField(dialog);
    if (field)
        pressKey(field, Qt::Key_Return);
    return field;
}

// The dialog's file name field emptied and `name` typed into it; the field, or null.
inline QLineEdit *typeFileName(QFileDialog *dialog, const QString &name)
{
    QLineEdit *field = fileNameField(dialog);
    if (!field)
        return nullptr;
    field->selectAll();
    pressKey(field, Qt::Key_Backspace);
    typeKeys(field, name);
    return field;
}

// The dialog's file name field emptied, `name` typed into it, then Return.
inline bool enterFileName(QFileDialog *dialog, const QString &name)
{
    QLineEdit *field = typeFileName(dialog, name);
    if (field)
        pressKey(field, Qt::Key_Return);
    return field;
}

// The entry of the dialog's "Files of type" list labelled `label` (its text before the
// patterns), chosen with the mouse: the list opened, read, the entry clicked. False when the
// dialog has no such entry or the list does not close on the click.
inline bool pickFileType(QFileDialog *dialog, const QString &label)
{
    auto *types = dialog ? dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")) : nullptr;
    if (!types || !fileNameField(dialog))
        return false;
    int entry = -1;
    for (int i = 0; i < types->count() && entry < 0; ++i)
        if (types->itemText(i).startsWith(label + QStringLiteral(" (")))
            entry = i;
    if (entry < 0)
        return false;
    QTest::mouseClick(types, Qt::LeftButton);
    QAbstractItemView *list = types->view();
    if (!QTest::qWaitFor([list] { return list->isVisible(); }))
        return false;
    readQuestion();
    const QModelIndex index = types->model()->index(entry, types->modelColumn(), types->rootModelIndex());
    list->scrollTo(index);
    // The pointer goes to the entry first, as the user's hand does, and the list marks it: a
    // click that comes while the list is still being laid out picks nothing.
    const QPoint at = list->visualRect(index).center();
    QTest::mouseMove(list->viewport(), at);
    if (!QTest::qWaitFor([list, index] { return list->currentIndex() == index; }))
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return QTest::qWaitFor([list] { return !list->isVisible(); });
}

// Every message box that shows while it lives. A box that shows inside a loop of its own is
// answered at once with its safe button (No, OK), since no test step could reach it otherwise.
class BoxWatch
{
public:
    struct Seen
    {
        QPointer<QMessageBox> box;
        QString text;
        QPointer<QWidget> over; // the window it belongs to
        bool ownLoop = false;   // it showed one loop deeper than the program runs
    };

    BoxWatch()
    {
        pLevel = QThread::currentThread()->loopLevel();
        QObject::connect(&pLook, &QTimer::timeout, [this] { look(); });
        pLook.start(10);
    }

    QList<Seen> seen;

    // The next box that showed (already, or while the event loop runs until one does, `over`
    // has gone or `ms` have passed), if one did.
    template <class W>
    std::optional<Seen> waitForBox(const QPointer<W> &over, int ms = 5000)
    {
        (void)QTest::qWaitFor([&] { return seen.size() > pTaken || over.isNull(); }, ms);
        if (seen.size() > pTaken)
            return seen.value(pTaken++);
        return std::nullopt;
    }

private:
    void look()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(top);
            if (!box || !box->isVisible())
                continue;
            bool known = false;
            for (const Seen &s : std::as_const(seen))
                known = known || s.box == box;
            if (known)
                continue;
            Seen s;
            s.box = box;
            s.text = box->text();
            s.over = box->parentWidget() ? box->parentWidget()->window() : nullptr;
            s.ownLoop = QThread::currentThread()->loopLevel() > pLevel;
            seen << s;
            if (s.ownLoop) {
                QAbstractButton *safe = box->button(QMessageBox::No);
                if (!safe)
                    safe = box->button(QMessageBox::Ok);
                if (safe)
                    safe->click();
            }
        }
    }

    int pLevel = 0;
    qsizetype pTaken = 0;
    QTimer pLook;
};

// The button `which` of a box that showed, clicked as the user does once it is read; true once the box has gone
// and the work its answer leads to has run.
inline bool click(const std::optional<BoxWatch::Seen> &shown, QMessageBox::StandardButton which)
{
    const QPointer<QMessageBox> box = shown ? shown->box : nullptr;
    if (!box || !box->button(which))
        return false;
    readQuestion();
    // A box that went while it was read takes no click.
    if (!box)
        return false;
    return answer(box, [box, which] { QTest::mouseClick(box->button(which), Qt::LeftButton); });
}

} // namespace testsupport
