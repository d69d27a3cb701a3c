#include "documents/Cs2Columns.h"

#include "documents/Cs2ColumnDeriver.h"

#include "app/App.h"
#include "documents/Cs2Lines.h"
#include "documents/Cs2Text.h"

#include <cstring>

QString Cs2Columns::widthsText() const
{
    QStringList parts;
    for (qsizetype i = 0; i < keys.size(); ++i)
        parts << QString::number(mainColumnWidth);
    for (qsizetype i = 0; i < structKeys.size(); ++i)
        parts << QStringLiteral("0");
    return parts.join(QStringLiteral(", "));
}

QString Cs2Columns::subWidthsText(int i) const
{
    if (i < 0 || i >= subKeys.size())
        return {};
    QStringList parts;
    for (qsizetype c = 0; c < subKeys.at(i).size(); ++c)
        parts << QString::number(subColumnWidth);
    return parts.join(QStringLiteral(", "));
}

int Cs2Columns::visibleSubLists() const
{
    return int(qMin<qsizetype>(structKeys.size(), kSubListCount));
}

int Cs2Columns::structIndex(const QString &structKey) const
{
    for (qsizetype i = 0; i < structKeys.size(); ++i)
        if (cs2::sameText(structKeys.at(i), structKey))
            return int(i);
    return -1;
}

namespace cs2 {

NameList::NameList(const QStringList &names)
{
    for (const QString &n : names)
        append(n);
}

namespace {

bool isAscii(QAnyStringView text)
{
    return text.visit([](auto view) {
        if constexpr (std::is_same_v<decltype(view), QStringView>) {
            for (QChar c : view)
                if (c.unicode() >= 0x80)
                    return false;
        } else {
            for (qsizetype i = 0; i < view.size(); ++i)
                if (static_cast<unsigned char>(view.data()[i]) >= 0x80)
                    return false;
        }
        return true;
    });
}

} // namespace

bool NameList::equalAt(qsizetype i, QAnyStringView name, bool asciiName) const
{
    return name.visit([this, i, asciiName](auto view) {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) {
            return sameText(m_names.at(i), view);
        } else {
            if constexpr (!std::is_same_v<View, QLatin1StringView>) {
                const QByteArray &bytes = m_utf8.at(i);
                if (bytes.size() == view.size()
                    && std::memcmp(bytes.constData(), view.data(), size_t(view.size())) == 0)
                    return true;
                // Two names of plain ASCII are equal but for letter case only at one length.
                if (asciiName && m_ascii.at(i))
                    return bytes.size() == view.size()
                           && qstrnicmp(bytes.constData(), view.data(), view.size()) == 0;
            }
            return QAnyStringView::compare(m_names.at(i), view, Qt::CaseInsensitive) == 0;
        }
    });
}

// Plain ASCII letters of one length, equal but for letter case.
static bool asciiEqualIgnoringCase(const char *a, const char *b, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i) {
        const char x = a[i], y = b[i];
        if (x != y && ((x | 0x20) != (y | 0x20) || unsigned((x | 0x20) - 'a') > 'z' - 'a'))
            return false;
    }
    return true;
}

qsizetype NameList::indexOf(QAnyStringView name, qsizetype hint) const
{
    const bool ascii = isAscii(name);
    if (ascii && m_names.size() <= kScanned) {
        // The common case, a name of plain ASCII read from UTF-8 text: told by its bytes alone.
        constexpr qsizetype kOtherView = -2;
        const qsizetype found = name.visit([&](auto view) -> qsizetype {
            if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
                const char *d = view.data();
                const qsizetype n = view.size();
                const auto equal = [&](qsizetype i) {
                    if (!m_ascii.at(i))
                        return equalAt(i, name, true);
                    const QByteArray &bytes = m_utf8.at(i);
                    return bytes.size() == n && asciiEqualIgnoringCase(bytes.constData(), d, n);
                };
                if (hint >= 0 && hint < m_names.size() && equal(hint))
                    return hint;
                for (qsizetype i = 0; i < m_names.size(); ++i)
                    if (equal(i))
                        return i;
                return -1;
            } else {
                return kOtherView;
            }
        });
        if (found != kOtherView)
            return found;
    }
    if (hint >= 0 && hint < m_names.size() && equalAt(hint, name, ascii))
        return hint;
    if (m_names.size() <= kScanned) {
        for (qsizetype i = 0; i < m_names.size(); ++i)
            if (equalAt(i, name, ascii))
                return i;
        return -1;
    }
    return m_index.value(name.toString().toCaseFolded(), -1);
}

