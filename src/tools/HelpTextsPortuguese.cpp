// The Portuguese help texts; the repacking guide and the version notes stay English.
#include "tools/HelpTextsLanguages.h"

using namespace Qt::StringLiterals;

namespace helptexts {

// Writes the Portuguese captions and paragraphs straight into the caller's HelpTexts and leaves
// the entries it does not assign as they were. Wording that carries brace marks goes through J,
// wording without them is a plain literal. What varies at run time comes from in: its language
// picks the keyword labels, while appName and the Edit menu path are set into one paragraph each.
// terrEdit 5 and 8 are built in two steps, so their endings have to be appended after the first
// parts are assigned.
void Portuguese(HelpTexts &t, const HelpTextInputs &in)
{
    const qint64 lang = in.language;
    t.tabCaptions[0] = u"O que editar"_s;
    // Two marks stand side by side and each is replaced on its own: "edi{cc}{an}o" becomes "edi",
    // the entry for cc, the entry for an, then "o".
    t.tabCaptions[1] = J(u"Utilizando as mesas de edi{cc}{an}o");

    // The compiler joins the adjacent literals before J sees them, so the blank at the end of each
    // piece is what separates the words; without it the last word would run into the next piece.
    t.terrEdit[0] = J(
        u"A maioria dos valores do ficheiro de backup escolhido ser{aa} apresentada na listbox "
        u"principal. Estes valores podem ter sub-entradas associadas, que ser{an}o mostradas numa "
        u"segunda listbox do lado direito, logo que o utilizador escolha um elemento na listbox "
        u"principal. A largura das colunas pode ser alterada arrastando com o rato, por exemplo "
        u"para ver os textos de tradu{cc}{an}o mostrados nos cabe{cc}alhos das listboxes.");
    t.terrEdit[1] = u"Editier a listbox:"_s;
    t.terrEdit[2] = J(u"s'acrescentar onde inser{cc}{an}o d'um alinhamento acima o alinhamento "
                      u"actualmente escolhido.");
    t.terrEdit[3] = J(u"s'acrescentar onde inser{cc}{an}o d'um alinhamento abaixo do alinhamento "
                      u"actualmente escolhido.");
    t.terrEdit[4] = J(u"duplica{cc}{an}o do alinhamento actualmente escolhido.");
    // The opening quotation mark ends the first piece and the closing one begins the last, so the
    // menu path lands between them. The path is joined on after this J call and is not searched
    // for marks by it. With the ending added below, the paragraph closes with the quoted path and
    // " ou Ctrl-Z."
    t.terrEdit[5] = J(u"Elimina{cc}{an}o dos alinhamentos actualmente escolhidos. {Ea} poss{ia}vel "
                      u"desfaz isto por l'intermedi{aa}rio \"")
                    + EditUndoPath(in) + u"\" ou "_s;
    t.terrEdit[6] = J(
        u"O drag-reorder s{oa} {ea} poss{ia}vel quando a edi{cc}{an}o directa dos valores das "
        u"listboxes est{aa} desactivada. Use a caixa de verifica{cc}{an}o na zona abaixo da "
        u"listbox para activar/desactivar o drag-reorder.");
    t.terrEdit[7] = J(
        u"Entregar {ag} costa a mesa-amplitude pode ser feita ratos arrastando pequenos grils "
        u"entre as mesas ao seu resultado.");
    t.terrEdit[8] = J(
        u"A selec{cc}{an}o de v{aa}rias linhas {ea} poss{ia}vel usando SHIFT e as teclas de seta "
        u"depois de escolher uma entrada. Um menu contextual dentro da listbox est{aa} "
        u"dispon{ia}vel atrav{ea}s de ");
    // Has to follow the assignments of terrEdit 5 and 8, which would otherwise overwrite these
    // endings. Both first parts stop on a blank, so the endings start without one.
    t.terrEdit[5] += u"Ctrl-Z."_s;
    t.terrEdit[8] += u"lado direito rato-clique / Ctrl-rato-clique."_s;

    t.terrUpload[0] = u"O upload do listbox diretamente para o CS2:"_s;
    t.terrUpload[1] = J(
        u"para alguns tipos de ficheiros de backup, {ea} poss{ia}vel descarregar a CS2 escolhida "
        u"directamente a partir da zona principal do programa. Para isso {ea} necess{aa}ria uma "
        u"liga{cc}{an}o UDP ou TCP/IP estabelecida com a CS2. As altera{cc}{on}es enviadas "
        u"t{ec}m efeito imediato na RAM da CS2, mas para as ter de novo dispon{ia}veis para "
        u"descarregar, tem de fazer uma nova c{oa}pia de seguran{cc}a interna na pr{oa}pria CS2.");
    t.terrUpload[2] = J(u"Comandando a programa{cc}{an}o e locomotivas:");
    t.terrUpload[3] = J(
        u"s{oa} para locomotivas: mostra uma janela de programa{cc}{an}o M4 para o ve{ia}culo "
        u"escolhido. Nesta janela o id do ve{ia}culo j{aa} est{aa} introduzido e pode descarregar "
        u"as configura{cc}{on}es dispon{ia}veis da regula{cc}{an}o do motor directamente do "
        u"descodificador do ve{ia}culo. Isto requer que a CS2 esteja no modo de "
        u"programa{cc}{an}o e que exista uma liga{cc}{an}o UDP ou TCP/IP com a CS2.");
    // BRWD is fixed wording here and does not follow in.appName, which taskEdit 1 uses.
    t.terrUpload[4] = J(
        u"s{oa} para locomotivas: mostra uma janela de comando para a locomotiva escolhida. Isto "
        u"requer que o ve{ia}culo escolhido esteja colocado nas linhas ligadas {ag} CS2 e que "
        u"exista uma liga{cc}{an}o com a CS2. BRWD tentar{aa} descarregar automaticamente o "
        u"{ia}cone do ve{ia}culo.");

    t.taskEdit[0] = J(
        u"A tarefa desta ferramenta {ea} ajudar a editar os ficheiros de backup do m60213. Estes "
        u"ficheiros podem ser exportados pela central digital 60213 para uma pen USB. Est{an}o "
        u"empacotados num s{oa} ficheiro chamado \"backup.tgz\", porque o 60213 {ea} um sistema "
        u"baseado em Linux. Desempacotar \"backup.tgz\" fornece v{aa}rios ficheiros com a "
        u"extens{an}o \".cs2\". S{an}o simples ficheiros ASCII no estilo UNIX, com caracteres LF "
        u"como fim de linha. Podem ser editados facilmente, mas ao grav{aa}-los o formato do "
        u"ficheiro (linhas delimitadas por LF) n{an}o pode mudar. Esta ferramenta oferece uma "
        u"maneira pr{aa}tica de tratar a maioria das entradas destes ficheiros \".cs2\" e mostra "
        u"a rela{cc}{an}o entre as entradas principais e as suas sub-entradas.");
    // appName is added outside J, so braces in it would stay as they are. With the name "Tool" the
    // line ends in "especial Tool:".
    t.taskEdit[1] = J(u"Alguns ficheiros de \".cs2\" ser{an}o tratados d'uma maneira especial ")
                    + in.appName + u":"_s;
    // Each label goes in parentheses behind its keyword. One piece opens the pair and the piece
    // after the label closes it, so pieces and labels must keep their order. An empty label leaves
    // an empty pair, as in "seite" ().
    t.taskEdit[3] =
        J(u"O ficheiro \"gleisbild.cs2\" cont{ea}m informa{cc}{on}es sobre as defini{cc}{on}es "
          u"do esquema de vias na \"CS2\". A listbox principal do editor mostra os dois tipos de "
          u"entradas, as do tipo \"seite\" (")
        + Label("seite", lang)
        + J(u") e as do tipo \"element\". Uma entrada do tipo \"seite\" cont{ea}m normalmente "
            u"s{oa} os nomes das p{aa}ginas do esquema e a sua ordem (\"id\" e \"name\"), listados "
            u"nas duas colunas da esquerda. As entradas do tipo \"seite\" v{ec}m normalmente "
            u"primeiro, seguidas das do tipo \"element\". Uma entrada do tipo \"element\" tem "
            u"quatro sub-entradas (\"id\", \"typ\", \"drehung\", \"artikel\"), listadas nas "
            u"colunas da direita. Para editar melhor a coluna \"typ\", que {ea} sempre introduzida "
            u"em hexadecimal, esta ferramenta gera tr{ec}s colunas adicionais: \"Seiten-ID (")
        + Label("Seiten-ID", lang) + u")\", \"X ("_s + Label("X", lang) + u")\" e \"Y ("_s
        + Label("Y", lang)
        + J(u")\". Os valores introduzidos nestas colunas ser{an}o usados por esta ferramenta "
            u"para gerar entradas correctas para a coluna original \"typ\" das entradas do tipo "
            u"\"element\".");
    t.taskEdit[5] = J(
        u"O ficheiro \"prefs.cs2\" cont{ea}m as defini{cc}{on}es de prefer{ec}ncias da \"CS2\". "
        u"Todas as sec{cc}{on}es do n{ia}vel principal ser{an}o listadas na listbox principal do "
        u"lado esquerdo, e todas as suas sub-entradas edit{aa}veis s{an}o listadas na listbox do "
        u"lado direito. Compat{ia}vel com o firmware CS2 1.2.5 ou mais recente.");
}

} // namespace helptexts
