#pragma once
// The legacy MM address byte of an mfx decoder and the MM2 address it stands for.
#include <QtGlobal>

namespace mfxlegacy {

// The byte for an MM2 address 0..255 (-1 outside): 0 gives 85, 1..79 the trinary code (four
// base-3 digits from the 27s down, as bit pairs 0 = 00, 1 = 11, 2 = 01), 80 gives 0, the
// higher addresses the central's extended coding.
qint64 AdresseMM2ToCVmfx(qint64 address);
// The inverse: the address whose byte it is (every byte 0..255 is the byte of one address);
// -1 for a number that is no byte.
qint64 CVmfxToAdresseMM2(qint64 byte);

} // namespace mfxlegacy
