// The icon choice pop-ups, the loco symbol pictures and pop-up, and the names and pop-ups of
// mfx output modes and sound types.
#include "app/App.h"

#include "platform/Sonderzeichen.h"
#include "platform/Pictures.h"

namespace {

// Tags of the two extra entries. Other entries of the icon menus carry a decimal number or the
// caller's first caption as tag, so a pick can be told apart by its text. The edit tag is turned
// into an empty result by runIconMenu(), while the clear tag reaches the caller as it is.
const QString kEditTag = QStringLiteral("EDIT_THIS_ENTRY");
const QString kClearTag = QStringLiteral("CLEAR_THIS_ENTRY");

// A current value given as a plain decimal number selects by number, anything else by name.
bool currentIsNumber(const QString &current, qint64 *number)
{
    // The early returns leave *number untouched, so the caller's starting value stays in place.
    if (current.isEmpty())
        return false;
    // QChar::isDigit also accepts digits of other scripts, hence the second test. A sign is not a
    // digit, so "-3" is treated as a name.
    for (const QChar c : current)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    // A digit string too long for 64 bits fails here and is then compared as a name.
    bool ok = false;
    *number = current.toLongLong(&ok);
    return ok;
}

void addFirstEntry(platform::PopupMenu &menu, const QString &firstCaption)
{
    // The caption doubles as the tag, so picking this entry returns the caption itself. An empty
    // caption adds no entry.
    if (!firstCaption.isEmpty())
        menu.append({firstCaption, QImage(), false, firstCaption});
}

// Shows the menu and turns the pick into the pop-up's result, kept in gIconResult.
QString runIconMenu(App &app, const platform::PopupMenu &menu)
{
    // Emptied before the menu opens, so the last pick of another pop-up cannot be read as this
    // one's: the pop-ups in this file all share gIconResult.
    app.gIconResult.clear();
    app.gIconResult = platform::popUpForTag(menu);
    if (app.gIconResult == kEditTag)
        app.gIconResult.clear();
    return app.gIconResult;
}

} // namespace

// Appends a separator and the edit entry to a menu that the caller owns; a null menu is ignored.
// It must come after the icon entries, because the order of appending is the order in the menu.
void AppIcons::SetupPopupMenuIconEditfield(platform::PopupMenu *menu) const
{
    if (!menu)
        return;
    menu->append({QStringLiteral("-"), QImage(), false, QString()});
    menu->append({static_cast<const App &>(*this).LanguageStringEditingAsMenuitem(),
                  gFuncIconGraphics.value(309), false, kEditTag});
}

void AppIcons::SetupPopupMenuIconClear(platform::PopupMenu *menu) const
{
    if (!menu)
        return;
    menu->append({QStringLiteral("-"), QImage(), false, QString()});
    menu->append({static_cast<const App &>(*this).LanguageStringDesaktivate(),
                  platform::picture(QStringLiteral("smalldeletefield.png")), false, kClearTag});
}

// Only builds the menu; IconCS3FuncBox() shows it. Each tag is the number as decimal text, so
// picking "#BELL" at 36 returns "36" and not the name.
platform::PopupMenu AppIcons::BuildIconCS3FuncMenu(const QString &firstCaption,
                                                   const QString &current) const
{
    platform::PopupMenu menu;
    addFirstEntry(menu, firstCaption);
    // -1 is not among the offered numbers, so nothing is checked by accident when no number was
    // given.
    qint64 currentNumber = -1;
    const bool byNumber = currentIsNumber(current, &currentNumber);
    for (const int n : OfferedFunctionIconNumbers()) {
        const QString name = GetFuncIconText(n);
        // By number at most one entry is checked, and "036" still finds 36. By name several can
        // be: "#bell" checks both 36 and 12324. A current "6181" checks nothing, because that
        // number is not offered.
        const bool checked = byNumber ? n == currentNumber
                                      : (!current.isEmpty() && name.compare(current, Qt::CaseInsensitive) == 0);
        menu.append({QStringLiteral("   %1").arg(n), Name2Icon(name), checked, QString::number(n)});
    }
    SetupPopupMenuIconEditfield(&menu);
    SetupPopupMenuIconClear(&menu);
    return menu;
}

