/*
 * Shows the decoder model's structure tables in list controls and holds the check boxes that say
 * what a read covers. The engine's side calls in through StructureChanged, whose number picks one
 * table of the model to be copied into its list, with the raw numbers stored behind the cells as
 * tags. The buttons lead the other way, to the window's structure read or its short way. The box
 * names returned by WhatToReadBoxes tie the rest together: label names are built from them, and
 * SetAreasToReadToDecoderType relies on their order.
 */
#include "mfx/ui/MfxPageStructure.h"

#include "controls/ListBoxExt.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/WindowMfxProgramming.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

namespace {

const QStringList kStructureLists = {QStringLiteral("ListboxM4Directory"), QStringLiteral("ListboxM4RootElements"),
                                     QStringLiteral("ListboxM4RootGroupOffsets"),
                                     QStringLiteral("ListboxM4RootBlockbeschreibung")};

// Gives a list exactly `count` rows, keeping those it has.
void setRowCount(ListBoxBasic *list, int count)
{
    // Rows are taken off and added at the end, so the remaining ones keep their numbers. They also
    // keep their old contents, which the callers overwrite.
    while (list->RowCount() > count)
        list->RemoveRow(list->RowCount() - 1);
    while (list->RowCount() < count)
        list->AddRow(QString());
}

// A negative number becomes an invalid QVariant, which replaces a tag left from an earlier
// filling. Zero is a real value and is kept.
QVariant tagOf(qint64 value)
{
    return value >= 0 ? QVariant(value) : QVariant();
}

// A directory list (the root's: three columns, a block's: four) from the model's rows.
void showDirectory(ListBoxBasic *list, const QList<MfxDirectoryRow> &rows, bool block)
{
    // The row count is matched first, so each SetCell below meets an existing row and no rows of a
    // longer, earlier table remain.
    setRowCount(list, int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const MfxDirectoryRow &row = rows.at(r);
        list->SetCell(r, 0, row.text0);
        list->SetCellTag(r, 0, tagOf(row.cv));
        list->SetCellItalic(r, 0, row.italic);
        list->SetCell(r, 1, row.text1);
        list->SetCellTag(r, 1, tagOf(row.type));
        list->SetCell(r, 2, row.name);
        // The fourth column exists in block directories only.
        if (block) {
            list->SetCell(r, 3, row.sizeText);
            list->SetCellTag(r, 3, tagOf(row.sizeTag));
        }
    }
}

} // namespace

// The order is part of the contract: positions 0 to 7 go with the loco choice and position 8 with
// the signal choice. A box inserted among them shifts the indexes used in
// SetAreasToReadToDecoderType. The list is built on the first call and shared afterwards.
const QStringList &MfxPageStructure::WhatToReadBoxes()
{
    static const QStringList boxes = {
        QStringLiteral("CheckBoxReadMotorElements"),     QStringLiteral("CheckBoxReadLegacyElements"),
        QStringLiteral("CheckBoxReadMiscElements"),      QStringLiteral("CheckBoxReadSoundElements"),
        QStringLiteral("CheckBoxReadFuncMapElements"),   QStringLiteral("CheckBoxReadOutputConfigElements"),
        QStringLiteral("CheckBoxReadZuzizuviruSim"),     QStringLiteral("CheckBoxReadTelemetrieInfos"),
        QStringLiteral("CheckBoxReadSemaphoreKonfig"),   QStringLiteral("CheckBoxReadBasicM4LocoValues"),
        QStringLiteral("CheckBoxClearValuesOnNewSearch")};
    return boxes;
}

