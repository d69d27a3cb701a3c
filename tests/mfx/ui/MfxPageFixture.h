#pragma once
// The mfx window as a test meets it: a fresh program connected to the fake central over UDP,
// one scripted decoder, the window opened from the Communicate menu with the decoder's UID typed
// into its address field, decoder images walked with the Read button, and small helpers that
// press, tick and read the window's controls by name; and, for the pages that work on one decoder
// image, a fixture with the window opened for its decoder and its clock sped up.
#include "mfx/MfxTestSupport.h"

#include "app/ui/MenuBar1.h"
#include "mfx/MfxEngine.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "support/Fixtures.h"
#include "platform/Ticks.h"
#include "support/RecordingDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace mfxtest {

constexpr qint64 kUid = 0x4006;

class MfxPageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mfxtest::connectCentral(central));
        // Writes wait for their acknowledgement and a short gap; reads keep a generous time-out.
        App::get().gDelayTicksBetweenMfxCVRead = 3;
        App::get().gDelayTicksTimeoutMfxCVWrite = 120;
        decoder = &central.addMfxDecoder(kUid);
    }
    void TearDown() override
    {
        for (WindowMfxProgramming *w : WindowMfxProgramming::openWindows())
            delete w;
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    WindowMfxProgramming *open()
    {
        QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2MfxCVProg"));
        EXPECT_TRUE(command && MenuBarModel::dispatch(command));
        WindowMfxProgramming *w = WindowMfxProgramming::openWindows().value(0);
        if (!w)
            return nullptr;
        auto *field = w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
        field->setFocus();
        QTest::keyClicks(field, QString::number(kUid));
        QTest::keyClick(field, Qt::Key_Return);
        tick(w, "CheckBoxReadBasicM4LocoValues", false);
        return w;
    }
    // Loads a decoder image (tests/fixtures/mfx/<image>) and walks it with the Read button.
    bool walk(WindowMfxProgramming *w, const char *image, bool signal = false)
    {
        QFile f(testsupport::sourceDir() + QStringLiteral("/tests/fixtures/mfx/") + QString::fromLatin1(image));
        return f.open(QIODevice::ReadOnly) && walkImage(w, f.readAll(), signal);
    }
    // Walks an image given as text; "clear values on a new search" as asked.
    bool walkImage(WindowMfxProgramming *w, const QByteArray &image, bool signal = false, bool clearValues = true)
    {
        decoder->memory.clear();
        if (!decoder->loadImage(image))
            return false;
        if (signal)
            click(w, "RadioButtonM4RootReadLocoOrSignal", 1);
        tick(w, "CheckBoxReadSemaphoreKonfig", signal);
        tick(w, "CheckBoxClearValuesOnNewSearch", clearValues);
        click(w, "PushButtonM4RootBlockbeschreibung");
        const bool done = idle(w);
        decoder->requests.clear();
        central.clearRecords();
        return done;
    }
    static void click(WindowMfxProgramming *w, const char *name, int index = MfxForm::kNoIndex)
    {
        auto *button = w->ctl<QAbstractButton>(QString::fromLatin1(name), index);
        ASSERT_TRUE(button) << name << " " << index;
        ASSERT_TRUE(button->isEnabled() && MfxForm::ownVisible(button)) << name << " " << index;
        button->click();
    }
    static void tick(WindowMfxProgramming *w, const char *box, bool on)
    {
        if (auto *b = w->ctl<QCheckBox>(QString::fromLatin1(box)))
            b->setChecked(on);
    }
    bool idle(WindowMfxProgramming *w, int timeoutMs = 20000)
    {
        // A warning read before a walk starts it from the event loop.
        dialogs.settle();
        return central.waitUntil([w] { return !w->IsBusy() && !w->engine().busy() && !w->ReadingLocoValues(); },
                                 timeoutMs);
    }
    QStringList requests()
    {
        const QStringList list = mfxtest::requestTexts(*decoder);
        decoder->requests.clear();
        return list;
    }
    static QString text(WindowMfxProgramming *w, const char *name, int index = MfxForm::kNoIndex)
    {
        auto *c = w->form().control(QString::fromLatin1(name), index);
        return c ? MfxForm::captionOf(c) : QStringLiteral("<none>");
    }
    static bool enabled(WindowMfxProgramming *w, const char *name, int index = MfxForm::kNoIndex)
    {
        auto *c = w->form().control(QString::fromLatin1(name), index);
        return c && c->isEnabled();
    }
    static QString tag(WindowMfxProgramming *w, const char *name, int index)
    {
        auto *c = w->form().control(QString::fromLatin1(name), index);
        return c ? c->toolTip() : QStringLiteral("<none>");
    }
    static void type(WindowMfxProgramming *w, const char *name, int index, const QString &text)
    {
        auto *field = w->ctl<QLineEdit>(QString::fromLatin1(name), index);
        ASSERT_TRUE(field);
        field->selectAll();
        QTest::keyClicks(field, text);
        if (text.isEmpty())
            field->clear();
    }

    testsupport::FakeCentral central;
    testsupport::RecordingDialogs dialogs;
    testsupport::FakeMfxDecoder *decoder = nullptr;
};

