#pragma once
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

// A push button bound to one element of an mfx decoder's configuration: a CV, its first index
// and the number of bytes (indexes) the element spans. What a press does is the window's.
class CVReadWritePushButton : public QPushButton
{
    Q_OBJECT
public:
    explicit CVReadWritePushButton(QWidget *parent = nullptr);

    // 0 for a read button, 1 for a write button.
    qint64 Rangfolge = 0;
    // The bound element: CV -1 while unbound (0 until the first binding).
    qint64 CVnr = 0;
    qint64 CVByteCount = 0;
    qint64 CVStartIndex = 0;

    // Binds the button (enable true: stores the three numbers as given, shows the CV and index
    // range as help tag) or unbinds it (CV -1, no help tag); enabled as `enable` says.
    void SetToM4CV(qint64 cvNr, qint64 startIndex, qint64 byteCount, bool enable);
};

class CVReadPushButton : public CVReadWritePushButton
{
    Q_OBJECT
public:
    explicit CVReadPushButton(QWidget *parent = nullptr);
};

class CVWritePushButton : public CVReadWritePushButton
{
    Q_OBJECT
public:
    explicit CVWritePushButton(QWidget *parent = nullptr);
};

// A loco function button with its three settings (-1 for none each).
class BevelButtonExt : public QToolButton
{
    Q_OBJECT
public:
    explicit BevelButtonExt(QWidget *parent = nullptr);

    // Memory route that switching the function on also activates; below 1 for none.
    qint64 MemoryRouteCall = -1;
    // Seconds after which a timed function goes off again; -1 for none.
    qint64 Dauer = -1;
    // Function icon shown on the button; -1 for none.
    qint64 FuncIconID = -1;
};

// A bevel button shows its caption, its picture, or both: a caption over a picture is drawn
// into the picture, so the two share the button's room as one face.
void SetBevelButtonLook(QToolButton *button, const QString &caption, const QImage &picture);

// The label class of the windows.
class StaticTextExt : public QLabel
{
    Q_OBJECT
public:
    explicit StaticTextExt(QWidget *parent = nullptr);
    explicit StaticTextExt(const QString &text, QWidget *parent = nullptr);
};

// The vertical scroll bar beside the tall pages; it follows the mouse wheel itself (one unit of
// its value per unit of the wheel) and keeps the wheel from its owner.
class ScrollBarExtVertically : public QScrollBar
{
    Q_OBJECT
public:
    explicit ScrollBarExtVertically(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};
