#pragma once
// Reading a config text held in memory without a string per line: its lines as views. Internal to
// the column analysis.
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

} // namespace cs2
