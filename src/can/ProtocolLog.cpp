#include "can/ProtocolLog.h"

namespace {
ProtocolLog *gInstalled = nullptr;
} // namespace

void ProtocolLog::Install(ProtocolLog *log) { gInstalled = log; }

void ProtocolLog::Uninstall(const ProtocolLog *log)
{
    if (gInstalled == log)
        gInstalled = nullptr;
}

ProtocolLog *ProtocolLog::Installed() { return gInstalled; }
