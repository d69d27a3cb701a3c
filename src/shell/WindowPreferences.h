#pragma once
#include <QWidget>

#include "app/ui/ProgramWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The preferences window: the recent-file counts, the setup window at start, the column
// prefill, the sensor-event option and the fuel poll rate, and which zlib the program uses.
// Every change goes to the application object at once; the file is written at quit. At most
// one instance; closing it discards it.
class WindowPreferences : public QWidget, public ProgramWindow
{
    Q_OBJECT
public:
    // The single instance, built (hidden) on the first request.
    static WindowPreferences *instance();
    static WindowPreferences *existing();

    QComboBox *PopupMenuRememberRecent = nullptr;
    QComboBox *PopupMenuLoadRecent = nullptr;
    QLabel *StaticTextRememberRecent = nullptr;
    QLabel *StaticTextLoadRecent = nullptr;
    QCheckBox *CheckBoxWindowUDPOnStart = nullptr;
    QCheckBox *CheckBoxListHeadingDefaults = nullptr;
    QCheckBox *CheckBoxListHeadingExtDefaults = nullptr;
    QComboBox *PopupMenuFuelActualPollrate = nullptr;
    QLabel *StaticTextFuelActualPollrate = nullptr;
    QPushButton *BevelButtonFuelActual = nullptr;
    QLabel *StaticTextZlibPath = nullptr;
    QCheckBox *CheckBoxSyntaxIgnoreSensorEvents = nullptr;

    // True while the pop-ups are filled from code; their change handlers then do nothing.
    bool WeAreInitializing = false;

    void AdjustControlsToLanguage();
    void LanguageChanged() override { AdjustControlsToLanguage(); }
    // Enables the application bar's File > Close, then the window-list check.
    void EnableMenuItems() override;
    void InitControls();
    void InitLoadLastRecent();

    void PopupMenuRememberRecent_Change();
    void PopupMenuLoadRecent_Change();
    void PopupMenuFuelActualPollrate_Change();

protected:
    bool event(QEvent *event) override;

private:
    explicit WindowPreferences(QWidget *parent = nullptr);
    void Event_Open();
};
