#include "mfx/MfxPageCalls.h"

#include "mfx/MfxDecoderModel.h"

namespace {

MfxPageValue make(MfxPageValue::Receiver r, qint64 cv, qint64 index, qint64 value)
{
    MfxPageValue v;
    v.receiver = r;
    v.cv = cv;
    v.index = index;
    v.value = value;
    return v;
}

bool in(qint64 x, qint64 a, qint64 b) { return x >= a && x <= b; }

} // namespace

MfxPageValue MfxRoutePageValue(const MfxDecoderModel &m, qint64 cv, qint64 index, qint64 value)
{
    using R = MfxPageValue;
    // The structure read's own answers (root description, awaited group description, element
    // types, group offsets) never reach a page.
    if (cv < 0 || cv == 0 || cv == m.pWaitingForThisCVBlockDescription || index == 0)
        return {};
    if (cv == m.pIdentifiedRootGroupOffsetCV && index >= 1)
        return {};
    auto is = [&](MfxStartCV e) { return m.cv(e) >= 0 && m.cv(e) == cv; };

    if (is(pOffsetFuncCmdAnalogCV) && in(index, 1, 3))
        return make(R::SetMFXCommandAnalogInfo, cv, index, value);
    if (is(pMotorSpeedTableCV) && in(index, 1, 2))
        return make(R::SetMFXMotorValue, cv, index, value);
    if (is(pMotorSpeedTableCV) && index >= 3) {
        MfxPageValue v = make(R::SetMFXSpeedtableValue, cv, index, value);
        v.step = index - 2;
        return v;
    }
    struct MotorRule { MfxStartCV e; qint64 lo, hi; };
    static const MotorRule motor[] = {
        {pMotorControlCV, 1, 9},       {pMotorPWMCV, 1, 2},         {pMotorXcelCV, 1, 2},
        {pMotorTrimCV, 1, 2},          {pMotorDirectionCV, 1, 1},   {pMotorBrakeCV, 1, 1},
        {pMotor1ECV, 1, 2},            {pMotorBrakeDistanceCV, 0, 63}, {pMotorBrakeABCCV, 1, 1},
        {pMotorBrakeSXCV, 1, 1},       {pMotorControlInfoMTCV, 1, 5}, {pMotorTypeCV, 1, 1},
        {pMotorGearCV, 1, 2},          {pMotorReglerAnalogCV, 1, 2}, {pMotorReglerTypCV, 1, 2},
        {pMotorExtendedCV, 0, 63},     {pMotorDistanceCV, 0, 63},
    };
    for (const MotorRule &r : motor)
        if (is(r.e) && in(index, r.lo, r.hi))
            return make(R::SetMFXMotorValue, cv, index, value);

    // The timer and random elements are matched by their own start CV before any block range:
    // they lie inside the mapping block, whose version-1 rule would take their answers.
    if (is(pRandomLine1CV) && in(index, 1, 3))
        return make(R::SetMFXRandomValue, cv, index, value);
    if (is(pTimerLine1CV) && in(index, 1, 4))
        return make(R::SetMFXTimerValue, cv, index, value);
    if (m.IsInBlockRange(1, cv) && in(index, 1, 8))
        return make(R::SetMFXLegacyValue, cv, index, value);
    if (m.IsInBlockRange(2, cv) && in(index, 1, 4))
        return make(R::SetMFXMiscValue, cv, index, value);
    if (m.IsInBlockRange(3, cv) && in(index, 1, 2))
        return make(R::SetMFXSoundValue, cv, index, value);
    if (m.pRootBlockStartCV <= cv && cv <= m.pRootBlockStartCV + m.pRootBlockCount && in(index, 1, 32))
        return make(R::SetMFXFirmwareValue, cv, index, value);
    if (m.IsInBlockRange(7, cv) && in(index, 1, 3)) {
        MfxPageValue v = make(R::SetMFXOutputsValue, cv, index, value);
        v.row = cv - m.GetBlockStartCV(7) + 1;
        return v;
    }
    struct BlockRule { int block; qint64 hi; R::Receiver r; };
    static const BlockRule blocks[] = {
        {8, 6, R::SetMFXZuzizuviruSimValue},   {9, 30, R::SetMFXSemaphoreKonfigValue},
        {10, 32, R::SetMFXSemaphoreServoValue}, {11, 4, R::SetMFXTelemetrieInfoValue},
        {12, 20, R::SetMFXEnergyInfoValue},     {13, 40, R::SetMFXSusiInfoValue},
    };
    for (const BlockRule &r : blocks)
        if (m.IsInBlockRange(r.block, cv) && in(index, 1, r.hi))
            return make(r.r, cv, index, value);

    auto line = [&](const QString &name) {
        MfxPageValue v = make(R::EnableFuncMapping, cv, index, value);
        v.line = name;
        return v;
    };
    if (is(pOffsetFuncSetCV) && in(index, 1, 64))
        return line(QStringLiteral("F") + QString::number(index - 1));
    if (is(pOffsetDriveCV) && index == 1)
        return line(QStringLiteral("Drive"));
    if (is(pOffsetStandCV) && index == 1)
        return line(QStringLiteral("Stand"));
    for (qint64 n = 1; n <= 4 && m.pOffsetSensorCVCounter >= n; ++n) {
        const qint64 sensor = m.cv(pOffsetSensorCV, n - 1);
        if (sensor >= 0 && sensor == cv && index == 1)
            return line(QStringLiteral("Sensor ") + QString::number(n));
    }
    const qint64 mapVersion = m.GetBlockVersion(4);
    if (mapVersion == 1 && m.IsInBlockRange(4, cv) && in(index, 1, 5))
        return make(R::SetMFXFuncMapValue, cv, index, value);
    if (mapVersion == 2 && m.IsInBlockRange(4, cv) && in(index, 1, 63))
        return make(R::SetMFXFuncMapValue, cv, index, value);
    return {};
}
