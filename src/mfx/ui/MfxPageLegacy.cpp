/*
 * Keeps the number fields of the legacy groups and the controls that show the same bytes in step.
 * A click on a box or a choice in the popup rewrites the byte in its field through SetField;
 * FieldChanged goes the other way and sets the controls from the field's text. A protocol code
 * read from the decoder goes through setProtocol, which converts the shown addresses, moves the
 * option boxes into the group, replays the flags and shows the rows. The protocol of each group
 * decides how its last row is shown and written, so it must be recorded before those steps.
 */
#include "mfx/ui/MfxBlockPages.h"

#include "app/App.h"
#include "mfx/MfxEngine.h"
#include "mfx/form/MfxLegacyAddress.h"
#include "mfx/ui/WindowMfxProgramming.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

const QString kGroupBox = QStringLiteral("GroupBoxLegacy");
const QString kActive = QStringLiteral("CheckBoxLegacyGroupActive");
const QString kFunc = QStringLiteral("CheckBoxLegacyFunc");
const QString kLabel = QStringLiteral("StaticTextLegacyAdr");
const QString kV27 = QStringLiteral("CheckBoxLegacyMM2V27");
const QString kVary = QStringLiteral("CheckBoxLegacyMM2FolgeAdrEin");
const QString kAddresses = QStringLiteral("PopupMenuLegacyMM2Addressen");
const QString kLong = QStringLiteral("CheckBoxLegacyDCCLongAddr");
const QString kPower = QStringLiteral("CheckBoxLegacyDCCPower");
const QString kSteps = QStringLiteral("CheckBoxLegacyDCC28Steps");

// Protocol codes, counted from 1 as in ProtocolCaption.
constexpr qint64 kMM = 3;
constexpr qint64 kDCC = 4;

int rowsOf(int g) { return g < 4 ? 8 : 2; }
// Each group has 14 field numbers: 1 + 1 + 8 function rows + 4 values. A group with two function
// rows uses the first 8 of them.
int firstField(int g) { return 14 * g; }
// Members count four elements per group, so member 7 is element 3 of group 1.
int elementOf(int member) { return member % 4; }

// The fields of element e of group g: first field and count.
std::pair<int, int> rowFields(int g, int e)
{
    switch (e) {
    case 0: return {firstField(g), 1};
    case 1: return {firstField(g) + 1, 1};
    case 2: return {firstField(g) + 2, rowsOf(g)};
    default: return {firstField(g) + 2 + rowsOf(g), 4};
    }
}

} // namespace

MfxPageLegacy::MfxPageLegacy(WindowMfxProgramming &window) : MfxBlockPage(window, mfxblocks::LegacyPage()) {}

QString MfxPageLegacy::ProtocolCaption(qint64 code)
{
    static const char *const captions[] = {"AC analog", "DC analog", "MM", "DCC", "SX"};
    // Codes start at 1 and the array at 0, so 3 gives "MM"; 0 and the -1 set by Cleared give
    // "unknown".
    return code >= 1 && code <= 5 ? QString::fromLatin1(captions[code - 1]) : QStringLiteral("unknown");
}

QStringList MfxPageLegacy::LabelTexts(int kind, const QString &abbreviation)
{
    switch (kind) {
    case 0: return {QString(), QString(), QString(), QString()};
    case 1:
    case 2: return {QStringLiteral("Vmin:"), QStringLiteral("Vmax:"), QStringLiteral("Vmax:"), QStringLiteral("Vmax:")};
    case 3: {
        QStringList texts;
        for (int a = 1; a <= 4; ++a)
            texts << abbreviation + u' ' + QString::number(a) + u':';
        return texts;
    }
    case 4: return {QStringLiteral("CV 1:"), QStringLiteral("CV 17:"), QStringLiteral("CV 18:"), QStringLiteral("CV19:")};
    case 5: return {abbreviation + u':', QStringLiteral("??:"), QStringLiteral("??:"), QStringLiteral("??:")};
    // The caller reads the list with value(), so an empty list yields empty captions.
    default: return {};
    }
}

bool MfxPageLegacy::translatesMM2(int g) const
{
    return App::get().gCVprogM4FensterTranslateBinaryToMM2 && Protocol(g) == kMM;
}

