// The French help texts, with the French version notes; the repacking guide stays English.
#include "tools/HelpTextsLanguages.h"

using namespace Qt::StringLiterals;

namespace helptexts {

// Fills t in place with the French wording, slot by slot, and returns nothing. Accented text is
// written with brace marks such as {ea} and passed through J, while text without marks is a _s
// literal. The parts that vary, namely the undo menu path, the application name and the column
// labels, depend on in and are joined on outside J. Two of the editor texts are begun first and
// finished further down, so the order of statements matters. Slots not assigned here, such as
// taskEdit[2], taskEdit[4] and repack, keep what t already held.
void French(HelpTexts &t, const HelpTextInputs &in)
{
    // Needed for the gleisbild.cs2 text alone, which asks Label for four words in this language:
    // seite, Seiten-ID, X and Y.
    const qint64 lang = in.language;
    // A mark sits inside the word with no extra spaces, so {ag} {ea}diter reads "à éditer". A
    // plain _s literal does not go through J and would keep its braces, so giving such a text its
    // first mark also means wrapping it in J.
    t.tabCaptions[0] = J(u"Ce qui {ag} {ea}diter");
    t.tabCaptions[1] = J(u"Utilisant les tables de {ea}dition");

    // The compiler glues the adjacent literals into one before J sees them and puts nothing in
    // between. That is why each piece ends in its own space: without the one after "le listbox",
    // the next word would run on as "listboxprincipal".
    t.terrEdit[0] = J(
        u"La plupart des valeurs du backup-dossier choisi seront pr{ea}sent{ea}es dans le listbox "
        u"principal. Ces valeurs peuvent avoir des sous-entr{ea}es associ{ea}es, qui seront "
        u"affich{ea}es dans un deuxi{eg}me listbox sur le c{oc}t{ea} droit, d{eg}s qu'un "
        u"{ea}l{ea}ment du listbox principal est choisi par l'utilisateur. La largeur des colonnes "
        u"peut {ec}tre chang{ea}e en la tra{ic}nant avec la souris, par exemple pour voir les "
        u"textes de traduction affich{ea}s dans les en-t{ec}tes des listboxes.");
    t.terrEdit[1] = u"Editier le listbox:"_s;
    // Slots 2 to 5 hold the row actions in a fixed order: insert above, insert below, duplicate,
    // delete. The German and Italian functions fill the same numbers with the same meanings. Only
    // the index ties a text to its action, so swapping 2 and 3 would still compile and describe
    // the wrong one.
    t.terrEdit[2] = J(u"s'ajouter/insertion d'une rang{ea}e au-dessus de la rang{ea}e actuellement choisie.");
    t.terrEdit[3] = J(u"s'ajouter/insertion d'une rang{ea}e au-dessous de la rang{ea}e actuellement choisie.");
    t.terrEdit[4] = J(u"duplication de la rang{ea}e actuellement choisie.");
    // Built in pieces because the menu path is not fixed. The first literal ends with an opening
    // quote and the one after the path starts with the closing quote, so for a path P the text
    // runs: "P" ou, followed by a space. It stays an unfinished sentence until the shortcut is
    // appended below.
    t.terrEdit[5] = J(u"{ea}limination des rang{ea}es actuellement choisies. Il est possible de "
                      u"d{ea}fait ceci par l'interm{ea}diaire du \"")
                    + EditUndoPath(in) + u"\" ou "_s;
    t.terrEdit[6] = J(
        u"Drag-reorder est possible seulement quand l'en ligne-{ea}dition des valeurs des "
        u"listboxes est d{ea}sactiv{ea}e. Utilisez la case {ag} cocher dans la zone au-dessous du "
        u"listbox pour activer/d{ea}sactiver drag-reorder.");
    t.terrEdit[7] = J(
        u"Remettre {ag} la c{oc}te la table-largeur peut {ec}tre fait souris-en tra{ic}nant les "
        u"petits grils entre les tables {ag} leur r{ea}sultat.");
    // Ends in "de" and a space on purpose: the mouse gesture that completes the sentence is
    // appended a few lines further on.
    t.terrEdit[8] = J(
        u"La s{ea}lection de plusieurs lignes est possible avec SHIFT et les touches "
        u"fl{ea}ch{ea}es apr{eg}s avoir choisi une entr{ea}e. Vous pouvez aussi trier le listbox "
        u"en cliquant dans l'en-t{ec}te des colonnes (mais ce n'est pas recommand{ea} pour la "
        u"plupart des backup-dossiers). Un menu contextuel dans le listbox est disponible par "
        u"l'interm{ea}diaire de ");
    // These two appends must come after the plain assignments to slots 5 and 8, which would
    // otherwise overwrite them. With both steps done, slot 5 ends in "ou Ctrl-Z." and slot 8 names
    // the right click or Ctrl click. Because += adds to what is there, running just these lines
    // twice would repeat the endings.
    t.terrEdit[5] += u"Ctrl-Z."_s;
    t.terrEdit[8] += J(u"c{oc}t{ea} droit-souris-clic / Ctrl-souris-clic.");

    // Slots 0 and 2 are headings that end in a colon. Slot 1 explains the upload named by heading
    // 0, while slots 3 and 4 explain the programming window and the control window named by
    // heading 2.
    t.terrUpload[0] = J(u"T{ea}l{ea}chargement dans la liste directement {ag} la CS2:");
    t.terrUpload[1] = J(
        u"pour certains types de fichiers de sauvegarde (backup-dossiers), il est possible au "
        u"sein de la principale zone de liste d'{ea}dition de t{ea}l{ea}charger la ou les lignes "
        u"choisies directement dans la CS2 connect{ea}e. Pour cela, une connexion UDP ou TCP/IP "
        u"{ea}tablie avec la CS2 est n{ea}cessaire. Les modifications t{ea}l{ea}charg{ea}es "
        u"prennent effet imm{ea}diatement dans la RAM de la CS2, mais pour qu'elles soient de "
        u"nouveau disponibles au t{ea}l{ea}chargement, vous devez faire une nouvelle sauvegarde "
        u"interne dans la CS2 elle-m{ec}me.");
    t.terrUpload[2] = u"Commandant / programmation:"_s;
    t.terrUpload[3] = J(
        u"seulement pour les locomotives: afficher une fen{ec}tre M4-programmation pour le "
        u"v{ea}hicule choisi. Dans cette fen{ec}tre, l'identifiant du v{ea}hicule est d{ea}j{ag} "
        u"entr{ea} et vous pouvez alors t{ea}l{ea}charger directement les configurations de "
        u"r{ea}gulation du moteur disponibles dans le d{ea}codeur du v{ea}hicule. Cela exige que "
        u"le v{ea}hicule soit plac{ea} sur la voie de programmation de la CS2 et qu'une connexion "
        u"UDP ou TCP/IP avec la CS2 soit {ea}tablie.");
    // The name BRWD is written out in this sentence. A different in.appName therefore changes
    // taskEdit[1] but not this text.
    t.terrUpload[4] = J(
        u"seulement pour les locomotives: afficher une fen{ec}tre commandant de la locomotive "
        u"s{ea}lectionn{ea}e. Cela exige que le v{ea}hicule s{ea}lectionn{ea} soit plac{ea} sur "
        u"les voies reli{ea}es {ag} la CS2 et qu'une connexion UDP ou TCP/IP avec la CS2 soit "
        u"{ea}tablie. BRWD essaiera de t{ea}l{ea}charger automatiquement l'ic{oc}ne du "
        u"v{ea}hicule.");

    t.taskEdit[0] = J(
        u"La t{ac}che de cet outil est d'aider {ag} {ea}diter les backup-dossiers du m60213. Ces "
        u"dossiers peuvent {ec}tre export{ea}s par la centrale num{ea}rique 60213 sur une cl{ea} "
        u"USB. Ils sont emball{ea}s dans un seul dossier nomm{ea} \"backup.tgz\", puisque le 60213 "
        u"est un syst{eg}me bas{ea} sur Linux. D{ea}baller \"backup.tgz\" livre plusieurs dossiers "
        u"avec l'extension \".cs2\". Ce sont de simples dossiers ASCII dans le style UNIX, avec "
        u"des caract{eg}res LF comme fins de ligne. Ils peuvent {ec}tre {ea}dit{ea}s facilement, "
        u"mais en les sauvegardant, le format du dossier (lignes d{ea}limit{ea}es par LF) ne doit "
        u"pas changer. Cet outil offre une mani{eg}re commode de traiter la plupart des entr{ea}es "
        u"de ces dossiers \".cs2\" et montre la relation entre les entr{ea}es principales et leurs "
        u"sous-entr{ea}es.");
    // The application name is added after J has returned, so braces in a name would not be taken
    // for accent marks. The colon is joined on last to lead into the file descriptions.
    t.taskEdit[1] = J(u"Quelques dossiers de \".cs2\" seront trait{ea}s d'une mani{eg}re sp{ea}ciale par ")
                    + in.appName + u":"_s;
    // One sentence chain cut wherever a translated label goes in. Each cut leaves a bracket open
    // that the next literal closes: if Label gives L for "X", the reader sees "X (L)". Moving a
    // piece means moving its bracket and escaped quote too. The words seite, element, typ, drehung
    // and artikel are quoted as they stand in the CS2 file and must not be translated; the
    // translation belongs in the brackets.
    t.taskEdit[3] =
        J(u"Le dossier \"gleisbild.cs2\" contient des informations sur les d{ea}finitions du "
          u"r{ea}seau dans la \"CS2\". Le listbox principal de l'{ea}diteur montre les deux types "
          u"d'entr{ea}es, celles du type \"seite\" (")
        + Label("seite", lang)
        + J(u") et celles du type \"element\". Une entr{ea}e du type \"seite\" contient "
            u"d'habitude seulement les noms des pages du r{ea}seau et leur ordre d'index (\"id\" "
            u"et \"name\"), list{ea}s dans les deux colonnes de gauche. Les entr{ea}es du type "
            u"\"seite\" viennent d'habitude d'abord, suivies de celles du type \"element\". Une "
            u"entr{ea}e du type \"element\" a quatre sous-entr{ea}es (\"id\", \"typ\", "
            u"\"drehung\", \"artikel\"), list{ea}es dans les colonnes de droite. Pour mieux "
            u"{ea}diter la colonne \"typ\", qui est toujours entr{ea}e en hexad{ea}cimal, cet "
            u"outil produit trois colonnes suppl{ea}mentaires: \"Seiten-ID (")
        + Label("Seiten-ID", lang) + u")\", \"X ("_s + Label("X", lang) + u")\" et \"Y ("_s
        + Label("Y", lang)
        + J(u")\". Les valeurs entr{ea}es dans ces colonnes seront utilis{ea}es par cet outil "
            u"pour produire des entr{ea}es correctes pour la colonne \"typ\" des entr{ea}es du "
            u"type \"element\".");
    t.taskEdit[5] = J(
        u"Le dossier \"prefs.cs2\" contient les arrangements de pr{ea}f{ea}rences de la \"CS2\". "
        u"Toutes les sections du niveau principal seront list{ea}es dans le listbox principal sur "
        u"le c{oc}t{ea} gauche, et toutes leurs sous-entr{ea}es modifiables sont list{ea}es dans "
        u"le listbox sur le c{oc}t{ea} droit. Compatible avec le firmware CS2 1.2.5 ou plus "
        u"r{ea}cent.");

    t.versionNotes = {
        J(u"En oct. 2009 le format du dossier \"prefs.cs2\" a un peu chang{ea}: le m{ea}ta-tag "
          u"\"lokId\" a {ea}t{ea} remplac{ea} par le nouveau m{ea}ta-tag \"name\". Au d{ea}but de "
          u"2010 il est devenu clair que les backup-dossiers ne contiendront plus de valeurs "
          u"z{ea}ro inutiles, pour gagner du temps lors de l'emballage, du transfert par USB et du "
          u"r{ea}emballage. Ainsi depuis la version 0.11 cet outil affiche les valeurs qui n'ont "
          u"pas {ea}t{ea} export{ea}es comme des cellules vides, et il n'{ea}crit plus de telles "
          u"cellules vides dans le dossier. Par cons{ea}quent cet outil est compatible seulement "
          u"avec les backup-dossiers du firmware CS2 v1.3.0 ou plus r{ea}cent!"),
        J(u"Ajout{ea} des fen{ec}tres Keyboard pour les accessoires MM2 et DCC, pour mieux observer "
          u"les donn{ea}es entrantes (et pour une petite possibilit{ea} de commuter des "
          u"accessoires)."),
        J(u"Ajout{ea} la fen{ec}tre 'Sp{ea}cialement pour CS2' pour demander les 'Status "
          u"channels'. Corrig{ea} la r{ea}ponse {ag} l'arr{ec}t d'urgence des locomotives. "
          u"D{ea}bogu{ea} le d{ea}calage d'adresse des d{ea}codeurs DCC de locomotive. "
          u"\"Portugu{ec}s\" ajout{ea}."),
        J(u"Ajout{ea} la fen{ec}tre 'M4-CV-Editing', accessible, si une locomotive mfx/M4 est "
          u"choisie, par le nouveau bouton 'CV' dans une fen{ec}tre d'{ea}dition "
          u"'lokomotive.cs2'. \"Dansk\" et \"Norsk\" ajout{ea}s."),
        J(u"Ajout{ea} les CS2-dossiers des r{ea}pertoires 'gleisbilder' (gleisbildseite) et "
          u"'lokcvs', et les dossiers 'automatik' et 'geraete' pour la compatibilit{ea} avec le "
          u"firmware v2.0.1."),
        J(u"Ajout{ea} le chargement de dossiers sur la CS2 directement. L'ic{oc}ne de la "
          u"locomotive sera t{ea}l{ea}charg{ea}e de la CS2 quand une fen{ec}tre de commande de "
          u"locomotive est ouverte. Fen{ec}tre s{ea}par{ea}e pour activer les "
          u"Memory-itin{ea}raires."),
        J(u"Ajout{ea} le t{ea}l{ea}chargement des entr{ea}es de locomotives choisies directement "
          u"vers la CS2 par la connexion UDP ou TCP/IP. Affichage du carburant actuel si le "
          u"d{ea}codeur le signale et si la locomotive est command{ea}e par la CS2."),
        J(u"Ajout{ea} une fen{ec}tre chronom{eg}tre. Le chronom{eg}tre peut {ec}tre "
          u"d{ea}clench{ea} par des capteurs de r{ea}troaction. Support du nouveau ZazuD88 "
          u"ajout{ea}. BRWD r{ea}pond maintenant aux pings de la CS2."),
        J(u"Converti en application 64 bits. Support TCP/IP ajout{ea}. Beaucoup plus "
          u"d\u2019acc{eg}s {ag} la programmation mfx/M4-ConfigSpace ajout{ea}."),
        J(u"T{ea}l{ea}chargement des dossiers chang{ea} en acc\u00e8s http-1.1 synchrone. "
          u"zlibModule pr{ea}t pour 64 bits. Accepte des ic{oc}nes de locomotive CS3 plus grandes "
          u"avec canal alpha. La fen{ec}tre de commande de locomotive r{ea}cup{eg}re l'{ea}tat "
          u"stop/go de l'appareil {ag} son ouverture. Fen{ec}tre 'Sp{ea}cialement pour CS2' "
          u"am{ea}lior{ea}e, avec plus d'articles de menu contextuel. Menu 'Fen{ec}tre' "
          u"am{ea}lior{ea}."),
        J(u"Connect{ea} {ag} une CS3, la recherche des ic{oc}nes de locomotive inclut les cl{ea}s "
          u"USB et les m{ea}dias flash ins{ea}r{ea}s. Plus de possibilit{ea}s de "
          u"t{ea}l{ea}chargement pour la CS3: la demande du flux de donn{ea}es de configuration par "
          u"la commande 0x20 et les demandes JSON.  L'article de menu 'Fichier > Ouvrir' "
          u"interpr{eg}te maintenant les fichiers texte au format JSON.  Fen{ec}tres de "
          u"capteur:\u00a0l'identifiant d'appareil (Ger{ae}tekenner-ID) est maintenant "
          u"modifiable. Fen{ec}tre 'Sp{ea}cialement pour CS2': le bouton 'PingAll' r{ea}cup{eg}re "
          u"maintenant les canaux de configuration automatiquement apr{eg}s une attente de "
          u"500 ms. Programmation mfx/M4: une erreur d'ann{ea}e bissextile a {ea}t{ea} "
          u"corrig{ea}e. Ic{oc}nes de fonctions ajout{ea}es. Pupitres de conduite du monde de jeu "
          u"('Zuzizuviru-Fahrpulte') r{ea}gl{ea}s sur CS3 v2.5.1(0). Mai 2026: "
          u"l'interpr{ea}tation du dossier CS3 'devs.json' a {ea}t{ea} mise {ag} jour, et "
          u"plusieurs fen{ec}tres recevant le m{ec}me genre de flux de donn{ea}es sont "
          u"{ea}vit{ea}es."),
    };
}

} // namespace helptexts
