#pragma once

#include "tools/ui/ToolWindow.h"

class QLineEdit;
class QPushButton;
class StaticTextExt;

// The hex/decimal converter: a hexadecimal number typed on the left gives its decimal value on
// the right, and the other way round. At most one exists; closing discards it with its texts.
class WindowHexer : public ToolWindow
{
    Q_OBJECT
public:
    // The open window, or a new one when there is none.
    static WindowHexer *instance();
    // The open window; nullptr when there is none.
    static WindowHexer *existing();

    StaticTextExt *StaticText1 = nullptr;
    QLineEdit *EditField1 = nullptr; // hexadecimal
    StaticTextExt *StaticText2 = nullptr;
    QLineEdit *EditField2 = nullptr; // decimal
    QPushButton *PushButton1 = nullptr; // hexadecimal to decimal
    QPushButton *PushButton2 = nullptr; // decimal to hexadecimal

    void PushButton1_Action();
    void PushButton2_Action();
    // Sets the two button captions for the current language.
    void AdjustToLanguage() override;

private:
    explicit WindowHexer(QWidget *parent = nullptr);
};
