#pragma once
// Config text that hardly compresses, so that its upload is long.
#include <QString>

namespace testsupport {

// `letters` pseudo-random lower-case letters, the same each time: compression saves little on
// them, so their upload is long (150 000 letters take some 12 000 upload frames).
inline QString incompressibleText(int letters)
{
    QString text;
    text.reserve(letters);
    quint32 seed = 12345;
    for (int i = 0; i < letters; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += QChar(u'a' + (seed >> 16) % 26);
    }
    return text;
}

// The long upload the link tests send.
inline QString uploadText() { return incompressibleText(150000); }

} // namespace testsupport
