// Config read (command 0x07) and write (command 0x08) frames for DCC/MM and mfx decoders.
#include "can/CANMaster13.h"

namespace {

// DCC/MM: CVs count from 1 and wrap every 1024; CV 1024 is 0x0400 and CV 0 gives 0.
qint64 dccCVAddress(qint64 cv) { return 1 + ((cv - 1) % 1024); }

// mfx: index in bits 15-10, CV within the index in bits 9-0 (CV 1024 wraps to 0).
qint64 mfxCVAddress(qint64 cv, qint64 index) { return index * 1024 + (cv % 1024); }

// The limits keep the address within its 16-bit word: index 63 with CV 1023 gives 63 * 1024 + 1023
// = 0xFFFF, and index 64 would need a seventeenth bit.
bool mfxOutOfRange(qint64 uid, qint64 cv, qint64 index)
{
    return uid < 1 || cv < 0 || cv > 1024 || index < 0 || index > 63;
}

} // namespace

QByteArray CANMaster13::GetCVsingle(qint64 uid, qint64 cv) const
{
    if (uid < 1)
        return p13ZeroBytes;
    // 0x0E is command 0x07 shifted left by one, since bit 0 marks a response. The DLC of 7 covers
    // the UID, the CV word and the count; the last zero lies beyond it.
    return request(0x0E, 7).uid(uid).word(dccCVAddress(cv)).byte(1).byte(0).frame();
}

QByteArray CANMaster13::GetCVmultiple(qint64 uid, qint64 cv, qint64 count) const
{
    if (uid < 1)
        return p13ZeroBytes;
    // The count travels in one byte, so a value outside 1 to 255, such as 0 or 256, falls back to
    // reading one CV.
    const qint64 n = (count >= 1 && count <= 255) ? count : 1;
    return request(0x0E, 7).uid(uid).word(dccCVAddress(cv)).byte(n).byte(0).frame();
}

QByteArray CANMaster13::SetCVsingle(qint64 uid, qint64 cv, qint64 value, bool flag) const
{
    if (uid < 1)
        return p13ZeroBytes;
    return request(0x10, 8)
        .uid(uid)
        .word(dccCVAddress(cv))
        .byte(value)
        .byte(flag ? 0x80 : 0x00)
        .frame();
}

QByteArray CANMaster13::GetCVmfxCVandIndex(qint64 uid, qint64 cv, qint64 index, qint64 count) const
{
    if (mfxOutOfRange(uid, cv, index))
        return p13ZeroBytes;
    return request(0x0E, 7).uid(uid).word(mfxCVAddress(cv, index)).byte(count).byte(0).frame();
}

QByteArray CANMaster13::GetCVmfxBlockbeschreibung(qint64 uid, qint64 cv) const
{
    return GetCVmfxCVandIndex(uid, cv, 0, 6);
}

QByteArray CANMaster13::GetCVmfxLokSpeedtable(qint64 uid, qint64 cv) const
{
    if (mfxOutOfRange(uid, cv, 3))
        return p13ZeroBytes;
    return request(0x0E, 7).uid(uid).word(mfxCVAddress(cv, 3)).byte(26).byte(0).frame();
}

QByteArray CANMaster13::GetCVmfxLokName(qint64 uid) const
{
    if (uid < 1)
        return p13ZeroBytes;
    // 0x0403 is index 1, CV 3 in the layout of mfxCVAddress (1 * 1024 + 3).
    return request(0x0E, 7).uid(uid).word(0x0403).byte(16).byte(0).frame();
}

QByteArray CANMaster13::GetCVmfxLokSymbolESU(qint64 uid) const
{
    if (uid < 1)
        return p13ZeroBytes;
    return request(0x0E, 7).uid(uid).word(0x0402).byte(4).byte(0).frame();
}

QByteArray CANMaster13::GetCVmfxFuncIcon(qint64 uid, qint64 fn) const
{
    if (uid < 1 || fn < 0 || fn > 31)
        return p13ZeroBytes;
    // Each function has three bytes, starting at index 1, CV 21 (0x0415) for fn 0, so fn 2 reads
    // from CV 27 and fn 31 from CV 114.
    return request(0x0E, 7).uid(uid).word(0x0415 + 3 * fn).byte(3).byte(0).frame();
}

QByteArray CANMaster13::SetCVmfxSingle(qint64 uid, qint64 cv, qint64 index, qint64 value) const
{
    if (mfxOutOfRange(uid, cv, index))
        return p13ZeroBytes;
    return request(0x10, 8).uid(uid).word(mfxCVAddress(cv, index)).byte(value).byte(0).frame();
}

QByteArray CANMaster13::LokDecoderReset(qint64 uid) const
{
    // CV 0 passes the range check, so the value goes to address 4 * 1024 = 0x1000.
    return SetCVmfxSingle(uid, 0, 4, 0xC6);
}
