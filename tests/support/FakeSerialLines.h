#pragma once
// The modem lines of the serial interface in the tests: a pseudo-terminal has none, so the link
// is handed these, which read as the test sets them.
#include "links/SerialCU.h"

#include <QStringList>

namespace testsupport {

// What the lines read, and what the link did to them. The test keeps it and may change it while
// the link holds the lines.
struct SerialLineState
{
    bool clearToSend = true;
    // When 0 or more: that many more reads of clear-to-send answer as `clearToSend` says, and the
    // reads after them low.
    int readsBeforeLow = -1;
    bool dataTerminalReady = false;
    QStringList calls; // in order: "dtr 1", "keep dtr", "break 1", "break 0"
};

class FakeSerialLines : public SerialLines
{
public:
    // Lines of their own, clear-to-send as given.
    explicit FakeSerialLines(bool clearToSend = true) { pOwn.clearToSend = clearToSend; }
    // Lines that read and note `state`, which outlives the link's hold of them.
    explicit FakeSerialLines(SerialLineState &state) : pState(&state) {}
    FakeSerialLines(const FakeSerialLines &) = delete;
    FakeSerialLines &operator=(const FakeSerialLines &) = delete;

    bool ClearToSend() override
    {
        if (pState->readsBeforeLow == 0)
            return false;
        if (pState->readsBeforeLow > 0)
            --pState->readsBeforeLow;
        return pState->clearToSend;
    }
    bool DataTerminalReady() override { return pState->dataTerminalReady; }
    void SetDataTerminalReady(bool on) override
    {
        pState->dataTerminalReady = on;
        pState->calls << QStringLiteral("dtr %1").arg(on);
    }
    void SetBreak(bool on) override { pState->calls << QStringLiteral("break %1").arg(on); }
    void KeepDataTerminalReadyOnClose() override { pState->calls << QStringLiteral("keep dtr"); }

private:
    SerialLineState pOwn;
    SerialLineState *pState = &pOwn;
};

} // namespace testsupport
