#pragma once
// Reading a config text held in memory without a string per line: its lines as views, and one
// shared copy of each short text met. Internal to the readers and the column analysis.
#include <QHash>
#include <QString>
#include <QStringView>

namespace cs2 {

// The lines of a text held in memory as views into it, split as TextInputString splits them (CR LF
// and LF CR are one line end, two equal ones are two; no line after a final line end). Nothing is
// copied, so a long text is walked without an allocation per line.
class LineCursor
{
public:
    explicit LineCursor(QStringView text) : m_text(text) {}
    bool atEnd() const { return m_pos >= m_text.size(); }
    QStringView next()
    {
        const char16_t *d = m_text.utf16();
        const qsizetype n = m_text.size();
        const qsizetype start = m_pos;
        qsizetype p = start;
        while (p < n && d[p] != u'\n' && d[p] != u'\r')
            ++p;
        qsizetype after = p + 1;
        if (p + 1 < n && d[p + 1] != d[p] && (d[p + 1] == u'\r' || d[p + 1] == u'\n'))
            after = p + 2;
        m_pos = after;
        return m_text.sliced(start, p - start);
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Hands out one shared copy of each distinct short text met while reading (keys, and values
// such as "0" or "mfx"), so equal names and numbers share their storage instead of each taking
// an allocation of its own. Longer texts are copied as they are.
class TextInterner
{
public:
    static constexpr qsizetype kMaxShared = 12;
    QString operator()(QStringView text)
    {
        if (text.size() > kMaxShared)
            return text.toString();
        auto it = m_shared.constFind(text);
        if (it != m_shared.constEnd())
            return it.value();
        QString copy = text.toString();
        m_shared.insert(QStringView(copy), copy); // the view points into the stored copy
        return copy;
    }

private:
    QHash<QStringView, QString> m_shared;
};

} // namespace cs2
