#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

struct CanSettings;

// One measurement channel of a bus device (track current, voltage, temperature ...), parsed from
// the channel description the device sends: number, power of ten, four coloured ranges, scale
// texts and unit. It keeps the latest raw measured value and draws the channel's gauge.
//
// Channel description: byte 0 channel, 1 power of ten (signed), 2-5 colour codes of ranges 1-4,
// 6-7 zero point, 8-15 ends of ranges 1-4 (16 bits each, high byte first), then four texts ended
// by 0x00: name, start value, end value, unit.
//
// Made with the settings whose language names the channel (they must outlive the record).
class CS2AbfrageKanal
{
public:
    explicit CS2AbfrageKanal(const CanSettings &settings);

    qint64 dChannel = 0;
    qint64 dPotenz = 0;
    qint64 dColor[4] = {};
    qint64 dNullPunkt = 0;
    qint64 dEndeBereich[4] = {};
    QString dBezeichnung;
    QString dBezStart;
    QString dBezEnde;
    QString dEinheit;
    qint64 Messwert = 0;
    QByteArray KonfigurationsString;
    QImage GrafischeDarstellung;
    QColor dFarbeBereich[4] = {Qt::black, Qt::black, Qt::black, Qt::black};
    qint64 dWidthBereich[4] = {};
    QString dBezTranslated;

    // Fills every field but Messwert and GrafischeDarstellung. Missing number bytes read as 0; a
    // description of 16 bytes or fewer leaves the texts as they were.
    void ParseKonfigurationsString(const QByteArray &description);
    void SetMesswert(qint64 value);
    // Draws the 274 x 20 gauge into GrafischeDarstellung: name, range bars greyed out beyond the
    // current value, and the value with its unit. Needs a GUI application (fonts).
    void CreatePicture(bool selected, const QColor &background);
    // The text the last picture drawn shows at `x` otherwise than given (set smaller than the
    // gauge's text size, or cut): the name left of the bar, the value with its unit right of it;
    // empty where it shows the text as given, on the bar, and before the first picture.
    QString TextNotShownAsGivenAt(int x) const;
    // The channel name in the current user-interface language; other names come back unchanged.
    QString TranslateBezeichnung(const QString &name) const;

    // The colour of a range colour code: 0-3 greys, else 2 bits each of red, green and blue.
    static QColor ColorOfCode(qint64 code);
    // Raw value to bar position: 0 at the zero point, 160 at the end of range 4 (0 without a span).
    qint64 BarPosition() const;
    // Raw value scaled between the start and end value texts; not finite without a span.
    double ShownValue() const;
    // Decimal places of the shown value.
    qint64 DecimalPlaces() const;
    // The shown value with its decimal places, a blank and the unit ("--" without a span).
    QString ValueText() const;
    // The number at the start of a text, 0 when there is none.
    static double Val(const QString &text);

    static constexpr int kPictureWidth = 274;
    static constexpr int kPictureHeight = 20;
    static constexpr int kBarLeft = 60;
    static constexpr int kBarWidth = 160;
    // The size, in pixels, the gauge's texts are given in.
    static constexpr int kTextPixels = 9;

private:
    const CanSettings *pSettings;
    // What the last picture shows otherwise than given: the whole name and the whole value.
    QString pNameNotShownAsGiven;
    QString pValueNotShownAsGiven;
    qint64 span() const { return dEndeBereich[3] - dNullPunkt; }
};
