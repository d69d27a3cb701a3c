#include "mfx/ui/MfxPageMapping.h"
#include "mfx/MfxStatusTexts.h"

#include "app/App.h"
#include "controls/FuncMapListBox.h"
#include "controls/ListHeading.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include <memory>

namespace {
const QString kList16 = QStringLiteral("ListboxFuncMapping16");
const QString kList64 = QStringLiteral("ListboxFuncMapping64");
const QString kIcons = QStringLiteral("ListboxFuncBasic");
const QString kPopup = QStringLiteral("PopupMenuM4FuncMapping");
const QString kReadAll = QStringLiteral("PushButtonMappingReadAllCVs");
const QString kWrite = QStringLiteral("PushButtonMappingWriteSelectedCVs");
const QString kReadIcons = QStringLiteral("PushButtonMappingReadIconCVs");
const QString kClearMarks = QStringLiteral("PushButtonMappingClearAllMarkings");
const QString kSeparator = QStringLiteral("-");
const QString kMSDType = QStringLiteral("Mrkl. mLD1/mSD1 M4 (16 Func.)");
} // namespace

MfxPageMapping::MfxPageMapping(WindowMfxProgramming &window) : MfxPage(window) {}

const QList<MfxPageMapping::DecoderType> &MfxPageMapping::DecoderTypes()
{
    static const QList<DecoderType> types = {
        {"LoPi 2/3 M4", 0, 1, false},
        {"Mrkl. M4 (2010)", 11, 1, false},
        {"LokSnd 3 M4", 1, 4, false},
        {"Mrkl. Snd M4 (2010)", 12, 4, false},
        {"Mrkl. SUSI/TELEX M4 (2012)", 12, 4, false},
        {"Mrkl. Zuzizuviru M4 (2014)", 24, 4, false},
        {"LokSnd 4 M4", 2, 4, false},
        {"Mrkl. mLD1/mSD1 M4 (16 Func.)", 23, 4, false},
        {"Mrkl. mLD3/mSD3 M4 (64 Func.)", -1, 3, true},
        {"LokSnd 5 M4 (32 Func.)", -1, 3, true},
        {"Zimo MS450P22 M4 (32 Func.)", -1, 3, true},
    };
    return types;
}

const MfxPageMapping::DecoderType *MfxPageMapping::ChosenType() const
{
    QComboBox *popup = TypePopup();
    if (!popup || popup->currentIndex() < 0)
        return nullptr;
    const QString text = popup->currentText();
    for (const DecoderType &t : DecoderTypes())
        if (text == QLatin1String(t.text))
            return &t;
    return nullptr;
}

FuncMapListBox *MfxPageMapping::List16() const { return w.ctl<FuncMapListBox>(kList16); }
FuncMapMSD3ListBox *MfxPageMapping::List64() const { return w.ctl<FuncMapMSD3ListBox>(kList64); }
FuncMapIconBasic *MfxPageMapping::IconList() const { return w.ctl<FuncMapIconBasic>(kIcons); }
QComboBox *MfxPageMapping::TypePopup() const { return w.ctl<QComboBox>(kPopup); }

qint64 MfxPageMapping::blockStart() const { return w.engine().model().GetBlockStartCV(4); }
qint64 MfxPageMapping::blockVersion() const { return w.engine().model().GetBlockVersion(4); }

bool MfxPageMapping::inBlock(qint64 first, qint64 last) const
{
    const MfxDecoderModel &m = w.engine().model();
    return blockStart() >= 0 && m.IsInBlockRange(4, first) && m.IsInBlockRange(4, last);
}

// ---------------------------------------------------------------------------------------------
// handlers

