// The icon tables' index mappings against the documented tables, written out here row by row:
// the catalogue names in strip order, the function-icon number table in both directions, the
// numbers the function-icon pop-up offers, and the accessory picture of every slot.
#include "app/App.h"
#include "platform/Pictures.h"
#include "platform/Sonderzeichen.h"

#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The catalogue names in catalogue order.
const char *const kCatalogueNames =
    "#EMPTY;#LIGHT;#RED;#INTERN;#INTERNT;#INTERNE;#FAR;#HBEAM;#PLATE;#MARS;#DITCH;#BLUE;#ORANGE;"
    "#BLINK;#WHEELS;#SUISSEW;#SUISSER;#LIGHTT;#LIGHTA;#LIGHTB;#LIGHT1;#LIGHT2;#RED1;#RED2;"
    "#REDBOTH;#NOLIGHT1;#NOLIGHT2;#INTERN1;#INTERN2;#HBEAM1;#HBEAM2;#HBEAM3;#HBEAMB;#FARBOTH;"
    "#LIGHTF;#LIGHTH;#LIGHTR;#DECKE;#DESK2;#DESK3;#DESK4;#LIABTEIL;#LIGANG;#LIGEPAECK;#LIKUECHE;"
    "#LIBAR;#FIREBOX;#WAGPLATE;#PANEL;#STAIRS;#DISCO;#SMOKE;#FIRE;#TELEX;#TELE1;#TELE2;#WALTZT;"
    "#WALTZ1;#WALTZ2;#TURN;#ARROWS;#UPDOWN;#MAGNET;#BOOM;#RLBOOM;#HOOK0;#HOOK1;#HOOK2;#HOOK3;"
    "#CHASEL;#CHASER;#CRANEON;#CRANEOFF;#HOOK4;#ARROWU;#ARROWD;#ARROWR;#ARROWL;#TURNB;#COOL;"
    "#PANTO;#PANTO1;#PANTO2;#TOWER;#OPENED;#CLOSED;#WINDOWM;#PERSONM;#SND;#MUSIC;#DRIVE;#NOSND;"
    "#NORANDOM;#FADEOUT;#FADEIN;#DOPPLER;#PIPE;#SHORTPIPE;#LONGPIPE;#HORN;#THUNDER;#SHORTHORN;"
    "#LONGHORN;#BELL;#SHORTBELL;#LONGBELL;#STATION;#HBF;#BRAKES;#RELEASE;#NOBRAKES;#DYNAMICBRAKE;"
    "#HANDBRAKE;#COUP;#BUFFER;#FUNK;#TRACKS;#TURNOUTSND;#CURVE;#SAND;#DAMPF;#AIR;#LUFT;#COAL;"
    "#PULVERIZED;#BOIL;#SCHIEBERKASTEN;#PISTON;#NOPISTON;#CINDER;#ABSCHLAMMEN;#STEAM;#CYLINDER;"
    "#SCHIEBER;#ROST;#GEAR;#TRANSM;#SPEAK;#SPEECH;#LANGCH;#LANGNL;#LANGFR;#LANGBE;#LANGOE;"
    "#LANGGE;#LANGDK;#LANGIT;#LANGHU;#LANGPL;#LANGSP;#LANGSE;#LANGUK;#LANGUS;#SIFA;#SNDTASTERNOT;"
    "#SNDTASTERSCHALT;#SNDTASTERKIPP;#SNDTASTERDREH;#DOORS;#DOORR;#DOORL;#DOOR5;#DOOR6;#DOOR7;"
    "#ROLLTOR;#SCHIEBETOR;#FAN;#PLUS;#MINUS;#VPLUS;#VMINUS;#PUMPIN;#PUMPOUT;#PUMPWATER;#PUMPSTD;"
    "#COGWHEEL;#VALVE;#HEATINGD;#HEATINGS;#HEATINGZ;#GENERATOR;#OIL;#GREASE;#PUMPD;#SHIFT;"
    "#PANTOSND;#ABLASS;#KOMPRESS;#KURBEL;#RAUCHKAMMERT;#SNDNOTBREMSE;#SNDZAHNANTRIEB;"
    "#TACHOKLACKERN;#SNDWISCHER;#GENERATORLICHT;#GENERATORLI1;#GENERATORLI2;#SNDLUEFTENL;"
    "#SNDLUEFTENH;#SNDWIN;#SNDFIRE;#SNDSTOKER;#SNDTANKENF;#SNDTANKENW;#SNDTANKEND;#SNDTANKENC;"
    "#SNDTANKENK;#SNDTANKENO;#SNDTANKENS;#SNDTANKENA;#MOTORSND;#MOTORP;#MOTORM;#WRENCH;#HILFSM;"
    "#SCHLEIF;#BOHRM;#SCHWEISS;#KETTENZ;#FLEX;#PLHAMMER;#BUERSTE;#HAMMER;#SCHIPPE;#SAEGE;#ANSAGE;"
    "#DEPART;#ARRIVE;#ANSAGEZIEL;#WARTENDE;#DEPARTSEQU1;#DEPARTSEQU2;#ANSAGESTD;#ANSAGEZUG;"
    "#SEQUENZ;#INFO0;#INFO1;#INFO2;#INFO3;#WARN;#CABIN;#RADIO;#SONG;#PARTY;#HUMANS;#AMBIANSAGE;"
    "#AMBISTADT;#AMBIBELADEN;#AMBITUNNEL;#AMBISTAHL;#AMBIBETON;#BACKGR;#RRCROSSING;#RRCROSSBELL;"
    "#MPLAY;#MPAUSE;#MSTOP;#MFFW;#MFBW;#MLAUT;#MLEISE;#BOCK;#TURTLE;#SNAIL;#NOABV;#ABV;#TABV;"
    "#NOTABV;#SLOW;#NOSLOW;#LOAD;#NOLOAD;#HEAVYW;#LIGHTW;#FSHIFT;#FSWITCH;#CVTEXT;#CVPLUS;"
    "#CVMINUS;#NOFAHRT;#FAHRT;#IGNORE;#PENDEL;#EVENTPENDEL;#EVENTABLAUF;#EVENTRANDOM;"
    "#EVENTVERZWEIGEN;#EVENTSNDABLAUF;#EVENTSICHERHEIT;#EVENTZEIT;#EVENTEREIGNIS;#REFUEL;"
    "#REDIESEL;#RECOAL;#REWATER;#RESAND;#RESTAUB;#REOIL;#REACCU;#ZAHNRADANTRIEB;#WISCHER;"
    "#REQUESTLOCO;#ZUGGATTUNG;#SHIP;#SUN;#MOON;#FUNC;#AUX;#NONE;#ENTERF";

