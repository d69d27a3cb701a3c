/*
 * Converts and words the values of a loco control window: speed steps and percentages, UID and
 * icon numbers, messages in the user's language, fuel levels and number cells. Most functions work
 * from their arguments alone. Fuel is the part with state: SetActual and SetCapacityByte store the
 * values for a slot as they arrive, and ActualText and CapacityText compute the display from
 * whatever is stored at that moment.
 */
#include "operation/LocoControl.h"
#include "operation/LocoRecord.h"

#include "platform/Sonderzeichen.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace loco {

// Out-of-range percentages are clamped first, so the result stays within 0 to kMaxStep. The
// product is formed before the division, since percent / 100 alone would be 0 for anything below
// 100. The remainder is dropped, as it is in StepToPercent.
qint64 PercentToStep(qint64 percent)
{
    return std::clamp<qint64>(percent, 0, 100) * kMaxStep / 100;
}

qint64 StepToPercent(qint64 step)
{
    return std::clamp<qint64>(step, 0, kMaxStep) * 100 / kMaxStep;
}

// Maps a percentage to an index in a table of `entries` speeds, or -1 for an empty table. With 4
// entries, 50 gives 200 / 100 = index 2 and 99 gives 396 / 100 = index 3.
qint64 SpeedEntryForPercent(qint64 percent, qint64 entries)
{
    if (entries < 1)
        return -1;
    percent = std::clamp<qint64>(percent, 0, 100);
    if (percent == 0)
        return 0;
    // The general formula would give `entries` for 100 percent, one past the last index.
    if (percent == 100)
        return entries - 1;
    return std::min(percent * entries / 100, entries - 1);
}

namespace {

QString hex(qint64 v) { return QString::number(v, 16).toUpper(); }

// Values up to 255 appear in both notations, larger ones in hexadecimal only: 255 becomes "UID:
// 255 (0xFF)" and 256 becomes "UID: 0x100".
QString numberText(const char *label, qint64 v)
{
    const QString head = QLatin1String(label) + QStringLiteral(": ");
    if (v > 255)
        return head + QStringLiteral("0x") + hex(v);
    return head + QString::number(v) + QStringLiteral(" (0x") + hex(v) + QStringLiteral(")");
}

} // namespace

// Adds the protocol and, where its prefix is known, the address within that protocol's UID range:
// 0x4005 with "MFX" gives "UID: 0x4005 (MFX 5)".
QString UidText(qint64 uid, const QString &protocol)
{
    // Marks an unknown protocol. It cannot be 0, because 0 is the real offset of the MM range,
    // whose UIDs equal their addresses.
    qint64 offset = -1;
    if (protocol.startsWith(QLatin1String("DCC")))
        offset = 0xC000;
    else if (protocol.startsWith(QLatin1String("MFX")))
        offset = 0x4000;
    else if (protocol.startsWith(QLatin1String("MM")))
        offset = 0;
    else if (protocol.startsWith(QLatin1String("SX1")))
        offset = 2048;
    else if (protocol.startsWith(QLatin1String("SX2")))
        offset = 0x8000;
    // The whole protocol text is shown although only its prefix was compared, so "MM2" with UID 24
    // ends in "(MM2 24)".
    QString suffix = QStringLiteral(" (") + protocol;
    if (offset >= 0)
        suffix += QStringLiteral(" ") + QString::number(uid - offset);
    return numberText("UID", uid) + suffix + QStringLiteral(")");
}

QString SidText(qint64 sid) { return numberText("SID", sid); }

FunctionIcon DecodeIconValue(qint64 value)
{
    FunctionIcon icon;
    icon.number = value % 128; // keeps the sign: negative values assign nothing
    // Bit 7 is a flag on top of the icon number: 133 gives number 5 with push set, 5 gives number
    // 5 without it.
    icon.push = (value & 128) == 128;
    return icon;
}

// Function 3 with icon 12 and route 7 gives "F3 = 12 / Memory-Route 7"; a route below 1 means none
// and leaves the last part out.
QString FunctionHelpTag(qint64 function, qint64 iconNumber, qint64 route)
{
    QString tag = QStringLiteral("F") + QString::number(function) + QStringLiteral(" = ")
                  + QString::number(iconNumber);
    if (route >= 1)
        tag += QStringLiteral(" / Memory-Route ") + QString::number(route);
    return tag;
}