void MfxPageLegacy::BindHandlers(MfxHandlers &h)
{
    MfxBlockPage::BindHandlers(h);
    // A function box the user clicks: its row's byte from the row's eight boxes.
    h.bind(kFunc + QStringLiteral("_Action"), [this](MfxEvent &e) {
        // Boxes are numbered 64 per group and 8 per row. Index 75 is group 1, first box 72, row 1,
        // so the byte goes to field 14 + 2 + 1 = 17 and the box itself is bit 3.
        const int g = e.index / 64;
        // The sign needs its own test, because a small negative index divided by 64 gives group 0.
        if (e.index < 0 || g >= kGroups)
            return true;
        const int first = 8 * (e.index / 8);
        const int row = (first - 64 * g) / 8;
        // Without this, row 2 of group 4 (box 272) would write field 60, which is the first value
        // field of that group.
        if (row >= rowsOf(g))
            return true;
        int byte = 0;
        for (int n = 0; n < 8; ++n)
            if (auto *box = qobject_cast<QAbstractButton *>(control(kFunc, first + n)); box && box->isChecked())
                byte |= 1 << n;
        SetField(0, firstField(g) + 2 + row, QString::number(byte));
        return true;
    });
    auto bit = [this](MfxEvent &e, int g, int b) {
        if (auto *box = qobject_cast<QAbstractButton *>(e.control))
            setFlagBit(g, b, box->isChecked());
        return true;
    };
    h.bind(kActive + QStringLiteral("_Action"), [bit](MfxEvent &e) { return bit(e, e.index, 0); });
    // The option boxes have no group index of their own. The group is read from pMMGroup or
    // pDCCGroup when the click comes, so it is the one the boxes were last moved to.
    h.bind(kV27 + QStringLiteral("_Action"), [this, bit](MfxEvent &e) { return bit(e, pMMGroup, 1); });
    h.bind(kVary + QStringLiteral("_Action"), [this, bit](MfxEvent &e) { return bit(e, pMMGroup, 4); });
    h.bind(kSteps + QStringLiteral("_Action"), [this, bit](MfxEvent &e) { return bit(e, pDCCGroup, 1); });
    h.bind(kPower + QStringLiteral("_Action"), [this, bit](MfxEvent &e) { return bit(e, pDCCGroup, 2); });
    h.bind(kLong + QStringLiteral("_Action"), [this, bit](MfxEvent &e) { return bit(e, pDCCGroup, 5); });
    // The number of MM addresses: bits 2 and 3, the other bits kept.
    h.bind(kAddresses + QStringLiteral("_Change"), [this](MfxEvent &e) {
        // FieldChanged sets this popup from the field with the flag up; a Change raised by that
        // must not write the field again.
        if (w.WeAreFillingEditField || e.row < 0 || e.row > 3)
            return true;
        QLineEdit *flags = field(0, firstField(pMMGroup) + 1);
        if (!flags)
            return true;
        const qint64 v = MfxBlockValues::LeadingNumber(flags->text());
        // 0x0C masks bits 2 and 3. Flags 19 with row 2 chosen become 19 | 8 = 27.
        SetField(0, firstField(pMMGroup) + 1, QString::number((v & ~qint64(0x0C)) | (qint64(e.row) << 2)));
        return true;
    });
}

void MfxPageLegacy::setFlagBit(int g, int bit, bool on)
{
    if (g < 0 || g >= kGroups)
        return;
    // The base is the text the field shows now, so bits changed earlier but not yet sent to the
    // decoder are kept.
    QLineEdit *flags = field(0, firstField(g) + 1);
    if (!flags)
        return;
    SetField(0, firstField(g) + 1, QString::number(MfxBlockValues::WithBit(MfxBlockValues::LeadingNumber(flags->text()), bit, on)));
}

