#include "platform/NetworkCards.h"

#include <QNetworkInterface>

namespace platform {

qint64 networkCardCount() { return QNetworkInterface::allInterfaces().size(); }

QString networkCardAddress(qint64 index)
{
    const QList<QNetworkInterface> cards = QNetworkInterface::allInterfaces();
    if (index < 0 || index >= cards.size())
        return {};
    const QList<QNetworkAddressEntry> entries = cards.at(index).addressEntries();
    for (const QNetworkAddressEntry &entry : entries) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return entry.ip().toString();
    }
    return entries.isEmpty() ? QString() : entries.first().ip().toString();
}

QString networkCardName(qint64 index)
{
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
