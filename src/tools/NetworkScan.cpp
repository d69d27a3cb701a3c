#include "tools/NetworkScan.h"

#include "app/App.h"
#include "app/TextInputString.h"
#include "platform/HttpGet.h"

#include <QHostAddress>
#include <QStringList>

#include <algorithm>

NetworkScan::NetworkScan(QObject *parent) : QObject(parent) {}

NetworkScan::~NetworkScan()
{
    Cancel();
}

QString NetworkScan::SubnetPrefix(const QString &localAddress)
{
    const QString address = localAddress.trimmed();
    const QStringList fields = address.split(u'.');
    QHostAddress host;
    // Only a plain dotted IPv4 address has a subnet of hosts 1 to 254 to ask.
    if (fields.size() != 4 || !host.setAddress(address)
        || host.protocol() != QAbstractSocket::IPv4Protocol)
        return {};
    for (const QString &field : fields) {
        bool ok = false;
        const int value = field.toInt(&ok);
        if (!ok || value < 0 || value > 255)
            return {};
    }
    return fields.at(0) + u'.' + fields.at(1) + u'.' + fields.at(2) + u'.';
}

bool NetworkScan::AnswerCounts(const QString &answer)
{
    return !answer.isEmpty() && !answer.toLower().contains(QStringLiteral("404 - not found"));
}

NetworkScan::Device NetworkScan::ReadGeraeteVrs(const QString &answer)
{
    Device device;
    QString kind = QStringLiteral("2");
    TextInputString reader;
    reader.SetContents(answer);
    // The value: from the first "=" to the next "=" or the end of the line, cut to kMaxValue
    // characters: a host that floods its answer gets cells the list can still paint.
    auto valueOf = [](const QString &line) {
        const qsizetype first = line.indexOf(u'=');
        const qsizetype next = line.indexOf(u'=', first + 1);
        const qsizetype length = next < 0 ? line.size() - first - 1 : next - first - 1;
        return line.mid(first + 1, std::min(length, kMaxValue));
    };
    while (!reader.AtEOF()) {
        const QString line = reader.ReadLine();
        if (line.contains(QStringLiteral(".sernum="), Qt::CaseInsensitive)) {
            device.label = QStringLiteral("CS") + kind + QStringLiteral(" #") + valueOf(line);
        } else if (line.contains(QStringLiteral(".hardvers="), Qt::CaseInsensitive)) {
            device.version = valueOf(line);
        } else if (line.contains(QStringLiteral(".articleno="), Qt::CaseInsensitive)) {
            const QString article = valueOf(line);
            if (article == QStringLiteral("60216") || article == QStringLiteral("60226"))
                kind = QStringLiteral("3");
            else if (article == QStringLiteral("60217") || article == QStringLiteral("60227"))
                kind = QStringLiteral("4");
            else
                kind = QStringLiteral("2");
            if (!device.label.isEmpty())
                device.label = QStringLiteral("CS") + kind + device.label.mid(3);
        }
    }
    return device;
}

NetworkScan::Hosts NetworkScan::HostsToAsk(const QString &localAddress, int prefixLength)
{
    Hosts hosts;
    QHostAddress host;
    if (prefixLength <= 24 || prefixLength > 32 || !host.setAddress(localAddress.trimmed())
        || host.protocol() != QAbstractSocket::IPv4Protocol)
        return hosts;
    // The card's network within the subnet of 256 addresses: its first and last address, less
    // the network and broadcast addresses where it has them (a network of two addresses or of
    // one has neither).
    const int size = 1 << (32 - prefixLength);
    const int start = int(host.toIPv4Address() & 0xFF) & ~(size - 1);
    int first = start;
    int last = start + size - 1;
    if (size > 2) {
        ++first;
        --last;
    }
    hosts.first = std::max(first, int(kFirstHost));
    hosts.last = std::min(last, int(kLastHost));
    if (hosts.first > hosts.last)
        hosts = {kFirstHost, kFirstHost - 1};
    return hosts;
}

bool NetworkScan::Start(const QString &localAddress, int prefixLength)
{
    Cancel();
    const QString prefix = SubnetPrefix(localAddress);
    const Hosts hosts = HostsToAsk(localAddress, prefixLength);
    if (prefix.isEmpty() || hosts.first > hosts.last)
        return false;
    pPrefix = prefix;
    pLastHost = hosts.last;
    pHost = hosts.first - 1;
    pRun = new QObject(this);
    askNext();
    return true;
}

void NetworkScan::Cancel()
{
    // Deleting the run aborts its request; its answer never arrives.
    delete pRun.data();
    pRun = nullptr;
}

void NetworkScan::askNext()
{
    if (!pRun)
        return;
    if (pHost >= pLastHost || App::get().gAppIsQuitting()) {
        Cancel();
        emit Finished();
        return;
    }
    ++pHost;
    const QString address = pPrefix + QString::number(pHost);
    const QUrl url = platform::httpUrl(address, port, QStringLiteral("/config/geraet.vrs"));
    QObject *run = pRun.data();
    platform::httpGetAsync(url, timeoutSeconds, run, [this, run, address](const platform::HttpResult &result) {
        if (run != pRun.data())
            return;
        // An error page still answers (the web server is there); no answer at all gives nothing.
        const bool answered = result.ok()
                              || result.outcome == platform::HttpResult::Outcome::HttpStatus;
        const QString answer = answered ? QString::fromUtf8(result.body) : QString();
        if (AnswerCounts(answer))
            emit HostAnswered(address, answer);
        // A slot of the signal may have cancelled or restarted the scan.
        if (run == pRun.data())
            askNext();
    });
}