// Names both possible causes in one sentence, because a plain false, as LocoCommands::Speed
// returns it, does not tell them apart. Language numbers without a case get English.
QString NotSentText(qint64 language)
{
    using namespace Sonderzeichen;
    switch (language) {
    case 1:
        return u"Non envoy"_s + ckea + u" : pas de connexion "_s + ckag
               + u" la centrale, ou la centrale n'accepte pas cette commande."_s;
    case 2:
        return u"Nicht gesendet: keine Verbindung zur Zentrale, oder die Zentrale kennt diesen Befehl nicht."_s;
    case 3:
        return u"Non inviato: nessuna connessione alla centrale, oppure la centrale non accetta questo comando."_s;
    case 4:
        return u"Niet verzonden: geen verbinding met de centrale, of de centrale neemt deze opdracht niet aan."_s;
    case 5:
        return u"Inte skickat: ingen anslutning till centralen, eller s"_s + ckao
               + u" tar centralen inte emot detta kommando."_s;
    case 6:
        return u"No enviado: no hay conexi"_s + ckoa + u"n con la central, o la central no acepta esta orden."_s;
    case 7:
        return u"Ikke sendt: ingen forbindelse til centralen, eller centralen modtager ikke denne kommando."_s;
    case 8:
        return u"N"_s + ckan + u"o enviado: sem liga"_s + ckccedille + ckan + u"o "_s + ckag + u" central, ou a central n"_s
               + ckan + u"o aceita este comando."_s;
    case 9:
        return u"Ikke sendt: ingen forbindelse til sentralen, eller sentralen tar ikke imot denne kommandoen."_s;
    case 11:
        return u"未送信: セントラルに接続していないか、セントラルがこのコマンドを受け付けません。"_s;
    default:
        return u"Not sent: no connection to the central, or the central does not take this command."_s;
    }
}

// Each translation holds the placeholder %1, filled once at the end. The limit of 31 is written
// out in every text and has to follow the range check in LocoCommands::Function.
QString FunctionNotCarriedText(qint64 language, qint64 function)
{
    using namespace Sonderzeichen;
    QString text;
    switch (language) {
    case 1:
        text = u"F%1 n'est pas envoy"_s + ckea + u" : cette interface n'envoie que les fonctions 0 "_s + ckag
               + u" 31."_s;
        break;
    case 2:
        text = u"F%1 wird nicht gesendet: diese Schnittstelle sendet nur die Funktionen 0 bis 31."_s;
        break;
    case 3:
        text = u"F%1 non viene inviata: questa interfaccia invia solo le funzioni da 0 a 31."_s;
        break;
    case 4:
        text = u"F%1 wordt niet verzonden: deze interface verzendt alleen de functies 0 tot en met 31."_s;
        break;
    case 5:
        text = u"F%1 skickas inte: detta gr"_s + ckae + u"nssnitt skickar bara funktionerna 0 till 31."_s;
        break;
    case 6:
        text = u"F%1 no se env"_s + ckia + u"a: esta interfaz solo env"_s + ckia
               + u"a las funciones 0 a 31."_s;
        break;
    case 7:
        text = u"F%1 sendes ikke: denne gr"_s + ckalige + u"nseflade sender kun funktionerne 0 til 31."_s;
        break;
    case 8:
        text = u"F%1 n"_s + ckan + u"o "_s + ckea + u" enviada: esta interface s"_s + ckoa
               + u" envia as fun"_s + ckccedille + ckon + u"es 0 a 31."_s;
        break;
    case 9:
        text = u"F%1 sendes ikke: dette grensesnittet sender bare funksjonene 0 til 31."_s;
        break;
    case 11:
        text = u"F%1 は送信されません: このインターフェースが送信するのはファンクション 0～31 だけです。"_s;
        break;
    default:
        text = u"F%1 is not sent: this interface sends functions 0 to 31 only."_s;
        break;
    }
    // Runs after the pieces are joined, so a translation may be split around special letters
    // anywhere without regard to the placeholder.
    return text.arg(function);
}

