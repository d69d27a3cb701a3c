#pragma once
// A config text that hardly compresses, so that its upload is long: some 12 000 upload frames.
#include <QString>

namespace testsupport {

inline QString uploadText()
{
    QString text;
    quint32 seed = 12345;
    for (int i = 0; i < 150000; ++i) {
        seed = seed * 1103515245u + 12345u;
        text += QChar(u'a' + (seed >> 16) % 26);
    }
    return text;
}

} // namespace testsupport