// Finds the controls that belong to a field by undoing the numbering: field 17 is group 1, k = 3,
// hence boxes 72 to 79. The first field and the value fields have no boxes and change nothing
// here.
void MfxPageLegacy::FieldChanged(int, int member, const QString &text)
{
    const int g = member / 14;
    if (member < 0 || g >= kGroups)
        return;
    const int k = member - firstField(g);
    // The old state is put back at the end, not simply false, so a caller that is itself filling
    // fields keeps its guard.
    const bool was = w.WeAreFillingEditField;
    w.WeAreFillingEditField = true;
    const qint64 v = MfxBlockValues::LeadingNumber(text);
    auto tick = [this](const QString &name, int index, bool on) {
        if (auto *box = qobject_cast<QAbstractButton *>(control(name, index)))
            box->setChecked(on);
    };
    if (k == 1) {
        tick(kActive, g, v & 1);
        // MM and DCC have one set of option boxes each. Only the group that holds the set may move
        // it; another group with the same protocol ticks just its active box.
        if (Protocol(g) == kMM && g == pMMGroup) {
            tick(kV27, MfxForm::kNoIndex, (v >> 1) & 1);
            tick(kVary, MfxForm::kNoIndex, (v >> 4) & 1);
            if (auto *popup = qobject_cast<QComboBox *>(control(kAddresses, MfxForm::kNoIndex)))
                popup->setCurrentIndex(int((v >> 2) & 3));
        } else if (Protocol(g) == kDCC && g == pDCCGroup) {
            tick(kSteps, MfxForm::kNoIndex, (v >> 1) & 1);
            tick(kPower, MfxForm::kNoIndex, (v >> 2) & 1);
            tick(kLong, MfxForm::kNoIndex, (v >> 5) & 1);
        }
    } else if (k >= 2 && k < 2 + rowsOf(g)) {
        const int first = 64 * g + 8 * (k - 2);
        for (int n = 0; n < 8; ++n)
            tick(kFunc, first + n, (v >> n) & 1);
    }
    w.WeAreFillingEditField = was;
}

// Runs the flags byte through FieldChanged again without changing it, for when it arrived before
// the group's protocol was known and the option boxes were passed over.
void MfxPageLegacy::syncFlags(int g)
{
    if (QLineEdit *flags = field(0, firstField(g) + 1))
        FieldChanged(0, firstField(g) + 1, flags->text());
}

QString MfxPageLegacy::ShownText(const MfxBlockShown &shown) const
{
    const int g = shown.member / 4;
    // Only the value row holds addresses; flags and function bytes are shown as the numbers they
    // are.
    if (elementOf(shown.member) == 3 && translatesMM2(g))
        return QString::number(mfxlegacy::CVmfxToAdresseMM2(shown.number));
    return MfxBlockPage::ShownText(shown);
}

// The way back from ShownText. Each text gives one entry in the same order, so the result still
// matches the fields.
QStringList MfxPageLegacy::WriteTexts(int, int member, const QStringList &texts) const
{
    if (elementOf(member) != 3 || !translatesMM2(member / 4))
        return texts;
    // MM2 addresses become their bytes; anything that is no address stays as typed, so the write
    // refuses it.
    QStringList bytes;
    for (const QString &t : texts) {
        bool ok = false;
        const qint64 code = mfxlegacy::AdresseMM2ToCVmfx(MfxBlockValues::ParseNumber(t, &ok));
        bytes << (ok && code >= 0 ? QString::number(code) : t);
    }
    return bytes;
}

void MfxPageLegacy::PageValue(const MfxPageValue &value)
{
    // The base class takes the value first; setProtocol then works on the texts the fields show.
    MfxBlockPage::PageValue(value);
    if (value.receiver != MfxPageValue::SetMFXLegacyValue || value.index != 1)
        return;
    // Index 1 of the CV a group starts with carries the protocol code in its low byte.
    for (int g = 0; g < kGroups; ++g)
        if (model().cv(pLegacyGroupStartCV, g) == value.cv)
            setProtocol(g, value.value & 0xFF);
}

void MfxPageLegacy::setProtocol(int g, qint64 code)
{
    // Must be read before the new code is stored, since the answer depends on the group's
    // protocol.
    const bool wasMM2 = translatesMM2(g);
    pProtocol[size_t(g)] = code;
    if (auto *box = qobject_cast<QGroupBox *>(control(kGroupBox, g)))
        box->setTitle(ProtocolCaption(code));
    // What the value row already shows changes form with the group's protocol.
    if (translatesMM2(g) != wasMM2) {
        const auto [first, count] = rowFields(g, 3);
        for (int f = first; f < first + count; ++f)
            if (QLineEdit *edit = field(0, f)) {
                bool ok = false;
                const qint64 n = MfxBlockValues::ParseNumber(edit->text(), &ok);
                // A text that is no number from 0 to 255, such as an empty field, stays as it is.
                if (ok && n >= 0 && n <= 255)
                    SetField(0, f, QString::number(wasMM2 ? mfxlegacy::AdresseMM2ToCVmfx(n) : mfxlegacy::CVmfxToAdresseMM2(n)));
            }
    }
    // The group becomes the holder before syncFlags runs, otherwise FieldChanged would skip the
    // option boxes.
    if (code == kMM) {
        pMMGroup = g;
        moveOptions({kVary, kAddresses, kV27}, g);
    } else if (code == kDCC) {
        pDCCGroup = g;
        moveOptions({kLong, kPower, kSteps}, g);
    }
    syncFlags(g);
    showRows(g);
}

