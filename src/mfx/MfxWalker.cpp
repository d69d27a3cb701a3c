/*
 * Walks the CV structure of an mfx decoder request by request, fills the decoder model and hands
 * requests, page calls, list changes and the outcome to the host. The functions at the top turn a
 * block and an element type into a name, a size, a start CV and page calls. A walk goes from the
 * root description over the root elements and group offsets to the group descriptions, then
 * through the selected blocks; answers come back through the SetMFX methods, which ask for the
 * next step. The pending flag gates this: without it answers still update the model but request
 * nothing more.
 */
#include "mfx/MfxWalker.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "mfx/MfxDecoderModel.h"
#include "mfx/MfxEngine.h"
#include "mfx/MfxStatusTexts.h"

#include <algorithm>

namespace {

QString sizeText(qint64 size) { return size == 1 ? QStringLiteral("1 Byte") : QString::number(size) + QStringLiteral(" Bytes"); }

MfxPageCall call(MfxPageCall::Kind kind, QList<qint64> args, const QString &name = {})
{
    return MfxPageCall{kind, std::move(args), name};
}

// A startCV of -1 means the element has no single slot of its own among the model's start CVs;
// recordBlockElement then writes none from here, though for some blocks it files the CV in an
// array itself.
MfxElementInfo element(const QString &name, qint64 size, int startCV = -1, QList<MfxPageCall> calls = {})
{
    MfxElementInfo e;
    e.name = name;
    e.size = size;
    e.sizeText = sizeText(size);
    e.startCV = startCV;
    e.calls = std::move(calls);
    return e;
}

// Only the name is set, the rest keeps the defaults of MfxElementInfo. An unknown type does not
// end a walk: blockTail goes on to the next CV whatever was recorded.
MfxElementInfo unknown()
{
    MfxElementInfo e;
    e.name = QStringLiteral("unknown");
    return e;
}

using K = MfxPageCall::Kind;

MfxElementInfo motor(qint64 type, qint64 version, qint64 cv)
{
    // After cv come the first and last field, the index of the first byte and the bytes per field,
    // which together have to cover the element's size. Type 29 with its 5 bytes takes fields 25 to
    // 27 with one byte each from index 1, then field 28 with two bytes from index 4.
    auto m = [cv](qint64 fg, qint64 lg, qint64 fi, qint64 n) {
        return call(K::EnableGroupBoxMotor, {cv, fg, lg, fi, n});
    };
    switch (type) {
    case 16: return element("Info", 1);
    case 17: return element("Typ", 1, pMotorTypeCV, {m(23, 23, 1, 1)});
    case 18: return element("PWM", 2, pMotorPWMCV, {m(20, 20, 1, 2)});
    case 19: return element("Xcel", 2, pMotorXcelCV, {m(2, 3, 1, 1)});
    case 20: return element("Trim", 2, pMotorTrimCV, {m(4, 5, 1, 1)});
    case 21: {
        // Below version 2 the 4 bytes go to fields 6 to 9, from version 2 on the 9 bytes go to
        // fields 6 to 14. Field 15 already belongs to type 28, so a larger size here would run
        // into it.
        const qint64 size = version < 2 ? 4 : 9;
        return element("Control", size, pMotorControlCV, {m(6, 5 + size, 1, 1)});
    }
    case 22: return element("Brake", 1, pMotorBrakeCV, {m(22, 22, 1, 1)});
    // The 28 bytes are split: indexes 1 and 2 go to fields 0 and 1, the other 26 from index 3 on
    // go out under 999.
    case 23: return element("Speed table", 28, pMotorSpeedTableCV, {m(0, 1, 1, 1), m(999, 999, 3, 26)});
    case 24: return element("Gear", 2, pMotorGearCV, {m(24, 24, 1, 2)});
    case 25: return element("Direction", 1, pMotorDirectionCV, {m(21, 21, 1, 1)});
    case 26: return element("Regler-Analog", 2, pMotorReglerAnalogCV, {m(18, 18, 1, 2)});
    case 27: return element("Regler-Info", 2, pMotorReglerTypCV, {m(19, 19, 1, 2)});
    case 28: return element("Extended 1Ch", 4, pMotorExtendedCV, {m(15, 15, 1, 1), m(16, 16, 2, 2), m(17, 17, 4, 1)});
    case 29: return element("Distance", 5, pMotorDistanceCV, {m(25, 27, 1, 1), m(28, 28, 4, 2)});
    case 30: return element("Extended 1Eh", 2, pMotor1ECV, {m(32, 33, 1, 1)});
    case 31: return element("Braking distance", 3, pMotorBrakeDistanceCV, {m(29, 29, 1, 1), m(30, 30, 2, 1), m(31, 31, 3, 1)});
    case 32: return element("ABC braking", 1, pMotorBrakeABCCV, {m(34, 34, 1, 1)});
    case 33: return element("SX braking speed", 1, pMotorBrakeSXCV, {m(35, 35, 1, 1)});
    case 34: return element("ControlInfoMT", 5, pMotorControlInfoMTCV, {m(36, 40, 1, 1)});
    default: return unknown();
    }
}

// The legacy group and its call are decided by the walker (they depend on the groups opened).
MfxElementInfo legacy(qint64 type, qint64 version, qint64 row)
{
    switch (type) {
    case 16: return element("Info", 1);
    case 17: return element("Flags", 1);
    // The row counts from 0, so in version 2 the rows 0 to 16 get 8 bytes and row 17 and later get
    // 2. In other versions the row does not matter.
    case 18: return element("Function", version == 2 && row <= 16 ? 8 : 2);
    case 19: return element("Address", 4);
    case 20: return element("Speed", 2);
    default: return unknown();
    }
}

MfxElementInfo misc(qint64 type, qint64 cv)
{
    auto g = [cv](qint64 group) { return call(K::EnableGroupBoxMisc, {group, cv, 1, 1}); };
    switch (type) {
    case 16: return element("Persistence", 1, pMiscPersistenceCV, {g(0)});
    case 17: return element("Preserve", 1, pMiscPreserveCV, {g(1)});
    case 18: return element("Ports v1", 1, pMiscPorts1CV, {g(2)});
    case 19: return element("OC-Info", 4, pMiscOCinfoCV, {g(6)});
    case 20: return element("Ports v2", 1, pMiscPorts2CV, {g(3)});
    case 21: return element("Overcurrent threshold", 1, pMiscOCTresholdCV, {g(7)});
    case 22: return element("Error info", 1, pMiscPortsOCErrorInfoCV, {g(8)});
    case 23: return element("Ports v3", 1, pMiscPorts3CV, {g(4)});
    case 24: return element("Ports v4", 1, pMiscPorts4CV, {g(5)});
    default: return unknown();
    }
}

MfxElementInfo sound(qint64 type, qint64 cv)
{
    auto s = [cv](qint64 group, qint64 index) { return call(K::EnableGroupBoxSound, {group, cv, index}); };
    switch (type) {
    case 16: return element("Volume", 1, pSoundVolumeCV, {s(0, 1)});
    // Both types share one start CV and the same two fields, so the type itself goes along in a
    // third call, by which the page can tell them apart.
    case 17:
    case 18:
        return element("Mode", 2, pSoundModeCV, {s(1, 1), s(2, 2), call(K::SoundModeCaptions, {type})});
    case 19: return element("Speed", 2, pSoundSpeedCV, {s(3, 1), s(4, 2)});
    case 20: return element("Random", 2, pSoundRandomCV, {s(5, 1), s(6, 2)});
    case 21: return element("Brake", 1, pSoundBrakeCV, {s(7, 1)});
    case 22: return element("Misc", 2, pSoundMysteryCV, {s(8, 1), s(9, 2)});
    // Without a start CV and page calls the element is only listed with its name and size.
    case 23: return element("Equalizer", 32);
    case 24: return element("Sync panto", 1, pSoundSyncroPantoCV, {s(11, 1)});
    case 25: return element("Sync last", 1, pSoundSyncroLastCV, {s(12, 1)});
    case 26: return element("Bandwith brakesound", 1, pSoundBandwidthBrakesoundCV, {s(13, 1)});
    case 27: return element("Auslaufkorr.", 1, pSoundAuslaufkorrCV, {s(14, 1)});
    case 29: return element("Status multi", 1, pSoundStatusMultiCV, {s(10, 1)});
    default: return unknown();
    }
}

MfxElementInfo mapping(qint64 type, qint64 cv)
{
    switch (type) {
    case 16: return element("Info", 3);
    case 18: return element("Forward", 4);
    case 19: return element("Reverse", 4);
    // The last two numbers match the size counted from 0: 4 bytes give 0 to 3 here, the 3 bytes of
    // type 35 give 0 to 2.
    case 33: return element("Timer", 4, pTimerLine1CV, {call(K::EnableGroupBoxTimer, {cv, 0, 3})});
    case 34: return element("Mapping", 48);
    case 35: return element("Random", 3, pRandomLine1CV, {call(K::EnableGroupBoxRandom, {cv, 0, 2})});
    default: return unknown();
    }
}

MfxElementInfo mappingFunctions(qint64 type, qint64 cv)
{
    switch (type) {
    case 16: return element("Motorized", 1);
    case 17: return element("Functionset", 16, pOffsetFuncSetCV);
    case 18: return element("Command analog", 3, pOffsetFuncCmdAnalogCV, {call(K::EnableGroupBoxCmdAnalog, {cv, 1, 3})});
    default: return unknown();
    }
}

// Start CVs of block 6 are recorded by the walker (they depend on the version and a counter).
MfxElementInfo mappingInputs(qint64 type, qint64 version, qint64 sensorCounter)
{
    // Types 16 to 18 name different inputs, mostly of other sizes, before version 2 and from it
    // on; recordBlockElement splits at the same version and has to stay in step. From type 19 on
    // the version plays no part.
    const bool v1 = version < 2;
    switch (type) {
    case 16: return v1 ? element("Stand", 1) : element("'Physical' Input v4", 2);
    case 17: return v1 ? element("Drive", 1) : element("'Logic' Input v4", 4);
    case 18:
        // The counter holds the sensors filed before this one, so the first, with counter 0,
        // becomes "Sensor 1". It must therefore be raised only after the element was described.
        return v1 ? element(QStringLiteral("Sensor ") + QString::number(sensorCounter + 1), 1)
                  : element("'Sound' Input v4", 2);
    case 19: return element("Servo Nr v4", 2);
    case 20: return element("Timer v4", 2);
    case 22: return element("'AND' Input v4", 2);
    case 23: return element("'OR' Input v4", 2);
    case 24: return element("'XOR' Input v4", 2);
    case 25: return element("'Flip-Flop' Input v4", 4);
    case 26: return element("Bus-Function v4", 2);
    case 27: return element("Sensor v4", 2);
    case 28: return element("Always v4", 1);
    case 29: return element("Random v4", 4);
    case 30: return element("Wuff1 v4", 1);
    case 31: return element("Wuff2 v4", 1);
    case 32: return element("Funktionen v4", 2);
    case 33: return element("AltMotorSound v4", 1);
    default: return unknown();
    }
}

MfxElementInfo outputs(qint64 type, qint64 version, qint64 cv, qint64 start)
{
    MfxElementInfo e;
    switch (type) {
    case 16:
        e = version >= 3 ? element("Physical v4", 6) : version == 2 ? element("Physical", 4) : element("Physical", 3);
        break;
    case 17: e = version < 3 ? element("Logical", 2) : element("Logical v4", 3); break;
    case 18: e = version < 3 ? element("Sound", 2) : element("Sound v4", 3); break;
    case 19: e = element("Servo v4", 2); break;
    case 20: e = element("Timer v4", 2); break;
    case 21: e = element("Light Hobby", 1); break;
    case 22: e = element("'AND' Output v4", 2); break;
    case 23: e = element("'OR' Output v4", 2); break;
    case 24: e = element("'XOR' Output v4", 2); break;
    case 25: e = element("'Flip-Flop' Output v4", 4); break;
    case 26: e = element("Bus-Function v4", 2); break;
    default: return unknown();
    }
    // The elements follow the block's description CV directly, so cv - start is the element's
    // number counted from 1: with start 200 the element at CV 203 is number 3. The call is built
    // after the switch because it needs the size chosen there.
    e.calls = {call(K::EnableOutputs, {cv, cv - start, type, e.size})};
    return e;
}

MfxElementInfo simulation(qint64 type, qint64 cv)
{
    struct Row { const char *name; qint64 size; MfxStartCV startCV; qint64 group; };
    // A row's place is its type minus 16, while the group number follows an order of its own: type
    // 25 takes rows[9], "Fuel intervall", with group 4. New rows go at the end, and the upper
    // limit below must grow with them.
    static const Row rows[] = {
        {"Fuel actual", 3, pZuzizuviruSimFuelActualCV, 1},
        {"Fuel capacity", 6, pZuzizuviruSimFuelCapacityCV, 2},
        {"Consump. rate", 3, pZuzizuviruSimFuelFaktorCV, 3},
        {"Fuel reserve", 3, pZuzizuviruSimNotlaufschwelleCV, 5},
        {"Speed empty", 2, pZuzizuviruSimNotlaufgeschwindigkeitCV, 6},
        {"Seconds", 4, pZuzizuviruSimFahrdauerCV, 7},
        {"Distance", 4, pZuzizuviruSimWegstreckeCV, 8},
        {"Last", 2, pZuzizuviruSimLastCV, 9},
        {"Gear", 2, pZuzizuviruSimGearCV, 10},
        {"Fuel intervall", 2, pZuzizuviruSimFuelIntervallCV, 4},
        {"Plus-Mode", 1, pZuzizuviruSimPlusModeCV, 0},
        {"Fahrpulttyp", 2, pZuzizuviruSimFahrpulttypCV, 11},
    };
    if (type < 16 || type > 27)
        return unknown();
    const Row &r = rows[type - 16];
    return element(QString::fromLatin1(r.name), r.size, r.startCV,
                   {call(K::EnableGroupBoxZuzizuviruSim, {r.group, cv, r.size})});
}

MfxElementInfo signal(qint64 type, qint64 cv)
{
    // One call covers fields first to last with count bytes each, from index 1: type 32 spreads
    // its 8 bytes over fields 7 to 14, while type 35 puts all 30 into field 22.
    auto s = [cv](qint64 first, qint64 last, qint64 count) {
        return call(K::EnableGroupBoxSemaphoreKonfig, {cv, first, last, 1, count});
    };
    const QString fl = QStringLiteral("Fl") + Sonderzeichen::ckue;
    switch (type) {
    case 16: return element("Flags", 1, pSemaphoreKonfigFlagsCV, {s(3, 3, 1)});
    case 17: return element("Address", 2, pSemaphoreKonfigAddrCV, {s(0, 0, 2)});
    case 18: return element("Count subaddr.", 1, pSemaphoreKonfigSubAddrCV, {s(2, 2, 1)});
    case 19: return element("Automaten", 4);
    case 20: return element("Automat-Typ", 1);
    case 21: return element("Bewegungsmuster", 1, pSemaphoreKonfigBewegungCV, {s(15, 15, 1)});
    case 22: return element("LED-PWM", 1, pSemaphoreKonfigLEDPWMCV, {s(4, 4, 1)});
    case 23: return element(fl + QStringLiteral("gel-Offset"), 2, pSemaphoreKonfigFluegelOffsetCV, {s(16, 17, 1)});
    case 24: return element(fl + QStringLiteral("gel-Kalibrierung"), 2, pSemaphoreKonfigFluegelKalibrCV, {s(18, 19, 1)});
    case 25: return element("Signaltyp", 2, pSemaphoreKonfigMastTypCV, {s(5, 6, 1)});
    case 32: return element("Konfiguration", 8, pSemaphoreKonfigKonfigurationCV, {s(7, 14, 1)});
    case 33: return element("Vorsignal-Addr.", 2, pSemaphoreKonfigVorsignalAddrCV, {s(1, 1, 2)});
    case 34: return element("Modus Preset M83", 1, pSemaphoreKonfigModusPresetM83CV, {s(20, 20, 1)});
    case 35: return element("Turnt. sidings", 30, pSemaphoreKonfigDrehscheibeAnschluesseCV, {s(22, 22, 30)});
    case 36: return element("Turnt. position", 2, pSemaphoreKonfigDrehscheibePositionCV, {s(21, 21, 2)});
    default: return unknown();
    }
}

// The servo slots are arrays; the walker stores them.
MfxElementInfo servo(qint64 type, qint64 cv)
{
    auto s = [cv](qint64 group, qint64 size) {
        return call(K::EnableGroupBoxSemaphoreServo, {cv, group, group, size});
    };
    switch (type) {
    case 16:
        return element(QStringLiteral("St") + Sonderzeichen::ckue + QStringLiteral("tz. pro Int."), 1,
                       pSemaphoreServoStuetzProIntCV, {s(0, 1)});
    case 17: return element("Servo left", 32, -1, {s(1, 32)});
    case 18: return element("Servo right", 32, -1, {s(2, 32)});
    default: return unknown();
    }
}

MfxElementInfo telemetry(qint64 type, qint64 cv)
{
    auto t = [cv](qint64 group, qint64 size) { return call(K::EnableGroupBoxTelemetry, {group, cv, size}); };
    switch (type) {
    case 16: return element("Betriebsdauer", 4, pTelemetryBetriebsdauerCV, {t(0, 4)});
    case 17: return element("Fahrdauer", 4, pTelemetryFahrdauerCV, {t(1, 4)});
    case 18: return element("Wegstrecke", 4, pTelemetryWegstreckeCV, {t(2, 4)});
    case 19: return element("Empfangsfehler", 2, pTelemetryEmpfangsfehlerCV, {t(3, 2)});
    default: return unknown();
    }
}

MfxElementInfo energy(qint64 type, qint64 cv)
{
    auto e = [cv](qint64 group, qint64 size) { return call(K::EnableGroupBoxEnergy, {group, cv, size}); };
    switch (type) {
    case 16: return element("Energy Flags", 4, pEnergyConfigFlagsCV, {e(0, 4)});
    case 17: return element("Energy Wege", 3, pEnergyWegeCV, {e(1, 3)});
    case 18: return element("Energy Zeiten", 3, pEnergyZeitenCV, {e(2, 3)});
    case 19: return element("Energy Pegel", 1, pEnergyFaktorCV, {e(3, 1)});
    case 20: return element("Energy WaitBuffer", 2, pEnergyWaitCV, {e(4, 2)});
    default: return unknown();
    }
}

// The slave slots are an array; the walker stores them.
MfxElementInfo susi(qint64 type, qint64 cv)
{
    auto s = [cv](qint64 group, qint64 size) { return call(K::EnableGroupBoxSUSI, {group, cv, size}); };
    switch (type) {
    case 16: return element("Susi Teilnehmer", 1, pSusiTeilnehmerNrCV, {s(0, 1)});
    case 17: return element("Susi Slave #1", 40, -1, {s(3, 40)});
    case 18: return element("Susi Slave #2", 40, -1, {s(4, 40)});
    case 19: return element("Susi Slave #3", 40, -1, {s(5, 40)});
    case 20: return element("Susi CV 1020", 1, pSusiCV1020CV, {s(1, 1)});
    case 21: return element("Susi CV 1021", 1, pSusiCV1021CV, {s(2, 1)});
    default: return unknown();
    }
}

MfxElementInfo root(qint64 type)
{
    // Indexed by type minus 16, in the same order as the names in RootElementName. The -1 is type
    // 23, the "Blocks" element, whose CV CheckM4ValidElements keeps in
    // pIdentifiedRootGroupOffsetCV instead.
    static const int startCVs[] = {pRootProduktCV, pRootProductionCV, pRootBootcodeCV, pRootApplcodeCV,
                                   pRootProtocolCV, pRootGroupCV, pRootTargetCV, -1,
                                   pRootNameCV, pRootUserCV, pRootAuthCV, pRootGPProductCV};
    MfxElementInfo e;
    e.name = MfxWalker::RootElementName(type);
    if (type >= 16 && type <= 27)
        e.startCV = startCVs[type - 16];
    return e;
}

} // namespace

