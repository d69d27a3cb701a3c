#pragma once
#include <QString>

// One of the program's own texts in the eleven menu languages, in the order of their codes
// (0 English, 1 French, 2 German, 3 Italian, 4 Dutch, 5 Swedish, 6 Spanish, 7 Danish,
// 8 Portuguese, 9 Norwegian, 11 Japanese).
struct LanguageWords
{
    QString en, fr, de, it, nl, sv, es, da, pt, no, ja;
};

// The wording for a language code; every code without a language of its own gets English.
inline QString PickLanguage(qint64 language, const LanguageWords &w)
{
    switch (language) {
    case 1: return w.fr;
    case 2: return w.de;
    case 3: return w.it;
    case 4: return w.nl;
    case 5: return w.sv;
    case 6: return w.es;
    case 7: return w.da;
    case 8: return w.pt;
    case 9: return w.no;
    case 11: return w.ja;
    default: return w.en;
    }
}
