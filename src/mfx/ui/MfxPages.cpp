// The page classes of the mfx window, in page order. A page engineer adds one line here.
#include "mfx/MfxPageCalls.h"
#include "mfx/ui/MfxBlockPages.h"
#include "mfx/ui/MfxMiscSusiPages.h"
#include "mfx/ui/MfxPageMapping.h"
#include "mfx/ui/MfxPageMotor.h"
#include "mfx/ui/MfxPageOutputs.h"
#include "mfx/ui/MfxPagePreferences.h"
#include "mfx/ui/MfxPageRootInfo.h"
#include "mfx/ui/MfxPageSpeed.h"
#include "mfx/ui/MfxPageStructure.h"
#include "mfx/ui/WindowMfxProgramming.h"

std::vector<std::unique_ptr<MfxPage>> CreateMfxPages(WindowMfxProgramming &window)
{
    std::vector<std::unique_ptr<MfxPage>> pages;
    pages.push_back(std::make_unique<MfxPageStructure>(window));
    pages.push_back(std::make_unique<MfxPageRootInfo>(window));
    pages.push_back(std::make_unique<MfxPageMotor>(window));
    pages.push_back(std::make_unique<MfxPageSpeed>(window));
    pages.push_back(std::make_unique<MfxPageMapping>(window));
    pages.push_back(std::make_unique<MfxPageTimer>(window));
    pages.push_back(std::make_unique<MfxPageOutputs>(window));
    pages.push_back(std::make_unique<MfxPageLegacy>(window));
    pages.push_back(std::make_unique<MfxPageSound>(window));
    pages.push_back(std::make_unique<MfxPageMisc>(window));
    pages.push_back(std::make_unique<MfxPageSimulation>(window));
    pages.push_back(std::make_unique<MfxPageSignal>(window));
    pages.push_back(std::make_unique<MfxPageServo>(window));
    pages.push_back(std::make_unique<MfxBlockPage>(window, mfxblocks::TelemetryPage()));
    pages.push_back(std::make_unique<MfxBlockPage>(window, mfxblocks::EnergyPage()));
    pages.push_back(std::make_unique<MfxPageSusi>(window));
    pages.push_back(std::make_unique<MfxPagePreferences>(window));
    return pages;
}

// The pages (counted from 0) each page object above shows, in the same order. A page object's
// pages are made together, when the first of them is needed.
std::vector<QList<int>> MfxPageObjectPages()
{
    return {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7, 8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}, {16}, {17}};
}

// Whether a read answer or an enabling call of the engine is one that a page object shows: its
// pages are made before it reaches them. A block page says so in its table.
bool MfxPageShows(const MfxPage &page, const MfxPageValue &value)
{
    using V = MfxPageValue;
    if (const auto *block = dynamic_cast<const MfxBlockPage *>(&page))
        return block->table().receivers.contains(value.receiver);
    QList<V::Receiver> receivers;
    if (dynamic_cast<const MfxPageRootInfo *>(&page))
        receivers = {V::SetMFXFirmwareValue, V::SetMFXCommandAnalogInfo};
    else if (dynamic_cast<const MfxPageMotor *>(&page))
        receivers = {V::SetMFXMotorValue};
    else if (dynamic_cast<const MfxPageSpeed *>(&page))
        receivers = {V::SetMFXSpeedtableValue};
    else if (dynamic_cast<const MfxPageMapping *>(&page))
        receivers = {V::EnableFuncMapping, V::SetMFXFuncMapValue};
    else if (dynamic_cast<const MfxPageOutputs *>(&page))
        receivers = {V::SetMFXOutputsValue};
    return receivers.contains(value.receiver);
}

bool MfxPageShows(const MfxPage &page, const MfxPageCall &call)
{
    using C = MfxPageCall;
    if (const auto *block = dynamic_cast<const MfxBlockPage *>(&page))
        return block->table().calls.contains(call.kind);
    QList<C::Kind> kinds;
    if (dynamic_cast<const MfxPageRootInfo *>(&page))
        kinds = {C::EnableGroupBoxRootInfoFirmware, C::EnableGroupBoxCmdAnalog};
    else if (dynamic_cast<const MfxPageMotor *>(&page))
        kinds = {C::EnableGroupBoxMotor};
    else if (dynamic_cast<const MfxPageMapping *>(&page))
        kinds = {C::AdjustSelectDecoderTypePopup, C::EnableFuncMapping, C::CheckM4ValidFuncStructure};
    else if (dynamic_cast<const MfxPageOutputs *>(&page))
        kinds = {C::EnableOutputs};
    return kinds.contains(call.kind);
}
