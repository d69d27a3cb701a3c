// The function-icon catalogue cut from the strip picture, the inactive and active function icon
// tables built from it, and the loco-picture search paths.
#include "app/App.h"

#include "platform/Pictures.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QPainter>

namespace {

// Builds the function icons in two stages: a catalogue of 34 x 16 pictures cut from one tall
// strip, then an inactive and an active picture for function type numbers 0 to 296. A type number
// leads to a catalogue name, Name2Icon turns the name into its catalogue picture, and
// GenerateIconActive recolours that for the active table. The second stage reads the first, so the
// catalogue has to be current before the function tables are made. A name's position below is also
// its band in the strip: #LIGHT at position 1 takes pixel rows 16 to 31, so a name inserted here
// needs a band inserted at the same place.
const char *const kNameList =
    "#EMPTY;#LIGHT;#RED;#INTERN;#INTERNT;#INTERNE;#FAR;#HBEAM;#PLATE;#MARS;#DITCH;#BLUE;#ORANGE;"
    "#BLINK;#WHEELS;#SUISSEW;#SUISSER;#LIGHTT;#LIGHTA;#LIGHTB;#LIGHT1;#LIGHT2;#RED1;#RED2;"
    "#REDBOTH;#NOLIGHT1;#NOLIGHT2;#INTERN1;#INTERN2;#HBEAM1;#HBEAM2;#HBEAM3;#HBEAMB;#FARBOTH;"
    "#LIGHTF;#LIGHTH;#LIGHTR;#DECKE;#DESK2;#DESK3;#DESK4;#LIABTEIL;#LIGANG;#LIGEPAECK;#LIKUECHE;"
    "#LIBAR;#FIREBOX;#WAGPLATE;#PANEL;#STAIRS;#DISCO;#SMOKE;#FIRE;#TELEX;#TELE1;#TELE2;#WALTZT;"
    "#WALTZ1;#WALTZ2;#TURN;#ARROWS;#UPDOWN;#MAGNET;#BOOM;#RLBOOM;#HOOK0;#HOOK1;#HOOK2;#HOOK3;"
    "#CHASEL;#CHASER;#CRANEON;#CRANEOFF;#HOOK4;#ARROWU;#ARROWD;#ARROWR;#ARROWL;#TURNB;#COOL;"
    "#PANTO;#PANTO1;#PANTO2;#TOWER;#OPENED;#CLOSED;#WINDOWM;#PERSONM;#SND;#MUSIC;#DRIVE;#NOSND;"
    "#NORANDOM;#FADEOUT;#FADEIN;#DOPPLER;#PIPE;#SHORTPIPE;#LONGPIPE;#HORN;#THUNDER;#SHORTHORN;"
    "#LONGHORN;#BELL;#SHORTBELL;#LONGBELL;#STATION;#HBF;#BRAKES;#RELEASE;#NOBRAKES;"
    "#DYNAMICBRAKE;#HANDBRAKE;#COUP;#BUFFER;#FUNK;#TRACKS;#TURNOUTSND;#CURVE;#SAND;#DAMPF;#AIR;"
    "#LUFT;#COAL;#PULVERIZED;#BOIL;#SCHIEBERKASTEN;#PISTON;#NOPISTON;#CINDER;#ABSCHLAMMEN;"
    "#STEAM;#CYLINDER;#SCHIEBER;#ROST;#GEAR;#TRANSM;#SPEAK;#SPEECH;#LANGCH;#LANGNL;#LANGFR;"
    "#LANGBE;#LANGOE;#LANGGE;#LANGDK;#LANGIT;#LANGHU;#LANGPL;#LANGSP;#LANGSE;#LANGUK;#LANGUS;"
    "#SIFA;#SNDTASTERNOT;#SNDTASTERSCHALT;#SNDTASTERKIPP;#SNDTASTERDREH;#DOORS;#DOORR;#DOORL;"
    "#DOOR5;#DOOR6;#DOOR7;#ROLLTOR;#SCHIEBETOR;#FAN;#PLUS;#MINUS;#VPLUS;#VMINUS;#PUMPIN;"
    "#PUMPOUT;#PUMPWATER;#PUMPSTD;#COGWHEEL;#VALVE;#HEATINGD;#HEATINGS;#HEATINGZ;#GENERATOR;"
    "#OIL;#GREASE;#PUMPD;#SHIFT;#PANTOSND;#ABLASS;#KOMPRESS;#KURBEL;#RAUCHKAMMERT;"
    "#SNDNOTBREMSE;#SNDZAHNANTRIEB;#TACHOKLACKERN;#SNDWISCHER;#GENERATORLICHT;#GENERATORLI1;"
    "#GENERATORLI2;#SNDLUEFTENL;#SNDLUEFTENH;#SNDWIN;#SNDFIRE;#SNDSTOKER;#SNDTANKENF;"
    "#SNDTANKENW;#SNDTANKEND;#SNDTANKENC;#SNDTANKENK;#SNDTANKENO;#SNDTANKENS;#SNDTANKENA;"
    "#MOTORSND;#MOTORP;#MOTORM;#WRENCH;#HILFSM;#SCHLEIF;#BOHRM;#SCHWEISS;#KETTENZ;#FLEX;"
    "#PLHAMMER;#BUERSTE;#HAMMER;#SCHIPPE;#SAEGE;#ANSAGE;#DEPART;#ARRIVE;#ANSAGEZIEL;#WARTENDE;"
    "#DEPARTSEQU1;#DEPARTSEQU2;#ANSAGESTD;#ANSAGEZUG;#SEQUENZ;#INFO0;#INFO1;#INFO2;#INFO3;#WARN;"
    "#CABIN;#RADIO;#SONG;#PARTY;#HUMANS;#AMBIANSAGE;#AMBISTADT;#AMBIBELADEN;#AMBITUNNEL;"
    "#AMBISTAHL;#AMBIBETON;#BACKGR;#RRCROSSING;#RRCROSSBELL;#MPLAY;#MPAUSE;#MSTOP;#MFFW;#MFBW;"
    "#MLAUT;#MLEISE;#BOCK;#TURTLE;#SNAIL;#NOABV;#ABV;#TABV;#NOTABV;#SLOW;#NOSLOW;#LOAD;#NOLOAD;"
    "#HEAVYW;#LIGHTW;#FSHIFT;#FSWITCH;#CVTEXT;#CVPLUS;#CVMINUS;#NOFAHRT;#FAHRT;#IGNORE;#PENDEL;"
    "#EVENTPENDEL;#EVENTABLAUF;#EVENTRANDOM;#EVENTVERZWEIGEN;#EVENTSNDABLAUF;#EVENTSICHERHEIT;"
    "#EVENTZEIT;#EVENTEREIGNIS;#REFUEL;#REDIESEL;#RECOAL;#REWATER;#RESAND;#RESTAUB;#REOIL;"
    "#REACCU;#ZAHNRADANTRIEB;#WISCHER;#REQUESTLOCO;#ZUGGATTUNG;#SHIP;#SUN;#MOON;#FUNC;#AUX;"
    "#NONE;#ENTERF";

// Catalogue names of function type numbers 0-49, 82-126, 128-149 and 201-296.
struct SlotName
{
    // Function type number, used as the index into the inactive and active tables, so it has to
    // stay below kFuncIconSlots.
    int slot;
    // Has to be spelled as in kNameList, in capitals; a name the catalogue lacks leaves its slot
    // with a null picture.
    const char *name;
};
// Several numbers may share one name, as 5 and 219 do with #SND, so a name does not lead back to a
// single number.
const SlotName kSlotNames[] = {
    {0, "#NONE"}, {1, "#LIGHT"}, {2, "#INTERNT"}, {3, "#RED"}, {4, "#HBEAM"}, {5, "#SND"},
    {6, "#PANTO"}, {7, "#SMOKE"}, {8, "#TURTLE"}, {9, "#TELEX"}, {10, "#HORN"},
    {11, "#STATION"}, {12, "#PIPE"}, {13, "#BELL"}, {14, "#ARROWS"}, {15, "#HOOK0"},
    {16, "#CHASEL"}, {17, "#BOOM"}, {18, "#LOAD"}, {19, "#PUMPOUT"}, {20, "#NOBRAKES"},
    {21, "#COGWHEEL"}, {22, "#GENERATOR"}, {23, "#DRIVE"}, {24, "#MOTORSND"}, {25, "#ARRIVE"},
    {26, "#COAL"}, {27, "#CLOSED"}, {28, "#DOORS"}, {29, "#FAN"}, {30, "#COOL"},
    {31, "#FIREBOX"}, {32, "#DECKE"}, {33, "#DESK4"}, {34, "#DESK3"}, {35, "#DESK2"},
    {36, "#ROST"}, {37, "#TRACKS"}, {38, "#PLATE"}, {39, "#SONG"}, {40, "#WAGPLATE"},
    {41, "#NOLIGHT2"}, {42, "#NOLIGHT1"}, {43, "#COUP"}, {44, "#BUFFER"}, {45, "#ANSAGE"},
    {46, "#HOOK2"}, {47, "#ORANGE"}, {48, "#INTERN"}, {49, "#STEAM"}, {82, "#TELE2"},
    {83, "#TELE1"}, {84, "#PANTO2"}, {85, "#PANTO1"}, {86, "#HBEAM2"}, {87, "#HBEAM1"},
    {88, "#FSHIFT"}, {89, "#PUMPIN"}, {90, "#WHEELS"}, {91, "#CYLINDER"}, {92, "#LUFT"},
    {93, "#HOOK1"}, {94, "#ARROWU"}, {95, "#ARROWD"}, {96, "#ARROWL"}, {97, "#ARROWR"},
    {98, "#CHASER"}, {99, "#MAGNET"}, {100, "#FAHRT"}, {101, "#PANTOSND"}, {102, "#ABV"},
    {103, "#RADIO"}, {104, "#DEPART"}, {105, "#LIGHT1"}, {106, "#AIR"}, {107, "#SPEAK"},
    {108, "#SAND"}, {109, "#NOSND"}, {110, "#STAIRS"}, {111, "#PUMPWATER"}, {112, "#BRAKES"},
    {113, "#OIL"}, {114, "#GREASE"}, {115, "#PUMPD"}, {116, "#KOMPRESS"}, {117, "#PANEL"},
    {118, "#SUISSEW"}, {119, "#DISCO"}, {120, "#HUMANS"}, {121, "#ANSAGEZIEL"},
    {122, "#ANSAGESTD"}, {123, "#VALVE"}, {124, "#HEATINGS"}, {125, "#HILFSM"},
    {126, "#INTERNE"}, {128, "#PARTY"}, {129, "#CURVE"}, {130, "#BLINK"}, {131, "#ABLASS"},
    {132, "#WARN"}, {133, "#CABIN"}, {134, "#INFO0"}, {135, "#PUMPSTD"}, {136, "#SNDFIRE"},
    {137, "#PERSONM"}, {138, "#WINDOWM"}, {139, "#SNDWIN"}, {140, "#DOORR"},
    {141, "#AMBISTADT"}, {142, "#AMBITUNNEL"}, {143, "#AMBISTAHL"}, {144, "#AMBIBETON"},
    {145, "#DOOR5"}, {146, "#DOOR6"}, {147, "#DOOR7"}, {148, "#ROLLTOR"}, {149, "#SCHIEBETOR"},
    {201, "#DAMPF"}, {202, "#HEATINGD"}, {203, "#HEATINGZ"}, {204, "#NOPISTON"}, {205, "#INFO3"},
    {206, "#INFO1"}, {207, "#WARTENDE"}, {208, "#BOCK"}, {209, "#DOORL"}, {210, "#ZUGGATTUNG"},
    {211, "#INFO2"}, {212, "#BLUE"}, {213, "#MPLAY"}, {214, "#MPAUSE"}, {215, "#MFFW"},
    {216, "#MFBW"}, {217, "#MLAUT"}, {218, "#MLEISE"}, {219, "#SND"}, {220, "#MSTOP"},
    {221, "#LIABTEIL"}, {222, "#LIGANG"}, {223, "#LIKUECHE"}, {224, "#LIGEPAECK"},
    {225, "#LIBAR"}, {226, "#SNDTANKENF"}, {227, "#SNDTANKENW"}, {228, "#SNDTANKEND"},
    {229, "#SNDTANKENC"}, {230, "#SNDTANKENK"}, {231, "#SNDTANKENO"}, {232, "#SNDTANKENS"},
    {233, "#SUISSER"}, {234, "#DEPARTSEQU1"}, {235, "#NORANDOM"}, {236, "#SIFA"},
    {237, "#SNDTASTERNOT"}, {238, "#SNDTASTERSCHALT"}, {239, "#SNDTASTERKIPP"},
    {240, "#SNDTASTERDREH"}, {241, "#SNDNOTBREMSE"}, {242, "#SNDZAHNANTRIEB"},
    {243, "#TACHOKLACKERN"}, {244, "#SNDWISCHER"}, {245, "#ZAHNRADANTRIEB"}, {246, "#WISCHER"},
    {247, "#CINDER"}, {248, "#SHORTBELL"}, {249, "#LONGBELL"}, {250, "#SHORTHORN"},
    {251, "#LONGHORN"}, {252, "#SHORTPIPE"}, {253, "#LONGPIPE"}, {254, "#FSWITCH"},
    {255, "#TURNB"}, {256, "#HOOK3"}, {257, "#HAMMER"}, {258, "#SAEGE"}, {259, "#BOHRM"},
    {260, "#SCHWEISS"}, {261, "#SCHLEIF"}, {262, "#BUERSTE"}, {263, "#KETTENZ"}, {264, "#FLEX"},
    {265, "#SCHIPPE"}, {266, "#AMBIBELADEN"}, {267, "#PLHAMMER"}, {268, "#MSTOP"},
    {269, "#MFFW"}, {270, "#MFBW"}, {271, "#RRCROSSING"}, {272, "#RRCROSSBELL"},
    {273, "#SNDLUEFTENH"}, {274, "#SNDLUEFTENL"}, {275, "#CVPLUS"}, {276, "#CVMINUS"},
    {277, "#WALTZT"}, {278, "#GENERATORLICHT"}, {279, "#RAUCHKAMMERT"}, {280, "#PULVERIZED"},
    {281, "#HBEAMB"}, {282, "#LIGHTB"}, {283, "#EVENTPENDEL"}, {284, "#EVENTABLAUF"},
    {285, "#EVENTRANDOM"}, {286, "#EVENTVERZWEIGEN"}, {287, "#EVENTSNDABLAUF"},
    {288, "#EVENTSICHERHEIT"}, {289, "#EVENTZEIT"}, {290, "#EVENTEREIGNIS"},
    {291, "#GENERATORLI2"}, {292, "#WALTZ2"}, {293, "#WALTZ1"}, {294, "#GENERATORLI1"},
    {295, "#KURBEL"}, {296, "#AMBIANSAGE"},
};

// One more than the highest type number in kSlotNames (296); an entry with a higher number would
// get no picture unless this grows too.
constexpr int kFuncIconSlots = 297;

// Text needs the fonts of a GUI application; a program without one (a command-line tool, a
// fuzz target) still builds every table, only without the texts.
bool canDrawText() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

// A band the strip does not hold: a grey frame with the icon's whole name, squeezed to fit,
// so the start goes on and the icons stay told apart.
void drawPlaceholder(QImage &picture, const QString &name)
{
    // Paints straight into the caller's picture, which must not be null.
    QPainter p(&picture);
    p.fillRect(picture.rect(), QColor(236, 236, 236));
    p.setPen(QColor(150, 150, 150));
    // A one-pixel outline reaches one pixel beyond the given width and height, hence the minus 1:
    // a 34-pixel picture is framed on columns 0 to 33.
    p.drawRect(0, 0, picture.width() - 1, picture.height() - 1);
    if (!canDrawText())
        return;
    QFont font;
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(Qt::black);
    // Drops the leading "#", which every catalogue name carries, to leave more room for the
    // letters.
    const QString text = name.mid(1);
    const qreal width = std::max(1, QFontMetrics(font).horizontalAdvance(text));
    // Leaves two pixels free on each side: 30 of the 34 for the text.
    const qreal room = picture.width() - 4;
    // The shift comes before the scaling, so the left margin stays two pixels however much the
    // text is squeezed.
    p.translate(2, 0);
    // Only the width is squeezed, and short names keep their natural size. A text 60 pixels wide
    // is scaled by 30 / 60 = 0.5, with its height unchanged.
    if (width > room)
        p.scale(room / width, 1.0);
    p.drawText(QPointF(0, 11.5), text);
}

} // namespace

