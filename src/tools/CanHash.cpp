#include "tools/CanHash.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "can/CANMaster13.h"
#include "links/BroadcastCU.h"
#include "links/EthernetCU.h"
#include "links/SerialCU.h"
#include "tools/CalcNumbers.h"

using namespace Qt::StringLiterals;

namespace CanHash {

namespace {

quint8 byteAt(const QByteArray &bytes, qsizetype i) { return i < bytes.size() ? quint8(bytes.at(i)) : 0; }

template <typename Link> CANMaster13 *builderOf(Link *link) { return link ? link->myCAN.get() : nullptr; }

} // namespace

QString UIDText(const QByteArray &uid, UIDForm form)
{
    switch (form) {
    case UIDForm::Hex: {
        QString text = u"0x"_s;
        for (int i = 0; i < 4; ++i)
            text += App::HexFormat(byteAt(uid, i), 2);
        return text;
    }
    case UIDForm::LongInt: {
        const quint64 v = (quint64(byteAt(uid, 0)) << 24) | (quint64(byteAt(uid, 1)) << 16)
                          | (quint64(byteAt(uid, 2)) << 8) | quint64(byteAt(uid, 3));
        return QString::number(v);
    }
    case UIDForm::Ascii:
        break;
    }
    return FieldTextFromBytes(uid);
}

QByteArray UIDFromText(const QString &text, UIDForm form)
{
    if (form == UIDForm::Ascii)
        return BytesFromFieldText(text);
    const qint64 v = form == UIDForm::Hex ? App::HexToInt(text) : CalcNumbers::Val(text);
    QByteArray uid(4, '\0');
    for (int i = 0; i < 4; ++i)
        uid[i] = char((v >> (24 - 8 * i)) & 0xFF);
    return uid;
}

QString HashText(qint64 hash, HashForm form)
{
    switch (form) {
    case HashForm::Hex: return u"0x"_s + App::HexFormat(hash, 4);
    case HashForm::Binary: return u"0b"_s + App::BinFormat(hash, 16);
    case HashForm::Integer: return QString::number(hash);
    case HashForm::Ascii: break;
    }
    QByteArray bytes(2, '\0');
    bytes[0] = char((hash >> 8) & 0xFF);
    bytes[1] = char(hash & 0xFF);
    return FieldTextFromBytes(bytes);
}

qint64 HashFromText(const QString &text, HashForm form)
{
    switch (form) {
    case HashForm::Hex: return App::HexToInt(text);
    case HashForm::Binary: return App::BinToInt(text);
    case HashForm::Integer: return CalcNumbers::Val(text);
    case HashForm::Ascii: break;
    }
    const QByteArray bytes = BytesFromFieldText(text);
    return qint64(byteAt(bytes, 0)) * 256 + byteAt(bytes, 1);
}

QString FieldTextFromBytes(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes) {
        const quint8 u = quint8(b);
        if (u < 0x20)
            text += QChar(char16_t(0x2400 + u));
        else if (u == 0x7F)
            text += QChar(char16_t(0x2421));
        else
            text += QChar(char16_t(u));
    }
    return text;
}

QByteArray BytesFromFieldText(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x2400 && u < 0x2420)
            bytes += char(u - 0x2400);
        else if (u == 0x2421)
            bytes += char(0x7F);
        else if (u <= 0xFF)
            bytes += char(u);
        else
            return text.toUtf8();
    }
    return bytes;
}

qint64 HashForUID(const QByteArray &uid)
{
    const App &app = App::get();
    if (app.gDevice == 13) {
        CANMaster13 *builder = nullptr;
        if (app.gEthernetProtocol == 1)
            builder = builderOf(app.gBroadcastOutDevice);
        if (!builder && app.gEthernetProtocol == 0)
            builder = builderOf(app.gEthernetDevice);
        return builder ? builder->SetHashFromUID(uid) : 0x0300;
    }
    if (app.gDevice == 9) {
        CANMaster13 *builder = app.SerialPortChosen() ? builderOf(app.gSerialDevice) : nullptr;
        return builder ? builder->SetHashFromUID(uid) : 0x0300;
    }
    return 0;
}

