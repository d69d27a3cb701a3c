/*
 * Keeps the table of file types and turns it into filter strings for Qt file dialogs. Each type is
 * built once, on first use, and handed out by reference, so the pointers in All() and from ByName
 * stay good for the whole run. DialogFilter looks types up by name and joins their entries, while
 * PatternFilter builds one entry from a label and extensions given directly. Both use pattern(),
 * so extensions look alike in either kind.
 */
#include "app/FileTypes.h"

#include "app/App.h"

namespace FileTypes {
namespace {

// The extensions come as one string joined by ";". Empty text needs its own branch, because
// split() would return a list with one empty string instead of an empty list.
FileType make(const char *name, const char *extensions, const char *type, const char *creator)
{
    const QString ext = QString::fromLatin1(extensions);
    return FileType{QString::fromLatin1(name),
                    ext.isEmpty() ? QStringList() : ext.split(u';'),
                    QString::fromLatin1(type), QString::fromLatin1(creator)};
}

// "*.cs2": the pattern as users know it, in lower case as a central names its files. The file
// dialog matches it in any case and gives its extension to a name typed when the type is chosen,
// so it holds no pattern syntax of its own.
QString pattern(const QString &extension)
{
    return u'*' + extension.toLower();
}

// What a filter entry shows, in the user's language: what the files hold, not the type's
// internal name.
QString filterLabel(const FileType &type)
{
    const App &app = App::get();
    if (type.name == QLatin1StringView("special/CS2"))
        return app.LanguageStringFilterCS2Files();
    if (type.name == QLatin1StringView("special/TXT"))
        return app.LanguageStringFilterTextFiles();
    if (type.name == QLatin1StringView("special/CV"))
        return app.LanguageStringFilterCVLists();
    if (type.name == QLatin1StringView("any file"))
        return app.LanguageStringFilterAnyFile();
    // Types without a wording of their own show their name as it is, "BMP graphics file" for
    // example.
    return type.name;
}

} // namespace

// The static inside the function is built on the first call, so a type can be used at any time,
// also while other statics are being set up.
#define BRWD_FILE_TYPE(accessor, name, ext, type, creator)                                       \
    const FileType &accessor()                                                                   \
    {                                                                                            \
        static const FileType t = make(name, ext, type, creator);                                \
        return t;                                                                                \
    }

// "readme" has no dot, so its pattern becomes "*readme", which also matches a file called just
// readme.
BRWD_FILE_TYPE(ApplicationText, "text", ".1st;.nfo;.readme;readme", "TEXT", "????")
BRWD_FILE_TYPE(AnyFile, "any file", "", "????", "????")
BRWD_FILE_TYPE(SpecialTXT, "special/TXT", ".TXT", "TEXT", "BRWD")
BRWD_FILE_TYPE(SpecialCS2, "special/CS2", ".CS2", "CS2T", "BRWD")
BRWD_FILE_TYPE(TARGAGraphicsFile, "TARGA graphics file", ".tga;.targa", "TPIC", "ogle")
BRWD_FILE_TYPE(PICTGraphicsFile, "PICT graphics file", ".pct;.pict", "PICT", "text")
BRWD_FILE_TYPE(BMPGraphicsFile, "BMP graphics file", ".bmp;.dib", "BMPf", "ogle")
BRWD_FILE_TYPE(JPEGGraphicsFile, "JPEG graphics file", ".jpg;.jfif;.jpe;.jpeg", "JPEG", "prvw")
BRWD_FILE_TYPE(SpecialPreferencesFile, "special/Preferences file", ".INI", "TEXT", "BRWD")
BRWD_FILE_TYPE(TextXML, "text/XML", ".xml", "TEXT", "R*ch")
BRWD_FILE_TYPE(TextHTML, "text/HTML", ".htm", "html", "????")
BRWD_FILE_TYPE(SpecialCV, "special/CV", ".CV", "CS2T", "BRWD")

#undef BRWD_FILE_TYPE

const QList<const FileType *> &All()
{
    static const QList<const FileType *> all = {
        &ApplicationText(), &AnyFile(), &SpecialTXT(), &SpecialCS2(),
        &TARGAGraphicsFile(), &PICTGraphicsFile(), &BMPGraphicsFile(), &JPEGGraphicsFile(),
        &SpecialPreferencesFile(), &TextXML(), &TextHTML(), &SpecialCV(),
    };
    return all;
}

const FileType *ByName(const QString &name)
{
    // The first match in the order of All() wins, so names must differ by more than letter case.
    for (const FileType *t : All()) {
        if (t->name.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    }
    return nullptr;
}

// For "special/BMP; text/XML" the first name is unknown and skipped, the blank before the second
// is trimmed, and the result is "text/XML (*.xml)". If no name is known the result is empty.
QString DialogFilter(const QString &typeNames)
{
    QStringList filters;
    for (const QString &name : typeNames.split(u';', Qt::SkipEmptyParts)) {
        const FileType *type = ByName(name.trimmed());
        if (!type)
            continue;
        QStringList patterns;
        for (const QString &ext : type->extensions)
            patterns << pattern(ext);
        // An entry needs a pattern, so a type without extensions matches every file.
        if (patterns.isEmpty())
            patterns << QStringLiteral("*");
        filters << filterLabel(*type) + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return filters.join(QStringLiteral(";;"));
}

QString PatternFilter(const QString &label, const QString &extension)
{
    return PatternFilter(label, QStringList{extension});
}

// The list should not be empty: there is no "*" to fall back on here, and the brackets would stay
// empty.
QString PatternFilter(const QString &label, const QStringList &extensions)
{
    QStringList patterns;
    for (const QString &extension : extensions)
        patterns << pattern(extension);
    return label + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

} // namespace FileTypes