void MfxPageMapping::BindHandlers(MfxHandlers &h)
{
    // The lists' design rows belong to the controls as made (this runs again when the page's
    // controls are made after the window).
    fillDesignRows();
    WindowMfxProgramming *win = &w;
    h.bind(kPopup + QStringLiteral("_Change"), [this](MfxEvent &) {
        PopupMenuM4FuncMapping_Change();
        return true;
    });
    h.bind(kReadAll + QStringLiteral("_Action"), [this](MfxEvent &) {
        AdjustFuncMappingListboxAccordingToDecoderType();
        CheckM4ValidFuncStructure(2);
        return true;
    });
    h.bind(kWrite + QStringLiteral("_Action"), [this](MfxEvent &) {
        SendAllChangedMappingMFXValues();
        return true;
    });
    h.bind(kReadIcons + QStringLiteral("_Action"), [this](MfxEvent &) {
        CheckM4ValidFuncStructure(3);
        return true;
    });
    h.bind(kClearMarks + QStringLiteral("_Action"), [this](MfxEvent &) {
        if (auto *l = IconList())
            l->MarkAllAsChanged(false);
        if (auto *l = List16())
            l->MarkAllAsChanged(false);
        if (auto *l = List64())
            l->MarkAllAsChanged(false);
        return true;
    });

    // The edit target: the mapping list shown, never the icon list.
    h.bind(kIcons + QStringLiteral("_GotFocus"), [this, win](MfxEvent &) {
        if (List16() && List16()->isVisible())
            win->thisFocussedListBox = List16();
        else if (List64() && List64()->isVisible())
            win->thisFocussedListBox = List64();
        return true;
    });

    // The icon list and the 16-entry list scroll together (row i beside row i).
    h.bind(kIcons + QStringLiteral("_RowScrolled"), [this, win](MfxEvent &) {
        FuncMapListBox *m = List16();
        FuncMapIconBasic *icons = IconList();
        if (m && icons && m->isVisible() && m->ScrollPosition() != icons->ScrollPosition()) {
            m->SetScrollPosition(icons->ScrollPosition());
            m->viewport()->update();
            win->update();
        }
        return true;
    });
    h.bind(kList16 + QStringLiteral("_RowScrolled"), [this, win](MfxEvent &) {
        FuncMapListBox *m = List16();
        FuncMapIconBasic *icons = IconList();
        if (m && icons && m->ScrollPosition() != icons->ScrollPosition()) {
            icons->SetScrollPosition(m->ScrollPosition());
            icons->viewport()->update();
            win->update();
        }
        return true;
    });
    h.bind(kList16 + QStringLiteral("_RowAdded"), [this](MfxEvent &) {
        FuncMapListBox *m = List16();
        FuncMapIconBasic *icons = IconList();
        if (m && icons && icons->verticalHeader()->defaultSectionSize() != m->verticalHeader()->defaultSectionSize())
            icons->verticalHeader()->setDefaultSectionSize(m->verticalHeader()->defaultSectionSize());
        return true;
    });

    // Contextual menus of the mapping lists: the edit entries when there are rows, then the view
    // entries; a chosen entry acts on the list it came from.
    ListMenu menu;
    menu.view = true;
    for (const QString &name : {kList16, kList64})
        BindListMenu(h, name, menu);

    // Clicks and edits of the 16-entry list: the click focuses the list and takes its normal
    // course; an edit marks the row and makes the bytes of the edited cell known.
    h.bind(kList16 + QStringLiteral("_CellClick"), [this](MfxEvent &) {
        if (FuncMapListBox *m = List16()) {
            m->setFocus();
            m->viewport()->update();
        }
        return false;
    });
    h.bind(kList16 + QStringLiteral("_CellAction"), [this](MfxEvent &e) {
        FuncMapListBox *m = List16();
        if (m && m->ValidRow(e.row)) {
            m->AddKnownBytes(e.row, m->BytesOfColumn(e.column));
            m->MarkAsChanged(e.row, true);
        }
        return true;
    });

    // Every keystroke in a cell of a mapping list marks its row already.
    h.bind(kList16 + QStringLiteral("_CellTextChange"), [this](MfxEvent &e) {
        FuncMapListBox *m = List16();
        if (m && m->ValidRow(e.row)) {
            m->AddKnownBytes(e.row, m->BytesOfColumn(e.column));
            m->MarkAsChanged(e.row, true);
        }
        return true;
    });
    h.bind(kList64 + QStringLiteral("_CellTextChange"), [this](MfxEvent &e) {
        FuncMapMSD3ListBox *m = List64();
        if (m && m->ValidRow(e.row) && e.column >= 1 && e.column <= 3) {
            m->AddKnownBytes(e.row, 1U << e.column);
            m->MarkAsChanged(e.row, true);
        }
        return true;
    });

    // The 64-entry list: the menu triangle of trigger, condition and effect, typed values.
    h.bind(kList64 + QStringLiteral("_CellClick"), [this, win](MfxEvent &e) {
        FuncMapMSD3ListBox *m = List64();
        if (!m)
            return false;
        m->setFocus();
        if (!m->ValidRow(e.row) || e.column < 1 || e.column > 3)
            return false;
        m->SetListIndex(e.row);
        if (!MappingListBase::OnMenuTriangle(e.x, m->columnWidth(e.column))) {
            m->EditCell(e.row, e.column);
        } else {
            const bool empty = m->Cell(e.row, e.column).isEmpty();
            const qint64 h = empty ? (e.column == 3 ? 255 : 0) : m->CellNumber(e.row, e.column);
            const qint64 l = e.column == 2 ? m->ConditionBox(h) : m->TriggerEffectBox(h);
            if (!m)
                return true;
            if (l != h) {
                if (l < 0) {
                    m->EditCell(e.row, e.column);
                } else {
                    m->SetCell(e.row, e.column, QString::number(l));
                    m->CheckTypedValue(e.row, e.column);
                    m->AddKnownBytes(e.row, 1U << e.column);
                    m->MarkAsChanged(e.row, true);
                }
            }
        }
        win->update();
        m->viewport()->update();
        return true;
    });
    h.bind(kList64 + QStringLiteral("_CellAction"), [this](MfxEvent &e) {
        FuncMapMSD3ListBox *m = List64();
        if (!m || !m->ValidRow(e.row))
            return true;
        // A typed value that is no byte is refused: the cell shows it marked and it is never
        // written; the row is marked either way, so the user sees what is pending.
        if (!m->CheckTypedValue(e.row, e.column))
            platform::dialogs().beep();
        m->AddKnownBytes(e.row, 1U << e.column);
        m->MarkAsChanged(e.row, true);
        return true;
    });
}

