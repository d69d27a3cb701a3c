#pragma once
// The data and rules of a keyboard window (the MM2 and DCC accessory keyboards, the memory-route
// keyboard and the S88 sensor lists), kept apart from the window so they work without widgets:
// the kinds with their link protocol codes and address ranges, the rows of 16 keys, the key
// states, the geometry shared by painting, hover and clicks, switching on the active link and
// the identity of a sensor list.
#include <QList>
#include <QString>

#include <functional>

// The state of one key.
namespace KeyState {
constexpr qint64 Green = 0;   // accessory in position 1
constexpr qint64 Red = 1;     // accessory in position 0
constexpr qint64 Yellow = 2;  // accessory in position 2; a sensor's contact occupied
constexpr qint64 Blue = 3;    // accessory in position 3
constexpr qint64 Invalid = -1; // nothing known; a sensor's contact free
} // namespace KeyState

// What a sensor list tells the stopwatch. The stopwatch window implements it; its side sets
// KeyboardKeys::stopWatchWindow to return the single window (created hidden when missing).
class StopWatchSink
{
public:
    virtual ~StopWatchSink() = default;
    // Contact address (i = 0 start, 1 stop) and device id of the sensors; -1 for none.
    virtual qint64 GetSensorAddr(qint64 i) const = 0;
    virtual qint64 GetGeraetekennerID(qint64 i) const = 0;
    virtual void SetSensorAction(qint64 address, bool occupied) = 0;
};

namespace keyboard {

// Row and key geometry, in pixels of the key list (column 0 starts at the list's left edge).
constexpr int kRowHeight = 54;
constexpr int kKeysPerRow = 16;
constexpr int kUpperLampTop = 20;
constexpr int kLowerLampTop = 36;
// Number of state slots (index 0 is never used).
constexpr qint64 kStateSlots = 65537;

// Left edge of key k (0..15): four groups of four, 26 pixels apart, 8 more between groups.
int keyLeft(int k);
// The key under x: the gap after a group belongs to the next group's first key; 0..9 give 0.
// Right of the sixteenth key the result is above 15.
int keyAt(int x);
// Upper part of a key (0, the upper lamp) or lower part (1) for y inside the row.
int partAt(int y);
// The address as drawn on its key: decimal, at least three digits ("007", "1234").
QString addressText(qint64 address);

// Kinds by link protocol code.
bool isMM2(qint64 code);
bool isDCC(qint64 code);
bool isMemoryRoutes(qint64 code);
bool isSensorList(qint64 code);
// The three kinds whose keys switch accessories (MM2, DCC, and anything not a route or sensor
// window, as a kind not yet set).
bool isAccessoryKeyboard(qint64 code);

// The colour a click asks for (-1: the click does nothing): accessory keyboards take red
// (upper) or green (lower), a contextual click blue or yellow; route and sensor windows act only
// on a plain click on the lower part (colour 0).
qint64 clickColour(qint64 code, bool contextual, int part);

// Lamp picture file names for a state: the upper and lower lamp of an accessory key, and the
// single lamp of a sensor.
QString upperLamp(qint64 state);
QString lowerLamp(qint64 state);
QString sensorLamp(qint64 state);

// The number at the start of a text, its integer part: "12.7" gives 12, "70000" 70000, text
// without leading digits 0. An optional sign and leading blanks are read; the value saturates.
qint64 leadingInteger(const QString &text);

// Why a key click went out to nobody: no link is ready (none chosen, not connected), or the
// link in use has no command for this kind of window.
enum class NotSent { Sent, NoLink, Refused };

// What the window says of a click that sent nothing, in the language of the code.
QString NotSentText(qint64 language, NotSent why);

} // namespace keyboard

// One keyboard's data model: kind, rows, key states and durations, hovered key, and the device
// id and ZazuD88 UID of a sensor list.
class KeyboardKeys
{
public:
    KeyboardKeys();

    // The window opened: every state Invalid, every duration -1, no hovered key, device id 0,
    // no ZazuD88 UID.
    void Open();
    // Fixes the kind ("MM2", "DCC", "Memory-Routes" or "Sensors", exactly): the code
    // (6x unless gEthernetProtocol is 0, then 5x), the address count and the first address 1.
    // Any other text leaves the three at 0. The first argument is not used.
    void SetKeyboardWindowActualSyntax(qint64 ignored, const QString &kind);
    void RemoveAllDurations();

    // Rows: row r shows the addresses from rowFirstAddress(r) on, rowKeyCount(r) of them.
    int RowCount() const { return pRows; }
    qint64 RowFirstAddress(int row) const;
    int RowKeyCount(int row) const;
    // The row that holds an address, -1 when it has none.
    int RowOf(qint64 address) const;
    // The address of key k in a row, -1 when the row has no such key (k beyond 15, past the
    // last address, or a row outside).
    qint64 AddressAt(int row, int key) const;

    // The state of an address (Invalid outside the slots).
    qint64 StateOf(qint64 address) const;
    qint64 DurationOf(qint64 address) const;

    // Stores a state and returns the row to redraw (-1 for none). Addresses whose offset from
    // the first address lies outside 0..65535 change nothing. On sensor lists the stopwatch then
    // hears of it when the contact and device id are one of its sensors.
    int SetWeichenstellungOfButtons(qint64 address, qint64 state);

    // Switches a key to a requested colour (0..3) through the active link: accessory commands
    // on MM2 and DCC keyboards, a route activation or a simulated sensor event (toggled) on the
    // other two kinds. The key takes its new state only when a command went out; the code sent
    // is the kind's code for the link in use at this moment. Returns the row to redraw, -1 when
    // nothing changed. `why` tells a valid click that sent nothing (Sent otherwise).
    int SetWeichenstellungOfArtikel(qint64 address, qint64 colour, keyboard::NotSent *why = nullptr);

    // Sensor list identity. A device id below 1 is stored as 0.
    void SetGeraeteKenner(qint64 id);
    qint64 GetGeraeteKenner() const { return thisGeraeteKenner; }
    void SetZazuD88UID(const QString &uid);
    // The UID as a number (hexadecimal text); 0 for none.
    qint64 GetZazuD88UIDInteger() const;
    // Sends the device-id query for the ZazuD88 UID over the active link (61 on UDP, 51 on TCP);
    // nothing without a UID, for a UID below 1, or without a connected link. True when sent.
    bool RequestRealGeraetekenner() const;
    // "ID = 5 (Geraetekenner)" in the user's language.
    QString GeraeteKennerLabel() const;
    // "ZazuD88: 0x53383801"; empty without UID.
    QString ZazuD88Label() const;

    qint64 thisActualSyntax = 0;
    qint64 thisWeichenMaxCount = 0;
    qint64 thisFirstArtikelNr = 0;
    // One slot for every address: a state (-1 to 3, or a reported position byte) and an
    // on-time in ticks. Narrow, so a new list does not fault in a megabyte.
    QList<qint16> Weichenstellung;
    QList<qint32> WeichenDuration;
    qint64 thisMouseOverAddr = -1;
    bool thisUseCaptionMagnifier = false;
    qint64 thisGeraeteKenner = 0;
    QString thisZazuD88UID;

    // The stopwatch window's single instance, created hidden when missing; unset (or returning
    // nullptr) while the program has none.
    static std::function<StopWatchSink *()> stopWatchWindow;

private:
    int pRows = 0;
};
