// The traffic log model: rows per line piece with one stamp, the bound, the switch, removal.
#include "app/App.h"
#include "can/ReplySinks.h"
#include "app/TrafficLog.h"

#include <QRegularExpression>
#include <QTime>

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class TrafficLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
    void TearDown() override
    {
        App::resetForTests();
        ReplyRoutes::resetForTests();
    }
    static TrafficLog &log() { return App::get().trafficLog(); }
    // The row texts without their "hh:mm:ss - " stamps.
    static QStringList pieces()
    {
        QStringList out;
        for (const QString &row : log().lines())
            out << row.mid(11);
        return out;
    }
};

} // namespace

TEST_F(TrafficLogTest, RowsOfABurstCarryTheLocalTimeOfTheirSecond)
{
    // Rows added over more than a second: each one's stamp is the local time read just before
    // or just after it was added (a stamp kept from an earlier second would be neither).
    log().Clear();
    QElapsedTimer timer;
    timer.start();
    int rows = 0;
    while (timer.elapsed() < 1500 || rows < 3) {
        const QString before = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        log().AddLine(QStringLiteral("in: %1").arg(rows));
        const QString after = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
        const QString stamp = log().line(log().count() - 1).left(8);
        ASSERT_TRUE(stamp == before || stamp == after) << stamp.toStdString() << " between " << before.toStdString()
                                                        << " and " << after.toStdString();
        ++rows;
        QTest::qWait(20);
    }
}

