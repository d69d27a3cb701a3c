#pragma once
// Deriving the columns of a config text line by line, so a reader can derive them in the pass
// that reads the records. Internal to the column analysis and the reader.
#include "documents/Cs2Columns.h"
#include "documents/Cs2Text.h"

#include <QAnyStringView>
#include <QHash>

namespace cs2 {

// Names in their order with a case-folded index; at most Cs2Columns::kMaxNames of them. Names met
// again in the letters of the first meeting are told by their bytes.
class NameList
{
public:
    NameList() = default;
    explicit NameList(const QStringList &names);
    qsizetype size() const { return m_names.size(); }
    const QStringList &names() const { return m_names; }
    // The first name equal to `name` (letter case ignored); `hint` is tried first. Short lists
    // are searched in place, so a lookup of a name met before allocates nothing.
    qsizetype indexOf(QAnyStringView name, qsizetype hint = -1) const;
    bool append(const QString &name);
    bool insert(qsizetype at, const QString &name);
    void rename(qsizetype i, const QString &name);

private:
    static constexpr qsizetype kScanned = 48;
    bool equalAt(qsizetype i, QAnyStringView name, bool asciiName) const;
    void index(qsizetype i);
    void indexAll();
    QStringList m_names;
    QList<QByteArray> m_utf8; // the names as UTF-8, for the comparison by bytes
    QList<bool> m_ascii;      // names of plain ASCII, compared without case folding
    QHash<QString, qsizetype> m_index; // only for lists longer than kScanned
};

// Takes the lines after a text's first record entry line: the starts of records as the column
// analysis tells them (see isRecordStart) and every other line as its body line kind and key.
class ColumnDeriver
{
public:
    explicit ColumnDeriver(const QString &kind);
    bool gleisbild() const { return m_gleisbild; }
    // The kind as the text writes it (a derivation prepared for one kind serves every way of
    // writing it).
    void setKind(const QString &kind) { m_columns.kind = kind; }
    void recordStart() { m_position = -1; }
    void bodyLine(BodyLine::Type type, QAnyStringView key);
    // The columns derived from the lines taken.
    Cs2Columns finish();

private:
    Cs2Columns m_columns;
    bool m_gleisbild = false;
    bool m_prefs = false;
    bool m_cvGruppe = false;
    qsizetype m_firstFreeIndex = 0;
    NameList m_keys;
    NameList m_cvKeys; // key lines of a cvgruppe text, kept after its sub-key columns
    NameList m_structs;
    QList<NameList> m_subs;
    qsizetype m_current = 0;   // struct key of the latest struct line (-1: one beyond the cap)
    qsizetype m_position = -1; // where the next new key of this record goes
    qsizetype m_subHint = 0;   // sub-keys mostly come in the order of their columns
};

} // namespace cs2
