// The mfx window's texts that its code writes rather than its text tables (the bottom buttons'
// help tags, the decoder-type prompt, the list headings and the version list's row labels), in
// every interface language, against the wordings of the system's own descriptions copied here.
// A language for which a wording is not given (left to the translator) is not checked.
#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "controls/ListBoxBasic.h"
#include "mfx/ui/MfxOpenWindow.h"
#include "mfx/ui/WindowMfxProgramming.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <map>

// googletest looks up PrintTo by argument type, and QString lives in the global namespace, so this
// overload has to stay outside the anonymous namespace below. Without it a failed comparison would
// print the string as a container of single characters. The QStringList comparisons use it too,
// once for each element.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using namespace Sonderzeichen;

// Code 10 is left out because it has no wording of its own; two of the tests check it separately
// against the English text. A code added here needs an entry in every map that is read with at(),
// such as direction, own, volume, rows and protocol, since at() throws on a missing key. Maps
// passed to expectIn may leave it out.
const qint64 kLanguages[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};

// One text per language code; a code missing from the map is not checked.
using PerLanguage = std::map<qint64, QString>;

// Each test opens one window and switches its language in place, so the checks cover the
// re-captioning of controls that already exist, not just the texts set at opening. The helpers are
// static and take the window as an argument, so the fixture itself keeps no state between calls.
class MfxOwnTexts : public mfxtest::MfxOpenWindow
{
protected:
    // Switches the open window to one language. Tests call it before each read, because captions
    // change only when the window is told to adjust.
    static void language(WindowMfxProgramming *w, qint64 code)
    {
        // The language travels through this global: the call below passes the same 13 whatever the
        // code is. The assignment therefore has to come first, or the window would be captioned in
        // the previous language.
        App::get().gLanguage = code;
        w->AdjustToLanguage(13);
    }
    // Reads the heading the list has at this moment. Controls that belong to an array need their
    // index; the others use the default.
    static QString heading(WindowMfxProgramming *w, const char *list, int column, int index = MfxForm::kNoIndex)
    {
        auto *l = w->ctl<ListBoxBasic>(QString::fromLatin1(list), index);
        return l && column < l->ColumnCount() ? l->Heading(column) : QStringLiteral("<none>");
    }
    // Runs `check` in every language; `texts` gives the expected text of those it names.
    template <typename Read>
    static void expectIn(WindowMfxProgramming *w, const char *what, const PerLanguage &texts, Read read)
    {
        // The loop runs over kLanguages and not over the map, so an entry for a code outside that
        // array, such as 10 or 25, would be passed over silently. Such codes need a check of their
        // own, as the prompt test does. With a map of {0, 2} the window is switched twice and two
        // texts are compared.
        for (qint64 code : kLanguages) {
            const auto it = texts.find(code);
            if (it == texts.end())
                continue;
            language(w, code);
            // `read` is called anew after each switch, so it must fetch the text from the control
            // and not return one captured earlier. EXPECT rather than ASSERT lets the remaining
            // languages run after a mismatch, and the message names the one that failed.
            EXPECT_EQ(read(), it->second) << what << ", language " << code;
        }
    }
};