const QString &AppIcons::FunctionIconNameList()
{
    // Converted once, on the first call; the returned reference stays valid for the rest of the
    // run.
    static const QString list = QString::fromLatin1(kNameList);
    return list;
}

// Searches the table from the start, and the first entry with the number wins. Numbers without an
// entry (50 to 81, 127, 150 to 200 and anything outside 0 to 296) give the empty text;
// InitMyFuncIcons handles 50 to 81 and 127 itself.
QString AppIcons::FunctionTypeIconName(int n)
{
    for (const SlotName &s : kSlotNames)
        if (s.slot == n)
            return QString::fromLatin1(s.name);
    return {};
}

void AppIcons::InitMyFunctionIcons()
{
    // If the strip comes back as a null picture, its width is 0, no band counts as present and
    // each name gets a placeholder.
    InitMyFunctionIconsFrom(FunctionIconNameList(), platform::picture(QStringLiteral("AlleIcons.png")));
}

void AppIcons::InitMyFunctionIconsFrom(const QString &nameList, const QImage &strip)
{
    // The colour depth belongs to App. The cast holds only because this object is the base part of
    // an App; an AppIcons created on its own must not get here.
    const App &app = static_cast<const App &>(*this);
    const QStringList names = nameList.split(QLatin1Char(';'));
    // Slots without a name keep an empty text and a null picture, so both lists can be indexed up
    // to 320 whatever the length of the name list.
    QStringList catalogueNames = QStringList(QList<QString>(321));
    QList<QImage> graphics = QList<QImage>(321);
    // Names past the first 320 are ignored.
    const int n = std::min<int>(names.size(), kCatalogueSlots);
    for (int i = 0; i < n; ++i) {
        QImage picture = gmNewPicture(kIconWidth, kIconHeight, app.gColorDepthToolbarButtons, false);
        if (!picture.isNull()) {
            // Band i is complete when the strip is wide and high enough for it.
            const bool hasBand = strip.width() >= kIconWidth && strip.height() >= kIconHeight * (i + 1);
            if (hasBand) {
                QPainter p(&picture);
                // The whole strip is drawn shifted upwards and the small picture clips the rest
                // away. For i = 3 the shift is -48, so strip rows 48 to 63 land on rows 0 to 15.
                p.drawImage(0, -kIconHeight * i, strip);
            } else {
                drawPlaceholder(picture, names[i]);
            }
        }
        graphics[i] = picture;
        // The name is kept even when its picture could not be made, so names and pictures stay in
        // step by index.
        catalogueNames[i] = names[i];
    }
    // Both lists are completed locally and then stored together, as Name2Icon finds an index in
    // one and uses it in the other. Function tables already built keep their old pictures until
    // InitMyFuncIcons runs again.
    gFuncIconName.set(catalogueNames);
    gFuncIconGraphics.set(graphics);
}

