#pragma once
// The program's file dialogs as the user meets them: a name typed key by key into the dialog's
// file name field and Return; and the boxes that show over it, each seen with the depth of event
// loops the program ran when it first showed (a box that runs a loop of its own shows one deeper
// than the test's).
#include "support/OpenQuestions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <optional>

namespace testsupport {

// `text` typed into `widget` key by key; letters beyond ASCII come as the text of their key, as a
// keyboard of their language sends them.
inline void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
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
        QTest::keyClick(field, Qt::Key_Return);
    return field;
}

// The dialog's file name field emptied, `name` typed into it, then Return.
inline bool enterFileName(QFileDialog *dialog, const QString &name)
{
    QLineEdit *field = fileNameField(dialog);
    if (!field)
        return false;
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    typeKeys(field, name);
    QTest::keyClick(field, Qt::Key_Return);
    return true;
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
    QMessageBox *box = shown ? shown->box.data() : nullptr;
    if (!box || !box->button(which))
        return false;
    readQuestion();
    return answer(box, [box, which] { QTest::mouseClick(box->button(which), Qt::LeftButton); });
}

} // namespace testsupport
