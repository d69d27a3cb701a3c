#pragma once
// The heading row of a list. Plain, it is Qt's own. Set to wrap (SetWrapping), every heading is
// read whole in the column it has: a heading wider than its column is set on as many lines as it
// needs, words first, a word wider than the column split after a '-' or '/' inside it or with a
// hyphen of its own; the row grows to the tallest heading. The row takes the largest text size,
// from the list's own down to kSmallestSize, that splits the fewest words. A heading not shown on
// one line in the list's own size shows its whole text as a tool tip. Lists that stand side by
// side, row beside row, can share one heading height (ShareHeight), so their rows stay level
// whatever their headings need. The columns keep the widths their list gives them.
#include <QHeaderView>
#include <QPointer>
#include <QStringList>

#include <memory>

class ListHeading : public QHeaderView
{
    Q_OBJECT
public:
    // Below this size nobody can read a heading.
    static constexpr int kSmallestSize = 8;
    // The narrowest column a wrapping row allows (a list's own widths hold above it).
    static constexpr int kSmallestColumn = 10;

    explicit ListHeading(QWidget *parent = nullptr);

    bool Wrapping() const { return pWrapping; }
    void SetWrapping(bool on);
    // The lines a heading is shown on (one line, the heading itself, when not wrapping).
    QStringList ShownLines(int section) const;
    // The tool tip of a heading: its whole text where it is not shown on one line in the list's
    // size, else empty.
    QString SectionTip(int section) const;
    // The lists given keep one heading height: the tallest any of them needs.
    static void ShareHeight(const QList<ListHeading *> &headings);

    // Lays the headings out again for the current texts, column widths and the list's font;
    // returns whether the height changed. Runs by itself (soon after) when one of them changes;
    // code that sets a list's columns runs it at once.
    bool Refit();
    void RefitSoon();

    QSize sizeHint() const override;
    void setModel(QAbstractItemModel *model) override;

signals:
    // The height the row wants changed: the list lays itself out again.
    void HeightChanged();

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    bool viewportEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Group
    {
        QList<QPointer<ListHeading>> members;
    };
    // The room a heading's text has: its column (as far as the list shows it, where the list
    // does not scroll sideways) inside the style's margins.
    QRect labelRoom(int section) const;
    int sharedHeight() const;

    bool pWrapping = false;
    bool pFitting = false;
    bool pRefitPending = false;
    Qt::TextElideMode pPlainElide = Qt::ElideRight;   // the row's own, while not wrapping
    int pNeeded = 0;                 // height the headings need (0: the plain height)
    QList<QStringList> pLines;       // by section
    QList<bool> pTip;                // by section
    std::shared_ptr<Group> pGroup;
    QPointer<QAbstractItemModel> pModelSeen;
};

// Splits `text` into lines no wider than `room` in `metrics`: whole words where they fit, a
// word wider than the room after a '-' or '/' inside it, else with a hyphen added at the break
// (in scripts without blanks between words, between any two characters). `splits` counts the
// hyphens added.
QStringList HeadingLines(const QString &text, const QFontMetrics &metrics, int room, int *splits = nullptr);
