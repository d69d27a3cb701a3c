#include "mfx/MfxSpeedTable.h"

#include "mfx/MfxStatusTexts.h"
#include "tools/CalcNumbers.h"

#include <algorithm>

namespace mfxspeed {

QString gmGetSpeedTableTemplate(qint64 n)
{
    static const char *const kTemplatesText[kTemplates] = {
        "1,9,19,28,38,47,57,66,76,85,94,104,113,123,132,142,151,160,170,179,189,198,208,217,227,236,245,255",
        "1,2,4,7,10,14,18,23,28,34,40,47,54,62,70,79,88,98,108,120,133,147,162,178,195,213,233,255",
        "1,1,2,3,3,4,4,5,5,6,6,7,10,14,18,24,31,40,50,63,77,93,112,134,159,187,219,255",
        "1,35,54,69,81,93,104,114,123,132,141,149,157,165,173,180,187,194,201,207,214,220,226,233,239,244,250,255",
        "1,65,86,108,123,136,146,155,163,171,177,184,190,195,200,205,210,215,219,223,227,231,235,238,242,245,249,255",
        "1,2,4,7,11,14,22,30,38,46,55,65,80,97,114,132,153,172,187,200,212,223,231,239,245,251,254,255",
        "1,3,7,10,14,18,23,29,36,43,50,59,69,79,89,100,111,122,133,146,159,172,186,198,212,225,240,255",
    };
    return n >= 0 && n < kTemplates ? QString::fromLatin1(kTemplatesText[n]) : QString();
}

int MatchingTemplate(const QStringList &values)
{
    for (int n = 0; n < kTemplates; ++n) {
        const QStringList fields = gmGetSpeedTableTemplate(n).split(u',');
        const qsizetype count = qMin(fields.size(), values.size());
        bool equal = count > 0;
        for (qsizetype j = 0; equal && j < count; ++j)
            equal = values.at(j) == fields.at(j);
        if (equal)
            return n;
    }
    return -1;
}

QString TextInvalidLineSelected(qint64 language)
{
    switch (language) {
    case 1: return QStringLiteral("Etape 1 et 28 de vitesse ne peut pas etre changee.");
    case 2: return QStringLiteral("Fahrstufe 1 und 28 sind nicht aenderbar.");
    case 3: return QStringLiteral("Tappa 1 e 28 di velocita non puo essere cambiata.");
    case 4: return QStringLiteral("Stap 1 en 28 van de snelheid kan niet veranderd worden.");
    case 5: return QStringLiteral("Fart steg 1 och 28 kan icke bli aendrat.");
    case 6: return QStringLiteral("Etapa 1 y 28 de velocidad no puede cambiarse.");
    case 7: return QStringLiteral("Hastighed skridt 1 og 28 kan ikke overga.");
    case 8: return QStringLiteral("Etapa 1 e 28 de velocidade nao pode ser alterada.");
    case 9: return QStringLiteral("Fart steg 1 og 28 kan ikke bli forandret.");
    case 11: return QStringLiteral("速度のステップ 1 そして速度のステップ 28 変わることができない。");
    default: return QStringLiteral("Speed step 1 and 28 cannot be changed.");
    }
}

namespace {

// A step's text read as a decimal number (a fraction is dropped: 12.9 is 12, -0.5 is 0).
struct StepValue
{
    bool number = false;   // the text is one plain decimal number, blanks around it allowed
    bool negative = false; // that number cut toward zero is below 0
    qint64 value = 0;      // the number cut toward zero, held within the 64-bit range
};

StepValue ReadStepValue(const QString &text)
{
    StepValue v;
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.' && !point)
            point = true;
        else
            return v;
    }
    if (digits == 0)
        return v;
    v.number = true;
    v.value = CalcNumbers::Val(t);
    v.negative = v.value < 0;
    return v;
}

} // namespace

bool SelectedWrites(const QStringList &values, const QList<int> &selectedRows, qint64 language,
                    QList<StepWrite> *writes, QString *error)
{
    writes->clear();
    const int last = int(values.size()) - 2;
    if (selectedRows.isEmpty()) {
        *error = mfxtexts::NoEntrySelected(language);
        return false;
    }
    QList<int> rows;
    for (int r : selectedRows)
        if (r >= 1 && r <= last && !rows.contains(r))
            rows << r;
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty()) {
        *error = TextInvalidLineSelected(language);
        return false;
    }
    for (int r : rows) {
        // A step that holds nothing (never read, or emptied) is passed over.
        const QString text = values.at(r).trimmed();
        if (text.isEmpty())
            continue;
        const StepValue v = ReadStepValue(text);
        // A negative number is passed over like an empty step; any other filled step must
        // hold a number from 0 to 255, or nothing at all is written.
        if (v.negative)
            continue;
        if (!v.number || v.value > 255) {
            *error = mfxtexts::Error(language, mfxtexts::SpeedStepNotAByte(language, r + 1));
            writes->clear();
            return false;
        }
        writes->append({r, r + 2, v.value});
    }
    return true;
}

} // namespace mfxspeed
