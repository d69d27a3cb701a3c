#pragma once
#include <QString>

// The special characters that localised texts are joined from, and the line break.
// Every entry is empty until InitSonderzeichen runs (once, while the application object is
// constructed); from then on each holds an ASCII transliteration of the letter it stands for,
// so a text joined as "r" + ckue + "ckw" + ckae + "rts" reads "rueckwaerts".
// Entry names: c, then G (capital) or k (small), then the base letter and its mark.
namespace Sonderzeichen {

extern QString cCR;       // line break: a single line feed
extern QString cCmdSign;  // command-key sign
extern QString cDegree;   // degree sign
extern QString cDot;      // middle dot (the changed-content mark of window titles)
extern QString cGAa;      // A acute
extern QString cGAe;      // A umlaut
extern QString cGAg;      // A grave
extern QString cGAO;      // A ring
extern QString cGEa;      // E acute
extern QString cGEg;      // E grave
extern QString cGOe;      // O umlaut
extern QString cGUa;      // U acute
extern QString cGUe;      // U umlaut
extern QString ckaa;      // a acute
extern QString ckac;      // a circumflex
extern QString ckae;      // a umlaut
extern QString ckag;      // a grave
extern QString ckalige;   // ae ligature
extern QString ckan;      // a tilde
extern QString ckao;      // a ring
extern QString ckccedille; // c cedilla
extern QString ckea;      // e acute
extern QString ckec;      // e circumflex
extern QString cked;      // e diaeresis
extern QString ckeg;      // e grave
extern QString ckia;      // i acute
extern QString ckic;      // i circumflex
extern QString ckid;      // i diaeresis
extern QString cknt;      // n tilde
extern QString ckoa;      // o acute
extern QString ckoc;      // o circumflex
extern QString ckoe;      // o umlaut
extern QString ckog;      // o grave
extern QString ckon;      // o tilde
extern QString ckoo;      // o stroke
extern QString ckua;      // u acute
extern QString ckue;      // u umlaut
extern QString ckug;      // u grave
extern QString csz;       // sharp s

// Gives every entry its text. Called once by the application object's constructor.
void InitSonderzeichen();

} // namespace Sonderzeichen
