/*
 * Offers a fixed set of five mast rows in the chosen language and swaps their wording when the
 * app's language changes. One function holds the words, a second puts them in row order for the
 * signal type, and both the constructor and the language change fill the box through it. The
 * language last written is remembered, so a repeated call ends early, and the selection is carried
 * over by index because that index is the value.
 */
#include "controls/SignalmastPopup.h"

#include "app/App.h"
#include "platform/Sonderzeichen.h"

namespace {

struct MastTexts
{
    // The returns below fill these by position, so a new language must keep this order; a swapped
    // pair would still compile and show the wrong mast.
    QString noSignal, yard, block, entry, exit;
};

MastTexts textsFor(qint64 language)
{
    using namespace Sonderzeichen;
    switch (language) {
    case 1:
        return {QStringLiteral("pas de signal"), QStringLiteral("Signal de manoeuvre"),
                QStringLiteral("Signal de block"), "Signal d'entr" + ckea + "e",
                QStringLiteral("Signal de sortie")};
    case 2:
        return {QStringLiteral("kein Signal"), QStringLiteral("Gleissperrsignal"),
                QStringLiteral("Blocksignal"), QStringLiteral("Einfahrsignal"),
                QStringLiteral("Ausfahrsignal")};
    case 3:
        return {QStringLiteral("nessun segnale"), QStringLiteral("Segnale di manovra"),
                QStringLiteral("Segnale di blocco"), QStringLiteral("Segnale di ingresso"),
                QStringLiteral("Segnale d'uscita")};
    case 4:
        return {QStringLiteral("geen sein"), QStringLiteral("Afsluitsein/Rangeersein"),
                QStringLiteral("Blok sein"), QStringLiteral("Inrijdsein"),
                QStringLiteral("Uitrijdsein")};
    case 5:
        return {QStringLiteral("ingen signal"), QStringLiteral("Rangersignal"),
                QStringLiteral("Blocksignal"), "Ing" + ckao + "ngssignal",
                QStringLiteral("Utfartssignal")};
    case 6:
        return {"no hay se" + cknt + "al", "Se" + cknt + "al de patio",
                "Se" + cknt + "al de bloqueo", "Se" + cknt + "al de entrada",
                "Se" + cknt + "al de salida"};
    case 7:
        return {QStringLiteral("intet signal "), QStringLiteral("Rangersignal"), QStringLiteral("Bloksignal"),
                QStringLiteral("Adgangsignal"), "Udk" + ckoo + "rselssignal"};
    case 8:
        return {QStringLiteral("nenhum sinal"), QStringLiteral("Sinal de estaleiro"), QStringLiteral("Sinal de bloco"),
                QStringLiteral("Sinal de entrada"), "Sinal de sa" + ckia + "da"};
    case 9:
        return {QStringLiteral("ikke signal"), QStringLiteral("Yard signal"),
                QStringLiteral("Block signal"), QStringLiteral("Entry signal"),
                QStringLiteral("Exit signal")};
    case 11:
        return {QString::fromUtf8("信号がありません"), QString::fromUtf8("庭信号"),
                QString::fromUtf8("ブロック信号"), QString::fromUtf8("進入信号"),
                QString::fromUtf8("終了信号")};
    // Any number without a case, 0 or 10 for example, gets English.
    default:
        return {QStringLiteral("no signal"), QStringLiteral("Yard signal"),
                QStringLiteral("Block signal"), QStringLiteral("Entry signal"),
                QStringLiteral("Exit signal")};
    }
}

} // namespace

SignalmastPopup::SignalmastPopup(qint64 signalType, QWidget *parent)
    : QComboBox(parent), SignalType(signalType)
{
    addItems(Rows(signalType, 2));
    pCurrentLanguage = 2;
}

QStringList SignalmastPopup::Rows(qint64 signalType, qint64 language)
{
    const MastTexts t = textsFor(language);
    const QString dash = QStringLiteral("-");
    if (signalType == 0)
        return {dash, t.yard, t.block, t.entry, t.exit};
    // Both kinds keep five rows, a dash filling the one that does not apply: index 0 is the dash
    // for type 0 and index 1 for the others, while 2 to 4 mean the same in both.
    return {t.noSignal, dash, t.block, t.entry, t.exit};
}

void SignalmastPopup::AdjustToLanguage()
{
    const App &app = App::get();
    if (pCurrentLanguage == app.gLanguage)
        return;
    pCurrentLanguage = app.gLanguage;
    // Read before clear(), which drops the selection to -1.
    const int selected = currentIndex();
    // Rebuilding the rows is no choice of the user's.
    {
        const QSignalBlocker blocker(this);
        clear();
        addItems(Rows(SignalType, pCurrentLanguage));
        // Filling an empty box selects its first row, so the old index is set again; -1 leaves
        // nothing selected.
        setCurrentIndex(selected);
    }
    if (SignalType == 0)
        setToolTip(app.LanguageStringHauptsignal());
    else if (SignalType == 1)
        setToolTip(app.LanguageStringVorsignal());
    else
        setToolTip(QString());
}
