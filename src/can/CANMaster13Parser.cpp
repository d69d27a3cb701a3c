// The reply parser: every received frame is decoded once here and handed to the handler of its
// command. Loco, system, config read/write, accessory, S88 and memory-route frames are handled in
// this file; streams and device answers in the files beside it.
#include "can/CANMaster13.h"
#include "can/CanSettings.h"
#include "can/ReceivedFrame.h"
#include "can/ReplySinks.h"

ReceivedFrame::ReceivedFrame(const QByteArray &frame) : raw(frame)
{
    auto at = [&frame](int i) -> qint64 { return i < frame.size() ? quint8(frame.at(i)) : 0; };
    command = ((at(0) * 256 + at(1)) / 2) % 256;
    response = (at(0) * 256 + at(1)) % 2 == 1;
    hash = at(2) * 256 + at(3);
    dlc = at(4);
    for (int i = 0; i < 8; ++i)
        d[i] = at(5 + i);
    uid = (d[0] << 24) | (d[1] << 16) | (d[2] << 8) | d[3];
}

QByteArray ReceivedFrame::dataBytes() const
{
    QByteArray out(8, '\0');
    for (int i = 0; i < 8; ++i)
        out[i] = char(d[i]);
    return out;
}

QList<QByteArray> CANMaster13::SplitDatagram(const QByteArray &datagram)
{
    QList<QByteArray> frames;
    if (datagram.isEmpty())
        return frames;
    if (datagram.size() < 13) {
        frames.append(datagram);
        return frames;
    }
    for (qsizetype at = 0; at + 13 <= datagram.size(); at += 13)
        frames.append(datagram.mid(at, 13));
    return frames;
}

void CANMaster13::ParseReplyBRWD(const QByteArray &frame)
{
    const ReceivedFrame f(frame);
    switch (f.command) {
    case 0x04:
    case 0x05:
    case 0x06:
        ParseLocoReply(f);
        break;
    case 0x00:
        ParseSystemReply(f);
        break;
    case 0x07:
        ParseConfigReadReply(f);
        break;
    case 0x08:
        ParseConfigWriteReply(f);
        break;
    case 0x0B:
        ParseAccessoryReply(f);
        break;
    case 0x10:
        ParseS88PollReply(f);
        break;
    case 0x11:
        ParseS88EventReply(f);
        break;
    case 0x18:
        ParsePingReply(f);
        break;
    case 0x1B:
        ParseBootloaderReply(f);
        break;
    case 0x1D:
        ParseStatusDataReply(f);
        break;
    case 0x20:
        ParseConfigQueryReply(f);
        break;
    case 0x21:
        ParseConfigStreamReply(f);
        break;
    case 0x30:
        ParseMemoryRouteReply(f);
        break;
    default:
        break;
    }
}

QString CANMaster13::TranslateUIDtoString(qint64 a, qint64 b, qint64 c, qint64 d) const
{
    auto hex2 = [](qint64 v) {
        return QStringLiteral("%1").arg(quint8(v), 2, 16, QLatin1Char('0')).toUpper();
    };
    return QStringLiteral("[") + QChar(char16_t(quint8(a))) + QChar(char16_t(quint8(b)))
           + QStringLiteral(" ") + hex2(c) + hex2(d) + QStringLiteral("h]");
}

// Loco speed, direction and function, from the central's answers and from other controllers
// alike: every loco window of that UID shows the new state without sending it back.
void CANMaster13::ParseLocoReply(const ReceivedFrame &f)
{
    if (!CheckLocalIDisValidVehicleID(f.uid))
        return;
    ReplyRoutes::get().locoWindows.forEach([&f](LocoWindowSink *w) {
        if (w->GetUID() != f.uid)
            return;
        switch (f.command) {
        case 0x04: {
            if (f.dlc < 6)
                return; // a speed query
            const qint64 v = f.d[4] * 256 + f.d[5];
            const qint64 step = v < 8 ? 0 : (v <= 1000 ? v / 8 : 126);
            w->SetSpeedStep(step, false);
            break;
        }
        case 0x05:
            if (f.dlc < 5 || f.d[4] == 0)
                return;
            if (f.d[4] == 3)
                w->ToggleDirection(false);
            else
                w->SetDirection(f.d[4] == 1, false);
            break;
        case 0x06:
            if (f.dlc < 6)
                return;
            w->SetFunc(f.d[4], f.d[5] > 0, false);
            break;
        default:
            break;
        }
    });
}

