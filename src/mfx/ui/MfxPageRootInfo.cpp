#include "mfx/ui/MfxPageRootInfo.h"

#include "app/App.h"
#include "controls/ListBoxExt.h"
#include "mfx/MfxPageCalls.h"
#include "mfx/form/MfxLegacyAddress.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

const QString kVersionList = QStringLiteral("ListboxM4VersionStrings");

QString twoHex(const QString &decimal)
{
    return App::HexFormat(decimal.trimmed().toLongLong() & 0xFF, 2);
}

} // namespace

const QStringList &MfxPageRootInfo::VersionRows()
{
    static const QStringList rows = {QStringLiteral("Manufacturer"), QStringLiteral("Product"),
                                     QStringLiteral("Production date"), QStringLiteral("Bootcode"),
                                     QStringLiteral("Firmware"), QStringLiteral("Hardcode"),
                                     QStringLiteral("Protocol"), QStringLiteral("Group"), QStringLiteral("Auth")};
    return rows;
}

void MfxPageRootInfo::BindHandlers(MfxHandlers &h)
{
    WindowMfxProgramming *win = &w;
    h.bind(kVersionList + QStringLiteral("_GotFocus"), [win](MfxEvent &e) {
        win->thisFocussedListBox = qobject_cast<ListBoxBasic *>(e.control);
        return true;
    });
    h.bind(kVersionList + QStringLiteral("_ConstructContextualMenu"), [win](MfxEvent &e) {
        auto *l = qobject_cast<ListBoxBasic *>(e.control);
        if (!l || !e.menu)
            return false;
        l->SetupContextualMenuCopyClearCutSelect(e.menu);
        win->TagMenuCommands(e.menu);
        return true;
    });
    h.bind(kVersionList + QStringLiteral("_ContextualMenuAction"), [win](MfxEvent &e) {
        if (!e.item)
            return false;
        win->thisFocussedListBox = qobject_cast<ListBoxBasic *>(e.control);
        return win->UnifiedCMMAction(win->CommandOf(e.item));
    });
    h.bind(QStringLiteral("PopupMenuTargetMS1Type_Change"), [win](MfxEvent &e) {
        if (win->WeAreFillingEditField)
            return true;
        auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootTargetMS1"));
        if (field)
            field->setText(e.row >= 0 && e.row <= 2 ? QString::number(9 + e.row) : QString());
        return true;
    });
    h.bind(QStringLiteral("PopupMenuTargetMS1Type_MouseDown"), [win](MfxEvent &) {
        if (win->WeAreFillingEditField)
            return true;
        auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootTargetMS1"));
        if (!field)
            return true;
        const QString chosen = App::get().IconMS1SymbolBox(field->text());
        if (!chosen.isEmpty())
            field->setText(chosen);
        return true;
    });
    h.bind(QStringLiteral("EditFieldRootTargetMS1_TextChange"), [win](MfxEvent &e) {
        const bool was = win->WeAreFillingEditField;
        win->WeAreFillingEditField = true;
        if (auto *canvas = win->ctl<MfxCanvas>(QStringLiteral("CanvasRootTargetMS1"))) {
            canvas->backdrop = App::get().MS1Symbol2Icon(e.text.trimmed().toLongLong());
            canvas->update();
        }
        win->WeAreFillingEditField = was;
        return true;
    });
    h.bind(QStringLiteral("EditFieldRootTargetCS2_TextChange"), [win](MfxEvent &e) {
        const bool was = win->WeAreFillingEditField;
        win->WeAreFillingEditField = true;
        if (e.index == 0) {
            win->SetActualDecoderManufacturer(e.text.trimmed().toLongLong());
        } else if (auto *label = win->ctl<QLabel>(QStringLiteral("ExplanationFieldRootTargetCS2"))) {
            QStringList texts;
            for (int k = 1; k <= 3; ++k) {
                auto *f = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootTargetCS2"), k);
                texts << (f ? f->text() : QString());
            }
            const auto value = [&texts](int k) { return texts.at(k - 1).trimmed().toLongLong(); };
            const bool empty = texts.at(0).isEmpty() && texts.at(1).isEmpty() && texts.at(2).isEmpty();
            label->setText(empty ? QString() : QString::number(value(1) * 65536 + value(2) * 256 + value(3)));
        }
        win->WeAreFillingEditField = was;
        return true;
    });
    h.bind(QStringLiteral("PopupMenuTargetManufacturer_Change"), [win](MfxEvent &e) {
        if (win->WeAreFillingEditField)
            return true;
        static const qint64 numbers[] = {85, 131, 145, 151, 162};
        auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootTargetCS2"), 0);
        if (e.row >= 0 && e.row < 5) {
            if (field)
                field->setText(QString::number(numbers[e.row]));
            win->SetActualDecoderManufacturer(numbers[e.row]);
        } else {
            if (field)
                field->clear();
            win->SetActualDecoderManufacturer(-1);
        }
        return true;
    });
    // The calculator between MM2 addresses and the legacy address byte (debug mode only).
    const auto number = [](const QLineEdit *field) {
        const QString text = field ? field->text().trimmed() : QString();
        return App::gmIsHexCoded(text) ? App::HexToInt(text) : text.toLongLong();
    };
    h.bind(QStringLiteral("PushButtonHiddenLegacyCalcBinary_Action"), [win, number](MfxEvent &) {
        auto *binary = win->ctl<QLineEdit>(QStringLiteral("EditFieldHiddenLegacyCalcBinary"));
        if (auto *mm2 = win->ctl<QLineEdit>(QStringLiteral("EditFieldHiddenLegacyCalcMM2")))
            mm2->setText(QString::number(mfxlegacy::CVmfxToAdresseMM2(number(binary))));
        return true;
    });
    h.bind(QStringLiteral("PushButtonHiddenLegacyCalcMM2_Action"), [win, number](MfxEvent &) {
        auto *mm2 = win->ctl<QLineEdit>(QStringLiteral("EditFieldHiddenLegacyCalcMM2"));
        if (auto *binary = win->ctl<QLineEdit>(QStringLiteral("EditFieldHiddenLegacyCalcBinary")))
            binary->setText(QString::number(mfxlegacy::AdresseMM2ToCVmfx(number(mm2))));
        return true;
    });
    // Name (0), User (1) and Target (2): read from index 1 of the element, 16, 16 and 8 bytes.
    h.bind(QStringLiteral("PushButtonRootInfoReadCV_Action"), [this, win](MfxEvent &e) {
        const qint64 cv = win->RootElementCV(e.index);
        if (cv < 0 || e.index > 2) {
            platform::dialogs().beep();
            return true;
        }
        if (e.index == 2)
            ClearAllTargetCVInputFields();
        else if (auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), e.index))
            field->clear();
        win->RequestCVs(cv, 1, e.index == 2 ? 8 : 16);
        return true;
    });
    h.bind(QStringLiteral("PushButtonRootInfoWriteCV_Action"), [this, win](MfxEvent &e) {
        const qint64 cv = win->RootElementCV(e.index);
        if (cv < 0 || e.index > 2) {
            platform::dialogs().beep();
            return true;
        }
        QString hex;
        if (e.index == 2) {
            hex = TargetBytesHex();
        } else {
            auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), e.index);
            hex = App::gmText2UTF8Hexed(field ? field->text() : QString(), 16);
        }
        win->WriteCVs(cv, 1, e.index == 2 ? 8 : 16, hex);
        return true;
    });
    h.bind(QStringLiteral("PushButtonM4ScanVersion_Action"), [win](MfxEvent &) {
        const qint64 cv = win->RootElementCV(3);
        if (cv < 0)
            return true;
        if (auto *list = win->ctl<ListBoxBasic>(kVersionList))
            for (int r = 0; r < list->RowCount(); ++r)
                for (int c = 1; c < list->ColumnCount(); ++c)
                    list->SetCell(r, c, QString());
        win->RequestCVs(cv, 1, 8);
        return true;
    });
    h.bind(QStringLiteral("PushButtonM4CmdAnalogInfoScan_Action"), [win](MfxEvent &) {
        const qint64 cv = win->RootElementCV(4);
        if (cv < 0)
            return true;
        for (int k = 0; k < 3; ++k)
            if (auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootCmdAnalogInfo"), k))
                field->clear();
        win->RequestCVs(cv, 1, 3);
        return true;
    });
}

