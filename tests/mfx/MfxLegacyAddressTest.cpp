// The legacy MM address byte: the codings at their edges and the inverse over every address.
#include "mfx/form/MfxLegacyAddress.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(MfxLegacyAddress, AddressToByte)
{
    const std::pair<qint64, qint64> cases[] = {
        {-1, -1}, {0, 85},   {1, 3},     {2, 1},     {3, 12},    {79, 87},   {80, 0},    {81, 2},
        {83, 233}, {123, 249}, {144, 254}, {145, 8},  {160, 248}, {161, 11},  {176, 251}, {177, 9},
        {190, 217}, {191, 10}, {192, 170}, {193, 32}, {228, 229}, {229, 128}, {255, 149}, {256, -1}};
    for (const auto &[address, byte] : cases)
        EXPECT_EQ(mfxlegacy::AdresseMM2ToCVmfx(address), byte) << address;
}

TEST(MfxLegacyAddress, ByteToAddressIsTheInverse)
{
    for (qint64 a = 0; a <= 255; ++a)
        EXPECT_EQ(mfxlegacy::CVmfxToAdresseMM2(mfxlegacy::AdresseMM2ToCVmfx(a)), a) << a;
    EXPECT_EQ(mfxlegacy::CVmfxToAdresseMM2(0), 80);
    EXPECT_EQ(mfxlegacy::CVmfxToAdresseMM2(85), 0);
    EXPECT_EQ(mfxlegacy::CVmfxToAdresseMM2(254), 144);
    EXPECT_EQ(mfxlegacy::CVmfxToAdresseMM2(12), 3);
}

// The rows the coding names (address, byte), both ways: the range starts and ends, the three
// exchanged pairs, and a few from the middle of each range.
TEST(MfxLegacyAddress, TellingRowsBothWays)
{
    const std::pair<qint64, qint64> rows[] = {
        {0, 0x55},   {80, 0x00},  {83, 0xE9},  {191, 0x0A}, {123, 0xF9}, {192, 0xAA}, {1, 0x03},
        {2, 0x01},   {3, 0x0C},   {27, 0xC0},  {40, 0xFF},  {79, 0x57},  {81, 0x02},  {82, 0x06},
        {84, 0x0E},  {144, 0xFE}, {145, 0x08}, {160, 0xF8}, {161, 0x0B}, {176, 0xFB}, {177, 0x09},
        {190, 0xD9}, {193, 0x20}, {196, 0xE0}, {197, 0x23}, {228, 0xE5}, {229, 0x80}, {230, 0x83},
        {231, 0x81}, {255, 0x95}};
    for (const auto &[address, byte] : rows) {
        EXPECT_EQ(mfxlegacy::AdresseMM2ToCVmfx(address), byte) << address;
        EXPECT_EQ(mfxlegacy::CVmfxToAdresseMM2(byte), address) << byte;
    }
}

// Every byte stands for exactly one address: decoding and encoding again gives the byte back,
// and the 256 addresses take all 256 bytes.
TEST(MfxLegacyAddress, RoundTripOverEveryByte)
{
    std::set<qint64> bytes;
    for (qint64 b = 0; b <= 255; ++b) {
        const qint64 a = mfxlegacy::CVmfxToAdresseMM2(b);
        EXPECT_GE(a, 0) << b;
        EXPECT_LE(a, 255) << b;
        EXPECT_EQ(mfxlegacy::AdresseMM2ToCVmfx(a), b) << b;
        bytes.insert(mfxlegacy::AdresseMM2ToCVmfx(b));
    }
    EXPECT_EQ(bytes.size(), 256u);
    // No byte outside 0..255 stands for an address.
    for (qint64 b : {-1LL, 256LL, 0x155LL, -171LL})
        EXPECT_EQ(mfxlegacy::CVmfxToAdresseMM2(b), -1) << b;
}

} // namespace
