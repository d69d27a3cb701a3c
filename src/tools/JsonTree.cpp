/*
 * Parses JSON text and presents it as a one-column tree whose rows are created on demand. Parse
 * checks the nesting depth, marks the floating-point literals and only then runs Qt's reader; the
 * marks stay in the resulting values, and ValueText and RowText take them out again when they
 * build a row's text. JsonTreeModel starts from a single top row given to SetRoot, and fetchMore
 * adds the children of a folder in batches from the value stored in its node. Collapse drops those
 * rows again, so memory follows what is expanded.
 */
#include "tools/JsonTree.h"

#include <QVariant>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <cmath>

namespace jsontree {

// Escapes just these five characters and adds the quotation marks; other characters pass through
// unchanged. The text a"b becomes "a\"b".
QString ToJSONString(const QString &text)
{
    QString s = text;
    // The backslash first, so the backslashes brought in below are not doubled.
    s.replace(u'\\', QStringLiteral("\\\\"));
    s.replace(u'"', QStringLiteral("\\\""));
    s.replace(u'\n', QStringLiteral("\\n"));
    s.replace(u'\r', QStringLiteral("\\r"));
    s.replace(u'\t', QStringLiteral("\\t"));
    return u'"' + s + u'"';
}

namespace {

// "1234567" -> "1,234,567"; a leading minus sign stays in front.
QString groupDigits(const QString &digits)
{
    // The sign is set aside because it would be counted as a digit: "-123456" would otherwise come
    // out as "-,123,456".
    const bool negative = digits.startsWith(u'-');
    const QString plain = negative ? digits.mid(1) : digits;
    QString out;
    out.reserve(plain.size() + plain.size() / 3 + 1);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        // A comma goes in where the number of digits still to come is a multiple of three; i > 0
        // keeps it off the front. For "123456" that is only i = 3, giving "123,456".
        if (i > 0 && (plain.size() - i) % 3 == 0)
            out += u',';
        out += plain.at(i);
    }
    return negative ? u'-' + out : out;
}

bool isInteger(const QJsonValue &value)
{
    // The reader keeps a literal without fraction or exponent that fits 64 bits as an integer.
    return value.toVariant().typeId() == QMetaType::LongLong;
}

// The deepest nesting of objects and arrays in the text (brackets inside strings not counted),
// or kMaxDepth + 1 as soon as it goes deeper.
int nestingDepth(const QByteArray &text)
{
    // One pass over the UTF-8 bytes. Bytes of multi-byte characters are all above 0x7F, so they
    // cannot be taken for a bracket, quote or backslash.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped unseen; otherwise an escaped quote would
            // end the string early and brackets behind it would be counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > kMaxDepth)
                return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Direct children only; scalars count 0, which also keeps canFetchMore false for them.
qint64 countOf(const QJsonValue &value)
{
    if (value.isArray())
        return value.toArray().size();
    if (value.isObject())
        return value.toObject().size();
    return 0;
}

// The reader keeps no trace of how a number was written (2.0 comes back as the integer 2), yet
// a number written with a fraction or an exponent is shown as a floating-point number. Before
// the parse, such a literal is therefore turned into a string holding a NUL and the literal;
// a genuine string that itself begins with a NUL gets a second one, so the two never mix.
const QChar kMark = QChar(0);

bool isNumberStart(char c)
{
    return c == '-' || (c >= '0' && c <= '9');
}

// The length of a valid JSON number at `at` (0 when there is none) and whether it has a
// fraction or an exponent.
qsizetype numberLength(const QByteArray &text, qsizetype at, bool *floating)
{
    // i is the shared read position: the digits lambda moves it and reports whether it found at
    // least one digit. For "-12.5e3," it ends at 7 with *floating set; for "1." the missing digit
    // makes the result 0.
    qsizetype i = at;
    const qsizetype n = text.size();
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i;
        return i > from;
    };
    *floating = false;
    if (i < n && text[i] == '-')
        ++i;
    // JSON allows no further digit after a leading zero, so "012" yields length 1 and the rest is
    // left for the reader to reject.
    if (i < n && text[i] == '0')
        ++i;
    else if (!digits())
        return 0;
    if (i < n && text[i] == '.') {
        ++i;
        if (!digits())
            return 0;
        *floating = true;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return 0;
        *floating = true;
    }
    return i - at;
}

QByteArray markFloatingNumbers(const QByteArray &text)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 8);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = text[i];
        if (c == '"') {
            // A string: copied as it is, a leading NUL escape doubled.
            out += '"';
            ++i;
            // Only the extra escape is written here; the loop below copies the original one.
            // Member names pass through here as well, which is why RowText unmarks them.
            if (text.mid(i, 6) == "\\u0000")
                out += "\\u0000";
            bool escaped = false;
            while (i < n) {
                const char d = text[i++];
                out += d;
                if (escaped)
                    escaped = false;
                else if (d == '\\')
                    escaped = true;
                else if (d == '"')
                    break;
            }
            continue;
        }
        // A digit right after another digit or a minus sign continues something already looked at
        // and does not start a number. In "01.5" the scan takes the 0, and the 1 is then copied as
        // a plain character.
        if (isNumberStart(c) && (i == 0 || !isNumberStart(text[i - 1]))) {
            bool floating = false;
            const qsizetype length = numberLength(text, i, &floating);
            // Both tests are needed: "1.5e" sets floating at the fraction and still returns 0.
            if (length > 0 && floating) {
                const QByteArray literal = text.mid(i, length);
                bool ok = false;
                const double value = literal.toDouble(&ok);
                // A literal beyond the range of a double, such as 1e999, is not marked and goes to
                // the reader as written.
                if (ok && std::isfinite(value)) {
                    out += "\"\\u0000" + literal + '"';
                    i += length;
                    continue;
                }
            }
            // At least one character is consumed even when no valid number was found, or the loop
            // would never move on.
            const qsizetype copy = length > 0 ? length : 1;
            out += text.mid(i, copy);
            i += copy;
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// A string as the text holds it: the NUL doubled for the parse taken away again.
QString unmark(const QString &text)
{
    return text.startsWith(kMark) ? text.mid(1) : text;
}

} // namespace

