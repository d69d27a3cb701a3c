/*
 * Checks how CS2AbfrageKanal turns a channel description into numbers, colours, bar widths and
 * texts, and how it draws a measured value as a gauge. describe() builds the raw bytes,
 * ParseKonfigurationsString() reads them, SetMesswert() stores a raw value, and CreatePicture()
 * then paints into GrafischeDarstellung, so a picture has to be made again after a new value. The
 * name and the unit also depend on the App object, whose gLanguage some tests set first. Expected
 * pixels follow from a bar of 160 columns that starts at x 60 in a picture of 274 by 20.
 */
#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "can/CS2AbfrageKanal.h"
#include "support/CanFrames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Byte 0 is the channel, always 1 here, byte 1 the power, then one byte for each colour and two
// for the zero point and each end. Four colours and four ends make 16 bytes. The texts follow in
// the order name, start, end, unit, each closed by a zero byte.
QByteArray describe(quint8 power, const QList<quint8> &colors, quint16 zero, const QList<quint16> &ends,
                    const QList<QByteArray> &texts = {})
{
    QByteArray s;
    s.append(char(1));
    s.append(char(power));
    for (quint8 c : colors)
        s.append(char(c));
    s.append(testsupport::be16(zero));
    for (quint16 e : ends)
        s.append(testsupport::be16(e));
    for (const QByteArray &t : texts)
        s.append(t + QByteArray(1, '\0'));
    return s;
}

