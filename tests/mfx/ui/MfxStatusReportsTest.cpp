// The status-line reports every page of the mfx window shares, met as the user meets them: a
// write with no line selected on the four pages that write selected lines, and the address typed
// into the address field, in the UI languages.
#include "mfx/ui/MfxPageFixture.h"

#include "controls/ListBoxBasic.h"
#include "mfx/MfxStatusTexts.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "support/CaptionFit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

struct Look
{
    QString text;
    bool bold = false;
    QColor colour;
};

Look statusLook(WindowMfxProgramming *w)
{
    auto *label = w->ctl<QLabel>(QStringLiteral("HinweisTextSchreibErfolg"));
    if (!label)
        return {};
    return {MfxForm::captionOf(label), label->font().bold(), label->palette().color(QPalette::WindowText)};
}

const QColor kRed(255, 1, 1);

class MfxStatusReports : public mfxtest::MfxPageFixture
{
protected:
    // Presses a write button with no line selected and checks the report in French, German and
    // Japanese: the language's own text, red, bold but for Japanese, and one beep.
    void expectNoEntryReport(WindowMfxProgramming *w, const char *button, int index = MfxForm::kNoIndex)
    {
        const struct
        {
            qint64 language;
            const char *text;
            bool bold;
        } cases[] = {
            {1, "Pas d'entree choisi.", true},
            {2, "Kein Eintrag ausgewaehlt.", true},
            {11, "ラインは選ばなかった。", false},
        };
        for (const auto &c : cases) {
            App::get().gLanguage = c.language;
            w->SetStatusText(QStringLiteral("before"));
            const int beeps = dialogs.beeps;
            click(w, button, index);
            ASSERT_TRUE(idle(w));
            const Look look = statusLook(w);
            EXPECT_EQ(look.text, QString::fromUtf8(c.text)) << button << " " << c.language;
            EXPECT_EQ(look.bold, c.bold) << button << " " << c.language;
            EXPECT_EQ(look.colour, kRed) << button << " " << c.language;
            EXPECT_EQ(dialogs.beeps, beeps + 1) << button << " " << c.language;
            EXPECT_FALSE(w->IsBusy()) << button;
        }
        EXPECT_EQ(requests(), QStringList()) << button;
        App::get().gLanguage = 0;
    }
};

TEST_F(MfxStatusReports, NoLineSelectedIsOneReportOnEveryPageThatWritesLines)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    // Speed table: a write with no step selected.
    w->ShowPage(3);
    expectNoEntryReport(w, "PushButtonSpeedWriteSelectedSpeedCVs");
    // Outputs: nothing changed, so no line is selected.
    w->ShowPage(6);
    expectNoEntryReport(w, "PushButtonOutputsWriteSelectedCVs");

    // Function mapping: no changed line.
    ASSERT_TRUE(walk(w, "mapping-16.txt"));
    w->ShowPage(4);
    auto *type = w->ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
    ASSERT_TRUE(type);
    type->setCurrentIndex(type->findText(QStringLiteral("Mrkl. mLD1/mSD1 M4 (16 Func.)")));
    expectNoEntryReport(w, "PushButtonMappingWriteSelectedCVs");

    // Servo curve: no row of the list selected.
    ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
    w->ShowPage(13);
    expectNoEntryReport(w, "PushButtonServoWriteSelectedServoCV", 1);
}

