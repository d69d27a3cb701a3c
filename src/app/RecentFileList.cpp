#include "app/RecentFileList.h"

#include <QFileInfo>

RecentFileList::RecentFileList()
{
    mEntries.append(RecentFileEntry{QString(), QStringLiteral("none"), true, true});
}

QString RecentFileList::captionFor(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

void RecentFileList::receive(qsizetype index, const QString &path)
{
    mEntries[index].tag = path;
    mEntries[index].caption = captionFor(path);
}

// Entries d = from down to 1 take the tag and caption of entry d-1.
void RecentFileList::shiftDown(qsizetype from)
{
    for (qsizetype d = from; d >= 1; --d) {
        if (!exists(d) || !exists(d - 1))
            continue;
        mEntries[d].tag = mEntries[d - 1].tag;
        mEntries[d].caption = mEntries[d - 1].caption;
    }
}

void RecentFileList::add(const QString &path, bool onTop, qint64 limit)
{
    if (path.isEmpty())
        return;
    limit = qMax<qint64>(limit, 0);

    qsizetype n = 0;
    qsizetype match = -1;
    while (exists(n) && !mEntries.at(n).tag.isEmpty()) {
        if (mEntries.at(n).tag.compare(path, Qt::CaseInsensitive) == 0) {
            match = n;
            break;
        }
        ++n;
    }

    if (match >= 0) {
        if (!onTop)
            return;
        shiftDown(match);
        receive(0, path);
        return;
    }
    if (n < limit) {
        if (!exists(n))
            mEntries.append(RecentFileEntry{});
        if (onTop) {
            shiftDown(n);
            receive(0, path);
        } else {
            receive(n, path);
        }
        return;
    }
    if (!onTop)
        return;
    shiftDown(limit - 1);
    receive(0, path);
}

void RecentFileList::clearAll(const QString &placeholder)
{
    for (RecentFileEntry &e : mEntries) {
        e.tag.clear();
        e.caption.clear();
    }
    if (!mEntries.isEmpty())
        mEntries[0].caption = placeholder;
}

void RecentFileList::refresh(qint64 limit)
{
    for (qsizetype i = 0; i < limit && exists(i); ++i) {
        mEntries[i].enabled = !mEntries.at(i).tag.isEmpty();
        mEntries[i].visible = !mEntries.at(i).caption.isEmpty();
    }
}
