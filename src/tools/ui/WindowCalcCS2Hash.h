#pragma once
#include <QByteArray>

#include "tools/ui/ToolWindow.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StaticTextExt;

// The sender-hash calculator: a UID typed in one of three forms gives at once the hash in one of
// four forms; a hash may also be typed. "Use this Hash..." hands the hash to the network links'
// frame builders for the rest of the run. At most one exists; closing discards it.
class WindowCalcCS2Hash : public ToolWindow
{
    Q_OBJECT
public:
    // The open window, or a new one when there is none.
    static WindowCalcCS2Hash *instance();
    // The open window; nullptr when there is none.
    static WindowCalcCS2Hash *existing();

    QGroupBox *GroupBoxUID = nullptr;
    QRadioButton *RadioButtonUIDhex = nullptr;
    QRadioButton *RadioButtonUIDascii = nullptr;
    QLineEdit *EditFieldUID = nullptr;
    QRadioButton *RadioButtonUIDlongint = nullptr;
    QGroupBox *GroupBoxHash = nullptr;
    QLineEdit *EditFieldHash = nullptr;
    QRadioButton *RadioButtonHashHex = nullptr;
    QRadioButton *RadioButtonHashAscii = nullptr;
    QRadioButton *RadioButtonHashBin = nullptr;
    QRadioButton *RadioButtonHashLongint = nullptr;
    QPushButton *PushButtonCancel = nullptr;
    QPushButton *PushButtonUseHash = nullptr;
    StaticTextExt *StaticTextActiveHash = nullptr;

    // The UID the window last wrote into or read from the UID field; empty after a hash was typed.
    QByteArray pLastUID;
    // The hash the window last wrote into the hash field.
    qint64 pLastHash = 0;

    void InputHasChanged();
    void SetUIDValueIntoEditField(const QByteArray &uid);
    QByteArray GetUIDValueFromEditField() const;
    void SetHashValueIntoEditField(qint64 hash);
    qint64 GetHashValueFromEditField() const;
    void SetMyGlobalHash();
    void AdjustToLanguage() override;

private:
    explicit WindowCalcCS2Hash(QWidget *parent = nullptr);
    void Event_Open();
    void EditFieldUID_TextChange();
    void EditFieldHash_Typed();

    bool WeAreInitializing = false;
};