MfxWalker::MfxWalker(MfxDecoderModel &model, Host &host) : pModel(model), pHost(host) {}

QString MfxWalker::RootElementName(qint64 type)
{
    static const char *const names[] = {"Product", "Production", "Bootcode", "Applicationcode",
                                        "Protocol", "Group", "Target", "Blocks",
                                        "Name", "User", "Auth", "Hardcode"};
    if (type >= 16 && type <= 27)
        return QString::fromLatin1(names[type - 16]);
    return QStringLiteral("unknown");
}

QString MfxWalker::TypeText(qint64 type)
{
    // Type 16 gives "16 (10h)".
    return QString::number(type) + QStringLiteral(" (") + MfxHex(type) + QStringLiteral("h)");
}

// Picks the table for the block, with -1 for the root, and changes nothing in the model. Each
// table takes only what it depends on: the row matters to block 1 alone, the sensor counter to
// block 6, the block's start CV to block 7.
MfxElementInfo MfxWalker::DescribeElement(int block, qint64 type, qint64 version, qint64 row,
                                          qint64 sensorCounter, qint64 cv, qint64 blockStartCV)
{
    switch (block) {
    case -1: return root(type);
    case 0: return motor(type, version, cv);
    case 1: return legacy(type, version, row);
    case 2: return misc(type, cv);
    case 3: return sound(type, cv);
    case 4: return mapping(type, cv);
    case 5: return mappingFunctions(type, cv);
    case 6: return mappingInputs(type, version, sensorCounter);
    case 7: return outputs(type, version, cv, blockStartCV);
    case 8: return simulation(type, cv);
    case 9: return signal(type, cv);
    case 10: return servo(type, cv);
    case 11: return telemetry(type, cv);
    case 12: return energy(type, cv);
    case 13: return susi(type, cv);
    default: return unknown();
    }
}

