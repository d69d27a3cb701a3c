#include "can/CS2AbfrageKanal.h"

#include "can/CanSettings.h"
#include "platform/Sonderzeichen.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace {

qint64 byteAt(const QByteArray &s, qsizetype i) { return i < s.size() ? quint8(s.at(i)) : 0; }

} // namespace

CS2AbfrageKanal::CS2AbfrageKanal(const CanSettings &settings) : pSettings(&settings) {}

QColor CS2AbfrageKanal::ColorOfCode(qint64 code)
{
    code &= 0xFF;
    if (code <= 3)
        return QColor(int(70 * code), int(70 * code), int(70 * code));
    return QColor(int(((code >> 6) & 3) * 80), int(((code >> 4) & 3) * 80), int(((code >> 2) & 3) * 80));
}

void CS2AbfrageKanal::ParseKonfigurationsString(const QByteArray &s)
{
    KonfigurationsString = s;
    dChannel = byteAt(s, 0);
    dPotenz = byteAt(s, 1);
    if (dPotenz > 127)
        dPotenz -= 256;
    for (int i = 0; i < 4; ++i) {
        dColor[i] = byteAt(s, 2 + i);
        dFarbeBereich[i] = ColorOfCode(dColor[i]);
    }
    dNullPunkt = byteAt(s, 6) * 256 + byteAt(s, 7);
    for (int i = 0; i < 4; ++i)
        dEndeBereich[i] = byteAt(s, 8 + 2 * i) * 256 + byteAt(s, 9 + 2 * i);

    if (s.size() > 16) {
        const QList<QByteArray> fields = s.mid(16).split('\0');
        auto field = [&fields](int i) { return i < fields.size() ? QString::fromUtf8(fields.at(i)) : QString(); };
        dBezeichnung = field(0);
        dBezStart = field(1);
        dBezEnde = field(2);
        dEinheit = field(3);
        dBezTranslated = TranslateBezeichnung(dBezeichnung);
        if (dEinheit.compare(QStringLiteral("C"), Qt::CaseInsensitive) == 0
            && dBezeichnung.compare(QStringLiteral("TEMP"), Qt::CaseInsensitive) == 0)
            dEinheit = Sonderzeichen::cDegree + QStringLiteral("C");
    }

    const qint64 sp = span();
    for (int i = 0; i < 3; ++i) {
        const qint64 from = i == 0 ? dNullPunkt : dEndeBereich[i - 1];
        dWidthBereich[i] = sp != 0 ? (dEndeBereich[i] - from) * 160 / sp : 0;
    }
    dWidthBereich[3] = 160 - dWidthBereich[0] - dWidthBereich[1] - dWidthBereich[2];
}

void CS2AbfrageKanal::SetMesswert(qint64 value) { Messwert = value; }

qint64 CS2AbfrageKanal::BarPosition() const
{
    const qint64 sp = span();
    return sp != 0 ? (Messwert - dNullPunkt) * 160 / sp : 0;
}

double CS2AbfrageKanal::Val(const QString &text)
{
    // Optional blanks and sign, digits, one decimal point and more digits.
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    return ok ? v : 0.0;
}

double CS2AbfrageKanal::ShownValue() const
{
    const double start = Val(dBezStart);
    const qint64 sp = span();
    if (sp == 0)
        return std::nan("");
    return start + (Val(dBezEnde) - start) * double(Messwert) / double(sp);
}

qint64 CS2AbfrageKanal::DecimalPlaces() const
{
    qint64 d = 0;
    const qsizetype point = dBezEnde.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        const qsizetype next = dBezEnde.indexOf(QLatin1Char('.'), point + 1);
        d = (next < 0 ? dBezEnde.size() : next) - point - 1;
    }
    if (d < -dPotenz)
        d = std::abs(dPotenz);
    if (dBezeichnung.compare(QStringLiteral("TEMP"), Qt::CaseInsensitive) == 0)
        d = 1;
    else if (dBezeichnung.compare(QStringLiteral("VOLT"), Qt::CaseInsensitive) == 0 && d >= 3)
        d = 2;
    return d;
}

QString CS2AbfrageKanal::ValueText() const
{
    const double v = ShownValue();
    if (!std::isfinite(v))
        return QStringLiteral("-- ") + dEinheit;
    const int places = int(std::clamp<qint64>(DecimalPlaces(), 0, 15));
    return QString::number(v, 'f', places) + QLatin1Char(' ') + dEinheit;
}

