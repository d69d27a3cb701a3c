#pragma once
// The texts of the mfx window as data (resources/mfx/language/*.tsv): the window's own text
// functions, the language blocks, the common caption rows and the pop-up rows that are words.
// A text is written as its pieces joined by " + ":
//   "literal"                       the literal, byte for byte
//   {ckae}, `ckae`                  a special-character string (Sonderzeichen) by its name
//   `LanguageTextX`, `LanguageTextX`("K")   a text function of the window, with its argument
//   `App.LanguageStringX`, `App.LanguageStringPreferences`(false)   a shared text
//   argument                        the argument of the text function being built
//   U+030A                          one character by its code point
//   caption of `Name(3)`, text of `Name`, help tag of `Name(i)`    what a control shows now
//   navigation caption 2, device name, separator (the decimal separator), #i+1 (a number)
// Everything but the control and navigation pieces is resolved here; those go to a lookup.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace mfxlang {

// The language code a table keys its texts by: the code itself when the table has texts for it,
// else 0 (English).
struct CodedText
{
    qint64 code = 0;
    QString text;
};

// One row of a language block.
struct BlockRow
{
    int row = 0;
    QString text;
};

// One row of the common captions.
struct CommonRow
{
    QString target;      // control name, "nav" or "window"
    int index = -1;      // member index; -2: the loop index i; -1: no index
    QString property;    // caption, text, helptag, nav:N, heading:N, cell:R:C, op
    QString text;        // expression (for op: the operation's name)
    QString when;        // all, 2, !2, 1,11, !1,11 ...
    QString loop;        // loop label "name:first..last" (empty: no loop)
    int line = 0;
    // Whether the row applies to a language code.
    bool AppliesTo(qint64 language) const;
};

struct Tables
{
    QHash<QString, QList<CodedText>> texts;          // function -> texts by code
    QHash<qint64, QList<BlockRow>> blocks;           // language code -> rows in order
    QList<CommonRow> common;
    QHash<QString, QHash<qint64, QStringList>> popups;   // kind -> code -> row expressions
    QStringList errors;
};

// The tables of a folder (read once for the default folder, resources/mfx/language).
Tables ReadTables(const QString &folder);
const Tables &DefaultTables();

// What an expression needs of the window: a control's caption, text or help tag ("caption",
// "text", "helptag"; name and index, index -1 for a control without one; false when the window
// has no such control and knows no text for it), and navigation caption k.
struct Lookup
{
    std::function<bool(const QString &what, const QString &name, int index, QString *text)> control;
    std::function<QString(int row)> navigation;
    QString deviceName;
    int loopIndex = 0;
    // Set by Evaluate when a piece named a control the lookup does not know.
    bool missing = false;
    // Texts given to controls the form does not have (yet), by "what|name|index", so that a
    // copy of them reads what they would show.
    QHash<QString, QString> absent;
    static QString Key(const QString &what, const QString &name, int index)
    {
        return what + u'|' + name + u'|' + QString::number(index);
    }
};

// Evaluates an expression for App::gLanguage. `argument` stands for the word argument.
QString Evaluate(const QString &expression, Lookup *lookup = nullptr, const QString &argument = {});

// A text function of the window by its topic name ("LanguageTextInfo") for App::gLanguage;
// the argument of the two that take one. Unknown names give an empty text.
QString Text(const QString &function, const QString &argument = {});
// The same for a given language code (for tests and dumps).
QString TextFor(const QString &function, qint64 language, const QString &argument = {});
// The names of the text functions in the tables.
QStringList TextFunctions();

// The rows of a word pop-up ("movement", "crossfade", "mast0", "mast1", "versionrows") for
// App::gLanguage (rows of English for a code without rows of its own).
QStringList PopupRows(const QString &kind);

// The language block of a code: its own rows, or the English ones.
const QList<BlockRow> &Block(qint64 language);

} // namespace mfxlang