// The function-icon table: number, then name.
const char *const kFunctionIconNumbers =
    "2 #FUNC, 3 #LIGHT, 4 #LIGHT1, 5 #LIGHT2, 7 #SND, 8 #DRIVE, 9 #HBF, 10 #SNAIL, 11 #NOABV, "
    "12 #FAHRT, 32 #TELEX, 33 #SMOKE, 34 #PANTO, 35 #HBEAM, 36 #BELL, 37 #HORN, 38 #PIPE, "
    "39 #DOORS, 40 #FAN, 41 #PUMPOUT, 42 #COAL, 43 #HOOK1, 44 #FSHIFT, 47 #SNDTANKENF, "
    "48 #AMBIANSAGE, 76 #HEAVYW, 77 #LIGHTW, 259 #GENERATORLICHT, 260 #INTERN, 261 #PLATE, "
    "262 #ZAHNRADANTRIEB, 263 #NOBRAKES, 264 #NOPISTON, 265 #ARRIVE, 266 #NOFAHRT, 267 #ABV, "
    "268 #IGNORE, 288 #WALTZT, 295 #CLOSED, 296 #COOL, 297 #LUFT, 298 #SNDFIRE, 299 #BOOM, "
    "300 #NOSND, 301 #HAMMER, 302 #MPLAY, 303 #SNDTANKENW, 511 #EVENTPENDEL, 516 #INTERNE, "
    "517 #WAGPLATE, 518 #WISCHER, 519 #PANTOSND, 520 #SNDZAHNANTRIEB, 521 #DEPART, 523 #BOCK, "
    "551 #DOORR, 552 #SNDLUEFTENH, 553 #PUMPIN, 554 #PULVERIZED, 555 #HOOK0, 556 #CVPLUS, "
    "557 #SAEGE, 558 #MPAUSE, 559 #SNDTANKEND, 767 #EVENTABLAUF, 772 #PANEL, 773 #WHEELS, "
    "777 #ANSAGE, 779 #ZUGGATTUNG, 807 #DOOR5, 808 #SNDLUEFTENL, 809 #KOMPRESS, 811 #CHASEL, "
    "812 #CVMINUS, 813 #BOHRM, 814 #MFFW, 815 #SNDTANKENC, 1023 #EVENTRANDOM, 1028 #DECKE, "
    "1029 #LIGHTA, 1031 #DAMPF, 1033 #RADIO, 1060 #SHORTBELL, 1063 #DOOR6, 1065 #STEAM, "
    "1067 #ARROWS, 1069 #SCHWEISS, 1070 #MFBW, 1071 #SNDTANKENK, 1279 #EVENTVERZWEIGEN, "
    "1284 #DESK2, 1285 #BLINK, 1287 #COUP, 1289 #HUMANS, 1319 #DOOR7, 1321 #PUMPWATER, "
    "1323 #HOOK2, 1325 #SCHLEIF, 1326 #MLAUT, 1327 #SNDTANKENO, 1328 #RRCROSSING, "
    "1535 #EVENTSNDABLAUF, 1540 #DESK3, 1541 #ORANGE, 1543 #TRACKS, 1545 #ANSAGEZUG, "
    "1575 #ROLLTOR, 1577 #OIL, 1579 #MAGNET, 1581 #BUERSTE, 1582 #MLEISE, 1583 #SNDTANKENS, "
    "1584 #RRCROSSBELL, 1607 #VPLUS, 1608 #VMINUS, 1791 #EVENTSICHERHEIT, 1796 #DESK4, "
    "1797 #STAIRS, 1799 #CINDER, 1801 #SPEAK, 1831 #SCHIEBETOR, 1833 #GREASE, 1835 #ARROWU, "
    "1837 #KETTENZ, 1838 #MSTOP, 2047 #EVENTZEIT, 2052 #DISCO, 2053 #BLUE, 2055 #STATION, "
    "2057 #CABIN, 2084 #LONGBELL, 2087 #SNDWIN, 2089 #PUMPD, 2091 #ARROWD, 2093 #FLEX, "
    "2094 #MFFW, 2303 #EVENTEREIGNIS, 2308 #LIABTEIL, 2309 #FIREBOX, 2311 #COGWHEEL, "
    "2313 #INFO0, 2343 #DOORL, 2345 #PUMPSTD, 2347 #ARROWL, 2349 #SCHIPPE, 2350 #MFBW, "
    "2564 #LIGANG, 2565 #SUISSER, 2567 #CYLINDER, 2569 #AMBISTADT, 2599 #WINDOWM, 2603 #ARROWR, "
    "2605 #AMBIBELADEN, 2820 #LIKUECHE, 2823 #HEATINGD, 2825 #AMBITUNNEL, 2855 #PERSONM, "
    "2859 #HOOK3, 2861 #PLHAMMER, 3076 #LIGEPAECK, 3079 #VALVE, 3081 #AMBISTAHL, "
    "3111 #RAUCHKAMMERT, 3115 #CHASER, 3332 #LIBAR, 3335 #ROST, 3337 #AMBIBETON, 3371 #FSWITCH, "
    "3591 #GENERATOR, 3593 #WARN, 3627 #TURNB, 3847 #BUFFER, 3849 #INFO3, 4103 #SCHIEBER, "
    "4105 #INFO1, 4133 #SHORTHORN, 4134 #SHORTPIPE, 4359 #SONG, 4361 #WARTENDE, 4615 #PARTY, "
    "4617 #INFO2, 4871 #AIR, 5127 #MOTORSND, 5383 #HEATINGS, 5639 #MOTORP, 5640 #MOTORM, "
    "5895 #MOTORM, 6151 #HILFSM, 6181 #THUNDER, 6407 #HEATINGZ, 6663 #DEPARTSEQU1, "
    "6919 #NORANDOM, 7175 #SIFA, 7431 #SNDTASTERNOT, 7687 #SNDTASTERSCHALT, 7943 #SNDTASTERKIPP, "
    "8199 #SNDTASTERDREH, 8229 #LONGHORN, 8230 #LONGPIPE, 8455 #KURBEL, 8711 #SNDNOTBREMSE, "
    "8967 #TACHOKLACKERN, 9223 #SNDWISCHER, 11015 #CURVE, 11271 #ABLASS, 11527 #PISTON, "
    "11783 #SAND, 12039 #RELEASE, 12295 #SEQUENZ, 12324 #BELL, 16387 #NOLIGHT2, 16416 #TELE2, "
    "16418 #PANTO2, 16419 #HBEAM2, 16643 #GENERATORLI2, 16672 #WALTZ2, 22565 #THUNDER, "
    "32771 #NOLIGHT1, 32773 #SUISSEW, 32800 #TELE1, 32802 #PANTO1, 32803 #HBEAM1, "
    "33027 #GENERATORLI1, 33056 #WALTZ1, 49155 #LIGHTB, 49187 #HBEAMB";

