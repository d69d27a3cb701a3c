#pragma once
// The block page mechanism of the mfx window, without widgets: what every value of a block page
// means (a descriptor per value), and the rules that read, show, check and write it. One page
// table (MfxBlockTable) per page; the window's page class (mfx/ui/MfxBlockPage.h) makes the
// controls do what the descriptors say, so no page repeats these steps.
//
// A page is one or more sections. A section is one family of control arrays (group box, read
// button, write button, value field, slider) whose members share an index; a descriptor says
// what the members of one index stand for:
//
//   element   the start CV of the decoder element (a model property or an array slot); -1 in the
//             model: the decoder has no such element, the buttons only beep
//   index     the first mfx index of the value inside the element
//   bytes     its byte count; several bytes are big-endian (the first index the most significant)
//   coding    Number: one unsigned number in the field; ByteFields: byte n in field + n;
//             Custom: the page's own control (a list) shows the bytes one by one
//   flags     Slider (the slider of the same index follows the field), ReadOnly (never written),
//             SizedByElement (the element's own size from the block directory, at most `bytes`,
//             is read and written), LastBytes (with SizedByElement: a shorter element fills the
//             last fields, a longer one shows, reads and writes only its last `bytes` bytes)
//   field     the member index of the (first) field when it is not that of the buttons
//   popup     a pop-up menu whose row n stands for the value n (name, member index or -1)
//   bits      a check-box array whose member bitsBase + n shows bit n (a single box without
//             index shows bit 0)
//
// The rules (mended where the old behaviour lost or invented data):
// - A multi-byte value is shown only once all its bytes have arrived, whatever their order; a
//   read of it forgets the bytes of an earlier, incomplete read.
// - A write is checked first: the field must hold a whole number from 0 to the largest value its
//   bytes hold; anything else is refused with a message, never cut to its low bytes.
// - A bit check box changes only its own bit of the field's number.
// - A read-only value is never written.
// - A list cell that holds nothing is never written (nothing at all when every cell is empty).
// - Answers are matched to a value by exact start CV and index range.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "mfx/MfxDecoderModel.h"
#include "mfx/MfxPageCalls.h"

// Where an element's start CV is kept in the decoder model.
struct MfxElementRef
{
    int element = -1;   // MfxStartCV, or -1 for an array slot
    int array = -1;     // MfxStartCVArray when element is -1
    int slot = 0;

    static MfxElementRef of(MfxStartCV e) { return {int(e), -1, 0}; }
    static MfxElementRef of(MfxStartCVArray a, int slot) { return {-1, int(a), slot}; }
    qint64 cv(const MfxDecoderModel &model) const;
};

struct MfxBlockValue
{
    enum Coding { Number, ByteFields, Custom };
    enum Flag : unsigned { Slider = 1, ReadOnly = 2, SizedByElement = 4, LastBytes = 8 };

    int member = 0;            // member index of the read and write buttons (and field, slider)
    int field = -1;            // member index of the first field when it differs from `member`
    int group = 0;             // member index of the group box
    MfxElementRef element;
    int index = 1;
    int bytes = 1;
    Coding coding = Number;
    unsigned flags = 0;
    QString popup;
    int popupIndex = -1;
    QString bits;
    int bitsBase = 0;

    bool has(Flag f) const { return (flags & f) != 0; }
    int firstField() const { return field >= 0 ? field : member; }
    // The number of fields that show the value.
    int fieldCount() const { return coding == ByteFields ? bytes : coding == Number ? 1 : 0; }
    // The largest number the value holds (255, 65535, 4294967295).
    qint64 maximum() const;
};

// One family of control arrays. A name left empty is a control the section does not have.
struct MfxBlockSection
{
    QString group;
    QString field;
    QString read;
    QString write;
    QString slider;
    QList<MfxBlockValue> values;
};

struct MfxBlockTable
{
    int page = -1;                       // page panel page, counted from 0
    QString canvas;                      // the page's canvas and its scroll bar
    QString scrollBar;
    QList<MfxBlockSection> sections;
    QList<MfxPageCall::Kind> calls;      // enabling calls of the walk that concern the page
    QList<MfxPageValue::Receiver> receivers; // read answers routed to the page
    bool clearResetsSliders = false;     // clearing also puts the sliders to 0