TEST_F(MfxStatusReports, NoLineSelectedInEveryLanguage)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    w->ShowPage(6);
    const struct
    {
        qint64 language;
        const char *text;
    } cases[] = {
        {0, "No line(s) selected."},
        {1, "Pas d'entree choisi."},
        {2, "Kein Eintrag ausgewaehlt."},
        {3, "Non un'entrata scelto."},
        {4, "Geen geselecteerde lijn."},
        {5, "Nej lina(s) valde."},
        {6, "No hay entrada elegido."},
        {7, "Ikke ko udsogt."},
        {8, "Nao entrada escolhida."},
        {9, "Nei line valgt."},
        {10, "No line(s) selected."},
        {11, "ラインは選ばなかった。"},
        {25, "No line(s) selected."},
    };
    for (const auto &c : cases) {
        App::get().gLanguage = c.language;
        const int beeps = dialogs.beeps;
        click(w, "PushButtonOutputsWriteSelectedCVs");
        ASSERT_TRUE(idle(w));
        const Look look = statusLook(w);
        EXPECT_EQ(look.text, QString::fromUtf8(c.text)) << c.language;
        EXPECT_EQ(look.bold, c.language != 11) << c.language;
        EXPECT_EQ(look.colour, kRed) << c.language;
        EXPECT_EQ(dialogs.beeps, beeps + 1) << c.language;
    }
    App::get().gLanguage = 0;
}

TEST_F(MfxStatusReports, TheAddressFieldKeepsTheRewrittenTextAndReportsAnInvalidAddress)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    auto *field = w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
    ASSERT_TRUE(field);
    const QString invalid = QStringLiteral("No valid M4-address.");
    const struct
    {
        const char *typed;
        const char *shown;
        bool valid;
    } cases[] = {
        {"4001h", "16385", true},     {"0x4001", "16385", true},   {"&H4001", "16385", true},
        {"4001HEX", "16385", true},   {"mfx 1", "16385", true},    {"MFX1", "16385", true},
        {"mfx 16383", "32767", true}, {"mfx 16384", "32768", false}, {"4000", "4000", false},
        {"4000h", "16384", true},     {"", "", false},             {"   ", "-1", false},
        {"abc", "-1", false},         {"16384", "16384", true},    {"32767", "32767", true},
        {"16383", "16383", false},    {"32768", "32768", false},   {"dcc 3", "49155", false},
        {"sx 5", "2053", false},      {"mm 5", "5", false},
    };
    for (const auto &c : cases) {
        // An error shown before: a valid entry takes it away.
        w->SetStatusText(QStringLiteral("Error: earlier"), true);
        field->setText(QString::fromUtf8(c.typed));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(w->StatusText(), c.valid ? QString() : invalid) << c.typed;
        EXPECT_EQ(w->PeekLocalID(), c.valid ? QString::fromUtf8(c.shown).toLongLong() : -1) << c.typed;
    }
    // The report is red, bold but for Japanese, and hides the busy indicator.
    for (const qint64 language : {qint64(0), qint64(2), qint64(11)}) {
        App::get().gLanguage = language;
        w->SetBusy(true);
        field->setText(QStringLiteral("12"));
        QTest::keyClick(field, Qt::Key_Return);
        const Look look = statusLook(w);
        EXPECT_EQ(look.text, language == 2 ? QStringLiteral("Keine gueltige M4-Adresse.")
                             : language == 0 ? invalid
                                             : look.text);
        EXPECT_EQ(look.bold, language != 11) << language;
        EXPECT_EQ(look.colour, kRed) << language;
        EXPECT_FALSE(w->IsBusy()) << language;
        EXPECT_EQ(field->text(), QStringLiteral("12"));
    }
    App::get().gLanguage = 0;
}

