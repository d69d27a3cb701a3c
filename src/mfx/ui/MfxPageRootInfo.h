#pragma once
#include "mfx/ui/MfxPage.h"

// Page 1 ("Info"): the decoder's name and user texts, its target symbols, the version strings,
// the analog-command counts and the hidden legacy-address calculator.
class MfxPageRootInfo : public MfxPage
{
public:
    using MfxPage::MfxPage;

    // Row labels of the version-strings list.
    static const QStringList &VersionRows();

    void BindHandlers(MfxHandlers &h) override;
    void InitPage() override;
    void Layout(int windowWidth, int windowHeight) override;
    // The walk's enabling calls of this page: the name, user, symbol and firmware groups once
    // the root description has been read, the analog command group when the decoder has it.
    void PageCall(const MfxPageCall &call) override;
    // A new read: the values emptied and the groups disabled until the walk finds them again.
    void ClearValues() override;
    void EnableGroupBoxRootInfoFirmware(bool enable);
    ListRows *ClearTarget(int page, ListRows *focus) const override;
    void ClearSelectedRows(ListRows *target) override;

    // The eight target bytes as hex text, two digits a byte, from the target controls.
    QString TargetBytesHex() const;
    void ClearAllTargetCVInputFields();
};
