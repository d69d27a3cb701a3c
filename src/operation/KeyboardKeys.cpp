/*
 * Computes what a keyboard window shows and turns a click on a key into a command on the active
 * link. SetKeyboardWindowActualSyntax fixes the code, the address count and the number of rows,
 * which the row, address and switching methods then read. keyAt, partAt, AddressAt and clickColour
 * turn a mouse position into the address and colour that SetWeichenstellungOfArtikel takes; it
 * sends the command and then stores the new state through SetWeichenstellungOfButtons. States and
 * durations sit in two lists under the same slot number, address minus first address plus one.
 * Open resets the states but not the kind, so the two setup calls may come in either order.
 */
#include "operation/KeyboardKeys.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "links/CommandLink.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

std::function<StopWatchSink *()> KeyboardKeys::stopWatchWindow;

namespace keyboard {

// The integer division k / 4 counts the whole groups before key k: key 5 starts at 10 + 130 + 8 =
// 148.
int keyLeft(int k) { return 10 + 26 * k + 8 * (k / 4); }

// Inverse of keyLeft. The limits 122, 234 and 346 are keyLeft(4), keyLeft(8) and keyLeft(12), so a
// change of spacing there has to be made here too. The largest limit is tested first because a
// large x passes the smaller tests as well.
int keyAt(int x)
{
    if (x >= 346)
        return 12 + (x - 346) / 26;
    if (x >= 234)
        return 8 + (x - 234) / 26;
    if (x >= 122)
        return 4 + (x - 122) / 26;
    // The gap after key 3 (x from 114 to 121) needs no case of its own, as (114 - 10) / 26 is
    // already 4. Division truncates toward zero, which is why 0 to 9 give key 0 and not -1.
    return (x - 10) / 26;
}

// With kLowerLampTop at 36 and rows 54 high, y from 0 to 35 gives 0 and y from 36 to 53 gives 1.
int partAt(int y) { return y / kLowerLampTop; }

QString addressText(qint64 address) { return QStringLiteral("%1").arg(address, 3, 10, QLatin1Char('0')); }

bool isMM2(qint64 code) { return code == 52 || code == 62; }
bool isDCC(qint64 code) { return code == 53 || code == 63; }
bool isMemoryRoutes(qint64 code) { return code == 55 || code == 65; }
bool isSensorList(qint64 code) { return code == 56 || code == 66; }
bool isAccessoryKeyboard(qint64 code) { return !isMemoryRoutes(code) && !isSensorList(code); }

qint64 clickColour(qint64 code, bool contextual, int part)
{
    // Relies on the numbers in KeyState: a plain click gives 1 - 0 = Red above and 1 - 1 = Green
    // below, a contextual one 3 - 0 = Blue above and 3 - 1 = Yellow below.
    if (isAccessoryKeyboard(code))
        return contextual ? 3 - part : 1 - part;
    return !contextual && part == 1 ? KeyState::Green : -1;
}

// Red and Blue light this lamp, Green and Yellow the one in lowerLamp, so at most one of the two
// is lit; with Invalid both stay dark.
QString upperLamp(qint64 state)
{
    switch (state) {
    case KeyState::Red:
        return QStringLiteral("RadioButtonLightRed.png");
    case KeyState::Blue:
        return QStringLiteral("RadioButtonLightBlue.png");
    default:
        return QStringLiteral("RadioButtonDarkRed.png");
    }
}

QString lowerLamp(qint64 state)
{
    switch (state) {
    case KeyState::Green:
        return QStringLiteral("RadioButtonLightGreen.png");
    case KeyState::Yellow:
        return QStringLiteral("RadioButtonLightYellow.png");
    default:
        return QStringLiteral("RadioButtonDarkGreen.png");
    }
}

QString sensorLamp(qint64 state)
{
    switch (state) {
    case KeyState::Green:
        return QStringLiteral("RadioButtonLightGreen.png");
    case KeyState::Yellow:
        return QStringLiteral("RadioButtonLightYellow.png");
    default:
        return QStringLiteral("RadioButtonBlack.png");
    }
}

qint64 leadingInteger(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Accepts ASCII digits only. QChar::isDigit would also pass digits of other scripts, for
        // which the subtraction of '0' gives no digit value.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            break;
        const int digit = c.unicode() - '0';
        // The bound is tested before multiplying, so the product cannot overflow. Once value is
        // kMax it exceeds the bound for every further digit and stays there.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    // The magnitude is at most kMax, so negating it cannot overflow; the lowest result is -kMax.
    return negative ? -value : value;
}

QString NotSentText(qint64 language, NotSent why)
{
    using namespace Sonderzeichen;
    // Every value but Refused selects the text about the connection, Sent included, so the result
    // only suits a click that sent nothing.
    const bool refused = why == NotSent::Refused;
    switch (language) {
    case 1:
        return u"Non envoy"_s + ckea + (refused ? u" : cette interface ne transmet pas cette commande."_s
                                                : u" : pas de connexion "_s + ckag + u" la centrale."_s);
    case 2:
        return refused ? u"Nicht gesendet: diese Schnittstelle "_s + ckue + u"bertr"_s + ckae + u"gt diesen Befehl nicht."_s
                       : u"Nicht gesendet: keine Verbindung zur Zentrale."_s;
    case 3:
        return refused ? u"Non inviato: questa interfaccia non trasmette questo comando."_s
                       : u"Non inviato: nessuna connessione alla centrale."_s;
    case 4:
        return refused ? u"Niet verzonden: deze interface verstuurt deze opdracht niet."_s
                       : u"Niet verzonden: geen verbinding met de centrale."_s;
    case 5:
        return refused ? u"Inte skickat: detta gr"_s + ckae + u"nssnitt skickar inte detta kommando."_s
                       : u"Inte skickat: ingen anslutning till centralen."_s;
    case 6:
        return refused ? u"No enviado: esta interfaz no transmite esta orden."_s
                       : u"No enviado: no hay conexi"_s + ckoa + u"n con la central."_s;
    case 7:
        return refused ? u"Ikke sendt: denne gr"_s + ckalige + u"nseflade sender ikke denne kommando."_s
                       : u"Ikke sendt: ingen forbindelse til centralen."_s;
    case 8:
        return u"N"_s + ckan + u"o enviado: "_s
               + (refused ? u"esta interface n"_s + ckan + u"o transmite este comando."_s
                          : u"sem liga"_s + ckccedille + ckan + u"o "_s + ckag + u" central."_s);
    case 9:
        return refused ? u"Ikke sendt: dette grensesnittet sender ikke denne kommandoen."_s
                       : u"Ikke sendt: ingen forbindelse til sentralen."_s;
    case 11:
        return refused ? u"未送信: このインターフェースはこのコマンドを送りません。"_s
                       : u"未送信: セントラルに接続していません。"_s;
    // Language numbers without a case, 10 among them, get English.
    default:
        return refused ? u"Not sent: this interface does not carry this command."_s
                       : u"Not sent: no connection to the central."_s;
    }
}

} // namespace keyboard

