#pragma once
#include <QAbstractItemModel>
#include <QJsonValue>
#include <QString>

#include <memory>
#include <vector>

// A JSON text shown as a tree: one row per value, the rows of an object's members or an array's
// elements built only when their parent row is expanded. The text comes from outside (files,
// the central's web API), so the parse is bounded by the reader's own nesting limit and rows are
// built in batches: a huge array or object never blocks the window while it expands.
namespace jsontree {

// The text escaped (backslash, double quote, LF, CR, Tab; nothing else) and wrapped in double
// quotes.
QString ToJSONString(const QString &text);
// A count with its digits grouped by thousands: 0, 12, 1,234.
QString GroupedCount(qint64 count);
// A floating-point number with its integer digits grouped by thousands and 1 to 13 decimals,
// rounded at the thirteenth: 2.0, 1,234.5, 0.3333333333333.
QString FloatText(double value);
// The text of a value as a row shows it: "[n]" / "{n}" for a node, null, true, false, a
// floating-point number, a quoted string, or an integer's plain digits.
QString ValueText(const QJsonValue &value);
// A whole row: the quoted member name and ": " before the value's text (no prefix for an empty
// name).
QString RowText(const QJsonValue &value, const QString &name);

// The root node of a JSON text; false (root untouched) when the text is not JSON.
bool Parse(const QString &text, QJsonValue *root, QString *error = nullptr);

// Deepest nesting of objects and arrays accepted.
constexpr int kMaxDepth = 512;
// Longest row text shown; a longer one is cut and ends with "…" (a single string value of
// megabytes would make every repaint crawl).
constexpr int kMaxRowChars = 4096;
// Rows built per step of an expansion; the view asks for the next step when it scrolls there.
constexpr int kFetchBatch = 2000;

// The rows of the tree, one column. A folder row (object or array) keeps its node; its child
// rows exist only while it is expanded (`fetchMore`, which the view calls on expansion and when
// it scrolls to the end of a long expansion) and are dropped when it collapses
// (`Collapse`), so expanding again builds the same rows afresh.
class JsonTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit JsonTreeModel(QObject *parent = nullptr);
    ~JsonTreeModel() override;

    // Removes every row.
    void Clear();
    // Replaces every row by the one root row of `root` (a node), not yet expanded.
    void SetRoot(const QJsonValue &root);
    // Drops the child rows of a folder row (the row collapsed).
    void Collapse(const QModelIndex &index);
    // Cells can be edited (the edit changes only the row's text).
    void SetEditable(bool editable);
    bool Editable() const { return pEditable; }

    // True for a folder row (object or array).
    bool IsFolder(const QModelIndex &index) const;
    // Members or elements of a folder row's node (0 for a plain row).
    qint64 NodeCount(const QModelIndex &index) const;
    QString Text(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    struct Node;
    Node *node(const QModelIndex &index) const;
    std::unique_ptr<Node> pRoot; // invisible; its one child is the tree's root row
    bool pEditable = false;
};

} // namespace jsontree
