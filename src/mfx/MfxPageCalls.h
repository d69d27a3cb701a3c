#pragma once
// What the engine hands to the pages of an mfx window: the enabling calls of the structure walk
// (which page group shows which element bytes) and the read answers routed to the page that
// owns their CV. Both are plain values; the window connects MfxEngine's signals and calls its
// pages' operations of the same names with these arguments.
#include <QList>
#include <QString>
#include <QtGlobal>

class MfxDecoderModel;

// One enabling call of the walk. `args` are the operation's integer arguments in the order the
// operation takes them, enable (always true from the walk) left out; `name` carries a text
// argument where the operation has one.
struct MfxPageCall
{
    enum Kind {
        EnableGroupBoxMotor,          // cv, firstGroup, lastGroup, firstIndex, count
        EnableGroupBoxLegacy,         // group, cv, firstLine, lastLine, count, labelKind
        EnableGroupBoxMisc,           // group, cv, index, count
        EnableGroupBoxSound,          // group, cv, index
        SoundModeCaptions,            // type: 17 diesel texts, 18 steam texts, on sound groups 1, 2
        EnableGroupBoxTimer,          // cv, first, last
        EnableGroupBoxRandom,         // cv, first, last
        EnableGroupBoxCmdAnalog,      // cv, index, count
        EnableOutputs,                // cv, position, type, size
        EnableGroupBoxZuzizuviruSim,  // group, cv, size
        EnableGroupBoxSemaphoreKonfig, // cv, first, last, firstIndex, count
        EnableGroupBoxSemaphoreServo, // cv, first, last, size
        EnableGroupBoxTelemetry,      // group, cv, size
        EnableGroupBoxEnergy,         // group, cv, size
        EnableGroupBoxSUSI,           // group, cv, size
        EnableFuncMapping,            // name = line ("F16"), args = value (-1 disables)
        AdjustSelectDecoderTypePopup, // block 4 was found: refill the decoder-type pop-up
        CheckM4ValidFuncStructure,    // n: 0 after block 5, 1 after block 6 (page part only)
        EnableGroupBoxRootInfoFirmware, // enable (1 / 0), after the root description
    };
    Kind kind;
    QList<qint64> args;
    QString name;

    bool operator==(const MfxPageCall &o) const
    {
        return kind == o.kind && args == o.args && name == o.name;
    }
};

// A read answer for a page: the receiver of the window that takes it, and its arguments.
struct MfxPageValue
{
    enum Receiver {
        None,
        SetMFXCommandAnalogInfo,     // index, value
        SetMFXFirmwareValue,         // cv, index, value
        SetMFXMotorValue,            // cv, index, value
        SetMFXSpeedtableValue,       // step (index - 2), value
        SetMFXLegacyValue,
        SetMFXMiscValue,
        SetMFXRandomValue,
        SetMFXSoundValue,
        SetMFXOutputsValue,          // cv, row (cv - start CV of block 7 + 1), index, value
        SetMFXZuzizuviruSimValue,
        SetMFXSemaphoreKonfigValue,
        SetMFXSemaphoreServoValue,
        SetMFXTelemetrieInfoValue,
        SetMFXEnergyInfoValue,
        SetMFXSusiInfoValue,
        EnableFuncMapping,           // line ("F0" .. "F63", "Drive", "Stand", "Sensor 1" ..), value
        SetMFXFuncMapValue,
        SetMFXTimerValue,
    };
    Receiver receiver = None;
    qint64 cv = -1;
    qint64 index = -1;
    qint64 value = -1;
    qint64 row = -1;        // SetMFXOutputsValue
    qint64 step = -1;       // SetMFXSpeedtableValue
    QString line;           // EnableFuncMapping
};

// The page rules of the reply routing, in their order, for an answer (cv, index, value) that
// is not part of the structure read: the first rule that holds names the receiver; None when
// no rule holds. Reads only the model.
MfxPageValue MfxRoutePageValue(const MfxDecoderModel &model, qint64 cv, qint64 index, qint64 value);
