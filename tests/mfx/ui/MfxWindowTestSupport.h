#pragma once
// Shared pieces of the mfx window tests: an mfx window opened as the user opens it, bound to a
// decoder of the fake central, and the golden layout files.
#include "app/ui/MenuBar1.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"
#include "support/RecordingDialogs.h"
#include "platform/Ticks.h"
#include "../MfxTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>

#include <gtest/gtest.h>

namespace mfxtest {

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
    static constexpr qint64 kUid = 0x4006;

protected:

    void openOn(const char *image)
    {
        ASSERT_TRUE(connectCentral(central));
        platform::setTimeScale(0.05);
        decoder = &central.addMfxDecoder(kUid);
        ASSERT_TRUE(decoder->loadImageFile(QString::fromLatin1(image)));
        w = openMfxWindow(central, kUid);
        ASSERT_TRUE(w);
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
    bool idle() { return central.waitUntil([this] { return !w->engine().busy(); }, 20000); }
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
};

// A golden file of tests/mfx/golden.
inline QString golden(const QString &name)
{
    QFile f(testsupport::sourceDir() + QStringLiteral("/tests/mfx/golden/") + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

// The lines of a layout dump, sorted (the golden files list the controls by name).
inline QStringList sortedLines(const QString &dump)
{
    QStringList lines = dump.split(u'\n', Qt::SkipEmptyParts);
    lines.sort();
    return lines;
}

} // namespace mfxtest
