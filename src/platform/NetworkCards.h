#pragma once
#include <QString>

// The computer's network interfaces, in the platform's order, asked anew at every call so the
// index stays meaningful while cards come and go.
namespace platform {

// Number of network interfaces; 0 when the list cannot be read.
qint64 networkCardCount();

// IP address text of interface `index` (its first IPv4 address, dotted decimal; else its first
// address of any kind); empty when the index is out of range or the card has no address.
QString networkCardAddress(qint64 index);

// Prefix length of the address that networkCardAddress gives (24 for the netmask
// 255.255.255.0); -1 when the index is out of range, the card has no address or the system
// does not say.
int networkCardPrefixLength(qint64 index);

// The system's name of interface `index` (such as "eth0"), which stays with the card while
// others come and go; empty when the index is out of range.
QString networkCardName(qint64 index);

// Index of the interface with that system name; -1 when there is none (or the name is empty).
qint64 networkCardIndex(const QString &name);

} // namespace platform