namespace {

// One kind of window: the name SetKeyboardWindowActualSyntax compares with, the code for each of
// the two protocols, and the number of addresses.
struct Kind
{
    const char *text;
    qint64 tcp;
    qint64 udp;
    qint64 count;
};

// A count may not exceed 65536: address n uses slot n, and kStateSlots ends the lists at slot
// 65536.
constexpr Kind kKinds[] = {
    {"MM2", 52, 62, 320},
    {"DCC", 53, 63, 2048},
    {"Memory-Routes", 55, 65, 416},
    {"Sensors", 56, 66, 65535},
};

} // namespace

// Both lists get their full size here, and the methods only overwrite elements later; the index
// checks against kStateSlots depend on that. The zeros do not mean unknown, since 0 is Green; Open
// replaces them with Invalid.
KeyboardKeys::KeyboardKeys()
    : Weichenstellung(keyboard::kStateSlots, 0), WeichenDuration(keyboard::kStateSlots, 0)
{
}

void KeyboardKeys::Open()
{
    thisUseCaptionMagnifier = App::get().gKeybFensterMagnifierVisible;
    thisGeraeteKenner = 0;
    thisZazuD88UID.clear();
    Weichenstellung.fill(KeyState::Invalid);
    RemoveAllDurations();
    thisMouseOverAddr = -1;
}

// A text that matches no entry keeps the values held before, which are 0 on a new object.
void KeyboardKeys::SetKeyboardWindowActualSyntax(qint64, const QString &kind)
{
    for (const Kind &k : kKinds) {
        if (kind != QLatin1StringView(k.text))
            continue;
        thisActualSyntax = App::get().gEthernetProtocol != 0 ? k.udp : k.tcp;
        thisWeichenMaxCount = k.count;
        thisFirstArtikelNr = 1;
        break;
    }
    // Rounds up so that a partly filled last row counts: 65535 addresses give 65550 / 16 = 4096
    // rows, 320 give 335 / 16 = 20.
    pRows = int((thisWeichenMaxCount + keyboard::kKeysPerRow - 1) / keyboard::kKeysPerRow);
}