// The numbers the function-icon pop-up offers, in its order.
const char *const kOfferedNumbers =
    "2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 47, "
    "48, 259, 260, 261, 262, 263, 264, 265, 266, 267, 268, 288, 295, 296, 297, 298, 299, 300, "
    "301, 302, 511, 516, 517, 518, 519, 520, 521, 523, 551, 552, 553, 554, 555, 556, 557, 558, "
    "559, 767, 772, 773, 777, 779, 807, 808, 809, 811, 812, 813, 814, 815, 1023, 1028, 1029, "
    "1031, 1033, 1060, 1063, 1065, 1067, 1069, 1070, 1071, 1279, 1284, 1285, 1287, 1289, 1319, "
    "1321, 1323, 1325, 1326, 1327, 1328, 1535, 1540, 1541, 1543, 1545, 1575, 1577, 1579, 1581, "
    "1582, 1583, 1584, 1791, 1796, 1797, 1799, 1801, 1831, 1833, 1835, 1837, 1838, 2047, 2052, "
    "2053, 2055, 2057, 2084, 2087, 2089, 2091, 2093, 2094, 2303, 2308, 2309, 2311, 2313, 2343, "
    "2345, 2347, 2349, 2350, 2564, 2565, 2567, 2569, 2599, 2603, 2605, 2820, 2823, 2825, 2855, "
    "2859, 2861, 3076, 3079, 3081, 3111, 3115, 3332, 3335, 3337, 3371, 3591, 3593, 3627, 3847, "
    "3849, 4103, 4105, 4133, 4134, 4359, 4361, 4615, 4617, 4871, 5127, 5383, 5639, 5640, 5895, "
    "6151, 6407, 6663, 6919, 7175, 7431, 7687, 7943, 8199, 8229, 8230, 8455, 8711, 8967, 9223, "
    "11015, 11271, 11527, 11783, 12039, 12295, 12324, 16387, 16416, 16418, 16419, 16643, 16672, "
    "22565, 32771, 32773, 32800, 32802, 32803, 33027, 33056, 49155, 49187";