// The mfx config writes the central received, as hex without the sender hash (bytes 2 and 3).
inline QStringList writeFrames(const testsupport::FakeCentral &central)
{
    QStringList list;
    for (const testsupport::RecordedFrame &f : central.frames()) {
        const testsupport::ParsedFrame p = f.parsed();
        if (p.command == testsupport::cmd::ConfigWrite && !p.response)
            list << testsupport::hex(f.bytes.left(2) + f.bytes.mid(4));
    }
    return list;
}

// Communicate > mfx CV programming, the window shown and opened, nothing read after a walk
// unless a test asks for it, the address field holding `uid`. nullptr when it did not open.
inline WindowMfxProgramming *openMfxWindow(testsupport::FakeCentral &central, qint64 uid)
{
    QAction *command = MenuBar1::get().item(QStringLiteral("CommunicateCS2MfxCVProg"));
    if (!command || !MenuBarModel::dispatch(command))
        return nullptr;
    WindowMfxProgramming *w = WindowMfxProgramming::openWindows().value(0);
    if (!w || !central.waitUntil([w] { return w->isVisible(); }))
        return nullptr;
    QApplication::processEvents();
    if (auto *values = w->ctl<QCheckBox>(QStringLiteral("CheckBoxReadBasicM4LocoValues")))
        values->setChecked(false);
    w->SetLocalID(uid);
    return w;
}

// A page test: the program connected to the fake central over UDP, its clock sped up, one
// decoder with an image of tests/fixtures/mfx, and the window opened for it.
class MfxWindowFixture : public ::testing::Test
{
public:
    static constexpr qint64 kUid = ::mfxtest::kUid;

protected:
    void openOn(const char *image)
    {
        ASSERT_TRUE(connectCentral(central));
        platform::setTimeScale(0.05);
        // The clock runs twenty times faster, so the stored 2 s time-out of an answer would be
        // 100 ms of real time, which a loaded machine misses now and then (a walk then ends
        // incomplete). The decoder always answers: give it 2 s of real time.
        App::get().gDelayTicksTimeoutMfxCVWrite = 2400;
        decoder = &central.addMfxDecoder(kUid);
        ASSERT_TRUE(decoder->loadImageFile(QString::fromLatin1(image)));
        w = openMfxWindow(central, kUid);
        ASSERT_TRUE(w);
        QObject::connect(&w->engine(), &MfxEngine::walkFinished, &w->engine(),
                         [this](bool completed) { walkCompleted = completed; });
    }
    // Starts a walk and waits for it: true only when it read the whole structure.
    bool walk(const MfxWalkOptions &o)
    {
        walkCompleted = false;
        const bool ok = w->engine().StartWalk(o) && idle() && walkCompleted;
        decoder->requests.clear();
        return ok;
    }
    void TearDown() override
    {
        for (WindowMfxProgramming *win : WindowMfxProgramming::openWindows())
            delete win;
        platform::setTimeScale(1.0);
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }

    template <class T>
    T *ctl(const char *name, int index = MfxForm::kNoIndex)
    {
        return w->ctl<T>(QString::fromLatin1(name), index);
    }
    // No request sequence of the window's engine runs any more.
    bool idle()
    {
        dialogs.settle();
        return central.waitUntil([this] { return !w->engine().busy(); }, 20000);
    }
    // The requests the decoder saw since the last call.
    QStringList requests()
    {
        const QStringList list = requestTexts(*decoder);
        decoder->requests.clear();
        return list;
    }

    testsupport::FakeCentral central;
    testsupport::RecordingDialogs dialogs;
    testsupport::FakeMfxDecoder *decoder = nullptr;
    WindowMfxProgramming *w = nullptr;
    bool walkCompleted = false;
};

} // namespace mfxtest
