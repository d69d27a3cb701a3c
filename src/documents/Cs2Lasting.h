#pragma once
// Texts and lists of names kept for the rest of the run. Internal to the reader and the column
// derivation.
#include <QList>
#include <QString>
#include <QStringList>

namespace cs2 {

// The same text or list, as one that refers to a copy kept until the program ends and holds no
// count of its own: copying or dropping it costs no atomic operation. A read hands the kind, an
// entry word and the column lists of its kind to a document; counted, they would cost it a score
// of atomic operations, more than a small file's lines take to read. The copies are kept up to a
// bound (what a file's names add is outside input); beyond it the text or list is given back as
// it is. Equal texts are kept once. For the thread that reads documents only.
QString lastingText(const QString &text);
QStringList lastingList(const QStringList &names);
QList<QStringList> lastingLists(const QList<QStringList> &lists);

// While one lives, the texts and lists are given back as they are on its thread: a read on
// another thread than the one that reads documents (see Cs2Document::readWithPlan) keeps
// nothing, so it never touches what that thread keeps.
class LastingPaused
{
public:
    LastingPaused();
    ~LastingPaused();
    LastingPaused(const LastingPaused &) = delete;
    LastingPaused &operator=(const LastingPaused &) = delete;

private:
    bool m_was;
};

// Bytes kept so far, and the bound.
qsizetype lastingBytes();
inline constexpr qsizetype kLastingBound = 256 * 1024;

} // namespace cs2
