#pragma once
// The 28-step speed table of an mfx loco decoder without any widget: the seven templates, the
// matching of a table against them, the steps a write sends and its refusals.
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mfxspeed {

constexpr int kSteps = 28;         // rows 0..27 are speed steps 1..28
constexpr int kTemplates = 7;

// Template n (0..6) as 28 values joined by ","; empty for any other n.
QString gmGetSpeedTableTemplate(qint64 n);

// The first template whose fields equal the texts of the table's value column, compared as
// texts (so "09" is not 9); -1 when none does.
int MatchingTemplate(const QStringList &values);

// One write of the table: speed step row (1..26) to element index row + 2.
struct StepWrite
{
    int row;
    qint64 index;
    qint64 value;
};

// The writes of the selected rows; the fixed rows 0 and 27, the empty cells and the negative
// numbers are left out (a selection of those only gives no write and no message). A fraction is
// cut toward zero (12.9 writes 12, -0.5 writes 0). False with a message (in the language
// `language`) when the selection holds no writable row or a selected writable row holds text
// that is no number, or a number above 255; then nothing may be written.
bool SelectedWrites(const QStringList &values, const QList<int> &selectedRows, qint64 language,
                    QList<StepWrite> *writes, QString *error);

// "Speed step 1 and 28 cannot be changed." in the given language.
QString TextInvalidLineSelected(qint64 language);

} // namespace mfxspeed
