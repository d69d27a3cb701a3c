#pragma once
#include <QWidget>

#include "app/ui/ProgramWindow.h"

class QLabel;
class QTabWidget;
class QTextEdit;
class QToolButton;
class StaticTextExt;

// The help window: six pages (what to edit, using the editor, uploading, repacking the backup
// archive, raw sending, news). At most one exists; it is created hidden on first use and
// destroyed when closed, so the next use starts anew at its layout size on the first page.
// Every activation, and every language switch while it is open, sets all its texts afresh for
// the current language.
class WindowHelp : public QWidget, public ProgramWindow
{
    Q_OBJECT
public:
    // The open help window, or a new (hidden) one when there is none.
    static WindowHelp *instance();
    // The open help window; nullptr when there is none.
    static WindowHelp *existing();

    static constexpr int kEditorPage = 1;
    static constexpr int kSendingPage = 4;
    static constexpr int kNewsPage = 5;

    QTabWidget *TabPanelHelp = nullptr;
    StaticTextExt *StaticTextTaskEdit[6] = {};
    StaticTextExt *StaticTextTerrEdit[9] = {};
    StaticTextExt *StaticTextTerrUpload[6] = {};
    StaticTextExt *StaticTextSending[1] = {};
    QToolButton *BevelButtonTerrEdit[7] = {};
    QLabel *CanvasTerrEdit[2] = {};
    QTextEdit *EditFieldAreaRepack = nullptr;
    QTextEdit *EditFieldAreaNews = nullptr;

    bool thisWeAreResizingMoving = false;

    // InitMe, then makes the window visible and brings it to the front; selects no page.
    void ShowMeNow();
    // Selects the news page; shows nothing.
    void ShowNews();
    void InitMe();
    // Sizes the tab panel and the page controls to the window; no control moves.
    void AdjustTabPanelSize();
    // The help window's size is stored nowhere.
    void TransferWindowSizeToGlobalProperties() {}
    // Sets the title, the tab captions and every page text for the current language.
    void AdjustToLanguage();

    void LanguageChanged() override { AdjustToLanguage(); }
    // Enables the application bar's File > Close, then the window-list check.
    void EnableMenuItems() override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Texts longer than their places in a language, or at a window smaller than the layout: the
    // tab captions and the labels are set smaller, so every tab and every text shows whole.
    void FitTexts();
    explicit WindowHelp(QWidget *parent = nullptr);
    void CreateControls();

    bool pClosing = false;
};
