// The preferences file: one flat XML property list in the user's config folder, read once at
// start and written once at quit.
#include "app/App.h"
#include "app/PListAccess.h"
#include "can/CANMaster13.h"
#include "links/BroadcastCU.h"
#include "platform/FileOpen.h"
#include "platform/SafeSave.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <limits>
#include <variant>

namespace {

// Outside input is bounded: a preferences file is a few kilobytes.
constexpr qint64 kMaxPreferencesBytes = 16 * 1024 * 1024;

// Marks the entries that a plain member pointer cannot describe, because their value is computed,
// repeated or spread over several keys. None means that the type held in Entry::setting decides
// how the value is read and written.
enum class Special { None, FileType, Generator, Version, Hash, RecentFiles, IconPaths };

// One entry of the file. Every value is taken as stored, also one that no pop-up row shows (a
// baud stored as a rate, a protocol other than TCP or UDP): the settings' users give it its
// meaning. Only values that would be unsafe carry a range: a port outside 0..65535 (0 is no port:
// no connect at start), or a count that would make lists grow without bound, falls back to the
// default with a log line.
struct Entry
{
    const char *key;
    // Which AppSettings member the entry stands for; the alternative held also selects integer,
    // bool or string handling. It is empty exactly for the entries that have a Special, so code
    // that has dealt with those always finds a member here.
    std::variant<std::monostate, qint64 AppSettings::*, bool AppSettings::*, QString AppSettings::*>
        setting;
    Special special = Special::None;
    // The limits are checked for integer settings while reading. The defaults span the whole type,
    // so an entry without a range of its own can never be rejected.
    qint64 min = std::numeric_limits<qint64>::min();
    qint64 max = std::numeric_limits<qint64>::max();
};

using S = AppSettings;

// Drives both directions: writing follows the order of the rows, reading looks a key up here. A
// new plain setting needs just a row. Keys are compared without regard to case and the first match
// wins, so two rows must not differ in case alone. RecentMaxCount stands before RecentFile, so in
// a file written here the limit is read before the entries it applies to.
const Entry kEntries[] = {
    {"FileType", {}, Special::FileType},
    {"Generator", {}, Special::Generator},
    {"Version", {}, Special::Version},
    {"Language", &S::gLanguage},
    {"NewsRead", &S::gNewsRead},
    {"Device", &S::gDevice},
    {"EthernetAddr", &S::gEthernetAddr},
    {"EthernetCard", &S::gEthernetCard},
    {"EthernetCardName", &S::gEthernetCardName},
    {"EthernetProtocol", &S::gEthernetProtocol},
    {"EthernetTCPPort", &S::gEthernetPort, Special::None, 0, 65535},
    {"EthernetTryToReconnect", &S::gEthernetTryToReconnect},
    {"EthernetTryToConnectAtStart", &S::gEthernetTryToStartup},
    {"BroadcastPortIn", &S::gBroadcastPortIn, Special::None, 0, 65535},
    {"BroadcastPortOut", &S::gBroadcastPortOut, Special::None, 0, 65535},
    {"BroadcastUsePortIn", &S::gBroadcastUsePortIn},
    {"BroadcastUsePortOut", &S::gBroadcastUsePortOut},
    {"BroadcastAcceptInFromRemoteIP", &S::gBroadCastAcceptInFromRemote},
    {"BroadcastAcceptInFromLocalIP", &S::gBroadCastAcceptInFromLocal},
    {"BroadcastAcceptInFromBroadcastIP", &S::gBroadCastAcceptInFrom255},
    {"BroadcastAcceptInFromAnyIP", &S::gBroadCastAcceptInFromAll},
    {"BroadcastAcceptInAtPortIncoming", &S::gBroadCastAcceptInAtPortIn},
    {"BroadcastAcceptInAtPortOutgoing", &S::gBroadCastAcceptInAtPortOut},
    {"BroadcastAcceptPingCommand", &S::gBroadcastAcceptPing},
    {"BroadcastCS2Hashcode", {}, Special::Hash},
    {"ComPort", &S::gComPort},
    {"ComPortName", &S::gComPortName},
    {"Baud", &S::gComBaud},
    {"Bits", &S::gComBits},
    {"Parity", &S::gComParity},
    {"Stop", &S::gComStop},
    {"CTS-FlowControl", &S::gComCTS},
    {"DTR-FlowControl", &S::gComDTR},
    {"ComPortInitByBreak", &S::gComInitByBreak},
    {"ComInitIncludesReset", &S::gComInitIncludesReset},
    {"ComLeaveDTROnClose", &S::gComLeaveDTROnClose},
    {"DelayBetweenTwoM4CVReads", &S::gDelayTicksBetweenMfxCVRead},
    {"DelayTimeoutTwoM4CVWrite", &S::gDelayTicksTimeoutMfxCVWrite},
    {"WindowUDPSetupVisibleOnStartup", &S::gWindowUDPSetupOnStart},
    {"WindowMainWidth", &S::gWindowMainWidth},
    {"WindowMainHeight", &S::gWindowMainHeight},
    {"BroadcastTimerLookingForCS2Abfragekanaele", &S::gSyntaxTimerLookingForCS2Abfragekanaele},
    {"BroadcastSendAutomaticCS2Ping", &S::gSyntaxSendAutomaticCS2Ping},
    {"BroadcastTimerLookingForCS2FuelActual", &S::gSyntaxTimerLookingForCS2FuelActual},
    {"EthernetSyntaxCS2AutomaticBootAfterInit", &S::gSyntaxCS2AutomaticBootAfterInit},
    {"EthernetSyntaxCS2LastGleisprotFreischalten", &S::gSyntaxCS2LastGleisProtokolleFreischalten},
    {"EthernetSyntaxCS2IgnoreSensorEvents", &S::gSyntaxCS2IgnoreSensorEvents},
    {"MetaColumnPrefillWithDefaults", &S::gMetaColumnPrefillWithDefaults},
    {"MetaColumnPrefillWithExtendedDefaults", &S::gMetaColumnPrefillWithExtDefaults},
    {"MetaColumnDefaultsLokomotiveMainList", &S::gMetaColumnDefaults1Lokomotive},
    {"MetaColumnDefaultsLokomotiveSubTitle", &S::gMetaColumnDefaults2Lokomotive},
    {"MetaColumnDefaultsLokomotiveSubList", &S::gMetaColumnDefaults3Lokomotive},
    {"MetaColumnDefaultsLokomotivePrgTitle", &S::gMetaColumnDefaults4Lokomotive},
    {"MetaColumnDefaultsLokomotivePrgList", &S::gMetaColumnDefaults5Lokomotive},
    {"MetaColumnDefaultsLokomotiveRegTitle", &S::gMetaColumnDefaults6Lokomotive},
    {"MetaColumnDefaultsLokomotiveRegList", &S::gMetaColumnDefaults7Lokomotive},
    {"MetaColumnDefaultsLokomotiveTraktionTitle", &S::gMetaColumnDefaults8Lokomotive},
    {"MetaColumnDefaultsLokomotiveTraktionList", &S::gMetaColumnDefaults9Lokomotive},
    {"MetaColumnDefaultsGleisbildMainList", &S::gMetaColumnDefaults1Gleisbild},
    {"MetaColumnDefaultsMfxDefMainList", &S::gMetaColumnDefaults1mfxdef},
    {"StopwatchWindowLeft", &S::gStoppuhrFensterX0},
    {"StopwatchWindowTop", &S::gStoppuhrFensterY0},
    {"StopwatchWindowWidth", &S::gStoppuhrFensterWidth},
    {"StopwatchWindowHeight", &S::gStoppuhrFensterHeight},
    {"StopwatchWindowListboxTextSize", &S::gStoppuhrFensterTextSize},
    {"StopwatchWindowDistance", &S::gStoppuhrFensterDistance},
    {"StopwatchWindowUnit", &S::gStoppuhrFensterUnit},
    {"StopwatchWindowScale", &S::gStoppuhrFensterScale},
    {"StopwatchWindowGKennerStart", &S::gStoppuhrFensterStartGeraetekenner},
    {"StopwatchWindowGKennerStop", &S::gStoppuhrFensterStopGeraetekenner},
    {"StopwatchWindowSensorStart", &S::gStoppuhrFensterStartSensor},
    {"StopwatchWindowSensorStop", &S::gStoppuhrFensterStopSensor},
    {"StopwatchWindowSenseModeStart", &S::gStoppuhrFensterStartSenseMode},
    {"StopwatchWindowSenseModeStop", &S::gStoppuhrFensterStopSenseMode},
    {"RecentMaxCount", &S::gMenuSizeRecentFiles, Special::None,
     std::numeric_limits<qint64>::min(), RecentFileList::kMaxCount},
    {"RecentAutoLoadOnStartup", &S::gStartupLoadLastRecent},
    {"RecentFile", {}, Special::RecentFiles},
    {"CS3IconPath", {}, Special::IconPaths},
};

// Replaces a stored sub-list that has too few columns. The names are separated by backslashes and
// the last one is followed by one too, so splitting this text gives six parts, the sixth empty.
const QString kDefaultSubList = QStringLiteral("nr\\typ\\dauer\\wert\\fs\\");

// Four upper-case digits, filled up with zeros: 0x4F becomes "004F". hexToInt reads this form
// back.
QString hashText(qint64 hash)
{
    return QString::number(hash, 16).toUpper().rightJustified(4, u'0');
}

// Hexadecimal text to a number; one marker at the start ("0x", "&h", "h") or the end ("hex",
// "xh", "h") is allowed.
qint64 hexToInt(QString text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    // One marker at most is removed. "0x1F", "&h1F", "h1F", "1Fhex", "1Fxh" and "1Fh" all give 31,
    // while "0x1Fh" keeps its final h, fails to convert and gives 0. The test for "xh" has to
    // precede the one for "h", which would match the same text and leave the x behind.
    const QString lower = text.toLower();
    if (lower.startsWith(QLatin1StringView("0x")) || lower.startsWith(QLatin1StringView("&h")))
        text = text.mid(2);
    else if (lower.startsWith(u'h'))
        text = text.mid(1);
    else if (lower.endsWith(QLatin1StringView("hex")))
        text.chop(3);
    else if (lower.endsWith(QLatin1StringView("xh")))
        text.chop(2);
    else if (lower.endsWith(u'h'))
        text.chop(1);
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 16);
    // Text that is no hexadecimal number gives the same 0 as empty text; callers cannot tell them
    // apart from a stored 0.
    return ok ? value : 0;
}

