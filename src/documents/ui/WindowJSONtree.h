#pragma once
#include <QJsonValue>
#include <QMainWindow>
#include <QString>

#include "app/ui/ProgramWindow.h"

class BackdropCanvas;
class QModelIndex;
class QToolButton;
class QTreeView;
namespace jsontree {
class JsonTreeModel;
}

// The viewer of a JSON text (a file from disk or an answer of the central's web API): the text
// as an expandable tree, reloaded from the central on request, saved exactly as it was handed
// over (never the tree). A new window is built for every text and destroyed when closed. It
// shows the document menu bar and serves its Save, Save As, Close, Copy, Select All, Zoom,
// Preferences and About commands while it is in front.
class WindowJSONtree : public QMainWindow, public ProgramWindow
{
    Q_OBJECT
public:
    static constexpr int kTaskButtons = 4;

    explicit WindowJSONtree(QWidget *parent = nullptr);
    ~WindowJSONtree() override;

    // Lets the file opening and the arrived-content routing open JSON windows.
    static void installWindowFactory();
    // The open JSON windows, oldest first.
    static QList<WindowJSONtree *> windows();

    // --- controls, as the layout names them ---
    QWidget *Content = nullptr; // the content area below the menu bar
    QTreeView *ListboxJSONTree = nullptr;
    BackdropCanvas *CanvasBorder = nullptr;
    QToolButton *BevelButtonTasks[kTaskButtons] = {};
    jsontree::JsonTreeModel *model() const { return pModel; }

    // --- state ---
    QTreeView *thisListBoxHasFocus = nullptr;
    bool thisWeAreResizingMoving = false;
    QString thisFileName;
    QString thisAbsolutePath;
    QString thisFileType;
    bool thisChanged = false;
    QString thisOriginalJSONtext;

    // Shows the tree of `json` (root row expanded one level) and keeps the text and the name;
    // a text that is not JSON is reported and changes nothing.
    void FillInJSONdata(const QString &json, const QString &name);
    // The same for a text already parsed into its tree (`root`, as jsontree::Parse gives it).
    void FillInParsedJSONdata(const QString &json, const QString &name, const QJsonValue &root);
    void AllColumnsEditable(bool editable);
    void AdjustControlsToWindowSize();
    void AdjustColumnWidths();
    // One equal share of the list width less the margin for every column wider than 0, at least
    // `minimum`; as a column-widths text ("421").
    QString AdjustListBoxColumnWidthToListBoxWidth(QTreeView *list, int minimum, int margin) const;
    // A menu command by the item's current caption: select all, copy, save as. False for any
    // other text or when no list is given.
    bool UnifiedCMMAction(const QString &text, QTreeView *list);
    // 0 reload from the central, 1 smaller text, 2 larger text, 3 help.
    void ThisBevelButtonTask(qint64 task);
    void MarkChanged(bool changed);
    void InitMe();
    void InitMyValues();
    void AdjustHelpTagsToLanguage();
    void AdjustHeadingsToLanguage();
    void SaveAsAktion();
    void SaveAktion();

    // The caption of an item of the document menu bar.
    QString menuText(const QString &name) const;
    // The window title without the change mark.
    QString titleText() const { return pTitle; }
    // The window shows JSON nobody here asked for, sent by the host at `from` (empty: not
    // known): its title says so.
    void MarkNotAskedFor(const QString &from);
    // The column-widths text the list shows now.
    QString columnWidths() const;
    // The visible rows' texts, in display order (tests and copying).
    QStringList visibleRowTexts() const;

    void EnableMenuItems() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void bindMenuHandlers();
    void ListboxJSONTree_ExpandRow(const QModelIndex &index);
    void applyTitle();
    bool writeOriginal(const QString &path, bool withBackup = false);

    jsontree::JsonTreeModel *pModel = nullptr;
    QString pTitle;
    bool pNotAskedFor = false;
    QString pSentFrom;
    int pColumnWidth = 0;
};