QImage AppIcons::Name2Icon(const QString &name) const
{
    // Only the searched name is capitalised, so a catalogue made from another list is found by
    // name only if that list is in capitals.
    const QString upper = name.toUpper();
    // Unused catalogue slots hold the empty text, which an empty name would otherwise match.
    if (upper.isEmpty())
        return {};
    const QStringList &names = gFuncIconName;
    for (int i = 0; i < kCatalogueSlots && i < names.size(); ++i)
        if (names[i] == upper)
            return gFuncIconGraphics.value(i);
    return {};
}

void AppIcons::InitMyFuncIcons()
{
    QList<QImage> inactive = QList<QImage>(kFuncIconSlots);
    QList<QImage> activeIcons = QList<QImage>(kFuncIconSlots);
    // On a first read this builds the catalogue. Slot 0 (#EMPTY) is the blank background for the
    // numbered icons below.
    const QImage empty = gFuncIconGraphics.value(0);
    for (int n = 0; n < kFuncIconSlots; ++n) {
        // Types 50 to 81 have no symbol of their own and show their number on the blank icon: 50
        // gives "F0", 81 gives "F31". Type 127 is the blank icon itself, and 150 to 200 stay null
        // because they have no name.
        if (n >= 50 && n <= 81)
            inactive[n] = DrawTextOverIcon(empty, QStringLiteral("F%1").arg(n - 50));
        else if (n == 127)
            inactive[n] = empty;
        else if (const QString name = FunctionTypeIconName(n); !name.isEmpty())
            inactive[n] = Name2Icon(name);
    }
    for (int n = 0; n < kFuncIconSlots; ++n) {
        // A type without an inactive picture gets no active one either; the slot stays in both
        // tables, so the indexes still match.
        if (inactive[n].isNull())
            continue;
        QImage active = GenerateIconActive(inactive[n]);
        if (!platform::supportsHiDPI())
            gmSetTransparency(active, 1);
        activeIcons[n] = active;
    }
    gFuncIconInactive.set(inactive);
    gFuncIconActive.set(activeIcons);
}