bool NameList::append(const QString &name)
{
    if (m_names.size() >= Cs2Columns::kMaxNames)
        return false;
    m_names << name;
    m_utf8 << name.toUtf8();
    m_ascii << isAscii(name);
    if (m_names.size() == kScanned + 1)
        indexAll();
    else if (m_names.size() > kScanned)
        index(m_names.size() - 1);
    return true;
}

bool NameList::insert(qsizetype at, const QString &name)
{
    if (m_names.size() >= Cs2Columns::kMaxNames)
        return false;
    m_names.insert(at, name);
    m_utf8.insert(at, name.toUtf8());
    m_ascii.insert(at, isAscii(name));
    if (m_names.size() > kScanned)
        indexAll();
    return true;
}

void NameList::rename(qsizetype i, const QString &name)
{
    m_names[i] = name;
    m_utf8[i] = name.toUtf8();
    m_ascii[i] = isAscii(name);
}

// The index names the first of equal names ("id" stands twice in a track diagram).
void NameList::index(qsizetype i)
{
    const QString folded = m_names.at(i).toCaseFolded();
    if (!m_index.contains(folded))
        m_index.insert(folded, i);
}

void NameList::indexAll()
{
    m_index.clear();
    for (qsizetype i = 0; i < m_names.size(); ++i)
        index(i);
}

namespace {

QStringList splitNames(const QString &text, QChar separator)
{
    QStringList names = text.split(separator);
    names.removeAll(QString());
    return names;
}

} // namespace

QString tooManyStructKeysWarning()
{
    return QStringLiteral("Warning: more sub-entry columns found than this program can handle. "
                          "Not all data can be displayed. Do not edit this file with this tool!");
}

ColumnDeriver::ColumnDeriver(const QString &kind)
{
    const App &a = App::get();
    Cs2Columns &c = m_columns;
    c.kind = kind;
    m_gleisbild = sameText(kind, a.gMetaFileIDGleisBild);
    m_prefs = sameText(kind, a.gMetaFileIDPrefs);
    m_cvGruppe = sameText(kind, a.gMetaFileIDCVGruppe);
    if (m_gleisbild)
        c.keys = splitNames(a.gMetaColumnDefaults1Gleisbild, u';');
    else if (sameText(kind, a.gMetaFileIDmfxCS2))
        c.keys = splitNames(a.gMetaColumnDefaults1mfxdef, u';');
    const bool prefill = a.gMetaColumnPrefillWithDefaults || a.gMetaColumnPrefillWithExtDefaults;
    if (prefill && sameText(kind, a.gMetaFileIDLokomotive)) {
        c.keys = splitNames(a.gMetaColumnDefaults1Lokomotive, u';');
        c.structKeys << a.gMetaColumnDefaults2Lokomotive;
        c.subKeys << splitNames(a.gMetaColumnDefaults3Lokomotive, u'\\');
        if (a.gMetaColumnPrefillWithExtDefaults) {
            c.structKeys << a.gMetaColumnDefaults8Lokomotive << a.gMetaColumnDefaults4Lokomotive
                         << a.gMetaColumnDefaults6Lokomotive;
            c.subKeys << splitNames(a.gMetaColumnDefaults9Lokomotive, u'\\')
                      << splitNames(a.gMetaColumnDefaults5Lokomotive, u'\\')
                      << splitNames(a.gMetaColumnDefaults7Lokomotive, u'\\');
        }
    }
    // The page, element id and coordinate columns of a track diagram stay where they are.
    m_firstFreeIndex = m_gleisbild ? c.specialColumnGBSkoordX + 1 : 0;
    // Names are found through case-folded indexes, so a long text is analysed in one pass.
    m_keys = NameList(c.keys);
    m_structs = NameList(c.structKeys);
    for (const QStringList &s : std::as_const(c.subKeys))
        m_subs << NameList(s);
}

