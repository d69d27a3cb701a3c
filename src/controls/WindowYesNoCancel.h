#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class StaticTextExt;

// The small question window: a picture, the question and two buttons. Its answer is its own
// result (accepted only by the yes button; Escape and the close box reject it); the buttons also
// leave it in App::gYesNoResult, the last answer given. The default button (Return) is the cancel
// button, so a hasty Return never confirms a destructive question.
class WindowYesNoCancel : public QDialog
{
    Q_OBJECT
public:
    explicit WindowYesNoCancel(QWidget *parent = nullptr);

    // A fresh question window, filled in and placed, not yet shown, belonging to `owner` (the
    // window the question is about; null: to no window): the application's yes/cancel question,
    // which the widget dialogs open and answer.
    static QDialog *Make(const QString &question, const QString &yesCaption,
                         const QString &cancelCaption, QWidget *owner = nullptr);

    StaticTextExt *StaticText1 = nullptr;
    QPushButton *PushButtonNo = nullptr;
    QPushButton *PushButtonYes = nullptr;
    QLabel *Canvas1 = nullptr;

    // Shows the question and the two captions, and sizes the window and its buttons to them.
    void SetQuestion(const QString &question, const QString &yesCaption, const QString &cancelCaption);
    // Sets the window height from the question's length in characters and places the label
    // and buttons above the bottom edge.
    void CheckHeight(qint64 textLength);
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

    int pTextSize = 12;
};
