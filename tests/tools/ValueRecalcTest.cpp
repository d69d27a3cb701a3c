// The address shift of track-diagram pages: reading the dialog's numbers, the address cells and
// which rows take part; and the dialog's texts per language.
#include "app/App.h"
#include "app/ListBoxModel.h"
#include "platform/Sonderzeichen.h"
#include "tools/ValueRecalc.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the calculation and text side of the address shift without opening the dialog. Typed
// fields go through Normalise, which turns them into numeric bounds plus the texts to show again;
// ReadAddressCell, RowOfKind and InRange are the separate questions asked of one table row, and
// they are tested one by one. The texts are looked up by language code, first by spot checks and
// rules across languages, then word for word against a table. The fixture resets the App state
// around each test, so the tests can run in any order.
class ValueRecalcLogic : public ::testing::Test
{
protected:
    // The reset before the test drops whatever an earlier test in the same process left in App, so
    // a result here cannot depend on which tests ran first.
    void SetUp() override { App::resetForTests(); }
    // The second reset keeps changes made during a test from reaching tests of other fixtures,
    // which may not reset App before they start.
    void TearDown() override { App::resetForTests(); }
};

} // namespace

// Normalise takes the fields as typed and returns numbers together with texts to show again. The
// amount and its sign come from different fields: the typed text gives only the size, and the
// minus switch alone decides the direction. An empty or unusable range limit becomes -1 with an
// empty text, while an unusable offset is reported through offsetReadable.
TEST_F(ValueRecalcLogic, TheFieldsGiveTheOffsetAndTheRange)
{
    // One row of the table: the input, then the expected numbers, then the expected texts. The
    // rows are filled by position, so a field added or moved here must be added or moved in every
    // row.
    struct Case
    {
        ValueRecalc::Request request;
        // The offset is signed, so -10 is a real shift downwards. In start and end, -1 means that
        // this side of the range is open.
        qint64 offset, start, end;
        // False only where the offset text holds something that is not a number. An empty offset
        // stays readable and counts as 0.
        bool readable;
        // The texts follow the numbers, not the typing: "0x0A" comes back as "10", and a limit
        // that is not used comes back empty. The exception is an unreadable offset, which comes
        // back exactly as typed, blanks included.
        QString offsetText, startText, endText;
    };
    // Gives each table row a short form. The two switches before the start text are easily
    // swapped: the first turns the offset on, the second makes it negative. The last switch turns
    // the end limit on.
    const auto req = [](QString offset, bool math, bool minus, QString start, bool endOn, QString end) {
        // The values fill Request in the order of its members, so reordering that struct would
        // change the meaning of these rows, and two swapped members of the same type would still
        // compile.
        return ValueRecalc::Request{offset, math, minus, start, endOn, end};
    };
    // Traced examples: "10" with minus gives -10, and "-5" without minus gives 5, because the
    // typed sign is dropped. "25" with the offset switched off gives 0 and the text "0". A start
    // of "abc" and an end of "0" both become -1 with empty texts, so an end of 0 is no limit even
    // when switched on.
    const Case cases[] = {
        {req(u"10"_s, true, false, u""_s, false, u""_s), 10, -1, -1, true, u"10"_s, u""_s, u""_s},
        {req(u"10"_s, true, true, u"100"_s, true, u"200"_s), -10, 100, 200, true, u"-10"_s, u"100"_s, u"200"_s},
        {req(u"0x0A"_s, true, false, u""_s, false, u""_s), 10, -1, -1, true, u"10"_s, u""_s, u""_s},
        {req(u"-5"_s, true, false, u""_s, false, u""_s), 5, -1, -1, true, u"5"_s, u""_s, u""_s},
        // A negated offset echoed by a stopped run reads back as the same amount.
        {req(u"-10"_s, true, true, u""_s, false, u""_s), -10, -1, -1, true, u"-10"_s, u""_s, u""_s},
        {req(u"25"_s, false, false, u""_s, false, u""_s), 0, -1, -1, true, u"0"_s, u""_s, u""_s},
        {req(u""_s, true, false, u"abc"_s, true, u"0"_s), 0, -1, -1, true, u"0"_s, u""_s, u""_s},
        {req(u""_s, true, false, u"5"_s, true, u""_s), 0, 5, -1, true, u"0"_s, u"5"_s, u""_s},
        // The end counts only while switched on.
        {req(u"1"_s, true, false, u""_s, false, u"200"_s), 1, -1, -1, true, u"1"_s, u""_s, u""_s},
        // An offset without a number is refused rather than read as -1.
        {req(u"abc"_s, true, false, u""_s, false, u""_s), 0, -1, -1, false, u"abc"_s, u""_s, u""_s},
        {req(u"   "_s, true, false, u""_s, false, u""_s), 0, -1, -1, false, u"   "_s, u""_s, u""_s},
    };
    // All rows run even if one fails, because the checks below are EXPECT and not ASSERT.
    for (const Case &c : cases) {
        // Names the failing row by its offset and start texts. That is enough to tell the present
        // rows apart; a new row that differs from another only in a switch or in its end text
        // would need more in this trace.
        SCOPED_TRACE(c.request.offsetText.toStdString() + " / " + c.request.startText.toStdString());
        const ValueRecalc::Bounds b = ValueRecalc::Normalise(c.request);
        EXPECT_EQ(b.offset, c.offset);
        EXPECT_EQ(b.start, c.start);
        EXPECT_EQ(b.end, c.end);
        // Checked apart from the offset itself, because the unreadable rows also expect an offset
        // of 0. The number alone could not tell "abc" from an empty field.
        EXPECT_EQ(b.offsetReadable, c.readable);
        // Showing the normalised text again must be stable: -10 with minus gives the text "-10",
        // and reading that text with minus still on gives -10 again, not +10.
        EXPECT_EQ(b.offsetText, c.offsetText);
        EXPECT_EQ(b.startText, c.startText);
        EXPECT_EQ(b.endText, c.endText);
    }
}

