#pragma once
#include <QObject>
#include <QStringList>

#include <memory>

class DocumentEditor;
class MetaListModel;
class QAbstractItemView;
class QMenu;
class QMouseEvent;
class QTableView;
class WindowMetaInfos;

// The editing side of a document window: paints its lists, turns clicks, pickers, contextual
// menus, menu commands and task buttons into the document editor's operations, and hands loco
// records over to loco and mfx windows. The window creates it once its lists exist.
class MetaInfosEditing : public QObject
{
    Q_OBJECT
public:
    explicit MetaInfosEditing(WindowMetaInfos *window);
    ~MetaInfosEditing() override;

    DocumentEditor &editor() const { return *pEditor; }

    // The items of the document menu bar (and the application bar's mfx item) this side serves.
    static const QStringList &MenuItemNames();
    // The handler of one of those items; true when it handled the command.
    bool MenuAction(const QString &name);
    // Runs the command whose caption is `text` on the list; false for an empty text, no list
    // or a text that names no command.
    bool UnifiedCMMAction(const QString &text, QAbstractItemView *list);
    // Appends the contextual entries (captions of the window's menu items) to `base`.
    void PopupMenuListBoxContextual(QMenu *base) const;

    // Tasks 0 to 8 of the task buttons (9, the upload, is the window's).
    void ThisBevelButtonTask(qint64 task);
    // Drag-reorder mode on (rows of the main list can be dragged, no cell can be edited) or off.
    void CheckBoxDragReorderAction(bool on);
    void AllColumnsEditable(bool editable);
    void ShowSelectedEntryInControlWindow(int row);
    void ShowSelectedEntryInM4CVWindow(int row);
    // Selects every row of the target list so that the next copy begins with the headings.
    bool EditSelectAllWithHeaderAction();

    MetaListModel *modelOf(const QAbstractItemView *list) const;
    // The list the Edit commands and row tasks act on (the one last pressed).
    QTableView *targetList() const;
    // Index of a sub list, -1 for the main list or another view.
    int subIndexOf(const QAbstractItemView *list) const;
    // Whether the cell shows the picker marker (type column, function-icon column).
    bool hasPickerMarker(const QAbstractItemView *list, int column) const;
    // A press in a list cell (viewport coordinates); true when it opened a picker or menu.
    bool listMousePress(QTableView *list, QMouseEvent *event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void dragHandle(int handle, int x);

    WindowMetaInfos *w;
    std::unique_ptr<DocumentEditor> pEditor;
};
