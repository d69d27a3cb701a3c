/*
 * Checks how received bytes are sorted and how the resulting document is named, on plain byte
 * arrays with no window or link involved. A table feeds arrived::classify bytes plus a kind number
 * and compares both the route and the content handed on. A second test covers the name, taken from
 * the given path or else from the first line of the text.
 */
#include "documents/ArrivedContent.h"

#include <gtest/gtest.h>

using arrived::Route;

TEST(ArrivedContent, RoutesByWhatTheBytesHold)
{
    // Both image samples end in a bracketed word, so finding brackets somewhere in the bytes must
    // not be enough to make a document. The explicit lengths matter for the JFIF bytes: they hold
    // a zero at index 4, where a length taken from the C string would end.
    const QByteArray png("\x89PNG\r\n\x1A\n[lokomotive]", 20);
    const QByteArray jfif("\xFF\xD8\xFF\xE0\x00\x10JFIF[x]", 13);
    const QByteArray index =
        "<html><head><title>Index of /config/gleisbilder/</title></head><body>"
        "<a href=\"karben.cs2\">karben.cs2</a></body></html>";
    // The kind alone does not decide: JSON passed as 6 still routes to Json, while the same folder
    // page gives TrackDiagramIndex with 51 and Nothing with 6. Rows routed to Nothing expect empty
    // content.
    const struct {
        const char *name;
        QByteArray bytes;
        qint64 kind;
        Route route;
        QByteArray content;
    } cases[] = {
        {"config text", "[lokomotive]\nlokomotive\n .name=A\n", 6, Route::Document,
         "[lokomotive]\nlokomotive\n .name=A\n"},
        {"config text passed as an API answer", "[magnetartikel]\n", 15, Route::Document,
         "[magnetartikel]\n"},
        {"JSON object", R"({"devs":[]})", 15, Route::Json, R"({"devs":[]})"},
        {"JSON object passed as config text", R"({"a":1})", 6, Route::Json, R"({"a":1})"},
        {"JSON with white space around it", " \n[1, 2]\r\n", 15, Route::Json, " \n[1, 2]\r\n"},
        // Brackets first and last, but no JSON: the config word of a one-line file.
        {"bare kind line", "[geraet]", 6, Route::Document, "[geraet]"},
        {"broken JSON object", "{\"a\":", 15, Route::Nothing, ""},
        {"PNG", png, 6, Route::Nothing, ""},
        {"bitmap", "BM[lokomotive]\n", 6, Route::Nothing, ""},
        {"JFIF", jfif, 6, Route::Nothing, ""},
        {"folder page asked for", index, 51, Route::TrackDiagramIndex, index},
        {"folder page passed as config text", index, 6, Route::Nothing, ""},
        {"byte-order mark", "\xEF\xBB\xBF[mfxcs2]\n", 6, Route::Document, "[mfxcs2]\n"},
        {"three stray bytes before an mfx text", "abc[MFXCS2]\n", 6, Route::Document,
         "[MFXCS2]\n"},
        {"error status appended", "[lokomotive]\n.x=1\nHTTP/1.0 400 Bad Request\r\n", 6,
         Route::Document, "[lokomotive]\n.x=1\n"},
        {"error status only", "HTTP/1.0 400 Bad Request\r\n\r\n[x]", 6, Route::Nothing, ""},
        {"leading blank", " [lokomotive]\n", 6, Route::Nothing, ""},
        {"first ] too early", "[]abc", 6, Route::Nothing, ""},
        {"plain text", "not found", 6, Route::Nothing, ""},
        // Chunked transfer coding is undone by the HTTP layer, never here.
        {"chunk-coded bytes", "5\r\n[a]\nx\r\n0\r\n\r\n", 6, Route::Nothing, ""},
        {"empty", "", 6, Route::Nothing, ""},
    };
    for (const auto &c : cases) {
        const arrived::Classified got = arrived::classify(c.bytes, c.kind);
        EXPECT_EQ(got.route, c.route) << c.name;
        EXPECT_EQ(got.content, c.content) << c.name;
    }
}

TEST(ArrivedContent, DocumentNameFromTheArgumentOrTheFirstLine)
{
    EXPECT_EQ(arrived::documentName(QStringLiteral("/config/lokomotive.cs2"),
                                    QStringLiteral("[magnetartikel]")),
              QStringLiteral("/config/lokomotive.cs2"));
    // With an empty path the word between the brackets becomes the stem, and without brackets only
    // the suffix is left.
    EXPECT_EQ(arrived::documentName(QString(), QStringLiteral("[mfxcs2]\nx")),
              QStringLiteral("mfxcs2.cs2"));
    EXPECT_EQ(arrived::documentName(QString(), QStringLiteral("no brackets")),
              QStringLiteral(".cs2"));
}
