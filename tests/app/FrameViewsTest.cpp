/*
 * Checks the two text views of raw bytes, one for CAN frames and one for Z21 datagrams. Each row
 * pairs hex text with the exact line expected, and both views are static methods, so no
 * application object is set up.
 */
#include "app/App.h"
#include "support/CanFrames.h"

#include <gtest/gtest.h>

namespace {

QByteArray hexBytes(const char *text) { return testsupport::fromHex(QString::fromLatin1(text)); }

} // namespace

TEST(FrameViews, CanFrameView)
{
    struct Case {
        const char *bytes;
        const char *view;
    };
    // The fifth byte shows as one digit below 16 and as two from there on: 08 gives "8", 1C gives
    // "1C". Bytes past the thirteenth join the last column without a space, so B2 0D 0A reads
    // "B20D0A".
    const Case cases[] = {
        {"00 0E 6F 6A 07 00 00 40 01 0C 4F 1A 00", "000E6F6A 7 00004001 0C 4F 1A 00"},
        {"00 3B 7E 15 08 4A 5B 6C 7D 8E 9F A1 B2", "003B7E15 8 4A5B6C7D 8E 9F A1 B2"},
        {"00 3B 7E 15 1C 4A 5B 6C 7D 8E 9F A1 B2", "003B7E15 1C 4A5B6C7D 8E 9F A1 B2"},
        {"00 3B 7E 15 10 4A 5B 6C 7D 8E 9F A1 B2", "003B7E15 10 4A5B6C7D 8E 9F A1 B2"},
        {"00 3B 7E 15 08 4A 5B 6C 7D 8E 9F A1 B2 0D 0A", "003B7E15 8 4A5B6C7D 8E 9F A1 B20D0A"},
        {"00 00 00 00 00 00 00 00 00 00 00 00 00", "00000000 0 00000000 00 00 00 00"},
        {"00 AB 0A 00 05 ab cd ef 0a 0b 0c 0d 0e", "00AB0A00 5 ABCDEF0A 0B 0C 0D 0E"},
        // A short frame keeps the shape; missing positions show as dashes.
        {"00 30 03", "003003-- - -------- -- -- -- --"},
        {"", "-------- - -------- -- -- -- --"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(App::gmConvertToCANviewString(hexBytes(c.bytes)), QString::fromLatin1(c.view))
            << c.bytes;
}

TEST(FrameViews, Z21DatagramView)
{
    struct Case {
        const char *bytes;
        const char *view;
    };
    // The two spaces before the payload stay even when no payload follows, and a missing header
    // byte shows as two dashes.
    const Case cases[] = {
        {"0A 00 4C 2D 7E 9A 3B 4E 5F 6A", "0A00 4C2D  7E9A3B4E5F6A"},
        {"0C 00 5A 1B", "0C00 5A1B  "},
        {"07 00 40 00 21 81 a0", "0700 4000  2181A0"},
        {"05", "05-- ----  "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(App::gmConvertToZ21viewString(hexBytes(c.bytes)), QString::fromLatin1(c.view))
            << c.bytes;
}
