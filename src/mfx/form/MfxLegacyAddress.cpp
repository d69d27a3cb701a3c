/*
 * Converts between MM2 addresses and mfx address bytes in both directions. The forward function
 * holds the coding rules; the inverse searches a table built from it once and decodes the
 * remaining bytes as trinary digits, so both sides follow one set of rules.
 */
#include "mfx/form/MfxLegacyAddress.h"

#include <array>

namespace mfxlegacy {

namespace {

constexpr int kHigh[27] = {128, 131, 129, 140, 143, 141, 132, 135, 133, 176, 179, 177, 188, 191,
                           189, 180, 183, 181, 144, 147, 145, 156, 159, 157, 148, 151, 149};
constexpr int kGroups[9] = {12320, 12573, 12831, 13076, 13329, 13587, 13852, 14105, 14363};

// The byte of every address that is not coded trinary (0 and 80..255), -1 for the others.
const std::array<int, 256> &extendedBytes()
{
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        for (int a = 0; a < 256; ++a)
            t[a] = a >= 1 && a <= 79 ? -1 : int(AdresseMM2ToCVmfx(a));
        return t;
    }();
    return table;
}

} // namespace

qint64 AdresseMM2ToCVmfx(qint64 a)
{
    if (a < 0 || a > 255)
        return -1;
    if (a == 0)
        return 85;
    // Address 5 has the digits 0 0 1 2, giving 00 00 11 01 = 13. Address 80 would be 2 2 2 2 = 85,
    // the byte already used for address 0.
    if (a <= 79) {
        static const int pair[3] = {0b00, 0b11, 0b01};
        qint64 byte = 0, rest = a;
        for (int weight = 27, shift = 6; weight >= 1; weight /= 3, shift -= 2) {
            byte |= qint64(pair[rest / weight]) << shift;
            rest %= weight;
        }
        return byte;
    }
    if (a == 80)
        return 0;
    // By the formula 83 would give 10 and 123 would give 170, the bytes of 191 and 192.
    if (a <= 144)
        return a == 83 ? 233 : a == 123 ? 249 : 4 * a - 322;
    if (a <= 160)
        return 16 * a - 2312;
    if (a <= 176)
        return 16 * a - 2565;
    if (a <= 190)
        return 16 * a - 2823;
    if (a == 191)
        return 10;
    if (a == 192)
        return 170;
    if (a <= 228)
        return 64 * a - kGroups[(a - 193) / 4];
    return kHigh[a - 229];
}

qint64 CVmfxToAdresseMM2(qint64 byte)
{
    if (byte < 0 || byte > 255)
        return -1;
    // The table must be asked first: byte 2 belongs to 81, but its bit pairs would decode to 0.
    const std::array<int, 256> &table = extendedBytes();
    for (int a = 0; a < 256; ++a)
        if (table[a] >= 0 && table[a] == byte)
            return a;
    // The rest are trinary codes of 1..79 (bit pairs 00, 11, 01 for the digits 0, 1, 2).
    static const int digit[4] = {0, 2, 0, 1};
    qint64 address = 0;
    for (int shift = 6; shift >= 0; shift -= 2)
        address = address * 3 + digit[(byte >> shift) & 3];
    return address;
}

} // namespace mfxlegacy
