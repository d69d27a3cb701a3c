#pragma once
// The misc page (page 10) and the SUSI page (page 16) of the mfx window: the block page
// mechanism (MfxBlockPage) with what these two pages add. The energy page is a plain
// MfxBlockPage.
#include "mfx/ui/MfxBlockPage.h"

// Page 10: persistence, preserve direction, ports v1 to v4 with a check box per bit, the four
// current thresholds with their labels, the overcurrent threshold and the error information;
// and the decoder reset, whose button shows only while the pointer rests on its cover and which
// asks before it sends anything.
class MfxPageMisc : public MfxBlockPage
{
public:
    explicit MfxPageMisc(WindowMfxProgramming &window);
    void BindHandlers(MfxHandlers &h) override;
    void PageCall(const MfxPageCall &call) override;

    // The cover opened (pointer on it) or closed.
    void SetResetCoverOpen(bool open);
    // Asks "Perform the reset of the decoder ?" (Cancel is the default answer) and sends the
    // reset only on Reset, and only to the decoder the question was about; the status line
    // says when no reset went out.
    void PushButtonM4DecoderReset_Action();

protected:
    void Cleared() override;

private:
    void enableLabels(bool enable);
    void SendReset();
    void resetNotSent(const QString &why, bool error);
};

// Page 16: the participant number (read only), CV 1020 and CV 1021 in fields; the forty CVs of
// each of the three SUSI modules in a list, read in one request and written as a run of the 38
// writable rows that locks the module buttons and reports the rows that failed.
class MfxPageSusi : public MfxBlockPage
{
public:
    explicit MfxPageSusi(WindowMfxProgramming &window);
    void BindHandlers(MfxHandlers &h) override;
    ListRows *ClearTarget(int page, ListRows *focus) const override;
    void ClearSelectedRows(ListRows *target) override;

    // Write button of module list k (3..5): indexes 3 to 40 from rows 2 to 39.
    void WriteModule(int k);

protected:
    void ShowCustom(const MfxBlockShown &shown) override;
    void ResetCustom(int section, int member) override;
    void Cleared() override;

private:
    void lockModuleButtons(bool locked);
};
