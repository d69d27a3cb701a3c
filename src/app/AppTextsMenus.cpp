// Shared texts for menus, list editing and the buttons under lists.
// Each text is joined at call time from literal fragments and the special-character entries.
#include "app/App.h"
#include "platform/Sonderzeichen.h"

using namespace Qt::StringLiterals;
using namespace Sonderzeichen;

// Supplies the wording for zooming, selecting, list editing, closing and help, chosen by gLanguage
// at the moment of the call. Each method is one switch whose default is the English text, and the
// number is all they share, so they can be called in any order. LanguageStringGoToFirstAccAddr
// also weaves a text from its caller into the sentence. LanguageStringDeselectAll,
// LanguageStringCopySpecialCV and LanguageStringLeer have cases for 25 and 26; the other methods
// give those two the default. A returned string does not follow a later change of language, so a
// menu built once needs its texts set again.
QString AppTexts::LanguageStringZoomOut() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Zoom arri"_s + ckeg + u"re"_s;
    case 2:
        return u"Ansicht verkleinern"_s;
    case 3:
        return u"Riduci"_s;
    case 4:
        return u"Uitzoomen"_s;
    case 5:
        return u"Zooma ut"_s;
    case 6:
        return u"Alejar"_s;
    case 7:
        return u"Zoom ud"_s;
    case 8:
        return u"Diminuir zoom"_s;
    case 9:
        return u"Zoom ut"_s;
    case 11:
        return u"縮小"_s;
    default:
        return u"Zoom out"_s;
    }
}

// Partner of LanguageStringZoomOut. For 7 the two directions are "Zoom ud" and "Zoom ind", for 9
// "Zoom ut" and "Zoom inn". They are easily taken for one another, so make sure which method you
// are in before changing a text.
QString AppTexts::LanguageStringZoomIn() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Zoom avant"_s;
    case 2:
        // ckoe and csz stand side by side with no literal between them. The chain starts with a
        // QString, so each is appended to a string in turn. Brackets around the two would add
        // entry to entry instead, with whatever + means for their type.
        return u"Ansicht vergr"_s + ckoe + csz + u"ern"_s;
    case 3:
        return u"Ingrandisci"_s;
    case 4:
        return u"Inzoomen"_s;
    case 5:
        return u"Zooma in"_s;
    case 6:
        return u"Acercar"_s;
    case 7:
        return u"Zoom ind"_s;
    case 8:
        return u"Aumentar zoom"_s;
    case 9:
        return u"Zoom inn"_s;
    case 11:
        return u"拡大"_s;
    default:
        return u"Zoom in"_s;
    }
}

QString AppTexts::LanguageStringZoomDefault() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Zoom par d"_s + ckea + u"faut"_s;
    case 2:
        return u"Darstellungsma"_s + csz + u"stab auf Standardwert"_s;
    case 3:
        return u"Zoom predefinito"_s;
    case 4:
        return u"Standaard zoomwaarde"_s;
    // 5 and 7 share "Standardzoom" as one word. 9 writes it as two, "Standard zoom", and so has
    // its own case.
    case 5: case 7:
        return u"Standardzoom"_s;
    case 6:
        return u"Zoom predeterminado"_s;
    case 8:
        return u"Zoom predefinido"_s;
    case 9:
        return u"Standard zoom"_s;
    case 11:
        return u"標準の表示倍率"_s;
    default:
        return u"Default zoom value"_s;
    }
}

// Some languages say that all is deselected, as "Avmarkera alla", others that the selection is
// cancelled, as "Auswahl aufheben". Both wordings fit only an action that clears the whole
// selection, so do not reuse this text for dropping a single row.
QString AppTexts::LanguageStringDeselectAll() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Annuler la s"_s + ckea + u"lection"_s;
    case 2:
        return u"Auswahl aufheben"_s;
    case 3:
        return u"Cancella la selezione"_s;
    case 4:
        return u"Selectie annuleren"_s;
    case 5:
        return u"Avmarkera alla"_s;
    case 6:
        return u"Cancelar selecci"_s + ckoa + u"n"_s;
    case 7:
        return u"Frav"_s + ckalige + u"lg alle"_s;
    case 8:
        return u"Cancelar a sele"_s + ckccedille + ckan + u"o"_s;
    case 9:
        return u"Opphev alle"_s;
    case 11:
        return u"すべての選択を解除"_s;
    case 25:
        return u"Odznacz wszystkie"_s;
    case 26:
        // ckaa comes twice, then ckoe and ckea once each. The literal "s t" spans the gap between
        // the words: its s closes the first and its t opens the second.
        return u"Kiv"_s + ckaa + u"laszt"_s + ckaa + u"s t"_s + ckoe + u"rl"_s + ckea + u"se"_s;
    default:
        return u"Deselect all"_s;
    }
}

