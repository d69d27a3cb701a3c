// The Spanish help texts; the repacking guide and the version notes stay English.
#include "tools/HelpTextsLanguages.h"

using namespace Qt::StringLiterals;

namespace helptexts {

// Assigns the Spanish captions and paragraphs one entry at a time to the HelpTexts passed in;
// entries it does not name keep what they held. Two things vary with the input: the Edit menu path
// inside terrEdit 5 and the keyword labels inside taskEdit 3, the latter picked by in.language.
// The rest is fixed wording, run through J where special characters are written as brace marks.
// terrEdit 5 and 8 start as unfinished sentences that are completed by += later on, so that order
// has to stay.
void Spanish(HelpTexts &t, const HelpTextInputs &in)
{
    const qint64 lang = in.language;
    // A literal with a mark must go through J, or the braces would show in the caption; the next
    // caption has no mark and skips the call.
    t.tabCaptions[0] = J(u"Prop{oa}sito del programa");
    t.tabCaptions[1] = u"Corregir valores"_s;

    // The pieces are joined with nothing between them, so a reworded piece must keep the blank at
    // its end.
    t.terrEdit[0] = J(
        u"La mayor{ia}a de los valores del archivo de backup seleccionado se presentar{aa}n en el "
        u"listbox principal. Estos valores pueden tener subentradas asociadas, que se "
        u"mostrar{aa}n en un segundo listbox en el lado derecho, en cuanto el usuario seleccione "
        u"un elemento del listbox principal. El ancho de las columnas puede cambiarse arrastrando "
        u"con el rat{oa}n, por ejemplo para ver los textos de traducci{oa}n mostrados en las "
        u"cabeceras de los listboxes.");
    t.terrEdit[1] = u"Valores cambiantes en el listbox:"_s;
    t.terrEdit[2] = J(u"adici{oa}n/inserci{oa}n de una fila sobre la fila actualmente seleccionada.");
    t.terrEdit[3] = J(u"adici{oa}n/inserci{oa}n de una fila debajo de la fila actualmente seleccionada.");
    t.terrEdit[4] = J(u"duplicaci{oa}n de la fila realmente seleccionada.");
    // Put together from three parts and finished later: the first ends in a blank, the path
    // follows without quotation marks, and " o " waits for the shortcut. The finished paragraph
    // closes with the path and " o Ctrl-Z."
    t.terrEdit[5] = J(u"eliminaci{oa}n de las filas actualmente seleccionadas. Es posible hacerlo "
                      u"deshecho v{ia}a la entrada en el menubar ")
                    + EditUndoPath(in) + u" o "_s;
    t.terrEdit[6] = J(
        u"El drag-reorder s{oa}lo es posible cuando la edici{oa}n directa de los valores de los "
        u"listboxes est{aa} desactivada. Use la casilla de verificaci{oa}n en la zona debajo del "
        u"listbox para activar/desactivar el drag-reorder.");
    // A mark may sit in the middle of a word: "tama{nt}o" gives "tama", the entry for nt and "o".
    t.terrEdit[7] = J(
        u"Volver a clasificar seg{ua}n el tama{nt}o la tabla-anchura puede ser hecha "
        u"rat{oa}n-arrastrando las peque{nt}as parrillas entre las tablas en su base.");
    // Stops on "v{ia}a " with its blank, because the mouse gestures are appended directly behind
    // it.
    t.terrEdit[8] = J(
        u"La selecci{oa}n de varias l{ia}neas es posible usando SHIFT y las teclas de flecha "
        u"despu{ea}s de seleccionar una entrada. Tambi{ea}n puede ordenar el listbox haciendo "
        u"clic en la cabecera de las columnas (pero no se recomienda para la mayor{ia}a de los "
        u"archivos de backup). Un men{ua} contextual dentro del listbox est{aa} disponible "
        u"v{ia}a ");
    t.terrEdit[5] += u"Ctrl-Z."_s;
    // This ending holds marks of its own and needs its own J call; the call that built the first
    // half does not reach text added afterwards.
    t.terrEdit[8] += J(u"derecha-tecleo de rat{oa}n / Ctrl-tecleo de rat{oa}n.");

    // Entries 0 and 2 are lead-in lines ending in a colon: entry 1 is the paragraph to the first,
    // entries 3 and 4 are those to the second.
    t.terrUpload[0] = u"Subida desde el cuadro de lista directamente a la CS2:"_s;
    t.terrUpload[1] = J(
        u"para algunos tipos de archivos de backup, es posible transferir la entrada "
        u"seleccionada desde la zona principal del programa de edici{oa}n directamente a la CS2 "
        u"conectada. Para ello se requiere una conexi{oa}n UDP o TCP/IP establecida con la CS2. "
        u"Los cambios subidos tendr{aa}n efecto inmediatamente en la RAM de la CS2, pero para "
        u"tenerlos disponibles de nuevo para la descarga, hay que realizar una nueva copia de "
        u"seguridad interna en la propia CS2.");
    t.terrUpload[2] = J(u"Al mando de locomotoras y programaci{oa}n:");
    t.terrUpload[3] = J(
        u"s{oa}lo para locomotoras: muestra una ventana de programaci{oa}n M4 para el "
        u"veh{ia}culo seleccionado. En esta ventana el id del veh{ia}culo ya est{aa} introducido "
        u"y puede descargar las configuraciones disponibles de la regulaci{oa}n del motor "
        u"directamente del decodificador del veh{ia}culo. Esto requiere que el veh{ia}culo "
        u"est{ea} en la v{ia}a de programaci{oa}n de la CS2 y que exista una conexi{oa}n UDP o "
        u"TCP/IP con la CS2.");
    t.terrUpload[4] = J(
        u"s{oa}lo para locomotoras: muestra una ventana de mando para la locomotora "
        u"seleccionada. Esto requiere que el veh{ia}culo seleccionado est{ea} en las v{ia}as "
        u"conectadas a la CS2 y que exista una conexi{oa}n UDP o TCP/IP con la CS2. BRWD "
        u"intentar{aa} descargar autom{aa}ticamente el icono del veh{ia}culo.");

    // The escaped quotation marks belong to the displayed text. File names and extensions keep
    // their spelling; the sentences around them are what is translated.
    t.taskEdit[0] = J(
        u"La tarea de esta herramienta es ayudar a editar los archivos de backup de la m60213. "
        u"Estos archivos pueden ser exportados por la central digital 60213 \"CS2\" a una memoria "
        u"USB. Est{aa}n empaquetados en un solo archivo llamado \"backup.tgz\", ya que la 60213 es "
        u"un sistema basado en Linux. Desempaquetar \"backup.tgz\" entrega varios archivos con la "
        u"extensi{oa}n \".cs2\". Son simples archivos ASCII al estilo UNIX, con caracteres LF "
        u"como fin de l{ia}nea. Se pueden editar f{aa}cilmente, pero al guardarlos el formato del "
        u"archivo (l{ia}neas delimitadas por LF) no debe cambiar. Esta herramienta ofrece una "
        u"manera c{oa}moda de tratar la mayor{ia}a de las entradas de estos archivos \".cs2\" y "
        u"muestra la relaci{oa}n entre las entradas principales y sus subentradas.");
    // Speaks of "esta herramienta" instead of inserting in.appName, so this line is the same
    // whatever the program is called.
    t.taskEdit[1] = J(u"Se tratar{aa}n algunos expedientes de \".cs2\" d'una manera especial por "
                      u"esta herramienta:");
    // The words handed to Label are lookup keywords and must not be translated; the translation is
    // what Label returns. With the label "P" for "seite", the text reads "seite" (P). The labels
    // are joined between the J results, so braces in a label are not expanded by these calls.
    t.taskEdit[3] =
        J(u"El archivo \"gleisbild.cs2\" contiene informaci{oa}n sobre las definiciones del "
          u"dise{nt}o de la maqueta establecidas por el usuario en la \"CS2\". El listbox "
          u"principal del editor muestra ambos tipos de entradas, las del tipo \"seite\" (")
        + Label("seite", lang)
        + J(u") y las del tipo \"element\". Una entrada del tipo \"seite\" contiene normalmente "
            u"s{oa}lo los nombres de las p{aa}ginas de la maqueta y su orden (\"id\" y \"name\"), "
            u"listados en las dos columnas de la izquierda. Las entradas del tipo \"seite\" vienen "
            u"normalmente primero, seguidas de las del tipo \"element\". Una entrada del tipo "
            u"\"element\" tiene cuatro subentradas (\"id\", \"typ\", \"drehung\", \"artikel\"), "
            u"listadas en las columnas de la derecha. Para editar mejor la columna \"typ\", que "
            u"siempre se introduce en hexadecimal, esta herramienta genera tres columnas "
            u"adicionales: \"Seiten-ID (")
        + Label("Seiten-ID", lang) + u")\", \"X ("_s + Label("X", lang) + u")\" y \"Y ("_s
        + Label("Y", lang)
        + J(u")\". Los valores introducidos en estas columnas ser{aa}n usados por esta "
            u"herramienta para generar entradas correctas para la columna original \"typ\" de las "
            u"entradas del tipo \"element\".");
    t.taskEdit[5] = J(
        u"El archivo \"prefs.cs2\" contiene los ajustes de preferencias de la \"CS2\". Todas las "
        u"secciones del nivel principal se listar{aa}n en el listbox principal en el lado "
        u"izquierdo, y todas sus subentradas editables se listan en el listbox del lado derecho. "
        u"Compatible con el firmware CS2 1.2.5 o m{aa}s reciente.");
}

} // namespace helptexts