// The task menu tag is compared in all eleven languages, the two zoom tags only in English and
// German.
TEST_F(MfxOwnTexts, TheBottomButtonsHelpTags)
{
    WindowMfxProgramming *w = open();
    const PerLanguage taskMenu = {
        {0, "popup task menu"},
        {1, "menu de t" + ckac + "che"},
        {2, "Aufgabenmenu anzeigen"},
        {3, "mostra il menu compito"},
        {4, "laat het menu taak"},
        {5, "visa uppgiften menyn"},
        {6, "despliegue el men" + ckua + " de tareas"},
        {7, "vise opgaven menuen"},
        {8, "exibir o menu de tarefas"},
        {9, "vise oppgavemenyen"},
        {11, QStringLiteral("タスクのポップアップ メニュー")},
    };
    // Calling tag(name) does not read anything yet; it returns a function that looks up the
    // control and its tool tip when expectIn calls it. `name` is captured as a bare pointer, which
    // is fine for the string literals passed here because they live as long as the program.
    const auto tag = [w](const char *name) { return [w, name] { return w->form().control(QString::fromLatin1(name))->toolTip(); }; };
    expectIn(w, "task menu", taskMenu, tag("ListBottomShowTaskmenu"));
    expectIn(w, "zoom in", {{0, "Zoom in"}, {2, "Ansicht vergr" + ckoe + csz + "ern"}}, tag("ListBottomCharSizeInc"));
    expectIn(w, "zoom out", {{0, "Zoom out"}, {2, "Ansicht verkleinern"}}, tag("ListBottomCharSizeDec"));
    // A code without a wording of its own gets the English one.
    language(w, 10);
    // The last switch before code 10 was to German, by the zoom out check. The English text can
    // therefore only appear if the fallback really overwrites the tag; a window that ignored the
    // unknown code would still show "Aufgabenmenu anzeigen".
    EXPECT_EQ(w->form().control(QStringLiteral("ListBottomShowTaskmenu"))->toolTip(), u"popup task menu");
}

// The prompt is the first row of the decoder type popup, so changing the language has to rewrite
// that row and leave the choices after it alone.
TEST_F(MfxOwnTexts, TheDecoderTypePrompt)
{
    WindowMfxProgramming *w = open();
    const PerLanguage prompt = {
        {0, "select type of decoder"},
        {1, "s" + ckea + "lectionner le type de d" + ckea + "codeur"},
        {2, "Decoder-Typ ausw" + ckae + "hlen"},
        {3, "elezionare il tipo di decodificatore"},
        {4, "selecteer het type decoder"},
        {5, "v" + ckae + "lj typ av avkodare"},
        {6, "seleccione el tipo de decodificador"},
        {7, "v" + ckalige + "lg type dekoder"},
        {8, "selecione o tipo de decodificador"},
        {9, "velg type dekoder"},
        {11, QStringLiteral("デコーダの種類を選択")},
    };
    auto *popup = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
    ASSERT_TRUE(popup);
    // The popup is looked up once and the pointer is kept through all switches, so this relies on
    // the window re-captioning the same combo box instead of building a new one.
    expectIn(w, "decoder-type prompt", prompt, [popup] { return popup->itemText(0); });
    // Codes 25 and 26 have prompts of their own, 10 the English one; the other rows stay.
    const std::pair<qint64, QString> others[] = {
        {25, "wybierz typ dekodera"},
        {26, "v" + ckaa + "lassza ki a dek" + ckoa + "der t" + ckia + "pus" + ckaa + "t"},
        {10, "select type of decoder"},
    };
    // The order matters for the last entry: 10 follows 26, so the English prompt has to replace
    // the Hungarian one and cannot be left over from an earlier English pass.
    for (const auto &[code, text] : others) {
        language(w, code);
        EXPECT_EQ(popup->itemText(0), text) << code;
        // Rows 1 and 2 are compared after every switch to show that only row 0 changed: a prompt
        // inserted as an extra row instead of replacing the old one would push "-" down to row 2.
        EXPECT_EQ(popup->itemText(1), u"-") << code;
        EXPECT_EQ(popup->itemText(2), u"LoPi 2/3 M4") << code;
    }
}

