// The mfx window and its request engine: the engine's busy state and texts on the frame, its
// answers and enabling calls handed to the pages, the structure read, the loco-value reads
// after it, and the requests of the pages.
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Sonderzeichen.h"

#include "app/App.h"
#include "mfx/MfxEngine.h"
#include "mfx/MfxStatusTexts.h"
#include "mfx/ui/MfxPage.h"
#include "mfx/ui/MfxPageStructure.h"
#include "platform/Dialogs.h"
#include "platform/Ticks.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>

namespace {

// The loco-value reads after a walk, in their order: the button pushed, its member index, and
// the group box that must be enabled for it (empty: always).
struct LocoValueStep
{
    const char *button;
    int index;
    const char *group;
    int groupIndex;
};
constexpr LocoValueStep kLocoValueSteps[] = {
    {"PushButtonRootInfoReadCV", 0, "", -1},                  // name
    {"PushButtonRootInfoReadCV", 2, "", -1},                  // symbol (target)
    {"PushButtonM4CmdAnalogInfoScan", -1, "GroupBoxRootInfo", 4}, // analog command counts
    {"PushButtonMappingReadIconCVs", -1, "", -1},             // function icons
};

} // namespace

void WindowMfxProgramming::connectEngine()
{
    pEngine = new MfxEngine(this);
    pLocoValueTimer = new QTimer(this);
    pLocoValueTimer->setSingleShot(true);
    // On time, so that a step ends before the engine would ask its read again.
    pLocoValueTimer->setTimerType(Qt::PreciseTimer);
    connect(pLocoValueTimer, &QTimer::timeout, this, &WindowMfxProgramming::locoValueWaitEnded);
    connect(pEngine, &MfxEngine::busyChanged, this, [this](bool busy) {
        // A new request sequence ends the cancelled state.
        if (busy)
            thisUsercancelOccured = false;
        else
            pLocoValueAwaited = false; // one run at a time: the loco-value step's read has ended
        showBusy();
        if (!busy && pLocoValueDue && pLocoValueStep >= 0) {
            pLocoValueDue = false;
            QTimer::singleShot(0, this, [this] {
                if (pLocoValueStep >= 0)
                    nextLocoValueStep();
            });
        }
        if (!busy && pNotReadPending && pLocoValueStep < 0)
            showNotRead();
    });
    connect(pEngine, &MfxEngine::statusChanged, this,
            [this](const QString &text, MfxStatusKind kind) { SetStatusText(text, kind == MfxStatusKind::Error); });
    connect(pEngine, &MfxEngine::pageValue, this, [this](const MfxPageValue &value) { deliver(value); });
    connect(pEngine, &MfxEngine::pageReadFailed, this, [this](const MfxStep &step) {
        // A page not made yet shows nothing read.
        const MfxForm::Scope hold(*pForm);
        for (const auto &page : pPages)
            page->PageReadFailed(step.cv, step.index, step.count);
    });
    connect(pEngine, &MfxEngine::readFailed, this, [this](qint64 cv, qint64 index) {
        if (pCollectNotRead)
            pNotRead.append({cv, index});
    });
    connect(pEngine, &MfxEngine::pageCall, this, [this](const MfxPageCall &call) { deliver(call); });
    connect(pEngine, &MfxEngine::structureChanged, this, [this](int list) {
        // A page not made yet shows no structure to renew.
        const MfxForm::Scope hold(*pForm);
        for (const auto &page : pPages)
            page->StructureChanged(list);
    });
    // What to read, changed during a walk, counts for the blocks the walk has not chosen yet.
    for (const QString &name : MfxPageStructure::WhatToReadBoxes())
        if (auto *box = ctl<QCheckBox>(name))
            connect(box, &QCheckBox::toggled, this, [this] {
                if (pEngine->walking())
                    pEngine->setWalkOptions(WalkOptions());
            });
    connect(pEngine, &MfxEngine::walkFinished, this, [this](bool completed) {
        auto *values = ctl<QCheckBox>(QStringLiteral("CheckBoxReadBasicM4LocoValues"));
        // The loco values are read from root elements; a shortcut walk has read none. They start
        // at once, so that the window is never idle between the walk and them: a click of the
        // user cannot come in between.
        if (completed && values && values->isChecked() && !thisUsercancelOccured
            && !pEngine->model().rootElements.isEmpty())
            ReadBasicM4LocoValues();
        else
            pCollectNotRead = false; // the engine has named the walk's own failed reads
    });
}