// ---------------------------------------------------------------------------------------------
// opening, layout, language

void MfxPageMapping::fillDesignRows()
{
    // The rows the lists show before a decoder was read: F0 .. F15, forward and reverse.
    if (FuncMapIconBasic *icons = IconList())
        for (int k = 0; k < 16 && 2 * k < icons->RowCount(); ++k)
            icons->SetCell(2 * k, 1, QStringLiteral("F") + QString::number(k));
    if (FuncMapListBox *m = List16())
        for (int k = 0; k < 16 && 2 * k + 1 < m->RowCount(); ++k) {
            m->SetCell(2 * k, 1, QStringLiteral("F") + QString::number(k) + QStringLiteral(" f"));
            m->SetCell(2 * k + 1, 1, QStringLiteral("F") + QString::number(k) + QStringLiteral(" r"));
        }
}

void MfxPageMapping::InitPage()
{
    // The icon list's columns: name, icon and group typed, pulse a check box.
    if (FuncMapIconBasic *icons = IconList()) {
        icons->SetColumnType(1, ListCellType::Normal);
        icons->SetColumnType(2, ListCellType::Editable);
        icons->SetColumnType(3, ListCellType::Editable);
        icons->SetColumnType(4, ListCellType::CheckBox);
    }
    if (List64())
        List64()->setVisible(false);
    if (List16())
        List16()->setVisible(true);
    // Row r of the icon list stands beside row r of the 16-entry list: however many lines
    // their headings take, the two heading rows are one height.
    if (IconList() && List16())
        ListHeading::ShareHeight({IconList()->Headings(), List16()->Headings()});
}