// Compares colours as text, which leaves out alpha and shows readable numbers when a check fails.
QString rgb(const QColor &c) { return QStringLiteral("%1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue()); }

} // namespace

TEST(CS2AbfrageKanal, NumbersColoursAndBarWidths)
{
    struct Case {
        const char *what;
        quint8 power;
        QList<quint8> colors;
        quint16 zero;
        QList<quint16> ends;
        qint64 potenz;
        const char *colours;
        QList<qint64> widths;
    };
    // The power byte is signed: 0xFE reads as -2 and 0x7F as 127. Widths are differences between
    // neighbouring ends, scaled to 160: with ends 50, 100, 150 and 1000 the first three get 50 *
    // 160 / 1000 = 8 and the last takes the remaining 136. Ends out of order are not sorted, so
    // 300 followed by 100 gives (100 - 300) * 160 / 400 = -80. Without a span the first three are
    // 0 and the last fills the bar.
    const Case cases[] = {
        {"even ranges", 0xFE, {0x00, 0x03, 0xC0, 0x30}, 0, {100, 200, 300, 400}, -2,
         "0,0,0 210,210,210 240,0,0 0,240,0", {40, 40, 40, 40}},
        {"uneven ranges", 0x7F, {0x0C, 0xFC, 0x04, 0x01}, 0, {50, 100, 150, 1000}, 127,
         "0,0,240 240,240,240 0,0,80 70,70,70", {8, 8, 8, 136}},
        {"no span", 0x00, {0, 0, 0, 0}, 300, {100, 200, 250, 300}, 0, "0,0,0 0,0,0 0,0,0 0,0,0",
         {0, 0, 0, 160}},
        {"ranges out of order", 0x00, {0, 0, 0, 0}, 0, {300, 100, 200, 400}, 0, "0,0,0 0,0,0 0,0,0 0,0,0",
         {120, -80, 40, 80}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CS2AbfrageKanal k(App::get());
        k.ParseKonfigurationsString(describe(c.power, c.colors, c.zero, c.ends));
        EXPECT_EQ(k.dChannel, 1);
        EXPECT_EQ(k.dPotenz, c.potenz);
        QStringList colours;
        for (const QColor &col : k.dFarbeBereich)
            colours.append(rgb(col));
        EXPECT_EQ(colours.join(QLatin1Char(' ')).toStdString(), c.colours);
        EXPECT_EQ(QList<qint64>(k.dWidthBereich, k.dWidthBereich + 4), c.widths);
    }
    // Missing bytes read as 0.
    CS2AbfrageKanal shortOne(App::get());
    // Channel, power and one colour only. The explicit length 3 sets where the description stops;
    // the other colours, the zero point and the ends are absent.
    shortOne.ParseKonfigurationsString(QByteArray("\x02\x01\xC0", 3));
    EXPECT_EQ(shortOne.dChannel, 2);
    EXPECT_EQ(rgb(shortOne.dFarbeBereich[0]), QStringLiteral("240,0,0"));
    EXPECT_EQ(shortOne.dEndeBereich[3], 0);
    EXPECT_EQ(shortOne.BarPosition(), 0);
}

TEST(CS2AbfrageKanal, TextsDecimalPlacesAndScaling)
{
    App::resetForTests().gLanguage = 0;
    struct Case {
        const char *name, *start, *end, *unit;
        quint8 power;
        qint64 places;
        QString shownUnit;
    };
    // The places do not simply count the digits after the point: 25.000 in volts gives 2, 3.000 in
    // amperes gives 3. An end text without a point falls back on the power: 0xFD is -3 and gives 3
    // places, while the positive 2 gives none. With two points, as in 1.5.25, the result is 1.
    // Name and unit of a temperature are recognised in either case.
    const Case cases[] = {
        {"TEMP", "-20", "100.0", "C", 0, 1, Sonderzeichen::cDegree + QStringLiteral("C")},
        {"temp", "0", "100", "c", 0, 1, Sonderzeichen::cDegree + QStringLiteral("C")},
        {"VOLT", "0", "25.000", "V", 0, 2, QStringLiteral("V")},
        {"MAIN", "0", "3.000", "A", 0, 3, QStringLiteral("A")},
        {"MAIN", "0", "10", "A", 0xFD, 3, QStringLiteral("A")},
        {"MAIN", "0", "10", "A", 0x02, 0, QStringLiteral("A")},
        {"MAIN", "0", "1.5.25", "A", 0, 1, QStringLiteral("A")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, because texts from an earlier parse can survive a later one.
        CS2AbfrageKanal k(App::get());
        k.ParseKonfigurationsString(describe(c.power, {0, 0, 0, 0}, 0, {1, 2, 3, 4},
                                             {c.name, c.start, c.end, c.unit}));
        EXPECT_EQ(k.DecimalPlaces(), c.places);
        EXPECT_EQ(k.dEinheit, c.shownUnit);
        EXPECT_EQ(k.dBezStart, QString::fromLatin1(c.start));
    }

    // The raw value is scaled without the zero point; the bar position with it.
    CS2AbfrageKanal k(App::get());
    // The span is 410 - 10 = 400. For raw 210 the bar stands at (210 - 10) * 160 / 400 = 80, but
    // the shown value is 210 * 4 / 400 = 2.1. The end text "4" has no point and the power is 0, so
    // the value text has no decimals and reads 2.
    k.ParseKonfigurationsString(describe(0, {0, 0, 0, 0}, 10, {110, 210, 310, 410}, {"MAIN", "0", "4", "A"}));
    k.SetMesswert(210);
    EXPECT_EQ(k.BarPosition(), 80);
    EXPECT_DOUBLE_EQ(k.ShownValue(), 2.1);
    EXPECT_EQ(k.ValueText(), QStringLiteral("2 A"));

    // A description of 16 bytes keeps the texts of the last parse.
    k.ParseKonfigurationsString(describe(0, {0, 0, 0, 0}, 0, {0, 0, 0, 0}));
    EXPECT_EQ(k.dBezeichnung, QStringLiteral("MAIN"));
    EXPECT_EQ(k.dEinheit, QStringLiteral("A"));
    // Without a span the value has no number: shown as "--", never a division by zero.
    EXPECT_EQ(k.BarPosition(), 0);
    EXPECT_FALSE(std::isfinite(k.ShownValue()));
    EXPECT_EQ(k.ValueText(), QStringLiteral("-- A"));

    // Reads a leading number as far as it goes: blanks before it are skipped and the V after it
    // ends it. Text that does not begin with a number gives 0.
    EXPECT_EQ(CS2AbfrageKanal::Val(QStringLiteral(" -12.5V")), -12.5);
    EXPECT_EQ(CS2AbfrageKanal::Val(QStringLiteral("V12")), 0.0);
}

TEST(CS2AbfrageKanal, ChannelNamesInTheUserLanguage)
{
    App &app = App::resetForTests();
    struct Case {
        qint64 language;
        const char *name;
        QString expected;
    };
    // Languages -1 and 10 give the English texts, as 0 does. Names are found in lower case too,
    // and one that is not in the table, such as GLEIS, comes back unchanged.
    const Case cases[] = {
        {2, "TEMPO", QStringLiteral("Geschwindigkeit")},
        {0, "hgl", QStringLiteral("Main track")},
        {10, "PGL", QStringLiteral("Progr. track")},
        {-1, "ACHSEN", QStringLiteral("Axles")},
        {11, "VOLT", QStringLiteral("電圧")},
        {9, "TRACK", QStringLiteral("Spor")},
        {6, "ACHSEN", Sonderzeichen::cGAa + QStringLiteral("rboles")},
        {3, "TEMPO", QStringLiteral("Velocit") + Sonderzeichen::ckag},
        {2, "GLEIS", QStringLiteral("GLEIS")},
        {11, "GLEIS", QStringLiteral("GLEIS")},
    };
    CS2AbfrageKanal k(App::get());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The language changes after k was built, so this holds only while k looks it up on each
        // call and both share the same App.
        app.gLanguage = c.language;
        EXPECT_EQ(k.TranslateBezeichnung(QString::fromLatin1(c.name)), c.expected);
    }
}

TEST(CS2AbfrageKanal, GaugePicture)
{
    App::resetForTests().gLanguage = 0;
    const QColor background(250, 250, 250);
    CS2AbfrageKanal k(App::get());
    k.ParseKonfigurationsString(describe(0, {0xC0, 0x30, 0x0C, 0xFC}, 0, {100, 200, 300, 400},
                                         {"MAIN", "0", "4.000", "A"}));
    const QColor red(240, 0, 0), green(0, 240, 0), blue(0, 0, 240), white(240, 240, 240);

    struct Case {
        qint64 raw;
        QList<QPair<int, QColor>> pixels; // x at y 10, and its colour
        QList<int> greyed;                // x that must not show their range colour
    };
    // Each range is 40 columns wide: red from 60, green from 100, blue from 140, white from 180.
    // Raw 200 gives position 80, and column 60 + 80 = 140 is still coloured while 141 is grey.
    // That is why position 0 keeps one red column. Values beyond the last end stop at the full
    // bar.
    const Case cases[] = {
        {200, {{60, red}, {99, red}, {100, green}, {140, blue}}, {141, 200, 219}},
        {0, {{60, red}}, {61, 120, 219}},
        {-500, {{60, red}}, {61, 219}},  // below the zero point: as position 0
        {400, {{60, red}, {180, white}, {219, white}}, {}},
        {9000, {{60, red}, {219, white}}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw);
        k.SetMesswert(c.raw);
        k.CreatePicture(false, background);
        const QImage &pic = k.GrafischeDarstellung;
        ASSERT_EQ(pic.size(), QSize(274, 20));
        EXPECT_EQ(pic.pixelColor(0, 0), background);
        EXPECT_EQ(pic.pixelColor(100, 1), background);
        EXPECT_EQ(pic.pixelColor(100, 18), background);
        for (const auto &[x, colour] : c.pixels)
            EXPECT_EQ(rgb(pic.pixelColor(x, 10)), rgb(colour)) << x;
        for (int x : c.greyed) {
            const QColor seen = pic.pixelColor(x, 10);
            EXPECT_NE(seen, red) << x;
            EXPECT_NE(seen, green) << x;
            EXPECT_NE(seen, blue) << x;
            EXPECT_NE(seen, white) << x;
        }
    }

    // Value text "2.000 A" ends 4 pixels before the right edge; the name starts at x 4.
    k.SetMesswert(200);
    EXPECT_EQ(k.ValueText(), QStringLiteral("2.000 A"));
    // Lists, in rising order, the columns from "from" up to but not including "to" that hold at
    // least one pixel unlike the background. The break keeps a column from being entered twice.
    auto inkColumns = [&background](const QImage &pic, int from, int to) {
        QList<int> xs;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < pic.height(); ++y)
                if (pic.pixelColor(x, y) != background) {
                    xs.append(x);
                    break;
                }
        return xs;
    };
    k.CreatePicture(false, background);
    // Column 219 is the last of the bar, so from 220 on only the value text can leave ink.
    const QList<int> valueInk = inkColumns(k.GrafischeDarstellung, 220, 274);
    ASSERT_FALSE(valueInk.isEmpty());
    EXPECT_LE(valueInk.last(), 270);
    // The lower bound leaves some columns of play, since the last glyph need not fill its full
    // width; the name gets the same play from 4 to 7.
    EXPECT_GE(valueInk.last(), 262);
    const QList<int> nameInk = inkColumns(k.GrafischeDarstellung, 0, 60);
    ASSERT_FALSE(nameInk.isEmpty());
    EXPECT_GE(nameInk.first(), 4);
    EXPECT_LE(nameInk.first(), 7);

    // Text colour: black normally, light on a selected row.
    auto darkest = [](const QImage &pic) {
        int best = 255 * 3;
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < pic.height(); ++y) {
                const QColor c = pic.pixelColor(x, y);
                best = std::min(best, c.red() + c.green() + c.blue());
            }
        return best;
    };
    EXPECT_LT(darkest(k.GrafischeDarstellung), 100);
    const QColor rowSelected(20, 40, 120);
    k.CreatePicture(true, rowSelected);
    // The row colour itself sums to 180, so nothing in the name area may be darker than the row.
    // The search below then needs a red above 200, which the row with its red of 20 cannot supply.
    EXPECT_GT(darkest(k.GrafischeDarstellung), 20 + 40 + 120 - 1);
    bool lightText = false;
    for (int x = 0; x < 60 && !lightText; ++x)
        for (int y = 0; y < 20; ++y)
            lightText = lightText || k.GrafischeDarstellung.pixelColor(x, y).red() > 200;
    EXPECT_TRUE(lightText);

    // No span: nothing divides by zero and the value shows as "--".
    CS2AbfrageKanal flat(App::get());
    // All ends equal the zero point, so the span is 0 although a raw value of 5 is set.
    flat.ParseKonfigurationsString(describe(0, {0xC0, 0, 0, 0}, 0, {0, 0, 0, 0}, {"MAIN", "0", "4", "A"}));
    flat.SetMesswert(5);
    flat.CreatePicture(false, background);
    EXPECT_EQ(flat.GrafischeDarstellung.size(), QSize(274, 20));
}

