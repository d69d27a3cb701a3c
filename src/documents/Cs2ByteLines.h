#pragma once
// The lines of UTF-8 config text held in memory, split without a copy. Internal to the reader and
// the document.
#include <QtAlgorithms>
#include <QtGlobal>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace cs2 {

// Where the line that starts at `from` ends: at its first CR or LF, or at the text's end. Most
// lines are short: sixteen bytes are tested at once where the processor allows it, else eight (a
// byte equal to CR or LF turns into a zero byte, and the lowest zero byte of a word is found
// exactly), so a line costs no library call.
Q_ALWAYS_INLINE qsizetype byteLineEnd(const char *d, qsizetype n, qsizetype from)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        const __m128i end = _mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr));
        if (const unsigned mask = unsigned(_mm_movemask_epi8(end)))
            return i + qsizetype(qCountTrailingZeroBits(mask));
    }
#endif
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, d + i, 8);
        const quint64 lf = w ^ (ones * '\n');
        const quint64 cr = w ^ (ones * '\r');
        if (const quint64 zero = ((lf - ones) & ~lf & highs) | ((cr - ones) & ~cr & highs))
            return i + qsizetype(qCountTrailingZeroBits(zero) >> 3);
    }
#endif
    for (; i < n; ++i)
        if (d[i] == '\n' || d[i] == '\r')
            return i;
    return n;
}

// The lines of UTF-8 text, split as LineCursor splits a text (CR LF and LF CR are one line end,
// two equal ones are two; no line after a final line end).
class ByteLines
{
public:
    ByteLines(const char *d, qsizetype n, qsizetype from = 0) : m_d(d), m_n(n), m_pos(from) {}
    bool atEnd() const { return m_pos >= m_n; }
    qsizetype position() const { return m_pos; }
    // The next line: where it starts and how long it is. (Inlined into the readers' line loops.)
    Q_ALWAYS_INLINE qsizetype next(qsizetype *size)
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