// The accessory pictures by slot (and the accessory type of the pop-up entry of that number).
const char *const kAccessoryFiles[] = {
    "AccIcon_00_Tolk.png", // 0 std_rot_gruen
    "AccIcon_01_Tolk.png", // 1 std_rot
    "AccIcon_02_Tolk.png", // 2 std_gruen
    "AccIcon_03_Tolk.png", // 3 entkupplungsgleis
    "AccIcon_04_Tolk.png", // 4 entkupplungsgleis_1
    "AccIcon_05_Tolk.png", // 5 rechtsweiche
    "AccIcon_06_Tolk.png", // 6 linksweiche
    "AccIcon_07_Tolk.png", // 7 y_weiche
    "AccIcon_08_Tolk.png", // 8 k84_ausgang
    "AccIcon_09_Tolk.png", // 9 k84_doppelausgang
    "AccIcon_10_Tolk.png", // 10 dreiwegweiche
    "AccIcon_11_Tolk.png", // 11 dkw_2antriebe
    "AccIcon_12_Tolk.png", // 12 dkw_1antrieb
    "AccIcon_15_Tolk.png", // 13 lichtsignal_HP01
    "AccIcon_16_Tolk.png", // 14 lichtsignal_HP02
    "AccIcon_17_Tolk.png", // 15 lichtsignal_HP012
    "AccIcon_18_Tolk.png", // 16 lichtsignal_HP012_SH01
    "AccIcon_19_Tolk.png", // 17 lichtsignal_SH01
    "AccIcon_20_Tolk.png", // 18 formsignal_HP01
    "AccIcon_21_Tolk.png", // 19 formsignal_HP02
    "AccIcon_22_Tolk.png", // 20 formsignal_HP012
    "AccIcon_23_Tolk.png", // 21 formsignal_HP012_SH01
    "AccIcon_24_Tolk.png", // 22 formsignal_SH01
    "AccIcon_25_Tolk.png", // 23 urc_lichtsignal_HP01
    "AccIcon_26_Tolk.png", // 24 urc_lichtsignal_HP012
    "AccIcon_27_Tolk.png", // 25 urc_lichtsignal_HP012_SH01
    "AccIcon_28_Tolk.png", // 26 urc_lichtsignal_SH01
    "AccIcon_30_Tolk.png", // 27 schiebebuehne
    "AccIcon_31_Tolk.png", // 28 drehscheibe_alt
    "AccIcon_32_Tolk.png", // 29 digitaldrehscheibe
    "AccIcon_33_Tolk.png", // 30 licht_str_lampe
    "AccIcon_34_Tolk.png", // 31 licht_str_neon
    "AccIcon_35_Tolk.png", // 32 licht_mast
    "AccIcon_36_Tolk.png", // 33 licht_lampe
    "AccIcon_37_Tolk.png", // 34 licht_neon
    "AccIcon_38_Tolk.png", // 35 andreas
    "AccIcon_39_Tolk.png", // 36 schranke
};