QString CS2AbfrageKanal::TranslateBezeichnung(const QString &name) const
{
    using namespace Sonderzeichen;
    // Columns: 0 English, 1 French, 2 German, 3 Italian, 4 Dutch, 5 Swedish, 6 Spanish,
    // 7 Danish, 8 Portuguese, 9 Norwegian, 10 Japanese (language code 11).
    struct Entry {
        const char *name;
        QString text[11];
    };
    const Entry table[] = {
        {"HGL",
         {QStringLiteral("Main track"), QStringLiteral("Voie principale"), QStringLiteral("Hauptgleis"),
          QStringLiteral("Via principale"), QStringLiteral("Hoofd spoor"),
          QStringLiteral("Huvud sp") + ckao + QStringLiteral("r"),
          QStringLiteral("V") + ckia + QStringLiteral("a principal"), QStringLiteral("Leder spore"),
          QStringLiteral("Via principal"), QStringLiteral("Leder spor"), QStringLiteral("基準線")}},
        {"PGL",
         {QStringLiteral("Progr. track"), QStringLiteral("Voie de progr."), QStringLiteral("Prog.-Gleis"),
          QStringLiteral("Via di progr."), QStringLiteral("Progr.-spoor"),
          QStringLiteral("Progr. sp") + ckao + QStringLiteral("r"),
          QStringLiteral("V") + ckia + QStringLiteral("a de progr."), QStringLiteral("Progr. spore"),
          QStringLiteral("Via de progr."), QStringLiteral("Progr. spor"),
          QStringLiteral("プログラミングトラック")}},
        {"TRACK",
         {QStringLiteral("Booster track"), QStringLiteral("Voie"), QStringLiteral("Boostergleis"),
          QStringLiteral("Via"), QStringLiteral("Spoor"), QStringLiteral("Sp") + ckao + QStringLiteral("r"),
          QStringLiteral("V") + ckia + QStringLiteral("a"), QStringLiteral("Spore"), QStringLiteral("Via"),
          QStringLiteral("Spor"), QStringLiteral("トラック")}},
        {"VOLT",
         {QStringLiteral("Voltage"), QStringLiteral("Tension"), QStringLiteral("Spannung"),
          QStringLiteral("Tensione"), QStringLiteral("Voltage"),
          QStringLiteral("Sp") + ckae + QStringLiteral("nning"),
          QStringLiteral("Tensi") + ckoa + QStringLiteral("n"),
          QStringLiteral("Sp") + ckalige + QStringLiteral("nding"),
          QStringLiteral("Tens") + ckan + QStringLiteral("o"), QStringLiteral("Spenning"),
          QStringLiteral("電圧")}},
        {"ACHSEN",
         {QStringLiteral("Axles"), QStringLiteral("Axes"), QStringLiteral("Achsen"), QStringLiteral("Assi"),
          QStringLiteral("Assen"), QStringLiteral("Hjulaxel"), cGAa + QStringLiteral("rboles"),
          QStringLiteral("Aksel"), QStringLiteral("Eixos"), QStringLiteral("Aksel"), QStringLiteral("車軸")}},
        {"TEMP",
         {QStringLiteral("Temperature"), QStringLiteral("Temp") + ckea + QStringLiteral("rature"),
          QStringLiteral("Temperatur"), QStringLiteral("Temperatura"), QStringLiteral("Temperatuur"),
          QStringLiteral("Temperatur"), QStringLiteral("Temperatura"), QStringLiteral("Temperatur"),
          QStringLiteral("Temperatura"), QStringLiteral("Temperatur"), QStringLiteral("温度")}},
        {"TEMPO",
         {QStringLiteral("Speed"), QStringLiteral("Vitesse"), QStringLiteral("Geschwindigkeit"),
          QStringLiteral("Velocit") + ckag, QStringLiteral("Snelheid"), QStringLiteral("Tempo"),
          QStringLiteral("Velocidad"), QStringLiteral("Hastighed"), QStringLiteral("Velocidade"),
          QStringLiteral("Hastighet"), QStringLiteral("速度")}},
    };
    const qint64 language = pSettings->gLanguage;
    int column = 0;
    if (language >= 1 && language <= 9)
        column = int(language);
    else if (language == 11)
        column = 10;
    for (const Entry &e : table)
        if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
            return e.text[column];
    return name;
}
