#pragma once
#include <QByteArray>
#include <QString>

// The sender-hash calculator's arithmetic and texts: the forms in which the UID and the hash
// are written and read, the hash that the interface settings' frame builder derives from a UID,
// and putting a hash into use in the network links' frame builders.
namespace CanHash {

enum class UIDForm { Hex, Ascii, LongInt };
enum class HashForm { Hex, Binary, Integer, Ascii };

// The UID written in a form: "0x" and eight hex digits of its first four bytes, their decimal
// value (0 to 4294967295), or the bytes themselves (see FieldTextFromBytes).
QString UIDText(const QByteArray &uid, UIDForm form);
// The UID read from a field: in the hex and integer forms the low 32 bits of the number read,
// as four bytes, most significant first; in the ASCII form the text's bytes, whatever their count.
QByteArray UIDFromText(const QString &text, UIDForm form);

// The hash written in a form: "0x" and at least four hex digits, "0b" and at least sixteen
// binary digits, decimal, or its two bytes (high byte first).
QString HashText(qint64 hash, HashForm form);
// The hash read from a field; the ASCII form takes its first byte x 256 + its second (a missing
// byte counts as 0).
qint64 HashFromText(const QString &text, HashForm form);

// Bytes shown in a text field: printable bytes as the characters they code (Latin-1); control
// bytes as their visible pictures (U+2400 to U+241F, U+2421), so a zero byte shows and stays.
QString FieldTextFromBytes(const QByteArray &bytes);
// The reverse: a text of such characters gives back the same bytes; a text with characters
// beyond Latin-1 (typed by the user) gives its UTF-8 bytes.
QByteArray BytesFromFieldText(const QString &text);

// The hash of a UID as the frame builder of the link that the interface settings select
// computes it: the network link by gEthernetProtocol for gDevice 13, the serial link for gDevice 9
// with a port chosen; 0x0300 when that link or its builder is missing; 0 for another device kind.
qint64 HashForUID(const QByteArray &uid);
// The hash shown when the calculator opens: the stored setting, replaced by the sender hash of
// the receiving, then of the sending UDP link's builder (UDP), or of the TCP link's (TCP).
qint64 OpeningHash();
// Gives the network links' frame builders chosen by gEthernetProtocol the hash as their sender
// hash (low 16 bits, as given); the serial link and the stored setting are left alone.
void PutHashIntoUse(qint64 hash);
// The label text of the hash put into use: "CS2-Hash = 0x" and at least four hex digits.
QString ActiveHashText(qint64 hash);

struct Texts
{
    QString useHash, groupUID, groupHash, binary;
    static Texts For(qint64 language);
};

} // namespace CanHash
