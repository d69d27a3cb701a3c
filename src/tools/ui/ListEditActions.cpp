#include "tools/ui/ListEditActions.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QStringList>

#include <algorithm>

namespace listedit {

namespace {

QList<int> selectedRows(const QAbstractItemView *view)
{
    QList<int> rows;
    if (const QItemSelectionModel *selection = view->selectionModel()) {
        for (const QModelIndex &index : selection->selectedRows())
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The row's cells, from the first column to the last, joined by Tab.
QString rowText(const QAbstractItemModel *model, int row)
{
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->index(row, c).data(Qt::DisplayRole).toString();
    return cells.join(u'\t');
}

} // namespace

int SelectedCount(const QAbstractItemView *view)
{
    return view && view->selectionModel() ? int(view->selectionModel()->selectedRows().size()) : 0;
}

QString CopyText(const QAbstractItemView *view)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model || model->rowCount() < 1)
        return {};
    const QList<int> rows = selectedRows(view);
    if (rows.size() < 2) {
        // The row shown selected, not the view's current row (which a row taken out of the
        // selection with the command key keeps being); none selected, nothing.
        return rows.isEmpty() ? QString() : rowText(model, rows.first());
    }
    QString text;
    for (const int row : rows)
        text += rowText(model, row) + QStringLiteral("\r\n");
    return text;
}

void CutCopyClear(QAbstractItemView *view, bool copy, bool remove)
{
    QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model || model->rowCount() < 1)
        return;
    const QList<int> rows = selectedRows(view);
    if (rows.isEmpty())
        return;
    // On the clipboard before any row goes.
    if (copy)
        QGuiApplication::clipboard()->setText(CopyText(view));
    if (!remove)
        return;
    // Runs of adjacent rows, from the last up to the first, so earlier row numbers stay valid.
    qsizetype end = rows.size();
    while (end > 0) {
        qsizetype begin = end - 1;
        while (begin > 0 && rows.at(begin - 1) == rows.at(begin) - 1)
            --begin;
        model->removeRows(rows.at(begin), int(end - begin));
        end = begin;
    }
}

void SelectAll(QAbstractItemView *view)
{
    if (view && view->model() && view->model()->rowCount() > 0)
        view->selectAll();
}

} // namespace listedit