// --- the structure read ---

void MfxWalker::Start()
{
    // What an earlier walk left is dropped first, since old ranges in pWalked would raise false
    // overlaps. The pending flag has to be up before the request goes out, or the answers would
    // fill in the root description and the walk would end there without a report.
    pModel.InitPrivateM4CVProperties();
    pModel.InitListBoxM4RootBlockbeschreibung();
    pModel.pWaitingForThisCVBlockDescription = -1;
    pModel.pIdentifiedRootGroupOffsetCV = -1;
    pWalked.clear();
    thisReadingIsPending = true;
    // The list codes are -3 for the root description, -2 for the group offsets, -1 for the root
    // elements, and from 0 on the block of that number.
    pHost.structureChanged(-3);
    pHost.request(MfxStep::description(0));
}

// Starts a walk from group offsets the caller already has, so the root description, the root
// elements and the offsets themselves are not requested. Offsets after the sixteenth are ignored.
// The rows must all exist before the first offset is set, because SetMFXGroupOffsets recognises
// the last one by the row count.
void MfxWalker::StartShortWay(const QList<qint64> &groupOffsets)
{
    pModel.InitPrivateM4CVProperties();
    pModel.InitListBoxM4RootBlockbeschreibung();
    pModel.rootElements.clear();
    pModel.groupOffsets.clear();
    for (int n = 0; n < groupOffsets.size() && n < 16; ++n) {
        MfxGroupOffsetRow row;
        row.label = QStringLiteral("Block ") + QString::number(n + 2);
        pModel.groupOffsets.append(row);
    }
    pModel.pWaitingForThisCVBlockDescription = -1;
    pModel.pIdentifiedRootGroupOffsetCV = -1;
    pWalked.clear();
    thisReadingIsPending = true;
    pHost.structureChanged(-3);
    pHost.structureChanged(-1);
    // The last offset runs the group check, which asks for the first group's description.
    for (int n = 0; n < pModel.groupOffsets.size(); ++n)
        SetMFXGroupOffsets(n + 1, groupOffsets[n]);
    // With no rows the loop above does not run, so nothing reaches the group check that would go
    // on or stop. Without this call the host would wait for a finish that does not come.
    if (pModel.groupOffsets.isEmpty())
        stopWalk();
}