void MfxPageMapping::Layout(int, int windowHeight)
{
    FuncMapIconBasic *icons = IconList();
    QWidget *panel = w.form().control(QStringLiteral("PagePanelCV"));
    if (!icons || !panel)
        return;
    MfxForm &f = w.form();
    const bool v2 = blockVersion() == 2;
    const QRect basic = f.windowRect(icons);
    const int bottom = std::max(basic.top() + 40, windowHeight - 30);
    f.setWidth(icons, v2 ? 240 : 224);
    f.setHeight(icons, bottom - basic.top());
    icons->setVerticalScrollBarPolicy(v2 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const QRect panelRect = f.windowRect(panel);
    const int left = basic.left() + (v2 ? 240 : 224) + 9;
    const int width = std::max(0, panelRect.left() + panelRect.width() - left - 9);
    for (QWidget *list : {static_cast<QWidget *>(List16()), static_cast<QWidget *>(List64())})
        if (list)
            f.setWindowRect(list, QRect(left, basic.top(), width, bottom - basic.top()));
}

void MfxPageMapping::AdjustToLanguage()
{
    // The 64-entry list, the 16-entry list, then the icon list; the 16-entry list's column 1
    // holds the direction words of its rows, so its heading names the direction.
    if (auto *l = List64())
        l->AdjustToLanguage();
    if (auto *l = List16()) {
        l->AdjustToLanguage();
        if (l->HasHeading())
            l->SetHeading(1, w.LanguageText(QStringLiteral("LanguageTextRichtung")));
    }
    if (auto *l = IconList())
        l->AdjustToLanguage();
    // The longer texts of some languages take a smaller size, as every caption of the form does.
    if (auto *b = w.ctl<QAbstractButton>(kClearMarks))
        MfxForm::setCaption(b, App::get().LanguageStringClearAllMarkings());
    // The decoder-type pop-up is refilled by the window's language pass, through this page.
}

// ---------------------------------------------------------------------------------------------
// the decoder type

void MfxPageMapping::AdjustSelectDecoderTypePopupToLanguage()
{
    QComboBox *popup = TypePopup();
    if (!popup)
        return;
    const bool v2 = blockVersion() == 2;
    QStringList rows{App::get().LanguageStringSelectDecoderType(), kSeparator};
    for (const DecoderType &t : DecoderTypes())
        if (t.map64 == v2) {
            if (!v2 && QLatin1String(t.text) == kMSDType)
                rows << kSeparator;
            rows << QString::fromLatin1(t.text);
        }
    // A type is found again by its name: a row index of the 16-entry list means another decoder
    // in the 64-entry list. The prompt, "-" or no row stays where it is; a type the new rows do
    // not offer gives way to the decoder's maker (64-entry list) or the prompt.
    const int was = popup->currentIndex();
    const DecoderType *type = ChosenType();
    const QString wanted = type ? QString::fromLatin1(type->text) : pDecoderType;
    int chosen = wanted.isEmpty() ? (was < rows.size() ? was : 0) : int(rows.indexOf(wanted));
    if (!wanted.isEmpty() && chosen < 0) {
        const qint64 maker = v2 ? w.GetActualDecoderManufacturer() : -1;
        chosen = maker == 131 ? 2 : maker == 151 ? 3 : maker == 145 ? 4 : 0;
    }
    const QSignalBlocker block(popup);
    popup->clear();
    popup->addItems(rows);
    popup->setCurrentIndex(chosen);
    if (const DecoderType *t = ChosenType())
        pDecoderType = QString::fromLatin1(t->text);
}

void MfxPageMapping::AdjustFuncMappingListboxAccordingToDecoderType()
{
    const bool v2 = blockVersion() == 2;
    if (List16())
        List16()->setVisible(!v2);
    if (List64())
        List64()->setVisible(v2);
    w.AdjustControlsToWindowSize();
    const DecoderType *t = ChosenType();
    if (!v2) {
        FuncMapListBox *m = List16();
        if (t && !t->map64) {
            if (m && t->kind == 23)
                m->AdjustColumnsMSD2011DCC(23);
            else if (m)
                m->AdjustColumnsM4LoPi(t->kind);
        } else {
            // No type (or one of the 64-entry mapping) for a 16-entry mapping: the mLD1/mSD1
            // layout, which reads every byte.
            if (QComboBox *popup = TypePopup()) {
                const int row = popup->findText(kMSDType);
                if (row >= 0 && popup->currentIndex() != row) {
                    const QSignalBlocker block(popup);
                    popup->setCurrentIndex(row);
                }
            }
            pDecoderType = kMSDType;
            if (m)
                m->AdjustColumnsMSD2011DCC(23);
        }
        if (m)
            m->viewport()->update();
    } else if (List64()) {
        List64()->viewport()->update();
    }
}

void MfxPageMapping::PopupMenuM4FuncMapping_Change()
{
    const DecoderType *t = ChosenType();
    pDecoderType = t ? QString::fromLatin1(t->text) : QString();
    AdjustFuncMappingListboxAccordingToDecoderType();
    updateButtons(ChosenType() != nullptr);
}

void MfxPageMapping::updateButtons(bool readIcons)
{
    const bool typed = ChosenType() != nullptr;
    for (const QString &name : {kReadAll, kWrite})
        if (auto *b = w.ctl<QAbstractButton>(name))
            b->setEnabled(typed);
    if (auto *b = w.ctl<QAbstractButton>(kReadIcons))
        b->setEnabled(readIcons);
}

// ---------------------------------------------------------------------------------------------
// rows

void MfxPageMapping::deleteRows()
{
    if (auto *l = List16())
        l->DeleteAllRows();
    if (auto *l = List64())
        l->DeleteAllRows();
    if (auto *l = IconList())
        l->DeleteAllRows();
}

qint64 MfxPageMapping::GetMFXFunctionCount() const
{
    return w.engine().model().DirectoryRowsNamed(4, QStringLiteral("INFO")).size();
}

void MfxPageMapping::EnableFuncMapping(const QString &name, qint64 offset)
{
    FuncMapListBox *m = List16();
    FuncMapIconBasic *icons = IconList();
    if (!m || !icons)
        return;
    QString label = name;
    if (name == QLatin1String("Drive"))
        label = m->thisTextFahrt;
    else if (name == QLatin1String("Stand"))
        label = m->thisTextStand;
    const qint64 start = blockStart();
    const qint64 cv = start + offset;
    const bool v1 = blockVersion() == 1;
    // A line without a place in the block stays a placeholder: shown, never read or written.
    const bool placed = offset > 0 && inBlock(cv, v1 ? cv + 2 : cv);
    icons->AddEntry(label, placed ? cv : -1);
    for (int d = 1; d <= 2; ++d) {
        m->AddRowLabel(label + (d == 1 ? m->thisTextForward : m->thisTextReverse));
        if (v1 && placed) {
            const int row = m->RowCount() - 1;
            m->SetCellTag(row, 1, offset);
            m->SetCellTag(row, 2, cv + d);
        }
    }
    updateButtons(true);
}

void MfxPageMapping::EnableFuncMapLine64(qint64 length, qint64 offset)
{
    FuncMapMSD3ListBox *m = List64();
    if (m && blockVersion() != 1) {
        const qint64 cv = blockStart() + offset;
        // The lines of an element: its bytes, three a line, within the 63 indexes of a CV.
        const qint64 lines = std::min<qint64>(length, 63) / 3;
        if (inBlock(cv, cv))
            for (qint64 i = 1; i <= lines; ++i)
                m->AddLine(length - 3 * (i - 1), cv, 3 * i - 2);
    }
    updateButtons(true);
}

void MfxPageMapping::CheckM4ValidFuncStructure(qint64 mode)
{
    if (mode == 1)
        return;   // the walk reads the input assignments; their answers add the rows
    if (mode == 2 || mode == 3) {
        if (pWriting)
            return;
        FuncMapListBox *m16 = List16();
        FuncMapMSD3ListBox *m64 = List64();
        FuncMapIconBasic *icons = IconList();
        if (!m16 || !m64 || !icons)
            return;
        QList<MfxStep> steps;
        if (mode == 2) {
            if (blockVersion() == 2) {
                for (int r = 0; r < m64->RowCount(); ++r)
                    if (m64->CellTag(r, 6).toLongLong() == 1) {
                        const qint64 cv = m64->CellTag(r, 5).toLongLong();
                        for (qint64 first : {1, 17, 33})
                            steps << MfxStep::read(cv, first, 16);
                    }
            } else {
                for (int r = 0; r < m16->RowCount(); ++r) {
                    const qint64 cv = m16->CellTag(r, 2).toLongLong();
                    if (cv > 0)
                        steps << MfxStep::read(cv, 1, 5);
                }
            }
        }
        for (int r = 0; r + 1 < icons->RowCount(); r += 2) {
            const qint64 key = icons->CellTag(r, 1).toLongLong();
            if (key > 0)
                steps << MfxStep::read(key, 1, 3);
        }
        // The lines are emptied only once their reads were taken.
        if (!steps.isEmpty() && !runReads(steps))
            return;
        if (mode == 2) {
            m16->ClearAllValues(true);
            m64->ClearAllValues(true);
        }
        icons->ClearAllValues();
        return;
    }
    // Mode 0 (and any other): the rows of the decoder's structure.
    if (auto *m = List16())
        m->AdjustColumnsMSD2011DCC(23);
    deleteRows();
    const MfxDecoderModel &model = w.engine().model();
    if (GetMFXFunctionCount() > 0) {
        const int limit = blockVersion() == 2 ? 32 : 16;
        int l = 0;
        for (const MfxDirectoryRow *row : model.DirectoryRowsNamed(4, QStringLiteral("INFO"))) {
            EnableFuncMapping(QStringLiteral("F") + QString::number(l), row->cv - blockStart());
            if (++l >= limit)
                break;
        }
    }
    if (blockVersion() == 2)
        for (const MfxDirectoryRow *row : model.DirectoryRowsNamed(4, QStringLiteral("MAPPING")))
            EnableFuncMapLine64(row->sizeTag, row->cv - blockStart());
}

bool MfxPageMapping::runReads(const QList<MfxStep> &steps)
{
    if (steps.isEmpty() || !w.BindEngineToAddress())
        return false;
    w.SetStatusText(QString());
    if (!w.engine().Run(steps)) {
        // Refused for another decoder than the one read: the engine has beeped.
        if (w.engine().busy())
            platform::dialogs().beep();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// answers and calls of the engine

void MfxPageMapping::PageCall(const MfxPageCall &call)
{
    switch (call.kind) {
    case MfxPageCall::AdjustSelectDecoderTypePopup:
        AdjustSelectDecoderTypePopupToLanguage();
        break;
    case MfxPageCall::EnableFuncMapping:
        EnableFuncMapping(call.name, -1);
        break;
    case MfxPageCall::CheckM4ValidFuncStructure:
        CheckM4ValidFuncStructure(call.args.value(0));
        break;
    default:
        break;
    }
}

void MfxPageMapping::PageValue(const MfxPageValue &v)
{
    if (v.receiver == MfxPageValue::EnableFuncMapping)
        EnableFuncMapping(v.line, v.value);
    else if (v.receiver == MfxPageValue::SetMFXFuncMapValue)
        SetMFXFuncMapValue(v.cv, v.index, v.value);
}

void MfxPageMapping::StructureChanged(int)
{
    // A new structure read starts with the model reset: the rows of the previous decoder go.
    if (blockStart() < 0 && ((List16() && List16()->RowCount() > 0 && List16()->CellTag(0, 2).isValid())
                             || (List64() && List64()->RowCount() > 0)
                             || (IconList() && IconList()->RowCount() > 0 && IconList()->CellTag(0, 1).isValid())))
        deleteRows();
}

void MfxPageMapping::ClearValues()
{
    if (auto *l = List16())
        l->ClearAllValues(true);
    if (auto *l = List64())
        l->ClearAllValues(true);
    if (auto *l = IconList())
        l->ClearAllValues();
}

ListRows *MfxPageMapping::ClearTarget(int page, ListRows *focus) const
{
    if (page != kPage)
        return nullptr;
    FuncMapListBox *m16 = List16();
    FuncMapMSD3ListBox *m64 = List64();
    if (m16 && (focus == m16 || blockVersion() == 1))
        return m16;
    if (m64 && (focus == m64 || blockVersion() == 2))
        return m64;
    return nullptr;
}

QList<ListRows *> MfxPageMapping::SelectTargets(int page, ListRows *focus) const
{
    if (page != kPage || !focus)
        return {};
    FuncMapIconBasic *icons = IconList();
    FuncMapListBox *m16 = List16();
    FuncMapMSD3ListBox *m64 = List64();
    ListRows *mapping = nullptr;
    if (m16 && (focus == m16 || blockVersion() == 1))
        mapping = m16;
    else if (m64 && (focus == m64 || blockVersion() == 2))
        mapping = m64;
    if (!mapping)
        return {};
    QList<ListRows *> targets;
    if (icons)
        targets << icons;
    targets << mapping;
    return targets;
}

void MfxPageMapping::ClearSelectedRows(ListRows *target)
{
    if (target && target == List16())
        List16()->ClearAllValues(false);
    else if (target && target == List64())
        List64()->ClearAllValues(false);
}

bool MfxPageMapping::ListBoxFuncMapping64SetValueM4(qint64 cv, qint64 index, qint64 value)
{
    FuncMapMSD3ListBox *m = List64();
    return m && m->SetLineByte(cv, index, value);
}

void MfxPageMapping::SetMFXFuncMapValue(qint64 cv, qint64 index, qint64 value)
{
    const qint64 version = blockVersion();
    bool mappingRow = false;
    if (version == 1 && List16())
        mappingRow = List16()->FindRowOfCV(cv) >= 0;
    else if (version == 2 && List64())
        for (int r = 0; r < List64()->RowCount() && !mappingRow; ++r)
            mappingRow = List64()->CellTag(r, 5).isValid() && List64()->CellTag(r, 5).toLongLong() == cv;
    if (mappingRow) {
        const DecoderType *t = ChosenType();
        if (!t)
            return;
        if (t->map64) {
            if (version == 2)
                ListBoxFuncMapping64SetValueM4(cv, index, value);
        } else if (List16()) {
            List16()->SetValueM4(cv, index, value, t->kind);
        }
        return;
    }
    if (FuncMapIconBasic *icons = IconList())
        icons->SetIconByte(cv, index, value);
}

// ---------------------------------------------------------------------------------------------
// writing

void MfxPageMapping::SendAllChangedMappingMFXValues()
{
    FuncMapListBox *m16 = List16();
    FuncMapMSD3ListBox *m64 = List64();
    FuncMapIconBasic *icons = IconList();
    if (!m16 || !m64 || !icons || pWriting)
        return;
    // The changed marks become the selection; a pair's first row decides for both.
    for (int r = 0; r < icons->RowCount(); r += 2) {
        const bool on = icons->IsChanged(r);
        icons->SetSelected(r, on);
        if (r + 1 < icons->RowCount())
            icons->SetSelected(r + 1, on);
    }
    const bool v2 = blockVersion() == 2;
    MappingListBase *mapping = v2 ? static_cast<MappingListBase *>(m64) : static_cast<MappingListBase *>(m16);
    for (int r = 0; r < mapping->RowCount(); ++r)
        mapping->SetSelected(r, mapping->IsChanged(r));

    w.SetStatusText(QString());
    if (blockStart() < 1)
        return;
    if (mapping->SelCount() == 0 && icons->SelCount() == 0) {
        w.ResponseToNoEntrySelected();
        return;
    }
    // The writes, row by row: the list, the row and the steps it sends. Each row's bytes are
    // fixed here; the row is taken as written only when its bytes are still those when its
    // last step is acknowledged.
    struct RowRun
    {
        MappingListBase *list;
        int row;
        QList<MfxStep> steps;
    };
    auto rows = std::make_shared<QList<RowRun>>();
    QList<MfxStep> steps;
    const DecoderType *t = ChosenType();
    const qint64 kind = t && !t->map64 ? t->kind : 23;
    const int last = t && !t->map64 ? t->lastIndex : 4;
    const auto addRow = [&](MappingListBase *list, int row) {
        bool complete = true;
        const QList<MfxStep> rowSteps = rowWrites(list, row, kind, last, &complete);
        if (rowSteps.isEmpty())
            return;
        rows->append({list, row, rowSteps});
        steps << rowSteps;
    };
    if (v2) {
        for (int r = 0; r < m64->RowCount(); ++r)
            if (m64->Selected(r) && m64->CellTag(r, 5).toLongLong() > 0)
                addRow(m64, r);
    } else {
        for (int r = 0; r < m16->RowCount(); ++r)
            if (m16->Selected(r) && m16->CellTag(r, 2).toLongLong() > 0)
                addRow(m16, r);
    }
    for (int r = 0; r + 1 < icons->RowCount(); r += 2)
        if (icons->Selected(r) && icons->CellTag(r, 1).toLongLong() > 0)
            addRow(icons, r);
    if (steps.isEmpty()) {
        w.SetStatusText(mfxtexts::Error(App::get().gLanguage, mfxtexts::ChangedLinesHoldNoValue(App::get().gLanguage)),
                        true);
        return;
    }
    if (!w.BindEngineToAddress())
        return;

    // Progress through the rows: the upload marker on the row being written; a row whose bytes
    // were all acknowledged loses its changed mark, any other keeps it.
    struct Progress
    {
        int row = 0;
        int done = 0;
        bool allOk = true;
    };
    auto progress = std::make_shared<Progress>();
    QPointer<WindowMfxProgramming> win(&w);
    const auto show = [rows](int index) {
        if (index < rows->size())
            (*rows)[index].list->ShowRowUploading((*rows)[index].row, true);
    };
    const bool started = w.engine().Run(
        steps,
        [this, win, rows, progress, show, kind, last](const MfxResult &r) {
            if (!win || progress->row >= rows->size())
                return;
            progress->allOk = progress->allOk && r.ok();
            const RowRun &row = rows->at(progress->row);
            if (++progress->done < row.steps.size())
                return;
            // An edit made meanwhile (or a byte refused) keeps the mark: what the row shows
            // now is not what the decoder acknowledged.
            bool complete = true;
            const QList<MfxStep> now = rowWrites(row.list, row.row, kind, last, &complete);
            bool same = now.size() == row.steps.size();
            for (qsizetype i = 0; same && i < now.size(); ++i)
                same = now[i].cv == row.steps[i].cv && now[i].index == row.steps[i].index
                       && now[i].value == row.steps[i].value;
            row.list->MarkAsChanged(row.row, !(progress->allOk && complete && same));
            *progress = Progress{progress->row + 1, 0, true};
            show(progress->row);
        },
        [this, win, rows, progress](const MfxResult &) {
            if (!win)
                return;
            pWriting = false;
            // A row left by a cancel keeps its mark (the pencil replaces the upload marker).
            for (int i = progress->row; i < rows->size(); ++i)
                if (rows->at(i).list->IsChanged(rows->at(i).row))
                    rows->at(i).list->ShowRowChanged(rows->at(i).row, true);
        });
    if (!started) {
        // Refused for another decoder than the one read: the engine has beeped.
        if (w.engine().busy())
            platform::dialogs().beep();
        return;
    }
    pWriting = true;
    show(0);
}

QList<MfxStep> MfxPageMapping::rowWrites(const MappingListBase *list, int row, qint64 kind, int last,
                                         bool *complete) const
{
    QList<MfxStep> steps;
    *complete = true;
    if (!list || !list->ValidRow(row))
        return steps;
    // A cell the list refused (marked) holds a value that is not sent.
    for (int r = row; r <= row + (list == IconList() ? 1 : 0) && r < list->RowCount(); ++r)
        for (int c = 0; c < list->ColumnCount(); ++c)
            if (list->Model()->CellMarked(r, c))
                *complete = false;
    if (list == List64()) {
        const FuncMapMSD3ListBox *m = List64();
        const qint64 cv = m->CellTag(row, 5).toLongLong();
        const qint64 first = m->CellTag(row, 6).toLongLong();
        for (int k = 1; k <= 3; ++k) {
            const qint64 value = m->GetValueM4(row, k);
            if (value >= 0)
                steps << MfxStep::write(cv, first + k - 1, value);
            else if (!m->Cell(row, k).trimmed().isEmpty())
                *complete = false;
        }
    } else if (list == List16()) {
        const FuncMapListBox *m = List16();
        const qint64 cv = m->CellTag(row, 2).toLongLong();
        for (int index = 1; index <= last; ++index)
            if (const qint64 value = m->GetValueM4(row, index, kind); value >= 0)
                steps << MfxStep::write(cv, index, value);
    } else if (list == IconList()) {
        const FuncMapIconBasic *m = IconList();
        const qint64 key = m->CellTag(row, 1).toLongLong();
        for (int k = 1; k <= 3; ++k)
            if (const qint64 value = m->GetM4Value(row, k); value >= 0)
                steps << MfxStep::write(key, k, value);
    }
    return steps;
}