// The inner quotation marks belong to the text, so they are escaped. For 2 the user reads:
// Kopieren mit "CV # = ...". The # and the dots are plain characters that show the shape of the
// format; nothing is filled in here.
QString AppTexts::LanguageStringCopySpecialCV() const
{
    switch (App::get().gLanguage) {
    case 1:
        // This text and the one for 3 hold the single character … followed by a space, while the
        // other cases write three full stops. A search for "= ..." therefore does not find these
        // two.
        return u"Copier en employant le format \"CV # =… \""_s;
    case 2:
        return u"Kopieren mit \"CV # = ...\""_s;
    case 3:
        return u"Copiare utilizzando il formato \"CV # =… \""_s;
    case 4:
        return u"Kopieer met \"CV # = ...\""_s;
    case 5:
        return u"Kopiera med \"CV # = ...\""_s;
    case 6:
        return u"Copiar utilizando formato \"CV # = ...\""_s;
    case 7: case 9:
        return u"Kopier med \"CV # = ...\""_s;
    case 8:
        return u"Copiar usando o formato \"CV # = ...\""_s;
    case 11:
        return u"それは、この形式を使用してコピーします \"CV # = ...\""_s;
    case 25:
        return u"Skopiuj używając formatu \"CV # = ...\""_s;
    case 26:
        return u"M"_s + ckaa + u"sol"_s + ckaa + u"s form"_s + ckaa + u"tummal \"CV # = ...\""_s;
    default:
        return u"Copy using format \"CV # = ...\""_s;
    }
}

// The translations show that the plural of window is meant, as in "Finestre" and "Ventanas", and
// not the operating system of that name. A new language needs a word with the same sense.
QString AppTexts::LanguageStringWindows() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Fen"_s + ckec + u"tres"_s;
    case 2:
        return u"Fenster"_s;
    case 3:
        return u"Finestre"_s;
    case 4:
        return u"Vensters"_s;
    case 5:
        return u"F"_s + ckoe + u"nster"_s;
    case 6:
        return u"Ventanas"_s;
    case 7: case 9:
        return u"Vinduer"_s;
    case 8:
        return u"Janelas"_s;
    case 11:
        return u"ウィンドウ"_s;
    default:
        return u"Windows"_s;
    }
}

QString AppTexts::LanguageStringListsOfSensors() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Listes des d"_s + ckea + u"tecteurs de r"_s + ckea + u"trosignalisation"_s;
    case 2:
        return u"R"_s + ckue + u"ckmelderlisten"_s;
    case 3:
        return u"Elenchi dei sensori di retroazione"_s;
    case 4:
        return u"Terugmelderlijsten"_s;
    case 5:
        // Both entries open a word here, so the gaps come from the spaces at the end of "Listor "
        // and "ver ". Trimming these literals would run the words together.
        return u"Listor "_s + ckoe + u"ver "_s + ckao + u"terkopplingssensorer"_s;
    case 6:
        return u"Listas de sensores de retroalimentaci"_s + ckoa + u"n"_s;
    case 7:
        return u"Lister over tilbagemeldingssensorer"_s;
    case 8:
        return u"Listas de sensores de retorno"_s;
    case 9:
        return u"Lister over tilbakemeldingssensorer"_s;
    case 11:
        return u"フィードバックセンサーリスト一覧"_s;
    default:
        return u"Feedback sensor lists"_s;
    }
}