// The 16-entry list is compared as a whole row of headings in each language, while the icon list
// and the 64-entry list are sampled column by column.
TEST_F(MfxOwnTexts, TheMappingListsHeadings)
{
    WindowMfxProgramming *w = open();
    // The 16-entry list: column 1 names the direction of its rows.
    const PerLanguage direction = {
        {0, "Direction"}, {1, "Direction"}, {2, "Richtung"}, {3, "Direzione"}, {4, "Rijrichting"},
        {5, "K" + ckoe + "rriktning"}, {6, "Direcciones"}, {7, "Retning"}, {8, "Direc" + ckccedille + ckan + "o"},
        {9, "Retning"}, {11, QStringLiteral("方向")},
    };
    // Columns 2, 3, 10, 11, 12, 17 and 18 of the list's own set; Japanese takes the English one.
    const std::map<qint64, QStringList> own = {
        {0, {"ant. Light", "post. Light", "Acc/Dec", "Shunt", "Snd", "Dyn.Br.", "Snd-Slot"}},
        {1, {"L. ant.", "L. post.", "ADD", "M. triage", "Son", "Freinage", "Snd-Slot"}},
        {2, {"Licht v", "Licht h", "ABV", "Rangier", "Snd", "Dyn.Br.", "Snd-Slot"}},
        {3, {"Fari a", "Fari d", "Acc/Dec", "Shunt", "Suono", "Dyn.Br.", "Snd-Slot"}},
        {4, {"Licht v", "Licht a", "Opt/Aft", "Shunt", "Geluid", "Dyn.Br.", "Snd-Slot"}},
        {5, {"Ljus fr.", "Ljus bak", "Acc/Dec", "Rang" + ckea + "r", "Ljud", "Dyn.Br.", "Snd-Slot"}},
        {6, {"Luz del.", "Luz atr.", "Acc/Dec", "Maniot", "Sonido", "Dyn.Br.", "Snd-Slot"}},
        {7, {"Lys for.", "Lys bag", "Acc/Dec", "Rang" + ckea + "r", "Lyd", "Dyn.Br.", "Lyd-Slot"}},
        {8, {"Luz fr.", "Luz ant.", "Acc/Dec", "Lev" + ckac + "nico", "Som", "Dyn.Br.", "Som-Slot"}},
        {9, {"Lys foran", "Lys bak", "Acc/Dec", "Rang" + ckea + "r", "Lyd", "Dyn.Br.", "Lyd-Slot"}},
        {11, {"ant. Light", "post. Light", "Acc/Dec", "Shunt", "Snd", "Dyn.Br.", "Snd-Slot"}},
    };
    // The volume heading (column 16).
    const PerLanguage volume = {{0, "Volume"}, {1, "Volume"}, {2, "Lautst" + ckae + "rke"}, {3, "Volume"},
                                {4, "Volume"}, {5, "Volym"}, {6, "Volumen"}, {7, "Bind"}, {8, "Volume"}, {9, "Volum"},
                                {11, QStringLiteral("ボリューム")}};
    // Builds the expected headings strictly in column order, since position is all that ties a
    // text to its column. For German this gives " ", Richtung, Licht v, Licht h, AUX1 to AUX6,
    // ABV, Rangier, Snd, Shift, Fan, Doppler, Lautstärke, Dyn.Br., Snd-Slot and an empty heading:
    // 20 texts for columns 0 to 19.
    for (qint64 code : kLanguages) {
        language(w, code);
        QStringList expected = {" ", direction.at(code)};
        const QStringList &set = own.at(code);
        // The seven texts of a set are spread over the row: 0 and 1 go to columns 2 and 3, 2 to 4
        // go to columns 10 to 12, and 5 and 6 go to columns 17 and 18. Reordering a set moves its
        // texts to the wrong columns.
        expected << set.at(0) << set.at(1);
        for (int n = 1; n <= 6; ++n)
            expected << QStringLiteral("AUX%1").arg(n);
        // Shift, Fan and Doppler, like the AUX names, are expected unchanged in every language, so
        // they are written here and not in the sets.
        expected << set.at(2) << set.at(3) << set.at(4) << "Shift" << "Fan" << "Doppler";
        expected << volume.at(code);
        expected << set.at(5) << set.at(6) << QString();
        QStringList seen;
        for (int c = 0; c < 20; ++c)
            seen << heading(w, "ListboxFuncMapping16", c);
        EXPECT_EQ(seen, expected) << "language " << code;
    }
    // The icon list and the 64-entry list.
    expectIn(w, "icon list 2", {{0, "Icon"}, {2, "Icon"}, {5, "Icon"}, {11, "Icon"}},
             [w] { return heading(w, "ListboxFuncBasic", 2); });
    // The expected heading is one space, not an empty string; QString treats the two as different.
    expectIn(w, "icon list 0", {{0, " "}, {1, " "}, {9, " "}}, [w] { return heading(w, "ListboxFuncBasic", 0); });
    expectIn(w, "icon list 3", {{0, "Group"}, {2, "Gruppe"}}, [w] { return heading(w, "ListboxFuncBasic", 3); });
    expectIn(w, "icon list 4", {{0, "Pulse"}, {2, "Moment"}}, [w] { return heading(w, "ListboxFuncBasic", 4); });
    expectIn(w, "64 list 1", {{0, "Trigger"}, {2, "Ausl" + ckoe + "ser"}}, [w] { return heading(w, "ListboxFuncMapping64", 1); });
    expectIn(w, "64 list 2", {{0, "Condition"}, {2, "Bedingung"}}, [w] { return heading(w, "ListboxFuncMapping64", 2); });
    expectIn(w, "64 list 3", {{0, "Effect"}, {2, "Effekt"}}, [w] { return heading(w, "ListboxFuncMapping64", 3); });
}

