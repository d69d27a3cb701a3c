// The folders of src/ are floors that stand on one another: counting each folder below src/ (a
// ui/ or form/ sub-folder a room of its own) as a room, and each `#include "folder/File.h"` in a
// file of one room that names a file of another room as an arrow, no two rooms may reach each
// other. Read from the sources themselves, so a new include that closes a circle fails here
// before anybody has to untangle it. BRWD_FLOORS_SOURCE names another src/ folder to read
// instead (an older checkout, to see its circles).
#include "support/Fixtures.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Room -> room it includes -> the includes that make the arrow ("app/App.cpp: tools/Log.h").
using Arrows = QMap<QString, QMap<QString, QStringList>>;

struct Rooms {
    QStringList names;
    Arrows arrows;
};

Rooms readRooms(const QString &root)
{
    Rooms rooms;
    const QDir base(root);
    QDirIterator folders(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (folders.hasNext())
        rooms.names << base.relativeFilePath(folders.next());
    rooms.names.sort();
    const QSet<QString> known(rooms.names.cbegin(), rooms.names.cend());
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    QDirIterator files(root, {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.in")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        const QString file = base.relativeFilePath(path);
        const QString from = file.contains(u'/') ? file.section(u'/', 0, -2) : QString();
        QFile source(path);
        if (!source.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(source.readAll()).split(u'\n');
        for (const QString &line : lines) {
            const QRegularExpressionMatch match = include.match(line);
            if (!match.hasMatch())
                continue;
            const QString named = match.captured(1);
            const QString to = named.section(u'/', 0, -2);
            if (!named.contains(u'/') || to == from || !known.contains(to))
                continue;
            rooms.arrows[from.isEmpty() ? QStringLiteral("(src)") : from][to]
                << file + QStringLiteral(": ") + named;
        }
    }
    return rooms;
}

// The rooms that reach each other (the strongly connected parts of more than one room), each
// sorted, in the order of their first room.
QList<QStringList> circles(const Rooms &rooms)
{
    QMap<QString, int> index;
    QMap<QString, int> low;
    QStringList stack;
    QSet<QString> onStack;
    QList<QStringList> found;
    int next = 0;
    std::function<void(const QString &)> visit = [&](const QString &room) {
        index[room] = low[room] = next++;
        stack << room;
        onStack.insert(room);
        const QStringList targets = rooms.arrows.value(room).keys();
        for (const QString &target : targets) {
            if (!index.contains(target)) {
                visit(target);
                low[room] = qMin(low[room], low[target]);
            } else if (onStack.contains(target)) {
                low[room] = qMin(low[room], index[target]);
            }
        }
        if (low[room] != index[room])
            return;
        QStringList part;
        QString member;
        do {
            member = stack.takeLast();
            onStack.remove(member);
            part << member;
        } while (member != room);
        if (part.size() > 1) {
            part.sort();
            found << part;
        }
    };
    QStringList all = rooms.names;
    all << rooms.arrows.keys();
    all.removeDuplicates();
    all.sort();
    for (const QString &room : std::as_const(all))
        if (!index.contains(room))
            visit(room);
    std::sort(found.begin(), found.end(),
              [](const QStringList &a, const QStringList &b) { return a.first() < b.first(); });
    return found;
}

// Each circle, then every arrow between two of its rooms with the includes that make it.
QString report(const Rooms &rooms, const QList<QStringList> &found)
{
    QString text;
    for (const QStringList &circle : found) {
        text += QStringLiteral("circle: ") + circle.join(QStringLiteral(", ")) + u'\n';
        for (const QString &from : circle) {
            const QMap<QString, QStringList> targets = rooms.arrows.value(from);
            for (auto arrow = targets.cbegin(); arrow != targets.cend(); ++arrow) {
                if (!circle.contains(arrow.key()))
                    continue;
                text += QStringLiteral("  %1 -> %2 (%3 includes)\n")
                            .arg(from, arrow.key())
                            .arg(arrow.value().size());
                QStringList lines = arrow.value();
                lines.sort();
                for (const QString &line : std::as_const(lines))
                    text += QStringLiteral("    ") + line + u'\n';
            }
        }
    }
    return text;
}

void writeFile(const QString &root, const QString &file, const QByteArray &text)
{
    QDir(root).mkpath(QFileInfo(file).path());
    QFile out(root + u'/' + file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
}

} // namespace

TEST(FloorCircles, ATreeWithCirclesNamesEachCircleAndItsIncludes)
{
    QTemporaryDir tree;
    ASSERT_TRUE(tree.isValid());
    const QString root = tree.path();
    // a and b include each other; c stands on a, and c/ui on c, while c includes c/ui back; d
    // stands on everything and nothing reaches it.
    writeFile(root, QStringLiteral("a/A.h"), "#pragma once\n#include \"b/B.h\"\n");
    writeFile(root, QStringLiteral("b/B.cpp"),
              "#include \"b/B.h\"\n  #  include \"a/A.h\"\n// #include \"d/D.h\"\n");
    writeFile(root, QStringLiteral("b/B.h"), "#pragma once\n#include <QString>\n#include \"B2.h\"\n");
    writeFile(root, QStringLiteral("c/C.cpp"),
              "#include \"a/A.h\"\n#include \"c/ui/X.h\"\n#include \"nowhere/N.h\"\n");
    writeFile(root, QStringLiteral("c/ui/X.cpp"), "#include \"c/C.h\"\n#include \"a/A.h\"\n");
    writeFile(root, QStringLiteral("d/D.cpp"),
              "#include \"a/A.h\"\n#include \"c/ui/X.h\"\n#include \"b/B.h\"\n");
    writeFile(root, QStringLiteral("main.cpp"), "#include \"d/D.h\"\n");

    const Rooms rooms = readRooms(root);
    EXPECT_EQ(rooms.names, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                        QStringLiteral("c/ui"), QStringLiteral("d")}));
    const QList<QStringList> found = circles(rooms);
    EXPECT_EQ(found, (QList<QStringList>{{QStringLiteral("a"), QStringLiteral("b")},
                                         {QStringLiteral("c"), QStringLiteral("c/ui")}}));
    EXPECT_EQ(report(rooms, found).toStdString(),
              "circle: a, b\n"
              "  a -> b (1 includes)\n"
              "    a/A.h: b/B.h\n"
              "  b -> a (1 includes)\n"
              "    b/B.cpp: a/A.h\n"
              "circle: c, c/ui\n"
              "  c -> c/ui (1 includes)\n"
              "    c/C.cpp: c/ui/X.h\n"
              "  c/ui -> c (1 includes)\n"
              "    c/ui/X.cpp: c/C.h\n");

    // One include the other way round breaks each circle.
    writeFile(root, QStringLiteral("a/A.h"), "#pragma once\n");
    writeFile(root, QStringLiteral("c/ui/X.cpp"), "#include \"a/A.h\"\n");
    EXPECT_TRUE(circles(readRooms(root)).isEmpty());
}

TEST(FloorCircles, NoTwoFoldersOfTheProgramReachEachOther)
{
    const QByteArray other = qgetenv("BRWD_FLOORS_SOURCE");
    const QString root = other.isEmpty() ? testsupport::sourceDir() + QStringLiteral("/src")
                                         : QString::fromLocal8Bit(other);
    const Rooms rooms = readRooms(root);
    // The tree is read at all: its floors and an arrow of each kind are there.
    ASSERT_TRUE(rooms.names.contains(QStringLiteral("platform")));
    ASSERT_TRUE(rooms.names.contains(QStringLiteral("tools/ui")));
    ASSERT_TRUE(rooms.arrows.value(QStringLiteral("links")).contains(QStringLiteral("can")));
    ASSERT_TRUE(rooms.arrows.value(QStringLiteral("tools/ui")).contains(QStringLiteral("app/ui")));
    const QList<QStringList> found = circles(rooms);
    EXPECT_TRUE(found.isEmpty()) << report(rooms, found).toStdString();
}
