#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class QIODevice;

// Writes the elements of a flat XML property list one per line, and reads its entries back.
// Keys and values are XML-escaped on write; the reader unescapes them, so files written before
// escaping (with a bare "&" or "<" in a value) still read back unchanged.
namespace PListAccess {

void WritePListHeader(QIODevice *out);
void WritePListDictBegin(QIODevice *out);
// The key is written with its first character in upper case; an empty key writes nothing.
void WritePListStringValue(QIODevice *out, const QString &key, const QString &value);
void WritePListIntegerValue(QIODevice *out, const QString &key, qint64 value);
void WritePListBoolValue(QIODevice *out, const QString &key, bool value);
void WritePListDictEnd(QIODevice *out);
void WritePListFooter(QIODevice *out);

QString EscapeText(const QString &text);
QString UnescapeText(const QString &text);

// The lines of a text, split at CR LF, LF or CR. Holds the value of the entry last read.
class TextInput
{
public:
    explicit TextInput(const QString &text);
    bool atEnd() const { return mNext >= mLines.size(); }
    QString readLine();
    // Puts a line back so the next readLine returns it.
    void unreadLine(const QString &line);

    // Value of the entry last read: QString (string, dict), qint64 (integer), bool (true, false);
    // an empty QString when no value was found.
    QVariant VariantPListValue;
    // Set when an entry began (a key line) but no complete value followed it.
    bool incompleteEntry = false;

private:
    QStringList mLines;
    qsizetype mNext = 0;
};

// Drops lines up to and including the first that contains "<dict>"; false when none does.
bool ReadUntilDictBegin(TextInput *in);
// Reads the next entry: returns its key and leaves its value in in->VariantPListValue; empty text
// when no complete entry follows.
QString ReadPListEntry(TextInput *in);

} // namespace PListAccess