void KeyboardKeys::RemoveAllDurations() { WeichenDuration.fill(-1); }

qint64 KeyboardKeys::RowFirstAddress(int row) const
{
    return thisFirstArtikelNr + qint64(keyboard::kKeysPerRow) * row;
}

int KeyboardKeys::RowKeyCount(int row) const
{
    if (row < 0 || row >= pRows)
        return 0;
    // In a sensor list row 4095 starts at offset 65520, which leaves 15 keys instead of 16.
    const qint64 rest = thisWeichenMaxCount - qint64(keyboard::kKeysPerRow) * row;
    return int(qMin<qint64>(rest, keyboard::kKeysPerRow));
}

int KeyboardKeys::RowOf(qint64 address) const
{
    const qint64 d = address - thisFirstArtikelNr;
    // Must come before the division: -5 / 16 truncates to 0 and would name the first row.
    if (d < 0)
        return -1;
    const qint64 row = d / keyboard::kKeysPerRow;
    return row < pRows ? int(row) : -1;
}

qint64 KeyboardKeys::AddressAt(int row, int key) const
{
    if (row < 0 || row >= pRows || key < 0 || key >= keyboard::kKeysPerRow)
        return -1;
    const qint64 a = RowFirstAddress(row) + key;
    // A valid row and key can still lie past the end: row 4095, key 15 of a sensor list is address
    // 65536 with offset 65535, which is not below the count of 65535.
    if (a < 0 || a - thisFirstArtikelNr >= thisWeichenMaxCount)
        return -1;
    return a;
}

qint64 KeyboardKeys::StateOf(qint64 address) const
{
    // The first address has slot 1. The address just before it reads slot 0, which the setters
    // never write, so after Open it answers Invalid.
    const qint64 i = address - thisFirstArtikelNr + 1;
    return i >= 0 && i < keyboard::kStateSlots ? Weichenstellung.at(i) : KeyState::Invalid;
}

qint64 KeyboardKeys::DurationOf(qint64 address) const
{
    const qint64 i = address - thisFirstArtikelNr + 1;
    return i >= 0 && i < keyboard::kStateSlots ? WeichenDuration.at(i) : -1;
}

int KeyboardKeys::SetWeichenstellungOfButtons(qint64 address, qint64 state)
{
    const qint64 d = address - thisFirstArtikelNr;
    if (d < 0 || d > 65535)
        return -1;
    // The slots are qint16, so a larger state is clamped and does not wrap: 40000 is stored as
    // 32767.
    Weichenstellung[d + 1] = qint16(std::clamp<qint64>(state, -32768, 32767));
    const qint64 r = d / keyboard::kKeysPerRow;
    // The state is kept even when no row shows it. On an MM2 keyboard address 400 has offset 399
    // and would be in row 24 of 20, so slot 400 is set and -1 returned.
    const int row = r < pRows ? int(r) : -1;

    // The function object is tested before the call because calling an empty std::function throws.
    if (keyboard::isSensorList(thisActualSyntax) && stopWatchWindow) {
        if (StopWatchSink *watch = stopWatchWindow()) {
            const qint64 n = d + 1;
            // The contact number alone does not identify a sensor, as lists with different device
            // ids both have a contact 5; the device id has to match too.
            const bool start = n == watch->GetSensorAddr(0)
                               && thisGeraeteKenner == watch->GetGeraetekennerID(0);
            const bool stop = n == watch->GetSensorAddr(1)
                              && thisGeraeteKenner == watch->GetGeraetekennerID(1);
            if (start || stop)
                watch->SetSensorAction(n, state >= 0);
        }
    }
    return row;
}

