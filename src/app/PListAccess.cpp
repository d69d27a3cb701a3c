/*
 * Writes and reads property lists as plain lines of text, without an XML parser. The writers each
 * emit one line and don't check nesting, so the caller must call them in document order: header,
 * dict begin, values, dict end, footer. For reading, TextInput holds the lines and a position,
 * ReadUntilDictBegin moves past the opening dict, and each ReadPListEntry call returns a key and
 * leaves its value in VariantPListValue. EscapeText and UnescapeText are the two halves of the
 * same text coding.
 */
#include "app/PListAccess.h"

#include <QIODevice>

#include <limits>

namespace PListAccess {
namespace {

// The bytes must be UTF-8, as that is the encoding WritePListHeader declares.
void writeLine(QIODevice *out, const QString &line)
{
    if (!out)
        return;
    QByteArray bytes = line.toUtf8();
    bytes.append('\n');
    out->write(bytes);
}

// "speed" is written as "Speed", so a key read back can differ from the one passed in by its first
// letter. Empty text stays empty.
QString capitalisedKey(const QString &key)
{
    return key.left(1).toUpper() + key.mid(1);
}

// Key and value share one line, one entry to a line, because ReadPListEntry drops whatever follows
// a value on its line. The key is escaped here, but valueElement goes out as it is, so the caller
// must have escaped any text in it.
void writeEntry(QIODevice *out, const QString &key, const QString &valueElement)
{
    if (!out || key.isEmpty())
        return;
    writeLine(out, QStringLiteral("\t<key>") + EscapeText(capitalisedKey(key))
                       + QStringLiteral("</key>\t") + valueElement);
}

// Reads the decimal number a text begins with (leading blanks and a sign allowed); 0 when it
// begins with none. Values beyond 64 bits saturate.
qint64 leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    // Accumulate as a negative number so the most negative value fits.
    qint64 value = 0;
    constexpr qint64 kMin = std::numeric_limits<qint64>::min();
    bool overflow = false;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        const int digit = text.at(i).unicode() - u'0';
        // Tests before multiplying, since signed overflow is undefined. The division rounds
        // towards zero, which makes the limit exact: after 922337203685477580 a digit 8 still fits
        // and gives kMin, while a 9 is refused.
        if (value < (kMin + digit) / 10) {
            overflow = true;
            continue;
        }
        value = value * 10 - digit;
    }
    // The flag outlasts the loop, so digits after the one that did not fit cannot turn the result
    // back into an ordinary number.
    if (overflow)
        return negative ? kMin : std::numeric_limits<qint64>::max();
    if (negative)
        return value;
    // kMin has no positive counterpart, so an unsigned 9223372036854775808 becomes the largest
    // value instead of being negated.
    return value == kMin ? std::numeric_limits<qint64>::max() : -value;
}

struct Tag
{
    QLatin1StringView open;
    QLatin1StringView close; // empty for self-closing tags
};

// The order does not matter, because ReadPListEntry takes the tag found earliest in the text and
// no two of these can match at the same position. Tags with attributes or inner blanks are not
// recognised.
const Tag kTags[] = {
    {QLatin1StringView("<dict>"), QLatin1StringView("</dict>")},
    {QLatin1StringView("<string>"), QLatin1StringView("</string>")},
    {QLatin1StringView("<integer>"), QLatin1StringView("</integer>")},
    {QLatin1StringView("<true/>"), {}},
    {QLatin1StringView("<false/>"), {}},
    {QLatin1StringView("<string/>"), {}},
};

constexpr auto CI = Qt::CaseInsensitive;

} // namespace

void WritePListHeader(QIODevice *out)
{
    writeLine(out, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    writeLine(out, QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
                                  "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    writeLine(out, QStringLiteral("<plist version=\"1.0\">"));
}

void WritePListDictBegin(QIODevice *out) { writeLine(out, QStringLiteral("<dict>")); }

