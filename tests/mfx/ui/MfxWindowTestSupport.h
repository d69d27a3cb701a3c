#pragma once
// Shared pieces of the mfx window tests: an mfx window opened as the user opens it, bound to a
// decoder of the fake central, and the golden layout files.
#include "app/ui/MenuBar1.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>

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