QString GroupedCount(qint64 count)
{
    return groupDigits(QString::number(count));
}

QString FloatText(double value)
{
    // Infinity and NaN print without a decimal point, which the steps below rely on.
    if (!std::isfinite(value))
        return QString::number(value);
    // Thirteen decimals are always printed, so there is a point to stop at. 1234.5 is trimmed from
    // "1234.5000000000000" to "1234.5" and grouped to "1,234.5"; 2 ends as "2.0".
    QString text = QString::number(value, 'f', 13);
    // At least one decimal stays.
    while (text.endsWith(u'0') && text.at(text.size() - 2) != u'.')
        text.chop(1);
    const qsizetype dot = text.indexOf(u'.');
    return groupDigits(text.left(dot)) + text.mid(dot);
}

QString ValueText(const QJsonValue &value)
{
    if (value.isArray())
        return u'[' + GroupedCount(countOf(value)) + u']';
    if (value.isObject())
        return u'{' + GroupedCount(countOf(value)) + u'}';
    if (value.isNull())
        return QStringLiteral("null");
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble()) {
        // Integers are shown without grouping; a double reaching the next line is, for example, an
        // integer literal too large for 64 bits.
        if (isInteger(value))
            return QString::number(value.toInteger());
        return FloatText(value.toDouble());
    }
    if (value.isString()) {
        const QString text = value.toString();
        // One leading NUL followed by something else is a marked number. A genuine string with a
        // leading NUL arrives with two, and unmark below removes the added one.
        if (text.size() > 1 && text.at(0) == kMark && text.at(1) != kMark)
            return FloatText(text.mid(1).toDouble());
        return ToJSONString(unmark(text));
    }
    return {};
}

// An empty name, as passed for the root and for array elements, gives the value without a prefix.
QString RowText(const QJsonValue &value, const QString &name)
{
    const QString prefix =
        name.isEmpty() ? QString() : ToJSONString(unmark(name)) + QStringLiteral(": ");
    return prefix + ValueText(value);
}