int KeyboardKeys::SetWeichenstellungOfArtikel(qint64 address, qint64 colour, keyboard::NotSent *why)
{
    // Takes the place of a missing `why`, so the code below can write the outcome without a null
    // test. Invalid arguments leave it at Sent; only a missing link or a missing command changes
    // it.
    keyboard::NotSent ignored;
    keyboard::NotSent &outcome = why ? *why : ignored;
    outcome = keyboard::NotSent::Sent;
    if (colour < 0 || colour > 3)
        return -1;
    const qint64 i = address - thisFirstArtikelNr + 1;
    if (i < 1 || i > 65536)
        return -1;
    const bool accessory = keyboard::isAccessoryKeyboard(thisActualSyntax);
    // Route and sensor windows have only the one action of the lower part.
    if (!accessory && colour != KeyState::Green)
        return -1;

    CommandLink *link = App::get().GetActiveLink();
    if (!link) {
        outcome = keyboard::NotSent::NoLink;
        return -1;
    }
    // The code of the window's kind for the link in use now; none when that link has no
    // command for this window.
    const qint64 code = link->KeyboardCode(thisActualSyntax);
    if (code < 0) {
        outcome = keyboard::NotSent::Refused;
        return -1;
    }
    // Used by the accessory commands alone; it is -1 after RemoveAllDurations.
    const qint64 duration = WeichenDuration.at(i);
    qint64 state = colour;

    if (accessory) {
        // A switch, not a table of member pointers: the sanitizer misreads indexes into those.
        switch (colour) {
        case 0: link->MagnetGruen(i, code, duration); break;
        case 1: link->MagnetRot(i, code, duration); break;
        case 2: link->MagnetGelb(i, code, duration); break;
        // Only 3 arrives here, as colours outside 0 to 3 were turned away at the top.
        default: link->MagnetBlau(i, code, duration); break;
        }
    } else if (keyboard::isMemoryRoutes(thisActualSyntax)) {
        link->MemoryFahrstrasseAktivieren(i, code);
    } else {
        // A sensor toggles: occupied (any state above 0) becomes free, anything else occupied.
        const bool occupied = Weichenstellung.at(i) > 0;
        const qint64 oldState = occupied ? 1 : 0;
        const qint64 newState = occupied ? 0 : 1;
        link->S88KontaktSetzen(thisGeraeteKenner, i, oldState, newState, code);
        state = occupied ? KeyState::Invalid : KeyState::Yellow;
    }
    // Storing comes last, so a click that ended early leaves the old state. On a sensor list this
    // call also informs the stopwatch.
    return SetWeichenstellungOfButtons(address, state);
}

void KeyboardKeys::SetGeraeteKenner(qint64 id) { thisGeraeteKenner = id >= 1 ? id : 0; }

void KeyboardKeys::SetZazuD88UID(const QString &uid) { thisZazuD88UID = uid; }

// Reading stops at the first character that is no hexadecimal digit: "&hFFh" gives 255, and text
// without digits gives 0.
qint64 KeyboardKeys::GetZazuD88UIDInteger() const
{
    // Hexadecimal digits from the start of the text, after one optional "0x" or "&h" marker
    // (a trailing "h" simply ends the digits).
    QStringView text(thisZazuD88UID);
    if (text.startsWith(QLatin1StringView("0x"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1StringView("&h"), Qt::CaseInsensitive))
        text = text.mid(2);
    qint64 value = 0;
    for (const QChar c : text) {
        bool ok = false;
        const int digit = QStringView(&c, 1).toInt(&ok, 16);
        if (!ok)
            break;
        // The shifted limit is 2^59 - 1. From there value * 16 + 15 is exactly the qint64 maximum,
        // so one more digit still fits; from any larger value the result saturates.
        if (value > (std::numeric_limits<qint64>::max() >> 4))
            return std::numeric_limits<qint64>::max();
        value = value * 16 + digit;
    }
    return value;
}

bool KeyboardKeys::RequestRealGeraetekenner() const
{
    if (thisZazuD88UID.isEmpty())
        return false;
    const qint64 uid = GetZazuD88UIDInteger();
    if (uid < 1)
        return false;
    // The query carries the plain codes of the links, whatever the window's own code.
    CommandLink *link = App::get().GetActiveLink();
    if (link)
        link->S88AbfrageGeraetekenner(uid, link->ProtocolCode());
    return link != nullptr;
}

QString KeyboardKeys::GeraeteKennerLabel() const
{
    return App::get().LanguageStringIDnumber() + QStringLiteral(" = ")
           + QString::number(thisGeraeteKenner) + QStringLiteral(" (Ger") + Sonderzeichen::ckae
           + QStringLiteral("tekenner)");
}

QString KeyboardKeys::ZazuD88Label() const
{
    return thisZazuD88UID.isEmpty() ? QString() : QStringLiteral("ZazuD88: 0x") + thisZazuD88UID;
}