// System commands: stop, go, loco halt, overload, measured value, device identifier.
void CANMaster13::ParseSystemReply(const ReceivedFrame &f)
{
    ReplyRoutes &routes = ReplyRoutes::get();
    switch (f.d[4]) {
    case 0x00: // stop
        if (f.dlc != 5 || f.uid != 0)
            return;
        routes.locoWindows.forEach([](LocoWindowSink *w) { w->SetStop(false); });
        if (SpecialsWindowSink *s = routes.SpecialsWindow())
            s->SetStop(false);
        break;
    case 0x01: // go
        if (f.dlc != 5 || f.uid != 0)
            return;
        routes.locoWindows.forEach([](LocoWindowSink *w) { w->SetGo(false); });
        if (SpecialsWindowSink *s = routes.SpecialsWindow())
            s->SetGo(false);
        break;
    case 0x03: // loco halt
        if (f.dlc != 5 || f.uid == 0)
            return;
        routes.locoWindows.forEach([&f](LocoWindowSink *w) {
            if (w->GetUID() == f.uid)
                w->SetSpeed(0, false);
        });
        break;
    case 0x0A: { // overload
        if (f.dlc != 6)
            return;
        routes.locoWindows.forEach([](LocoWindowSink *w) { w->SetUeberlast(QStringLiteral("Booster")); });
        if (SpecialsWindowSink *s = routes.SpecialsWindow()) {
            s->SetUeberlast(f.uid != 0 ? QStringLiteral("Booster: ")
                                             + TranslateUIDtoString(f.d[0], f.d[1], f.d[2], f.d[3])
                                       : QStringLiteral("System"));
        }
        break;
    }
    case 0x0B: // measured value
        if (f.dlc != 8 || f.uid == 0)
            return;
        if (SpecialsWindowSink *s = routes.SpecialsWindow(); s && s->IsVisible())
            s->AddSystemStatusReply(f.uid, f.d[5], f.d[6] * 256 + f.d[7]);
        break;
    case 0x0C: { // device identifier
        if (f.dlc != 7 || f.uid == 0)
            return;
        const qint64 identifier = f.d[5] * 256 + f.d[6];
        routes.keyboards.forEach([&](KeyboardSink *k) {
            if (k->GetZazuD88UIDInteger() == f.uid)
                k->SetGeraeteKenner(identifier);
        });
        routes.pingResults.SetGeraeteKenner(f.uid, identifier);
        break;
    }
    default:
        break;
    }
}

namespace {

bool isMfxUID(qint64 uid) { return uid >= 0x4000 && uid <= 0x7FFF; }

// The fuel CVs of a loco: 0x91 holds the level of tank index - 1 (indexes 1 to 3), 0x92 one
// byte of a tank's 16-bit capacity (indexes 1 to 6, two per tank, the odd one the high byte).
// The whole CV address is compared, so no other CV is taken for fuel.
void applyFuel(LocoWindowSink *w, qint64 cv, qint64 index, qint64 value)
{
    if (cv == 0x91 && index >= 1 && index <= 3)
        w->SetFuelActual(index - 1, value);
    else if (cv == 0x92 && index >= 1 && index <= 6)
        w->SetFuelCapacity((index - 1) / 2, value, index);
}

} // namespace

// Answers to config reads, for mfx decoders: to the mfx windows of that decoder and to the fuel
// display of its loco windows.
void CANMaster13::ParseConfigReadReply(const ReceivedFrame &f)
{
    if (!f.response || !isMfxUID(f.uid) || f.dlc < 6)
        return;
    const qint64 cv = (f.d[4] & 3) * 256 + f.d[5];
    const qint64 index = f.d[4] >> 2;
    const bool hasValue = f.dlc >= 7;
    ReplyRoutes &routes = ReplyRoutes::get();
    routes.mfxWindows.forEach([&](MfxWindowSink *w) {
        if (w->PeekLocalID() != f.uid)
            return;
        if (hasValue)
            w->ResponseToCVDataAvailable(cv, index, f.d[6]);
        else
            w->ResponseToCVReadFailed(cv, index);
    });
    if (f.dlc != 7)
        return;
    routes.locoWindows.forEach([&](LocoWindowSink *w) {
        if (w->GetUID() == f.uid)
            applyFuel(w, cv, index, f.d[6]);
    });
}

