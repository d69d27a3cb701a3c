// The function-icon numbers and MS1 icon numbers of decoders, translated to catalogue names and
// back.
#include "app/App.h"

#include <QHash>

namespace {

// Pairs one number with one catalogue name for all the tables below. The name points to a string
// literal, so an entry owns nothing and can be copied freely.
struct NumberName
{
    int number;
    const char *name;
};

// Sorted by ascending number, and each number occurs once, so number to name is unambiguous. Names
// may repeat: "#BELL" stands at 36 and 12324, "#MFFW" at 814 and 2094. The order matters twice:
// the first of two equal names wins in nameToNumber() until kDoubledNames is applied, and the CS3
// pop-up lists its entries in this order.
const NumberName kFunctionIcons[] = {
    {2, "#FUNC"},
    {3, "#LIGHT"},
    {4, "#LIGHT1"},
    {5, "#LIGHT2"},
    {7, "#SND"},
    {8, "#DRIVE"},
    {9, "#HBF"},
    {10, "#SNAIL"},
    {11, "#NOABV"},
    {12, "#FAHRT"},
    {32, "#TELEX"},
    {33, "#SMOKE"},
    {34, "#PANTO"},
    {35, "#HBEAM"},
    {36, "#BELL"},
    {37, "#HORN"},
    {38, "#PIPE"},
    {39, "#DOORS"},
    {40, "#FAN"},
    {41, "#PUMPOUT"},
    {42, "#COAL"},
    {43, "#HOOK1"},
    {44, "#FSHIFT"},
    {47, "#SNDTANKENF"},
    {48, "#AMBIANSAGE"},
    {76, "#HEAVYW"},
    {77, "#LIGHTW"},
    {259, "#GENERATORLICHT"},
    {260, "#INTERN"},
    {261, "#PLATE"},
    {262, "#ZAHNRADANTRIEB"},
    {263, "#NOBRAKES"},
    {264, "#NOPISTON"},
    {265, "#ARRIVE"},
    {266, "#NOFAHRT"},
    {267, "#ABV"},
    {268, "#IGNORE"},
    {288, "#WALTZT"},
    {295, "#CLOSED"},
    {296, "#COOL"},
    {297, "#LUFT"},
    {298, "#SNDFIRE"},
    {299, "#BOOM"},
    {300, "#NOSND"},
    {301, "#HAMMER"},
    {302, "#MPLAY"},
    {303, "#SNDTANKENW"},
    {511, "#EVENTPENDEL"},
    {516, "#INTERNE"},
    {517, "#WAGPLATE"},
    {518, "#WISCHER"},
    {519, "#PANTOSND"},
    {520, "#SNDZAHNANTRIEB"},
    {521, "#DEPART"},
    {523, "#BOCK"},
    {551, "#DOORR"},
    {552, "#SNDLUEFTENH"},
    {553, "#PUMPIN"},
    {554, "#PULVERIZED"},
    {555, "#HOOK0"},
    {556, "#CVPLUS"},
    {557, "#SAEGE"},
    {558, "#MPAUSE"},
    {559, "#SNDTANKEND"},
    {767, "#EVENTABLAUF"},
    {772, "#PANEL"},
    {773, "#WHEELS"},
    {777, "#ANSAGE"},
    {779, "#ZUGGATTUNG"},
    {807, "#DOOR5"},
    {808, "#SNDLUEFTENL"},
    {809, "#KOMPRESS"},
    {811, "#CHASEL"},
    {812, "#CVMINUS"},
    {813, "#BOHRM"},
    {814, "#MFFW"},
    {815, "#SNDTANKENC"},
    {1023, "#EVENTRANDOM"},
    {1028, "#DECKE"},
    {1029, "#LIGHTA"},
    {1031, "#DAMPF"},
    {1033, "#RADIO"},
    {1060, "#SHORTBELL"},
    {1063, "#DOOR6"},
    {1065, "#STEAM"},
    {1067, "#ARROWS"},
    {1069, "#SCHWEISS"},
    {1070, "#MFBW"},
    {1071, "#SNDTANKENK"},
    {1279, "#EVENTVERZWEIGEN"},
    {1284, "#DESK2"},
    {1285, "#BLINK"},
    {1287, "#COUP"},
    {1289, "#HUMANS"},
    {1319, "#DOOR7"},
    {1321, "#PUMPWATER"},
    {1323, "#HOOK2"},
    {1325, "#SCHLEIF"},
    {1326, "#MLAUT"},
    {1327, "#SNDTANKENO"},
    {1328, "#RRCROSSING"},
    {1535, "#EVENTSNDABLAUF"},
    {1540, "#DESK3"},
    {1541, "#ORANGE"},
    {1543, "#TRACKS"},
    {1545, "#ANSAGEZUG"},
    {1575, "#ROLLTOR"},
    {1577, "#OIL"},
    {1579, "#MAGNET"},
    {1581, "#BUERSTE"},
    {1582, "#MLEISE"},
    {1583, "#SNDTANKENS"},
    {1584, "#RRCROSSBELL"},
    {1607, "#VPLUS"},
    {1608, "#VMINUS"},
    {1791, "#EVENTSICHERHEIT"},
    {1796, "#DESK4"},
    {1797, "#STAIRS"},
    {1799, "#CINDER"},
    {1801, "#SPEAK"},
    {1831, "#SCHIEBETOR"},
    {1833, "#GREASE"},
    {1835, "#ARROWU"},
    {1837, "#KETTENZ"},
    {1838, "#MSTOP"},
    {2047, "#EVENTZEIT"},
    {2052, "#DISCO"},
    {2053, "#BLUE"},
    {2055, "#STATION"},
    {2057, "#CABIN"},
    {2084, "#LONGBELL"},
    {2087, "#SNDWIN"},
    {2089, "#PUMPD"},
    {2091, "#ARROWD"},
    {2093, "#FLEX"},
    {2094, "#MFFW"},
    {2303, "#EVENTEREIGNIS"},
    {2308, "#LIABTEIL"},
    {2309, "#FIREBOX"},
    {2311, "#COGWHEEL"},
    {2313, "#INFO0"},
    {2343, "#DOORL"},
    {2345, "#PUMPSTD"},
    {2347, "#ARROWL"},
    {2349, "#SCHIPPE"},
    {2350, "#MFBW"},
    {2564, "#LIGANG"},
    {2565, "#SUISSER"},
    {2567, "#CYLINDER"},
    {2569, "#AMBISTADT"},
    {2599, "#WINDOWM"},
    {2603, "#ARROWR"},
    {2605, "#AMBIBELADEN"},
    {2820, "#LIKUECHE"},
    {2823, "#HEATINGD"},
    {2825, "#AMBITUNNEL"},
    {2855, "#PERSONM"},
    {2859, "#HOOK3"},
    {2861, "#PLHAMMER"},
    {3076, "#LIGEPAECK"},
    {3079, "#VALVE"},
    {3081, "#AMBISTAHL"},
    {3111, "#RAUCHKAMMERT"},
    {3115, "#CHASER"},
    {3332, "#LIBAR"},
    {3335, "#ROST"},
    {3337, "#AMBIBETON"},
    {3371, "#FSWITCH"},
    {3591, "#GENERATOR"},
    {3593, "#WARN"},
    {3627, "#TURNB"},
    {3847, "#BUFFER"},
    {3849, "#INFO3"},
    {4103, "#SCHIEBER"},
    {4105, "#INFO1"},
    {4133, "#SHORTHORN"},
    {4134, "#SHORTPIPE"},
    {4359, "#SONG"},
    {4361, "#WARTENDE"},
    {4615, "#PARTY"},
    {4617, "#INFO2"},
    {4871, "#AIR"},
    {5127, "#MOTORSND"},
    {5383, "#HEATINGS"},
    {5639, "#MOTORP"},
    {5640, "#MOTORM"},
    {5895, "#MOTORM"},
    {6151, "#HILFSM"},
    {6181, "#THUNDER"},
    {6407, "#HEATINGZ"},
    {6663, "#DEPARTSEQU1"},
    {6919, "#NORANDOM"},
    {7175, "#SIFA"},
    {7431, "#SNDTASTERNOT"},
    {7687, "#SNDTASTERSCHALT"},
    {7943, "#SNDTASTERKIPP"},
    {8199, "#SNDTASTERDREH"},
    {8229, "#LONGHORN"},
    {8230, "#LONGPIPE"},
    {8455, "#KURBEL"},
    {8711, "#SNDNOTBREMSE"},
    {8967, "#TACHOKLACKERN"},
    {9223, "#SNDWISCHER"},
    {11015, "#CURVE"},
    {11271, "#ABLASS"},
    {11527, "#PISTON"},
    {11783, "#SAND"},
    {12039, "#RELEASE"},
    {12295, "#SEQUENZ"},
    {12324, "#BELL"},
    {16387, "#NOLIGHT2"},
    {16416, "#TELE2"},
    {16418, "#PANTO2"},
    {16419, "#HBEAM2"},
    {16643, "#GENERATORLI2"},
    {16672, "#WALTZ2"},
    {22565, "#THUNDER"},
    {32771, "#NOLIGHT1"},
    {32773, "#SUISSEW"},
    {32800, "#TELE1"},
    {32802, "#PANTO1"},
    {32803, "#HBEAM1"},
    {33027, "#GENERATORLI1"},
    {33056, "#WALTZ1"},
    {49155, "#LIGHTB"},
    {49187, "#HBEAMB"},
};

// Names that have no number of their own in the name-to-number direction.
const char *const kNamesWithoutNumber[] = {"#HEAVYW", "#LIGHTW", "#SNDTANKENW", "#VPLUS", "#VMINUS"};

// The number a doubled name gives back.
const NumberName kDoubledNames[] = {
    {36, "#BELL"}, {814, "#MFFW"}, {1070, "#MFBW"}, {5640, "#MOTORM"}, {22565, "#THUNDER"}};

// A numbering of its own that must not be mixed with kFunctionIcons: 8 is "#MUSIC" here but
// "#DRIVE" there, and "#SPEAK" is 9 here but 1801 there. Number 1 has no entry.
const NumberName kMS1Icons[] = {
    {0, "#NONE"},   {2, "#FUNC"}, {3, "#LIGHT"},  {4, "#LIGHT1"}, {5, "#LIGHT2"}, {6, "#AUX"},
    {7, "#SND"},    {8, "#MUSIC"}, {9, "#SPEAK"}, {10, "#SNAIL"}, {11, "#NOABV"},
};

const QHash<int, QString> &numberToName()
{
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid and later calls do no building.
    static const QHash<int, QString> map = [] {
        QHash<int, QString> m;
        for (const NumberName &e : kFunctionIcons)
            m.insert(e.number, QString::fromLatin1(e.name));
        return m;
    }();
    return map;
}

const QHash<QString, int> &nameToNumber()
{
    // The three steps below depend on their order: first choice by table order, then the fixed
    // choices for repeated names, then the removals.
    static const QHash<QString, int> map = [] {
        QHash<QString, int> m;
        // QHash::insert replaces an existing value, so the contains test is what lets the first of
        // two equal names win: "#MFBW" gets 1070 and the later 2350 is passed over.
        for (const NumberName &e : kFunctionIcons)
            if (!m.contains(QString::fromLatin1(e.name)))
                m.insert(QString::fromLatin1(e.name), e.number);
        // Here the replacing is wanted. It moves "#THUNDER" from 6181 to 22565; for the other four
        // names it confirms the number already chosen.
        for (const NumberName &e : kDoubledNames)
            m.insert(QString::fromLatin1(e.name), e.number);
        // Removing comes last so that no insert can bring these names back. A lookup of "#VPLUS"
        // then falls to the caller's default, although 1607 still translates to "#VPLUS" in the
        // other direction.
        for (const char *name : kNamesWithoutNumber)
            m.remove(QString::fromLatin1(name));
        return m;
    }();
    return map;
}

} // namespace

