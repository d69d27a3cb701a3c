#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A file type the program names in dialog filters and gives to the files it creates.
struct FileType
{
    QString name;
    QStringList extensions; // each with its leading dot (the text type's "readme" has none)
    QString typeCode;
    QString creatorCode;
};

// The twelve file types, each one shared instance.
namespace FileTypes {

const FileType &ApplicationText();
const FileType &AnyFile();
const FileType &SpecialTXT();
const FileType &SpecialCS2();
const FileType &TARGAGraphicsFile();
const FileType &PICTGraphicsFile();
const FileType &BMPGraphicsFile();
const FileType &JPEGGraphicsFile();
const FileType &SpecialPreferencesFile();
const FileType &TextXML();
const FileType &TextHTML();
const FileType &SpecialCV();

// All twelve, in the order of their declaration.
const QList<const FileType *> &All();
// The type of the given name, or nullptr.
const FileType *ByName(const QString &name);

// A Qt dialog filter for a list of type names joined by ";" ("special/CS2;special/TXT;any file").
// Unknown names are left out. Each entry is labelled with what its files hold, in the user's
// language, and lists the type's extensions as users know them (".cs2 config files (*.cs2)" in
// English); the program's file dialog matches them in any letter case (a central names its files
// lokomotive.cs2, the type's extension is ".CS2").
QString DialogFilter(const QString &typeNames);
// One filter entry for files of no listed type: the label and the extension (with its dot).
QString PatternFilter(const QString &label, const QString &extension);
// One filter entry for files of several extensions.
QString PatternFilter(const QString &label, const QStringList &extensions);

} // namespace FileTypes
