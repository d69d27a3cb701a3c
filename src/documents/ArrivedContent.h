#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>

// What arrived content is, told from its raw bytes: an HTTP body from the central's web server
// or the text of a received config data stream. Pictures are told by their signatures before
// any text decoding; JSON by a real parse of the trimmed bytes; config text by its first line.
// Transfer encodings are the HTTP layer's business and never undone here.
namespace arrived {

// Where a content goes.
enum class Route {
    Nothing,           // dropped without a message
    Json,              // a JSON answer: a JSON tree window of its own
    TrackDiagramIndex, // the central's track-diagram folder page: the download submenu
    Document,          // CS2 config text: a document window
};

// The arrived-content kinds callers pass.
inline constexpr qint64 kConfigText = 6;
inline constexpr qint64 kJsonAnswer = 15;
inline constexpr qint64 kTrackDiagramIndex = 51;

struct Classified
{
    Route route = Route::Nothing;
    QByteArray content; // what the window gets: error tail cut, byte-order mark dropped
};

// The content up to an "HTTP/1.0 400" status line that some centrals append to a body; the
// whole content when there is none or it stands at the very start. Letter case ignored.
QByteArray withoutErrorTail(const QByteArray &bytes);

// PNG, bitmap or JFIF signature at the start.
bool isPicture(const QByteArray &bytes);

// True when the bytes, white space trimmed at both ends, parse as a JSON object or array.
bool isJson(const QByteArray &bytes);
// QJsonDocument::fromJson on the bytes where they lie.
QJsonDocument parseJson(QByteArrayView bytes, QJsonParseError *error);

// Config text shape: "[" first, and its first "]" at the third byte or later.
bool looksLikeConfigText(const QByteArray &bytes);

// Routes a content with its arrived-content kind (the kind matters only for the track-diagram
// folder page, which is taken only when asked for with kTrackDiagramIndex).
Classified classify(const QByteArray &bytes, qint64 kind);

// The name a document is known by: the name it arrived under, or, when that is empty, the word
// between its first "[" and first "]" followed by ".cs2".
QString documentName(const QString &name, const QString &text);

} // namespace arrived
