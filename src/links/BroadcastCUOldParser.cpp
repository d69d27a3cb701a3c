// The link's earlier reply parser, beside the live one of CANMaster13: loco speed, direction and
// function, system stop and go, and accessory positions. Nothing in the program calls it.
#include "links/BroadcastCU.h"

#include "can/ReceivedFrame.h"
#include "can/ReplySinks.h"
#include "links/LinkSettings.h"

void BroadcastCU::ParseReply_old(const QByteArray &frame)
{
    const ReceivedFrame f(frame);
    ReplyRoutes &routes = ReplyRoutes::get();
    switch (f.command) {
    case 0x04:
    case 0x05:
    case 0x06:
        // Speed, direction and function frames end here if the ID cannot be a loco's.
        if (!CheckLocalIDisValidVehicleID(f.uid))
            return;
        routes.locoWindows.forEach([&f](LocoWindowSink *w) {
            // Only the windows that show this loco react.
            if (w->GetUID() != f.uid)
                return;
            if (f.command == 0x04 && f.dlc >= 6) {
                const qint64 v = f.d[4] * 256 + f.d[5];
                // 500 / 8 is step 62, and 62 * 100 / 126 shows 49 percent. 1000 gives step 125 and
                // 99 percent; only values above 1000 reach step 126 and 100.
                const qint64 step = v < 8 ? 0 : (v <= 1000 ? v / 8 : 126);
                w->SetSpeed(step * 100 / 126, false);
            } else if (f.command == 0x05 && f.dlc >= 5 && f.d[4] >= 1) {
                // 3 flips the direction; 1 sets it to true and other values from 1 up to false.
                if (f.d[4] == 3)
                    w->ToggleDirection(false);
                else
                    w->SetDirection(f.d[4] == 1, false);
            } else if (f.command == 0x06 && f.dlc >= 6) {
                w->SetFunc(f.d[4], f.d[5] > 0, false);
            }
        });
        return;
    case 0x00:
        // Stop and go count only when sent to UID 0 with five data bytes.
        if (f.dlc != 5 || f.uid != 0)
            return;
        if (f.d[4] == 0x00)
            routes.locoWindows.forEach([](LocoWindowSink *w) { w->SetStop(false); });
        else if (f.d[4] == 0x01)
            routes.locoWindows.forEach([](LocoWindowSink *w) { w->SetGo(false); });
        return;
    case 0x0B: {
        // Frames with d[5] at 0 are ignored, so an output switched off changes no button.
        if (f.dlc < 6 || f.uid < 0x3000 || f.d[5] < 1 || f.d[4] > 3)
            return;
        const bool mm2 = f.uid <= 0x37FF;
        // Both ranges start at address 1: 0x3000 gives 1 and 0x37FF gives 2048, then 0x3800 gives
        // 1 again for DCC.
        const qint64 address = mm2 ? f.uid - 0x2FFF : f.uid - 0x37FF;
        const LinkSettings &s = pSettings;
        QObject *window = mm2 ? s.gWindowKeyboardMM2.data() : s.gWindowKeyboardDCC.data();
        // Null if no window is open or it is no KeyboardSink.
        KeyboardSink *k = window ? dynamic_cast<KeyboardSink *>(window) : nullptr;
        if (!k)
            return;
        switch (f.d[4]) {
        case 0: k->SetWeichenstellungOfButtonsRed(address); break;
        case 1: k->SetWeichenstellungOfButtonsGreen(address); break;
        case 2: k->SetWeichenstellungOfButtonsYellow(address); break;
        default: k->SetWeichenstellungOfButtonsBlue(address); break;
        }
        return;
    }
    default:
        return;
    }
}
