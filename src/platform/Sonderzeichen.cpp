/*
 * Keeps a set of shared, writable strings and fills them with plain ASCII text: a line feed, an
 * asterisk, or one or two letters. They start out empty, and one call to the init function gives
 * them all their values, so it has to run before anything reads them.
 */
#include "platform/Sonderzeichen.h"

namespace Sonderzeichen {

// Null strings until the init function assigns them; a reader that comes earlier gets empty text
// and no error.
QString cCR;
QString cCmdSign;
QString cDegree;
QString cDot;
QString cGAa;
QString cGAe;
QString cGAg;
QString cGAO;
QString cGEa;
QString cGEg;
QString cGOe;
QString cGUa;
QString cGUe;
QString ckaa;
QString ckac;
QString ckae;
QString ckag;
QString ckalige;
QString ckan;
QString ckao;
QString ckccedille;
QString ckea;
QString ckec;
QString cked;
QString ckeg;
QString ckia;
QString ckic;
QString ckid;
QString cknt;
QString ckoa;
QString ckoc;
QString ckoe;
QString ckog;
QString ckon;
QString ckoo;
QString ckua;
QString ckue;
QString ckug;
QString csz;

// Takes no input and keeps no state of its own, so a second call just puts the same values back,
// undoing any change made to the strings in between.
void InitSonderzeichen()
{
    // Plain QString assignments of short literals: nothing here can fail short of running out
    // of memory, so there is no error path to report.
    cCR = QStringLiteral("\n");
    cCmdSign = QStringLiteral("A");
    cDegree = QStringLiteral("*");
    // Same text as cDegree, so the two cannot be told apart by value.
    cDot = QStringLiteral("*");
    cGAa = QStringLiteral("A");
    // Only the first letter is a capital, so within an all-capitals word this gives mixed case.
    cGAe = QStringLiteral("Ae");
    cGAg = QStringLiteral("A");
    cGAO = QStringLiteral("A");
    cGEa = QStringLiteral("E");
    cGEg = QStringLiteral("E");
    cGOe = QStringLiteral("Oe");
    cGUa = QStringLiteral("U");
    cGUe = QStringLiteral("Ue");
    ckaa = QStringLiteral("a");
    ckac = QStringLiteral("a");
    ckae = QStringLiteral("ae");
    ckag = QStringLiteral("a");
    // Equal to ckae, and two characters long: code that counts positions must not assume one
    // character per string.
    ckalige = QStringLiteral("ae");
    ckan = QStringLiteral("a");
    ckao = QStringLiteral("a");
    ckccedille = QStringLiteral("c");
    ckea = QStringLiteral("e");
    ckec = QStringLiteral("e");
    cked = QStringLiteral("e");
    ckeg = QStringLiteral("e");
    ckia = QStringLiteral("i");
    ckic = QStringLiteral("i");
    ckid = QStringLiteral("i");
    cknt = QStringLiteral("n");
    ckoa = QStringLiteral("o");
    ckoc = QStringLiteral("o");
    ckoe = QStringLiteral("oe");
    ckog = QStringLiteral("o");
    ckon = QStringLiteral("o");
    ckoo = QStringLiteral("o");
    ckua = QStringLiteral("u");
    ckue = QStringLiteral("ue");
    ckug = QStringLiteral("u");
    csz = QStringLiteral("ss");
}

} // namespace Sonderzeichen
