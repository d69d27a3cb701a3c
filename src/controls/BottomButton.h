#pragma once
#include <QImage>
#include <QWidget>

#include <functional>

// A small icon button drawn on a canvas: from one icon it makes three faces of its own size
// (normal, mouse over, pressed) and shows the one that fits the mouse. It has no action of its
// own: the window acts in its mouse-down handler. The help tag is chosen by a type code and
// follows the language.
class BottomButton : public QWidget
{
    Q_OBJECT
public:
    // `icon` is the button's design picture; the faces are made from it when the button opens
    // (first shown, or OpenButton), at the size it has then.
    explicit BottomButton(const QImage &icon = {}, QWidget *parent = nullptr);

    QImage IconDefault;
    QImage IconPressed;
    QImage IconOver;
    // Help-tag type code; -1 for none.
    qint64 HelpTagType = 0;

    // The opening: faces from the design picture, help-tag type -1, then Open.
    void OpenButton();
    // The face shown now.
    const QImage &Backdrop() const { return pBackdrop; }

    // Makes the three faces from `icon` (all none for a null icon); the face shown stays.
    void SetIcon(const QImage &icon);
    // The colour transform of the generated faces: style 5 for the mouse-over face, any other
    // style (0) for the pressed face. The flag does not change these styles.
    static QColor HighlightPixel(const QColor &p, qint64 style, bool flag);
    void SetHelpTag(qint64 type);
    // Sets the help tag from the type and the current language (after a language change).
    void AdjustHelpTagToLanguage();

    // The window's mouse-down handler (button coordinates); true = it wants the mouse-up.
    std::function<bool(int x, int y)> onMouseDown;

signals:
    void Open();
    void MouseEnter();
    void MouseExit();
    void MouseUp(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void ShowFace(const QImage &face);

    QImage pDesignIcon;
    QImage pBackdrop;
    bool pOpened = false;
    bool pTracking = false;
};