// Gives the whole table in its own order, including the numbers that OfferedFunctionIconNumbers()
// leaves out.
const QList<QPair<int, QString>> &AppIcons::FunctionIconNumberTable()
{
    static const QList<QPair<int, QString>> table = [] {
        QList<QPair<int, QString>> t;
        for (const NumberName &e : kFunctionIcons)
            t.append({e.number, QString::fromLatin1(e.name)});
        return t;
    }();
    return table;
}

const QList<int> &AppIcons::OfferedFunctionIconNumbers()
{
    // Every number whose name translates back to a number; of "#THUNDER" only the number that
    // the name gives (6181 would come back as 22565).
    static const QList<int> offered = [] {
        QList<int> o;
        // The name test drops 76, 77, 303, 1607 and 1608, whose names nameToNumber() has removed.
        // Other repeated names keep all their numbers: 12324 stays in the list even though its
        // name "#BELL" comes back as 36.
        for (const NumberName &e : kFunctionIcons)
            if (nameToNumber().contains(QString::fromLatin1(e.name)) && e.number != 6181)
                o.append(e.number);
        return o;
    }();
    return offered;
}

QString AppIcons::IndexMDT3602IconText(qint64 number) const
{
    // The range is tested on the 64-bit value before the cast to int; otherwise 4294967298 would
    // be narrowed to 2 and come out as "#FUNC". A number in range without an entry, such as 1,
    // also gives a null string.
    if (number < 0 || number > 0xFFFF)
        return {};
    return numberToName().value(int(number));
}