// The output mode names: English (every language code without names of its own), French (1),
// German (2), Dutch (4); the special characters as they read at run time.
struct ModeRow
{
    // The number handed to M4OutputModes. The rows run from 0 to 21 without a gap, but the test
    // goes by this field and not by the row's position.
    qint64 mode;
    QString english, french, german, dutch;
};
// Names are compared character by character, so the spelling without accents or umlauts
// ("Neonroehre", "Effet aleatoire") and the two spaces in the English name of mode 17 are part of
// what is expected.
const ModeRow kModes[] = {
    {0, u"None"_s, u"Eteint"_s, u"ausgeschaltet"_s, u"uitgeschakeld"_s},
    {1, u"Dimmer"_s, u"Dimmer"_s, u"Dimmer"_s, u"Dimmer"_s},
    {2, u"Blink 1"_s, u"Clignotant 1"_s, u"Blinklicht 1"_s, u"Bliksem 1"_s},
    {3, u"Blink 2"_s, u"Clignotant 2"_s, u"Blinklicht 2"_s, u"Bliksem 2"_s},
    {4, u"Strobe"_s, u"Strobe"_s, u"Blitzlicht einzeln"_s, u"Knipperlicht uniek"_s},
    {5, u"Double Strobe"_s, u"Double Strobe"_s, u"Blitzlicht doppelt"_s, u"Knipperlicht tweemaal"_s},
    {6, u"Random"_s, u"Effet aleatoire"_s, u"Zufallsgenerator / Feuerbuechse"_s, u"Toevallig / Broeinest"_s},
    {7, u"Smoke"_s, u"Generateur de fumee"_s, u"Rauchgenerator"_s, u"Rauchgenerator"_s},
    {8, u"Zoom"_s, u"Zoomage"_s, u"Licht auf-/abblenden"_s, u"Licht fleuren en dim"_s},
    {9, u"Mars"_s, u"Mars"_s, u"Marslight"_s, u"Marslight"_s},
    {10, u"Gyra"_s, u"Gyra"_s, u"Gyrolight"_s, u"Gyrolight"_s},
    {11, u"Rule 17 forward"_s, u"Rule 17 en avant"_s, u"Rule 17 vorwaerts"_s, u"Rule 17 voorwaarts"_s},
    {12, u"Rule 17 reverse"_s, u"Rule 17 en arriere"_s, u"Rule 17 rueckwaerts"_s, u"Rule 17 achteruit"_s},
    {13, u"Neon"_s, u"Neon"_s, u"Neonroehre"_s, u"Neon"_s},
    {14, u"EnergySave"_s, u"EnergySave"_s, u"Energiesparlampe"_s, u"Spaarlamp"_s},
    {15, u"Software Telex"_s, u"Software Telex"_s, u"Software Telex"_s, u"Software Telex"_s},
    {16, u"Duty cycle exactly"_s, u"Cycle de service exactement"_s, u"Einschaltdauer genau"_s, u"Inschakelduur precies"_s},
    {17, u"Duty cycle  minimum"_s, u"Cycle de service minimum"_s, u"Einschaltdauer mindestens"_s, u"Inschakelduur minstens"_s},
    {18, u"Duty cycle exactly with sensor off"_s, u"Cycle de service exactement avec le capteur eteint"_s, u"Einschaltdauer genau mit Sensor aus"_s, u"Inschakelduur precies met sensor uit"_s},
    {19, u"Duty cycle permanently"_s, u"Cycle de service en permanence"_s, u"Einschaltdauer dauerhaft"_s, u"Inschakelduur permanent"_s},
    {20, u"Buffer control"_s, u"Controle tampon d'energie"_s, u"Puffersteuerung"_s, u"Energiebuffer control"_s},
    {21, u"FGL Telex"_s, u"FGL Telex"_s, u"FGL Kupplung"_s, u"FGL Telex"_s},
};

