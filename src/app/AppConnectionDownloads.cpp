// The download menus (files, web API answers and track-diagram pages over HTTP) and the menu
// that asks for config files as CAN data streams.
#include "app/App.h"
#include "app/ShellHooks.h"

#include "links/CommandLink.h"

#include <QUrl>

namespace {

// The trailing slash matters: the constant is requested as it stands for the folder's index, and
// page names are appended to it directly.
const QString kGleisbilder = QStringLiteral("/config/gleisbilder/");

// Starts the download of the path and returns at once; the text goes to the router of arrived
// content when it has come. An error of the routing is reported with the handler's place name.
bool downloadStep(const QString &path, qint64 kind, const QString &place)
{
    App &app = App::get();
    // The callback runs after this function has returned, so it holds path, kind and place by
    // value. With the application as context, the fetch does not depend on the window or menu that
    // started it. An empty body, meaning nothing usable came, is not passed to the router.
    app.GetFileFromURLCS2(path, &app, [path, kind, place](const QByteArray &body) {
        App &app = App::get();
        try {
            if (!body.isEmpty())
                ShellHooks::get().ContentArrived(200, body, kind, path);
        } catch (...) {
            // Caught here because the callback runs later from the event loop, where a try block
            // around the menu action would no longer cover it.
            app.HandleException(std::current_exception(), place);
        }
    });
    // True whatever GetFileFromURLCS2 returned, so a caller cannot tell from it whether a download
    // began.
    return true;
}

// The decoded text of one HTML attribute value: character references, then percent-escapes.
QString decodeLinkTarget(QStringView raw)
{
    // The order of the two decodings follows how a link is written into HTML: "a&amp;b%20c.cs2"
    // first becomes "a&b%20c.cs2", then "a&b c.cs2".
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c != QLatin1Char('&')) {
            text += c;
            continue;
        }
        const qsizetype end = raw.indexOf(QLatin1Char(';'), i);
        if (end < 0 || end - i > 10) {
            text += c; // a bare "&" stays what it is
            continue;
        }
        const QStringView name = raw.sliced(i + 1, end - i - 1);
        // 0 stands for "not a reference": it remains for unknown names, and toUInt gives it for
        // digits it cannot read.
        char32_t code = 0;
        if (name == u"amp")
            code = '&';
        else if (name == u"lt")
            code = '<';
        else if (name == u"gt")
            code = '>';
        else if (name == u"quot")
            code = '"';
        else if (name == u"apos")
            code = '\'';
        else if (name.startsWith(u"#x") || name.startsWith(u"#X"))
            code = name.sliced(2).toUInt(nullptr, 16);
        else if (name.startsWith(u"#"))
            code = name.sliced(1).toUInt(nullptr, 10);
        // Surrogates and values beyond U+10FFFF are no characters, so they are treated like
        // unknown names. Only the "&" is copied and i stays put, so the rest follows as plain
        // text: "&foo;" comes out unchanged.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            text += c;
            continue;
        }
        text += QString::fromUcs4(&code, 1);
        // Moves to the ";", which the loop's ++i then steps over. Decoded text is not scanned
        // again, so "&amp;lt;" gives "&lt;" and not "<".
        i = end;
    }
    return QUrl::fromPercentEncoding(text.toUtf8());
}

} // namespace

// The position is the menu's item number and the caption is also the file name requested, so
// moving or rewording an entry changes what an item downloads. Captions repeat (1 and 15 are both
// "lokomotive.cs2"), so an item is identified by its index, not its text.
const QStringList &AppConnection::DownloadFileCaptions()
{
    // Index 0 is unused: the file items are numbered from 1.
    static const QStringList captions = {
        QString(),
        QStringLiteral("lokomotive.cs2"), QStringLiteral("magnetartikel.cs2"),
        QStringLiteral("adapter6021.cs2"), QStringLiteral("automatik.cs2"),
        QStringLiteral("connect6021.cs2"), QStringLiteral("cs1.cs2"),
        QStringLiteral("fahrstrassen.cs2"), QStringLiteral("geraete.cs2"),
        QStringLiteral("gleisbild.cs2"), QStringLiteral("mobilstationen.cs2"),
        QStringLiteral("pendelzug.cs2"), QStringLiteral("prefs.cs2"),
        QStringLiteral("geraet.vrs"), QStringLiteral("mfxdefs.cs"),
        QStringLiteral("lokomotive.cs2"), QStringLiteral("magnetartikel.cs2"),
        QStringLiteral("fahrstrassen.cs2"), QStringLiteral("gleisbild.cs2"),
        QStringLiteral("geraet.vrs"),
    };
    return captions;
}

const QStringList &AppConnection::DownloadJsonCaptions()
{
    static const QStringList captions = {
        QStringLiteral("devs.json"),   QStringLiteral("devs/gfp.json"),   QStringLiteral("prefs.json"),
        QStringLiteral("info.json"),   QStringLiteral("system.json"),     QStringLiteral("cs3.json"),
        QStringLiteral("loks.json"),   QStringLiteral("mags.json"),       QStringLiteral("automatics.json"),
        QStringLiteral("gbs.json"),    QStringLiteral("filemanager.json"), QStringLiteral("logging.json"),
        QStringLiteral("helps.json"),
    };
    return captions;
}

