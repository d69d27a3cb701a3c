/*
 * Answers questions about network interfaces by index or system name, each from a freshly read
 * list. Address and prefix length share one helper that picks the entry, so both describe the same
 * address as long as the interfaces stay unchanged between the two calls. An index can mean
 * another card by the next call.
 */
#include "platform/NetworkCards.h"

#include <QNetworkInterface>

namespace platform {

qint64 networkCardCount() { return QNetworkInterface::allInterfaces().size(); }

namespace {

// The address entry networkCardAddress reports: the first IPv4 one, else the first of any kind.
bool cardEntry(qint64 index, QNetworkAddressEntry *found)
{
    const QList<QNetworkInterface> cards = QNetworkInterface::allInterfaces();
    if (index < 0 || index >= cards.size())
        return false;
    // `found` is written only on the way to a true return.
    const QList<QNetworkAddressEntry> entries = cards.at(index).addressEntries();
    for (const QNetworkAddressEntry &entry : entries) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol) {
            *found = entry;
            return true;
        }
    }
    if (entries.isEmpty())
        return false;
    *found = entries.first();
    return true;
}

} // namespace

QString networkCardAddress(qint64 index)
{
    QNetworkAddressEntry entry;
    return cardEntry(index, &entry) ? entry.ip().toString() : QString();
}

int networkCardPrefixLength(qint64 index)
{
    QNetworkAddressEntry entry;
    return cardEntry(index, &entry) ? entry.prefixLength() : -1;
}

QString networkCardName(qint64 index)
{
    // One snapshot serves both the range check and the access, so a card that goes in between
    // cannot make the index invalid.
    const QList<QNetworkInterface> cards = QNetworkInterface::allInterfaces();
    if (index < 0 || index >= cards.size())
        return {};
    return cards.at(index).name();
}

qint64 networkCardIndex(const QString &name)
{
    if (name.isEmpty())
        return -1;
    const QList<QNetworkInterface> cards = QNetworkInterface::allInterfaces();
    for (qsizetype i = 0; i < cards.size(); ++i)
        if (cards.at(i).name() == name)
            return i;
    return -1;
}

} // namespace platform
