// The floors below the application learn of the program's end only that it is ending: where the
// quit stands (asking about unsaved edits, the arrivals held meanwhile) is the application's own.
// Read from the sources, so a stage that moves back down fails here.
#include "support/Fixtures.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(ProgramEnd, TheFloorsBelowTheApplicationSeeOnlyWhetherItEnds)
{
    const QString src = testsupport::sourceDir() + QStringLiteral("/src/");
    static const QRegularExpression stage(QStringLiteral(R"(\bg?QuitStage\b)"));
    QStringList found;
    qsizetype read = 0;
    for (const char *floor : {"platform", "can", "links"}) {
        QDirIterator files(src + QLatin1StringView(floor), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(file.fileName());
            ++read;
            const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (stage.match(lines[i]).hasMatch())
                    found << file.fileName().mid(src.size()) + u':' + QString::number(i + 1) + u' '
                                 + lines[i].trimmed();
        }
    }
    ASSERT_GT(read, 50) << "the floors' sources were not found";
    EXPECT_TRUE(found.isEmpty()) << qPrintable(found.join(u'\n'));
}