QString MfxPageRootInfo::TargetBytesHex() const
{
    const auto field = [this](const char *name, int index = MfxForm::kNoIndex) {
        auto *f = w.ctl<QLineEdit>(QString::fromLatin1(name), index);
        return f ? f->text() : QString();
    };
    const auto on = [this](const char *name, int index = MfxForm::kNoIndex) {
        auto *b = w.ctl<QAbstractButton>(QString::fromLatin1(name), index);
        return b && b->isChecked();
    };
    QString hex = on("CheckBoxRootTargetMS1") ? QStringLiteral("01") : QStringLiteral("00");
    hex += twoHex(field("EditFieldRootTargetMS1"));
    if (on("RadioButtonTargetESU", 0))
        hex += QStringLiteral("00");
    else if (on("RadioButtonTargetESU", 1))
        hex += QStringLiteral("20");
    else
        hex += twoHex(field("EditFieldRootTargetESU", 0));
    hex += twoHex(field("EditFieldRootTargetESU", 1));
    for (int k = 0; k < 4; ++k)
        hex += twoHex(field("EditFieldRootTargetCS2", k));
    return hex;
}

void MfxPageRootInfo::ClearAllTargetCVInputFields()
{
    const bool was = w.WeAreFillingEditField;
    w.WeAreFillingEditField = true;
    if (auto *check = w.ctl<QCheckBox>(QStringLiteral("CheckBoxRootTargetMS1")))
        check->setChecked(false);
    for (const char *name : {"EditFieldRootTargetMS1", "EditFieldRootTargetESU", "EditFieldRootTargetCS2"})
        for (int i : w.form().indexes(QString::fromLatin1(name)))
            if (auto *f = w.ctl<QLineEdit>(QString::fromLatin1(name), i))
                f->clear();
    // Radio buttons of one group exclude each other: none is set again only with the rule off.
    for (int i : w.form().indexes(QStringLiteral("RadioButtonTargetESU")))
        if (auto *r = w.ctl<QRadioButton>(QStringLiteral("RadioButtonTargetESU"), i)) {
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    if (auto *label = w.ctl<QLabel>(QStringLiteral("ExplanationFieldRootTargetCS2")))
        label->clear();
    w.WeAreFillingEditField = was;
}

void MfxPageRootInfo::EnableGroupBoxRootInfoFirmware(bool enable)
{
    for (int group = 0; group <= 3; ++group)
        if (QWidget *g = w.form().control(QStringLiteral("GroupBoxRootInfo"), group))
            g->setEnabled(enable);
    if (QWidget *g = w.form().control(QStringLiteral("GroupBoxRootInfo"), 4))
        g->setEnabled(false);
}

void MfxPageRootInfo::PageCall(const MfxPageCall &call)
{
    if (call.kind == MfxPageCall::EnableGroupBoxRootInfoFirmware)
        EnableGroupBoxRootInfoFirmware(call.args.value(0) != 0);
    else if (call.kind == MfxPageCall::EnableGroupBoxCmdAnalog)
        if (QWidget *g = w.form().control(QStringLiteral("GroupBoxRootInfo"), 4))
            g->setEnabled(true);
}

void MfxPageRootInfo::ClearValues()
{
    InitPage();
    EnableGroupBoxRootInfoFirmware(false);
}

void MfxPageRootInfo::InitPage()
{
    if (auto *list = w.ctl<ListBoxBasic>(kVersionList)) {
        list->DeleteAllRows();
        for (const QString &row : VersionRows())
            list->AddRow(row);
    }
    for (int i : {0, 1})
        if (auto *f = w.ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), i))
            f->clear();
    ClearAllTargetCVInputFields();
    for (int k = 0; k < 3; ++k)
        if (auto *f = w.ctl<QLineEdit>(QStringLiteral("EditFieldRootCmdAnalogInfo"), k))
            f->clear();
}

