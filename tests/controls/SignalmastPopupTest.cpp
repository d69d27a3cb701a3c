// The signal-mast pop-up's rows in every language, as given for each (shunting, no signal,
// block, entry, exit), with the special characters at their start-up values.
#include "app/App.h"
#include "controls/SignalmastPopup.h"
#include "platform/Sonderzeichen.h"

#include <gtest/gtest.h>

// Rows gives five rows, and its first argument changes only the first two: with 0 they are "-" and
// the shunting text, with 1 the no-signal text and "-". Block, entry and exit follow in both
// cases.
TEST(SignalmastPopup, RowsInEveryLanguage)
{
    App &app = App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    // Each line is looked up by its own code, so the order of the lines does not matter. Code 9
    // has its own text only for "no signal" and otherwise expects the English words. Texts are
    // compared exactly, spaces included.
    const struct
    {
        qint64 code;
        const char *shunting, *none, *block, *entry, *exit;
    } words[] = {
        {0, "Yard signal", "no signal", "Block signal", "Entry signal", "Exit signal"},
        {1, "Signal de manoeuvre", "pas de signal", "Signal de block", "Signal d'entree", "Signal de sortie"},
        {2, "Gleissperrsignal", "kein Signal", "Blocksignal", "Einfahrsignal", "Ausfahrsignal"},
        {3, "Segnale di manovra", "nessun segnale", "Segnale di blocco", "Segnale di ingresso", "Segnale d'uscita"},
        {4, "Afsluitsein/Rangeersein", "geen sein", "Blok sein", "Inrijdsein", "Uitrijdsein"},
        {5, "Rangersignal", "ingen signal", "Blocksignal", "Ingangssignal", "Utfartssignal"},
        {6, "Senal de patio", "no hay senal", "Senal de bloqueo", "Senal de entrada", "Senal de salida"},
        {7, "Rangersignal", "intet signal ", "Bloksignal", "Adgangsignal", "Udkorselssignal"},
        {8, "Sinal de estaleiro", "nenhum sinal", "Sinal de bloco", "Sinal de entrada", "Sinal de saida"},
        {9, "Yard signal", "ikke signal", "Block signal", "Entry signal", "Exit signal"},
        {11, "庭信号", "信号がありません", "ブロック信号", "進入信号", "終了信号"},
        {10, "Yard signal", "no signal", "Block signal", "Entry signal", "Exit signal"},
    };
    for (const auto &w : words) {
        SCOPED_TRACE(w.code);
        EXPECT_EQ(SignalmastPopup::Rows(0, w.code),
                  (QStringList{"-", QString::fromUtf8(w.shunting), QString::fromUtf8(w.block),
                               QString::fromUtf8(w.entry), QString::fromUtf8(w.exit)}));
        EXPECT_EQ(SignalmastPopup::Rows(1, w.code),
                  (QStringList{QString::fromUtf8(w.none), "-", QString::fromUtf8(w.block),
                               QString::fromUtf8(w.entry), QString::fromUtf8(w.exit)}));
    }
    // The control follows a language change, keeping its row.
    SignalmastPopup popup(0);
    // Row 3 of the list for 0 is the entry signal, after "-", shunting and block, so in language 3
    // it must read "Segnale di ingresso".
    popup.setCurrentIndex(3);
    // The language is written straight into the field, so the test itself then asks the pop-up to
    // adjust.
    app.gLanguage = 3;
    popup.AdjustToLanguage();
    EXPECT_EQ(popup.currentIndex(), 3);
    EXPECT_EQ(popup.currentText(), "Segnale di ingresso");
}