QImage AppIcons::DrawTextOverIcon(const QImage &base, const QString &text) const
{
    const App &app = static_cast<const App &>(*this);
    const bool hasBase = !base.isNull();
    // Takes the size of the base, so the text position below is fixed in pixels and not adapted to
    // larger pictures.
    QImage picture = gmNewPicture(hasBase ? base.width() : kIconWidth,
                                  hasBase ? base.height() : kIconHeight,
                                  app.gColorDepthToolbarButtons, false);
    if (picture.isNull())
        return picture;
    {
        // The inner block ends the painter before the picture is changed further or returned.
        QPainter p(&picture);
        if (hasBase)
            p.drawImage(0, 0, base);
        else
            p.fillRect(picture.rect(), QColor(230, 230, 230));
        if (canDrawText()) {
            QFont font;
            font.setPixelSize(11);
            p.setFont(font);
            p.setPen(QColor(0, 0, 0));
            // The text starts at column 10 with its baseline on row 12. It is not squeezed as in a
            // placeholder, so whatever passes the right edge is cut off.
            p.drawText(10, 12, text);
        }
    }
    // Comes after the drawing, so pure white from the base turns see-through while the black text
    // stays.
    if (!platform::supportsHiDPI())
        gmSetTransparency(picture, 1);
    return picture;
}