// Several lists share wordings, so the maps for value, idx and meaning are declared once and
// reused. A changed wording there affects the checks of all lists that use the map.
TEST_F(MfxOwnTexts, TheOtherListsHeadingsAndTheVersionRows)
{
    WindowMfxProgramming *w = open();
    // Builds the deferred reader that expectIn needs. All arguments are captured by value because
    // the returned function runs after this call has ended and its parameters are gone.
    const auto at = [w](const char *list, int column, int index = MfxForm::kNoIndex) {
        return [w, list, column, index] { return heading(w, list, column, index); };
    };
    // Outputs: name, type, mode, dimmer, blinking style, parameter, sound type, volume.
    const PerLanguage name = {{0, "Name"}, {1, "Nom"}, {2, "Name"}, {3, "Nome"}, {4, "Naam"}, {5, "Namn"},
                              {6, "Nombre"}, {7, "Navn"}, {8, "Nome"}, {9, "Navn"}, {11, QStringLiteral("名前")}};
    const PerLanguage type = {{0, "Type"}, {1, "Type"}, {2, "Typ"}, {3, "Tipo"}, {4, "Type"}, {5, "Typ"},
                              {6, "Tipo"}, {7, "Type"}, {8, "Tipo"}, {9, "Type"}, {11, QStringLiteral("タイプ")}};
    const PerLanguage mode = {{0, "Mode"}, {1, "Mode"}, {2, "Modus"}, {3, "Modalit" + ckag}, {4, "Modus"},
                              {5, "L" + ckae + "ge"}, {6, "Modo"}, {7, "Tilstand"}, {8, "Modo"}, {9, "Modus"},
                              {11, QStringLiteral("モード")}};
    const PerLanguage dimmer = {{0, "Dimmer"}, {1, "Dimmers"}, {2, "Dimmer"}, {3, "Dimmer"}, {4, "Dimmer"},
                                {5, "Dimmer"}, {6, "Atenuador"}, {7, "M" + ckoo + "rkere"}, {8, "Dimmer"},
                                {9, "Dimmer"}, {11, QStringLiteral("調光器")}};
    const PerLanguage blinking = {{0, "Blinking style"}, {1, "Style clignotant"}, {2, "Blink-Stil"},
                                  {3, "Stile lampeggio"}, {4, "Knipperende stijl"}, {5, "Blinkande stil"},
                                  {6, "Estilo parpadeante"}, {7, "Blinkende typografi"}, {8, "Estilo piscando"},
                                  {9, "Blinkende stil"}, {11, QStringLiteral("スタイルを点滅")}};
    const PerLanguage parameter = {{0, "Parameter"}, {1, "Param" + ckeg + "tre"}, {2, "Parameter"}, {3, "Parametro"},
                                   {4, "Parameter"}, {5, "Parameter"}, {6, "Par" + ckaa + "metro"}, {7, "Parameter"},
                                   {8, "Par" + ckac + "metro"}, {9, "Parameter"}, {11, QStringLiteral("パラメーター")}};
    const PerLanguage volume = {{0, "Volume"}, {1, "Volume"}, {2, "Lautst" + ckae + "rke"}, {3, "Volume"},
                                {4, "Volume"}, {5, "Volym"}, {6, "Volumen"}, {7, "Bind"}, {8, "Volume"}, {9, "Volum"},
                                {11, QStringLiteral("ボリューム")}};
    // These eight checks leave out columns 0, 3 and 10, which keep fixed English headings; the
    // loop after them covers those, so that columns 0 to 10 are all compared.
    expectIn(w, "outputs 1", name, at("ListboxOutputs", 1));
    expectIn(w, "outputs 2", type, at("ListboxOutputs", 2));
    expectIn(w, "outputs 4", mode, at("ListboxOutputs", 4));
    expectIn(w, "outputs 5", dimmer, at("ListboxOutputs", 5));
    expectIn(w, "outputs 6", blinking, at("ListboxOutputs", 6));
    expectIn(w, "outputs 7", parameter, at("ListboxOutputs", 7));
    expectIn(w, "outputs 8", {{0, "Sound type"}, {2, "Sound-Typ"}}, at("ListboxOutputs", 8));
    expectIn(w, "outputs 9", volume, at("ListboxOutputs", 9));
    // Columns the re-captioning leaves: "Idx", "Bytes", "Changed" in every language.
    for (qint64 code : kLanguages) {
        language(w, code);
        EXPECT_EQ(heading(w, "ListboxOutputs", 0), u"Idx") << code;
        EXPECT_EQ(heading(w, "ListboxOutputs", 3), u"Bytes") << code;
        EXPECT_EQ(heading(w, "ListboxOutputs", 10), u"Changed") << code;
    }

    // The speed table and the structure lists.
    expectIn(w, "speed 0", {{0, "Speed step"}, {1, cGEa + "tape de vitesse"}, {2, "Fahrstufe"}, {5, "Fart steg"}, {9, "Fart steg"}},
             at("ListboxCVSpeed", 0));
    const PerLanguage value = {{0, "Value"}, {1, "Valeur"}, {2, "Wert"}, {3, "Valore"}, {4, "Waarde"},
                               {5, "V" + ckae + "rde"}, {6, "Valor"}, {7, "V" + ckalige + "rdi"}, {8, "Valor"},
                               {9, "Vurdere"}, {11, QStringLiteral("価値")}};
    expectIn(w, "speed 1", value, at("ListboxCVSpeed", 1));
    // The text is the same everywhere, yet each code is listed, because expectIn skips a language
    // that the map does not name. With only {0, "Idx"} a translated heading in another language
    // would go unnoticed.
    const PerLanguage idx = {{0, "Idx"}, {1, "Idx"}, {2, "Idx"}, {3, "Idx"},  {4, "Idx"}, {5, "Idx"},
                             {6, "Idx"}, {7, "Idx"}, {8, "Idx"}, {9, "Idx"}, {11, "Idx"}};
    const PerLanguage meaning = {{0, "Meaning"}, {2, "Bedeutung"}, {6, "Significado"}, {8, "Significado"},
                                 {7, "Betydning"}, {9, "Betydning"}};
    // The list name serves both to find the control and as the label in a failure message, which
    // tells the three lists apart.
    for (const char *list : {"ListboxM4RootBlockbeschreibung", "ListboxM4RootElements", "ListboxM4RootGroupOffsets"}) {
        expectIn(w, list, idx, at(list, 0));
        expectIn(w, list, value, at(list, 1));
    }
    expectIn(w, "elements 2", meaning, at("ListboxM4RootElements", 2));
    expectIn(w, "offsets 2", {{0, "Contents"}, {2, "Inhalt"}, {7, "Indhold"}, {9, "Indhold"}},
             at("ListboxM4RootGroupOffsets", 2));
    // The directory list is an array of controls with the same name, and three of its members
    // stand for the rest. The index reaches the control lookup through the last argument of at().
    for (int k : {0, 6, 13}) {
        expectIn(w, "directory 0", idx, at("ListboxM4Directory", 0, k));
        expectIn(w, "directory 1", value, at("ListboxM4Directory", 1, k));
        expectIn(w, "directory 2", meaning, at("ListboxM4Directory", 2, k));
        expectIn(w, "directory 3",
                 {{0, "Size"}, {1, "Taille"}, {2, "Gr" + ckoe + csz + "e"}, {3, "Dimensione"}, {4, "Grootte"},
                  {5, "Omf" + ckao + "ng"}, {6, "Tama" + cknt + "o"}, {7, "Omfang"}, {8, "Tamanho"}, {9, "Omfang"},
                  {11, QStringLiteral("サイズ")}},
                 at("ListboxM4Directory", 3, k));
    }

    // The version list: headings, and the labels of its rows.
    const PerLanguage blank = {{0, " "}, {1, " "}, {2, " "}, {3, " "},  {4, " "}, {5, " "},
                               {6, " "}, {7, " "}, {8, " "}, {9, " "}, {11, " "}};
    expectIn(w, "versions 0", blank, at("ListboxM4VersionStrings", 0));
    expectIn(w, "versions 1",
             {{0, "Version"}, {1, "Version"}, {2, "Version"}, {3, "Versione"}, {4, "Versie"}, {5, "Version"},
              {6, "Versi" + ckoa + "n"}, {7, "Version"}, {8, "Vers" + ckan + "o"}, {9, "Versjon"},
              {11, QStringLiteral("バージョン")}},
             at("ListboxM4VersionStrings", 1));
    expectIn(w, "versions 2",
             {{0, "Date"}, {1, "Date"}, {2, "Datum"}, {3, "Data"}, {4, "Datum"}, {5, "Datum"}, {6, "Fecha"}, {7, "Dato"},
              {8, "Data"}, {9, "Dato"}, {11, QStringLiteral("日付")}},
             at("ListboxM4VersionStrings", 2));
    auto *versions = w->ctl<ListBoxBasic>(QStringLiteral("ListboxM4VersionStrings"));
    // The row count is tested here because the loop below takes its bound from the list. The nine
    // rows are three translated labels, three fixed ones, the protocol row and two more fixed
    // ones.
    ASSERT_TRUE(versions && versions->RowCount() == 9);
    const std::map<qint64, QStringList> rows = {
        {0, {"Manufacturer", "Product", "Date of production"}},
        {1, {"Fabricant", "Produit", "Date de produit"}},
        {2, {"Hersteller", "Produkt", "Produktionsdatum"}},
        {3, {"Fabbricante", "Prodotto", "Data di produzione"}},
        {4, {"Fabrikant", "Product", "Datum van productie"}},
        {5, {"Fabrikant", "Produkt", "Dadel om produktionen"}},
        {6, {"Fabricante", "Producto", "Fecha de la producci" + ckoa + "n"}},
        {7, {"Producent", "Fabrikat", "Aldersbestemme i fabrikat"}},
        {8, {"Fabricante", "Produto", "Data da produ" + ckccedille + ckan + "o"}},
        {9, {"Fabrikant", "Fabrikat", "Dato av produksjon"}},
        {11, {QStringLiteral("製造業者"), QStringLiteral("プロダクト"), QStringLiteral("生産の日付")}},
    };
    const PerLanguage protocol = {{0, "Protocol"}, {1, "Protocole"}, {2, "Protokoll"}, {3, "Protocollo"},
                                  {4, "Protocol"}, {5, "Protokoll"}, {6, "Protocolo"}, {7, "Protokol"},
                                  {8, "Protocolo"}, {9, "Protokoll"}, {11, QStringLiteral("プロトコール")}};
    // Unlike the headings, these labels are cells in column 0, so the re-captioning has to rewrite
    // row contents as well.
    for (qint64 code : kLanguages) {
        language(w, code);
        QStringList labels;
        for (int r = 0; r < versions->RowCount(); ++r)
            labels << versions->Cell(r, 0);
        // Works on a copy, since the fixed labels are appended to it. For German the result is
        // Hersteller, Produkt, Produktionsdatum, Bootloader, Firmware, Hardcode, Protokoll, Group,
        // Auth. "Group" stays English here, although the icon list's heading of the same word
        // becomes "Gruppe".
        QStringList expected = rows.at(code);
        expected << "Bootloader" << "Firmware" << "Hardcode";
        expected << protocol.at(code);
        expected << "Group" << "Auth";
        EXPECT_EQ(labels, expected) << "language " << code;
    }
}

} // namespace