TEST_F(TrafficLogTest, EachPieceBetweenLineEndsIsOneStampedRow)
{
    struct Case
    {
        const char *what;
        QString text;
        QStringList rows;
    };
    const std::vector<Case> cases = {
        {"one line", QStringLiteral("in: 00300300 0"), {QStringLiteral("in: 00300300 0")}},
        {"CR LF between", QStringLiteral("abc\r\ndef"), {QStringLiteral("abc"), QStringLiteral("def")}},
        {"lone CR and LF", QStringLiteral("a\rb\nc"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"leading and trailing ends", QStringLiteral("\r\nabc\r\n"), {QStringLiteral("abc")}},
        {"only line ends", QStringLiteral("\r\n\n\r"), {}},
        {"empty", QString(), {}},
        {"blanks stay", QStringLiteral("  x  \n   "), {QStringLiteral("  x  "), QStringLiteral("   ")}},
        {"Unicode passes", QStringLiteral("Datenstrom: lokomotive \u00e4\u00f6"), {QStringLiteral("Datenstrom: lokomotive \u00e4\u00f6")}},
    };
    for (const Case &c : cases) {
        log().Clear();
        log().AddLine(c.text);
        EXPECT_EQ(pieces(), c.rows) << c.what;
        static const QRegularExpression stamp(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d:[0-5]\\d - "));
        for (const QString &row : log().lines())
            EXPECT_TRUE(stamp.match(row).hasMatch()) << c.what << ": " << row.toStdString();
        if (log().count() == 2) {
            EXPECT_EQ(log().line(0).left(8), log().line(1).left(8)) << c.what;
        }
    }
    EXPECT_EQ(TrafficLog::Stamp(QTime(7, 5, 9)), QStringLiteral("07:05:09"));
    EXPECT_EQ(TrafficLog::Stamp(QTime(23, 59, 0)), QStringLiteral("23:59:00"));
}

TEST_F(TrafficLogTest, FrameRowsShowTheirBytesAndAFloodOfHugeDatagramsStaysSmall)
{
    const QByteArray frame = QByteArray::fromHex("000E6F6A07000040010C4F1A00");
    const QByteArray twenty = frame + QByteArray::fromHex("01020304050607");
    const ReplyRoutes &routes = ReplyRoutes::get();
    log().Clear();
    routes.AddProtocolFrame(LoggedFrame::In, frame);
    routes.AddProtocolFrame(LoggedFrame::Out, frame);
    routes.AddProtocolFrame(LoggedFrame::In, twenty);
    EXPECT_EQ(pieces(), (QStringList{
                            QStringLiteral("in: 000E6F6A 7 00004001 0C 4F 1A 00"),
                            QStringLiteral("out: 000E6F6A 7 00004001 0C 4F 1A 00"),
                            QStringLiteral("in: 000E6F6A 7 00004001 0C 4F 1A 0001020304050607     (too long: 20)"),
                        }));

    // Datagrams of the largest size a UDP socket takes, from a device gone wild: each row shows
    // the bytes one Ethernet frame carries (1472) and the whole length, not megabytes of hex digits per
    // second that the log would keep and the list would lay out.
    const QByteArray huge(65536, '\x11');
    for (int i = 0; i < 50; ++i)
        routes.AddProtocolFrame(LoggedFrame::In, huge);
    routes.AddProtocolFrame(LoggedFrame::Out, huge);
    const QString firstBytes = QStringLiteral("11111111 11 11111111 11 11 11 11") + QString(2 * (1472 - 13), u'1');
    const QStringList rows = pieces();
    ASSERT_EQ(rows.size(), 3 + 51);
    EXPECT_EQ(rows.at(3), QStringLiteral("in: ") + firstBytes + QStringLiteral("...     (too long: 65536)"));
    EXPECT_EQ(rows.at(53), QStringLiteral("out: ") + firstBytes + QStringLiteral("..."));
}

TEST_F(TrafficLogTest, TheSettingBoundsTheLogAndSwitchesItOff)
{
    App &app = App::get();
    EXPECT_EQ(TrafficLog::Limit(), 5000); // the default is a real bound
    app.gEtherProtFensterClearingLimit = 1;
    EXPECT_EQ(TrafficLog::Limit(), 5000);
    app.gEtherProtFensterClearingLimit = 4;
    EXPECT_EQ(TrafficLog::Limit(), 20000);
    app.gEtherProtFensterClearingLimit = qint64(1) << 40;
    EXPECT_EQ(TrafficLog::Limit(), 10'000'000);

    app.gEtherProtFensterClearingLimit = 5;
    for (int i = 0; i < 7; ++i)
        log().AddLine(QStringLiteral("line %1").arg(i));
    // The first row the bound drops makes the log say so, once, in a row that counts like any.
    EXPECT_EQ(pieces(), (QStringList{QStringLiteral("line 3"), QStringLiteral("line 4"), QStringLiteral("line 5"),
                                     TrafficLog::DroppingNote(5), QStringLiteral("line 6")}));

    // One call with more pieces than the bound keeps only its newest pieces.
    log().AddLine(QStringLiteral("a\nb\nc\nd\ne\nf\ng"));
    EXPECT_EQ(pieces(), (QStringList{QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e"),
                                     QStringLiteral("f"), QStringLiteral("g")}));

    // Off: nothing added and nothing removed, through the model or the one entry.
    for (const qint64 off : {qint64(0), qint64(-5)}) {
        app.gEtherProtFensterClearingLimit = off;
        log().AddLine(QStringLiteral("never"));
        ReplyRoutes::get().AddProtocolLine(QStringLiteral("never"));
        EXPECT_FALSE(ReplyRoutes::ProtocolLogOn());
        EXPECT_EQ(log().count(), 5);
    }

    // Lowering the bound takes effect at the next line.
    app.gEtherProtFensterClearingLimit = 6;
    log().AddLine(QStringLiteral("h"));
    app.gEtherProtFensterClearingLimit = 5;
    ReplyRoutes::get().AddProtocolLine(QStringLiteral("via the entry"));
    EXPECT_EQ(pieces(), (QStringList{QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"),
                                     QStringLiteral("h"), QStringLiteral("via the entry")}));
}

TEST_F(TrafficLogTest, BoundHoldsOverALongRunAndViewsSeeEveryChange)
{
    // The default bound.
    int inserted = 0;
    int removed = 0;
    int batches = 0;
    QObject::connect(&log(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first, int last) {
        inserted += last - first + 1;
        ++batches;
    });
    QObject::connect(&log(), &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int first, int last) {
        removed += last - first + 1;
    });
    log().AddLine(QStringLiteral("in: first"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().rowCount() == 1; }, 5000));
    for (int i = 0; i < 100000; ++i)
        log().AddLine(QStringLiteral("in: %1").arg(i));
    EXPECT_EQ(log().count(), 5000);
    EXPECT_EQ(log().line(0).mid(11), QStringLiteral("in: 95000"));
    EXPECT_EQ(log().line(4999).mid(11), QStringLiteral("in: 99999"));
    // The views learn of the burst in one batch: the shown row dropped, the kept rows added.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().rowCount() == 5000 && batches == 2; }, 5000));
    EXPECT_EQ(inserted, 5001);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(log().index(0).data().toString().mid(11), QStringLiteral("in: 95000"));
    EXPECT_EQ(log().index(4999).data().toString().mid(11), QStringLiteral("in: 99999"));
}

