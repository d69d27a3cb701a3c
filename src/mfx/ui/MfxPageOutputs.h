#pragma once
// Page 6 of the mfx window: the output elements of the decoder (block 7), one row each in
// ListboxOutputs. The walk adds the rows (EnableOutputs); "Read outputs" asks for every
// element's bytes one element after the other; the user edits the value cells in place or picks
// a mode or sound type from a pop-up, which marks the row changed; "Write outputs" writes the
// changed rows byte by byte, each write awaited, and clears a row's mark only once all its bytes
// were acknowledged. The row rules live in mfx/MfxOutputs.h.
#include <QSet>

#include "mfx/MfxOutputs.h"
#include "mfx/ui/MfxPage.h"

class ListBoxExt;

class MfxPageOutputs : public MfxPage
{
public:
    static constexpr int kPage = 6;
    explicit MfxPageOutputs(WindowMfxProgramming &window);

    void BindHandlers(MfxHandlers &h) override;
    void InitPage() override;
    void ClearValues() override;
    void Layout(int windowWidth, int windowHeight) override;
    void PageValue(const MfxPageValue &value) override;
    void PageCall(const MfxPageCall &call) override;
    void StructureChanged(int list) override;

    // Empties the list and sets its column types; values and rows of an earlier decoder go.
    void InitListboxOutputs();
    void ClearAllOutputsCVs();
    // Read outputs: empties the values, then reads every row's element bytes.
    void ReadAllOutputsGroupEntries();
    // Write outputs: the changed rows become the selection and are written.
    void SendAllChangedOutputsMFXValues();
    void SendAllSelectedOutputsMFXValues();
    // An edited (or picked) value: checked and written back as plain decimal, or refused and
    // marked; the row is marked changed either way, so nothing the user typed is dropped.
    void ListBoxOutputsCellActions(int row, int column);
    // A click in a cell (x, y inside the cell): true when it was a pop-up cell.
    bool ListboxOutputs_CellClick(int row, int column, int x, int y);

    bool WriteRunning() const { return pWriteRunning; }
    ListBoxExt *list() const;
    mfxoutputs::OutputsList rows() const;

    // "front" / "back" in the interface language (the window's text functions).
    static QString LanguageTextVorne();
    static QString LanguageTextHinten();

private:
    bool pWriteRunning = false;
    QSet<qint64> pEditedDuringWrite;   // element CVs edited again while their write ran
};