qint64 toInteger(const QVariant &value)
{
    // A bool under an integer key counts as 1 or 0.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Bool)
        return value.toLongLong();
    // A string under an integer key: its leading number.
    bool ok = false;
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// Accepts what a hand-edited file may hold: a number is true unless it is 0, and of the texts
// "true", "yes" (in either case) and "1" are true. Anything else, including empty text, is false
// and raises no complaint.
bool toBool(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (value.typeId() == QMetaType::LongLong)
        return value.toLongLong() != 0;
    const QString text = value.toString().trimmed();
    return text.compare(QLatin1StringView("true"), Qt::CaseInsensitive) == 0
           || text.compare(QLatin1StringView("yes"), Qt::CaseInsensitive) == 0 || text == u'1';
}

// The prefix "CS3IconPath" has 11 characters, so the slot digit is at index 11: "CS3IconPath3Use"
// sets the use flag of slot 3. A key without a digit there goes to slot 0, and one with an unknown
// ending changes nothing.
void applyIconPathKey(App &app, const QString &key, const QVariant &value)
{
    // "CS3IconPath" + slot digit + "Name" | "Use" | "Path"
    const QChar slotChar = key.size() > 11 ? key.at(11) : QChar();
    const int slot = slotChar.isDigit() ? slotChar.digitValue() : 0;
    if (slot < 0 || slot > 9)
        return;
    if (key.endsWith(QLatin1StringView("Name"), Qt::CaseInsensitive))
        app.gCS3IconPathsNames[slot] = value.toString();
    else if (key.endsWith(QLatin1StringView("Use"), Qt::CaseInsensitive))
        app.gCS3IconPathsUseIt[slot] = toBool(value);
    else if (key.endsWith(QLatin1StringView("Path"), Qt::CaseInsensitive))
        app.gCS3IconPathsPaths[slot] = value.toString();
}

} // namespace

