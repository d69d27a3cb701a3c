/*
 * Shows and writes the decoder's root elements: name, user text, target bytes, version strings and
 * analog info. Buttons request bytes through the window, and the answers come back one at a time
 * through PageValue, which hands them on by receiver and CV. The version elements form a chain in
 * which the last byte of one element requests the next. pTextKnown decides whether a name or user
 * text may be written, pSettingText tells the page's own texts from typed ones, and
 * WeAreFillingEditField silences the target pop-ups. InitPage must have created the version rows
 * before their bytes can be stored.
 */
#include "mfx/ui/MfxPageRootInfo.h"
#include "mfx/MfxStatusTexts.h"

#include "app/App.h"
#include "controls/ListBoxExt.h"
#include "controls/SmallControls.h"
#include "mfx/MfxBlockValues.h"
#include "mfx/MfxEngine.h"
#include "mfx/MfxPageCalls.h"
#include "mfx/MfxRootInfo.h"
#include "mfx/form/MfxLegacyAddress.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

const QString kVersionList = QStringLiteral("ListboxM4VersionStrings");

// A target field's number: the number its text starts with ("12x" is 12, "7.9" is 7).
bool fieldNumber(const QString &text, qint64 *number)
{
    // The result tells a real number from a text without one, which the number alone does not
    // show. Leading spaces and one sign are allowed, so "-5" passes here and is left to the
    // caller's range check, while "abc" and an empty text fail.
    static const QRegularExpression leading(QStringLiteral("^\\s*[-+]?\\d"));
    *number = MfxBlockValues::LeadingNumber(text);
    return leading.match(text).hasMatch();
}

// A target byte from its field's number: 0 to 255, else false (never wrapped, and a field
// without a number is never written as 0).
bool byteHex(const QString &text, QString *hex, QString *error)
{
    // The byte is appended, so the order of the calls is the order of the bytes. A field with 32
    // adds "20". On failure nothing is added and the error text is set.
    qint64 v = 0;
    const bool ok = fieldNumber(text, &v);
    if (!ok || v < 0 || v > 255) {
        *error = MfxBlockValues::TextNotAValue(text, 255);
        return false;
    }
    *hex += App::HexFormat(v, 2);
    return true;
}

} // namespace