// 7 has "Luk" and 9 has "Lukk", one letter apart, so each keeps its own case, while
// LanguageStringWindows can use one return for both.
QString AppTexts::LanguageStringClose() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Fermer"_s;
    case 2:
        return u"Schlie"_s + csz + u"en"_s;
    case 3:
        return u"Chiudi"_s;
    case 4:
        return u"Sluiten"_s;
    case 5:
        return u"St"_s + ckae + u"ng"_s;
    case 6:
        return u"Cerrar"_s;
    case 7:
        return u"Luk"_s;
    case 8:
        return u"Fechar"_s;
    case 9:
        return u"Lukk"_s;
    case 11:
        return u"閉じる"_s;
    default:
        return u"Close"_s;
    }
}

// The cases give the word for empty, as "vide" or "vuoto", while the default says "none". As the
// result depends on the language, comparing a stored text with it works only if gLanguage is still
// what it was when that text was fetched.
QString AppTexts::LanguageStringLeer() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"vide"_s;
    case 2:
        return u"leer"_s;
    case 3:
        return u"vuoto"_s;
    case 4:
        return u"leeg"_s;
    case 5: case 7: case 9:
        return u"tom"_s;
    case 6:
        return u"vac"_s + ckia + u"o"_s;
    case 8:
        return u"vazio"_s;
    case 11:
        return u"空"_s;
    case 25:
        return u"pusty"_s;
    case 26:
        // The word starts with ckue, so the entry is the left operand of the +, not a literal as
        // in the text for 6.
        return ckue + u"res"_s;
    default:
        return u"none"_s;
    }
}

// Which languages share a return is decided word by word. Here 9 goes with 5 for "Avbryt", while
// in LanguageStringWindows it goes with 7. Do not carry a group of labels over from another method
// without checking the words.
QString AppTexts::LanguageStringCancel() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Annuler"_s;
    case 2:
        return u"Abbruch"_s;
    case 3:
        return u"Annulla"_s;
    case 4:
        return u"Annuleren"_s;
    case 5: case 9:
        return u"Avbryt"_s;
    case 6: case 8:
        return u"Cancelar"_s;
    case 7:
        return u"Annuller"_s;
    case 11:
        return u"キャンセル"_s;
    default:
        return u"Cancel"_s;
    }
}

// Within each language this text starts with the same words as LanguageStringModusEditingAll, as
// "Setze Modus" for 2, and only the quoted mode differs. Keep the openings equal so that the two
// items read as alternatives.
QString AppTexts::LanguageStringModusDragReorder() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Activer le mode 'r"_s + ckea + u"organiser la liste par glisser-d"_s + ckea + u"poser'"_s;
    case 2:
        return u"Setze Modus 'Neuordnen per Mausverschiebung'"_s;
    case 3:
        return u"Imposta la modalit"_s + ckag + u" 'riordino della lista con trascinamento'"_s;
    case 4:
        return u"Modus instellen 'lijst herordenen door slepen'"_s;
    case 5:
        return u"Ange l"_s + ckae + u"get 'sortera om listan genom att dra'"_s;
    case 6:
        return u"Establecer el modo 'reordenar la lista arrastrando'"_s;
    case 7:
        return u"Indstil tilstand 'omarranger listen ved at tr"_s + ckalige + u"kke'"_s;
    case 8:
        return u"Definir o modo 'reordenar a lista arrastando'"_s;
    case 9:
        // ckao is a separate word here, so the literal before it ends in a space and the one after
        // it begins with one.
        return u"Sett modus 'omorganiser listen ved "_s + ckao + u" dra'"_s;
    case 11:
        return u"モード設定: 'ドラッグでリストを並べ替え'"_s;
    default:
        return u"Set mode 'enable drag reordering of the list'"_s;
    }
}

