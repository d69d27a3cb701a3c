#pragma once
#include <QMainWindow>

#include "app/ui/ProgramWindow.h"

class QLabel;

// The start window, also the About window: the program's icon, its name in Japanese, what it
// edits, the version and the copyright notice. It carries the application menu bar; closing it
// stores its size and quits the program.
class WindowMain : public QMainWindow, public ProgramWindow
{
    Q_OBJECT
public:
    // The single instance, created on first use.
    static WindowMain *instance();
    static WindowMain *existing();

    // Design size of the content area, also its minimum width.
    static constexpr int kDesignWidth = 284;
    static constexpr int kDesignHeight = 197;

    QLabel *CanvasJapaneseText = nullptr;
    QLabel *StaticTextBackupFiles = nullptr;
    QLabel *StaticTextVersion = nullptr;
    QLabel *CanvasIcon = nullptr;
    QLabel *StaticTextCopyrightNotice = nullptr;

    // Centres the controls for the content width and stores the content size in the settings.
    void Event_Resized();
    // Size of the content area below the menu bar (the stored window size).
    QSize contentSize() const;
    // The window is at least as wide as its menu bar in the current language, so no menu hides
    // behind the bar's overflow arrow; a narrower window is widened (its content stays centred).
    void FitMenuBar();
    void LanguageChanged() override { FitMenuBar(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowMain(QWidget *parent = nullptr);
};