// Takes one byte of the root description, kept as decimal text. Byte 5 starts the check, which
// also looks at bytes 0 to 2, so it has to arrive last.
void MfxWalker::SetMFXRootBlockbeschreibung(qint64 index, qint64 value)
{
    if (index < 0 || index >= qint64(pModel.rootDescription.size()))
        return;
    pModel.rootDescription[size_t(index)] = QString::number(value);
    pHost.structureChanged(-3);
    if (index == 5) {
        pHost.pageCall(MfxPageCall{MfxPageCall::EnableGroupBoxRootInfoFirmware, {1}, {}});
        CheckM4ValidBlockbeschreibung();
    }
}

void MfxWalker::CheckM4ValidBlockbeschreibung()
{
    const auto &d = pModel.rootDescription;
    // Text that is no number converts to 0 and so fails the count test below.
    const qint64 count = d[5].toLongLong();
    if (d[0] == QLatin1String("1") && d[1] == QLatin1String("1") && d[2] == QLatin1String("1") && count >= 1) {
        pModel.pRootBlockStartCV = 0;
        pModel.pRootBlockCount = count;
        // CV 0 holds the description, the root elements follow at CVs 1 to count; a count of 12
        // claims 1 to 12. Later blocks are tested against this range. The assignment also drops
        // ranges from before.
        pWalked = {{1, count}};
        pModel.rootElements.clear();
        pHost.structureChanged(-1);
        if (!thisReadingIsPending)
            return;
        requestElement(1);
        return;
    }
    pModel.InitListBoxM4RootElements(0, 1);
    pHost.structureChanged(-1);
    stopWalk();
}

