#pragma once
#include "mfx/ui/MfxPage.h"

#include <QtGlobal>

class ListBoxBasic;

// Page 3 ("Speed table"): the 28 speed steps in ListboxCVSpeed (row r is step r + 1; rows 0 and
// 27 hold the fixed 1 and 255), their curve in CanvasCVSpeed with the splitter beside it, the
// seven template pictures and the read-all and write-selected buttons. The values live in the
// list's value column only; reads and writes go through the window's engine.
class MfxPageSpeed : public MfxPage
{
public:
    using MfxPage::MfxPage;

    void BindHandlers(MfxHandlers &h) override;
    void InitPage() override;
    void Layout(int windowWidth, int windowHeight) override;
    void PageValue(const MfxPageValue &value) override;
    // A new read with "clear all values": the inner steps are emptied.
    void ClearValues() override { ReInitListBoxSpeed(true); }
    ListRows *ClearTarget(int page, ListRows *focus) const override;
    void ClearSelectedRows(ListRows *target) override;
    QList<ListRows *> SelectTargets(int page, ListRows *focus) const override;
    bool ListCVMapping(const ListRows *list, qint64 *cv, qint64 *indexOffset) const override;

    void InitListBoxSpeed();
    void ReInitListBoxSpeed(bool allRows);
    // One request for indexes 3..28 of the speed table element; false when nothing went out.
    bool MakeAllSpeedTableMFXRequest();
    // A read answer: row = index - 2.
    void SetMFXSpeedtableValue(qint64 row, qint64 value);
    // Writes the selected steps one after the other, each awaiting its acknowledgement; false
    // (with a message) when nothing went out. The element's CV is taken once, here.
    bool SendAllSpeedTableMFXValues();
    void SetSpeedTableTemplateCanvasActive(qint64 n, bool select, bool pressed);
    void CheckListBoxCVSpeedForTemplate();
    // The splitter between curve and list dragged by x pixels.
    void MoveSplitter(int x);

private:
    ListBoxBasic *list() const;
    qint64 startCV() const;
    void setTemplatePicture(int n, const char *look);
    void redrawCurve();
};