// On failure *root is left untouched and the reason goes to *error, which may be null. On success
// *root still contains the number marks, so its strings should be displayed through ValueText or
// RowText.
bool Parse(const QString &text, QJsonValue *root, QString *error)
{
    const QByteArray bytes = text.toUtf8();
    // The reader recurses per level: a hostile text must not reach its stack's end.
    if (nestingDepth(bytes) > kMaxDepth) {
        if (error)
            *error = QStringLiteral("nested too deeply (more than %1 levels)").arg(kMaxDepth);
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document =
        QJsonDocument::fromJson(markFloatingNumbers(bytes), &parseError);
    if (parseError.error != QJsonParseError::NoError || document.isNull()) {
        if (error)
            *error = parseError.errorString() + QStringLiteral(" at ")
                     + QString::number(parseError.offset);
        return false;
    }
    if (document.isArray())
        *root = document.array();
    else
        *root = document.object();
    return true;
}

// ---------------------------------------------------------------------------------------------

struct JsonTreeModel::Node
{
    // Not owning; the parent owns this node through its children vector.
    Node *parent = nullptr;
    // Position in the parent's children. It stays right because children are only appended or
    // cleared all together.
    int row = 0;
    bool folder = false;
    QJsonValue value; // folder rows only: their node
    QString text;
    // Model indexes hold raw Node pointers; with unique_ptr the nodes keep their addresses when
    // the vector grows.
    std::vector<std::unique_ptr<Node>> children;
};

// pRoot is a hidden node above the top row; it is never shown and stands for the invalid index.
JsonTreeModel::JsonTreeModel(QObject *parent)
    : QAbstractItemModel(parent), pRoot(std::make_unique<Node>())
{
}

// Defined here because destroying the unique_ptr needs the complete Node type.
JsonTreeModel::~JsonTreeModel() = default;

JsonTreeModel::Node *JsonTreeModel::node(const QModelIndex &index) const
{
    // An invalid index yields the hidden root, so methods meant for a real row check isValid
    // themselves.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : pRoot.get();
}

void JsonTreeModel::Clear()
{
    beginResetModel();
    pRoot->children.clear();
    endResetModel();
}

void JsonTreeModel::SetRoot(const QJsonValue &root)
{
    beginResetModel();
    pRoot->children.clear();
    auto top = std::make_unique<Node>();
    top->parent = pRoot.get();
    top->folder = root.isArray() || root.isObject();
    // Scalars need only their text; a folder keeps its value, from which fetchMore builds the
    // children later.
    if (top->folder)
        top->value = root;
    top->text = RowText(root, QString());
    pRoot->children.push_back(std::move(top));
    endResetModel();
}

void JsonTreeModel::Collapse(const QModelIndex &index)
{
    Node *n = node(index);
    // Without the validity check an invalid index would remove the top row. An empty node has no
    // rows to announce, as the last row would be -1.
    if (!index.isValid() || n->children.empty())
        return;
    beginRemoveRows(index, 0, int(n->children.size()) - 1);
    // canFetchMore is true again from here on, so expanding anew rebuilds the rows from value;
    // texts changed through setData in the dropped rows are gone.
    n->children.clear();
    endRemoveRows();
}

void JsonTreeModel::SetEditable(bool editable)
{
    pEditable = editable;
}

bool JsonTreeModel::IsFolder(const QModelIndex &index) const
{
    return index.isValid() && node(index)->folder;
}

qint64 JsonTreeModel::NodeCount(const QModelIndex &index) const
{
    // Counts the children in the JSON value, not the rows fetched so far.
    return IsFolder(index) ? countOf(node(index)->value) : 0;
}

QString JsonTreeModel::Text(const QModelIndex &index) const
{
    return index.isValid() ? node(index)->text : QString();
}

QModelIndex JsonTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *p = node(parent);
    if (column != 0 || row < 0 || size_t(row) >= p->children.size())
        return {};
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex JsonTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    // The top row's parent is the hidden root, which Qt must see as an invalid index.
    Node *p = node(child)->parent;
    if (!p || p == pRoot.get())
        return {};
    return createIndex(p->row, 0, p);
}

int JsonTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    return int(node(parent)->children.size());
}

int JsonTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant JsonTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const QString &text = node(index)->text;
        // Only the display is shortened; the edit role returns the full text, so an editor does
        // not start from a cut one.
        if (role == Qt::DisplayRole && text.size() > kMaxRowChars)
            return QStringView(text).left(kMaxRowChars).toString() + QChar(0x2026);
        return text;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

bool JsonTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !pEditable)
        return false;
    // Changes the row's text alone; the JSON value stored in this node or its parent stays as it
    // was.
    node(index)->text = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags JsonTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (pEditable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool JsonTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return !pRoot->children.empty();
    // Every folder row carries its expand control, also an empty one.
    return node(parent)->folder;
}

bool JsonTreeModel::canFetchMore(const QModelIndex &parent) const
{
    const Node *n = node(parent);
    // The hidden root gets its row from SetRoot and never fetches. A folder can fetch until its
    // rows match the count in its value.
    return parent.isValid() && n->folder && qint64(n->children.size()) < countOf(n->value);
}

void JsonTreeModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    Node *n = node(parent);
    const qint64 total = countOf(n->value);
    const qint64 first = qint64(n->children.size());
    // Inclusive, as beginInsertRows expects. With 250 children, 200 already present and a batch of
    // 100, first is 200 and last is 249.
    const qint64 last = std::min(total, first + kFetchBatch) - 1;
    beginInsertRows(parent, int(first), int(last));
    const bool array = n->value.isArray();
    const QJsonArray elements = array ? n->value.toArray() : QJsonArray();
    const QJsonObject members = array ? QJsonObject() : n->value.toObject();
    // QJsonObject iterates in key order, the same on each call, so a batch continues exactly where
    // the previous one stopped.
    QJsonObject::const_iterator member = members.constBegin() + first;
    for (qint64 i = first; i <= last; ++i) {
        auto child = std::make_unique<Node>();
        child->parent = n;
        child->row = int(i);
        QJsonValue value;
        QString name;
        if (array) {
            value = elements.at(i);
        } else {
            name = member.key();
            value = member.value();
            ++member;
        }
        child->folder = value.isArray() || value.isObject();
        if (child->folder)
            child->value = value;
        child->text = RowText(value, name);
        n->children.push_back(std::move(child));
    }
    endInsertRows();
}

} // namespace jsontree