void WindowMfxProgramming::showBusy()
{
    SetBusy(pEngine->busy() || (pLocoValueStep >= 0 && !pLocoValuesCancelled));
}

bool WindowMfxProgramming::BindEngineToAddress()
{
    if (pClosed)
        return false;
    const qint64 uid = GetLocalID();
    if (uid < 0)
        return false;
    if (!pEngine->busy())
        pEngine->SetLocalID(uid);
    return true;
}

bool WindowMfxProgramming::Raise(const QString &name, int index, const QString &event)
{
    QWidget *control = pForm->control(name, index);
    MfxEvent e;
    return control && pForm->Raise(control, event, e);
}

// ---------------------------------------------------------------------------------------------
// the structure read

QString WindowMfxProgramming::TextDisableCS2GUI(qint64 language, bool signalDecoder)
{
    using namespace Sonderzeichen;
    using namespace Qt::StringLiterals;
    QString text;
    switch (language) {
    case 1: text = u"Veuillez vous assurer que le dialogue de programmation des CV n'est pas actif sur la CS2 elle-m"_s + ckec + u"me ! Sinon, la CS2 se plantera."_s; break;
    case 2: text = u"Bitte stellen Sie sicher, dass an der CS2 selbst der CV-Programmierdialog nicht aktiv ist! Andernfalls wird die CS2 abst"_s + ckue + u"rzen."_s; break;
    case 3: text = u"Assicuratevi che la finestra di programmazione delle CV non sia attiva sulla CS2 stessa! Altrimenti la CS2 si bloccher"_s + ckag + u"."_s; break;
    case 4: text = u"Zorg ervoor dat het CV-programmeervenster op de CS2 zelf niet actief is! Anders loopt de CS2 vast."_s; break;
    case 5: text = u"Se till att CV-programmeringsdialogen inte "_s + ckae + u"r aktiv i sj"_s + ckae + u"lva CS2! Annars kraschar CS2."_s; break;
    case 6: text = u"¡Aseg"_s + ckua + u"rese de que el di"_s + ckaa + u"logo de programaci"_s + ckoa + u"n de CV no est"_s + ckea + u" activo en la propia CS2! De lo contrario, la CS2 se bloquear"_s + ckaa + u"."_s; break;
    case 7: text = u"S"_s + ckoo + u"rg for, at CV-programmeringsdialogen ikke er aktiv i selve CS2! Ellers g"_s + ckao + u"r CS2 ned."_s; break;
    case 8: text = u"Certifique-se de que o di"_s + ckaa + u"logo de programa"_s + ckccedille + ckan + u"o de CV n"_s + ckan + u"o est"_s + ckaa + u" ativo na pr"_s + ckoa + u"pria CS2! Caso contr"_s + ckaa + u"rio, a CS2 ir"_s + ckaa + u" falhar."_s; break;
    case 9: text = u"S"_s + ckoo + u"rg for at CV-programmeringsdialogen ikke er aktiv i selve CS2! Ellers vil CS2 krasje."_s; break;
    case 11: text = u"CS2本体のCVプログラミング画面が開いていないことを確認してください。開いているとCS2がクラッシュします。"_s; break;
    default: text = u"Please ensure that the CV-programming dialog is not active in the CS2 itself! Otherwise, the CS2 will crash."_s; break;
    }
    if (!signalDecoder)
        return text;
    text += u"\n\n"_s;
    switch (language) {
    case 1: return text + u"Lors de la lecture de signaux, veuillez vous assurer que l'interface utilisateur de la CS2 est r"_s + ckea + u"gl"_s + ckea + u"e sur 'Keyboard', sinon le signal sera enregistr"_s + ckea + u" comme locomotive dans la base de donn"_s + ckea + u"es de la CS2."_s;
    case 2: return text + u"Beim Auslesen von Signalen stellen Sie bitte sicher, da"_s + csz + u" die Benutzeroberfl"_s + ckae + u"che der CS2 auf 'Keyboard' eingestellt ist, andernfalls wird das Signal als Lokomotive in die Datenbank der CS2 eingetragen."_s;
    case 3: return text + u"Durante la lettura dei segnali assicuratevi che l'interfaccia utente della CS2 sia impostata su 'Keyboard', altrimenti il segnale verr"_s + ckag + u" inserito come locomotiva nella banca dati della CS2."_s;
    case 4: return text + u"Zorg er bij het uitlezen van seinen voor dat de gebruikersinterface van de CS2 op 'Keyboard' staat, anders wordt het sein als locomotief in de databank van de CS2 opgenomen."_s;
    case 5: return text + u"Vid avl"_s + ckae + u"sning av signaler, se till att anv"_s + ckae + u"ndargr"_s + ckae + u"nssnittet i CS2 "_s + ckae + u"r inst"_s + ckae + u"llt p"_s + ckao + u" 'Keyboard', annars l"_s + ckae + u"ggs signalen in som ett lok i CS2:s databas."_s;
    case 6: return text + u"Al leer se"_s + cknt + u"ales, aseg"_s + ckua + u"rese de que la interfaz de usuario de la CS2 est"_s + ckea + u" ajustada a 'Keyboard'; de lo contrario, la se"_s + cknt + u"al se registrar"_s + ckaa + u" como locomotora en la base de datos de la CS2."_s;
    case 7: return text + u"Ved afl"_s + ckalige + u"sning af signaler skal du s"_s + ckoo + u"rge for, at brugerfladen p"_s + ckao + u" CS2 er sat til 'Keyboard', ellers bliver signalet oprettet som lokomotiv i CS2's database."_s;
    case 8: return text + u"Ao ler sinais, certifique-se de que a interface do utilizador da CS2 est"_s + ckaa + u" definida como 'Keyboard'; caso contr"_s + ckaa + u"rio, o sinal ser"_s + ckaa + u" registado como locomotiva na base de dados da CS2."_s;
    case 9: return text + u"Ved avlesing av signaler m"_s + ckao + u" du s"_s + ckoo + u"rge for at brukergrensesnittet p"_s + ckao + u" CS2 er satt til 'Keyboard', ellers blir signalet lagt inn som lokomotiv i databasen til CS2."_s;
    case 11: return text + u"信号機を読み取るときは、CS2のユーザーインターフェースが「Keyboard」に設定されていることを確認してください。そうでないと、信号機が機関車としてCS2のデータベースに登録されます。"_s;
    default: return text + u"When reading signals, please ensure that the user interface of the CS2 is set to 'Keyboard', otherwise the signal will be entered as a locomotive into the database of the CS2."_s;
    }
}

