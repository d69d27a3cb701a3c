#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

// The search for centrals on the local network: every host 1 to 254 of the subnet of a local
// address is asked, one after the other, for the central's device file "/config/geraet.vrs"
// over HTTP; on a card whose network is smaller than that subnet, only the network's hosts, so
// no request leaves the network the user chose. Nothing else is probed. The requests run without blocking: the window stays usable,
// and a scan ends at once when it is cancelled or its owner goes.
class NetworkScan : public QObject
{
    Q_OBJECT
public:
    static constexpr int kFirstHost = 1;
    static constexpr int kLastHost = 254;

    explicit NetworkScan(QObject *parent = nullptr);
    ~NetworkScan() override;

    // "a.b.c." of a dotted IPv4 address; empty for anything else (an IPv6 address, no address).
    static QString SubnetPrefix(const QString &localAddress);
    // True when an answer lists its host: not empty and not the web server's "404 - not found"
    // page (any letter case).
    static bool AnswerCounts(const QString &answer);
    // Longest serial number or hardware version taken from an answer; a real device file's
    // values are a few characters.
    static constexpr qsizetype kMaxValue = 64;
    // What a device file says: the device label "CS" + kind digit + " #" + serial number (empty
    // without a serial-number line) and the hardware version (empty without one).
    struct Device
    {
        QString label;
        QString version;
    };
    static Device ReadGeraeteVrs(const QString &answer);

    // The host numbers asked, first to last, of the subnet "a.b.c." of a local address: 1 to
    // 254, but only those of the card's own network when its prefix length is longer than 24.
    struct Hosts
    {
        int first = kFirstHost;
        int last = kLastHost;
    };
    static Hosts HostsToAsk(const QString &localAddress, int prefixLength);

    // Starts a scan of the subnet of `localAddress` (a running scan is cancelled first), limited
    // to the card's network by its prefix length (-1: unknown). False, and nothing is asked,
    // when the address is not a dotted IPv4 address or its network has no host to ask.
    bool Start(const QString &localAddress, int prefixLength = -1);
    // Stops a running scan; no signal follows.
    void Cancel();
    bool Running() const { return pRun != nullptr; }
    // The host asked now (or last), 0 before any.
    int CurrentHost() const { return pHost; }

    // The web server's port (0: the HTTP default). Tests point the scan at their own server.
    int port = 0;
    // Time-out of each request.
    int timeoutSeconds = 1;

signals:
    // A host whose answer counts, with its address and the answer text.
    void HostAnswered(const QString &address, const QString &answer);
    // The scan has asked its last host (or stopped because the program quits).
    void Finished();

private:
    void askNext();

    QPointer<QObject> pRun; // owns the request in flight; deleting it aborts the request
    QString pPrefix;
    int pHost = 0;
    int pLastHost = kLastHost;
};
