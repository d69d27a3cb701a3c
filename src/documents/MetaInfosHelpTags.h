#pragma once
#include <QStringList>

// The help tags of the document window's task bar that are its own (the others come from the
// text catalogue): task buttons 0, 1, 2, 7, 8, 9 and the drag-reorder switch, in that order, in
// the language of the code (English for every code without texts of its own).
QStringList metaInfosHelpTags(qint64 language);
