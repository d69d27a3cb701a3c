/*
 * Each setter call becomes one line of text in a string list the double is given by pointer, so a
 * test checks order across windows by comparing a single list. The getters answer from plain
 * public fields and write nothing, which keeps mere lookups out of the expected text. The node
 * link works apart from that list: it stores whole frames, so what goes out on the bus is checked
 * separately from what the windows are told.
 */
#pragma once
// Recording stand-ins for the windows the reply parser reaches. Every call is written to one
// shared log as "name.Method(args)", so a test sees which windows were called, in what order,
// and that every setter got send = false.
#include "can/CANMaster13.h"
#include "can/ReplySinks.h"

#include <QObject>
#include <QStringList>

namespace doubles {

inline QString b(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }

// Holds the log by pointer and does not own it, so the list must outlive the window. Windows on
// the same list interleave their lines in call order; separate lists would lose the order between
// windows.
class Recorder
{
public:
    Recorder(QStringList *log, QString name) : pLog(log), pName(std::move(name)) {}

protected:
    // A window named locoC that gets SetStop(false) adds the line locoC.SetStop(false); the
    // expected strings in the tests depend on this exact form.
    void record(const QString &call) const { pLog->append(pName + QLatin1Char('.') + call); }

private:
    QStringList *pLog;
    QString pName;
};

class LocoWindow : public QObject, public LocoWindowSink, Recorder
{
public:
    LocoWindow(QStringList *log, const QString &name, qint64 uid) : Recorder(log, name), uid(uid) {}
    qint64 GetUID() const override { return uid; }
    void SetSpeed(qint64 percent, bool send) override { record(QStringLiteral("SetSpeed(%1,%2)").arg(percent).arg(b(send))); }
    void SetSpeedStep(qint64 step, bool send) override { record(QStringLiteral("SetSpeedStep(%1,%2)").arg(step).arg(b(send))); }
    void SetDirection(bool forward, bool send) override { record(QStringLiteral("SetDirection(%1,%2)").arg(b(forward), b(send))); }
    void ToggleDirection(bool send) override { record(QStringLiteral("ToggleDirection(%1)").arg(b(send))); }
    void SetFunc(qint64 number, bool on, bool send) override { record(QStringLiteral("SetFunc(%1,%2,%3)").arg(number).arg(b(on), b(send))); }
    void SetStop(bool send) override { record(QStringLiteral("SetStop(%1)").arg(b(send))); }
    void SetGo(bool send) override { record(QStringLiteral("SetGo(%1)").arg(b(send))); }
    void SetUeberlast(const QString &text) override { record(QStringLiteral("SetUeberlast(%1)").arg(text)); }
    void SetFuelActual(qint64 tank, qint64 level) override { record(QStringLiteral("SetFuelActual(%1,%2)").arg(tank).arg(level)); }
    void SetFuelCapacity(qint64 tank, qint64 byte, qint64 pos) override { record(QStringLiteral("SetFuelCapacity(%1,%2,%3)").arg(tank).arg(byte).arg(pos)); }
    void CheckForFuncMemoryRouteCallOff(qint64 route) override { record(QStringLiteral("RouteCallOff(%1)").arg(route)); }
    qint64 uid;
};

class Keyboard : public QObject, public KeyboardSink, Recorder
{
public:
    // The defaults describe a plain keyboard: UID 0, not a sensor list, device 0. A sensor list is
    // made with sensorList true and its device number.
    Keyboard(QStringList *log, const QString &name, qint64 zazuUid = 0, bool sensorList = false,
             qint64 deviceId = 0)
        : Recorder(log, name), zazuUid(zazuUid), sensorList(sensorList), deviceId(deviceId)
    {
    }
    void SetWeichenstellungOfButtonsRed(qint64 n) override { record(QStringLiteral("Red(%1)").arg(n)); }
    void SetWeichenstellungOfButtonsGreen(qint64 n) override { record(QStringLiteral("Green(%1)").arg(n)); }
    void SetWeichenstellungOfButtonsYellow(qint64 n) override { record(QStringLiteral("Yellow(%1)").arg(n)); }
    void SetWeichenstellungOfButtonsBlue(qint64 n) override { record(QStringLiteral("Blue(%1)").arg(n)); }
    void SetWeichenstellungOfButtonsInvalid(qint64 n) override { record(QStringLiteral("Invalid(%1)").arg(n)); }
    qint64 GetZazuD88UIDInteger() const override { return zazuUid; }
    // Only logs: deviceId keeps its constructor value, so GetGeraeteKenner does not follow an
    // identifier set here.
    void SetGeraeteKenner(qint64 id) override { record(QStringLiteral("SetGeraeteKenner(%1)").arg(id)); }
    bool IsSensorList() const override { return sensorList; }
    qint64 GetGeraeteKenner() const override { return deviceId; }
    qint64 zazuUid;
    bool sensorList;
    qint64 deviceId;
};

class MfxWindow : public QObject, public MfxWindowSink, Recorder
{
public:
    MfxWindow(QStringList *log, const QString &name, qint64 uid) : Recorder(log, name), uid(uid) {}
    qint64 PeekLocalID() const override { return uid; }
    void ResponseToCVDataAvailable(qint64 cv, qint64 index, qint64 value) override { record(QStringLiteral("CVData(%1,%2,%3)").arg(cv).arg(index).arg(value)); }
    void ResponseToCVReadFailed(qint64 cv, qint64 index) override { record(QStringLiteral("CVReadFailed(%1,%2)").arg(cv).arg(index)); }
    // The uid parameter hides the member of the same name, so the line shows the UID that was
    // passed in. It is written in base 16 and the other numbers in decimal: UID 0x4006 with CV 145
    // gives WriteMfxCV(4006,145,1,true).
    void ResponseToWriteMfxCV(qint64 uid, qint64 cv, qint64 index, bool ok) override { record(QStringLiteral("WriteMfxCV(%1,%2,%3,%4)").arg(uid, 0, 16).arg(cv).arg(index).arg(b(ok))); }
    qint64 uid;
};

class SpecialsWindow : public QObject, public SpecialsWindowSink, Recorder
{
public:
    SpecialsWindow(QStringList *log, bool visible) : Recorder(log, QStringLiteral("specials")), visible(visible) {}
    bool IsVisible() const override { return visible; }
    void SetStop(bool send) override { record(QStringLiteral("SetStop(%1)").arg(b(send))); }
    void SetGo(bool send) override { record(QStringLiteral("SetGo(%1)").arg(b(send))); }
    void SetUeberlast(const QString &text) override { record(QStringLiteral("SetUeberlast(%1)").arg(text)); }
    void AddSystemStatusReply(qint64 uid, qint64 channel, qint64 value) override { record(QStringLiteral("AddSystemStatusReply(%1,%2,%3)").arg(uid, 0, 16).arg(channel).arg(value)); }
    // UID and type are hexadecimal without a prefix: type 0x40 reads 40, not 64.
    void AddPingReply(qint64 uid, const QString &version, qint64 type) override { record(QStringLiteral("AddPingReply(%1,%2,%3)").arg(uid, 0, 16).arg(version).arg(type, 0, 16)); }
    void AddConfigReplyNameSerialNr(qint64 uid, qint64 count, const QString &name, qint64 serial) override
    {
        record(QStringLiteral("NameSerialNr(%1,%2,%3,%4)").arg(uid, 0, 16).arg(count).arg(name).arg(serial));
    }
    void AddConfigReplyChannelConfig(qint64 uid, qint64 channel, const QByteArray &data) override
    {
        // The raw bytes become lower-case hex digits; empty data leaves the last argument blank,
        // as in ChannelConfig(53383801,3,).
        record(QStringLiteral("ChannelConfig(%1,%2,%3)").arg(uid, 0, 16).arg(channel).arg(QString::fromLatin1(data.toHex())));
    }
    bool visible;
};

// A link that records the node answers it is asked to send.
struct NodeLink
{
    bool connected = true;
    QList<QByteArray> sent;
    // The callbacks capture this, so the NodeLink must stay at its address for as long as the
    // returned link may be called. CheckPort reads connected at call time, which lets a test
    // change it after the link was installed.
    NodeAnswerLink link(const CANMaster13 *can)
    {
        NodeAnswerLink l;
        l.CheckPort = [this] { return connected; };
        // Keeps the frames and ignores the other two arguments. Batches run into one flat list, so
        // a ping answer followed by five description packets gives size 6.
        l.send = [this](const QList<QByteArray> &frames, int, quint16) { sent.append(frames); };
        l.can = can;
        return l;
    }
};

} // namespace doubles