// The bars of a gauge as drawn, every column of the 160-pixel bar, against the widths the
// description bytes give: range i ends at (end i - zero point) x 160 / (end 4 - zero point), the
// last range fills the rest. A unit too long for the room right of the bar stays off the bar.
TEST(CS2AbfrageKanal, DrawnBarsFollowTheDescriptionBytesAndTheValueStaysOffThem)
{
    App::resetForTests().gLanguage = 0;
    // The colour of a range code: 0 to 3 greys of 70 steps, else two bits each of red, green
    // and blue at 80 a step.
    const auto colourOf = [](quint8 code) {
        // Codes 0 to 3 use just the two low bits, which the other branch ignores; without this
        // test all four would come out black. 0x03 gives grey 210, 0x0C gives blue 240.
        if (code <= 3)
            return QColor(70 * code, 70 * code, 70 * code);
        return QColor(((code >> 6) & 3) * 80, ((code >> 4) & 3) * 80, ((code >> 2) & 3) * 80);
    };
    struct Case
    {
        quint16 zero;
        QList<quint16> ends;
        QList<quint8> colours;
        const char *unit;
    };
    const Case cases[] = {
        {0, {100, 200, 300, 400}, {0xC0, 0x30, 0x0C, 0x03}, "A"},
        {0, {50, 100, 150, 1000}, {0x30, 0xC0, 0x03, 0x0C}, "V"},
        {10, {110, 210, 310, 410}, {0x0C, 0x03, 0xC0, 0x30}, "mA"},
        {0, {1, 2, 3, 7}, {0xC0, 0x0C, 0x30, 0x02}, "milliampere per second on the main track"},
        {500, {1000, 1700, 2000, 4000}, {0x03, 0xC0, 0x0C, 0x30}, "degrees of the boiler and the firebox"},
    };
    const QColor background(250, 250, 250);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.unit);
        const qint64 span = c.ends[3] - c.zero;
        QList<int> widths;
        qint64 from = c.zero;
        for (int i = 0; i < 3; ++i) {
            // Integer division drops the fraction: with ends 1, 2, 3 and 7, 160 / 7 becomes 22
            // three times, and the last range gets 160 - 66 = 94.
            widths << int((c.ends[i] - from) * 160 / span);
            from = c.ends[i];
        }
        widths << 160 - widths[0] - widths[1] - widths[2];
        CS2AbfrageKanal k(App::get());
        k.ParseKonfigurationsString(describe(0, c.colours, c.zero, c.ends, {"MAIN", "0", "9999.000", c.unit}));
        // At the last end the position is 160, so no column is greyed and every range shows its
        // own colour.
        k.SetMesswert(c.ends[3]);   // the whole bar in colour
        k.CreatePicture(false, background);
        const QImage pic = k.GrafischeDarstellung.convertToFormat(QImage::Format_RGB32);
        // x runs on through all four ranges and is not reset, so the check for 220 afterwards
        // proves that the widths add up to 160.
        int x = 60;
        for (int range = 0; range < 4; ++range)
            for (int n = 0; n < widths[range]; ++n, ++x)
                for (int y = 2; y < 18; ++y)
                    ASSERT_EQ(rgb(pic.pixelColor(x, y)), rgb(colourOf(c.colours[range])))
                        << "x " << x << ", y " << y << ", range " << range;
        EXPECT_EQ(x, 220);
        // The value and its unit are drawn right of the bar, and something of them shows.
        bool ink = false;
        for (int vx = 221; vx < 274 && !ink; ++vx)
            for (int y = 0; y < 20; ++y)
                ink = ink || pic.pixelColor(vx, y) != background;
        EXPECT_TRUE(ink);
    }
}
