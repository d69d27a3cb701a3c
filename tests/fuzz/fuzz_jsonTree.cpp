// JSON texts from files and the central's web API shown as a tree: nothing may crash, every
// expanded folder gets at most its members as rows, and no row text outgrows its bound.
#include "tools/JsonTree.h"

#include <QJsonValue>

#include <cstdint>
#include <cstdlib>

namespace {

// Rows looked at per input: enough for every small input, bounded for a huge one.
constexpr int kMaxRowsVisited = 5000;

void visit(jsontree::JsonTreeModel &model, const QModelIndex &parent, int &budget)
{
    while (model.canFetchMore(parent) && budget > 0) {
        const int before = model.rowCount(parent);
        model.fetchMore(parent);
        if (model.rowCount(parent) == before)
            break;
    }
    const int rows = model.rowCount(parent);
    if (parent.isValid() && rows > model.NodeCount(parent))
        std::abort();
    for (int row = 0; row < rows && budget > 0; ++row, --budget) {
        const QModelIndex index = model.index(row, 0, parent);
        if (model.Text(index).size() > jsontree::kMaxRowChars + 1)
            std::abort();
        (void)model.data(index, Qt::DisplayRole);
        if (model.IsFolder(index))
            visit(model, index, budget);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QJsonValue root;
    if (!jsontree::Parse(text, &root))
        return 0;
    jsontree::JsonTreeModel model;
    model.SetRoot(root);
    int budget = kMaxRowsVisited;
    visit(model, QModelIndex(), budget);
    model.Collapse(model.index(0, 0));
    return 0;
}
