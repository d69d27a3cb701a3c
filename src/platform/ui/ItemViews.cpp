#include "platform/ui/ItemViews.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QSignalBlocker>

namespace platform {

void releaseItemView(QAbstractItemView *view)
{
    if (!view)
        return;
    // Whoever listens to the view may be partly gone already: the view says nothing while it
    // lets go.
    const QSignalBlocker quiet(view);
    // An editor is closed as Escape closes it: the view stops the delegate watching it before
    // the focus leaves it, so nothing is handed over. A cell editor is a widget the delegate
    // puts on the viewport; one the view has closed already is hidden and waits there to be
    // deleted, and is not the view's to close again (a list let go of twice, by its window and
    // by itself, meets it). An open editor the view keeps hidden goes with the model below,
    // released the same way. A window on the viewport (the tool tip of a cell) is no editor.
    if (QAbstractItemDelegate *delegate = view->itemDelegate())
        for (QWidget *editor : view->viewport()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!editor->isHidden() && !editor->isWindow())
                emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (view->model())
        view->setModel(nullptr);
}

void releaseItemViews(QWidget *root)
{
    if (!root)
        return;
    releaseItemView(qobject_cast<QAbstractItemView *>(root));
    for (QAbstractItemView *view : root->findChildren<QAbstractItemView *>())
        releaseItemView(view);
}

} // namespace platform