QString App::gmGetPreferencesFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::ConfigLocation);
}

// The result ends in exactly one slash, so a file name can be appended directly; the test matters
// for a program in the root folder, whose path is already "/". Empty if the program's own path is
// unknown.
QString App::gmGetProgramHomeFolder() const
{
    const QString path = QCoreApplication::applicationFilePath();
    if (path.isEmpty())
        return {};
    const QString dir = QFileInfo(path).absolutePath();
    return dir.endsWith(u'/') ? dir : dir + u'/';
}

// Without a config folder the file's place is next to the program. Otherwise the separator is
// added only where the folder does not end in one. The result is in native form, for display as
// well as for gmGetFolderItem.
QString App::gmPreferencesFileNativePath() const
{
    const QString folder = gmGetPreferencesFolder();
    if (folder.isEmpty())
        return gmGetProgramHomeFolder() + gPrefsFileName;
    const QString native = QDir::toNativeSeparators(folder);
    return native.endsWith(QDir::separator()) ? native + gPrefsFileName
                                              : native + QDir::separator() + gPrefsFileName;
}

// An empty path or one with a null character gives an item without a path. Callers have to test
// filePath().isEmpty() before they use the result, as both preferences methods do.
QFileInfo App::gmGetFolderItem(const QString &path) const
{
    if (path.isEmpty() || path.contains(QChar(0)))
        return {};
    return QFileInfo(QDir::fromNativeSeparators(path));
}

