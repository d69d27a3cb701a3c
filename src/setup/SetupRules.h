#pragma once
#include <QString>

// The rules of the interface setup window that need no widget: which link the settings choose,
// what counts as a usable address and port, and how a port field's text becomes a number.
namespace setuprules {

// gSyntax and gUseEthernet for a device kind and network protocol: 201 and the serial link for
// kind 9; 61 (UDP) or 51 (TCP/IP) and the network links otherwise. `syntax` keeps its value for
// a network kind without a chosen protocol.
void linkChoice(qint64 device, qint64 protocol, qint64 &syntax, bool &useEthernet);
// Applies linkChoice to App::get() from its current gDevice and gEthernetProtocol.
void followLinkChoice();

// An IPv4 address in dotted decimal (four parts of 0..255) or a host name (labels of letters,
// digits and hyphens, 1..63 characters each, no hyphen at either end, 253 characters at most).
// A text of digits and dots only must be a whole IPv4 address.
bool isValidAddress(const QString &text);

// A port field's text as a port: 1..65535 after surrounding blanks are removed; 0 when the text
// is not such a number.
int portFromText(const QString &text);

// Whether Connect may be pressed for the field texts; `current` is returned for a network kind
// without a chosen protocol (Connect keeps its state then).
bool connectAllowed(qint64 device, qint64 protocol, const QString &address,
                    const QString &portOut, const QString &portIn, bool current);

// The message for field texts that cannot be connected to; empty when they can. TCP/IP uses
// only the outgoing port; UDP the ports of the links it sets up.
QString inputProblem(qint64 protocol, const QString &address, const QString &portOut,
                     const QString &portIn, bool useOut, bool useIn);

} // namespace setuprules