MfxWalkOptions WindowMfxProgramming::WalkOptions() const
{
    const auto ticked = [this](const char *name) {
        auto *box = ctl<QCheckBox>(QString::fromLatin1(name));
        return box && box->isChecked();
    };
    MfxWalkOptions o;
    o.readMotor = ticked("CheckBoxReadMotorElements");
    o.readLegacy = ticked("CheckBoxReadLegacyElements");
    o.readMisc = ticked("CheckBoxReadMiscElements");
    o.readSound = ticked("CheckBoxReadSoundElements");
    o.readFuncMap = ticked("CheckBoxReadFuncMapElements");
    o.readOutputConfig = ticked("CheckBoxReadOutputConfigElements");
    o.readZuzizuviruSim = ticked("CheckBoxReadZuzizuviruSim");
    o.readSemaphoreKonfig = ticked("CheckBoxReadSemaphoreKonfig");
    o.readTelemetrie = ticked("CheckBoxReadTelemetrieInfos");
    // The function-range pop-up: rows 0..3 write the byte 1..4 first; its last row writes none.
    if (auto *popup = ctl<QComboBox>(QStringLiteral("PopupMenuPrefixByte"))) {
        const int row = popup->currentIndex();
        o.prefixByte = row >= 0 && row < popup->count() - 1 ? row + 1 : 0;
    }
    auto *signal = ctl<QAbstractButton>(QStringLiteral("RadioButtonM4RootReadLocoOrSignal"), 1);
    o.signalDecoder = signal && signal->isChecked();
    return o;
}