// The number stands at a different place in each language, so every text needs its own %1; a
// translation without it would lose the number.
QString NoMoreWindowsText(qint64 language, qint64 max)
{
    using namespace Sonderzeichen;
    QString text;
    switch (language) {
    case 1:
        text = u"%1 fen"_s + ckec + u"tres de locomotive sont d"_s + ckea + u"j"_s + ckag
               + u" ouvertes ; veuillez d'abord en fermer une."_s;
        break;
    case 2:
        text = u"Es sind schon %1 Lokfenster offen; bitte erst eines schliessen."_s;
        break;
    case 3:
        text = u"Sono gi"_s + ckag + u" aperte %1 finestre di locomotive; chiudetene prima una."_s;
        break;
    case 4:
        text = u"Er zijn al %1 locvensters open; sluit er eerst een."_s;
        break;
    case 5:
        text = u"%1 lokf"_s + ckoe + u"nster "_s + ckae + u"r redan "_s + ckoe + u"ppna; st"_s + ckae + u"ng f"_s + ckoe
               + u"rst ett."_s;
        break;
    case 6:
        text = u"Ya hay %1 ventanas de locomotora abiertas; cierre primero una."_s;
        break;
    case 7:
        text = u"Der er allerede %1 lokomotivvinduer "_s + ckao + u"bne; luk f"_s + ckoo + u"rst et."_s;
        break;
    case 8:
        text = u"J"_s + ckaa + u" est"_s + ckan + u"o abertas %1 janelas de locomotiva; feche primeiro uma."_s;
        break;
    case 9:
        text = u"Det er allerede %1 lokvinduer "_s + ckao + u"pne; lukk f"_s + ckoo + u"rst ett."_s;
        break;
    case 11:
        text = u"機関車ウィンドウが既に %1 個開いています。先に 1 つ閉じてください。"_s;
        break;
    default:
        text = u"%1 loco windows are open already; please close one first."_s;
        break;
    }
    return text.arg(max);
}

// Slot 0 is measured in litres, every other slot in kilograms.
QString Fuel::Unit(qint64 slot) { return slot == 0 ? QStringLiteral("l") : QStringLiteral("kg"); }

bool Fuel::SetActual(qint64 slot, qint64 level)
{
    if (!ValidSlot(slot))
        return false;
    // A negative level is accepted but not stored: the last known level stays and the result is
    // still true. False is returned for an invalid slot only.
    if (level >= 0)
        pFuelActual[slot] = level;
    return true;
}

// Puts the capacity together from two bytes that may arrive in either order, each call keeping the
// other half. Byte 1 with value 2 gives 512, and byte 0 with value 88 then makes it 600. The sum
// is right only for values from 0 to 255.
bool Fuel::SetCapacityByte(qint64 slot, qint64 value, qint64 byteIndex)
{
    if (!ValidSlot(slot))
        return false;
    if (value >= 0) {
        // A negative stored capacity counts as 0 here; otherwise the masks below would pick up its
        // sign bits, as -1 & 0xFF is 255.
        const qint64 old = std::max<qint64>(pFuelCapacity[slot], 0);
        // Odd indexes carry the high byte, even ones the low byte, so only the parity of the index
        // matters.
        if (byteIndex % 2 != 0)
            pFuelCapacity[slot] = value * 256 + (old & 0xFF);
        else
            pFuelCapacity[slot] = value + (old & 0xFF00);
    }
    return true;
}

QString Fuel::ActualText(qint64 slot) const
{
    if (!ValidSlot(slot))
        return {};
    // A level of 255 is a full tank. Rounding goes down: 128 gives 12800 / 255 = 50%, and 254
    // still shows 99%.
    return QString::number(pFuelActual[slot] * 100 / 255) + QStringLiteral("%");
}

QString Fuel::CapacityText(qint64 slot) const
{
    // Without a capacity of at least 1 there is no amount to show, while ActualText still gives
    // its percentage.
    if (!ValidSlot(slot) || pFuelCapacity[slot] < 1)
        return {};
    const QString unit = Unit(slot);
    // The level is a share of 255, not an amount. Level 128 of capacity 600 gives 76800 / 255 =
    // 301, shown in slot 0 as "301 l / 600 l".
    const qint64 amount = pFuelActual[slot] * pFuelCapacity[slot] / 255;
    return QString::number(amount) + QStringLiteral(" ") + unit + QStringLiteral(" / ")
           + QString::number(pFuelCapacity[slot]) + QStringLiteral(" ") + unit;
}

} // namespace loco

// Reads the whole number at the start of a cell and ignores what follows: " -12 km" gives -12.
// Empty cells and cells that begin with other text give 0.
qint64 LocoControlRecord::Number(const QString &cell)
{
    const QString text = cell.trimmed();
    qsizetype end = 0;
    if (end < text.size() && (text.at(end) == u'-' || text.at(end) == u'+'))
        ++end;
    const qsizetype digits = end;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps the ASCII ones.
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    // Nothing but a sign, or not even that, was found.
    if (end == digits)
        return 0;
    bool ok = false;
    const qint64 value = text.left(end).toLongLong(&ok);
    // A number too large for qint64 gives 0 here, whereas keyboard::leadingInteger saturates.
    return ok ? value : 0;
}