// Same scheme as BuildIconCS3FuncMenu(), but with the MS1 numbering, so tags of the two menus must
// not be exchanged: "8" means "#MUSIC" here.
platform::PopupMenu AppIcons::BuildIconMS1FuncMenu(const QString &firstCaption,
                                                   const QString &current) const
{
    platform::PopupMenu menu;
    addFirstEntry(menu, firstCaption);
    qint64 currentNumber = -1;
    const bool byNumber = currentIsNumber(current, &currentNumber);
    const bool withText = static_cast<const App &>(*this).gIconPopupWithText;
    // These are the numbers of kMS1Icons; 1 is left out because it has no name there. A number
    // added to that table must be added here too before it can be picked.
    for (const qint64 n : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}) {
        const QString name = Index2MS1IconText(n);
        const bool checked = byNumber ? n == currentNumber
                                      : (!current.isEmpty() && name.compare(current, Qt::CaseInsensitive) == 0);
        // Without text the entry shows just its picture, but the tag still carries the number, so
        // the result does not depend on the setting.
        menu.append({withText ? name : QString(), Name2Icon(name), checked, QString::number(n)});
    }
    menu.append({QStringLiteral("-"), QImage(), false, QString()});
    SetupPopupMenuIconEditfield(&menu);
    SetupPopupMenuIconClear(&menu);
    return menu;
}

// Returns the picked number as text, the first caption, the clear tag, or an empty string when the
// edit entry was picked. The same value stays in gIconResult afterwards.
QString AppIcons::IconCS3FuncBox(const QString &firstCaption, const QString &current)
{
    static_cast<App &>(*this).gIconResult.clear();
    return runIconMenu(static_cast<App &>(*this), BuildIconCS3FuncMenu(firstCaption, current));
}

QString AppIcons::IconMS1FuncBox(const QString &firstCaption, const QString &current)
{
    static_cast<App &>(*this).gIconResult.clear();
    return runIconMenu(static_cast<App &>(*this), BuildIconMS1FuncMenu(firstCaption, current));
}

// ---- Loco symbol pictures ----

QImage AppIcons::MS1Symbol2Icon(qint64 symbol) const
{
    static const char *const files[] = {"colorminisymbol-missing.png", "colorminisymbol-electric.png",
                                        "colorminisymbol-diesel.png", "colorminisymbol-steam.png"};
    // The remainder picks the file: 9 gives 1 (electric), 10 gives 2 (diesel), 11 gives 3 (steam),
    // and 0 or 8 gives the "missing" picture. A negative symbol such as -1 leaves -1, which would
    // index before the array and is turned away below.
    const qint64 r = symbol % 4; // C++ division cuts toward zero, as the remainder rule asks
    if (r < 0)
        return {};
    return platform::picture(QString::fromLatin1(files[r]));
}

