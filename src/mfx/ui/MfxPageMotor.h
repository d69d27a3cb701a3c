#pragma once
#include "mfx/ui/MfxPage.h"

// Page 2 ("Motor"): one row per motor setting; row n's group box, read and write buttons, value
// field and slider share the index n.
class MfxPageMotor : public MfxPage
{
public:
    using MfxPage::MfxPage;

    void BindHandlers(MfxHandlers &h) override;
    void Layout(int windowWidth, int windowHeight) override;

    // The element, first index and byte count a row reads and writes; false for a row this page
    // does not know (yet).
    bool RowElement(int row, qint64 *cv, qint64 *index, qint64 *count) const;
};
