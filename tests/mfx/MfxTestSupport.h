#pragma once
// Shared pieces of the mfx engine and window tests: page calls and requests as readable text,
// the program connected to the fake central, and a walker host that records what the walker
// asks for.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "mfx/MfxEngine.h"
#include "mfx/MfxWalker.h"
#include "support/FakeCentral.h"
#include "support/Fixtures.h"
#include "support/ProgramLinks.h"

#include <QFile>
#include <QStringList>

#include <ostream>
#include <utility>

// Texts and text lists print readably in failures.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QList<QString> &lines, std::ostream *os)
{
    *os << "[" << lines.join(QStringLiteral(" | ")).toStdString() << "]";
}

namespace mfxtest {

// "Motor(17,23,23,1,1)": the operation (without "EnableGroupBox"), its arguments, and the text
// argument after a colon.
inline QString text(const MfxPageCall &c)
{
    static const char *const names[] = {
        "Motor", "Legacy", "Misc", "Sound", "SoundModeCaptions", "Timer", "Random", "CmdAnalog",
        "Outputs", "Sim", "Signal", "Servo", "Telemetry", "Energy", "SUSI", "FuncMapping",
        "DecoderTypePopup", "FuncStructure", "RootInfoFirmware"};
    QStringList args;
    for (qint64 a : c.args)
        args << QString::number(a);
    QString t = QString::fromLatin1(names[c.kind]) + QLatin1Char('(') + args.join(QLatin1Char(','));
    if (!c.name.isEmpty())
        t += QLatin1Char(':') + c.name;
    return t + QLatin1Char(')');
}

inline QString text(const MfxStep &s)
{
    static const char *const kinds[] = {"read", "desc", "write", "reset", "pause", "wakeup"};
    QString t = QString::fromLatin1(kinds[s.kind]) + QLatin1Char(' ') + QString::number(s.cv) + QLatin1Char('/')
                + QString::number(s.index);
    if (s.kind == MfxStep::Read && s.count != 1)
        t += QLatin1Char('x') + QString::number(s.count);
    if (s.kind == MfxStep::Write)
        t += QLatin1Char('=') + QString::number(s.value);
    return t;
}

// "read 8/0x6", "read 9/0", "write 0/0=3": a request the fake decoder saw.
inline QString text(const testsupport::CvRequest &r)
{
    QString t = QString::fromLatin1(r.write ? "write " : "read ") + QString::number(r.cv) + QLatin1Char('/')
                + QString::number(r.index);
    if (!r.write && r.count != 1)
        t += QLatin1Char('x') + QString::number(r.count);
    if (r.write)
        t += QLatin1Char('=') + QString::number(r.value);
    return t;
}

inline QStringList requestTexts(const testsupport::FakeMfxDecoder &decoder)
{
    QStringList list;
    for (const testsupport::CvRequest &r : decoder.requests)
        list << text(r);
    return list;
}

// A fresh program in English working through a network central (kind 13) over UDP to the fake
// central, which does not echo the program's own commands; no reply sink of an earlier test.
inline ::testing::AssertionResult connectCentral(testsupport::FakeCentral &central)
{
    App &app = App::resetForTests();
    ReplyRoutes::resetForTests();
    app.gLanguage = 0;
    app.gDevice = 13;
    app.gSyntax = 61;
    const ::testing::AssertionResult connected =
        testsupport::connectProgramUdp(central, testsupport::FakeCentral::freeUdpPort());
    central.setEchoCommands(false);
    return connected;
}

// A golden file of tests/mfx/golden, "<missing>" when it cannot be read.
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

class RecordingHost : public MfxWalker::Host
{
public:
    void request(const MfxStep &step) override { requests << text(step); }
    void pageCall(const MfxPageCall &call) override { calls << text(call); }
    void structureChanged(int) override {}
    const MfxWalkOptions &options() const override { return walkOptions; }
    void finish(bool completed, const QString &error) override
    {
        finished = true;
        this->completed = completed;
        this->error = error;
    }

    QStringList takeRequests() { return std::exchange(requests, {}); }
    QStringList takeCalls() { return std::exchange(calls, {}); }

    MfxWalkOptions walkOptions;
    QStringList requests;
    QStringList calls;
    bool finished = false;
    bool completed = false;
    QString error;
};

} // namespace mfxtest
