// The loco window's numbers and texts without a window: speed scales, UID and SID texts,
// function icon values, the supplies, and reading loco list cells.
#include "app/App.h"
#include "operation/LocoControl.h"
#include "operation/LocoRecord.h"

#include <gtest/gtest.h>

using namespace loco;

// Feeds fixed inputs to the loco window's conversion helpers and compares the exact results,
// mostly through tables whose rows sit at rounding steps and limits. The speed, text, icon and
// cell helpers get everything they need as arguments, so their rows stand alone. Fuel is
// different: it keeps capacities and levels between calls, so the order of calls within its tests
// is part of what is checked. The message test resets the App first.
TEST(LocoSpeed, PercentagesStepsAndPopupEntries)
{
    // Steps are percent * 126 / 100 with the fraction dropped: 37 gives 46.62, so 46. Input
    // outside 0..100 is clamped first. The entries in these rows equal step / 6, capped at 20: 48%
    // is step 60 and entry 10, although 48 / 5 is below 10.
    struct Case { qint64 percent, entry, step; };
    const Case cases[] = {
        {0, 0, 0},    {1, 0, 1},     {4, 0, 5},     {5, 1, 6},      {37, 7, 46},
        {48, 10, 60}, {50, 10, 63},  {55, 11, 69},  {96, 20, 120},  {99, 20, 124},
        {100, 20, 126}, {-5, 0, 0},  {150, 20, 126},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(SpeedEntryForPercent(c.percent), c.entry);
        EXPECT_EQ(PercentToStep(c.percent), c.step);
    }
    // Reported steps shown as percentages.
    EXPECT_EQ(StepToPercent(1), 0);
    // This direction drops the fraction too: 2 * 100 / 126 is 1.58, so 1. A round trip can
    // therefore lose a percent: 1% becomes step 1, which reads back as 0%.
    EXPECT_EQ(StepToPercent(2), 1);
    EXPECT_EQ(StepToPercent(62), 49);
    EXPECT_EQ(StepToPercent(126), 100);
    EXPECT_EQ(StepToPercent(500), 100);
}

