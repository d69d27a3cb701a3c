#include "mfx/ui/MfxBlockPages.h"

#include "mfx/ui/WindowMfxProgramming.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {
const QString kAmount = QStringLiteral("PopupMenuSoundCVMultiAnzahl");
const QString kOptions = QStringLiteral("CheckBoxSoundCVMultiBahnhof");
constexpr int kAnnouncement = 9;   // group and field of the multiple-station announcement
} // namespace

MfxPageSound::MfxPageSound(WindowMfxProgramming &window) : MfxBlockPage(window, mfxblocks::SoundPage()) {}

QStringList MfxPageSound::ModeTexts(qint64 type)
{
    const QString kind = type == 17 ? QStringLiteral("Diesel") : QStringLiteral("Steam");
    return {WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextSndMode") + kind + QStringLiteral("FS1")),
            WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextSndMode") + kind + QStringLiteral("FS2"))};
}

void MfxPageSound::AdjustToLanguage()
{
    // Groups 1 and 2 keep the wording of the sound kind the decoder reported.
    SetModeCaptions(pModeType);
}

void MfxPageSound::SetModeCaptions(qint64 type)
{
    pModeType = type;
    const QStringList texts = ModeTexts(type);
    for (int k = 0; k < 2; ++k)
        if (auto *group = qobject_cast<QGroupBox *>(control(QStringLiteral("GroupBoxSound"), 1 + k)))
            group->setTitle(texts.at(k));
}

void MfxPageSound::PageCall(const MfxPageCall &call)
{
    if (call.kind == MfxPageCall::SoundModeCaptions && !call.args.isEmpty())
        SetModeCaptions(call.args.first());
    MfxBlockPage::PageCall(call);
}

void MfxPageSound::BindHandlers(MfxHandlers &h)
{
    MfxBlockPage::BindHandlers(h);
    h.bind(kAmount + QStringLiteral("_Change"), [this](MfxEvent &) {
        if (!w.WeAreFillingEditField && !w.WeAreReInitializingListBox)
            recalcAnnouncement();
        return true;
    });
    h.bind(kOptions + QStringLiteral("_Action"), [this](MfxEvent &) {
        if (!w.WeAreReInitializingListBox)
            recalcAnnouncement();
        return true;
    });
}

// The announcement byte from group 9's controls: the amount in bits 0..3, the three options in
// bits 4..6; bit 7, which no control shows, is kept.
void MfxPageSound::recalcAnnouncement()
{
    QLineEdit *edit = field(0, kAnnouncement);
    qint64 n = MfxBlockValues::LeadingNumber(edit ? edit->text() : QString()) & 0x80;
    auto *amount = qobject_cast<QComboBox *>(control(kAmount, -1));
    const int row = amount ? amount->currentIndex() : -1;
    n |= row >= 0 && row <= 15 ? row : 0;
    for (int i = 0; i < 3; ++i)
        if (auto *box = qobject_cast<QAbstractButton *>(control(kOptions, i)); box && box->isChecked())
            n |= 16 << i;
    SetField(0, kAnnouncement, QString::number(n));
}

void MfxPageSound::FieldChanged(int, int member, const QString &text)
{
    if (member != kAnnouncement)
        return;
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    const qint64 n = MfxBlockValues::LeadingNumber(text);
    if (auto *amount = qobject_cast<QComboBox *>(control(kAmount, -1)))
        amount->setCurrentIndex(int(((n % 16) + 16) % 16));
    for (int i = 0; i < 3; ++i)
        if (auto *box = qobject_cast<QAbstractButton *>(control(kOptions, i)))
            box->setChecked((n >> (i + 4)) & 1);
    w.WeAreReInitializingListBox = was;
}

void MfxPageSound::Cleared()
{
    // The emptied announcement field applies 0 to its controls and shows that 0 again: after
    // a clear it reads 0 while the other fields are empty.
    SetField(0, kAnnouncement, QStringLiteral("0"));
    SetModeCaptions(-1);
}
