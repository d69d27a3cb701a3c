#include "documents/ArrivedContent.h"

#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonParseError>

namespace arrived {

namespace {

// Byte search ignoring ASCII letter case (the markers are ASCII).
qsizetype indexOfIgnoringCase(QByteArrayView haystack, QByteArrayView needle)
{
    if (needle.isEmpty() || haystack.size() < needle.size())
        return needle.isEmpty() ? 0 : -1;
    const QByteArray lower = haystack.toByteArray().toLower();
    return lower.indexOf(needle.toByteArray().toLower());
}

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";

} // namespace

QByteArray withoutErrorTail(const QByteArray &bytes)
{
    const qsizetype at = indexOfIgnoringCase(bytes, "HTTP/1.0 400");
    return at > 0 ? bytes.left(at) : bytes;
}

bool isPicture(const QByteArray &bytes)
{
    static const QByteArray png("\x89PNG\r\n\x1A\n", 8);
    static const QByteArray jfif("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10);
    return bytes.startsWith(png) || bytes.startsWith("BM") || bytes.startsWith(jfif);
}

QJsonDocument parseJson(QByteArrayView bytes, QJsonParseError *error)
{
    // Parsed where the bytes lie: a copy of a config file of some MiB would cost more than the
    // parse, which gives up on such a text at its first word.
    return QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data(), bytes.size()), error);
}

bool isJson(const QByteArray &bytes)
{
    const QByteArrayView trimmed = QByteArrayView(bytes).trimmed();
    if (trimmed.isEmpty() || (trimmed.front() != '{' && trimmed.front() != '['))
        return false;
    QJsonParseError error;
    const QJsonDocument document = parseJson(trimmed, &error);
    return error.error == QJsonParseError::NoError && !document.isNull();
}

bool looksLikeConfigText(const QByteArray &bytes)
{
    return bytes.startsWith('[') && bytes.indexOf(']') >= 2;
}

Classified classify(const QByteArray &bytes, qint64 kind)
{
    Classified result;
    QByteArray received = withoutErrorTail(bytes);
    if (received.isEmpty() || isPicture(received))
        return result;
    if (received.startsWith(kUtf8Bom))
        received.remove(0, 3);
    // Three stray bytes in front of an mfx definition text (seen from some centrals).
    else if (indexOfIgnoringCase(received, "[mfxcs2]") == 3)
        received.remove(0, 3);
    if (isJson(received)) {
        result.route = Route::Json;
    } else if (indexOfIgnoringCase(received, "<title>Index of /config/gleisbilder/</title>") >= 0) {
        result.route = kind == kTrackDiagramIndex ? Route::TrackDiagramIndex : Route::Nothing;
    } else if (looksLikeConfigText(received)) {
        result.route = Route::Document;
    }
    if (result.route != Route::Nothing)
        result.content = received;
    return result;
}

QString documentName(const QString &name, const QString &text)
{
    if (!name.isEmpty())
        return name;
    const qsizetype open = text.indexOf(u'[');
    const qsizetype close = text.indexOf(u']');
    const QString word = open >= 0 && close > open ? text.mid(open + 1, close - open - 1) : QString();
    return word + QStringLiteral(".cs2");
}

} // namespace arrived