// The single quotes around the mode are part of the text, and a caller must not add its own. They
// need no escape inside a literal in double quotes.
QString AppTexts::LanguageStringModusEditingAll() const
{
    switch (App::get().gLanguage) {
    case 1:
        // The opening quote ends the first literal, the entry follows directly, and the closing
        // quote sits in the last literal. When the wording changes, make sure that both quotes
        // survive.
        return u"Activer le mode '"_s + ckea + u"dition compl"_s + ckeg + u"te'"_s;
    case 2:
        return u"Setze Modus 'Alles editierbar'"_s;
    case 3:
        return u"Imposta la modalit"_s + ckag + u" 'modifica completa'"_s;
    case 4:
        return u"Modus instellen 'alles bewerkbaar'"_s;
    case 5:
        return u"Ange l"_s + ckae + u"get 'fullst"_s + ckae + u"ndig redigering'"_s;
    case 6:
        return u"Establecer el modo 'edici"_s + ckoa + u"n completa'"_s;
    case 7:
        return u"Indstil tilstand 'fuld redigering'"_s;
    case 8:
        return u"Definir o modo 'edi"_s + ckccedille + ckan + u"o completa'"_s;
    case 9:
        return u"Sett modus 'full redigering'"_s;
    case 11:
        return u"モード設定: '完全編集'"_s;
    default:
        return u"Set mode 'full editing'"_s;
    }
}

QString AppTexts::LanguageStringEditingAsMenuitem() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"modifier"_s;
    case 2:
        return u"editieren"_s;
    case 3:
        return u"modificare"_s;
    case 4:
        return u"bewerken"_s;
    case 5:
        return u"redigera"_s;
    case 6: case 8:
        return u"editar"_s;
    case 7: case 9:
        return u"rediger"_s;
    case 11:
        return u"編集"_s;
    default:
        return u"editing"_s;
    }
}

QString AppTexts::LanguageStringDesaktivate() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"effacer et d"_s + ckea + u"sactiver"_s;
    case 2:
        return u"deaktivieren"_s;
    case 3:
        return u"cancellare e disattivare"_s;
    case 4:
        return u"wissen en deactiveren"_s;
    case 5:
        return u"rensa och inaktivera"_s;
    case 6:
        return u"borrar y desactivar"_s;
    case 7:
        return u"ryd og deaktiver"_s;
    case 8:
        return u"limpar e desativar"_s;
    case 9:
        return u"t"_s + ckoo + u"m og deaktiver"_s;
    case 11:
        return u"消去して無効にする"_s;
    default:
        // In Qt menu and button texts a single & marks the next character as the shortcut letter,
        // and a doubled one shows as one &. The user thus reads "clear & disable". The
        // translations spell out the word for "and" and do not need this.
        return u"clear && disable"_s;
    }
}

// The texts start in lower case except for 2, where the noun "Zeile" comes first and German writes
// nouns with a capital. Forcing the result to lower case would spoil that one.
QString AppTexts::LanguageStringDeleteRow() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"supprimer la ligne"_s;
    case 2:
        return u"Zeile l"_s + ckoe + u"schen"_s;
    case 3:
        return u"eliminare la riga"_s;
    case 4:
        return u"rij verwijderen"_s;
    case 5:
        return u"radera raden"_s;
    case 6:
        return u"borrar la fila"_s;
    case 7:
        return u"slet r"_s + ckalige + u"kken"_s;
    case 8:
        return u"excluir a linha"_s;
    case 9:
        return u"slett raden"_s;
    case 11:
        return u"行を削除"_s;
    default:
        return u"delete row"_s;
    }
}

// Each return here is one literal without an entry. 7 and 9 build the phrase differently, "afspil
// lyden" and "spill av lyden", so they cannot share a case.
QString AppTexts::LanguageStringPlaySound() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"jouer le son"_s;
    case 2:
        return u"Ton abspielen"_s;
    case 3:
        return u"riprodurre il suono"_s;
    case 4:
        return u"geluid afspelen"_s;
    case 5:
        return u"spela upp ljudet"_s;
    case 6:
        return u"reproducir el sonido"_s;
    case 7:
        return u"afspil lyden"_s;
    case 8:
        return u"reproduzir o som"_s;
    case 9:
        return u"spill av lyden"_s;
    case 11:
        return u"サウンドを再生"_s;
    default:
        return u"play the sound"_s;
    }
}

