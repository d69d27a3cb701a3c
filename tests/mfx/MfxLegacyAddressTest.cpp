// The legacy MM address byte: the codings at their edges and the inverse over every address.
#include "mfx/form/MfxLegacyAddress.h"

#include <gtest/gtest.h>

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

} // namespace
