#pragma once
#include <QMainWindow>

#include "app/ui/ProgramWindow.h"

// A keyboard window: the MM2 or DCC accessory keyboard, the memory-route keyboard or an S88
// sensor list. Each keyboard is a window of its own (not a shared instance); closing it hides
// it, so a stored reference stays valid for the run.
class WindowKeyboard : public QMainWindow, public ProgramWindow
{
    Q_OBJECT
public:
    explicit WindowKeyboard(QWidget *parent = nullptr);

    // For the kinds "MM2", "DCC", "Memory-Routes" and "Sensors": the link protocol code (62, 63,
    // 65, 66 over UDP; 52, 53, 55, 56 over TCP), the highest address (320, 2048, 416, 65535) and
    // the first address 1. Any other kind leaves them as they are. The first argument is unused.
    void SetKeyboardWindowActualSyntax(qint64 unused, const QString &kind);
    // The Close item of the window's bar, the application bar's three keyboard items and the
    // window's title, for the current language.
    void AdjustMenusToLanguage();

    void LanguageChanged() override { AdjustMenusToLanguage(); }

    QString pKind;
    qint64 pSyntax = 0;
    qint64 pFirstAddress = 1;
    qint64 pMaxAddress = 0;
    // Sensor lists: the device identifier they show.
    qint64 pGeraeteKenner = 0;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
};