// The sound type names by language code (0 standing for English and every code not listed).
struct SoundRow
{
    // The value of gLanguage the row is for. Each code may stand in one row only, because the
    // test's search runs through the whole table and would take the last match.
    qint64 language;
    QString none, drive, user;
};
// The row for code 0 must stay last: the test starts from the last row and keeps it when no other
// row has the language. Codes 10, 25 and 26 have no row and so expect "None", "Drive sound" and
// "User soundslot".
const SoundRow kSoundTypes[] = {
    {1, u"rien"_s, u"Son moteur"_s, u"User soundslot"_s},
    {2, u"ausgeschaltet"_s, u"Betriebsgeraeusch"_s, u"User Soundslot"_s},
    {3, u"niente"_s, u"Marchia suono"_s, u"User soundslot"_s},
    {4, u"uitgeschakeld"_s, u"Rij geluid"_s, u"User soundslot"_s},
    {5, u"avstaengd"_s, u"Koer ljud"_s, u"User soundslot"_s},
    {6, u"apagado"_s, u"Sonido motor"_s, u"User soundslot"_s},
    {7, u"slukkes"_s, u"Korsels lyd"_s, u"User soundslot"_s},
    {8, u"desligado"_s, u"Conducao som"_s, u"User soundslot"_s},
    {9, u"slatt av"_s, u"Kjorer lyd"_s, u"User soundslot"_s},
    {11, u"オフ"_s, u"つぶやき"_s, u"ユーザー サウンド スロット"_s},
    {0, u"None"_s, u"Drive sound"_s, u"User soundslot"_s},
};

// The pairs of kFunctionIconNumbers, in their order.
QList<QPair<int, QString>> documentedPairs()
{
    // A list and not a hash, because the table is read both ways and some names stand at two
    // numbers: #BELL is at 36 and again at 12324, and both pairs must survive.
    QList<QPair<int, QString>> pairs;
    // A number, one space, then a name of capitals and digits after the hash sign. The commas
    // between pairs belong to no match and are skipped, so "2 #FUNC, 3 #LIGHT" gives (2, "#FUNC")
    // and (3, "#LIGHT"). The expression is static so that it is built once.
    static const QRegularExpression pair(QStringLiteral("(\\d+) (#[A-Z0-9]+)"));
    // Text that does not fit the pattern is passed over without an error. A mistyped pair would
    // simply be absent, which is why the caller checks the number of pairs before it uses them.
    for (const QRegularExpressionMatch &m : pair.globalMatch(QString::fromLatin1(kFunctionIconNumbers)))
        pairs.append({m.captured(1).toInt(), m.captured(2)});
    return pairs;
}

