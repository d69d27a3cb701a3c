#pragma once
// Shared by the help-text files of each language; not for use outside them.
#include "tools/HelpTexts.h"

#include <QStringView>

namespace helptexts {

// Expands the special-character marks of a text: "{ea}" becomes Sonderzeichen::ckea, "{Oe}"
// Sonderzeichen::cGOe and so on (the entry name without its leading "c"/"ck"), joined with the
// entries' current values. A brace that opens no known mark stays as it is.
QString J(QStringView text);

// The label of a config-file keyword in the language (empty when the language has none).
QString Label(const char *keyword, qint64 language);

// The Edit menu path of the removal text: Edit caption, ">", Undo caption.
QString EditUndoPath(const HelpTextInputs &in);

// Each language's own texts. Every one sets the captions of tabs 0 and 1, terrEdit 0 to 8,
// terrUpload 0 to 4 and taskEdit 0, 1, 3 and 5; French and German also replace the version
// notes, German the repacking guide.
void English(HelpTexts &t, const HelpTextInputs &in);
void French(HelpTexts &t, const HelpTextInputs &in);
void German(HelpTexts &t, const HelpTextInputs &in);
void Italian(HelpTexts &t, const HelpTextInputs &in);
void Dutch(HelpTexts &t, const HelpTextInputs &in);
void Spanish(HelpTexts &t, const HelpTextInputs &in);
void Portuguese(HelpTexts &t, const HelpTextInputs &in);

QStringList VersionLabels();
QStringList EnglishVersionNotes();
QString EnglishRepack();

inline const char *const kCygwinSite = "https://www.cygwin.com";

} // namespace helptexts