// The option boxes keep their place inside the group box (all group boxes share one layout).
void MfxPageLegacy::moveOptions(const QStringList &names, int g)
{
    auto *box = control(kGroupBox, g);
    for (const QString &name : names)
        if (QWidget *c = control(name, MfxForm::kNoIndex)) {
            if (box && c->parentWidget() != box)
                c->setParent(box);
            // Qt hides a widget when its parent changes, so it has to be shown again.
            c->setVisible(true);
        }
}

// Shows just the fields the decoder's element covers: if the value row of group 0 (fields 10 to
// 13) has a span from field 10 with count 2, fields 10 and 11 and the first two labels appear. An
// element without a CV hides its whole row.
void MfxPageLegacy::showRows(int g)
{
    const MfxDecoderModel &m = model();
    for (int e = 0; e < 4; ++e) {
        const MfxBlockSpan span = pValues.Span(m, 0, 4 * g + e);
        const auto [first, count] = rowFields(g, e);
        for (int f = first; f < first + count; ++f)
            if (QLineEdit *edit = field(0, f))
                edit->setVisible(span.cv >= 0 && f >= span.field && f < span.field + span.count);
        if (e != 3)
            continue;
        // The labels: a Speed element's limits, an Address element's addresses by protocol (by
        // position while the protocol is not known).
        int kind = 0;
        // The element type wins over the protocol. With neither known to decide, group 2 gets kind
        // 3, the numbered addresses.
        if (span.cv >= 0)
            kind = m.ElementType(span.cv) == 20 ? 1 : Protocol(g) >= 1 && Protocol(g) <= 5 ? int(Protocol(g)) : g + 1;
        const QStringList texts = LabelTexts(kind, App::get().LanguageStringAddrAbbreviation());
        for (int a = 0; a < 4; ++a)
            if (auto *label = qobject_cast<QLabel *>(control(kLabel, 4 * g + a))) {
                MfxForm::setCaption(label, texts.value(a));
                label->setVisible(span.cv >= 0 && a < span.count);
            }
    }
}

void MfxPageLegacy::PageCall(const MfxPageCall &call)
{
    // Other kinds of call stop here and do not reach the base class either.
    if (call.kind != MfxPageCall::EnableGroupBoxLegacy)
        return;
    MfxBlockPage::PageCall(call);
    const int g = call.args.isEmpty() ? -1 : int(call.args.first());
    if (g >= 0 && g < kGroups)
        showRows(g);
}

void MfxPageLegacy::Cleared()
{
    for (int g = 0; g < kGroups; ++g) {
        // With the protocol unknown again no address is translated, and the labels go by position
        // until a new code is read.
        pProtocol[size_t(g)] = -1;
        if (auto *box = qobject_cast<QGroupBox *>(control(kGroupBox, g)))
            box->setTitle(QStringLiteral("#") + QString::number(g + 1));
        // 6 + rowsOf(g) is one field, the flags, the function rows and four values: 14 or 8
        // fields. They stay hidden until showRows finds their spans.
        for (int f = firstField(g); f < firstField(g) + 6 + rowsOf(g); ++f)
            if (QLineEdit *edit = field(0, f))
                edit->setVisible(false);
        for (int a = 0; a < 4; ++a)
            if (auto *label = qobject_cast<QLabel *>(control(kLabel, 4 * g + a))) {
                label->clear();
                label->setVisible(false);
            }
    }
}

void MfxPageLegacy::AdjustToLanguage()
{
    // The address abbreviation follows the language.
    for (int g = 0; g < kGroups; ++g)
        if (pValues.Span(model(), 0, 4 * g + 3).cv >= 0)
            showRows(g);
}

void MfxPageLegacy::Layout(int, int)
{
    w.ApplyPageRule(QStringLiteral("CanvasLegacyAnalog"), QStringLiteral("ScrollBarLegacyAnalog"), true);
    w.ApplyPageRule(QStringLiteral("CanvasLegacyMMDCC"), QStringLiteral("ScrollBarLegacyMMDCC"), true);
}