// Write acknowledgements: the write succeeded when status bits 7 and 6 are both set.
void CANMaster13::ParseConfigWriteReply(const ReceivedFrame &f)
{
    if (!f.response || f.dlc != 8 || !isMfxUID(f.uid))
        return;
    const qint64 cv = (f.d[4] & 3) * 256 + f.d[5];
    const qint64 index = f.d[4] >> 2;
    const bool ok = (f.d[7] & 0xC0) == 0xC0;
    ReplyRoutes &routes = ReplyRoutes::get();
    routes.mfxWindows.forEach([&](MfxWindowSink *w) {
        if (w->PeekLocalID() == f.uid)
            w->ResponseToWriteMfxCVValue(f.uid, cv, index, f.d[6], ok);
    });
    if (!ok)
        return; // a refused write left the old value in the decoder
    routes.locoWindows.forEach([&](LocoWindowSink *w) {
        if (w->GetUID() == f.uid)
            applyFuel(w, cv, index, f.d[6]);
    });
}

namespace {

KeyboardSink *keyboardOf(const QPointer<QObject> &window)
{
    QObject *object = window.data();
    return object ? dynamic_cast<KeyboardSink *>(object) : nullptr;
}

void setButton(KeyboardSink *k, qint64 number, int state)
{
    switch (state) {
    case 0:
        k->SetWeichenstellungOfButtonsRed(number);
        break;
    case 1:
        k->SetWeichenstellungOfButtonsGreen(number);
        break;
    case 2:
        k->SetWeichenstellungOfButtonsYellow(number);
        break;
    case 3:
        k->SetWeichenstellungOfButtonsBlue(number);
        break;
    default:
        k->SetWeichenstellungOfButtonsInvalid(number);
        break;
    }
}

} // namespace

// Accessory switched: the MM2 keyboard for UIDs up to 0x37FF, else the DCC keyboard. Only the
// frame with the current on moves the button.
void CANMaster13::ParseAccessoryReply(const ReceivedFrame &f)
{
    if (f.dlc < 6 || f.uid < 0x3000 || f.d[5] < 1 || f.d[4] > 3)
        return;
    const bool mm2 = f.uid <= 0x37FF;
    const qint64 address = mm2 ? f.uid - 0x2FFF : f.uid - 0x37FF;
    const CanSettings &s = *pSettings;
    if (KeyboardSink *k = keyboardOf(mm2 ? s.gWindowKeyboardMM2 : s.gWindowKeyboardDCC))
        setButton(k, address, int(f.d[4]));
}

// S88 poll answer: the 16 contacts of module d4 in the sensor list of device identifier 0;
// occupied shows yellow, free shows no state.
void CANMaster13::ParseS88PollReply(const ReceivedFrame &f)
{
    if (f.dlc != 7 || pSettings->gSyntaxCS2IgnoreSensorEvents)
        return;
    KeyboardSink *k = ReplyRoutes::get().SensorListForReport(0);
    if (!k)
        return;
    qint64 bits = f.d[5] * 256 + f.d[6];
    for (qint64 contact = f.d[4] * 16 + 1; contact <= f.d[4] * 16 + 16; ++contact) {
        setButton(k, contact, (bits & 1) ? 2 : -1);
        bits /= 2;
    }
}

// S88 event: one contact of one feedback device changed. A device new on the bus gets its list
// opened for it (paced, see ReplyRoutes::SensorListForReport).
void CANMaster13::ParseS88EventReply(const ReceivedFrame &f)
{
    if (f.dlc != 8 || pSettings->gSyntaxCS2IgnoreSensorEvents)
        return;
    KeyboardSink *k = ReplyRoutes::get().SensorListForReport(f.d[0] * 256 + f.d[1]);
    if (!k)
        return;
    setButton(k, f.d[2] * 256 + f.d[3], f.d[5] >= 1 ? 2 : -1);
}

// Memory route: the route keyboard's button, and every loco function button that calls it.
void CANMaster13::ParseMemoryRouteReply(const ReceivedFrame &f)
{
    if (f.dlc != 6 || f.uid < 1)
        return;
    const qint64 route = f.uid % 0xFFFFF;
    if (KeyboardSink *k = keyboardOf(pSettings->gWindowKeybMemoryRoutes)) {
        int state = -1;
        switch (f.d[4]) {
        case 0:
            state = 0;
            break;
        case 1:
            state = 1;
            break;
        case 2:
            state = 2;
            break;
        case 5:
        case 254:
            state = 3;
            break;
        default:
            break;
        }
        setButton(k, route, state);
    }
    ReplyRoutes::get().locoWindows.forEach(
        [route](LocoWindowSink *w) { w->CheckForFuncMemoryRouteCallOff(route); });
}