// Until a batch arrives a view keeps the rows the bound has dropped, with their text, and removes
// rows by its own numbers: the rows it names go, whether dropped already or not, and no other.
TEST_F(TrafficLogTest, AViewRemovesItsOwnRowsWhileABatchIsPending)
{
    App::get().gEtherProtFensterClearingLimit = 5;
    // The log has said already that it drops rows (it says so once a run), and is empty again.
    for (int i = 0; i < 6; ++i)
        log().AddLine(QStringLiteral("before"));
    log().Clear();
    for (int i = 0; i < 5; ++i)
        log().AddLine(QString::number(i));
    log().DeliverToViews();
    ASSERT_EQ(log().rowCount(), 5);
    // Two more: the bound drops "0" and "1"; the view still shows the five rows it knows.
    log().AddLine(QStringLiteral("5"));
    log().AddLine(QStringLiteral("6"));
    EXPECT_EQ(pieces(), (QStringList{"2", "3", "4", "5", "6"}));
    ASSERT_EQ(log().rowCount(), 5);
    QStringList shown;
    for (int r = 0; r < 5; ++r)
        shown << log().index(r).data().toString().mid(11);
    EXPECT_EQ(shown, (QStringList{"0", "1", "2", "3", "4"}));
    // View rows 1 to 3: a dropped row, "2" and "3".
    EXPECT_TRUE(log().removeRows(1, 3));
    EXPECT_EQ(pieces(), (QStringList{"4", "5", "6"}));
    EXPECT_EQ(log().rowCount(), 2);
    EXPECT_EQ(log().index(0).data().toString().mid(11), QStringLiteral("0"));
    EXPECT_EQ(log().index(1).data().toString().mid(11), QStringLiteral("4"));
    EXPECT_FALSE(log().removeRows(1, 2)); // beyond what the view knows
    log().DeliverToViews();
    EXPECT_EQ(log().rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(log().index(r).data().toString(), log().line(r));
}

TEST_F(TrafficLogTest, TheLogSaysOnceThatItBeginsToDropItsOldestRows)
{
    App::get().gEtherProtFensterClearingLimit = 1; // 5000 rows
    const QString note = QStringLiteral("the log keeps its newest 5000 rows: from here on each new row drops the oldest");
    EXPECT_EQ(TrafficLog::DroppingNote(5000), note);
    for (int i = 0; i < 5000; ++i)
        log().AddLine(QStringLiteral("in: %1").arg(i));
    EXPECT_EQ(pieces().count(note), 0) << "nothing dropped yet";
    // The row that makes the first room: the note follows it, and takes a place of its own.
    log().AddLine(QStringLiteral("in: 5000"));
    QStringList rows = pieces();
    ASSERT_EQ(rows.size(), 5000);
    EXPECT_EQ(rows.first(), QStringLiteral("in: 2"));
    EXPECT_EQ(rows.at(4998), QStringLiteral("in: 5000"));
    EXPECT_EQ(rows.last(), note);
    // Said once: frames, lines of several pieces and a whole log's worth of rows later, no
    // second note.
    const char frame[13] = {0x00, 0x31, 0x03, 0x00, 0x08, 0x53, 0x38, 0x38, 0x01, 0x01, 0x00, 0x00, 0x40};
    for (int i = 0; i < 6000; ++i)
        log().AddFrame(LoggedFrame::In, frame, 13);
    log().AddLine(QStringLiteral("a\nb"));
    rows = pieces();
    EXPECT_EQ(rows.size(), 5000);
    EXPECT_EQ(rows.count(note), 0);
    EXPECT_EQ(rows.last(), QStringLiteral("b"));
    log().Clear();
    for (int i = 0; i < 5001; ++i)
        log().AddLine(QStringLiteral("again"));
    EXPECT_EQ(pieces().count(note), 0) << "once a run";

    // A single call with more pieces than the log keeps drops rows too.
    TearDown();
    SetUp();
    App::get().gEtherProtFensterClearingLimit = 5;
    log().AddLine(QStringLiteral("a\nb\nc\nd\ne\nf"));
    EXPECT_EQ(pieces(), (QStringList{"c", "d", "e", "f", TrafficLog::DroppingNote(5)}));
}

TEST_F(TrafficLogTest, RemovingRowsTakesExactlyTheGivenOnes)
{
    for (int i = 0; i < 8; ++i)
        log().AddLine(QString::number(i));
    log().RemoveRows({6, 1, 2, 2, 7, 42, -1});
    EXPECT_EQ(pieces(), (QStringList{QStringLiteral("0"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}));
    log().RemoveRows({});
    EXPECT_EQ(log().count(), 4);
    log().Clear();
    EXPECT_EQ(log().count(), 0);
}
