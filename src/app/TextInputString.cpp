#include "app/TextInputString.h"

void TextInputString::SetContents(const QString &text)
{
    Contents = text;
    SetPosition(1);
    DetectEOLType();
}

void TextInputString::DetectEOLType()
{
    const qsizetype n = Contents.size();
    qsizetype i = 0;
    while (i < n && Contents.at(i) != u'\r' && Contents.at(i) != u'\n')
        ++i;
    if (i >= n) {
        EOLType = EOLCRLF;
        return;
    }
    const bool cr = Contents.at(i) == u'\r';
    if (i + 1 >= n) {
        EOLType = cr ? EOLCR : EOLLF;
        return;
    }
    const QChar next = Contents.at(i + 1);
    if (cr)
        EOLType = next == u'\n' ? EOLCRLF : EOLCR;
    else
        EOLType = next == u'\r' ? EOLLFCR : EOLLF;
}

void TextInputString::SetPosition(qint64 position)
{
    Position = position >= 1 ? position : 1;
}

bool TextInputString::AtEOF() const
{
    return Contents.size() < Position;
}

QString TextInputString::ReadLine()
{
    if (AtEOF())
        return QString();
    const qsizetype n = Contents.size();
    const qsizetype start = qsizetype(Position - 1);
    qsizetype p = start;
    while (p < n && Contents.at(p) != u'\r' && Contents.at(p) != u'\n')
        ++p;
    QString line = Contents.mid(start, p - start);
    qsizetype after = p + 1; // past the end when no line end follows
    // CR LF and LF CR are each one line end; two equal characters are two.
    if (p + 1 < n && Contents.at(p + 1) != Contents.at(p)
        && (Contents.at(p + 1) == u'\r' || Contents.at(p + 1) == u'\n'))
        after = p + 2;
    Position = after + 1;
    return line;
}
