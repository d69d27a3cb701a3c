#pragma once
// The lines of UTF-8 config text held in memory, split without a copy. Internal to the reader and
// the document.
#include <QtGlobal>

#include <cstring>

namespace cs2 {

// Where the line that starts at `from` ends: at its first CR or LF, or at the text's end.
inline qsizetype byteLineEnd(const char *d, qsizetype n, qsizetype from)
{
    const char *start = d + from;
    const size_t rest = size_t(n - from);
    const char *lf = static_cast<const char *>(std::memchr(start, '\n', rest));
    const size_t scan = lf ? size_t(lf - start) : rest;
    const char *cr = static_cast<const char *>(std::memchr(start, '\r', scan));
    return from + qsizetype(cr ? cr - start : qsizetype(scan));
}

// The lines of UTF-8 text, split as LineCursor splits a text (CR LF and LF CR are one line end,
// two equal ones are two; no line after a final line end).
class ByteLines
{
public:
    ByteLines(const char *d, qsizetype n, qsizetype from = 0) : m_d(d), m_n(n), m_pos(from) {}
    bool atEnd() const { return m_pos >= m_n; }
    qsizetype position() const { return m_pos; }
    // The next line: where it starts and how long it is.
    qsizetype next(qsizetype *size)
    {
        const qsizetype start = m_pos;
        const qsizetype p = byteLineEnd(m_d, m_n, start);
        qsizetype after = p + 1;
        if (p + 1 < m_n && m_d[p + 1] != m_d[p] && (m_d[p + 1] == '\r' || m_d[p + 1] == '\n'))
            after = p + 2;
        m_pos = after;
        *size = p - start;
        return start;
    }

private:
    const char *m_d;
    qsizetype m_n;
    qsizetype m_pos;
};

} // namespace cs2