void MfxPageRootInfo::Layout(int, int)
{
    MfxForm &f = w.form();
    const int pageWidth = w.ApplyPageRule(QStringLiteral("CanvasRootInfo"), QStringLiteral("ScrollBarRootInfo"), true);
    for (int i = 0; i <= 4; ++i) {
        QWidget *group = f.control(QStringLiteral("GroupBoxRootInfo"), i);
        if (!group)
            continue;
        f.setWidth(group, pageWidth - 4);
        const QRect g = f.windowRect(group);
        const auto rightButton = [&](QWidget *b) {
            if (b)
                f.setLeft(b, g.left() + g.width() - 128);
        };
        if (i <= 1) {
            QWidget *read = f.control(QStringLiteral("PushButtonRootInfoReadCV"), i);
            QWidget *write = f.control(QStringLiteral("PushButtonRootInfoWriteCV"), i);
            if (read) {
                f.setLeft(read, g.left() + g.width() - 258);
                if (write)
                    f.setLeft(write, f.windowRect(read).left() + read->width() + 10);
            }
        } else if (i == 2) {
            QWidget *read = f.control(QStringLiteral("PushButtonRootInfoReadCV"), 2);
            rightButton(read);
            if (QWidget *write = f.control(QStringLiteral("PushButtonRootInfoWriteCV"), 2); write && read)
                f.setLeft(write, f.windowRect(read).left());
        } else if (i == 3) {
            rightButton(f.control(QStringLiteral("PushButtonM4ScanVersion")));
            if (QWidget *list = f.control(kVersionList))
                f.setWidth(list, g.width() - 151);
        } else {
            rightButton(f.control(QStringLiteral("PushButtonM4CmdAnalogInfoScan")));
        }
    }
}

ListRows *MfxPageRootInfo::ClearTarget(int page, ListRows *focus) const
{
    auto *list = w.ctl<ListBoxBasic>(kVersionList);
    return list && (page == 1 || focus == list) ? list : nullptr;
}

void MfxPageRootInfo::ClearSelectedRows(ListRows *target)
{
    auto *list = w.ctl<ListBoxBasic>(kVersionList);
    if (!list || target != list)
        return;
    for (int r = 0; r < list->RowCount(); ++r) {
        if (!list->Selected(r))
            continue;
        for (int c = 1; c < list->ColumnCount(); ++c) {
            list->SetCell(r, c, QString());
            list->SetCellTag(r, c, QVariant());
        }
    }
}
