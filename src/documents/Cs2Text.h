#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <vector>

// Line-level pieces of the central's config text: line kinds, record entry words, text decoding,
// heading keys and the track-diagram element id.
namespace cs2 {

// Outside input is bounded: config texts larger than this are refused.
inline constexpr qint64 kMaxConfigBytes = 16 * 1024 * 1024;

// What a body line is, told by its first "..", "." and "=".
struct BodyLine {
    enum Type : quint8 {
        Other,         // fits no line kind: ignored
        Key,           // " .key=value"
        Struct,        // " .key" (no "=")
        SubKey,        // " ..key=value" (".." before the first "=")
        SubKeyNoValue, // ".." but no "=" at all
    };
    Type type = Other;
    QStringView key;
    QStringView value;
};
BodyLine classifyBodyLine(QStringView line);
// The lines as the writer builds them: " .key=value", " .key" and " ..key=value".
QString keyLine(QStringView key, QStringView value);
QString structLine(QStringView key);
QString subKeyLine(QStringView key, QStringView value);

// The settings that name the file kinds, in the order a first line is tested against them.
inline constexpr int kFileKindCount = 18;
using FileKindIds = std::array<const QString *, kFileKindCount>;
FileKindIds fileKindIds();

// The bytes are plain ASCII (no byte of a longer UTF-8 sequence).
inline bool isAsciiBytes(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Case-insensitive text equality, as every name comparison of the format uses.
inline bool sameText(QStringView a, QStringView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when the text begins with the word (letter case ignored); an empty word never matches.
inline bool startsWithWord(QStringView text, QStringView word)
{
    return !word.isEmpty() && text.startsWith(word, Qt::CaseInsensitive);
}

// The line without its leading blanks (blanks only; a tab stays).
QStringView withoutLeadingBlanks(QStringView line);

// The settings that hold the record entry words of a kind, in the order they are tried.
std::vector<const QString *> entryWordSettings(const QString &kind);

// Tells record entry lines of one kind: the line, without leading blanks, begins with one of the
// kind's entry words (letter case ignored). Built once per text so reading stays cheap.
class EntryMatcher
{
public:
    explicit EntryMatcher(const QString &kind);
    bool matches(QStringView line) const;
    const QStringList &words() const { return m_words; }

private:
    QStringList m_words;
};

// A CV group row word: written as a struct key line, it reads back as the start of a row (it
// begins with the prg or the reg word and holds no "=" and no "..").
bool isCvGroupRowWord(QStringView word);

// The key part of a column heading or caption: the text before its first " (".
QStringView headingKey(QStringView heading);

// Decodes file or stream bytes: UTF-8 (a leading byte-order mark dropped); a line that is not
// valid UTF-8 is taken as Windows-1252, so its letters survive and come back as UTF-8 on save.
QString decodeConfigBytes(const QByteArray &bytes);

// Reads a whole config file, bounded by kMaxConfigBytes. False with a message on failure.
bool readConfigFile(const QString &path, QString *text, QString *error);

// Track-diagram element ids: six hex digits PPYYXX (page, row Y, column X).
QString ExpandHexToSixDigits(const QString &text);
struct ElementCoordinates {
    int page = 0;
    int y = 0;
    int x = 0;
};
ElementCoordinates elementCoordinatesFromId(const QString &id);
// "0x" + lower-case hex of page * 65536 + y * 256 + x.
QString elementIdFromCoordinates(qint64 page, qint64 y, qint64 x);

} // namespace cs2