// The way back from gmGetFolderItem: absolute and with native separators. An item without a path
// gives empty text instead of some folder's path.
QString App::gmAbsolutePath(const QFileInfo &item) const
{
    if (item.filePath().isEmpty())
        return {};
    return QDir::toNativeSeparators(item.absoluteFilePath());
}

// Walks kEntries once and writes each row by its Special or, for None, by the type of its setting.
// False means that nothing was saved and that the user has already been told, so the caller need
// not report it again.
bool App::WritePreferencesFileAsPList()
{
    const QString message = QStringLiteral("Preferences file cannot be created.");
    const QFileInfo item = gmGetFolderItem(gmPreferencesFileNativePath());
    if (item.filePath().isEmpty()) {
        ErrorMsgBox(message);
        return false;
    }
    // At a first start the folder may not exist yet, and the save below needs it.
    QDir().mkpath(item.absolutePath());
    // Built in memory and written in one safe step: a full disk keeps the previous file whole.
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);

    using namespace PListAccess;
    WritePListHeader(&file);
    WritePListDictBegin(&file);
    for (const Entry &e : kEntries) {
        const QString key = QString::fromLatin1(e.key);
        // Inside this switch "continue" moves on to the next entry; only None breaks out and
        // reaches the code for plain settings.
        switch (e.special) {
        case Special::FileType:
            WritePListStringValue(&file, key, QStringLiteral("PREFS"));
            continue;
        case Special::Generator:
            WritePListStringValue(&file, key, gAppName);
            continue;
        case Special::Version:
            WritePListStringValue(&file, key, gMyVersion);
            continue;
        case Special::Hash: {
            // The hash the sending UDP link's frames carry now: one put into use during the run
            // (the hash calculator) is kept for the next start.
            const BroadcastCU *udp = gBroadcastOutDevice;
            // Without a sending link, or with one that has no CAN object, the value read at the
            // start or its default is written back, so a run without a connection does not lose
            // it.
            const qint64 hash = udp && udp->myCAN ? udp->myCAN->GetMyHash() : gBroadcastCS2Hash;
            WritePListStringValue(&file, key, hashText(hash));
            continue;
        }
        case Special::RecentFiles:
            // Writes the same key once per file, which the reader accepts by adding each in turn.
            // The loop ends at the limit or at the first missing entry; an entry with an empty tag
            // is skipped but still counts towards the limit. A limit of 0 or less writes none.
            for (qint64 i = 0; i < gMenuSizeRecentFiles && recentFiles.exists(i); ++i) {
                if (!recentFiles.tag(i).isEmpty())
                    WritePListStringValue(&file, key, recentFiles.tag(i));
            }
            continue;
        case Special::IconPaths:
            for (int slot = 0; slot < 10; ++slot) {
                // The path decides whether a slot is stored: without one, its name and use flag
                // are dropped as well.
                if (gCS3IconPathsPaths.value(slot).isEmpty())
                    continue;
                const QString base = key + QString::number(slot);
                WritePListStringValue(&file, base + QStringLiteral("Name"), gCS3IconPathsNames.value(slot));
                WritePListBoolValue(&file, base + QStringLiteral("Use"), gCS3IconPathsUseIt.value(slot));
                WritePListStringValue(&file, base + QStringLiteral("Path"), gCS3IconPathsPaths.value(slot));
            }
            continue;
        case Special::None:
            break;
        }
        // p points at the member pointer inside the variant, hence the double dereference: *p
        // names the member and this->* fetches it from this object.
        if (auto p = std::get_if<qint64 AppSettings::*>(&e.setting))
            WritePListIntegerValue(&file, key, this->*(*p));
        else if (auto p = std::get_if<bool AppSettings::*>(&e.setting))
            WritePListBoolValue(&file, key, this->*(*p));
        else if (auto p = std::get_if<QString AppSettings::*>(&e.setting))
            WritePListStringValue(&file, key, this->*(*p));
    }
    WritePListDictEnd(&file);
    WritePListFooter(&file);
    QString reason;
    // The buffer is handed over only now, when the closing tags are in it, so a partly built list
    // never reaches the disk.
    if (!platform::saveBytes(item.absoluteFilePath(), bytes, &reason)) {
        ErrorMsgBox(message + QStringLiteral("\n") + reason);
        return false;
    }
    return true;
}