void MfxWalker::CheckM4ValidElements()
{
    int blocksRow = -1;
    for (int r = 0; r < pModel.rootElements.size(); ++r) {
        MfxDirectoryRow &row = pModel.rootElements[r];
        row.name = RootElementName(row.type);
        // If several rows have type 23, the last one wins.
        if (row.type == 23)
            blocksRow = r;
    }
    pHost.structureChanged(-1);
    // Both cases can share this branch because stopWalk does nothing when no walk is pending: a
    // missing "Blocks" element ends a running walk, and a late answer outside a walk causes no
    // report.
    if (blocksRow < 0 || !thisReadingIsPending) {
        stopWalk();
        return;
    }
    pModel.InitListBoxM4RootGroupOffsets();
    pModel.pIdentifiedRootGroupOffsetCV = pModel.rootElements[blocksRow].cv;
    pHost.structureChanged(-2);
    // Index 0 of an element is its type, so the offsets start at index 1, which is also how
    // SetMFXGroupOffsets counts them.
    pHost.request(MfxStep::read(pModel.pIdentifiedRootGroupOffsetCV, 1, 16));
}

void MfxWalker::SetMFXGroupOffsets(qint64 index, qint64 value)
{
    if (index < 1 || index > pModel.groupOffsets.size())
        return;
    MfxGroupOffsetRow &row = pModel.groupOffsets[index - 1];
    if (value != 0) {
        // An offset counts in steps of four CVs: 3 becomes "3h => CV 12", and the group's
        // description is then read at CV 12.
        row.offsetText = MfxHex(value) + QStringLiteral("h => CV ") + QString::number(value * 4);
        row.descriptionCV = value * 4;
    } else {
        // Zero marks an unused slot. The emptied offsetText is what
        // GetLastValidEntryM4RootGroupOffsets looks for, and the -1 keeps the slot from matching
        // any CV the walk waits for.
        row.label.clear();
        row.offsetText.clear();
        row.descriptionCV = -1;
    }
    pHost.structureChanged(-2);
    // The row with the highest index starts the check, whether or not the others were set, so
    // offsets have to be handed over in ascending order.
    if (index == pModel.groupOffsets.size())
        CheckM4ValidGroupOffsets();
}

void MfxWalker::CheckM4ValidGroupOffsets()
{
    // Italic marks a group whose description was not asked for yet; it is taken off row by row as
    // the walk gets there.
    for (MfxGroupOffsetRow &row : pModel.groupOffsets)
        row.italic = true;
    const qint64 t = pModel.groupOffsets.isEmpty() ? -1 : pModel.groupOffsets[0].descriptionCV;
    if (t >= 1 && thisReadingIsPending) {
        // All offsets are tested before the first description is requested, so a faulty list costs
        // no further reads. The fault has already been reported to the host at this point, hence
        // the plain return.
        if (groupsFaulty())
            return;
        pModel.pWaitingForThisCVBlockDescription = t;
        pModel.groupOffsets[0].italic = false;
        pHost.structureChanged(-2);
        pHost.request(MfxStep::description(t));
        return;
    }
    pHost.structureChanged(-2);
    stopWalk();
}

