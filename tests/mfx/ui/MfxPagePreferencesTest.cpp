// The timing page of the mfx window as the user meets it: the rows of both pop-ups, the
// settings a chosen row stores, and how stored settings outside the rows are shown (and kept).
#include "mfx/ui/MfxPageFixture.h"

#include <QComboBox>

namespace {

class MfxPagePreferencesTest : public mfxtest::MfxPageFixture
{
protected:
    static QComboBox *popup(WindowMfxProgramming *w, const char *name)
    {
        return w->ctl<QComboBox>(QString::fromLatin1(name));
    }
};

TEST_F(MfxPagePreferencesTest, BothPopUpsShowTheTicksAsMilliseconds)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    const struct { int row; const char *text; } rows[] = {
        {0, "    0 ms"},  {1, "  16 ms"},   {2, "  33 ms"},   {4, "  67 ms"},   {5, "  83 ms"},
        {6, "100 ms"},    {7, "116 ms"},    {10, "167 ms"},   {59, "983 ms"},   {60, "1000 ms"},
        {61, "1016 ms"},  {120, "2000 ms"}, {359, "5983 ms"}, {360, "6000 ms"},
    };
    for (const char *name : {"PopupMenuDelayBetweenTwoCVReads", "PopupMenuTimeOutWriteCV"}) {
        QComboBox *p = popup(w, name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->count(), 361) << name;
        for (const auto &r : rows)
            EXPECT_EQ(p->itemText(r.row), QString::fromLatin1(r.text)) << name << " row " << r.row;
    }
}

TEST_F(MfxPagePreferencesTest, AChosenRowIsTheNumberOfTicks)
{
    App &app = App::get();
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    QComboBox *delay = popup(w, "PopupMenuDelayBetweenTwoCVReads");
    QComboBox *timeout = popup(w, "PopupMenuTimeOutWriteCV");
    ASSERT_TRUE(delay && timeout);
    // The window opens on the stored settings.
    EXPECT_EQ(delay->currentText(), QStringLiteral("  50 ms"));
    EXPECT_EQ(timeout->currentText(), QStringLiteral("2000 ms"));

    delay->setCurrentIndex(delay->findText(QStringLiteral("2000 ms")));
    EXPECT_EQ(app.gDelayTicksBetweenMfxCVRead, 120);
    delay->setCurrentIndex(0);
    EXPECT_EQ(app.gDelayTicksBetweenMfxCVRead, 0);
    timeout->setCurrentIndex(360);
    EXPECT_EQ(app.gDelayTicksTimeoutMfxCVWrite, 360);
    // The first row stores 0 as chosen and stays chosen.
    timeout->setCurrentIndex(0);
    EXPECT_EQ(timeout->currentText(), QStringLiteral("    0 ms"));
    EXPECT_EQ(app.gDelayTicksTimeoutMfxCVWrite, 0);
}

TEST_F(MfxPagePreferencesTest, OpeningShowsTheStoredSettingsAndChangesNone)
{
    // Rows shown for stored settings: a setting beyond the rows shows the nearest row, and
    // nothing the user did not choose is written back into the settings.
    const struct { qint64 delay, timeout; int delayRow, timeoutRow; } cases[] = {
        {120, 0, 120, 0},
        {500, 0, 360, 0},
        {-4, 7200, 0, 360},
        {6, -1, 6, 0},
    };
    App &app = App::get();
    for (const auto &c : cases) {
        app.gDelayTicksBetweenMfxCVRead = c.delay;
        app.gDelayTicksTimeoutMfxCVWrite = c.timeout;
        WindowMfxProgramming *w = open();
        ASSERT_TRUE(w);
        w->ShowPage(17);
        QApplication::processEvents();
        EXPECT_EQ(popup(w, "PopupMenuDelayBetweenTwoCVReads")->currentIndex(), c.delayRow) << c.delay;
        EXPECT_EQ(popup(w, "PopupMenuTimeOutWriteCV")->currentIndex(), c.timeoutRow) << c.timeout;
        EXPECT_EQ(app.gDelayTicksBetweenMfxCVRead, c.delay);
        EXPECT_EQ(app.gDelayTicksTimeoutMfxCVWrite, c.timeout);
        delete w;
    }
}

} // namespace