TEST(LocoTexts, UidAndSid)
{
    // Up to 255 the UID is shown in decimal with hex behind it, from 256 in hex alone. The number
    // after the protocol is the address with the protocol's base taken off: 0xC003 - 0xC000 is DCC
    // 3, and 0x800 - 0x800 is SX1 0. Consist and reserved show no number.
    struct Case { qint64 uid; const char *protocol; const char *text; };
    const Case cases[] = {
        {0x4005, "MFX", "UID: 0x4005 (MFX 5)"},
        {5, "MM", "UID: 5 (0x5) (MM 5)"},
        {255, "MM", "UID: 255 (0xFF) (MM 255)"},
        {256, "MM", "UID: 0x100 (MM 256)"},
        {0xC003, "DCC", "UID: 0xC003 (DCC 3)"},
        {0x800, "SX1", "UID: 0x800 (SX1 0)"},
        {0x8001, "SX2", "UID: 0x8001 (SX2 1)"},
        {0x2C01, "Consist", "UID: 0x2C01 (Consist)"},
        {0x3000, "reserved", "UID: 0x3000 (reserved)"},
        {0x4005, "", "UID: 0x4005 ()"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UidText(c.uid, QString::fromLatin1(c.protocol)), QString::fromLatin1(c.text));
    // The SID switches to hex alone at the same limit as the UID, between 255 and 256.
    EXPECT_EQ(SidText(255), "SID: 255 (0xFF)");
    EXPECT_EQ(SidText(256), "SID: 0x100");
    EXPECT_EQ(SidText(0), "SID: 0 (0x0)");
}

TEST(LocoTexts, TheWindowsMessagesInEveryLanguage)
{
    App::resetForTests(); // the accented letters as the program gives them
    const struct
    {
        // Language 10 expects the same English texts as language 0.
        qint64 language;
        const char *notSent, *noMoreWindows;
    } cases[] = {
        {0, "Not sent: no connection to the central, or the central does not take this command.",
         "200 loco windows are open already; please close one first."},
        {1, "Non envoye : pas de connexion a la centrale, ou la centrale n'accepte pas cette commande.",
         "200 fenetres de locomotive sont deja ouvertes ; veuillez d'abord en fermer une."},
        {2, "Nicht gesendet: keine Verbindung zur Zentrale, oder die Zentrale kennt diesen Befehl nicht.",
         "Es sind schon 200 Lokfenster offen; bitte erst eines schliessen."},
        {3, "Non inviato: nessuna connessione alla centrale, oppure la centrale non accetta questo comando.",
         "Sono gia aperte 200 finestre di locomotive; chiudetene prima una."},
        {4, "Niet verzonden: geen verbinding met de centrale, of de centrale neemt deze opdracht niet aan.",
         "Er zijn al 200 locvensters open; sluit er eerst een."},
        {5, "Inte skickat: ingen anslutning till centralen, eller sa tar centralen inte emot detta kommando.",
         "200 lokfoenster aer redan oeppna; staeng foerst ett."},
        {6, "No enviado: no hay conexion con la central, o la central no acepta esta orden.",
         "Ya hay 200 ventanas de locomotora abiertas; cierre primero una."},
        {7, "Ikke sendt: ingen forbindelse til centralen, eller centralen modtager ikke denne kommando.",
         "Der er allerede 200 lokomotivvinduer abne; luk forst et."},
        {8, "Nao enviado: sem ligacao a central, ou a central nao aceita este comando.",
         "Ja estao abertas 200 janelas de locomotiva; feche primeiro uma."},
        {9, "Ikke sendt: ingen forbindelse til sentralen, eller sentralen tar ikke imot denne kommandoen.",
         "Det er allerede 200 lokvinduer apne; lukk forst ett."},
        {11, "未送信: セントラルに接続していないか、セントラルがこのコマンドを受け付けません。",
         "機関車ウィンドウが既に 200 個開いています。先に 1 つ閉じてください。"},
        {10, "Not sent: no connection to the central, or the central does not take this command.",
         "200 loco windows are open already; please close one first."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_EQ(NotSentText(c.language).toStdString(), c.notSent);
        // The 200 in the expected texts comes from this argument, so the two must change together.
        EXPECT_EQ(NoMoreWindowsText(c.language, 200).toStdString(), c.noMoreWindows);
    }
}

TEST(LocoFunctions, IconValuesAndHelpTags)
{
    // The rows fit a number in the low seven bits and a push flag worth 128: 133 is 128 + 5, and
    // 300 leaves 44 with the flag clear. Number 0 is not valid, with or without the flag, and a
    // negative value is passed through and not valid.
    struct Case { qint64 value, number; bool push, valid; };
    const Case cases[] = {
        {133, 5, true, true}, {5, 5, false, true}, {300, 44, false, true},
        {128, 0, true, false}, {0, 0, false, false}, {-5, -5, false, false}, {255, 127, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const FunctionIcon icon = DecodeIconValue(c.value);
        EXPECT_EQ(icon.number, c.number);
        EXPECT_EQ(icon.valid(), c.valid);
        // The push flag is compared for valid icons only, so its value in the other rows has no
        // effect.
        if (c.valid) {
            EXPECT_EQ(icon.push, c.push);
        }
    }
    // The route part appears for a positive third argument; 0 and -1 both leave it out.
    EXPECT_EQ(FunctionHelpTag(3, 44, 5), "F3 = 44 / Memory-Route 5");
    EXPECT_EQ(FunctionHelpTag(0, 1, 0), "F0 = 1");
    EXPECT_EQ(FunctionHelpTag(0, 1, -1), "F0 = 1");
}

TEST(LocoFuel, CapacityBytesInEitherOrder)
{
    Fuel highFirst;
    // An odd byte index carries the high byte: 0x13 is 19, and 19 * 256 is 4864. The even index
    // then adds 0x88, which is 136, making 5000.
    EXPECT_TRUE(highFirst.SetCapacityByte(0, 0x13, 1));
    EXPECT_EQ(highFirst.pFuelCapacity[0], 4864);
    EXPECT_EQ(highFirst.CapacityText(0), "0 l / 4864 l");
    highFirst.SetCapacityByte(0, 0x88, 2);
    EXPECT_EQ(highFirst.pFuelCapacity[0], 5000);

    // A fresh object takes the low byte first; setting one byte must keep the other, whichever
    // arrives first.
    Fuel lowFirst;
    lowFirst.SetCapacityByte(0, 0x88, 2);
    lowFirst.SetCapacityByte(0, 0x13, 1);
    EXPECT_EQ(lowFirst.pFuelCapacity[0], 5000);

    // Byte index 0 counts as even: the low byte.
    Fuel zero;
    zero.SetCapacityByte(2, 7, 0);
    EXPECT_EQ(zero.pFuelCapacity[2], 7);

    // Negative bytes change nothing; slots outside 0..2 are refused.
    zero.SetCapacityByte(2, -1, 1);
    EXPECT_EQ(zero.pFuelCapacity[2], 7);
    EXPECT_FALSE(zero.SetCapacityByte(3, 1, 1));
    EXPECT_FALSE(zero.SetCapacityByte(-1, 1, 1));
    // Slot 2 has its 7 from above, while slot 0 of this object was never given a byte.
    EXPECT_FALSE(zero.CapacityUnknown(2));
    EXPECT_TRUE(zero.CapacityUnknown(0));
}

TEST(LocoFuel, LevelAndAmountTexts)
{
    Fuel fuel;
    EXPECT_EQ(fuel.CapacityText(0), ""); // not reported yet
    fuel.SetCapacityByte(0, 0x13, 1);
    fuel.SetCapacityByte(0, 0x88, 2);
    EXPECT_EQ(fuel.CapacityText(0), "0 l / 5000 l"); // capacity before any level
    // Levels run from 0 to 255 and both results drop the fraction: 128 * 100 / 255 is 50.2, and
    // 128 * 5000 / 255 is 2509.8.
    fuel.SetActual(0, 128);
    EXPECT_EQ(fuel.ActualText(0), "50%");
    EXPECT_EQ(fuel.CapacityText(0), "2509 l / 5000 l");

    // Indexes 3 and 4 follow the same odd and even rule: 1 * 256 + 44 is 300. Slot 1 is shown in
    // kg where slot 0 uses litres, and 200 * 300 / 255 gives 235.
    fuel.SetCapacityByte(1, 1, 3);
    fuel.SetCapacityByte(1, 44, 4);
    fuel.SetActual(1, 200);
    EXPECT_EQ(fuel.CapacityText(1), "235 kg / 300 kg");

    struct Case { qint64 level; const char *text; };
    // Only 255 reads as 100%, since 254 gives 99.6 and is cut to 99. The row with 0 must stay
    // last, because the check after the loop expects that level still in slot 2.
    for (const Case &c : {Case{255, "100%"}, Case{254, "99%"}, Case{1, "0%"}, Case{0, "0%"}}) {
        fuel.SetActual(2, c.level);
        EXPECT_EQ(fuel.ActualText(2), QString::fromLatin1(c.text));
    }
    fuel.SetActual(2, -3); // not stored
    EXPECT_EQ(fuel.pFuelActual[2], 0);
    EXPECT_FALSE(fuel.SetActual(3, 10));

    // A capacity of 0 in both bytes gives no capacity text.
    Fuel none;
    none.SetCapacityByte(1, 0, 3);
    none.SetCapacityByte(1, 0, 4);
    EXPECT_EQ(none.CapacityText(1), "");
}

TEST(LocoRecord, CellsReadAsNumbers)
{
    struct Case { const char *cell; qint64 value; };
    // Surrounding blanks and a sign are accepted, and reading stops at the first character that is
    // no digit, so "12ab" gives 12. A cell without digits gives 0.
    const Case cases[] = {{"133", 133}, {" 7 ", 7}, {"", 0}, {"abc", 0}, {"12ab", 12},
                          {"-3", -3}, {"+4", 4}, {"-", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(LocoControlRecord::Number(QString::fromLatin1(c.cell)), c.value) << c.cell;
    EXPECT_TRUE(LocoControlRecord::FuelHandlingFromMode(QStringLiteral("1")));
    EXPECT_FALSE(LocoControlRecord::FuelHandlingFromMode(QStringLiteral("0")));
    EXPECT_FALSE(LocoControlRecord::FuelHandlingFromMode(QString()));
}
