/*
 * Builds the seven help tags of the document window's task bar for one language code. The code
 * picks one complete list, and a code without a case of its own gets the English one. The texts
 * are told apart by position alone, so the lists must keep the same length and order. Nothing is
 * stored between calls: after a change of language the tags have to be fetched and set again.
 */
#include "documents/MetaInfosHelpTags.h"

#include "platform/Sonderzeichen.h"

// Index 0 to 2 belong to buttons 0 to 2, index 3 to 5 to buttons 7 to 9, and index 6 to the
// drag-reorder switch; the upload text of button 9 is therefore at index 5. A text added or
// dropped in one language must be added or dropped in the others too, or the texts after it land
// on the wrong buttons.
QStringList metaInfosHelpTags(qint64 language)
{
    using namespace Sonderzeichen;
    // Codes 0 and 10 have no case, nor has a negative code or one above 11: they end in default,
    // so no code yields an empty list.
    switch (language) {
    case 1: // French
        // Two plain literals cannot be added with +, so each sum brings in a Sonderzeichen
        // constant as its second operand. Blanks belong to the literals: ckag is a word of its own
        // here, so the piece before it ends with a blank and the piece after it starts with one.
        return {"ins" + ckea + "rer une ligne au-dessus",
                "ins" + ckea + "rer une ligne au-dessous",
                QStringLiteral("dupliquer la ligne choisie"),
                "afficher le v" + ckea + "hicule dans sa propre fen" + ckec + "tre de contr" + ckoc
                    + "le",
                "afficher le v" + ckea + "hicule dans sa propre fen" + ckec
                    + "tre de programmation M4-CV",
                "t" + ckea + "l" + ckea + "charger l'entr" + ckea + "e directement " + ckag
                    + " CS2 en utilisant l'UDP- ou TCP/IP-connexion",
                "Le d" + ckea + "placement par glisser (drag-reorder) n'est possible que si l'"
                    + ckea + "dition dans les lignes (inline-editing) est d" + ckea + "sactiv"
                    + ckea + "e"};
    case 2: // German
        // Literals that follow each other without a + are joined by the compiler before any + is
        // carried out; "oder " needs its final blank to stay apart from "TCP/IP" on the next line.
        return {"Zeile einf" + ckue + "gen oberhalb", "Zeile einf" + ckue + "gen unterhalb",
                QStringLiteral("Zeile duplizieren"),
                QStringLiteral("Fahrzeug in eigenem Steuerungsfenster anzeigen"),
                QStringLiteral("Fahrzeug in eigenem M4-CV-Programmierfenster anzeigen"),
                "ausgew" + ckae
                    + "hlte Zeile(n) in die CS2 direkt hochladen mittels UDP- oder "
                      "TCP/IP-Verbindung",
                "Mausverschiebung (Drag-reorder) ist nur m" + ckoe
                    + "glich, wenn Textbearbeitung in den Zeilen (inline-editing) ausgeschaltet "
                      "ist"};
    case 3: // Italian
        // In the last text ckeg is a whole word both times, hence the blanks on either side of it.
        return {QStringLiteral("inserire una riga sopra"), QStringLiteral("inserire una riga sotto"),
                QStringLiteral("duplicare la riga selezionata"),
                QStringLiteral("aprire il veicolo nella finestra di controllo"),
                QStringLiteral("aprire il veicolo nella finestra di programmazione M4-CV"),
                QStringLiteral("caricare le voci selezionate direttamente nella CS2 tramite "
                               "connessione UDP o TCP/IP"),
                "Il riordino col mouse (drag-reorder) " + ckeg
                    + " possibile solo quando la modifica in linea (inline-editing) " + ckeg
                    + " disattivata"};
    case 4: // Dutch
        // No special characters are needed, so these are plain literals. The pieces of a long text
        // have no comma between them: they form one entry of the list, not two.
        return {QStringLiteral("regel boven invoegen"), QStringLiteral("regel onder invoegen"),
                QStringLiteral("geselecteerde regel dupliceren"),
                QStringLiteral("voertuig in bedieningsvenster openen"),
                QStringLiteral("voertuig in M4-CV-programmeervenster openen"),
                QStringLiteral("geselecteerde regel(s) direct naar de CS2 uploaden via UDP- of "
                               "TCP/IP-verbinding"),
                QStringLiteral("Slepen om te ordenen (drag-reorder) is alleen mogelijk als het "
                               "bewerken in de regels (inline-editing) uitgeschakeld is")};
    case 5: // Swedish
        // ckoe and ckae are the constants the German texts use as well.
        return {"infoga rad ovanf" + ckoe + "r", "infoga rad nedanf" + ckoe + "r",
                QStringLiteral("duplicera vald rad"),
                "visa fordonet i ett eget styrf" + ckoe + "nster",
                "visa fordonet i ett eget M4-CV-programmeringsf" + ckoe + "nster",
                "ladda upp markerade rader direkt till CS2 via UDP- eller TCP/IP-f" + ckoe
                    + "rbindelse",
                "Omsortering med musen (drag-reorder) " + ckae + "r bara m" + ckoe + "jlig n"
                    + ckae + "r redigering i raderna (inline-editing) " + ckae + "r avst" + ckae
                    + "ngd"};
    case 6: // Spanish
        // Pieces that end inside a word carry no blank: "n (drag-reorder) s", ckoa and "lo es"
        // join to one word across the cut.
        return {"insertar una l" + ckia + "nea encima", "insertar una l" + ckia + "nea debajo",
                "duplicar la l" + ckia + "nea seleccionada",
                "abrir el veh" + ckia + "culo en la ventana de control",
                "abrir el veh" + ckia + "culo en la ventana de programaci" + ckoa + "n M4-CV",
                "subir las l" + ckia + "neas seleccionadas directamente a la CS2 por conexi" + ckoa
                    + "n UDP o TCP/IP",
                "La reordenaci" + ckoa + "n con el rat" + ckoa + "n (drag-reorder) s" + ckoa
                    + "lo es posible cuando la edici" + ckoa + "n en l" + ckia
                    + "nea (inline-editing) queda desactivada"};
    case 7: // Danish
        // The vehicle word is cut twice by ckoo, so none of its three pieces may gain a blank at
        // the cuts.
        return {"inds" + ckalige + "t r" + ckalige + "kke ovenfor",
                "inds" + ckalige + "t r" + ckalige + "kke nedenfor",
                "dupliker valgt r" + ckalige + "kke",
                "vis k" + ckoo + "ret" + ckoo + "jet i eget styrevindue",
                "vis k" + ckoo + "ret" + ckoo + "jet i eget M4-CV-programmeringsvindue",
                "upload de valgte r" + ckalige
                    + "kker direkte til CS2 via UDP- eller TCP/IP-forbindelse",
                QStringLiteral("Omsortering med musen (drag-reorder) kan kun bruges, hvis "
                               "inline-editing er deaktiveret")};
    case 8: // Portuguese
        // ckccedille and ckan stand side by side: + works from left to right, so ckan is added to
        // the text joined so far.
        return {QStringLiteral("inserir linha acima"), QStringLiteral("inserir linha abaixo"),
                QStringLiteral("duplicar linha selecionada"),
                "mostrar o ve" + ckia + "culo escolhido numa janela de controlo",
                "mostrar o ve" + ckia + "culo escolhido limpa numa janela de M4-CV-programa"
                    + ckccedille + ckan + "o",
                "carregar as linhas escolhidas diretamente na CS2 atrav" + ckea + "s de liga"
                    + ckccedille + ckan + "o UDP ou TCP/IP",
                "A reordena" + ckccedille + ckan + "o com o rato (drag-reorder) apenas " + ckea
                    + " poss" + ckia + "vel quando a edi" + ckccedille + ckan
                    + "o nas linhas (inline-editing) estiver desativada"};
    case 9: // Norwegian
        // ckoo is shared with the Danish texts; ckao is used by this language alone.
        return {QStringLiteral("sett inn rad over"), QStringLiteral("sett inn rad under"),
                QStringLiteral("dupliser valgt rad"),
                "vis kj" + ckoo + "ret" + ckoo + "yet i eget kontrollvindu",
                "vis kj" + ckoo + "ret" + ckoo + "yet i eget M4-CV-programmeringsvindu",
                "overf" + ckoo + "r valgte rader direkte til CS2 via UDP- eller TCP/IP-tilkobling",
                "Omsortering med musen (drag-reorder) er bare mulig n" + ckao
                    + "r redigering i radene (inline-editing) er sl" + ckao + "tt av"};
    case 11: // Japanese
        // The characters stand in the literals themselves, so the file must stay in the encoding
        // the compiler reads it in. The other languages are plain ASCII in the source and do not
        // depend on that.
        return {QStringLiteral("上記の挿入物の列"), QStringLiteral("下に行を挿入"),
                QStringLiteral("選択した行を複製"),
                QStringLiteral("車両をコントロールウィンドウで開く"),
                QStringLiteral("車両をM4-CVプログラミングウィンドウで開く"),
                QStringLiteral("選択したエントリをUDPまたはTCP/IP接続でCS2に直接アップロード"),
                QStringLiteral("ドラッグによる並べ替えは、インライン編集がオフのときだけ可能です")};
    default:
        // English has no case label, so its own code and an unknown one are treated alike. This
        // branch must stay: without it the function could end without returning a list.
        return {QStringLiteral("insert row above"), QStringLiteral("insert row below"),
                QStringLiteral("duplicate selected row"),
                QStringLiteral("open vehicle in control window"),
                QStringLiteral("open vehicle in M4-CV-programming window"),
                QStringLiteral("upload the selected entry/entries directly into the CS2 via UDP- "
                               "or TCP/IP-connection"),
                QStringLiteral("Drag-reorder is only possible when inline-editing is "
                               "deactivated")};
    }
}