// The order is fixed, as the version elements address their rows by number and the product text
// goes to row 1.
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
    BindListMenu(h, kVersionList);
    // A text given by anyone but the page's reads (the user typing) is a text to write, an
    // empty one included.
    for (int i : {0, 1})
        if (auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), i))
            QObject::connect(field, &QLineEdit::textChanged, &pLife, [this, i] {
                // The signal comes for texts set by the program too, so showNameOrUser raises
                // pSettingText around its own change. With pLife as context object the connection
                // ends when pLife does.
                if (!pSettingText)
                    pTextKnown[i] = true;
            });
    h.bind(QStringLiteral("PopupMenuTargetMS1Type_Change"), [win](MfxEvent &e) {
        if (win->WeAreFillingEditField)
            return true;
        auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootTargetMS1"));
        // Rows 0 to 2 stand for the symbols 9 to 11, so row 1 writes 10; another row empties the
        // field.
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
        // The symbol box gets the present number and returns the chosen one. An empty answer
        // leaves the field as it was.
        const QString chosen = App::get().IconMS1SymbolBox(field->text());
        if (!chosen.isEmpty())
            field->setText(chosen);
        return true;
    });
    h.bind(QStringLiteral("EditFieldRootTargetMS1_TextChange"), [win](MfxEvent &e) {
        const bool was = win->WeAreFillingEditField;
        win->WeAreFillingEditField = true;
        if (auto *canvas = win->ctl<MfxCanvas>(QStringLiteral("CanvasRootTargetMS1"))) {
            canvas->backdrop = App::get().MS1Symbol2Icon(MfxBlockValues::LeadingNumber(e.text));
            canvas->update();
        }
        win->WeAreFillingEditField = was;
        return true;
    });
    h.bind(QStringLiteral("EditFieldRootTargetCS2_TextChange"), [win](MfxEvent &e) {
        // While this is up, the change handlers of the target pop-ups return at once, so a pop-up
        // that follows the typed number cannot write into the field again.
        const bool was = win->WeAreFillingEditField;
        win->WeAreFillingEditField = true;
        // Field 0 holds the maker. Fields 1 to 3 are the bytes of one number, highest first, and a
        // change in one of them recalculates the whole number.
        if (e.index == 0) {
            win->SetActualDecoderManufacturer(MfxBlockValues::LeadingNumber(e.text));
        } else if (auto *label = win->ctl<QLabel>(QStringLiteral("ExplanationFieldRootTargetCS2"))) {
            QStringList texts;
            for (int k = 1; k <= 3; ++k) {
                auto *f = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootTargetCS2"), k);
                texts << (f ? f->text() : QString());
            }
            const auto value = [&texts](int k) { return MfxBlockValues::LeadingNumber(texts.at(k - 1)); };
            const bool empty = texts.at(0).isEmpty() && texts.at(1).isEmpty() && texts.at(2).isEmpty();
            // The bytes 1, 2 and 3 give 65536 + 512 + 3 = 66051. The label stays empty only if all
            // three fields are empty.
            label->setText(empty ? QString() : QString::number(value(1) * 65536 + value(2) * 256 + value(3)));
        }
        win->WeAreFillingEditField = was;
        return true;
    });
    h.bind(QStringLiteral("PopupMenuTargetManufacturer_Change"), [win](MfxEvent &e) {
        if (win->WeAreFillingEditField)
            return true;
        // Row k of the pop-up stands for entry k. targetByte has the same table to find the row
        // for a number, so both must change together.
        static const qint64 numbers[] = {85, 131, 145, 151, 162};
        auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootTargetCS2"), 0);
        if (e.row >= 0 && e.row < 5) {
            if (field)
                field->setText(QString::number(numbers[e.row]));
            // The window is told directly as well, so the maker is set even when the field does
            // not exist.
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
        // Hex in any of its forms, else the leading decimal number ("12.7" is 12, text 0).
        return App::gmIsHexCoded(text) ? App::HexToInt(text) : MfxBlockValues::LeadingNumber(text);
    };
    // Each of the two buttons converts the field it is named after and puts the result into the
    // other one.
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
        // Only the indexes up to 2 are served here; the elements 3 and 4 have their own scan
        // buttons. A negative CV means that the element was not found.
        if (cv < 0 || e.index > 2) {
            platform::dialogs().beep();
            return true;
        }
        // What the group shows is emptied only once its read was taken.
        if (!win->RequestCVs(cv, 1, e.index == 2 ? 8 : 16))
            return true;
        // From here until the last answer the name or user text counts as unknown, and the write
        // button refuses to send it.
        if (e.index == 2)
            ClearAllTargetCVInputFields();
        else
            showNameOrUser(e.index, QString(), false);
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
            QString error;
            // All eight bytes have to be valid before anything is sent; one bad field stops the
            // whole write.
            if (!TargetBytesHex(&hex, &error)) {
                win->SetStatusText(error, true);
                platform::dialogs().beep();
                return true;
            }
        } else {
            auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), e.index);
            // An empty field may only mean that its read is still open or has failed. Sending it
            // then would overwrite the decoder's text with an empty one, so the text must have
            // been read or typed first.
            if (!field || !pTextKnown[e.index]) {
                win->SetStatusText(mfxtexts::Error(App::get().gLanguage,
                                                   mfxtexts::TextNeitherReadNorTyped(App::get().gLanguage)),
                                   true);
                platform::dialogs().beep();
                return true;
            }
            hex = App::gmText2UTF8Hexed(field->text(), 16);
        }
        win->WriteCVs(cv, 1, e.index == 2 ? 8 : 16, hex);
        return true;
    });
    h.bind(QStringLiteral("PushButtonM4ScanVersion_Action"), [this](MfxEvent &) {
        CheckM4ValidFirmwareGroupEntries();
        return true;
    });
    h.bind(QStringLiteral("PushButtonM4CmdAnalogInfoScan_Action"), [win](MfxEvent &) {
        const qint64 cv = win->RootElementCV(4);
        // The old values go only after the request was accepted.
        if (cv < 0 || !win->RequestCVs(cv, 1, 3))
            return true;
        for (int k = 0; k < 3; ++k)
            if (auto *field = win->ctl<QLineEdit>(QStringLiteral("EditFieldRootCmdAnalogInfo"), k))
                field->clear();
        return true;
    });
}

