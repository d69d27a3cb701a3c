/*
 * Turns rows of a ListRows into clipboard text without changing the list. CVListText picks the
 * rows and has CVListLine format each one, while ValueSequenceText reads one column by itself.
 * Both return false before touching the output text when there is nothing to export.
 */
#include "mfx/form/MfxExports.h"

#include "app/ListRows.h"

namespace mfxexport {

namespace {

// The number a text begins with (an optional sign, then digits); 0 when it begins with none.
qint64 leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+'))
        negative = t.at(i++) == u'-';
    qint64 value = 0;
    bool any = false;
    for (; i < t.size() && t.at(i).isDigit() && t.at(i).unicode() < 128; ++i) {
        any = true;
        // Stops adding digits once the value reaches 2^58, so the multiplication by ten stays
        // inside 64 bits; the remaining digits are still skipped.
        if (value < (Q_INT64_C(1) << 58))
            value = value * 10 + (t.at(i).unicode() - u'0');
    }
    return any ? (negative ? -value : value) : 0;
}

} // namespace

QString CVListLine(const ListRows &list, int row, qint64 cv, qint64 indexOffset)
{
    // With "5 (05h)" in cell 0 and an offset of 16, the index shown is 21.
    QString line = QStringLiteral("CV ") + QString::number(cv) + QStringLiteral(", Idx ") +
                   QString::number(leadingNumber(list.Cell(row, 0)) + indexOffset) + QStringLiteral(" =");
    for (int c = 1; c < list.ColumnCount(); ++c)
        line += u'\t' + list.Cell(row, c);
    return line;
}

bool CVListText(const ListRows *list, qint64 cv, qint64 indexOffset, QString *text)
{
    if (!list || list->RowCount() <= 0)
        return false;
    if (list->SelCount() > 1) {
        QString out;
        for (int r : list->SelectedRows())
            out += CVListLine(*list, r, cv, indexOffset) + QStringLiteral("\r\n");
        *text = out;
        return true;
    }
    // One selected row or none ends up here; a current index of -1 or one past the last row
    // exports nothing.
    const int row = list->ListIndex();
    if (row < 0 || row >= list->RowCount())
        return false;
    *text = CVListLine(*list, row, cv, indexOffset);
    return true;
}

bool ValueSequenceText(const ListRows *list, qint64 column, QString *text)
{
    if (!list || list->RowCount() <= 0 || column < 0 || column >= list->ColumnCount())
        return false;
    QString out = u'(' + list->Cell(0, int(column));
    const int rows = list->RowCount();
    for (int r = 1; r < rows; ++r)
        out += u',' + list->Cell(r, int(column));
    *text = out + u')';
    return true;
}

} // namespace mfxexport