    // The descriptor of a section member; nullptr when the section or member has none.
    const MfxBlockValue *value(int section, int member) const;
};

// The bytes of a value that the decoder holds and the fields that show them: count bytes from
// mfx index `index` of `cv`, in the fields from `field` on (ByteFields; one field for Number).
struct MfxBlockSpan
{
    qint64 cv = -1;
    qint64 index = 0;
    int count = 0;
    int field = -1;
};

// A read or write a value asks for.
struct MfxBlockRequest
{
    qint64 cv = -1;
    qint64 index = 0;
    qint64 count = 0;
    QString hex;         // writes: two upper-case hex digits per byte, the first index first
    // Custom writes: the byte of each index from `index` on, -1 for a cell that holds none (it
    // is not written); `hex` stays empty.
    QList<qint64> bytes;
};

// What an answer makes a page show.
struct MfxBlockShown
{
    int section = -1;
    int member = -1;
    int field = -1;          // member index of the field that shows it (-1 for Custom)
    int position = 0;        // Custom and ByteFields: byte position from 0
    qint64 number = 0;
};

class MfxBlockValues
{
public:
    explicit MfxBlockValues(const MfxBlockTable &table) : pTable(table) {}
    const MfxBlockTable &table() const { return pTable; }

    // The element's start CV for a member, -1 when the member has no value or the decoder has no
    // such element.
    qint64 startCV(const MfxDecoderModel &model, int section, int member) const;
    // The value's span in the decoder (cv -1 when the element is absent).
    MfxBlockSpan Span(const MfxDecoderModel &model, int section, int member) const;
    static MfxBlockSpan Span(const MfxDecoderModel &model, const MfxBlockValue &v);

    // A read button: false when the element is absent (the page beeps, nothing is reset or
    // sent). Forgets the bytes collected so far for that value.
    bool Read(const MfxDecoderModel &model, int section, int member, MfxBlockRequest *request);

    // A write button: `fields` are the texts of the value's fields (one for Number, one per byte
    // of its span for ByteFields, one per byte for Custom). False with `error` set when the value cannot be
    // written; an empty error means an absent element (the page beeps).
    bool Write(const MfxDecoderModel &model, int section, int member, const QStringList &fields,
               MfxBlockRequest *request, QString *error) const;

    // A read answer: what to show. Nothing for an answer no value of the page takes, or for a
    // byte of a multi-byte number whose other bytes are still missing.
    QList<MfxBlockShown> Take(const MfxDecoderModel &model, qint64 cv, qint64 index, qint64 value);

    // Drops every partly collected value (the page is cleared).
    void Forget() { pPending.clear(); }

    // A whole decimal number (blanks around it allowed), else ok = false.
    static qint64 ParseNumber(const QString &text, bool *ok);
    // The field's number as the dependent controls show it: its leading whole number, 0 when
    // there is none (typing "12a" moves the slider to 12).
    static qint64 LeadingNumber(const QString &text);
    // number with bit `bit` set or cleared, every other bit kept.
    static qint64 WithBit(qint64 number, int bit, bool on);
    // The refusal text of a write.
    static QString TextNotAValue(const QString &text, qint64 maximum);

private:
    struct Pending
    {
        int section;
        int member;
        QList<qint64> bytes;
    };
    Pending *pending(int section, int member, int count);

    MfxBlockTable pTable;
    QList<Pending> pPending;
};

// The page tables of the block pages.
namespace mfxblocks {
const MfxBlockTable &TimerPage();        // page 5: timer and random lines
const MfxBlockTable &SoundPage();        // page 9
const MfxBlockTable &SimulationPage();   // page 11
const MfxBlockTable &SignalPage();       // page 12
const MfxBlockTable &ServoPage();        // page 13
const MfxBlockTable &TelemetryPage();    // page 14
const MfxBlockTable &LegacyPage();       // pages 7 and 8: the five legacy groups
const MfxBlockTable &MiscPage();         // page 10
const MfxBlockTable &EnergyPage();       // page 15
const MfxBlockTable &SusiPage();         // page 16
} // namespace mfxblocks