void MfxPageStructure::BindHandlers(MfxHandlers &h)
{
    WindowMfxProgramming *win = &w;
    for (const QString &list : kStructureLists)
        BindListMenu(h, list);
    // A click on a row's text ticks or unticks its check box.
    for (const QString &box : WhatToReadBoxes()) {
        // mid(8) cuts off "CheckBox", so "CheckBoxReadMotorElements" leads to
        // "CheckBoxLabelReadMotorElements". A name without that prefix would give a wrong label.
        const QString label = QStringLiteral("CheckBoxLabel") + box.mid(8);
        h.bind(label + QStringLiteral("_MouseDown"), [win, box](MfxEvent &) {
            if (auto *check = win->ctl<QCheckBox>(box))
                check->setChecked(!check->isChecked());
            return true;
        });
    }
    h.bind(QStringLiteral("RadioButtonM4RootReadLocoOrSignal_Action"), [this](MfxEvent &e) {
        SetAreasToReadToDecoderType(e.index);
        return true;
    });
    h.bind(QStringLiteral("PushButtonM4RootBlockbeschreibung_Action"), [win](MfxEvent &) {
        win->StartStructureRead();
        return true;
    });
    // The expert-mode shortcuts: the walk with assumed group offsets up to the motor (0) or the
    // simulation (1) block.
    h.bind(QStringLiteral("PushButtonM4ShortWayMotor_Action"), [win](MfxEvent &) {
        // The address field is settled first, and a refused entry ends the press there. onShortWay
        // may be unset, in which case nothing is started.
        if (win->SolveAddressEditFieldEntry(win->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"))) && win->onShortWay)
            win->onShortWay(0);
        return true;
    });
    h.bind(QStringLiteral("PushButtonM4ShortWayzuzizuviruSim_Action"), [win](MfxEvent &) {
        if (win->SolveAddressEditFieldEntry(win->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"))) && win->onShortWay)
            win->onShortWay(1);
        return true;
    });
    // Reports the paint event as handled and draws nothing.
    h.bind(QStringLiteral("CanvasIdentifyRoots_Paint"), [](MfxEvent &) { return true; });
}

// Member 0 ticks boxes 0 to 7 and unticks box 8, member 1 does the reverse, and another number
// unticks all nine. Boxes 9 and 10 keep their state.
void MfxPageStructure::SetAreasToReadToDecoderType(int member)
{
    for (int i = 0; i < 8; ++i)
        if (auto *check = w.ctl<QCheckBox>(WhatToReadBoxes().at(i)))
            check->setChecked(member == 0);
    if (auto *check = w.ctl<QCheckBox>(WhatToReadBoxes().at(8)))
        check->setChecked(member == 1);
}

qint64 MfxPageStructure::PrefixByte() const
{
    auto *popup = w.ctl<QComboBox>(QStringLiteral("PopupMenuPrefixByte"));
    if (!popup)
        return 0;
    const int row = popup->currentIndex();
    // With five rows, row 2 gives 3 while row 4, being count() - 1, gives 0. A pop-up without a
    // choice has index -1 and also gives 0, so the caller cannot tell these two cases apart.
    return row >= 0 && row < popup->count() - 1 ? row + 1 : 0;
}

bool MfxPageStructure::Ticked(const QString &box) const
{
    auto *check = w.ctl<QCheckBox>(box);
    // A box that does not exist counts as not ticked.
    return check && check->isChecked();
}

void MfxPageStructure::InitPage()
{
    // The emptying has to come first: the block description list is among these lists too, and its
    // six rows are added only afterwards.
    for (const QString &list : kStructureLists)
        for (int i : w.form().indexes(list))
            if (auto *l = w.ctl<ListBoxBasic>(list, i))
                l->DeleteAllRows();
    // The root block description: one row per byte, "0" to "5".
    if (auto *l = w.ctl<ListBoxBasic>(QStringLiteral("ListboxM4RootBlockbeschreibung")))
        for (int i = 0; i < 6; ++i)
            l->AddRow(QString::number(i));
}

// Can be called again for the same list, as the rows are fitted to the model and overwritten. A
// number outside the known ranges, or a list control that is not there, leaves everything
// unchanged.
void MfxPageStructure::StructureChanged(int list)
{
    const MfxDecoderModel &m = w.engine().model();
    if (list == -3) {
        if (auto *l = w.ctl<ListBoxBasic>(QStringLiteral("ListboxM4RootBlockbeschreibung"))) {
            setRowCount(l, int(m.rootDescription.size()));
            for (int i = 0; i < int(m.rootDescription.size()); ++i) {
                l->SetCell(i, 0, QString::number(i));
                l->SetCell(i, 1, m.rootDescription[size_t(i)]);
            }
        }
    } else if (list == -2) {
        if (auto *l = w.ctl<ListBoxBasic>(QStringLiteral("ListboxM4RootGroupOffsets"))) {
            setRowCount(l, int(m.groupOffsets.size()));
            for (int r = 0; r < m.groupOffsets.size(); ++r) {
                const MfxGroupOffsetRow &row = m.groupOffsets.at(r);
                l->SetCell(r, 0, row.label);
                l->SetCellItalic(r, 0, row.italic);
                l->Model()->SetCellBold(r, 0, row.bold);
                l->SetCell(r, 1, row.offsetText);
                // The tags carry numbers that the texts do not show: column 1 the CV of the
                // description, column 2 byte5. Column 3 gets only a tag here, byte4, and no text.
                l->SetCellTag(r, 1, tagOf(row.descriptionCV));
                l->SetCell(r, 2, row.description);
                l->SetCellTag(r, 2, tagOf(row.byte5));
                l->SetCellTag(r, 3, tagOf(row.byte4));
            }
        }
    } else if (list == -1) {
        if (auto *l = w.ctl<ListBoxBasic>(QStringLiteral("ListboxM4RootElements")))
            showDirectory(l, m.rootElements, false);
    } else if (list >= 0 && list < MfxDecoderModel::kBlocks) {
        // The block number serves both as the index of the list control and as the index into the
        // model's directories.
        if (auto *l = w.ctl<ListBoxBasic>(QStringLiteral("ListboxM4Directory"), list))
            showDirectory(l, m.directory[size_t(list)], true);
    }
}

void MfxPageStructure::Layout(int, int)
{
    MfxForm &f = w.form();
    // Applied before the early return, so the page rule takes effect even when the group box is
    // missing. The positions read below are those after this call.
    const int pageWidth =
        w.ApplyPageRule(QStringLiteral("CanvasIdentifyRoots"), QStringLiteral("ScrollBarIdentifyRoots"), true);
    QWidget *group = f.control(QStringLiteral("GroupBoxM4RootWhatToRead"));
    QWidget *canvas = f.control(QStringLiteral("CanvasIdentifyRoots"));
    if (!group || !canvas)
        return;
    const int canvasLeft = f.windowRect(canvas).left();
    // From 660 pixels on, the group box reaches to 8 pixels before the right edge of the page.
    // With the canvas at 10, a page width of 700 and the group at 400 this is 10 + 700 - 8 - 400 =
    // 302, and the labels become 262 wide. On a narrower page the widths are 180 and 140.
    const int width = pageWidth >= 660 ? canvasLeft + pageWidth - 8 - f.windowRect(group).left() : 180;
    f.setWidth(group, width);
    for (const QString &box : WhatToReadBoxes())
        if (QWidget *label = f.control(QStringLiteral("CheckBoxLabel") + box.mid(8)))
            f.setWidth(label, width - 40);
}
