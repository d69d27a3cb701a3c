#pragma once
#include <QString>

// Reads a text held in memory line by line, like a text stream over a file.
// A line ends at CR LF, LF CR, LF or CR wherever it appears, so a file whose lines were edited
// on different systems still splits into the lines the user sees. Lines stay Unicode.
class TextInputString
{
public:
    virtual ~TextInputString() = default;

    // Starts over with a new text: position 1, line-end kind from the first line end.
    virtual void SetContents(const QString &text);
    // Sets EOLType from the first line end of Contents (informative: reading splits at any).
    virtual void DetectEOLType();
    // 1-based; values below 1 become 1, values past the end make AtEOF true.
    virtual void SetPosition(qint64 position);
    // True when every line has been read (the C library reserves the name EOF for a macro).
    virtual bool AtEOF() const;
    // The next line without its line end; empty when already at the end.
    virtual QString ReadLine();
    // Nothing to release; lets a caller treat the reader like a closable stream.
    virtual void Close() {}

    // Line-end kinds of the first line end in the text.
    enum : qint64 { EOLCRLF = 0, EOLCR = 1, EOLLF = 2, EOLLFCR = 3 };

    qint64 Position = 0; // 1-based index of the first character the next ReadLine returns
    QString Contents;
    qint64 EOLType = EOLCRLF;
};
