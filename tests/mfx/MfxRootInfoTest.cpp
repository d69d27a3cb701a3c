// The root element texts: the version elements as the decoder's bytes give them, their reading
// order, the dates and the name text.
#include "mfx/MfxRootInfo.h"

#include <gtest/gtest.h>

namespace {

using namespace mfxroot;

// The first four bytes are the manufacturer and the last four the product, both high byte first.
// The flag changes only the product text: dotted bytes when true, one number when false, so 0, 0,
// 1, 2 gives 256 + 2 = 258.
TEST(MfxRootInfo, ProductGivesManufacturerAndProductId)
{
    VersionTexts t = Assemble(Product, {0, 0, 0, 151, 0, 1, 2, 3}, true);
    EXPECT_EQ(t.value, u"manID = 151");
    EXPECT_EQ(t.manufacturer, 151);
    ASSERT_TRUE(t.setProduct);
    EXPECT_EQ(t.product, u"proID = 0.1.2.3");

    t = Assemble(Product, {0, 0, 0, 131, 0, 0, 1, 2}, false);
    EXPECT_EQ(t.value, u"manID = 131");
    EXPECT_EQ(t.product, u"proID = 258");
    // The largest product number stays positive.
    EXPECT_EQ(Assemble(Product, {0, 0, 0, 131, 255, 255, 255, 254}, false).product, u"proID = 4294967294");

    // Four bytes of 255 mean that there is no product number, while one less is still shown as a
    // number.
    t = Assemble(Product, {0, 0, 0, 131, 255, 255, 255, 255}, false);
    EXPECT_FALSE(t.setProduct);
}

// Production holds its date in the first four bytes, whereas the boot and application codes hold
// it in the last four.
TEST(MfxRootInfo, ProductionBootAndApplicationCode)
{
    // 20190315 as yyyymmdd, or as seconds for the manufacturer 151.
    VersionTexts t = Assemble(Production, {1, 52, 20, 107, 1, 2, 171, 15}, false);
    EXPECT_TRUE(t.setDate);
    EXPECT_EQ(t.date, u"2019.03.15");
    // Each byte is written in hex without padding: 1, 2, 171, 15 become 1, 2, AB, F.
    EXPECT_EQ(t.value, u"pInfo = 12ABF");
    EXPECT_EQ(Assemble(Production, {1, 52, 20, 107, 255, 255, 255, 255}, true).date,
              SecondsSince2000ToDate(20190315));
    // An unset production date is still reported, as empty text, but the unset value is not
    // reported at all.
    t = Assemble(Production, {255, 255, 255, 255, 255, 255, 255, 255}, false);
    EXPECT_TRUE(t.setDate);
    EXPECT_EQ(t.date, QString());
    EXPECT_FALSE(t.setValue);
    // A number above 40000000 is seconds whatever the manufacturer.
    EXPECT_EQ(DateText({0x02, 0x62, 0x5A, 0x01}, false), SecondsSince2000ToDate(0x02625A01));

    // With the flag set, the last two version bytes form one number: 1 * 256 + 44 = 300. Without
    // it they stay apart as 1.44. An unset boot code date is not reported, unlike the production
    // date.
    t = Assemble(Bootcode, {1, 2, 1, 44, 255, 255, 255, 255}, true);
    EXPECT_EQ(t.value, u"bCode = 1.2.300");
    EXPECT_FALSE(t.setDate);
    t = Assemble(Applicationcode, {1, 2, 1, 44, 1, 52, 20, 107}, false);
    EXPECT_EQ(t.value, u"aCode = 1.2.1.44");
    EXPECT_EQ(t.date, u"2019.03.15");
    // 7 * 256 + 227 is 2019, too short for a month and a day, so those parts stay empty.
    EXPECT_EQ(DateText({0, 0, 7, 227}, false), u"2019..");
}

TEST(MfxRootInfo, ProtocolGroupAuthAndHardcode)
{
    // Five bytes are read but only the first two make the text.
    EXPECT_EQ(Assemble(Protocol, {2, 1, 9, 9, 9}, false).value, u"2.1");
    EXPECT_EQ(Assemble(Group, {1, 2, 3, 4}, false).value, u"1.2.3.4");
    EXPECT_EQ(Assemble(Auth, {1, 2, 3, 4, 5, 6, 7, 8}, false).value, u"1.2.3.4.5.6.7.8");
    // The last four bytes go to the date text, with their joined number added unless they are all
    // 0 or all 255.
    VersionTexts t = Assemble(Hardcode, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 1, 0}, false);
    EXPECT_EQ(t.value, u"1.2.3.4.5.6.7.8");
    EXPECT_EQ(t.date, u"0.0.1.0 = 256");
    EXPECT_EQ(Assemble(Hardcode, {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0}, false).date, u"0.0.0.0");
    EXPECT_EQ(Assemble(Hardcode, {1, 2, 3, 4, 5, 6, 7, 8, 255, 255, 255, 255}, false).date, u"255.255.255.255");
}