bool MfxPageRootInfo::TargetBytesHex(QString *hex, QString *error) const
{
    const auto field = [this](const char *name, int index = MfxForm::kNoIndex) {
        auto *f = w.ctl<QLineEdit>(QString::fromLatin1(name), index);
        return f ? f->text() : QString();
    };
    const auto on = [this](const char *name, int index = MfxForm::kNoIndex) {
        auto *b = w.ctl<QAbstractButton>(QString::fromLatin1(name), index);
        return b && b->isChecked();
    };
    // The bytes are built in the order in which targetByte takes them apart: flag, symbol, two ESU
    // bytes, four CS2 bytes, eight in all. A set box with symbol 9 starts the text with "0109".
    // After a failure the text holds only the bytes up to the bad field, and the caller must not
    // use it.
    hex->clear();
    *hex += on("CheckBoxRootTargetMS1") ? QStringLiteral("01") : QStringLiteral("00");
    if (!byteHex(field("EditFieldRootTargetMS1"), hex, error))
        return false;
    // The first two radio buttons stand for the fixed bytes 0 and 32 (hex 20). With the third one,
    // or with none chosen, the number comes from the field, and an empty field then refuses the
    // write.
    if (on("RadioButtonTargetESU", 0))
        *hex += QStringLiteral("00");
    else if (on("RadioButtonTargetESU", 1))
        *hex += QStringLiteral("20");
    else if (!byteHex(field("EditFieldRootTargetESU", 0), hex, error))
        return false;
    if (!byteHex(field("EditFieldRootTargetESU", 1), hex, error))
        return false;
    for (int k = 0; k < 4; ++k)
        if (!byteHex(field("EditFieldRootTargetCS2", k), hex, error))
            return false;
    return true;
}

void MfxPageRootInfo::PageValue(const MfxPageValue &value)
{
    if (value.receiver == MfxPageValue::SetMFXFirmwareValue)
        SetMFXFirmwareValue(value.cv, value.index, value.value);
    else if (value.receiver == MfxPageValue::SetMFXCommandAnalogInfo)
        SetMFXCommandAnalogInfo(value.index, value.value);
}

void MfxPageRootInfo::SetMFXFirmwareValue(qint64 cv, qint64 index, qint64 value)
{
    const MfxDecoderModel &m = w.engine().model();
    // Elements that were not found have a negative CV in the model. Dropping negative CVs first
    // keeps an answer from matching one of them.
    if (cv < 0 || value < 0 || value > 255)
        return;
    for (int e = 0; e < mfxroot::VersionElementCount; ++e)
        if (m.cv(mfxroot::Info(mfxroot::VersionElement(e)).startCV) == cv) {
            versionByte(e, index, value);
            return;
        }
    if (m.cv(pRootNameCV) == cv)
        nameOrUserByte(0, index, value);
    else if (m.cv(pRootUserCV) == cv)
        nameOrUserByte(1, index, value);
    else if (m.cv(pRootTargetCV) == cv)
        targetByte(index, value);
}