QString AppIcons::GetFuncIconText(qint64 number) const { return IndexMDT3602IconText(number); }

// Not an exact inverse of IndexMDT3602IconText(): 12324 gives "#BELL", which comes back as 36.
// Letter case is ignored. An unknown name gives 0, a number that kFunctionIcons does not use.
qint64 AppIcons::IconText2IndexMDT360(const QString &name) const
{
    const QString upper = name.toUpper();
    // The names in the table begin with "#", so the test for "F" cannot catch one of them: "f5"
    // gives 2 here, while "#FAN" goes on to the table and gives 40.
    if (upper.isEmpty() || upper.startsWith(QLatin1Char('F')))
        return 2;
    return nameToNumber().value(upper, 0);
}

qint64 AppIcons::TextToIconID(const QString &name) const { return IconText2IndexMDT360(name); }

// Letter case counts, unlike in IconText2IndexMDT360(): "#light" gives 0 here, not 3. An unknown
// name and "#NONE" both give 0, so the result alone does not tell them apart.
qint64 AppIcons::TextToMS1IconID(const QString &name) const
{
    for (const NumberName &e : kMS1Icons)
        if (name == QLatin1String(e.name))
            return e.number;
    return 0;
}

// The number is compared as 64 bits without narrowing, so any value may be passed; one without an
// entry, such as 1 or 12, gives a null string.
QString AppIcons::Index2MS1IconText(qint64 number) const
{
    for (const NumberName &e : kMS1Icons)
        if (number == e.number)
            return QString::fromLatin1(e.name);
    return {};
}