void WritePListStringValue(QIODevice *out, const QString &key, const QString &value)
{
    writeEntry(out, key, QStringLiteral("<string>") + EscapeText(value) + QStringLiteral("</string>"));
}

void WritePListIntegerValue(QIODevice *out, const QString &key, qint64 value)
{
    writeEntry(out, key,
               QStringLiteral("<integer>") + QString::number(value) + QStringLiteral("</integer>"));
}

void WritePListBoolValue(QIODevice *out, const QString &key, bool value)
{
    writeEntry(out, key, value ? QStringLiteral("<true/>") : QStringLiteral("<false/>"));
}

void WritePListDictEnd(QIODevice *out) { writeLine(out, QStringLiteral("</dict>")); }

void WritePListFooter(QIODevice *out) { writeLine(out, QStringLiteral("</plist>")); }

// Goes character by character, so the "&" of an inserted entity is not escaped again. A line feed
// becomes "&#10;", which keeps a value on one line. Quotes stay as they are, as the result is only
// placed between tags here.
QString EscapeText(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (c == u'&')
            result += QStringLiteral("&amp;");
        else if (c == u'<')
            result += QStringLiteral("&lt;");
        else if (c == u'>')
            result += QStringLiteral("&gt;");
        else if (c.unicode() < 0x20) // line ends and tabs would be lost between lines
            result += QStringLiteral("&#%1;").arg(c.unicode());
        else
            result += c;
    }
    return result;
}

// Decodes in a single pass and does not look at its own output again: "&amp;lt;" becomes "&lt;"
// and not "<", which is what undoing EscapeText requires.
QString UnescapeText(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c != u'&') {
            result += c;
            ++i;
            continue;
        }
        const qsizetype semicolon = text.indexOf(u';', i + 1);
        // Rejects a missing semicolon, an empty name and a semicolon too far off to belong to this
        // "&". The longest code point in hex, "&#x10FFFF;", has a distance of 9 and fits.
        if (semicolon > i + 1 && semicolon - i <= 12) {
            const QString name = text.mid(i + 1, semicolon - i - 1);
            QString replacement;
            if (name == QLatin1StringView("amp"))
                replacement = QStringLiteral("&");
            else if (name == QLatin1StringView("lt"))
                replacement = QStringLiteral("<");
            else if (name == QLatin1StringView("gt"))
                replacement = QStringLiteral(">");
            else if (name == QLatin1StringView("quot"))
                replacement = QStringLiteral("\"");
            else if (name == QLatin1StringView("apos"))
                replacement = QStringLiteral("'");
            else if (name.startsWith(u'#')) {
                bool ok = false;
                const uint code = name.startsWith(QLatin1StringView("#x"), CI)
                                      ? name.mid(2).toUInt(&ok, 16)
                                      : name.mid(1).toUInt(&ok, 10);
                // Surrogates and values above the Unicode range are no characters; such a
                // reference stays in the text as written.
                if (ok && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                    const char32_t ucs4 = code;
                    replacement = QString::fromUcs4(&ucs4, 1);
                }
            }
            // Null means nothing was recognised. The "&" is then copied alone and the scan goes on
            // right behind it, so an entity further along is still decoded.
            if (!replacement.isNull()) {
                result += replacement;
                i = semicolon + 1;
                continue;
            }
        }
        // A bare "&" (a file written before escaping) stays as it is.
        result += c;
        ++i;
    }
    return result;
}

// Accepts LF, CR and CR LF line ends, also mixed. A line end at the very end adds no empty line:
// "a", CR LF, "b", LF gives two lines.
TextInput::TextInput(const QString &text)
{
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        mLines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        mLines.append(text.mid(start));
}

// The end and an empty line both give empty text, so the reading loops ask atEnd first.
QString TextInput::readLine()
{
    if (atEnd())
        return {};
    return mLines.at(mNext++);
}

// Puts a line back by overwriting the one read last, so the text may be just the unused remainder
// of that line. Before any read there is nothing to overwrite, and the line goes in front.
void TextInput::unreadLine(const QString &line)
{
    if (mNext > 0)
        mLines[--mNext] = line;
    else
        mLines.prepend(line);
}