void MfxPageRootInfo::versionByte(int element, qint64 index, qint64 value)
{
    const auto e = mfxroot::VersionElement(element);
    const mfxroot::VersionInfo &info = mfxroot::Info(e);
    auto *list = w.ctl<ListBoxBasic>(kVersionList);
    // Byte k goes to column k + 2, so an element of 8 bytes fills the columns 3 to 10 and needs a
    // list of 11 columns. Row 1 must exist whichever element this is, because the product text is
    // written there.
    if (!list || list->RowCount() <= info.row || list->RowCount() <= 1 || index < 1 || index > info.bytes ||
        list->ColumnCount() < info.bytes + 3)
        return;
    // The raw bytes live in the list's hidden columns (byte k in column k + 2).
    list->SetCell(info.row, int(index) + 2, QString::number(value));
    // The texts are put together only when the last byte arrives, so the bytes have to come in
    // ascending order. A cell that is still empty by then counts as 0.
    if (index != info.bytes)
        return;
    QList<qint64> bytes;
    for (int k = 1; k <= info.bytes; ++k)
        bytes << list->Cell(info.row, k + 2).toLongLong();
    // Column 6 of row 0 holds byte 4 of the element stored in that row. That element must
    // therefore be complete before a text that depends on this number is assembled.
    const bool esu = list->Cell(0, 6) == u"151";
    const mfxroot::VersionTexts t = mfxroot::Assemble(e, bytes, esu);
    if (e == mfxroot::Product)
        w.SetActualDecoderManufacturer(t.manufacturer);
    // Assemble says which texts this element supplies; the others keep what an earlier element
    // wrote.
    if (t.setDate)
        list->SetCell(info.row, 2, t.date);
    if (t.setValue)
        list->SetCell(info.row, 1, t.value);
    if (t.setProduct)
        list->SetCell(1, 1, t.product);
    const MfxDecoderModel &m = w.engine().model();
    // The successor depends on whether the decoder has the Auth element. VersionElementCount means
    // that the chain is finished; a successor that was not found ends it as well.
    const auto next = mfxroot::NextAfter(e, m.cv(pRootAuthCV) >= 0);
    if (next == mfxroot::VersionElementCount)
        return;
    const qint64 nextCV = m.cv(mfxroot::Info(next).startCV);
    if (nextCV >= 0)
        requestWhenIdle(nextCV, mfxroot::Info(next).bytes);
}

void MfxPageRootInfo::requestWhenIdle(qint64 cv, qint64 count)
{
    MfxEngine &engine = w.engine();
    WindowMfxProgramming *win = &w;
    // A cancel in the meantime ends the chain; one before it started does not.
    const qint64 cancels = win->thisCancelCount;
    const auto send = [win, cv, count, cancels] {
        if (win->thisCancelCount == cancels)
            win->RequestCVs(cv, 1, count);
    };
    if (!engine.busy()) {
        // Even with an idle engine the request waits for the event loop, so that the handler of
        // the current answer returns first.
        QTimer::singleShot(0, win, send);
        return;
    }
    // The engine is busy at this point, so the next change it reports is the one to idle, and that
    // uses up the single-shot connection. With the window as context object nothing is called
    // after it is gone.
    QObject::connect(
        &engine, &MfxEngine::busyChanged, win,
        [win, send](bool busy) {
            if (!busy)
                QTimer::singleShot(0, win, send);
        },
        Qt::SingleShotConnection);
}

void MfxPageRootInfo::PageReadFailed(qint64 cv, qint64 index, qint64 count)
{
    const MfxDecoderModel &m = w.engine().model();
    for (int which : {0, 1}) {
        // Only a lost range that touches the bytes 1 to 16 matters. Index 9 with count 8 covers 9
        // to 16 and counts; index 17 does not. Even one lost part makes the whole text unknown, so
        // a half-read name can't be written back.
        if (cv < 0 || m.cv(which == 0 ? pRootNameCV : pRootUserCV) != cv || index > 16 || index + count <= 1)
            continue;
        showNameOrUser(which, QString(), false);
    }
}

void MfxPageRootInfo::showNameOrUser(int which, const QString &text, bool known)
{
    // Bytes collected so far belong to a read that no longer counts. The text is then set with
    // pSettingText up, so that only the caller's argument decides whether it is known.
    pIncoming[which].clear();
    const bool was = pSettingText;
    pSettingText = true;
    if (auto *field = w.ctl<QLineEdit>(QStringLiteral("EditFieldRootInfo"), which))
        field->setText(text);
    // The name also appears in a label, which is emptied together with the field.
    if (which == 0)
        if (auto *label = w.ctl<QLabel>(QStringLiteral("StaticTextMappingDecoderName")))
            label->setText(text);
    pSettingText = was;
    pTextKnown[which] = known;
}

void MfxPageRootInfo::nameOrUserByte(int which, qint64 index, qint64 value)
{
    if (index < 1 || index > 16)
        return;
    // Byte 1 starts a new buffer, so nothing of an earlier read remains in it. The text is shown,
    // and may be written, only with byte 16.
    QByteArray &buffer = pIncoming[which];
    const QByteArray byte(1, char(value));
    // Each byte goes to its own position; a lost answer leaves a zero byte there.
    buffer = index == 1 ? byte : App::gmSetMidB(buffer, index, byte);
    if (index < 16)
        return;
    showNameOrUser(which, mfxroot::TextOfBytes(buffer), true);
}

