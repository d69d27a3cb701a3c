#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QScrollBar;
class StaticTextExt;

// The small question window: a picture, the question and two buttons. Its answer is its own
// result (accepted only by the yes button; Escape and the close box reject it), and no other
// question can read or write it. The default button (Return) is the cancel
// button, so a hasty Return never confirms a destructive question.
class WindowYesNoCancel : public QDialog
{
    Q_OBJECT
public:
    explicit WindowYesNoCancel(QWidget *parent = nullptr);

    // A fresh question window, filled in, not yet placed or shown, belonging to `owner` (the
    // window the question is about; null: to no window): the application's yes/cancel question,
    // which the widget dialogs place, open and answer.
    static QDialog *Make(const QString &question, const QString &yesCaption,
                         const QString &cancelCaption, QWidget *owner = nullptr);

    StaticTextExt *StaticText1 = nullptr;
    QPushButton *PushButtonNo = nullptr;
    QPushButton *PushButtonYes = nullptr;
    QLabel *Canvas1 = nullptr;

    // Shows the question and the two captions, and sizes the window and its buttons to them: at
    // least the height for the question's length, and as high as its lines need above the
    // buttons, within the screen.
    void SetQuestion(const QString &question, const QString &yesCaption, const QString &cancelCaption);
    // Sets the window height from the question's length in characters and places the label
    // and buttons above the bottom edge.
    void CheckHeight(qint64 textLength);
    // The height of the question's lines laid out `width` pixels wide in the question's font, a
    // word longer than a line (a path without spaces) broken where it must.
    int QuestionTextHeight(int width) const;
    // Widens a button whose caption is longer than its face: the cancel button to the left
    // (its right edge stays), the yes button to the right up to the window's margin and then to
    // the left. Buttons whose captions fit keep their place and size.
    void FitButtons();
    // Runs the zoom command whose menu text this is; false for any other text.
    bool UnifiedCMMAction(const QString &menuText);
    // The question's text size in points.
    int TextSize() const { return pTextSize; }

public slots:
    void PushButtonYes_Action();
    void PushButtonNo_Action();
    // The application's zoom commands, when this window is in front.
    bool ViewZoomIn();
    bool ViewZoomOut();
    bool ViewZoomDefault();

private:
    void StaticText1_ConstructContextualMenu(const QPoint &at);
    void SetTextSize(int points);
    // Grows the window from its least height to the question's lines, never past the screen;
    // lines that the screen's height cannot hold scroll beside a scroll bar.
    void FitQuestion();
    void PlaceAtHeight(int windowHeight);
    // The tallest the window may be: the screen's available height less the window's frame.
    int ScreenRoom() const;

    int pTextSize = 12;
    // Beside the question when its lines are taller than the window can be.
    QScrollBar *pQuestionScroll = nullptr;
};
