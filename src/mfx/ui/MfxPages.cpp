// The page classes of the mfx window, in page order. A page engineer adds one line here.
#include "mfx/ui/MfxPageMotor.h"
#include "mfx/ui/MfxPageRootInfo.h"
#include "mfx/ui/MfxPageStructure.h"
#include "mfx/ui/WindowMfxProgramming.h"

std::vector<std::unique_ptr<MfxPage>> CreateMfxPages(WindowMfxProgramming &window)
{
    std::vector<std::unique_ptr<MfxPage>> pages;
    pages.push_back(std::make_unique<MfxPageStructure>(window));
    pages.push_back(std::make_unique<MfxPageRootInfo>(window));
    pages.push_back(std::make_unique<MfxPageMotor>(window));
    return pages;
}