// A row takes part in a shift by three independent tests: its cell holds a number, its kind fits
// the chosen address type, and its address lies in the range. Each is checked here alone, so a
// failure points at one of them.
TEST_F(ValueRecalcLogic, AddressCellsAndRowsThatTakePart)
{
    struct Cell
    {
        QString text;
        // Whether the cell counts as a number at all; where this is false, the value beside it is
        // a filler that is not compared.
        bool number;
        qint64 value;
    };
    // Reading is lenient at both ends: " 7x" gives 7, the leading blank skipped and the trailing
    // letter ignored, and "12.7" gives 12 with the fraction cut off. "&H10" is read as
    // hexadecimal, so 16. Twenty nines exceed the qint64 range, whose maximum has 19 digits, and
    // are refused instead of being wrapped or clamped.
    const Cell cells[] = {
        {u"12"_s, true, 12},  {u"12.7"_s, true, 12}, {u"&H10"_s, true, 16}, {u" 7x"_s, true, 7},
        {u"-3"_s, true, -3},  {u""_s, false, 0},     {u"abc"_s, false, 0},  {u"99999999999999999999"_s, false, 0},
    };
    for (const Cell &c : cells) {
        // A start value that no cell expects. If the function returned true without writing its
        // result, the comparison below would fail.
        qint64 v = -99;
        EXPECT_EQ(ValueRecalc::ReadAddressCell(c.text, &v), c.number) << c.text.toStdString();
        // The output is compared only after a successful read; what it holds after a refusal is
        // left open, so callers must look at the return value first.
        if (c.number) {
            EXPECT_EQ(v, c.value) << c.text.toStdString();
        }
    }

    // Four rows that differ only in their kind text, all with "5" in cell 1. Whatever RowOfKind
    // answers differently for them must therefore come from the kind.
    ListBoxModel list(2);
    for (const QString &kind : {u"s88kontakt"_s, u"S88Kontakt"_s, u"signal"_s, u""_s}) {
        list.AddRow(kind);
        // The new row is the last one, so its index is the row count minus one, taken after
        // AddRow.
        list.SetCell(list.RowCount() - 1, 1, u"5"_s);
    }
    using K = ValueRecalc::AddressKind;
    // Expected answers by row index, in the order the kinds were added. Rows 0 and 1 differ only
    // in upper and lower case and are both sensors, so the comparison must ignore case. The row
    // with an empty kind belongs to neither group.
    const bool sensors[] = {true, true, false, false};
    const bool accessories[] = {false, false, true, false};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(ValueRecalc::RowOfKind(list, row, 0, K::Sensors, false), sensors[row]) << row;
        EXPECT_EQ(ValueRecalc::RowOfKind(list, row, 0, K::Accessories, false), accessories[row]) << row;
        // With no address type chosen, no row takes part, whatever its kind.
        EXPECT_FALSE(ValueRecalc::RowOfKind(list, row, 0, K::None, false)) << row;
        // The last argument limits the run to selected rows. Nothing is selected yet, so even the
        // two sensor rows answer false. This loop must stay ahead of the selection below, or row 1
        // would fail here.
        EXPECT_FALSE(ValueRecalc::RowOfKind(list, row, 0, K::Sensors, true)) << row;
    }
    list.SetSelected(1, true);
    // The same call that was false for row 1 in the loop is now true, and only the selection has
    // changed in between.
    EXPECT_TRUE(ValueRecalc::RowOfKind(list, 1, 0, K::Sensors, true));

    // The bounds are set by hand here, so that InRange is tested without relying on how Normalise
    // reads texts.
    ValueRecalc::Bounds b;
    b.start = 100;
    b.end = 200;
    // Both limits belong to the range: 100 and 200 are in, 99 and 201 are out. The first element
    // spells out its pair type because the type of the list is deduced from it; the shorter braces
    // after it then convert to that type.
    for (const auto &[address, in] : {std::pair{qint64(99), false}, {100, true}, {200, true}, {201, false}})
        EXPECT_EQ(ValueRecalc::InRange(address, b), in) << address;
    // With -1 on both sides the range is open in both directions, the state Normalise gives for
    // empty limits.
    b.start = -1;
    b.end = -1;
    // 0 is an ordinary address and takes part in an open range; only negative numbers are kept
    // out.
    EXPECT_TRUE(ValueRecalc::InRange(0, b));
    // 1 << 30 is 1073741824, used as a large address to show that an open end has no hidden
    // ceiling below it.
    EXPECT_TRUE(ValueRecalc::InRange(1 << 30, b));
    // -1 marks an element without an address.
    EXPECT_FALSE(ValueRecalc::InRange(-1, b));
    // Negative addresses are refused before the limits matter. A plain comparison with the open
    // start of -1 would let -1 itself through, so InRange needs its own test for negative
    // addresses.
    EXPECT_FALSE(ValueRecalc::InRange(-3, b));
}

