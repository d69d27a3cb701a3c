#pragma once
// The heading row of a list. Plain, it is Qt's own. Set to wrap (SetWrapping), every heading is
// read whole in the column it has: a heading wider than its column is set on the lines the
// program's one line breaker makes of it (BreakIntoLines), and the row grows to the tallest
// heading. The row takes the largest text size, from the list's own down to the smallest
// readable one, that breaks the fewest words (LargestFittingSize). A heading not shown on one line
// in the list's own size shows whole as its tool tip (the program's one rule, CaptionFit.h).
// Lists that stand side by side, row beside row, can share one heading height (ShareHeight), so
// their rows stay level whatever their headings need. The columns keep the widths their list
// gives them.
//
// The headings are laid out once for all the changes of a turn of the event loop (texts, column
// widths, the list's font): a list setting its columns one by one pays for one layout.
#include "app/ui/CaptionFit.h"

#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QStringList>

#include <memory>

class ListHeading : public QHeaderView, public HeadingLinesShown
{
    Q_OBJECT
public:
    // The narrowest column a wrapping row allows (a list's own widths hold above it).
    static constexpr int kSmallestColumn = 10;

    explicit ListHeading(QWidget *parent = nullptr);

    bool Wrapping() const { return pWrapping; }
    void SetWrapping(bool on);
    // The lines a heading is shown on (one line, the heading itself, when not wrapping).
    QStringList ShownLines(int section) const override;
    // The lists given keep one heading height: the tallest any of them needs.
    static void ShareHeight(const QList<ListHeading *> &headings);

    // Lays the headings out at once for the current texts, column widths and the list's font;
    // returns whether the height changed. Runs by itself (RefitSoon) after any of them changes.
    bool Refit();
    void RefitSoon();

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;

signals:
    // The height the row wants changed: the list lays itself out again.
    void HeightChanged();

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Group
    {
        QList<QPointer<ListHeading>> members;
    };
    // What the headings were laid out for: the list's text size, the room the list shows, and
    // by section its text, width and place (none for a hidden section).
    struct Layout
    {
        int pixels = 0;
        int shown = 0;
        QStringList texts;
        QList<int> sizes;
        bool operator==(const Layout &) const = default;
    };
    int sharedHeight() const;
    // The width of `text` in `metrics` as far as it matters for a room of `room` pixels,
    // measured once per text and size.
    int textWidth(const QString &text, const QFontMetrics &metrics, int pixels, int room);
    // The lines of a heading too wide for its room, broken once per text, room and size.
    const TextLines &brokenLines(const QString &text, const QFont &font, int room);

    bool pWrapping = false;
    bool pFitting = false;
    bool pRefitPending = false;
    Qt::TextElideMode pPlainElide = Qt::ElideRight;   // the row's own, while not wrapping
    int pNeeded = 0;                 // height the headings need (0: the plain height)
    QList<QStringList> pLines;       // by section
    Layout pLaidFor;
    std::shared_ptr<Group> pGroup;
    QPointer<QAbstractItemModel> pModelSeen;
    QFont pMeasuredFace;             // the typeface of pWidths and pBroken, set in one pixel
    QHash<QString, int> pWidths;     // by text, at pWidthsPixels
    int pWidthsPixels = 0;
    QHash<QString, TextLines> pBroken;
};