// Overwrites settings one by one as their keys turn up; a key that is absent leaves its setting as
// it was. Reading does not stop at an unknown key or a value out of range, and a problem is shown
// once, at the end, after everything usable has been taken.
void App::ReadPreferencesFileAsPList()
{
    // Starts as the running version, so a missing file or one without a Version key does not count
    // as another version's and leaves gNewsRead alone.
    QString storedVersion = gMyVersion;
    // A missing or empty file is a first start, not an error; a file that is there but cannot be
    // used is reported, and the settings it did not reach keep their defaults.
    QString problem;
    // Called on the spot so that each early return leaves just the reading: the version check and
    // the error message below run in every case.
    [&] {
        if (gmGetPreferencesFolder().isEmpty())
            return;
        const QFileInfo item = gmGetFolderItem(gmPreferencesFileNativePath());
        if (item.filePath().isEmpty() || !item.exists())
            return;
        QFile file;
        // Only a regular file: a FIFO in its place would hold the start for ever.
        if (platform::openRegularFile(file, item.absoluteFilePath())
            != platform::OpenForReading::Opened) {
            problem = LanguageStringPreferencesCannotBeRead();
            return;
        }
        // Refused before any of it is read. The limit is passed to read() as well, so a file that
        // grows in between still cannot exceed it.
        if (file.size() > kMaxPreferencesBytes) {
            problem = LanguageStringPreferencesTooLarge();
            return;
        }
        const QByteArray bytes = file.read(kMaxPreferencesBytes);
        if (bytes.trimmed().isEmpty()) {
            // Nothing to lose and nothing to say: the defaults hold, as at a first start.
            qInfo().noquote() << LanguageStringPreferencesEmpty()
                              << QDir::toNativeSeparators(item.absoluteFilePath());
            return;
        }
        PListAccess::TextInput in(QString::fromUtf8(bytes));
        // Moves the input to the start of the entries, which the loop below relies on. A file
        // without a dictionary is rejected before any setting has changed.
        if (!PListAccess::ReadUntilDictBegin(&in)) {
            problem = LanguageStringPreferencesWrongVersionId();
            return;
        }
        while (!in.atEnd()) {
            // Returns the key and leaves the value in VariantPListValue, where it has to be
            // fetched before the next call.
            const QString key = PListAccess::ReadPListEntry(&in);
            if (key.isEmpty())
                continue;
            const QVariant value = in.VariantPListValue;
            // These keys carry a slot digit and an ending, so the comparison for equality below
            // would never find them; they are recognised by their first 11 characters.
            if (key.left(11).compare(QLatin1StringView("CS3IconPath"), Qt::CaseInsensitive) == 0) {
                applyIconPathKey(*this, key, value);
                continue;
            }
            const Entry *entry = nullptr;
            for (const Entry &e : kEntries) {
                if (key.compare(QLatin1StringView(e.key), Qt::CaseInsensitive) == 0) {
                    entry = &e;
                    break;
                }
            }
            // A key without a row is passed over silently, and as writing goes by the table, it is
            // gone from the file after the next save.
            if (!entry)
                continue;
            switch (entry->special) {
            // FileType and Generator are written for information and not evaluated here.
            case Special::FileType:
            case Special::Generator:
            case Special::IconPaths:
                continue;
            case Special::Version:
                storedVersion = value.toString();
                continue;
            case Special::Hash:
                // Cut to 16 bits, which is what the four digits of hashText can hold: "12F3A"
                // becomes 0x2F3A.
                gBroadcastCS2Hash = hexToInt(value.toString()) & 0xFFFF;
                continue;
            case Special::RecentFiles:
                RecentFileMenuAdd(value.toString(), false);
                continue;
            case Special::None:
                break;
            }
            if (auto p = std::get_if<qint64 AppSettings::*>(&entry->setting)) {
                const qint64 n = toInteger(value);
                // A stored EthernetTCPPort of 70000 lies above 65535, so the default port is used;
                // 0 and 65535 themselves are accepted.
                if (n < entry->min || n > entry->max) {
                    // A fresh AppSettings made once, at the first bad value. This object's own
                    // member would not do as a source, since an earlier entry with the same key
                    // may have changed it.
                    static const AppSettings defaults;
                    qWarning().noquote()
                        << QStringLiteral("Preferences: %1 = %2 is out of range; the default %3 is used")
                               .arg(key, QString::number(n), QString::number(defaults.*(*p)));
                    this->*(*p) = defaults.*(*p);
                } else {
                    this->*(*p) = n;
                }
            }
            else if (auto p = std::get_if<bool AppSettings::*>(&entry->setting))
                this->*(*p) = toBool(value);
            else if (auto p = std::get_if<QString AppSettings::*>(&entry->setting)) {
                const QString text = value.toString();
                // Two column lists need a minimum number of parts, and comparing member pointers
                // picks them out of the string settings. They differ in what happens to a short
                // text: the main list keeps its current value, the sub-list is replaced.
                if (*p == &S::gMetaColumnDefaults1Lokomotive) {
                    // Taken only when it names at least 22 columns.
                    if (text.split(u';').size() >= 22)
                        gMetaColumnDefaults1Lokomotive = text;
                } else if (*p == &S::gMetaColumnDefaults3Lokomotive) {
                    // Empty parts count too. "nr\typ\dauer\wert" has four and is replaced by
                    // kDefaultSubList; with a backslash at its end it has five and is kept.
                    gMetaColumnDefaults3Lokomotive =
                        text.split(u'\\').size() < 5 ? kDefaultSubList : text;
                } else {
                    this->*(*p) = text;
                }
            }
        }
        // Checked after the loop, so the entries read up to the damage stay in force and the
        // message comes on top of them.
        if (in.incompleteEntry)
            problem = LanguageStringPreferencesDamaged();
    }();

    // Another version's file: show the news again.
    if (storedVersion.compare(gMyVersion, Qt::CaseInsensitive) != 0)
        gNewsRead = false;
    // The path goes on a second line so that the user can find the file named in the message.
    if (!problem.isEmpty())
        ErrorMsgBox(problem + QStringLiteral("\n") + QDir::toNativeSeparators(gmPreferencesFileNativePath()));
}