// Spot checks and rules that hold across languages: what an unknown code gives, which languages
// have a separate help tag for the selected-lines box, and that no text is empty.
TEST_F(ValueRecalcLogic, TextsPerLanguage)
{
    const ValueRecalc::Texts german = ValueRecalc::Texts::For(2);
    // The umlaut is taken from Sonderzeichen, so the expected text is built from the same
    // character constant as the other expected texts and not from a second spelling of it.
    EXPECT_EQ(german.rowSensors, u"R"_s + Sonderzeichen::ckue + u"ckmeldeadressen"_s);
    EXPECT_EQ(german.rowAccessories, u"Magnetartikeladressen"_s);
    EXPECT_EQ(german.recalc, u"Adressen aendern"_s);
    // Codes without a table of their own fall back to English, the same as code 0. That covers the
    // gap at 10, numbers past the last language and negative ones, so a caller need not check the
    // code before asking.
    for (const qint64 code : {0, 10, 12, 25, -1}) {
        const ValueRecalc::Texts t = ValueRecalc::Texts::For(code);
        EXPECT_EQ(t.titleSensors, u"Recalculating the sensor addresses for all elements of the switchboard"_s) << code;
        EXPECT_EQ(t.rowAccessories, u"Accessory addresses"_s) << code;
    }
    // French and German have a help tag of their own for the selected-lines box; the others
    // repeat its caption.
    for (const qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        const ValueRecalc::Texts t = ValueRecalc::Texts::For(code);
        // The comparison works both ways: French (1) and German (2) fail if the tag equals the
        // caption, and each other language fails if it differs. Giving another language its own
        // tag means changing this condition as well.
        EXPECT_EQ(t.tagOnlySelected == t.onlySelected, code != 1 && code != 2) << code;
        // The list holds pointers, so the strings are not copied. tagOnlySelected is the one text
        // left out; the line above ties it to the caption, and its exact wording is compared in
        // the table test below.
        for (const QString *s : {&t.titleSensors, &t.titleAccessories, &t.recalc, &t.rowSensors, &t.rowAccessories,
                                 &t.tagAddressType, &t.tagStart, &t.tagEnd, &t.tagOffset, &t.onlySelected,
                                 &t.tagLogical, &t.tagTakeOver, &t.tagMath})
            EXPECT_FALSE(s->isEmpty()) << code;
    }
    EXPECT_TRUE(ValueRecalc::Texts::For(7).tagLogical.contains(u"af \u200B\u200Ben adresse"_s));
    // The blank before the particle is part of the expected Japanese text, and tidying it away
    // would fail this check.
    EXPECT_TRUE(ValueRecalc::Texts::For(11).tagEnd.contains(u"再計算 が"_s));
}