// The line with the tag is consumed whole, so entries are read from the line after it.
bool ReadUntilDictBegin(TextInput *in)
{
    if (!in)
        return false;
    while (!in->atEnd()) {
        if (in->readLine().contains(QLatin1StringView("<dict>"), CI))
            return true;
    }
    return false;
}

// An empty result means either the end of the input or a broken entry, and incompleteEntry tells
// them apart. It is only set here, never reset. After a broken entry the next call can go on with
// the key that was put back.
QString ReadPListEntry(TextInput *in)
{
    if (!in)
        return {};
    // Cleared first so that a failed read does not leave the value of the entry before.
    in->VariantPListValue = QString();
    while (!in->atEnd()) {
        const QString line = in->readLine();
        const qsizetype g = line.indexOf(QLatin1StringView("<key>"), 0, CI);
        if (g < 0)
            continue;
        // A key must open and close on the same line; otherwise the line is skipped. The 5 and 6
        // added to the positions are the lengths of the opening and closing key tags.
        const qsizetype k = line.indexOf(QLatin1StringView("</key>"), g + 5, CI);
        if (k < 0)
            continue;
        const QString key = UnescapeText(line.mid(g + 5, k - g - 5));
        QString rest = line.mid(k + 6);

        for (;;) {
            // The value is the element that comes first after the key; a further key before
            // any value means this key has none, and the next entry starts there.
            qsizetype best = -1;
            const Tag *tag = nullptr;
            for (const Tag &t : kTags) {
                const qsizetype p = rest.indexOf(t.open, 0, CI);
                if (p >= 0 && (best < 0 || p < best)) {
                    best = p;
                    tag = &t;
                }
            }
            const qsizetype nextKey = rest.indexOf(QLatin1StringView("<key>"), 0, CI);
            if (nextKey >= 0 && (best < 0 || nextKey < best)) {
                in->unreadLine(rest.mid(nextKey));
                in->incompleteEntry = true;
                return {};
            }
            if (!tag) {
                if (in->atEnd()) {
                    in->incompleteEntry = true;
                    return {};
                }
                // The value may start on a later line. Lines are joined until a value tag or
                // another key turns up, and the joined text is searched afresh each time.
                rest += in->readLine();
                continue;
            }
            // Self-closing tags carry their value in the name: a bool for true and false, an empty
            // string for the rest.
            if (tag->close.isEmpty()) {
                if (tag->open == QLatin1StringView("<true/>"))
                    in->VariantPListValue = true;
                else if (tag->open == QLatin1StringView("<false/>"))
                    in->VariantPListValue = false;
                else
                    in->VariantPListValue = QString();
                return key;
            }
            QString content = rest.mid(best + tag->open.size());
            qsizetype close = content.indexOf(tag->close, 0, CI);
            while (close < 0) {
                if (in->atEnd()) {
                    in->incompleteEntry = true;
                    return {};
                }
                const QString next = in->readLine();
                // Escaped text cannot contain a key tag, so one found here starts another entry.
                // What was collected of the open value is dropped.
                if (next.contains(QLatin1StringView("<key>"), CI)) {
                    // The value never closed; keep the following entries.
                    in->unreadLine(next);
                    in->incompleteEntry = true;
                    return {};
                }
                // Joined without a line break, so a break inside a value survives only in its
                // escaped form.
                content += next;
                close = content.indexOf(tag->close, 0, CI);
            }
            content.truncate(close);
            // Integers are stored as 64-bit numbers, with "12 km" read as 12 and empty content as
            // 0. Everything else, a dict's content included, is stored as unescaped text.
            if (tag->open == QLatin1StringView("<integer>"))
                in->VariantPListValue = leadingInteger(content);
            else
                in->VariantPListValue = UnescapeText(content);
            return key;
        }
    }
    return {};
}

} // namespace PListAccess
