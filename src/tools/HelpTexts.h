#pragma once
#include <QString>
#include <QStringList>

// The texts of the help window for one user-interface language, built afresh on every call:
// the title, the tab captions, the labels of the pages "What to edit", "Using the editor" and
// "Upload", the repacking guide and the news page (the version history, newest first).
// French, German, Italian, Dutch, Spanish and Portuguese have texts of their own; every other
// language code gets the English ones. The raw sending page is not here: its text belongs to
// the raw sending window.
//
// What the texts take from elsewhere is passed in, so they can be built without any window:
// the menu captions as the menu bar shows them now.
struct HelpTextInputs
{
    qint64 language = 0;      // set by For from App::gLanguage
    QString appName;
    QString helpMenuCaption;  // the Help menu
    QString newsItemCaption;  // Help > News..., ends in "..."
    QString editMenuCaption;  // the Edit menu
    QString editUndoCaption;  // Edit > Undo
};

struct HelpTexts
{
    static constexpr int kPages = 6;
    static constexpr int kVersions = 11;

    QString title;
    QString tabCaptions[kPages];
    QString taskEdit[6];   // page 0; elements 2 and 4 are the fixed file-name headings
    QString terrEdit[9];   // page 1
    QString terrUpload[6]; // page 2
    QString repack;        // page 3
    QStringList versionLabels; // oldest first
    QStringList versionNotes;  // the note of each label, same index
    QString news;          // page 5, built from the two lists

    static HelpTexts For(const HelpTextInputs &in);

    // The page text of the version history: newest entry first, each its label, a line feed,
    // its note and two line feeds.
    static QString NewsPage(const QStringList &labels, const QStringList &notes);
    // A menu caption as text: the keyboard-accelerator marks ("&") taken out, "&&" kept as "&".
    static QString PlainCaption(const QString &caption);
};
