#pragma once
// Page 17 of the mfx window ("Preferences"): the two timing settings of the CV engine, each a
// pop-up whose row k stands for k ticks. The settings belong to the application (shared by every
// mfx window and saved with the preferences); the page only stores the chosen rows.
#include "mfx/ui/MfxPage.h"

class MfxPagePreferences : public MfxPage
{
public:
    using MfxPage::MfxPage;
    void BindHandlers(MfxHandlers &h) override;
};
