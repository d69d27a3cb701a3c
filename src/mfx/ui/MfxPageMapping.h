#pragma once
// Page 4 ("Mapping"): the decoder's function mapping (blocks 4, 5, 6). The structure walk builds
// the rows of the three lists (function icons, the 16-entry mapping of a version-1 block 4, the
// 64-entry mapping of a version-2 block), the decoder-type pop-up chooses the byte layout of the
// 16-entry list, the read buttons read the values through the window's engine, and the write
// button writes the changed rows, one acknowledged write a byte.
//
// Rules beyond the designed behaviour, so nothing is lost or invented:
// - a byte that was never read (or edited) is never written; a cell of the 64-entry list the
//   user emptied is written as the empty code (condition 0, trigger and effect 255);
// - a row's changed mark is cleared only when every byte written of it was acknowledged, none
//   the user gave was refused, and the row still shows the bytes sent (an edit made while the
//   write runs keeps the mark for the next write);
// - a function line without a place in block 4 (a placeholder, or an offset read from the
//   decoder that lies outside the block) is shown but never read or written;
// - the rows of a previous decoder go when a new structure read starts;
// - the decoder type is kept by name: when the pop-up is refilled, the same type is chosen
//   again; a type the new rows lack gives way to the decoder's maker (64-entry mapping) or the
//   prompt; a "-" row is chosen like any other and names no type. The window's language pass
//   and the walk refill the pop-up through this page only.
#include <QList>
#include <QString>

#include "mfx/ui/MfxPage.h"

class MappingListBase;
class FuncMapIconBasic;
class FuncMapListBox;
class FuncMapMSD3ListBox;
class QComboBox;
struct MfxStep;

class MfxPageMapping : public MfxPage
{
public:
    static constexpr int kPage = 4;
    explicit MfxPageMapping(WindowMfxProgramming &window);

    void BindHandlers(MfxHandlers &h) override;
    void InitPage() override;
    void Layout(int windowWidth, int windowHeight) override;
    void AdjustToLanguage() override;
    void PageValue(const MfxPageValue &value) override;
    void PageCall(const MfxPageCall &call) override;
    void StructureChanged(int list) override;
    void ClearValues() override;
    // The short way leaves the mapping lists as they are.
    bool ClearedByShortWay() const override { return false; }
    ListRows *ClearTarget(int page, ListRows *focus) const override;
    void ClearSelectedRows(ListRows *target) override;
    // Select all and Deselect all with a list in focus: the icon list together with the
    // mapping list of the block's version (or the focussed one of the two).
    QList<ListRows *> SelectTargets(int page, ListRows *focus) const override;

    // A decoder type of the pop-up: its text, the decoder kind of the 16-entry list, the last
    // byte index written of a 16-entry line, and whether it is a type of the 64-entry mapping.
    struct DecoderType
    {
        const char *text;
        qint64 kind;
        int lastIndex;
        bool map64;
    };
    static const QList<DecoderType> &DecoderTypes();
    // The type chosen now (nullptr: the prompt, a separator or nothing).
    const DecoderType *ChosenType() const;

    // The structure check: 0 builds the rows of the three lists, 2 reads every mapping line and
    // icon entry, 3 the icon entries (1: the walk reads the input assignments itself).
    void CheckM4ValidFuncStructure(qint64 mode);
    void EnableFuncMapping(const QString &name, qint64 offset);
    void EnableFuncMapLine64(qint64 length, qint64 offset);
    qint64 GetMFXFunctionCount() const;

    void AdjustSelectDecoderTypePopupToLanguage();
    void AdjustFuncMappingListboxAccordingToDecoderType();
    void PopupMenuM4FuncMapping_Change();

    // The write button: the changed rows become the selection and are written.
    void SendAllChangedMappingMFXValues();
    bool Writing() const { return pWriting; }

    // A byte read from block 4.
    void SetMFXFuncMapValue(qint64 cv, qint64 index, qint64 value);
    bool ListBoxFuncMapping64SetValueM4(qint64 cv, qint64 index, qint64 value);

    FuncMapListBox *List16() const;
    FuncMapMSD3ListBox *List64() const;
    FuncMapIconBasic *IconList() const;
    QComboBox *TypePopup() const;

private:
    qint64 blockStart() const;
    qint64 blockVersion() const;
    // Whether CVs first..last lie inside block 4.
    bool inBlock(qint64 first, qint64 last) const;
    void updateButtons(bool readIcons);
    void fillDesignRows();
    void deleteRows();
    bool runReads(const QList<MfxStep> &steps);
    // The writes of a row as it shows its bytes now (16-entry rows by the family of `kind`
    // up to index `last`). `complete` false when a byte the user gave is refused: then the row
    // keeps its mark after the write.
    QList<MfxStep> rowWrites(const MappingListBase *list, int row, qint64 kind, int last, bool *complete) const;

    QString pDecoderType;   // the text of the chosen decoder type; empty: none
    bool pWriting = false;
};