bool AppConnection::_DownloadFileSubMenuItem_Action(qint64 index)
{
    const QStringList &captions = DownloadFileCaptions();
    if (index < 1 || index >= captions.size())
        return true;
    return downloadStep(QStringLiteral("/config/") + captions.at(index), 6,
                        QStringLiteral("App.DownloadFileSubMenuItem"));
}

bool AppConnection::_DownloadJsonSubMenuItem_Action(qint64 index)
{
    const QStringList &captions = DownloadJsonCaptions();
    if (index < 0 || index >= captions.size())
        return true;
    const QString caption = captions.at(index);
    // The request drops the ending but keeps a sub path: "devs/gfp.json" asks for
    // "/app/api/devs/gfp".
    return downloadStep(QStringLiteral("/app/api/") + caption.left(caption.indexOf(QStringLiteral(".json"))),
                        15, QStringLiteral("App.DownloadJsonSubMenuItem"));
}

bool AppConnection::_DownloadGleisbilderSubMenuItem_Action(qint64 index)
{
    if (index <= 0) {
        RequestCS2GleisBilderDirectory();
        return true;
    }
    // Item 1 is the separator; the pages follow from item 2 on.
    const qint64 page = index - 2;
    // Item 2 is page 0; the separator gives -1 and ends here, as does an item beyond the present
    // list.
    if (page < 0 || page >= gleisbilderPages.size())
        return true;
    return downloadStep(kGleisbilder + gleisbilderPages.at(page), 6,
                        QStringLiteral("App.DownloadGleisbilderSubMenuItem"));
}

void AppConnection::RequestCS2GleisBilderDirectory()
{
    // Kind 51 instead of the pages' 6 lets the router tell the folder index from a page.
    downloadStep(kGleisbilder, 51, QStringLiteral("App.RequestCS2GleisBilderDirectory"));
}

// Searches for the text "href" rather than parsing tags. The old list is dropped first, so a text
// without usable links leaves it empty.
void AppConnection::ParseCS2GleisBilderDirectory(const QString &text)
{
    gleisbilderPages.clear();
    const QStringView page(text);
    qsizetype at = 0;
    while (gleisbilderPages.size() < kMaxGleisbilderPages) {
        const qsizetype href = page.indexOf(QStringLiteral("href"), at, Qt::CaseInsensitive);
        if (href < 0)
            break;
        qsizetype i = href + 4;
        // Set before the checks below so that every "continue" makes progress; an "href" without
        // "=" is passed over once.
        at = i;
        while (i < page.size() && page.at(i).isSpace())
            ++i;
        if (i >= page.size() || page.at(i) != QLatin1Char('='))
            continue;
        ++i;
        while (i < page.size() && page.at(i).isSpace())
            ++i;
        if (i >= page.size())
            break;
        // The target ends at its closing quote; without one (or unquoted) at a blank or ">".
        qsizetype begin = i;
        qsizetype end = -1;
        const QChar quote = page.at(i);
        if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
            begin = i + 1;
            end = page.indexOf(quote, begin);
            // A ">" before the closing quote means the quote belongs to a later tag. In
            // href="a.cs2>x</a> <a href="b.cs2"> the first target then ends at the ">", and the
            // second link is still found.
            const qsizetype tagEnd = page.indexOf(QLatin1Char('>'), begin);
            if (end < 0 || (tagEnd >= 0 && tagEnd < end))
                end = -1;
        }
        if (end < 0) {
            end = begin;
            while (end < page.size() && !page.at(end).isSpace() && page.at(end) != QLatin1Char('>')
                   && page.at(end) != QLatin1Char('"') && page.at(end) != QLatin1Char('\''))
                ++end;
        }
        // The search resumes behind the target, so a file name that itself contains "href" is not
        // taken for another link.
        at = end;
        // Decoded before the filter so that escaped separators count too: "..%2Fx.cs2" becomes
        // "../x.cs2" and is dropped.
        const QString name = decodeLinkTarget(page.sliced(begin, end - begin));
        // Only the pages of this folder: no parent, no sub folders, only ".cs2" files.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
            || !name.endsWith(QStringLiteral(".cs2"), Qt::CaseInsensitive))
            continue;
        // Only accepted names count towards the limit. A page linked twice is listed twice.
        gleisbilderPages.append(name);
    }
}

bool AppConnection::_GetDatastreamCS3SubMenuItem_Action(qint64 index)
{
    App &app = App::get();
    // Only the number of names is used here, as the upper bound of the index; the link gets the
    // index itself.
    static const QStringList names =
        QStringLiteral("lokinfo;loknamen;maginfo;lokdb;lang;ldbver;langver;loks;mags;gbs;gbs-#;fs;"
                       "lokstat;magstat;gbsstat;fsstat;ms2-conf;lokliste;files")
            .split(QLatin1Char(';'));
    if (index < 0 || index >= names.size())
        return true;
    if (index == 0) {
        // One loco's info, named in the selected row of the front document window.
        if (loadLokinfoOfFrontDocument)
            loadLokinfoOfFrontDocument();
        return true;
    }
    // GetActiveLink knows no link for interface kind 14, so that kind takes the connected network
    // link directly. Without a connected link nothing is asked.
    CommandLink *link = app.gDevice == 14 ? app.GetConnectedNetworkLink() : app.GetActiveLink();
    if (link)
        link->GetConfigFileFromDevice(index, app.gSyntax);
    return true;
}