// Several words are nearly alike: "Opdater" and "Oppdater" for 7 and 9, "Actualizar" and
// "Atualizar" for 6 and 8. Each is the spelling of its own language, so do not merge them.
QString AppTexts::LanguageStringActualize() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Actualiser"_s;
    case 2:
        return u"Aktualisieren"_s;
    case 3:
        return u"Aggiornare"_s;
    case 4:
        return u"Bijwerken"_s;
    case 5:
        return u"Uppdatera"_s;
    case 6:
        return u"Actualizar"_s;
    case 7:
        return u"Opdater"_s;
    case 8:
        return u"Atualizar"_s;
    case 9:
        return u"Oppdater"_s;
    case 11:
        return u"更新"_s;
    default:
        return u"Actualize"_s;
    }
}

// The three dots are part of every text, as is usual for a menu item that leads to a further
// window. A caller that appends its own would show them twice.
QString AppTexts::LanguageStringShowHelpText() const
{
    switch (App::get().gLanguage) {
    case 1:
        return u"Afficher le texte d'aide..."_s;
    case 2:
        return u"Hilfe-Text..."_s;
    case 3:
        return u"Mostra testo di aiuto..."_s;
    case 4:
        return u"Helptekst tonen..."_s;
    case 5:
        return u"Visa hj"_s + ckae + u"lptext..."_s;
    case 6:
        return u"Mostrar texto de ayuda..."_s;
    case 7:
        return u"Vis hj"_s + ckalige + u"lpetekst..."_s;
    case 8:
        return u"Mostrar texto de ajuda..."_s;
    case 9:
        return u"Vis hjelpetekst..."_s;
    case 11:
        return u"ヘルプテキストを表示..."_s;
    default:
        return u"Show help text..."_s;
    }
}

// Puts kind, unchanged and untranslated, between an opening that ends in a space and the closing
// noun. With kind "X" and language 2 the separator is "-" and the result is "gehe zur ersten
// X-Schaltartikeladresse". With an empty or null kind the separator is empty too, which gives
// "gehe zur ersten Schaltartikeladresse" without a stray hyphen or a doubled space.
QString AppTexts::LanguageStringGoToFirstAccAddr(const QString &kind) const
{
    // The "-" joins only a kind that is there.
    const QString separator = kind.isEmpty() ? QString() : u"-"_s;
    switch (App::get().gLanguage) {
    case 1:
        return u"aller au premier "_s + kind + separator + u"accessoire"_s;
    case 2:
        return u"gehe zur ersten "_s + kind + separator + u"Schaltartikeladresse"_s;
    case 3:
        return u"andare al primo indirizzo di un "_s + kind + separator + u"accessorio"_s;
    case 4:
        return u"naar de eerste "_s + kind + separator + u"schakelen artikelen adres"_s;
    case 5:
        return u"g"_s + ckao + u" till f"_s + ckoe + u"rst ta itu med "_s + kind + separator + u"tillbeh"_s + ckoe + u"ret"_s;
    case 6:
        return u"ir a la primera direcci"_s + ckoa + u"n del "_s + kind + separator + u"accesorio"_s;
    case 7:
        // ckao closes the word before kind, so a literal of one space has to stand between them.
        // In the other joined openings the last literal already ends in that space.
        return u"g"_s + ckao + u" til f"_s + ckoo + u"rste tage fat p"_s + ckao + u" "_s + kind + separator + u"tilbeh"_s + ckoo + u"ret"_s;
    case 8:
        return u"v"_s + ckaa + u" para o primeiro endere"_s + ckccedille + u"o do "_s + kind + separator + u"acess"_s + ckoa + u"rio"_s;
    case 9:
        return u"g"_s + ckao + u" til f"_s + ckoo + u"rst ta "_s + kind + separator + u"tilbeh"_s + ckoo + u"ret"_s;
    case 11:
        // The word order differs here: kind comes last, after the whole sentence, and the
        // separator is not used because no noun follows. With an empty kind the text ends in the
        // space of the literal.
        return u"アクセサリの最初のアドレスに移動します "_s + kind;
    default:
        // The default follows the same pattern: kind "X" gives "go to the first address of
        // X-accessories", and an empty kind gives "go to the first address of accessories".
        return u"go to the first address of "_s + kind + separator + u"accessories"_s;
    }
}