// Auth is visited only when the flag is true. VersionElementCount after Hardcode marks the end of
// the chain.
TEST(MfxRootInfo, TheElementsAreReadInTheirOrder)
{
    EXPECT_EQ(NextAfter(Product, false), Production);
    EXPECT_EQ(NextAfter(Applicationcode, false), Protocol);
    EXPECT_EQ(NextAfter(Group, true), Auth);
    EXPECT_EQ(NextAfter(Group, false), Hardcode);
    EXPECT_EQ(NextAfter(Auth, true), Hardcode);
    EXPECT_EQ(NextAfter(Hardcode, true), VersionElementCount);
    EXPECT_EQ(Info(Hardcode).bytes, 12);
    EXPECT_EQ(Info(Hardcode).row, 5);
    EXPECT_EQ(Info(Protocol).bytes, 5);
}

TEST(MfxRootInfo, SecondsSince2000)
{
    // 5184000 is 60 days, which reaches 1 March only after a 29 February. A part of a second is
    // cut, not rounded up into the next day, and the largest 32-bit count must not turn negative.
    const std::pair<double, const char *> cases[] = {
        {0, "2000.01.01"},          {86399, "2000.01.01"},        {86400, "2000.01.02"},
        {2678400, "2000.02.01"},    {2678399, "2000.01.31"},      {5184000 - 1, "2000.02.29"},
        {5184000, "2000.03.01"},    {31536000, "2000.12.31"},     {31622400, "2001.01.01"},
        {86400 - 0.1, "2000.01.01"}, {4294967295.0, "2136.02.07"},
    };
    for (const auto &[seconds, date] : cases)
        EXPECT_EQ(SecondsSince2000ToDate(seconds), QString::fromLatin1(date)) << seconds;
    // 1 March 2100: 2100 is no leap year.
    qint64 s = 0;
    // The hundred years hold 25 leap days, 36525 days in all, and 59 more lead to 1 March. The sum
    // passes the signed 32-bit range, hence the LL factor.
    for (int y = 2000; y < 2100; ++y)
        s += ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0 ? 366 : 365) * 86400LL;
    s += (31 + 28) * 86400LL;
    EXPECT_EQ(SecondsSince2000ToDate(double(s)), u"2100.03.01");
}

TEST(MfxRootInfo, NameTextEndsAtTheFirstZeroByte)
{
    // The explicit length keeps the zero bytes in the array; without it the constructor would stop
    // at the first zero and the cut would go untested.
    EXPECT_EQ(TextOfBytes(QByteArray("Lok\0\0\0", 6)), u"Lok");
    EXPECT_EQ(TextOfBytes(QByteArray("0123456789abcdef")), u"0123456789abcdef");
    EXPECT_EQ(TextOfBytes(QByteArray("\xC3\xA4rger\0", 7)), QString::fromUtf8("\xC3\xA4rger"));
    EXPECT_EQ(TextOfBytes(QByteArray()), QString());
}

} // namespace
