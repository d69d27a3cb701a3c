/*
 * Turns program strings into the UTF-8 bytes that uploads and loco name requests carry.
 */
#include "links/LinkText.h"

namespace LinkText {

QByteArray UploadText(const QString &kind, const QString &text)
{
    return QByteArray("[") + kind.toUtf8() + QByteArray("]\n") + text.toUtf8();
}

QByteArray LokNameBlock(const QString &name)
{
    constexpr qsizetype kSize = 16;
    QByteArray block;
    for (qsizetype i = 0; i < name.size();) {
        // Both halves of a surrogate pair are converted together, since neither has a UTF-8 form
        // alone.
        const qsizetype step = (name.at(i).isHighSurrogate() && i + 1 < name.size()) ? 2 : 1;
        const QByteArray chunk = name.mid(i, step).toUtf8();
        if (block.size() + chunk.size() > kSize)
            break;
        block += chunk;
        i += step;
    }
    block.append(QByteArray(kSize - block.size(), '\0'));
    return block;
}

} // namespace LinkText
