#pragma once
#include <QList>
#include <QString>

// One entry of the "Open recent file" menu: the file's full path (its tag) and the caption the
// menu shows. Blank entries have neither; the menu hides them.
struct RecentFileEntry
{
    QString tag;
    QString caption;
    bool visible = true;
    bool enabled = true;
};

// The entries of the "Open recent file" menu, newest first. The list never shrinks during a run:
// entries are blanked, never removed. Paths that differ only in letter case count as one.
class RecentFileList
{
public:
    // The highest entry count a stored setting may ask for: beyond the preferences window's
    // choices (255), as a hand-edited file may hold, and still a menu and a pop-up of bounded size.
    static constexpr qint64 kMaxCount = 1024;

    RecentFileList();

    const QList<RecentFileEntry> &entries() const { return mEntries; }
    qsizetype size() const { return mEntries.size(); }
    bool exists(qsizetype index) const { return index >= 0 && index < mEntries.size(); }
    QString tag(qsizetype index) const { return exists(index) ? mEntries.at(index).tag : QString(); }
    QString caption(qsizetype index) const
    {
        return exists(index) ? mEntries.at(index).caption : QString();
    }

    // Enters a path: on top it becomes entry 0 (an existing entry moves up, a full list drops its
    // entry at limit-1); otherwise it is appended after the filled entries while fewer than
    // `limit` are filled. An empty path changes nothing.
    void add(const QString &path, bool onTop, qint64 limit);
    // Blanks every entry and shows `placeholder` on entry 0.
    void clearAll(const QString &placeholder);
    // Before the menu shows: entries below `limit` are enabled when they hold a path and visible
    // when their caption is not empty; entries at or above it keep their state.
    void refresh(qint64 limit);

    // Caption for a path: its file name, or the whole path when it has none.
    static QString captionFor(const QString &path);

private:
    void receive(qsizetype index, const QString &path);
    void shiftDown(qsizetype from);

    QList<RecentFileEntry> mEntries;
};
