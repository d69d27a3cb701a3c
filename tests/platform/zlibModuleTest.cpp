/*
 * Round-trips data through the module's compress and inflate calls, then feeds inflate damaged and
 * oversized streams. A failed call returns an empty array, so the reason is read from the
 * last-error code and text that the module keeps. Those describe the call just made, which is why
 * each test reads them before it calls the module again.
 */
#include "platform/zlibModule.h"
#include "support/QtWarnings.h"

#include <QFileInfo>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Taking int lets the lists hold plain hex literals: 0x9C in a braced list of char would be a
// narrowing error where char is signed.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace

TEST(zlibModule, CompressGivesZlibsDefaultStream)
{
    EXPECT_EQ(zlibModule::zlibCompress("abc"),
              bytes({0x78, 0x9C, 0x4B, 0x4C, 0x4A, 0x06, 0x00, 0x02, 0x4D, 0x01, 0x27}));
    EXPECT_EQ(zlibModule::zlibCompress({}), bytes({0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
    EXPECT_EQ(zlibModule::LastErrorCode(), 0);
}

TEST(zlibModule, InflateGivesExactlyTheOriginalWhateverTheExpectedSize)
{
    // 2000 rounds of five bytes, "lok 0" to "lok 6", make 10000 bytes, so the expected sizes below
    // include 1, 10000 and 30000. The size is only a hint and must not cut or pad the result.
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text.append("lok ").append(QByteArray::number(i % 7));
    const QByteArray z = zlibModule::zlibCompress(text);
    ASSERT_FALSE(z.isEmpty());
    // Unknown, too small, exact, too large and absurd (a forged length prefix) expected sizes.
    for (qint64 expected : {qint64(0), qint64(1), qint64(text.size()), qint64(text.size()) * 3,
                            qint64(0xFFFFFFFF)}) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(zlibModule::zlibUncompress(z, expected), text);
        EXPECT_EQ(zlibModule::LastErrorCode(), 0);
        EXPECT_TRUE(zlibModule::LastErrorText().isEmpty());
    }
}

TEST(zlibModule, BadStreamsGiveAnEmptyResultAndAReason)
{
    const QByteArray z = zlibModule::zlibCompress(QByteArray(500, 'x'));
    struct Case {
        const char *what;
        QByteArray data;
    };
    // Empty input is an error for inflate, though compress accepts it. The truncated case loses
    // three bytes of the four-byte checksum that ends a zlib stream, so text already inflated must
    // still be withheld.
    const Case cases[] = {
        {"empty", {}},
        {"truncated", z.left(z.size() - 3)},
        {"corrupt header", QByteArray("\x12\x34", 2) + z.mid(2)},
        {"not zlib", QByteArray("plain text, no stream")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The reason is kept for the caller to report; nothing is written per bad stream.
        testsupport::QtWarnings warnings;
        EXPECT_TRUE(zlibModule::zlibUncompress(c.data, 0).isEmpty());
        EXPECT_EQ(zlibModule::LastErrorCode(), Z_DATA_ERROR);
        EXPECT_FALSE(zlibModule::LastErrorText().isEmpty());
        EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.report();
    }
}

TEST(zlibModule, InflatingIsBoundedAndABombIsRefused)
{
    // The limit is inclusive: exactly kMaxInflatedBytes comes back whole, one byte more gives
    // nothing at all rather than a cut result.
    const QByteArray atLimit(zlibModule::kMaxInflatedBytes, '\0');
    const QByteArray z = zlibModule::zlibCompress(atLimit);
    EXPECT_EQ(zlibModule::zlibUncompress(z, 0).size(), zlibModule::kMaxInflatedBytes);

    const QByteArray bomb = zlibModule::zlibCompress(atLimit + QByteArray(1, '\0'));
    EXPECT_LT(bomb.size(), 64 * 1024);
    testsupport::QtWarnings warnings;
    EXPECT_TRUE(zlibModule::zlibUncompress(bomb, 0).isEmpty());
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.report();
    // The code tells the two refusals apart: Z_BUF_ERROR for output beyond the limit, Z_DATA_ERROR
    // for a damaged stream.
    EXPECT_EQ(zlibModule::LastErrorCode(), Z_BUF_ERROR);
    EXPECT_TRUE(zlibModule::LastErrorText().contains(QStringLiteral("exceed")));
    // A length prefix that claims the true size changes nothing.
    EXPECT_TRUE(zlibModule::zlibUncompress(bomb, zlibModule::kMaxInflatedBytes + 1).isEmpty());
}

TEST(zlibModule, VersionAndLibraryPathNameTheLoadedLibrary)
{
    EXPECT_EQ(zlibModule::Version(), QString::fromLatin1(zlibVersion()));
    EXPECT_FALSE(zlibModule::Version().isEmpty());
    const QString path = zlibModule::LibraryPath();
    // Matching only "libz" leaves room for a version suffix in the file name.
    EXPECT_TRUE(path.contains(QStringLiteral("libz"))) << path.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
}