// Every text of the dialog in every language, as the dialog's documented tables give them; a help
// tag left empty here is the caption of the selected-lines box, which those blocks repeat.
TEST_F(ValueRecalcLogic, EveryTextOfEveryLanguageAsDocumented)
{
    using namespace Sonderzeichen;
    // One language with its texts in a fixed order. The position alone says which text is meant,
    // so the order here and in the array of actual texts further down must match entry for entry.
    struct Block
    {
        // The code handed to Texts::For. Each block carries its own, so the blocks may stand in
        // any order; French, code 1, follows German, code 2.
        qint64 language;
        QStringList texts; // titles, button, rows, tags of type, start, end and offset, caption,
                           // its tag, tags of the end box, the take-over box and the offset box
    };
    // The expected texts stand here in full and are not taken from the code under test, so a
    // change of wording must be made in both places. Odd phrasing in a translation is part of what
    // is compared. Only entry 10, the tag of the selected-lines box, may be left as QString().
    const Block blocks[] = {
        // English
        {0, {
            u"Recalculating the sensor addresses for all elements of the switchboard"_s,
            u"Recalculating the accessory addresses for all elements of the switchboard"_s,
            u"Recalc addresses"_s,
            u"Sensor addresses"_s,
            u"Accessory addresses"_s,
            u"here you must select a type of addresses first"_s,
            u"starting address of the range to be changed"_s,
            u"ending address of the range to be changed; if nothing is entered here, then the recalculation will go up to the highest available address"_s,
            u"the value to be added"_s,
            u"recalculate only selected (highlighted) lines"_s,
            QString() /* the caption */,
            u"enables the definition of an address terminating the range of addresses to be changed"_s,
            u"enables the takeover of corresponding values from other columns/tables before shifting the address"_s,
            u"enables the addition/subtraction of values to the address"_s,
        }},
        // German
        {2, {
            u"Bei allen Elementen des GBS die R"_s + ckue + u"ckmelderadressen "_s + ckae + u"ndern"_s,
            u"Bei allen Elementen des GBS die Magnetartikeladressen "_s + ckae + u"ndern"_s,
            u"Adressen "_s + ckae + u"ndern"_s,
            u"R"_s + ckue + u"ckmeldeadressen"_s,
            u"Magnetartikeladressen"_s,
            u"hier muss eine Sorte von Adressen ausgew"_s + ckae + u"hlt werden"_s,
            u"Anfangspunkt des zu ver"_s + ckae + u"ndernden Bereichs"_s,
            u"Endpunkt des zu ver"_s + ckae + u"ndernden Bereichs; wenn nicht angegeben, dann bis zur h"_s + ckoe + u"chsten vorhandenen Adresse"_s,
            u"der zu addierende Wert"_s,
            QString(ckae) + u"ndere nur die ausgew"_s + ckae + u"hlten Zeilen"_s,
            u"Eingrenzung auf die ausgew"_s + ckae + u"hlten Zeilen der Tabelle"_s,
            u"erlaubt die Definition einer Endadresse zur Begrenzung des Adressbereichs"_s,
            u"erlaubt die "_s + cGUe + u"bernahme von korrespondierenden Werten aus anderen Spalten/Tabellen vor dem Verschieben der Adresse"_s,
            u"erlaubt die Addition/Subtraktion eines Wertes zu der Adresse"_s,
        }},
        // French
        {1, {
            u"Recalculer les adresses de sondes pour tous les "_s + ckea + u"l"_s + ckea + u"ments du TCO"_s,
            u"Recalculer les adresses d'accessoires pour tous les "_s + ckea + u"l"_s + ckea + u"ments du TCO"_s,
            u"Recalculer adresses"_s,
            u"Adresses des sondes"_s,
            u"Adresses des accessoires"_s,
            u"ici, vous devez s"_s + ckea + u"lectionner un type d'adresses"_s,
            u"l'adresse de d"_s + ckea + u"part de la plage "_s + ckag + u" modifier"_s,
            u"l'adresse de fin de la plage "_s + ckag + u" chang"_s + ckea + u", si rien n'est entr"_s + ckea + u" ici, le calcul va monter "_s + ckag + u" la plus haute adresse disponible"_s,
            u"la valeur "_s + ckag + u" ajouter"_s,
            u"recalculer seulement les lignes s"_s + ckea + u"lectionn"_s + ckea + u"es"_s,
            u"restriction sur les lignes s"_s + ckea + u"lectionn"_s + ckea + u"es de la table"_s,
            u"permet la d"_s + ckea + u"finition d'une adresse se terminant la plage d'adresses "_s + ckag + u" analyser"_s,
            u"permet la prise de contr"_s + ckoc + u"le de valeurs correspondantes des autres colonnes/tables avant de passer l'adresse"_s,
            u"permet l'addition/soustraction de valeurs "_s + ckag + u" l'adresse"_s,
        }},
        // Italian
        {3, {
            u"Ricalcolo gli indirizzi dei sensori per tutti gli elementi del quadro do controllo"_s,
            u"Ricalcolo gli indirizzi di accessori per tutti gli elementi del quadro do controllo"_s,
            u"Ricalcolo indirizzi"_s,
            u"Indirizzi di sensore"_s,
            u"Indirizzi di accessori"_s,
            u"qui "_s + ckeg + u" necessario selezionare un tipo di indirizzi"_s,
            u"indirizzo iniziale dell'intervallo per essere cambiato"_s,
            u"indirizzo finale dell'intervallo per essere cambiato; se nulla "_s + ckeg + u" entrato qui, quindi il ricalcolo salir"_s + ckag + u" al pi"_s + ckug + u" alto indirizzo disponibile"_s,
            u"il valore da aggiungere"_s,
            u"ricalcolare solo le linee selezionate"_s,
            QString() /* the caption */,
            u"consente la definizione di l'ultimo indirizzo nell'intervallo di indirizzi da filtrare"_s,
            u"consente l'acquisizione di valori corrispondenti da altre colonne/tabelle prima di spostare l'indirizzo"_s,
            u"consente l'aggiunta/sottrazione di valori all'indirizzo"_s,
        }},
        // Dutch
        {4, {
            u"Herberekening van de sensor-adressen voor alle elementen van het schakelbord"_s,
            u"Herberekening van de accessoire adressen voor alle elementen van het schakelbord"_s,
            u"Herberekenen adressen"_s,
            u"Sensor adressen"_s,
            u"Accessoire adressen"_s,
            u"hier moet u selecteert u een adrestype"_s,
            u"beginadres van het bereik te veranderen"_s,
            u"eindadres van het bereik te wijzigen; als hier niets wordt ingevoerd, dan is de herberekening zal omhoog gaan naar de hoogste beschikbare adres"_s,
            u"de waarde toe te voegen"_s,
            u"herberekenen alleen geselecteerd (gemarkeerd) lijnen"_s,
            QString() /* the caption */,
            u"maakt de definitie van een adres be"_s + cked + u"indiging van het bereik van adressen worden veranderd"_s,
            u"de overname van de desbetreffende waarden uit andere kolommen/tabellen ingeschakeld voordat het verschuiven van het adres"_s,
            u"de optellen/aftrekken van waarden naar het adres in staat stelt"_s,
        }},
        // Swedish
        {5, {
            u"Omber"_s + ckae + u"kna sensor adresserna f"_s + ckoe + u"r alla element i v"_s + ckae + u"xeln"_s,
            u"Omber"_s + ckae + u"kna tillbeh"_s + ckoe + u"r adresserna för alla element i v"_s + ckae + u"xeln"_s,
            u"Ber"_s + ckae + u"kna om adresser"_s,
            u"Sensor adresserna"_s,
            u"Tillbeh"_s + ckoe + u"r adresserna"_s,
            u"h"_s + ckae + u"r m"_s + ckao + u"ste du v"_s + ckae + u"lja en adresstyp"_s,
            u"startadress av sortimentet som ska "_s + ckae + u"ndras"_s,
            u"slutadress av sortimentet som ska "_s + ckae + u"ndras; om inget anges h"_s + ckae + u"r, d"_s + ckao + u" omr"_s + ckae + u"kning kommer att g"_s + ckao + u" upp till den h"_s + ckoe + u"gsta tillg"_s + ckae + u"ngliga adress"_s,
            u"v"_s + ckae + u"rdet att l"_s + ckae + u"gga till"_s,
            u"r"_s + ckae + u"kna om endast utvalda (markerade) linjer"_s,
            QString() /* the caption */,
            u"m"_s + ckoe + u"jligg"_s + ckoe + u"r definitionen av en adress avslutande av adressintervall som ska "_s + ckae + u"ndras"_s,
            u"g"_s + ckoe + u"r att "_s + ckoe + u"vertagandet av motsvarande v"_s + ckae + u"rden i andra kolumner/tabellerna innan man "_s + ckoe + u"verg"_s + ckao + u"r adressen"_s,
            u"g"_s + ckoe + u"r till"_s + ckae + u"gg/subtraktion av v"_s + ckae + u"rden till adressen"_s,
        }},
        // Spanish
        {6, {
            u"Recalculando las direcciones del sensor para todos los elementos del tablero de distribuci"_s + ckoa + u"n"_s,
            u"Recalculando las direcciones de accesorias para todos los elementos del tablero de distribuci"_s + ckoa + u"n"_s,
            u"Rec"_s + ckaa + u"lculo de direcciones"_s,
            u"Direcciones del sensor"_s,
            u"Direcciones de accesorias"_s,
            u"aqu"_s + ckia + u" tienes que seleccionar un tipo de direcci"_s + ckoa + u"n"_s,
            u"direcci"_s + ckoa + u"n de inicio del rango que desea cambiar"_s,
            u"terminando direcci"_s + ckoa + u"n del rango que va a cambiar; si no se introduce nada aqu"_s + ckia + u", entonces el nuevo c"_s + ckaa + u"lculo va a subir a la m"_s + ckaa + u"xima direcci"_s + ckoa + u"n disponible"_s,
            u"el valor para agregar"_s,
            u"recalcular (resaltados) l"_s + ckia + u"neas seleccionadas"_s,
            QString() /* the caption */,
            u"permite la definici"_s + ckoa + u"n de una direcci"_s + ckoa + u"n que termina el rango de direcciones que desea cambiar"_s,
            u"permite la adquisici"_s + ckoa + u"n de los valores correspondientes de otras columnas/tablas antes de cambiar la direcci"_s + ckoa + u"n"_s,
            u"permite la adici"_s + ckoa + u"n/sustracci"_s + ckoa + u"n de valores a la direcci"_s + ckoa + u"n"_s,
        }},
        // Danish
        {7, {
            u"Genberegne sensor-adresser for alle elementer i oversigten"_s,
            u"Genberegne tilbeh"_s + ckoo + u"r adresserne for alle elementer i oversigten"_s,
            u"Genberegne adresser"_s,
            u"Sensor adresserne"_s,
            u"Tilbeh"_s + ckoo + u"r adresserne"_s,
            u"her skal du v"_s + ckalige + u"lge en adressetype"_s,
            u"startadresse af intervallet "_s + ckalige + u"ndres"_s,
            u"slutter adresse p"_s + ckao + u" omr"_s + ckao + u"det, der skal "_s + ckalige + u"ndres; hvis der ikke er indtastet her, og den nye beregning vil g"_s + ckao + u" op til den h"_s + ckoo + u"jeste tilg"_s + ckalige + u"ngelige adresse"_s,
            u"v"_s + ckalige + u"rdien for at tilf"_s + ckoo + u"je"_s,
            u"genberegne kun udvalgte (fremh"_s + ckalige + u"vet) linjer"_s,
            QString() /* the caption */,
            u"muligg"_s + ckoo + u"r definitionen af \u200B\u200Ben adresse afslutning af forskellige adresser, der skal "_s + ckalige + u"ndres"_s,
            u"giver mulighed for overtagelse af tilsvarende v"_s + ckalige + u"rdier fra andre kolonner/borde f"_s + ckoo + u"r flytte adresse"_s,
            u"g"_s + ckoo + u"r det muligt for addition/subtraktion af v"_s + ckalige + u"rdier til adressen"_s,
        }},
        // Portuguese
        {8, {
            u"Recalcular os endere"_s + ckccedille + u"os de sensor para todos os elementos do quadro"_s,
            u"Recalculando os acess"_s + ckoa + u"rios endere"_s + ckccedille + u"os para todos os elementos do quadro"_s,
            u"Recalcular endere"_s + ckccedille + u"os"_s,
            u"Endere"_s + ckccedille + u"os de sensor"_s,
            u"Endere"_s + ckccedille + u"os de acess"_s + ckoa + u"rios"_s,
            u"aqui voc"_s + ckec + u" precisa selecionar um tipo de endere"_s + ckccedille + u"o"_s,
            u"endere"_s + ckccedille + u"o de partida do intervalo a ser mudado"_s,
            u"terminando endere"_s + ckccedille + u"o do intervalo a ser mudado; se nada for digitado aqui, ent"_s + ckan + u"o o rec"_s + ckaa + u"lculo vai subir ao mais alto endere"_s + ckccedille + u"o dispon"_s + ckia + u"vel"_s,
            u"o valor a adicionar"_s,
            u"recalcular somente selecionado (real"_s + ckccedille + u"ado) linhas"_s,
            QString() /* the caption */,
            u"permite a defini"_s + ckccedille + ckan + u"o de um endere"_s + ckccedille + u"o que encerra o intervalo de endere"_s + ckccedille + u"os a ser alterado"_s,
            u"permite a aquisi"_s + ckccedille + ckan + u"o de valores correspondentes das outras colunas/tabelas antes de mudar o endere"_s + ckccedille + u"o"_s,
            u"permite a adi"_s + ckccedille + ckan + u"o/subtra"_s + ckccedille + ckan + u"o de valores para o endere"_s + ckccedille + u"o"_s,
        }},
        // Norwegian
        {9, {
            u"Omberegne sensor adressene for alle elementene p"_s + ckao + u" sentralbordet"_s,
            u"Omberegne tilbeh"_s + ckoo + u"r adressene for alle elementene p"_s + ckao + u" sentralbordet"_s,
            u"Omberegne adresser"_s,
            u"Sensor adressene"_s,
            u"Tilbeh"_s + ckoo + u"r adressene"_s,
            u"her m"_s + ckao + u" du velge adressetypen"_s,
            u"startadressen av omr"_s + ckao + u"det som skal endres"_s,
            u"sluttadresse av omr"_s + ckao + u"det som skal endres; hvis ingenting er skrevet inn her, s"_s + ckao + u" omberegning vil g"_s + ckao + u" opp til den h"_s + ckoo + u"yeste tilgjengelige adresse"_s,
            u"verdien som skal legges"_s,
            u"omberegne bare utvalgte (markerte) linjer"_s,
            QString() /* the caption */,
            u"muliggj"_s + ckoo + u"r definisjonen av en adresse som avslutter omr"_s + ckao + u"det av adresser som skal endres"_s,
            u"gj"_s + ckoo + u"r overtakelsen av tilsvarende verdier fra andre kolonner/tabellene f"_s + ckoo + u"r skiftende adressen"_s,
            u"muliggj"_s + ckoo + u"r addisjon/subtraksjon av verdier til adressen"_s,
        }},
        // Japanese
        {11, {
            u"スイッチ ボードのすべての要素のアドレスはセンサーの再計算"_s,
            u"配電盤のすべての要素のためのアクセサリーアドレスを再計算"_s,
            u"アドレスを再計算"_s,
            u"センサーのアドレス"_s,
            u"アクセサリアドレス"_s,
            u"ここでは、アドレスの種類を選択する必要があります"_s,
            u"変更する範囲の開始アドレス"_s,
            u"変更したい範囲の終了アドレス。何もここに入力されていない場合は、再計算 が最も高い利用可能なアドレスに上がるでしょう。"_s,
            u"加算する値"_s,
            u"唯一の選択した行を再計算"_s,
            QString() /* the caption */,
            u"スキャンするアドレス範囲の終端アドレスの定義を可能にする"_s,
            u"アドレスをシフトする前に、他の列/テーブルから対応する値の乗っ取りを可 能に"_s,
            u"アドレスへの値の加算/減算を可能にします"_s,
        }},
    };
    for (const Block &b : blocks) {
        // Stops the test before the loop below would read past the end of a short block. Being an
        // ASSERT, it also leaves the remaining languages unchecked until the count is right.
        ASSERT_EQ(b.texts.size(), 14) << b.language;
        const ValueRecalc::Texts t = ValueRecalc::Texts::For(b.language);
        // Puts the named members into the order of the expected lists. The caption is entry 9 and
        // its tag entry 10, which the substitution below relies on. A new text needs a place here,
        // one in every block, and a higher count both in the ASSERT and in the loop.
        const QString shown[] = {t.titleSensors, t.titleAccessories, t.recalc, t.rowSensors,
                                 t.rowAccessories, t.tagAddressType, t.tagStart, t.tagEnd,
                                 t.tagOffset, t.onlySelected, t.tagOnlySelected, t.tagLogical,
                                 t.tagTakeOver, t.tagMath};
        for (int i = 0; i < 14; ++i) {
            // Only a missing entry 10 is replaced, by the caption in entry 9. For English the tag
            // is thus expected to read "recalculate only selected (highlighted) lines", while
            // German keeps the separate text in its block. A missing entry anywhere else is
            // compared as it stands and so fails against a filled text.
            const QString expected = i == 10 && b.texts.at(i).isNull() ? b.texts.at(9) : b.texts.at(i);
            // The message gives the language code and the position, so "2 text 7" is the German
            // tag for the end address. The loop goes on after a mismatch and reports every wrong
            // text in one run.
            EXPECT_EQ(shown[i], expected) << b.language << " text " << i;
        }
    }
}
