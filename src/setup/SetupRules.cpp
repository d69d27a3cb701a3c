/*
 * Decides without any widget which link the settings select and whether the field texts are fit to
 * connect with. followLinkChoice runs the App singleton's settings through linkChoice.
 * connectAllowed is the light test for the Connect button, inputProblem the full one, which takes
 * its messages from SetupTexts; both check the address with isValidAddress.
 */
#include "setup/SetupRules.h"

#include "app/App.h"
#include "setup/SetupTexts.h"

#include <QStringList>

namespace setuprules {

void linkChoice(qint64 device, qint64 protocol, qint64 &syntax, bool &useEthernet)
{
    if (device == 9) {
        syntax = 201;
        useEthernet = false;
        return;
    }
    useEthernet = true;
    if (protocol == 1)
        syntax = 61;
    else if (protocol == 0)
        syntax = 51;
}

void followLinkChoice()
{
    App &app = App::get();
    // gSyntax and gUseEthernet go in by reference, so App is updated in place.
    linkChoice(app.gDevice, app.gEthernetProtocol, app.gSyntax, app.gUseEthernet);
}

namespace {

bool isDigitsAndDots(const QString &text)
{
    // QChar::isDigit also accepts digits of other scripts; the limit of 128 keeps those out.
    for (const QChar c : text)
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.')
            return false;
    return true;
}

bool isIPv4(const QString &text)
{
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        // split keeps empty parts, so "1..2.3" has four parts and fails here.
        if (part.isEmpty() || part.size() > 3)
            return false;
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value > 255)
            return false;
    }
    return true;
}

bool isHostLabel(const QString &label)
{
    if (label.isEmpty() || label.size() > 63 || label.startsWith(u'-') || label.endsWith(u'-'))
        return false;
    for (const QChar c : label) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
                        || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool isValidAddress(const QString &text)
{
    if (text.isEmpty() || text.size() > 253)
        return false;
    // Without this branch "192.168.1" would pass as a host name of three labels.
    if (isDigitsAndDots(text))
        return isIPv4(text);
    QString name = text;
    if (name.endsWith(u'.'))
        name.chop(1); // a fully qualified name may end in a dot
    const QStringList labels = name.split(u'.');
    for (const QString &label : labels)
        if (!isHostLabel(label))
            return false;
    return true;
}

int portFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Five characters at most keep toInt from overflowing; "70000" passes here and becomes 0 in
    // the range check below.
    if (trimmed.isEmpty() || trimmed.size() > 5 || !isDigitsAndDots(trimmed) || trimmed.contains(u'.'))
        return 0;
    const int value = trimmed.toInt();
    return value >= 1 && value <= 65535 ? value : 0;
}

bool connectAllowed(qint64 device, qint64 protocol, const QString &address,
                    const QString &portOut, const QString &portIn, bool current)
{
    if (device == 9)
        return true;
    if (device != 13)
        return false;
    if (protocol != 0 && protocol != 1)
        return current;
    if (!isValidAddress(address))
        return false;
    // A port need only be non-empty here; inputProblem judges its number.
    if (protocol == 1 && portIn.isEmpty())
        return false;
    return !portOut.isEmpty();
}

QString inputProblem(qint64 protocol, const QString &address, const QString &portOut,
                     const QString &portIn, bool useOut, bool useIn)
{
    const qint64 language = App::get().gLanguage;
    // The first problem found is the one reported: address, then outgoing port, then incoming
    // port.
    if (!isValidAddress(address))
        return addressProblemText(language, address);
    const auto portError = [language](const QString &text) { return portProblemText(language, text); };
    const bool needsOut = protocol == 0 || (protocol == 1 && useOut);
    const bool needsIn = protocol == 1 && useIn;
    if (needsOut && portFromText(portOut) == 0)
        return portError(portOut);
    if (needsIn && portFromText(portIn) == 0)
        return portError(portIn);
    return QString();
}

} // namespace setuprules