bool WindowMfxProgramming::StartStructureRead()
{
    if (!SolveAddressEditFieldEntry(ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"))) || !BindEngineToAddress())
        return false;
    const qint64 device = App::get().gDevice;
    if (device == 13 || device == 14) {
        if (pStructureWarningUp)
            return false;
        // The central must not run its own programming dialog meanwhile: the user reads the
        // warning first, and the walk starts once the box is closed. The box holds this window
        // only; closed with the window or by the program's end, the walk never starts, nor after
        // a quit asked for meanwhile (the user presses Read again).
        pStructureWarningUp = true;
        App::get().WarningMsgBoxThen(TextDisableCS2GUI(App::get().gLanguage, WalkOptions().signalDecoder),
                                     this, [this, asked = askedAbout()] {
                                         if (!asked.still())
                                             return;
                                         pStructureWarningUp = false;
                                         if (asked.endedByQuit()) {
                                             SetStatusText(mfxtexts::ReadEndedByQuit(App::get().gLanguage));
                                             return;
                                         }
                                         beginStructureRead();
                                     });
        // A warning closed unread runs nothing of the above; once it has gone, read or not (and
        // with it every other question of this window), a later Read warns again.
        platform::dialogs().afterQuestionsAbout(this, [window = QPointer<WindowMfxProgramming>(this)] {
            if (window)
                window->pStructureWarningUp = false;
        });
        return true;
    }
    return beginStructureRead();
}

bool WindowMfxProgramming::beginStructureRead()
{
    const MfxWalkOptions options = WalkOptions();
    prepareNewSearch(false);
    if (!pEngine->StartWalk(options))
        return false;
    pNotRead.clear();
    pNotReadPending = false;
    pCollectNotRead = true;
    structureListsChanged();
    return true;
}

void WindowMfxProgramming::prepareNewSearch(bool shortWay)
{
    // A new press during a read starts over.
    endLocoValues();
    if (pEngine->busy())
        pEngine->ResponseToUserCancellation();
    pEngine->SetLocalID(PeekLocalID());
    pNotRead.clear();
    pCollectNotRead = false;
    pNotReadPending = false;
    thisUsercancelOccured = false;
    thisReadingIsPending = true;
    auto *clear = ctl<QCheckBox>(QStringLiteral("CheckBoxClearValuesOnNewSearch"));
    if (clear && clear->isChecked()) {
        MfxDecoderModel &m = pEngine->model();
        m.rootElements.clear();
        m.groupOffsets.clear();
        for (auto &list : m.directory)
            list.clear();
        const bool was = WeAreReInitializingListBox;
        WeAreReInitializingListBox = true;
        // The short way keeps the pages it does not clear (telemetry, energy, SUSI, mappings).
        // A page not made yet is empty.
        const MfxForm::Scope hold(*pForm);
        for (const auto &page : pPages)
            if (!shortWay || page->ClearedByShortWay())
                page->ClearValues();
        WeAreReInitializingListBox = was;
        remember({PastStep::Cleared, 0, 0, shortWay});
    }
}

void WindowMfxProgramming::structureListsChanged()
{
    const MfxForm::Scope hold(*pForm);
    for (int list = -2; list < MfxDecoderModel::kBlocks; ++list)
        for (const auto &page : pPages)
            page->StructureChanged(list);
}

bool WindowMfxProgramming::StartShortWay(const QList<qint64> &groupOffsets)
{
    if (!SolveAddressEditFieldEntry(ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"))) || !BindEngineToAddress())
        return false;
    SetStatusText(QString());
    prepareNewSearch(true);
    if (!pEngine->StartShortWay(WalkOptions(), groupOffsets))
        return false;
    structureListsChanged();
    return true;
}

void WindowMfxProgramming::ReadBasicM4LocoValues()
{
    if (thisUsercancelOccured || pClosed) {
        pCollectNotRead = false;
        endLocoValues();
        return;
    }
    pLocoValueStep = 0;
    pLocoValuesCancelled = false;
    pLocoValueUID = pEngine->GetLocalID();
    showBusy();
    nextLocoValueStep();
}

void WindowMfxProgramming::nextLocoValueStep()
{
    while (pLocoValueStep >= 0) {
        if (pLocoValueStep >= int(std::size(kLocoValueSteps))) {
            endLocoValues();
            return;
        }
        const LocoValueStep &s = kLocoValueSteps[pLocoValueStep++];
        if (*s.group) {
            QWidget *group = pForm->control(QString::fromLatin1(s.group), s.groupIndex);
            if (!group || !MfxForm::ownEnabled(group))
                continue;
        }
        // After a cancel the later buttons are pushed to no effect: nothing more is sent.
        pLocoValueAwaited = false;
        if (!pLocoValuesCancelled) {
            Raise(QString::fromLatin1(s.button), s.index, QStringLiteral("Action"));
            pLocoValueAwaited = pEngine->busy();
        }
        // The function icons are the last reads: nothing waits for them; the failed reads are
        // named once they have ended.
        if (pLocoValueStep >= int(std::size(kLocoValueSteps))) {
            endLocoValues();
            pNotReadPending = pCollectNotRead;
            if (!pEngine->busy() && pNotReadPending)
                showNotRead();
            return;
        }
        // Every other step takes the read delay, however soon its answer comes.
        const qint64 delay = std::max<qint64>(1, App::get().gDelayTicksBetweenMfxCVRead);
        pLocoValueDeadline = platform::ticks() + delay;
        pLocoValueTimer->start(platform::ticksToTimerMs(delay));
        return;
    }
}

void WindowMfxProgramming::locoValueWaitEnded()
{
    if (pLocoValueStep < 0)
        return;
    const qint64 now = platform::ticks();
    if (now < pLocoValueDeadline) {
        pLocoValueTimer->start(platform::ticksToTimerMs(pLocoValueDeadline - now));
        return;
    }
    if (pLocoValueAwaited && pEngine->busy()) {
        // Its answer is still awaited: the read ends as timed out, reported once; the closing
        // line still names the bytes it missed.
        pLocoValueAwaited = false;
        if (pEngine->TimeOutAwaitedRead())
            SetStatusText(MfxEngine::TextTimeout(pLocoValueUID, 0, 0, false), true);
    }
    // A cancel during the name's wait ends the sequence; after a later wait it goes on.
    if (pLocoValuesCancelled && pLocoValueStep == 1) {
        pCollectNotRead = false;
        endLocoValues();
        return;
    }
    // An answer in hand still being handed over, or a read the user started meanwhile: the
    // next step goes once the engine is free.
    if (pEngine->busy()) {
        pLocoValueDue = true;
        return;
    }
    nextLocoValueStep();
}

void WindowMfxProgramming::showNotRead()
{
    pNotReadPending = false;
    pCollectNotRead = false;
    if (!pNotRead.isEmpty())
        SetStatusText(MfxEngine::TextNotRead(pNotRead), true);
}

void WindowMfxProgramming::endLocoValues()
{
    pLocoValueStep = -1;
    pLocoValuesCancelled = false;
    pLocoValueAwaited = false;
    pLocoValueDue = false;
    if (pLocoValueTimer)
        pLocoValueTimer->stop();
    if (pEngine)
        showBusy();
}

// ---------------------------------------------------------------------------------------------
// requests of the pages

bool WindowMfxProgramming::RequestCVs(qint64 cv, qint64 index, qint64 count)
{
    if (!BindEngineToAddress())
        return false;
    const bool sent = count == 1 ? pEngine->ReadCV(cv, index) : pEngine->ReadCVs(cv, index, count);
    if (!sent && pEngine->busy())
        platform::dialogs().beep();
    return sent;
}

bool WindowMfxProgramming::MakeCVZeroMfxRequest(qint64 start, qint64 count)
{
    if (pClosed)
        return false;
    SetStatusText(QString());
    // The address is taken once, for its error report.
    if (!BindEngineToAddress())
        return false;
    const bool sent = pEngine->MakeCVZeroMfxRequest(start, count);
    if (!sent && pEngine->busy())
        platform::dialogs().beep();
    return sent;
}

bool WindowMfxProgramming::WriteCVs(qint64 cv, qint64 index, qint64 count, const QString &hex)
{
    if (!BindEngineToAddress())
        return false;
    const bool sent = pEngine->SendMultipleCVMFXValues(cv, index, count, hex);
    if (!sent && pEngine->busy())
        platform::dialogs().beep();
    return sent;
}

bool WindowMfxProgramming::RepeatLastRequest()
{
    return pEngine->RepeatLastRequest();
}

qint64 WindowMfxProgramming::RootElementCV(int element) const
{
    static constexpr MfxStartCV kElements[] = {pRootNameCV, pRootUserCV, pRootTargetCV, pRootProduktCV,
                                               pOffsetFuncCmdAnalogCV};
    if (element < 0 || element >= int(std::size(kElements)))
        return -1;
    return pEngine->model().cv(kElements[element]);
}

qint64 WindowMfxProgramming::MotorElementCV(MotorElement element) const
{
    return pEngine->model().cv(element == MotorPWM ? pMotorPWMCV : pMotorControlCV);
}