void MfxPageRootInfo::targetByte(qint64 index, qint64 value)
{
    const auto setField = [this](const char *name, int i, const QString &text) {
        if (auto *f = w.ctl<QLineEdit>(QString::fromLatin1(name), i))
            f->setText(text);
    };
    switch (index) {
    case 1:
        if (auto *box = w.ctl<QCheckBox>(QStringLiteral("CheckBoxRootTargetMS1")))
            box->setChecked(value % 2 == 1);
        break;
    case 2:
        setField("EditFieldRootTargetMS1", MfxForm::kNoIndex, QString::number(value));
        break;
    case 3: {
        // This is the counterpart of TargetBytesHex: 0 and 32 belong to the first two buttons, and
        // any other value, such as 7, selects the third and appears in the field.
        const int chosen = value == 0 ? 0 : value == 32 ? 1 : 2;
        for (int k = 0; k < 3; ++k)
            if (auto *r = w.ctl<QRadioButton>(QStringLiteral("RadioButtonTargetESU"), k)) {
                r->setAutoExclusive(false);
                r->setChecked(k == chosen);
                r->setAutoExclusive(true);
            }
        setField("EditFieldRootTargetESU", 0, chosen == 2 ? QString::number(value) : QString());
        break;
    }
    case 4:
        setField("EditFieldRootTargetESU", 1, QString::number(value));
        break;
    case 5: {
        static const qint64 numbers[] = {85, 131, 145, 151, 162};
        // A number that is not in the table leaves -1, so the pop-up shows no maker while the
        // field still shows the number.
        int item = -1;
        for (int i = 0; i < 5; ++i)
            if (numbers[i] == value)
                item = i;
        // The pop-up has to come first. Its change handler writes the field and the window's maker
        // itself, and for row -1 it empties the field and sets -1; the lines after it then put the
        // received number in place.
        if (auto *popup = w.ctl<QComboBox>(QStringLiteral("PopupMenuTargetManufacturer")))
            popup->setCurrentIndex(item);
        setField("EditFieldRootTargetCS2", 0, QString::number(value));
        w.SetActualDecoderManufacturer(value);
        break;
    }
    case 6:
    case 7:
    case 8:
        // The bytes 6 to 8 go to the fields 1 to 3.
        setField("EditFieldRootTargetCS2", int(index) - 5, QString::number(value));
        break;
    default:
        break;
    }
}

void MfxPageRootInfo::SetMFXCommandAnalogInfo(qint64 index, qint64 value)
{
    // The bytes 1 to 3 belong to the fields 0 to 2; other indexes are ignored.
    if (index >= 1 && index <= 3)
        if (auto *f = w.ctl<QLineEdit>(QStringLiteral("EditFieldRootCmdAnalogInfo"), int(index) - 1))
            f->setText(QString::number(value));
}

void MfxPageRootInfo::CheckM4ValidFirmwareGroupEntries()
{
    // Only the first element is requested here. versionByte asks for each further one when its
    // predecessor is complete.
    const qint64 cv = w.RootElementCV(3);
    if (cv < 0 || !w.RequestCVs(cv, 1, 8))
        return;
    ClearAllVersionStringCVs();
}

void MfxPageRootInfo::ClearAllVersionStringCVs()
{
    if (auto *list = w.ctl<ListBoxBasic>(kVersionList))
        for (int r = 0; r < list->RowCount(); ++r)
            for (int c = 1; c <= 10 && c < list->ColumnCount(); ++c)
                list->SetCell(r, c, QString());
}

void MfxPageRootInfo::ClearAllTargetCVInputFields()
{
    // The manufacturer pop-up first, with its change handler: a chosen maker gives way to
    // none, its field is emptied and the window's manufacturer becomes -1.
    if (auto *popup = w.ctl<QComboBox>(QStringLiteral("PopupMenuTargetManufacturer")))
        popup->setCurrentIndex(-1);
    // The flag goes up only after the pop-up was reset, because the pop-up's change handler does
    // nothing while it is up. The text handlers of the fields do not look at it and still run,
    // which is why the label and the canvas are cleared after the fields.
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
    // The emptied symbol field drew the picture of symbol 0; a cleared target shows none.
    if (auto *canvas = w.ctl<MfxCanvas>(QStringLiteral("CanvasRootTargetMS1"))) {
        canvas->backdrop = QImage();
        canvas->update();
    }
    w.WeAreFillingEditField = was;
}

