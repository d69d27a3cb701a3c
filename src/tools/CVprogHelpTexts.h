#pragma once
#include <QString>

// The texts of the help window on mfx CV programming for one user-interface language: French,
// German, Italian and Dutch have their own, every other code gets the English ones.
struct CVprogHelpTexts
{
    QString title;          // the language's word for help, then the first tab's caption in quotes
    QString tabCaptions[2]; // CV programming, using the mouse
    QString speedTable[12]; // the mouse gestures of the speed-table graphic
    QString m4cv[4];        // the rules of mfx CV programming

    static CVprogHelpTexts For(qint64 language);
};
