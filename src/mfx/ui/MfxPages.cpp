// The page classes of the mfx window, in page order. A page engineer adds one line here.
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