void MfxPageRootInfo::EnableGroupBoxRootInfoFirmware(bool enable)
{
    for (int group = 0; group <= 3; ++group)
        if (QWidget *g = w.form().control(QStringLiteral("GroupBoxRootInfo"), group))
            g->setEnabled(enable);
    // The analog group is closed whatever the argument says. Only the EnableGroupBoxCmdAnalog call
    // opens it, so that call has to come after this one.
    if (QWidget *g = w.form().control(QStringLiteral("GroupBoxRootInfo"), 4))
        g->setEnabled(false);
}

void MfxPageRootInfo::PageCall(const MfxPageCall &call)
{
    // A call without arguments disables the groups, since a missing argument reads as 0.
    if (call.kind == MfxPageCall::EnableGroupBoxRootInfoFirmware)
        EnableGroupBoxRootInfoFirmware(call.args.value(0) != 0);
    else if (call.kind == MfxPageCall::EnableGroupBoxCmdAnalog) {
        if (QWidget *g = w.form().control(QStringLiteral("GroupBoxRootInfo"), 4))
            g->setEnabled(true);
        // The read button names the element's bytes in its help tag ("CV n, Idx 1 - 3").
        if (auto *read = w.ctl<CVReadWritePushButton>(QStringLiteral("PushButtonM4CmdAnalogInfoScan")))
            read->SetToM4CV(call.args.value(0, -1), call.args.value(1, 1), call.args.value(2, 3), true);
    }
}

void MfxPageRootInfo::ClearValues()
{
    InitPage();
    // InitPage empties the contents but leaves the groups as they are, so they are disabled
    // separately.
    EnableGroupBoxRootInfoFirmware(false);
}

void MfxPageRootInfo::InitPage()
{
    if (auto *list = w.ctl<ListBoxBasic>(kVersionList)) {
        // The rows are built anew, so the bytes in the hidden columns go as well.
        list->DeleteAllRows();
        for (const QString &row : VersionRows())
            list->AddRow(row);
    }
    showNameOrUser(0, QString(), false);
    showNameOrUser(1, QString(), false);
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
            // A button in the right column starts 128 pixels before the right edge of its group:
            // at 482 for a group that begins at 10 and is 600 wide.
            if (b)
                f.setLeft(b, g.left() + g.width() - 128);
        };
        if (i <= 1) {
            QWidget *read = f.control(QStringLiteral("PushButtonRootInfoReadCV"), i);
            QWidget *write = f.control(QStringLiteral("PushButtonRootInfoWriteCV"), i);
            if (read) {
                f.setLeft(read, g.left() + g.width() - 258);
                // The read button has to be moved first, as the write button is placed 10 pixels
                // behind its new right edge.
                if (write)
                    f.setLeft(write, f.windowRect(read).left() + read->width() + 10);
            }
        } else if (i == 2) {
            QWidget *read = f.control(QStringLiteral("PushButtonRootInfoReadCV"), 2);
            rightButton(read);
            // In the target group the two buttons share their left edge.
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
    // On page 1 the version list is the target whatever has the focus; on another page it must
    // have the focus itself.
    return list && (page == 1 || focus == list) ? list : nullptr;
}

void MfxPageRootInfo::ClearSelectedRows(ListRows *target)
{
    auto *list = w.ctl<ListBoxBasic>(kVersionList);
    // The target may belong to another page, so only this page's own list is touched.
    if (!list || target != list)
        return;
    for (int r = 0; r < list->RowCount(); ++r) {
        if (!list->Selected(r))
            continue;
        // Column 0 keeps the row's name, while the hidden bytes and the cell tags go together with
        // the visible texts.
        for (int c = 1; c < list->ColumnCount(); ++c) {
            list->SetCell(r, c, QString());
            list->SetCellTag(r, c, QVariant());
        }
    }
}
