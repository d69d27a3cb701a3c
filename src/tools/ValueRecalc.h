#pragma once
#include <QString>

class ListRows;

// Shifting the sensor or accessory addresses of a track-diagram page list by an offset, within
// an optional range, for all rows or the highlighted ones; and the texts of the dialog that
// asks for it.
namespace ValueRecalc {

enum class AddressKind { None = -1, Sensors = 0, Accessories = 1 };

// What the dialog's fields say.
struct Request
{
    QString offsetText;
    bool mathOperation = true; // the offset is switched on
    bool subtract = false;     // " -" chosen
    QString startText;
    bool endOn = false;        // the end of the range is switched on
    QString endText;
};

// The numbers of a run, and the field texts that show them.
struct Bounds
{
    qint64 offset = 0;
    qint64 start = -1; // -1: no lower bound
    qint64 end = -1;   // -1: no upper bound
    bool offsetReadable = true; // false: the offset text holds no number
    QString offsetText, startText, endText;
};
Bounds Normalise(const Request &request);

// The address in a value cell: the number at its start, fraction dropped ("&H" for hex).
// False when the cell holds no number (an element without an address).
bool ReadAddressCell(const QString &cell, qint64 *address);

// Whether a row takes part: highlighted (or not limited to highlighted rows) and of the kind:
// sensors are "s88kontakt" in any letter case, accessories every other non-empty kind.
bool RowOfKind(const ListRows &list, int row, int keywordColumn, AddressKind kind, bool onlySelected);
// Whether an address is one to shift: 0 or more (below 0 the element has none), from the start
// and up to the end when they are given.
bool InRange(qint64 address, const Bounds &bounds);

struct Texts
{
    QString titleSensors, titleAccessories, recalc, rowSensors, rowAccessories;
    QString tagAddressType, tagStart, tagEnd, tagOffset;
    QString onlySelected, tagOnlySelected; // the help tag is the caption where a block has none
    QString tagLogical, tagTakeOver, tagMath;
    static Texts For(qint64 language);
};

} // namespace ValueRecalc
