#pragma once
#include <QtGlobal>

#include "can/LoggedFrame.h"

class QString;

// The traffic log as the floors below the application write to it: lines of text, and frames
// kept as their bytes. The application installs its traffic log while it exists; while none is
// installed nothing is logged. Links, parser and program log through ReplyRoutes
// (AddProtocolLine, AddProtocolFrame), which asks the installed log.
class ProtocolLog
{
public:
    virtual ~ProtocolLog() = default;

    // Whether lines are kept now: callers that build a line only to log it ask first.
    virtual bool IsOn() const = 0;
    virtual void AddLine(const QString &text) = 0;
    virtual void AddFrame(LoggedFrame kind, const char *bytes, qsizetype size) = 0;

    // The log that takes the lines from now on (nullptr: none).
    static void Install(ProtocolLog *log);
    // Takes `log` out when it is the one installed (a log that goes away).
    static void Uninstall(const ProtocolLog *log);
    static ProtocolLog *Installed();
};