// Gives each test a freshly reset application. The tests read its icon lists and lookups directly
// and change nothing but the language, so none of them depends on the order they run in.
class IconNumberTables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is set through a free function and belongs to no fixture object, so it is set
        // before every test here; otherwise a folder chosen by an earlier test could decide where
        // the pictures come from.
        platform::setResourcesFolder({});
        // Comes after the folder is set, so that whatever the reset application loads is looked
        // for in the right place.
        app = &App::resetForTests();
    }
    // Borrowed from the application's own holder: the fixture must not delete it. It is null until
    // SetUp has run, and a test that resets the application again would have to fetch it anew.
    App *app = nullptr;
};

} // namespace

// The position in the list is the icon's index, so a name added, dropped or moved shows up as a
// mismatch at that index and at those after it that shifted.
TEST_F(IconNumberTables, CatalogueNamesStandInStripOrder)
{
    // Empty parts are kept by this split, so a doubled semicolon in the table would raise the
    // count below instead of passing unseen. The table ends without a semicolon for the same
    // reason.
    const QStringList names = QString::fromLatin1(kCatalogueNames).split(u';');
    // Both sizes are asserted before the loops, which index the two lists without a check of their
    // own.
    ASSERT_EQ(names.size(), 310);
    ASSERT_EQ(app->gFuncIconName.size(), 321);
    for (int i = 0; i < 310; ++i)
        EXPECT_EQ(app->gFuncIconName[i], names[i]) << i;
    // The list is longer than the catalogue: indexes 0 to 309 hold names and the last eleven, 310
    // to 320, must exist but stay empty.
    for (int i = 310; i <= 320; ++i)
        EXPECT_TRUE(app->gFuncIconName[i].isEmpty()) << i;
}

// The two directions are not mirror images. Each number has exactly one name, but a name may stand
// at two numbers or give no number back, so the way back has its own exceptions below.
TEST_F(IconNumberTables, EveryNumberGivesItsDocumentedNameAndEveryNameItsNumber)
{
    const QList<QPair<int, QString>> pairs = documentedPairs();
    ASSERT_EQ(pairs.size(), 226);
    // The lookup for the first direction. A number missing from it yields a null string, which
    // compares equal to an empty one, so the loop below can treat listed and unlisted numbers
    // alike.
    QHash<int, QString> byNumber;
    for (const auto &[number, name] : pairs)
        byNumber.insert(number, name);
    // Inserting a number twice would silently replace its first name. The same size as the list of
    // pairs proves that no number is repeated.
    ASSERT_EQ(byNumber.size(), 226);
    // Every 16-bit number and a few beyond: the table's name, or nothing.
    for (qint64 n = -3; n <= 65537; ++n)
        ASSERT_EQ(app->GetFuncIconText(n), byNumber.value(int(n))) << n;

    // Names back to numbers: a doubled name gives the number documented for it, five names
    // give none.
    const QHash<QString, qint64> doubled = {{"#BELL", 36}, {"#MFFW", 814}, {"#MFBW", 1070},
                                            {"#MOTORM", 5640}, {"#THUNDER", 22565}};
    // These names are found from their numbers (76 gives #HEAVYW) but give 0 when looked up by
    // name. Their five numbers, 76, 77, 303, 1607 and 1608, are also absent from the numbers the
    // pop-up offers.
    const QStringList noNumber = {"#HEAVYW", "#LIGHTW", "#SNDTANKENW", "#VPLUS", "#VMINUS"};
    for (const auto &[number, name] : pairs) {
        // The names without a number come first, then the doubled ones, and all others fall back
        // to the number of their own pair. The pair 12324 #BELL thus expects 36, while 8 #DRIVE
        // expects 8.
        const qint64 expected = noNumber.contains(name) ? 0 : doubled.value(name, number);
        EXPECT_EQ(app->TextToIconID(name), expected) << name.toStdString();
        // The second lookup must give the same result from the name in small letters, so "#bell"
        // also leads to 36.
        EXPECT_EQ(app->IconText2IndexMDT360(name.toLower()), expected) << name.toStdString();
    }
}