QString AppIcons::IconMS1SymbolBox(const QString &currentValue)
{
    App &app = static_cast<App &>(*this);
    app.gIconResult.clear();
    platform::PopupMenu menu;
    const QString captions[] = {QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11")};
    // The argument i + 1 gives the same pictures as the captions would, since 9, 10 and 11 leave
    // 1, 2 and 3 when divided by 4. The current value is compared as text, so "09" checks nothing.
    for (int i = 0; i < 3; ++i)
        menu.append({captions[i], MS1Symbol2Icon(i + 1), captions[i] == currentValue, captions[i]});
    app.gIconResult = platform::popUpForTag(menu);
    return app.gIconResult;
}

// ---- mfx output mode and sound type names ----

QString AppIcons::M4OutputModes(qint64 mode) const
{
    using namespace Sonderzeichen;
    // This test is the only guard of the array accesses below. Each table must hold exactly 22
    // texts in the same mode order; the arrays take their size from their texts, so a dropped one
    // would still compile and the last mode would read past the end.
    if (mode < 0 || mode > 21)
        return {};
    const int m = int(mode);
    switch (static_cast<const App &>(*this).gLanguage) {
    case 1: {
        // Accented letters are spliced in from Sonderzeichen constants, which makes this an array
        // of QString built on each call. The Dutch and English tables are plain ASCII and can be
        // static.
        const QString fr[] = {
            cGEa + QStringLiteral("teint"), QStringLiteral("Dimmer"), QStringLiteral("Clignotant 1"),
            QStringLiteral("Clignotant 2"), QStringLiteral("Strobe"), QStringLiteral("Double Strobe"),
            QStringLiteral("Effet al") + ckea + QStringLiteral("atoire"),
            QStringLiteral("G") + ckea + QStringLiteral("n") + ckea + QStringLiteral("rateur de fum") + ckea
                + QStringLiteral("e"),
            QStringLiteral("Zoomage"), QStringLiteral("Mars"), QStringLiteral("Gyra"),
            QStringLiteral("Rule 17 en avant"), QStringLiteral("Rule 17 en arri") + ckeg + QStringLiteral("re"),
            QStringLiteral("Neon"), QStringLiteral("EnergySave"), QStringLiteral("Software Telex"),
            QStringLiteral("Cycle de service exactement"), QStringLiteral("Cycle de service minimum"),
            QStringLiteral("Cycle de service exactement avec le capteur ") + ckea + QStringLiteral("teint"),
            QStringLiteral("Cycle de service en permanence"),
            QStringLiteral("Contr") + ckoc + QStringLiteral("le tampon d'") + ckea + QStringLiteral("nergie"),
            QStringLiteral("FGL Telex")};
        return fr[m];
    }
    case 2: {
        const QString de[] = {
            QStringLiteral("ausgeschaltet"), QStringLiteral("Dimmer"), QStringLiteral("Blinklicht 1"),
            QStringLiteral("Blinklicht 2"), QStringLiteral("Blitzlicht einzeln"),
            QStringLiteral("Blitzlicht doppelt"),
            QStringLiteral("Zufallsgenerator / Feuerb") + ckue + QStringLiteral("chse"),
            QStringLiteral("Rauchgenerator"), QStringLiteral("Licht auf-/abblenden"),
            QStringLiteral("Marslight"), QStringLiteral("Gyrolight"),
            QStringLiteral("Rule 17 vorw") + ckae + QStringLiteral("rts"),
            QStringLiteral("Rule 17 r") + ckue + QStringLiteral("ckw") + ckae + QStringLiteral("rts"),
            QStringLiteral("Neonr") + ckoe + QStringLiteral("hre"), QStringLiteral("Energiesparlampe"),
            QStringLiteral("Software Telex"), QStringLiteral("Einschaltdauer genau"),
            QStringLiteral("Einschaltdauer mindestens"),
            QStringLiteral("Einschaltdauer genau mit Sensor aus"),
            QStringLiteral("Einschaltdauer dauerhaft"), QStringLiteral("Puffersteuerung"),
            QStringLiteral("FGL Kupplung")};
        return de[m];
    }
    case 4: {
        static const char *const nl[] = {
            "uitgeschakeld", "Dimmer", "Bliksem 1", "Bliksem 2", "Knipperlicht uniek",
            "Knipperlicht tweemaal", "Toevallig / Broeinest", "Rauchgenerator",
            "Licht fleuren en dim", "Marslight", "Gyrolight", "Rule 17 voorwaarts",
            "Rule 17 achteruit", "Neon", "Spaarlamp", "Software Telex", "Inschakelduur precies",
            "Inschakelduur minstens", "Inschakelduur precies met sensor uit",
            "Inschakelduur permanent", "Energiebuffer control", "FGL Telex"};
        return QString::fromLatin1(nl[m]);
    }
    // Languages without a table of their own get the English texts, 3 and 5 to 9 among them,
    // although M4OutputSoundTypes() does have texts for those.
    default: {
        static const char *const en[] = {
            "None", "Dimmer", "Blink 1", "Blink 2", "Strobe", "Double Strobe", "Random", "Smoke",
            "Zoom", "Mars", "Gyra", "Rule 17 forward", "Rule 17 reverse", "Neon", "EnergySave",
            "Software Telex", "Duty cycle exactly", "Duty cycle  minimum",
            "Duty cycle exactly with sensor off", "Duty cycle permanently", "Buffer control",
            "FGL Telex"};
        return QString::fromLatin1(en[m]);
    }
    }
}

QString AppIcons::M4OutputSoundTypes(qint64 type) const
{
    using namespace Sonderzeichen;
    // Keeps the index within the three texts of each table below: 0 is off, 1 the drive sound, 2
    // the user slot.
    if (type < 0 || type > 2)
        return {};
    const int t = int(type);
    // Shared by the languages that leave this text untranslated; cases 2 and 11 bring their own.
    const QString user = QStringLiteral("User soundslot");
    switch (static_cast<const App &>(*this).gLanguage) {
    case 1: {
        const QString n[] = {QStringLiteral("rien"), QStringLiteral("Son moteur"), user};
        return n[t];
    }
    case 2: {
        const QString n[] = {QStringLiteral("ausgeschaltet"),
                             QStringLiteral("Betriebsger") + ckae + QStringLiteral("usch"),
                             QStringLiteral("User Soundslot")};
        return n[t];
    }
    case 3: {
        const QString n[] = {QStringLiteral("niente"), QStringLiteral("Marchia suono"), user};
        return n[t];
    }
    case 4: {
        const QString n[] = {QStringLiteral("uitgeschakeld"), QStringLiteral("Rij geluid"), user};
        return n[t];
    }
    case 5: {
        const QString n[] = {QStringLiteral("avst") + ckae + QStringLiteral("ngd"),
                             QStringLiteral("K") + ckoe + QStringLiteral("r ljud"), user};
        return n[t];
    }
    case 6: {
        const QString n[] = {QStringLiteral("apagado"), QStringLiteral("Sonido motor"), user};
        return n[t];
    }
    case 7: {
        const QString n[] = {QStringLiteral("slukkes"), QStringLiteral("K") + ckoo + QStringLiteral("rsels lyd"),
                             user};
        return n[t];
    }
    case 8: {
        const QString n[] = {QStringLiteral("desligado"),
                             QStringLiteral("Condu") + ckccedille + ckan + QStringLiteral("o som"), user};
        return n[t];
    }
    case 9: {
        const QString n[] = {QStringLiteral("sl") + ckao + QStringLiteral("tt av"),
                             QStringLiteral("Kj") + ckoo + QStringLiteral("rer lyd"), user};
        return n[t];
    }
    case 11: {
        // Written directly in Japanese script, so the source has to be read as UTF-8 for these
        // texts to come out right.
        const QString n[] = {QStringLiteral("オフ"), QStringLiteral("つぶやき"),
                             QStringLiteral("ユーザー サウンド スロット")};
        return n[t];
    }
    // Any language number without a case ends here, for example 10: type 1 then reads "Drive
    // sound".
    default: {
        const QString n[] = {QStringLiteral("None"), QStringLiteral("Drive sound"), user};
        return n[t];
    }
    }
}

namespace {
// Common part of the two mfx pop-ups. The caller passes the member function that names a number,
// so captions follow the current language while the tag stays the plain number: picking mode 5
// returns "5" in every language. A current value outside the list leaves all entries unchecked.
QString runNumberMenu(App &app, const QList<qint64> &numbers, qint64 current,
                      QString (AppIcons::*nameOf)(qint64) const)
{
    app.gIconResult.clear();
    platform::PopupMenu menu;
    for (const qint64 n : numbers)
        menu.append({(app.*nameOf)(n), QImage(), n == current, QString::number(n)});
    app.gIconResult = platform::popUpForTag(menu);
    return app.gIconResult;
}
} // namespace

QString AppIcons::M4OutputsModusBox(qint64 currentMode)
{
    QList<qint64> modes;
    // Must cover the same range as the test in M4OutputModes(); a number beyond it would appear as
    // an entry with an empty caption.
    for (qint64 n = 0; n <= 21; ++n)
        modes.append(n);
    return runNumberMenu(static_cast<App &>(*this), modes, currentMode, &AppIcons::M4OutputModes);
}

QString AppIcons::M4OutputsSoundTypeBox(qint64 currentType)
{
    // Type 0 is not offered although it has a name, so with a current type of 0 no entry is
    // checked.
    return runNumberMenu(static_cast<App &>(*this), {1, 2}, currentType, &AppIcons::M4OutputSoundTypes);
}