QImage AppIcons::GenerateIconActive(const QImage &base) const
{
    if (base.isNull())
        return {};
    const App &app = static_cast<const App &>(*this);
    // Flattens the base onto a new picture first, so the pixel loop reads see-through areas as the
    // colour they lie on.
    QImage flat = gmNewPicture(base.width(), base.height(), app.gColorDepthToolbarButtons, false);
    if (flat.isNull())
        return {};
    {
        QPainter p(&flat);
        p.drawImage(0, 0, base);
    }
    QImage result = gmNewPicture(flat.width(), flat.height(), flat.depth(), false);
    if (result.isNull())
        return result;
    for (int y = 0; y < flat.height(); ++y) {
        for (int x = 0; x < flat.width(); ++x) {
            float h, s, v;
            // Greys report hue -1, which fromHsvF accepts as "no hue", so they need no case of
            // their own.
            QColor(flat.pixel(x, y)).getHsvF(&h, &s, &v);
            // Out-of-range values are clamped: saturation to 1, components to 255.
            const QColor c = QColor::fromHsvF(h, std::min(1.0f, 1.3f * s), 0.5f * v);
            // Halving the brightness and then raising red threefold and green by half gives a warm
            // tint. White becomes 128, 128, 128 and then 255, 192, 128, a light orange; black
            // stays black.
            const int r = std::min(255, 3 * c.red());
            const int g = std::min(255, (3 * c.green()) / 2);
            result.setPixel(x, y, qRgb(r, g, c.blue()));
        }
    }
    return result;
}

void AppIcons::InitMyCS3IconPaths()
{
    App &app = static_cast<App &>(*this);
    // The three lists run in parallel, one index standing for the same search path in each, so
    // they are always reset together and to the same length. Paths entered before are lost, and no
    // path is in use until its flag is set.
    app.gCS3IconPathsNames = QStringList(QList<QString>(10));
    app.gCS3IconPathsPaths = QStringList(QList<QString>(10));
    app.gCS3IconPathsUseIt = QList<bool>(10, false);
}
