#pragma once
// What the root elements of an mfx decoder say about it, as texts, without any widget: the
// version elements (product, production, boot and application code, protocol, group, auth,
// hardcode) with their order of reading, the dates, and the name and user texts.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "mfx/MfxDecoderModel.h"

namespace mfxroot {

// The version elements in the order they are read one after the other.
enum VersionElement { Product, Production, Bootcode, Applicationcode, Protocol, Group, Auth, Hardcode,
                      VersionElementCount };

struct VersionInfo
{
    MfxStartCV startCV;   // where the walk put the element's start CV
    int bytes;            // indexes 1..bytes are read
    int row;              // row of the version list (Product also writes row 1)
};
const VersionInfo &Info(VersionElement element);

// The texts of a completed version element (bytes b1..bn, as read); `esu`: the product's
// manufacturer byte is 151. A text that is not set is left as the list shows it.
struct VersionTexts
{
    bool setValue = false;
    QString value;        // column 1 of the element's row
    bool setDate = false;
    QString date;         // column 2
    bool setProduct = false;
    QString product;      // Product: column 1 of row 1
    qint64 manufacturer = 0; // Product: the manufacturer byte
};
VersionTexts Assemble(VersionElement element, const QList<qint64> &bytes, bool esu);

// The element read after `element` completed; VersionElementCount for the end. `authFound`:
// the decoder has an Auth element.
VersionElement NextAfter(VersionElement element, bool authFound);

// A date of four bytes (most significant first): empty when all are 255; seconds since 2000
// for the manufacturer 151 or a number above 40000000; else the number as yyyymmdd.
QString DateText(const QList<qint64> &fourBytes, bool esu);
// "2000.01.01" for 0 seconds; the time of day is dropped.
QString SecondsSince2000ToDate(double seconds);

// A name or user text as the decoder holds it (16 bytes): UTF-8 up to the first zero byte.
QString TextOfBytes(const QByteArray &bytes);

} // namespace mfxroot