TEST_F(MfxStatusReports, TheAddressHintComesBackUnlessAnErrorIsShown)
{
    WindowMfxProgramming *w = open();   // the UID typed and Return pressed
    ASSERT_TRUE(w);
    ASSERT_EQ(w->StatusText(), QString());
    auto *field = w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
    // Another window in front and this one again.
    auto reactivate = [w] {
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([&other] { return other.isActiveWindow(); }, 5000));
        w->activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([w] { return w->isActiveWindow(); }, 5000));
    };

    // A language switch shows the hint in the new language, black and not bold.
    App::get().SetLanguage(2);
    Look look = statusLook(w);
    EXPECT_EQ(look.text, u"<-- UID hier eintragen");
    EXPECT_FALSE(look.bold);
    EXPECT_EQ(look.colour, QColor(Qt::black));
    // So does a re-activation after the next valid entry, and after a report that is no error.
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(w->StatusText(), QString());
    App::get().SetLanguage(0);
    EXPECT_EQ(w->StatusText(), u"<-- enter the UID here");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(w->StatusText(), QString());
    reactivate();
    EXPECT_EQ(w->StatusText(), u"<-- enter the UID here");
    w->SetStatusText(QStringLiteral("4006h okay!"));
    reactivate();
    EXPECT_EQ(w->StatusText(), u"<-- enter the UID here");

    // An error stays on screen, red, through a re-activation and a language switch.
    field->setText(QStringLiteral("12"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(w->StatusText(), u"No valid M4-address.");
    reactivate();
    App::get().SetLanguage(2);
    look = statusLook(w);
    EXPECT_EQ(look.text, u"No valid M4-address.");
    EXPECT_EQ(look.colour, kRed);
    // A valid entry clears it; the hint follows the next switch.
    field->setText(QString::number(mfxtest::kUid));
    QTest::keyClick(field, Qt::Key_Return);
    App::get().SetLanguage(0);
    EXPECT_EQ(w->StatusText(), u"<-- enter the UID here");
}

TEST_F(MfxStatusReports, TheInvalidAddressReportHasATextInEveryLanguage)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    auto *field = w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
    ASSERT_TRUE(field);
    QStringList seen;
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        App::get().gLanguage = language;
        field->setText(QStringLiteral("7"));
        QTest::keyClick(field, Qt::Key_Return);
        const QString text = w->StatusText();
        EXPECT_FALSE(text.isEmpty()) << language;
        EXPECT_FALSE(seen.contains(text)) << language << ": " << text.toStdString();
        seen << text;
    }
    // A code without a text of its own reads English.
    for (const qint64 language : {10, 25}) {
        App::get().gLanguage = language;
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(w->StatusText(), QStringLiteral("No valid M4-address.")) << language;
    }
    App::get().gLanguage = 0;
}

TEST_F(MfxStatusReports, ALongReportIsReadableWholeInEveryLanguage)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    auto *label = w->ctl<QLabel>(QStringLiteral("HinweisTextSchreibErfolg"));
    ASSERT_TRUE(label);
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        App::get().gLanguage = language;
        // The longest report a user meets: values read from another decoder.
        const QString text = mfxtexts::OtherDecoder(language, 0x4006, 0x7FFFFFFE);
        w->SetStatusText(text, true);
        // Either the line shows it whole, in a size not below 7 pixels, or its tool tip does.
        const bool whole = testsupport::captionProblem(label).isEmpty();
        EXPECT_GE(label->font().pixelSize(), 7) << language;
        EXPECT_TRUE(whole || testsupport::shownToolTip(label, label->rect().center()) == text)
            << language << ": " << text.toStdString();
        // A short report fits and needs no tool tip.
        w->SetStatusText(QStringLiteral("4006h okay!"));
        EXPECT_TRUE(testsupport::captionProblem(label).isEmpty()) << language;
        EXPECT_TRUE(testsupport::shownToolTip(label, label->rect().center()).isEmpty()) << language;
    }
    App::get().gLanguage = 0;
}

TEST_F(MfxStatusReports, TheReadButtonWithAnInvalidAddressShowsTheReportAndReadsNothing)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    auto *field = w->ctl<QLineEdit>(QStringLiteral("EditValueMainAddr"));
    ASSERT_TRUE(field);
    field->setText(QStringLiteral("mfx 16384"));
    click(w, "PushButtonM4RootBlockbeschreibung");
    EXPECT_EQ(field->text(), QStringLiteral("32768"));
    EXPECT_EQ(w->StatusText(), QStringLiteral("No valid M4-address."));
    EXPECT_FALSE(w->engine().busy());
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
}

} // namespace
