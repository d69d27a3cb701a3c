// The page tables of the block pages: for every value its element, first index, byte count,
// coding and the controls that show it, as the decoder's block layouts define them.
#include "mfx/MfxBlockValues.h"

namespace mfxblocks {
namespace {

using V = MfxBlockValue;
using R = MfxElementRef;

V one(int member, int group, MfxStartCV e, int index, unsigned flags = 0)
{
    V v;
    v.member = member;
    v.group = group;
    v.element = R::of(e);
    v.index = index;
    v.flags = flags;
    return v;
}

V wide(int member, int group, MfxStartCV e, int index, int bytes)
{
    V v = one(member, group, e, index);
    v.bytes = bytes;
    return v;
}

V withPopup(V v, const char *popup, int popupIndex = -1)
{
    v.popup = QString::fromLatin1(popup);
    v.popupIndex = popupIndex;
    return v;
}

V withBits(V v, const char *bits, int base = 0)
{
    v.bits = QString::fromLatin1(bits);
    v.bitsBase = base;
    return v;
}

MfxBlockSection section(const char *stem)
{
    MfxBlockSection s;
    const QString st = QString::fromLatin1(stem);
    s.group = QStringLiteral("GroupBox") + st;
    s.field = QStringLiteral("EditField") + st + QStringLiteral("CV");
    s.read = QStringLiteral("PushButton") + st + QStringLiteral("ReadCV");
    s.write = QStringLiteral("PushButton") + st + QStringLiteral("WriteCV");
    s.slider = QStringLiteral("Slider") + st + QStringLiteral("CV");
    return s;
}

} // namespace

const MfxBlockTable &TimerPage()
{
    static const MfxBlockTable table = [] {
        MfxBlockTable p;
        p.page = 5;
        p.canvas = QStringLiteral("CanvasTimer1");
        p.scrollBar = QStringLiteral("ScrollBarTimer1");
        MfxBlockSection timer = section("Timer");
        for (int k = 0; k < 4; ++k)
            timer.values << one(k, k, pTimerLine1CV, k + 1, V::Slider);
        MfxBlockSection random = section("Random");
        for (int k = 0; k < 3; ++k)
            random.values << one(k, k, pRandomLine1CV, k + 1, V::Slider);
        p.sections = {timer, random};
        p.calls = {MfxPageCall::EnableGroupBoxTimer, MfxPageCall::EnableGroupBoxRandom};
        p.receivers = {MfxPageValue::SetMFXTimerValue, MfxPageValue::SetMFXRandomValue};
        p.clearResetsSliders = true;
        return p;
    }();
    return table;
}

const MfxBlockTable &SoundPage()
{
    static const MfxBlockTable table = [] {
        MfxBlockTable p;
        p.page = 9;
        p.canvas = QStringLiteral("CanvasSounds");
        p.scrollBar = QStringLiteral("ScrollBarSounds");
        MfxBlockSection s = section("Sound");
        s.values = {
            one(0, 0, pSoundVolumeCV, 1, V::Slider),
            one(1, 1, pSoundModeCV, 1, V::Slider),
            one(2, 2, pSoundModeCV, 2, V::Slider),
            one(3, 3, pSoundSpeedCV, 1, V::Slider),
            one(4, 4, pSoundSpeedCV, 2, V::Slider),
            one(5, 5, pSoundRandomCV, 1, V::Slider),
            one(6, 6, pSoundRandomCV, 2, V::Slider),
            one(7, 7, pSoundBrakeCV, 1, V::Slider),
            one(8, 8, pSoundMysteryCV, 1, V::Slider),
            one(9, 9, pSoundMysteryCV, 2),
            one(10, 10, pSoundStatusMultiCV, 1, V::ReadOnly),
            one(11, 11, pSoundSyncroPantoCV, 1, V::Slider),
            one(12, 12, pSoundSyncroLastCV, 1, V::Slider),
            one(13, 13, pSoundBandwidthBrakesoundCV, 1, V::Slider),
            one(14, 14, pSoundAuslaufkorrCV, 1, V::Slider),
        };
        p.sections = {s};
        p.calls = {MfxPageCall::EnableGroupBoxSound, MfxPageCall::SoundModeCaptions};
        p.receivers = {MfxPageValue::SetMFXSoundValue};
        return p;
    }();
    return table;
}

const MfxBlockTable &SimulationPage()
{
    static const MfxBlockTable table = [] {
        MfxBlockTable p;
        p.page = 11;
        p.canvas = QStringLiteral("CanvasZuzizuviruSim");
        p.scrollBar = QStringLiteral("ScrollBarZuzizuviruSim");
        MfxBlockSection s = section("ZuzizuviruSim");
        s.values << one(0, 0, pZuzizuviruSimPlusModeCV, 1);
        for (int k = 0; k < 3; ++k)
            s.values << one(1 + k, 1, pZuzizuviruSimFuelActualCV, 1 + k, V::Slider);
        for (int k = 0; k < 3; ++k)
            s.values << wide(4 + k, 2, pZuzizuviruSimFuelCapacityCV, 1 + 2 * k, 2);
        for (int k = 0; k < 3; ++k)
            s.values << one(7 + k, 3, pZuzizuviruSimFuelFaktorCV, 1 + k, V::Slider);
        for (int k = 0; k < 2; ++k)
            s.values << one(10 + k, 4, pZuzizuviruSimFuelIntervallCV, 1 + k, V::Slider);
        for (int k = 0; k < 3; ++k)
            s.values << one(13 + k, 5, pZuzizuviruSimNotlaufschwelleCV, 1 + k, V::Slider);
        for (int k = 0; k < 2; ++k)
            s.values << one(16 + k, 6, pZuzizuviruSimNotlaufgeschwindigkeitCV, 1 + k, V::Slider);
        s.values << wide(19, 7, pZuzizuviruSimFahrdauerCV, 1, 4) << wide(20, 8, pZuzizuviruSimWegstreckeCV, 1, 4)
                 << wide(21, 9, pZuzizuviruSimLastCV, 1, 2) << wide(22, 10, pZuzizuviruSimGearCV, 1, 2)
                 << withPopup(wide(23, 11, pZuzizuviruSimFahrpulttypCV, 1, 2), "PopupMenuZuzizuviruFahrpulttyp");
        p.sections = {s};
        p.calls = {MfxPageCall::EnableGroupBoxZuzizuviruSim};
        p.receivers = {MfxPageValue::SetMFXZuzizuviruSimValue};
        p.clearResetsSliders = true;
        return p;
    }();
    return table;
}

const MfxBlockTable &SignalPage()
{
    static const MfxBlockTable table = [] {
        MfxBlockTable p;
        p.page = 12;
        p.canvas = QStringLiteral("CanvasSemaphoreKonfig");
        p.scrollBar = QStringLiteral("ScrollBarSemaphoreKonfig");
        MfxBlockSection s = section("SemaphoreKonfig");
        V flags = one(3, 3, pSemaphoreKonfigFlagsCV, 1);
        flags.bits = QStringLiteral("CheckBoxSemaphoreFlagsBit");
        V position = wide(21, 21, pSemaphoreKonfigDrehscheibePositionCV, 1, 2);
        position.coding = V::ByteFields;
        V sidings = wide(22, 22, pSemaphoreKonfigDrehscheibeAnschluesseCV, 1, 30);
        sidings.coding = V::Custom;
        s.values = {
            wide(0, 0, pSemaphoreKonfigAddrCV, 1, 2),
            wide(1, 1, pSemaphoreKonfigVorsignalAddrCV, 1, 2),
            one(2, 2, pSemaphoreKonfigSubAddrCV, 1, V::ReadOnly),
            flags,
            one(4, 4, pSemaphoreKonfigLEDPWMCV, 1, V::Slider),
            withPopup(one(5, 5, pSemaphoreKonfigMastTypCV, 1), "PopupMenuSemaphoreMastTypMain"),
            withPopup(one(6, 6, pSemaphoreKonfigMastTypCV, 2), "PopupMenuSemaphoreMastTypVorsignal"),
        };
        for (int k = 7; k <= 14; ++k)
            s.values << withPopup(one(k, k, pSemaphoreKonfigKonfigurationCV, k - 6),
                                  "PopupMenuSemaphoreKonfigurationsListe", k - 7);
        s.values << withPopup(one(15, 15, pSemaphoreKonfigBewegungCV, 1), "PopupMenuSemaphoreBewegungsmuster")
                 << one(16, 16, pSemaphoreKonfigFluegelOffsetCV, 1) << one(17, 17, pSemaphoreKonfigFluegelOffsetCV, 2)
                 << one(18, 18, pSemaphoreKonfigFluegelKalibrCV, 1) << one(19, 19, pSemaphoreKonfigFluegelKalibrCV, 2)
                 << withPopup(one(20, 20, pSemaphoreKonfigModusPresetM83CV, 1), "PopupMenuSemaphoreModusPresetM83")
                 << position << sidings;
        p.sections = {s};
        p.calls = {MfxPageCall::EnableGroupBoxSemaphoreKonfig};
        p.receivers = {MfxPageValue::SetMFXSemaphoreKonfigValue};
        p.clearResetsSliders = true;   // the LED brightness slider goes back to 0
        return p;
    }();
    return table;
}

const MfxBlockTable &ServoPage()
{
    static const MfxBlockTable table = [] {
        MfxBlockTable p;
        p.page = 13;
        p.canvas = QStringLiteral("CanvasSemaphoreServo");
        p.scrollBar = QStringLiteral("ScrollBarSemaphoreServo");
        MfxBlockSection setting = section("SemaphoreServo");
        setting.slider.clear();
        setting.values = {one(0, 0, pSemaphoreServoStuetzProIntCV, 1)};
        // The two servo curves: a list each, read and written by its own buttons; the element
        // holds 32 bytes, the list shows the first 16.
        MfxBlockSection curves;
        curves.group = QStringLiteral("GroupBoxSemaphoreServo");
        curves.read = QStringLiteral("PushButtonServoReadAllServoCV");
        curves.write = QStringLiteral("PushButtonServoWriteSelectedServoCV");
        for (int n = 0; n < 2; ++n) {
            V v;
            v.member = n;
            v.group = n + 1;
            v.element = R::of(pSemaphoreServoServoCV, n);
            v.index = 1;
            v.bytes = 32;
            v.coding = V::Custom;
            curves.values << v;
        }
        p.sections = {setting, curves};
        p.calls = {MfxPageCall::EnableGroupBoxSemaphoreServo};
        p.receivers = {MfxPageValue::SetMFXSemaphoreServoValue};
        return p;
    }();
    return table;
}

const MfxBlockTable &TelemetryPage()
{
    static const MfxBlockTable table = [] {
        MfxBlockTable p;
        p.page = 14;
        p.canvas = QStringLiteral("CanvasTelemetry");
        p.scrollBar = QStringLiteral("ScrollBarTelemetry");
        MfxBlockSection s = section("Telemetry");
        s.slider.clear();
        s.values = {wide(0, 0, pTelemetryBetriebsdauerCV, 1, 4), wide(1, 1, pTelemetryFahrdauerCV, 1, 4),
                    wide(2, 2, pTelemetryWegstreckeCV, 1, 4), wide(3, 3, pTelemetryEmpfangsfehlerCV, 1, 2)};
        p.sections = {s};
        p.calls = {MfxPageCall::EnableGroupBoxTelemetry};
        p.receivers = {MfxPageValue::SetMFXTelemetrieInfoValue};
        return p;
    }();
    return table;
}

const MfxBlockTable &LegacyPage()
{
    static const MfxBlockTable table = [] {
        MfxBlockTable p;
        p.page = 7;
        p.canvas = QStringLiteral("CanvasLegacyAnalog");
        p.scrollBar = QStringLiteral("ScrollBarLegacyAnalog");
        MfxBlockSection s = section("Legacy");
        s.slider.clear();
        // Group g: buttons 4g + element, fields from 14g; each field holds one byte. The
        // Function element fills the lowest function rows, the Address or Speed element the
        // value row from its first field.
        for (int g = 0; g < 5; ++g) {
            const int rows = g < 4 ? 8 : 2;
            const struct { MfxStartCVArray element; int field; int bytes; unsigned flags; } elements[] = {
                {pLegacyGroupStartCV, 0, 1, V::ReadOnly},
                {pLegacyFlagsCV, 1, 1, 0},
                {pLegacyFunctionCV, 2, rows, V::SizedByElement | V::LastBytes},
                {pLegacyValueCV, 2 + rows, 4, V::SizedByElement},
            };
            for (int e = 0; e < 4; ++e) {
                V v;
                v.member = 4 * g + e;
                v.group = g;
                v.field = 14 * g + elements[e].field;
                v.element = R::of(elements[e].element, g);
                v.bytes = elements[e].bytes;
                v.coding = V::ByteFields;
                v.flags = elements[e].flags;
                s.values << v;
            }
        }
        p.sections = {s};
        p.calls = {MfxPageCall::EnableGroupBoxLegacy};
        p.receivers = {MfxPageValue::SetMFXLegacyValue};
        return p;
    }();
    return table;
}

const MfxBlockTable &MiscPage()
{
    static const MfxBlockTable table = [] {
        MfxBlockTable p;
        p.page = 10;
        p.canvas = QStringLiteral("CanvasMisc");
        p.scrollBar = QStringLiteral("ScrollBarMisc");
        MfxBlockSection s = section("Misc");
        s.slider.clear();
        s.values = {
            withBits(one(0, 0, pMiscPersistenceCV, 1), "CheckBoxMiscPersistenceBit"),
            withBits(one(1, 1, pMiscPreserveCV, 1), "CheckBoxMiscPreserveDirection"),
            withBits(one(2, 2, pMiscPorts1CV, 1), "CheckBoxMiscPorts1Bit"),
            withBits(one(3, 3, pMiscPorts2CV, 1), "CheckBoxMiscPorts2Bit"),
            withBits(one(4, 4, pMiscPorts3CV, 1), "CheckBoxMiscPorts3Bit"),
            withBits(one(5, 5, pMiscPorts4CV, 1), "CheckBoxMiscPorts4Bit"),
        };
        // The four current thresholds of the OC-Info element share group 6.
        for (int j = 0; j < 4; ++j)
            s.values << one(6 + j, 6, pMiscOCinfoCV, 1 + j);
        s.values << one(10, 7, pMiscOCTresholdCV, 1)
                 << withBits(one(11, 8, pMiscPortsOCErrorInfoCV, 1), "CheckBoxMiscErrorInfoBit");
        p.sections = {s};
        p.calls = {MfxPageCall::EnableGroupBoxMisc};
        p.receivers = {MfxPageValue::SetMFXMiscValue};
        return p;
    }();
    return table;
}

const MfxBlockTable &EnergyPage()
{
    static const MfxBlockTable table = [] {
        MfxBlockTable p;
        p.page = 15;
        p.canvas = QStringLiteral("CanvasEnergy");
        p.scrollBar = QStringLiteral("ScrollBarEnergy");
        MfxBlockSection s = section("Energy");
        s.slider.clear();
        // The four flag bytes: box 8 k + n shows bit n of byte k.
        for (int k = 0; k < 4; ++k)
            s.values << withBits(one(k, 0, pEnergyConfigFlagsCV, k + 1), "CheckBoxBufferEnergyCV", 8 * k);
        for (int k = 4; k <= 6; ++k)
            s.values << one(k, 1, pEnergyWegeCV, k - 3);
        for (int k = 7; k <= 9; ++k)
            s.values << one(k, 2, pEnergyZeitenCV, k - 6);
        s.values << one(10, 3, pEnergyFaktorCV, 1) << one(11, 4, pEnergyWaitCV, 1) << one(12, 4, pEnergyWaitCV, 2);
        p.sections = {s};
        p.calls = {MfxPageCall::EnableGroupBoxEnergy};
        p.receivers = {MfxPageValue::SetMFXEnergyInfoValue};
        return p;
    }();
    return table;
}

const MfxBlockTable &SusiPage()
{
    static const MfxBlockTable table = [] {
        MfxBlockTable p;
        p.page = 16;
        p.canvas = QStringLiteral("CanvasSUSI");
        p.scrollBar = QStringLiteral("ScrollBarSUSI");
        MfxBlockSection s = section("Susi");
        s.group = QStringLiteral("GroupBoxSUSI");
        s.slider.clear();
        // The participant number is only read here.
        s.values = {one(0, 0, pSusiTeilnehmerNrCV, 1, V::ReadOnly), one(1, 1, pSusiCV1020CV, 1),
                    one(2, 2, pSusiCV1021CV, 1)};
        // The forty CVs of SUSI modules 1 to 3, one list each.
        for (int n = 1; n <= 3; ++n) {
            V v;
            v.member = 2 + n;
            v.group = 2 + n;
            v.element = R::of(pSusiSlaveCV, n);
            v.index = 1;
            v.bytes = 40;
            v.coding = V::Custom;
            s.values << v;
        }
        p.sections = {s};
        p.calls = {MfxPageCall::EnableGroupBoxSUSI};
        p.receivers = {MfxPageValue::SetMFXSusiInfoValue};
        return p;
    }();
    return table;
}

} // namespace mfxblocks
