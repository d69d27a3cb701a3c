#pragma once
#include "mfx/ui/MfxPage.h"

class ListBoxBasic;
class QCheckBox;

// Page 0 ("Identify M4"): the decoder's structure lists, what a read covers, the loco or signal
// choice with the function-range byte, the Read button and the expert-mode shortcuts.
class MfxPageStructure : public MfxPage
{
public:
    using MfxPage::MfxPage;

    // The what-to-read check boxes, in row order (the label of each is "CheckBoxLabel" + the
    // part after "CheckBox").
    static const QStringList &WhatToReadBoxes();

    void BindHandlers(MfxHandlers &h) override;
    void InitPage() override;
    void Layout(int windowWidth, int windowHeight) override;
    // Shows a structure list of the engine's model in its list control: the root block
    // description (-3), group offsets (-2), root elements (-1) or block directory 0..13.
    void StructureChanged(int list) override;
    // The short way refills the lists from the model itself.
    bool ClearedByShortWay() const override { return false; }

    // The loco (0) or signal (1) choice ticks the read check boxes of that kind of decoder.
    void SetAreasToReadToDecoderType(int member);
    // The byte the Read button writes to CV 0, index 0 first: the chosen row of the
    // function-range pop-up + 1 (1 .. 4), or 0 for its last row and for no choice.
    qint64 PrefixByte() const;
    bool Ticked(const QString &box) const;
};
