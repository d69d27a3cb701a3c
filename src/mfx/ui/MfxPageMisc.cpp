#include "mfx/ui/MfxMiscSusiPages.h"
#include "mfx/MfxStatusTexts.h"

#include "app/App.h"
#include "app/AskedAbout.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"

#include <QPointer>

namespace {
const QString kCover = QStringLiteral("CanvasCoveringDecoderReset");
const QString kReset = QStringLiteral("PushButtonM4DecoderReset");
const QString kLabels = QStringLiteral("StaticTextOCinfo");
} // namespace

MfxPageMisc::MfxPageMisc(WindowMfxProgramming &window) : MfxBlockPage(window, mfxblocks::MiscPage()) {}

void MfxPageMisc::BindHandlers(MfxHandlers &h)
{
    MfxBlockPage::BindHandlers(h);
    h.bind(kCover + QStringLiteral("_MouseEnter"), [this](MfxEvent &) {
        SetResetCoverOpen(true);
        return true;
    });
    h.bind(kCover + QStringLiteral("_MouseExit"), [this](MfxEvent &) {
        SetResetCoverOpen(false);
        return true;
    });
    h.bind(kReset + QStringLiteral("_Action"), [this](MfxEvent &) {
        PushButtonM4DecoderReset_Action();
        return true;
    });
}

void MfxPageMisc::SetResetCoverOpen(bool open)
{
    if (auto *cover = qobject_cast<MfxCanvas *>(control(kCover, MfxForm::kNoIndex))) {
        cover->backdrop = platform::picture(open ? QStringLiteral("redbuttoncoverstage2.png")
                                                 : QStringLiteral("redbuttoncoverstage1.png"));
        cover->update();
    }
    if (QWidget *reset = control(kReset, MfxForm::kNoIndex)) {
        reset->setToolTip(WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextPerformResetOfDecoder")));
        reset->setVisible(open);
    }
}

void MfxPageMisc::resetNotSent(const QString &why, bool error)
{
    w.SetStatusText(mfxtexts::ResetNotSent(App::get().gLanguage, error, why), error);
}

void MfxPageMisc::PushButtonM4DecoderReset_Action()
{
    QPointer<WindowMfxProgramming> win(&w);
    const QString question = WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextPerformResetOfDecoder")) + QStringLiteral(" ?");
    // The decoder the question is about: the address may be changed from another window while
    // the question waits, and a reset confirmed for one decoder never goes to another.
    const AskedAbout asked = w.askedAbout([win] { return QVariant(win->GetLocalID()); });
    // The question is about the reset's work, which a quit asked for meanwhile ends, cancelled
    // later or not: the question closes with it, and the window says why no reset went out.
    auto *work = new QObject(&w);
    QObject::connect(&App::get(), &App::quitAsked, work, &QObject::deleteLater);
    platform::dialogs().yesCancel(question, QStringLiteral("Reset"), App::get().LanguageStringCancel(), work,
                                  [this, win, asked, work = QPointer<QObject>(work)](bool confirmed) {
        const bool closedByQuit = work.isNull();
        delete work.data();
        if (confirmed && asked.still() && !asked.endedByQuit()) {
            SendReset();
            return;
        }
        // The pages go with their window.
        if (!win)
            return;
        // Closed by the quit, or confirmed after the quit was asked for (before it was answered).
        if (closedByQuit || (confirmed && asked.still()))
            w.SetStatusText(mfxtexts::ResetEndedByQuit(App::get().gLanguage));
        else
            resetNotSent(QString(), false);
    });
}

void MfxPageMisc::SendReset()
{
    QPointer<WindowMfxProgramming> win(&w);
    if (!w.BindEngineToAddress()) {
        resetNotSent(mfxtexts::InvalidAddress(App::get().gLanguage), true);
        return;
    }
    const bool started = w.engine().SendMFXDecoderReset([this, win](const MfxResult &r) {
        // Out of range, no link: the engine said why; say that no reset went out.
        if (win && r.outcome == MfxResult::NotSent) {
            resetNotSent(mfxtexts::WithoutError(App::get().gLanguage, w.StatusText()), true);
        }
    });
    // Refused for another decoder than the one read: the engine has said so (with a beep).
    if (!started && w.engine().busy()) {
        platform::dialogs().beep();
        resetNotSent(mfxtexts::RequestStillRunning(App::get().gLanguage), true);
    }
}

void MfxPageMisc::enableLabels(bool enable)
{
    for (int j = 0; j < 4; ++j)
        if (QWidget *label = control(kLabels, j))
            label->setEnabled(enable);
}

void MfxPageMisc::PageCall(const MfxPageCall &call)
{
    MfxBlockPage::PageCall(call);
    if (table().calls.contains(call.kind) && model().cv(pMiscOCinfoCV) >= 0)
        enableLabels(true);
}

void MfxPageMisc::Cleared()
{
    enableLabels(false);
}