void ColumnDeriver::bodyLine(BodyLine::Type type, QAnyStringView key)
{
    switch (type) {
    case BodyLine::SubKey:
    case BodyLine::SubKeyNoValue:
        if (m_current < 0 || m_current >= m_structs.size() || key.isEmpty())
            break;
        if (m_prefs
            && (QAnyStringView::compare(key, App::get().gMetaKeywordLokId_old, Qt::CaseInsensitive) == 0
                || QAnyStringView::compare(key, App::get().gMetaKeywordLokId_new, Qt::CaseInsensitive) == 0))
            break;
        if (const qsizetype found = m_subs[m_current].indexOf(key, m_subHint); found >= 0) {
            m_subHint = found + 1;
        } else {
            m_subs[m_current].append(key.toString());
            m_subHint = m_subs[m_current].size();
        }
        break;
    case BodyLine::Key: {
        ++m_position;
        NameList &list = m_cvGruppe ? m_cvKeys : m_keys;
        const qsizetype found = list.indexOf(key, m_position);
        if (found >= 0) {
            m_position = found;
        } else {
            m_position = qMin(qMax(m_position, m_firstFreeIndex), list.size());
            list.insert(m_position, key.toString());
        }
        break;
    }
    case BodyLine::Struct: {
        ++m_position;
        const qsizetype found = m_structs.indexOf(key);
        m_subHint = 0;
        if (found >= 0) {
            m_current = found;
            if (!QAnyStringView::equal(m_structs.names().at(found), key)) // takes the letters of this line
                m_structs.rename(found, key.toString());
        } else if (m_structs.append(key.toString())) {
            m_current = m_structs.size() - 1;
            m_subs << NameList();
        } else {
            m_current = -1;
        }
        break;
    }
    case BodyLine::Other:
        break;
    }
}

Cs2Columns ColumnDeriver::finish()
{
    Cs2Columns c = m_columns;
    c.keys = m_keys.names();
    c.structKeys = m_structs.names();
    c.subKeys.clear();
    for (const NameList &s : std::as_const(m_subs))
        c.subKeys << s.names();
    if (m_prefs)
        c.keys << QStringLiteral("Page");
    if (m_cvGruppe) {
        // One row per prg or reg struct: its sub-keys become the main columns.
        NameList rowKeys(QStringList{QStringLiteral("prg/reg")});
        for (const NameList &s : std::as_const(m_subs))
            for (const QString &name : s.names())
                if (rowKeys.indexOf(name) < 0)
                    rowKeys.append(name);
        for (const QString &name : m_cvKeys.names())
            if (rowKeys.indexOf(name) < 0)
                rowKeys.append(name);
        c.keys = rowKeys.names();
        c.structKeys.clear();
        c.subKeys.clear();
    }
    c.gleisbild = m_gleisbild;
    return c;
}

bool deriveColumns(const QString &text, Cs2Columns *columns)
{
    const App &a = App::get();
    LineCursor reader(text);
    const QString first = reader.atEnd() ? QString() : reader.next().toString();
    const QString kind = App::get().Identify60213BackupFile(first);
    if (kind.isEmpty() || !columns)
        return false;
    ColumnDeriver derive(kind);

    // Skip the preface up to the first record entry line.
    const cs2::EntryMatcher entry(kind);
    bool inRecords = false;
    while (!reader.atEnd()) {
        if (entry.matches(reader.next())) {
            inRecords = true;
            break;
        }
    }

    // Where records start, as the reader sees it (a track diagram has page and element records).
    const auto isRecordStart = [&](QStringView line) {
        if (!derive.gleisbild())
            return entry.matches(line);
        const QStringView rest = withoutLeadingBlanks(line);
        return startsWithWord(rest, a.gMetaEntrySeite) || startsWithWord(rest, a.gMetaEntryElement);
    };
    while (inRecords && !reader.atEnd()) {
        const QStringView line = reader.next();
        if (isRecordStart(line)) {
            derive.recordStart();
            continue;
        }
        const BodyLine body = classifyBodyLine(line);
        derive.bodyLine(body.type, body.key);
    }
    *columns = derive.finish();
    return true;
}

} // namespace cs2
