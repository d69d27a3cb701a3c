#pragma once
#include <QRadioButton>

#include "tools/ui/ToolWindow.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class StaticTextExt;

// One of the CV 29 calculator's twelve radio buttons: element 2b stands for bit b cleared,
// element 2b + 1 for bit b set; both lie in the bit's group box, which makes them one choice.
class CV29RadioButton : public QRadioButton
{
public:
    CV29RadioButton(int index, QWidget *parent) : QRadioButton(parent), pIndex(index) {}
    int index() const { return pIndex; }

private:
    int pIndex;
};

// The DCC CV 29 calculator: bits 0 to 5 of CV 29 as six pairs of radio buttons and the value as
// a decimal number. Choosing a radio button writes the value; a typed value sets the radio
// buttons at once while "live" is ticked, otherwise on "Calculate". At most one exists; closing
// discards it.
class WindowCV29 : public ToolWindow
{
    Q_OBJECT
public:
    // The open window, or a new (hidden) one when there is none.
    static WindowCV29 *instance();
    // The open window; nullptr when there is none.
    static WindowCV29 *existing();

    QGroupBox *GroupBox[6] = {}; // GroupBox1 to GroupBox6, one for each of bits 0 to 5
    StaticTextExt *HinweisText1 = nullptr;
    StaticTextExt *LabelCV29 = nullptr;
    QLineEdit *EditFieldCV29 = nullptr;
    QCheckBox *CheckBoxLive = nullptr;
    QPushButton *PushButtonCalc = nullptr;

    // Element 0 to 11 of the radio-button array.
    CV29RadioButton *RadioButtonCV29(int index) const { return pRadio[index]; }

    // The user chose element `index`: the field gets the value of the radio buttons.
    void RadioButtonCV29_Action(int index);
    void EditFieldCV29_TextChange();
    void PushButtonCalc_Action();
    // Selects, for each of bits 0 to 5 of the value, its 0- or 1-element.
    void SetCV29RadioButtons(qint64 value);
    // The value of the selected 1-elements, 0 to 63.
    qint64 GetCV29RadioButtons() const;
    // Sets the group, radio-button (0 to 9), check-box, button and note texts for the language.
    void AdjustToLanguage() override;

private:
    explicit WindowCV29(QWidget *parent = nullptr);

    CV29RadioButton *pRadio[12] = {};
};
