#pragma once

#include "tools/ui/ToolWindow.h"

class QLineEdit;
class QPushButton;
class StaticTextExt;

// The DCC long-address calculator: a long address of 1 to 16383 gives CV 17 and CV 18, and the
// two CVs give the address. At most one exists; closing discards it with its texts.
class WindowCVlongCalc : public ToolWindow
{
    Q_OBJECT
public:
    // The open window, or a new (hidden) one when there is none.
    static WindowCVlongCalc *instance();
    // The open window; nullptr when there is none.
    static WindowCVlongCalc *existing();

    StaticTextExt *StaticText1 = nullptr;
    StaticTextExt *StaticText2 = nullptr;
    StaticTextExt *StaticText3 = nullptr;
    QLineEdit *EditField1 = nullptr; // the long address; also shows the range messages
    QLineEdit *EditField2 = nullptr; // CV 17
    QLineEdit *EditField3 = nullptr; // CV 18
    QPushButton *PushButton1 = nullptr; // address to CVs
    QPushButton *PushButton2 = nullptr; // CVs to address
    StaticTextExt *StaticText4 = nullptr;

    void PushButton1_Action();
    void PushButton2_Action();
    // Sets the title, the address caption, both button captions and the note for the language.
    void AdjustToLanguage() override;

private:
    explicit WindowCVlongCalc(QWidget *parent = nullptr);
};
