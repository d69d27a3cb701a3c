// Safe saving on a full disk: a file-size limit in a child process makes writes fail as a full
// disk does; the target must keep its old bytes and the reason must be the system's.
#include "platform/SafeSave.h"
#include "support/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(SafeSave, AFullDiskKeepsTheOldFileAndGivesTheSystemsReason)
{
    const QByteArray old(300, 'o');
    const struct {
        const char *name;
        QList<QByteArray> chunks; // written one after the other
        bool saved;
    } cases[] = {
        {"well below the limit", {QByteArray(100, 'a')}, true},
        {"exactly the limit", {QByteArray(1000, 'b')}, true},
        {"one byte over", {QByteArray(1001, 'c')}, false},
        {"far over in one write", {QByteArray(70000, 'd')}, false},
        {"many small writes crossing the limit", QList<QByteArray>(40, QByteArray(30, 'e')), false},
        {"small writes within the limit", QList<QByteArray>(10, QByteArray(30, 'f')), true},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("target.cs2"));
        writeFile(path, old);
        const QByteArray answer = testsupport::runWithFileSizeLimit(1000, [&] {
            platform::SafeSave save(path);
            bool ok = save.open();
            for (const QByteArray &chunk : c.chunks)
                ok = ok && save.write(chunk);
            ok = save.commit() && ok;
            return (ok ? QByteArray("saved") : QByteArray("failed: ")) + save.reason().toUtf8();
        });
        const QByteArray all = c.chunks.join();
        if (c.saved) {
            EXPECT_EQ(answer, "saved") << c.name;
            EXPECT_EQ(fileBytes(path), all) << c.name;
        } else {
            EXPECT_EQ(answer, "failed: File too large") << c.name;
            EXPECT_EQ(fileBytes(path), old) << c.name;
        }
        // No temporary is left beside the target.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("target.cs2")})
            << c.name;
    }
}

TEST(SafeSave, OneCallSaveReportsWhyItFailed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prefs.plist"));
    writeFile(path, "before");
    const QByteArray answer = testsupport::runWithFileSizeLimit(64, [&] {
        QString reason;
        const bool ok = platform::saveBytes(path, QByteArray(65, 'x'), &reason);
        return QByteArray(ok ? "saved " : "failed ") + reason.toUtf8();
    });
    EXPECT_EQ(answer, "failed File too large");
    EXPECT_EQ(fileBytes(path), "before");

    // A folder that does not exist is refused with a reason too, and without a child.
    QString reason;
    EXPECT_FALSE(platform::saveBytes(dir.filePath(QStringLiteral("no/such/file")), "x", &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(platform::saveBytes(path, "after", &reason));
    EXPECT_EQ(fileBytes(path), "after");
}