qint64 OpeningHash()
{
    const App &app = App::get();
    qint64 hash = app.gBroadcastCS2Hash;
    if (app.gEthernetProtocol == 1) {
        // The sending link's hash is the one left, when both links have a builder.
        if (CANMaster13 *in = builderOf(app.gBroadcastInDevice))
            hash = in->GetMyHash();
        if (CANMaster13 *out = builderOf(app.gBroadcastOutDevice))
            hash = out->GetMyHash();
    } else if (app.gEthernetProtocol == 0) {
        if (CANMaster13 *tcp = builderOf(app.gEthernetDevice))
            hash = tcp->GetMyHash();
    }
    return hash;
}

void PutHashIntoUse(qint64 hash)
{
    const App &app = App::get();
    if (app.gEthernetProtocol == 1) {
        if (CANMaster13 *out = builderOf(app.gBroadcastOutDevice))
            out->SetMyHash(hash);
        if (CANMaster13 *in = builderOf(app.gBroadcastInDevice))
            in->SetMyHash(hash);
    } else if (app.gEthernetProtocol == 0) {
        if (CANMaster13 *tcp = builderOf(app.gEthernetDevice))
            tcp->SetMyHash(hash);
    }
}

QString ActiveHashText(qint64 hash) { return u"CS2-Hash = 0x"_s + App::HexFormat(hash, 4); }

Texts Texts::For(qint64 language)
{
    using namespace Sonderzeichen;
    Texts t;
    t.binary = u"Binary"_s;
    switch (language) {
    case 1:
        t.useHash = u"Utilisez cette Hash lors de l'envoi des commandes"_s;
        t.groupUID = u"Entrez votre UID (4 octets)"_s;
        t.groupHash = u"R"_s + ckea + u"sultant CS2-Hash (2 octets)"_s;
        t.binary = u"Binaire"_s;
        break;
    case 2:
        t.useHash = u"Verwende diesen Hash beim Senden von Kommandos"_s;
        t.groupUID = u"Ihre UID eintragen (4 Bytes)"_s;
        t.groupHash = u"Resultierender CS2-Hash (2 Bytes)"_s;
        t.binary = u"Bin"_s + ckae + u"r"_s;
        break;
    case 3:
        t.useHash = u"Hash utilizzare questo quando si inviano i comandi"_s;
        t.groupUID = u"Immettere UID utente (4 byte)"_s;
        t.groupHash = u"Risultante CS2-Hash (2 byte)"_s;
        break;
    case 4:
        t.useHash = u"Gebruik deze Hash bij het verzenden van commando's"_s;
        t.groupUID = u"Voer uw UID (4 bytes)"_s;
        t.groupHash = u"Resulterend CS2-Hash (2 bytes)"_s;
        break;
    case 5:
        t.useHash = u"Anv"_s + ckae + u"nd denna Hash n"_s + ckae + u"r du skickar kommandon"_s;
        t.groupUID = u"Skriv in din UID (4 byte)"_s;
        t.groupHash = u"Resulte CS2-Hash (2 byte)"_s;
        break;
    case 6:
        t.useHash = u"Hash utilice esto cuando el env"_s + ckia + u"o de comandos"_s;
        t.groupUID = u"Introduzca su ID de usuario (4 bytes)"_s;
        t.groupHash = u"Resultando CS2-Hash (2 bytes)"_s;
        break;
    case 7:
        t.useHash = u"Brug denne Hash n"_s + ckao + u"r du sender kommandoer"_s;
        t.groupUID = u"Indtast din UID (4 byte)"_s;
        t.groupHash = u"Resulterende CS2-Hash (2 byte)"_s;
        break;
    case 8:
        t.useHash = u"Hash use-a quando do envio de comandos"_s;
        t.groupUID = u"Digite sua UID de usuário (4 bytes)"_s;
        t.groupHash = u"Resultando CS2-Hash (2 bytes)"_s;
        break;
    case 9:
        t.useHash = u"Bruk denne Hash n"_s + ckao + u"r du sender kommandoer"_s;
        t.groupUID = u"Skriv inn din UID (4 byte)"_s;
        t.groupHash = u"Resulterer CS2-Hash (2 byte)"_s;
        break;
    case 11:
        t.useHash = u"コマンドを送信するときに、このハッシュを使用する"_s;
        t.groupUID = u"あなたのUIDを入力します (4バイト)"_s;
        t.groupHash = u"得られたCS2 - ハッシュ (2バイト)"_s;
        break;
    default:
        t.useHash = u"Use this Hash when sending commands"_s;
        t.groupUID = u"Enter your UID (4 bytes)"_s;
        t.groupHash = u"Resulting CS2-Hash (2 bytes)"_s;
        break;
    }
    return t;
}

} // namespace CanHash