// Gives the row before the first empty one, -1 when the very first is empty. Offsets behind a gap
// therefore do not count, even if they are set.
int MfxWalker::GetLastValidEntryM4RootGroupOffsets() const
{
    const auto &rows = pModel.groupOffsets;
    for (int r = 0; r < rows.size(); ++r)
        if (rows[r].offsetText.isEmpty())
            return r - 1;
    return int(rows.size()) - 1;
}

// Takes one byte of the group description the walk is waiting for and appends it as two hex
// digits, so six bytes in order give twelve characters. Byte 5 completes the group and leads to
// the next group or, after the last, to the first block.
void MfxWalker::SetMFXAnyBlockbeschreibung(qint64 index, qint64 value)
{
    if (pModel.pWaitingForThisCVBlockDescription < 0 || index < 0 || index > 5)
        return;
    int i = -1;
    // The description CV is the only link between answer and row. It is unambiguous because
    // groupsFaulty has refused offsets listed twice.
    for (int r = 0; r < pModel.groupOffsets.size(); ++r)
        if (pModel.groupOffsets[r].descriptionCV == pModel.pWaitingForThisCVBlockDescription) {
            i = r;
            break;
        }
    if (i < 0) {
        pModel.pWaitingForThisCVBlockDescription = -1;
        stopWalk();
        return;
    }
    MfxGroupOffsetRow &row = pModel.groupOffsets[i];
    row.italic = false;
    const QString byte = QStringLiteral("%1").arg(value & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    // Byte 0 starts the text afresh, so reading a group again does not append to its old
    // description.
    row.description = index == 0 ? byte : row.description + byte;
    if (index == 4)
        row.byte4 = value;
    pHost.structureChanged(-2);
    if (index != 5)
        return;
    row.byte5 = value;
    const int last = GetLastValidEntryM4RootGroupOffsets();
    if (i != last && i + 1 < pModel.groupOffsets.size()) {
        const qint64 t = pModel.groupOffsets[i + 1].descriptionCV;
        if (t >= 1) {
            if (!thisReadingIsPending)
                return;
            pModel.pWaitingForThisCVBlockDescription = t;
            pModel.groupOffsets[i + 1].italic = false;
            pHost.structureChanged(-2);
            pHost.request(MfxStep::description(t));
            return;
        }
    }
    // The last group: the walk of the first selected block that the decoder has.
    pModel.pWaitingForThisCVBlockDescription = -1;
    if (!thisReadingIsPending)
        return;
    // Blocks 5 and 6 do not start the element walk here; they are reached through chainFrom, once
    // an earlier block is done.
    static const int firstBlocks[] = {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13};
    for (int b : firstBlocks)
        if (pHost.options().reads(b) && CheckM4ValidBlockGroupEntries(b))
            return;
    // None of these blocks was both selected and present with elements. The structure itself was
    // read, so this counts as success.
    endWalk();
}

// Looks the block up among the group descriptions and requests its first element. True means that
// the search for a block is over, because the walk went on or was stopped by a fault; false means
// the block is missing or empty and the caller may try the next.
bool MfxWalker::CheckM4ValidBlockGroupEntries(qint64 block)
{
    if (block < 0 || block >= MfxDecoderModel::kBlocks)
        return false;
    // The old values are reset before the search, so a block this decoder does not have keeps
    // nothing from an earlier read.
    pModel.SetBlockStartCV(block, -1);
    pModel.SetBlockCount(block, 0);
    pModel.SetBlockGroupSize(block, 0);
    pModel.SetBlockVersion(block, 1);
    pModel.SetBlockGroupCVInit(block);
    const QString id = MfxDecoderModel::GetBlockIdentifyString(block);
    int f = -1;
    for (int r = 0; r < pModel.groupOffsets.size(); ++r)
        if (pModel.groupOffsets[r].description.left(5) == id) {
            f = r;
            break;
        }
    if (f < 0)
        return false;
    MfxGroupOffsetRow &row = pModel.groupOffsets[f];
    row.bold = true;
    const QChar digit = row.description.size() > 5 ? row.description.at(5) : QChar('0');
    // The first five hex digits identify the block and the sixth is its version: a description
    // beginning 123456 has the identifier 12345 and version 6. The letters A to F are no decimal
    // digits and give version 0.
    pModel.SetBlockVersion(block, digit.isDigit() ? digit.digitValue() : 0);
    const qint64 start = row.descriptionCV;
    qint64 size = 0, count = 0;
    // Byte 4 is the number of groups, byte 5 the elements in each: 4 and 6 give 24 element CVs. If
    // either is zero the block counts as empty and is passed over.
    if (row.byte4 > 0 && row.byte5 > 0) {
        size = row.byte5;
        count = row.byte4 * row.byte5;
    }
    pModel.SetBlockGroupSize(block, size);
    pModel.SetBlockStartCV(block, start);
    pModel.SetBlockCount(block, count);
    pModel.directory[size_t(block)].clear();
    pHost.structureChanged(-2);
    pHost.structureChanged(int(block));
    if (block == 4) {
        pHost.pageCall(MfxPageCall{MfxPageCall::AdjustSelectDecoderTypePopup, {}, {}});
        if (pModel.GetBlockVersion(4) >= 2)
            for (int n = 16; n <= 31; ++n)
                pHost.pageCall(MfxPageCall{MfxPageCall::EnableFuncMapping, {-1}, QStringLiteral("F") + QString::number(n)});
    }
    // Sensors are numbered and filed by this counter, so it has to start at 0 each time block 6 is
    // entered.
    if (block == 6)
        pModel.pOffsetSensorCVCounter = 0;
    if (count >= 1 && start >= 0) {
        // A block past the last CV, or one that would read CVs again, stops the walk (true: no
        // later block is tried).
        if (start + count > MfxDecoderModel::kMaxCV) {
            fault(int(mfxtexts::WalkFault::PastEnd), start);
            return true;
        }
        for (const auto &[first, last] : std::as_const(pWalked))
            if (start + 1 <= last && first <= start + count) {
                fault(int(mfxtexts::WalkFault::Overlap), start);
                return true;
            }
        // The range is claimed before its first element is requested, so every block entered later
        // is tested against it.
        pWalked.append({start + 1, start + count});
        requestElement(start + 1);
        return true;
    }
    return false;
}

bool MfxWalker::groupsFaulty()
{
    // Only the groups up to the first empty offset are read.
    const int last = GetLastValidEntryM4RootGroupOffsets();
    const qint64 rootEnd = pModel.pRootBlockStartCV + pModel.pRootBlockCount;
    for (int r = 0; r <= last && r < pModel.groupOffsets.size(); ++r) {
        const qint64 cv = pModel.groupOffsets[r].descriptionCV;
        if (cv < 1)
            continue;
        // The root's last CV counts as inside: with 12 root elements an offset of 3 points to CV
        // 12 and is refused, an offset of 4 to CV 16 passes. Without a root count the test is left
        // out.
        if (pModel.pRootBlockCount > 0 && cv <= rootEnd) {
            fault(int(mfxtexts::WalkFault::GroupInRoot), cv);
            return true;
        }
        for (int q = 0; q < r; ++q)
            if (pModel.groupOffsets[q].descriptionCV == cv) {
                fault(int(mfxtexts::WalkFault::Duplicate), cv);
                return true;
            }
    }
    return false;
}

void MfxWalker::fault(int kind, qint64 cv)
{
    if (!thisReadingIsPending)
        return;
    // The flag goes down before finish is called. If the host started a new walk from there,
    // clearing it afterwards would cut that walk short; endWalk and stopWalk keep the same order.
    thisReadingIsPending = false;
    pHost.finish(false, mfxtexts::WalkStopped(App::get().gLanguage, mfxtexts::WalkFault(kind), cv));
}

void MfxWalker::requestElement(qint64 cv)
{
    // The row is added before the request, because SetMFXZeroIndex looks the CV up in the list
    // when the type comes back.
    if (const int list = pModel.AddElementRow(cv); list != MfxDecoderModel::kNoList)
        pHost.structureChanged(list);
    pHost.request(MfxStep::read(cv, 0));
}

// --- the element walk ---

void MfxWalker::SetMFXZeroIndex(qint64 cv, qint64 type)
{
    const qint64 rootStart = pModel.pRootBlockStartCV;
    const qint64 rootEnd = rootStart + pModel.pRootBlockCount;
    // The start is excluded because it holds the description: with start 0 and count 12 the root
    // elements are CVs 1 to 12. Other CVs are looked up among the blocks.
    if (rootStart < cv && cv <= rootEnd) {
        const int r = pModel.FindDirectoryRow(-1, cv);
        if (r >= 0) {
            MfxDirectoryRow &row = pModel.rootElements[r];
            row.type = type;
            row.text1 = TypeText(type);
            row.italic = false;
            const MfxElementInfo info = root(type);
            if (info.startCV >= 0)
                pModel.setCV(MfxStartCV(info.startCV), cv);
            pHost.structureChanged(-1);
        }
        // Outside a walk an answer refreshes its row and nothing more is requested.
        if (!thisReadingIsPending)
            return;
        if (cv >= rootEnd)
            CheckM4ValidElements();
        else
            requestElement(cv + 1);
        return;
    }
    const int block = pModel.BlockOfCV(cv);
    if (block < 0) {
        // Not part of the decoder's structure as read: the walk cannot go on from here.
        if (thisReadingIsPending) {
            thisReadingIsPending = false;
            pHost.finish(false, mfxtexts::Error(App::get().gLanguage,
                                                mfxtexts::CvOutsideEveryBlock(App::get().gLanguage, MfxHex(cv))));
        }
        return;
    }
    const int r = pModel.FindDirectoryRow(block, cv);
    // A CV without a row is not recorded, but the walk still moves on behind it.
    if (r >= 0)
        recordBlockElement(block, r, cv, type);
    blockTail(block, cv);
}

void MfxWalker::recordBlockElement(int block, int r, qint64 cv, qint64 type)
{
    // The order matters here: the element is described with the current sensor counter, then its
    // CVs are filed in the model, and only then do the page calls go out, so that the pages find
    // the CVs in place.
    MfxDirectoryRow &row = pModel.directory[size_t(block)][r];
    row.type = type;
    row.text1 = TypeText(type);
    const qint64 version = pModel.GetBlockVersion(block);
    MfxElementInfo info = DescribeElement(block, type, version, r, pModel.pOffsetSensorCVCounter, cv,
                                          pModel.GetBlockStartCV(block));
    if (block == 3 && type == 16)
        info.name = App::get().LanguageStringVolume(); // the one name that follows the language
    row.name = info.name;
    row.sizeText = info.sizeText;
    row.sizeTag = info.size;
    if (info.startCV >= 0)
        pModel.setCV(MfxStartCV(info.startCV), cv);

    if (block == 1 && type >= 16 && type <= 20) {
        qint64 g = -1;
        // An Info element opens a group in the first of eight slots still at -1; the elements
        // after it belong to the highest slot in use. With two Info elements read, slots 0 and 1
        // are taken and a following Function goes to slot 1. A ninth Info finds no slot, so it is
        // listed without page calls.
        if (type == 16) {
            for (int s = 0; s < 8 && g < 0; ++s)
                if (pModel.cv(pLegacyGroupStartCV, s) == -1)
                    g = s;
            if (g >= 0)
                pModel.setCV(pLegacyGroupStartCV, g, cv);
        } else {
            for (int s = 7; s >= 0 && g < 0; --s)
                if (pModel.cv(pLegacyGroupStartCV, s) >= 0)
                    g = s;
        }
        if (g >= 0) {
            // The group's other elements are kept beside its Info element.
            static const MfxStartCVArray kept[] = {pLegacyGroupStartCV, pLegacyFlagsCV, pLegacyFunctionCV,
                                                   pLegacyValueCV, pLegacyValueCV};
            // The start of the group was already filed above, so this is for types 17 to 20.
            // Address and Speed share pLegacyValueCV and the same line, so a group keeps the CV of
            // whichever was read last.
            if (type > 16)
                pModel.setCV(kept[type - 16], g, cv);
            static const qint64 lines[] = {0, 1, 2, 3, 3};
            const qint64 line = lines[type - 16];
            const qint64 labelKind = type == 19 ? g + 1 : type == 20 ? 1 : 0;
            info.calls = {MfxPageCall{MfxPageCall::EnableGroupBoxLegacy,
                                      {g, cv, line, line, info.size, labelKind}, {}}};
        }
    } else if (block == 6 && type >= 16 && type <= 18) {
        const bool v1 = version < 2;
        // From version 2 on the same types are other inputs. The -1 makes funcStructure skip them
        // instead of reading them as "Stand" and "Drive".
        if (type == 16)
            pModel.setCV(pOffsetStandCV, v1 ? cv : -1);
        else if (type == 17)
            pModel.setCV(pOffsetDriveCV, v1 ? cv : -1);
        else if (v1) {
            // Four sensors can be filed; a fifth is still listed, but its CV is not kept and the
            // counter stays at 4.
            if (pModel.pOffsetSensorCVCounter >= 0 && pModel.pOffsetSensorCVCounter < 4) {
                pModel.setCV(pOffsetSensorCV, pModel.pOffsetSensorCVCounter, cv);
                ++pModel.pOffsetSensorCVCounter;
            }
        } else {
            pModel.setCV(pOffsetSensorCV, pModel.pOffsetSensorCVCounter, -1);
        }
    } else if (block == 10 && (type == 17 || type == 18)) {
        // Type 17, left, goes to slot 0 and type 18, right, to slot 1.
        pModel.setCV(pSemaphoreServoServoCV, type - 17, cv);
    } else if (block == 13 && type >= 17 && type <= 19) {
        // The slot is the slave's number, so types 17 to 19 fill 1 to 3 and this code leaves slot
        // 0 unused.
        pModel.setCV(pSusiSlaveCV, type - 16, cv);
    }
    for (const MfxPageCall &c : std::as_const(info.calls))
        pHost.pageCall(c);
    pHost.structureChanged(block);
}

void MfxWalker::blockTail(int block, qint64 cv)
{
    if (!thisReadingIsPending)
        return;
    if (!pModel.IsBeyondBlockRange(block, cv)) {
        requestElement(cv + 1);
        return;
    }
    const MfxWalkOptions &o = pHost.options();
    // The extra reads wait for the end of a block because they use CVs filed while its elements
    // came in: the function set from block 5, "Stand", "Drive" and the sensors from block 6. They
    // are requested before the next block is entered.
    if (block == 5 && o.readFuncMap)
        funcStructure(0);
    if (block == 6 && o.readFuncMap)
        funcStructure(1);
    // True also covers a block that stopped the walk with a fault, so endWalk does not report
    // success after it.
    if (chainFrom(block + 1))
        return;
    endWalk();
}

bool MfxWalker::chainFrom(int firstBlock)
{
    // Blocks are tried in ascending order and not below 1, so a chain does not come back to block
    // 0.
    for (int j = std::max(firstBlock, 1); j < MfxDecoderModel::kBlocks; ++j)
        if (pHost.options().reads(j) && CheckM4ValidBlockGroupEntries(j))
            return true;
    return false;
}

void MfxWalker::funcStructure(int n)
{
    pHost.pageCall(MfxPageCall{MfxPageCall::CheckM4ValidFuncStructure, {n}, {}});
    if (n == 0) {
        // The 16 bytes of the function set are read only when block 4 lists no INFO row and block
        // 5 supplied their CV.
        if (pModel.DirectoryRowsNamed(4, QStringLiteral("INFO")).isEmpty() && pModel.cv(pOffsetFuncSetCV) >= 0)
            pHost.request(MfxStep::read(pModel.cv(pOffsetFuncSetCV), 1, 16));
        return;
    }
    if (pModel.cv(pOffsetStandCV) >= 0)
        pHost.request(MfxStep::read(pModel.cv(pOffsetStandCV), 1));
    if (pModel.cv(pOffsetDriveCV) >= 0)
        pHost.request(MfxStep::read(pModel.cv(pOffsetDriveCV), 1));
    // The counter limits the loop to sensors found in this walk, the array size to slots that
    // exist.
    for (qint64 s = 0; s < pModel.pOffsetSensorCVCounter && s < MfxDecoderModel::arraySize(pOffsetSensorCV); ++s)
        if (pModel.cv(pOffsetSensorCV, s) >= 0)
            pHost.request(MfxStep::read(pModel.cv(pOffsetSensorCV, s), 1));
}

void MfxWalker::endWalk()
{
    // Unlike stopWalk this does not test the flag, so it must be called only while a walk is
    // pending; otherwise the host would get a second finish.
    thisReadingIsPending = false;
    pHost.finish(true, QString());
}

void MfxWalker::stopWalk()
{
    // Makes the call harmless when no walk is running, which the checks rely on. The empty text
    // means the walk ended early without a reason to show.
    if (!thisReadingIsPending)
        return;
    thisReadingIsPending = false;
    pHost.finish(false, QString());
}