// The pop-up leaves out six of the 226 numbers in the table: the five whose names give no number
// back, and 6181, whose name #THUNDER is also offered at 22565.
TEST_F(IconNumberTables, TheFunctionIconPopUpOffersTheDocumentedNumbersInOrder)
{
    QList<int> offered;
    // A part that is not a number would turn into 0 here and then fail the comparison with the
    // program's list.
    for (const QString &n : QString::fromLatin1(kOfferedNumbers).split(QStringLiteral(", ")))
        offered << n.toInt();
    ASSERT_EQ(offered.size(), 220);
    // Comparing whole lists covers order as well as content, which matters because an entry's row
    // decides the number it stands for.
    EXPECT_EQ(AppIcons::OfferedFunctionIconNumbers(), offered);
    const platform::PopupMenu menu = app->BuildIconCS3FuncMenu(QString(), QString());
    // At least 220, not exactly: the menu may hold further entries after the numbers, and this
    // test says nothing about them. The check also keeps the indexing below within the menu.
    ASSERT_GE(menu.size(), 220);
    for (int i = 0; i < 220; ++i) {
        // The caption is the number behind three spaces, so the first entry reads "   2".
        EXPECT_EQ(menu[i].caption, QStringLiteral("   ") + QString::number(offered[i])) << i;
        // Copies of one picture share a cache key, while the same file loaded twice does not.
        // Equal keys therefore show that the menu uses the very picture the lookup returns, going
        // from number to name to picture: 2, #FUNC, its icon.
        EXPECT_EQ(menu[i].picture.cacheKey(), app->Name2Icon(app->GetFuncIconText(offered[i])).cacheKey()) << i;
    }
}

// A slot is not the number in the file name. The files skip 13, 14 and 29, so the two agree up to
// slot 12, slot 13 holds the file numbered 15, and slot 27 the one numbered 30.
TEST_F(IconNumberTables, EveryAccessorySlotHoldsItsDocumentedPicture)
{
    ASSERT_EQ(std::size(kAccessoryFiles), 37u);
    // Four slots more than there are files; the last loop expects those to be empty.
    ASSERT_EQ(app->gMagnetIconMini.size(), 41);
    for (int i = 0; i < 37; ++i) {
        const QString file = QString::fromLatin1(kAccessoryFiles[i]);
        EXPECT_EQ(AppIcons::MagnetIconFiles().value(i), file) << i;
        const QImage expected = platform::picture(file);
        // Must come before the keys are compared: null pictures all have the key 0, so a file that
        // failed to load would otherwise match an empty slot.
        ASSERT_FALSE(expected.isNull()) << file.toStdString();
        // Equal keys need shared picture data, so the slot must hold the same loaded picture that
        // platform::picture hands out, not a second copy read from the file.
        EXPECT_EQ(app->gMagnetIconMini[i].cacheKey(), expected.cacheKey()) << i;
    }
    for (int i = 37; i <= 40; ++i)
        EXPECT_TRUE(app->gMagnetIconMini[i].isNull()) << i;
}

// The two kinds of name cover different languages. With code 3 the mode names are the English
// ones, while the sound types have a row of their own that begins with "niente".
TEST_F(IconNumberTables, OutputModeAndSoundTypeNamesInEveryLanguage)
{
    Sonderzeichen::InitSonderzeichen();
    // Codes 0 to 11 in a row, then 25 and 26, which have no names of their own in either table and
    // so exercise the fallback to English.
    for (qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 25, 26}) {
        // The language changes on the same application object without a reset, so the names have
        // to be chosen at each call and not once when the object is built.
        app->gLanguage = language;
        for (const ModeRow &row : kModes) {
            // Every branch names a member of the same row, so the reference binds to the text in
            // the table and nothing is copied.
            const QString &expected = language == 1 ? row.french
                                      : language == 2 ? row.german
                                      : language == 4 ? row.dutch
                                                      : row.english;
            EXPECT_EQ(app->M4OutputModes(row.mode), expected) << language << " " << row.mode;
        }
        // Starts at the fallback row, so the pointer is valid even when the search finds nothing:
        // code 10 stays here, code 11 moves on to the Japanese row.
        const SoundRow *names = &kSoundTypes[std::size(kSoundTypes) - 1];
        for (const SoundRow &row : kSoundTypes)
            if (row.language == language)
                names = &row;
        // The sound types are numbered in the order of the row's fields: 0 is none, 1 the drive
        // sound, 2 the user slot.
        EXPECT_EQ(app->M4OutputSoundTypes(0), names->none) << language;
        EXPECT_EQ(app->M4OutputSoundTypes(1), names->drive) << language;
        EXPECT_EQ(app->M4OutputSoundTypes(2), names->user) << language;
    }
}
