// The mfx window in each interface language and at each size: the texts every control shows for a
// language code and device kind (golden dumps, and single texts taken from the language tables),
// pop-ups re-captioned in place, no change handler run by re-captioning, and the block pages laid
// out for the window size.
#include "app/App.h"
#include "platform/Sonderzeichen.h"
#include "app/ui/MenuBar1.h"
#include "controls/ListBoxBasic.h"
#include "mfx/MfxEngine.h"
#include "mfx/MfxPageCalls.h"
#include "mfx/form/MfxLanguageTables.h"
#include "mfx/ui/MfxOpenWindow.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "support/Fixtures.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// Opens the mfx window, drives it with a language code and device kind or with a content size, and
// compares what the controls then show with golden files or literal values. The fixture's
// language() writes the code into the App singleton and then runs the window's language pass, so
// the code is shared state while the device kind is an argument. cap(), tag() and TextDump() read
// the texts back by control name and index, and firstDifference() cuts a mismatch between two
// dumps down to one line. The layout tests call resizeContent() first and rect() afterwards, and
// their expected numbers follow from the window width and height.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The path lies in the source tree and serves both reading and writing, so a run that writes dumps
// replaces the very files that later runs compare with.
QString goldenPath(const QString &name)
{
    return testsupport::sourceDir() + QStringLiteral("/tests/mfx/golden/") + name;
}

QString golden(const QString &name)
{
    QFile f(goldenPath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

// The first line in which two dumps differ (empty when they are equal).
std::string firstDifference(const QString &a, const QString &b)
{
    const QStringList x = a.split(u'\n'), y = b.split(u'\n');
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i)
        if (x.value(i) != y.value(i))
            return "line " + std::to_string(i + 1) + "\n  got:  " + x.value(i).toStdString() + "\n  want: " +
                   y.value(i).toStdString();
    return {};
}

// The helpers are static and get the window as an argument, so the fixture keeps no state of its
// own beyond what its base holds. The protected section lets the test bodies, which gtest builds
// as subclasses, call them directly.
class MfxLanguage : public mfxtest::MfxOpenWindow
{
protected:
    // The order matters: AdjustToLanguage gets just the device kind, so the language has to be in
    // App before the pass runs. After the call gLanguage stays set, and later calls to texts such
    // as LanguageStringValue() use the same code.
    static void language(WindowMfxProgramming *w, qint64 code, qint64 device)
    {
        App::get().gLanguage = code;
        w->AdjustToLanguage(device);
    }
    static QString cap(WindowMfxProgramming *w, const char *name, int index = MfxForm::kNoIndex)
    {
        QWidget *c = w->form().control(QString::fromLatin1(name), index);
        return c ? MfxForm::captionOf(c) : QStringLiteral("<none>");
    }
    static QString tag(WindowMfxProgramming *w, const char *name, int index = MfxForm::kNoIndex)
    {
        QWidget *c = w->form().control(QString::fromLatin1(name), index);
        return c ? c->toolTip() : QStringLiteral("<none>");
    }
    // Every text of the window: title, navigation captions, then for each control with a text
    // its caption and help tag (TAB separated, texts escaped as in the form tables).
    static QString TextDump(WindowMfxProgramming *w)
    {
        // Each text is escaped before the TABs and the line end are added, so these separators
        // belong to the record itself. firstDifference() splits at the line end and relies on one
        // record per line.
        QString out = QStringLiteral("window\ttitle\t") + mfxform::Escape(w->windowTitle()) + u'\n';
        for (int i = 0; i < WindowMfxProgramming::kPageCount; ++i)
            out += QStringLiteral("nav\t%1\t").arg(i) + mfxform::Escape(w->GetTabPanelCaption(i)) + u'\n';
        // The records follow the order in which the form lists its controls. A change of that
        // order therefore changes the dump and its golden file, even when no text has changed.
        for (QWidget *c : w->form().controls()) {
            const QString name = w->form().rowOf(c)->displayName();
            // The navigation list is passed over because its captions are already in the dump as
            // the numbered nav records above.
            if (name == u"ListBoxMainLeft")
                continue;
            const QString caption = MfxForm::captionOf(c);
            // Empty captions and help tags give no record. A control that loses its text therefore
            // shows up as a dropped line, and the next record stands in its place in the reported
            // difference.
            if (!caption.isEmpty())
                out += name + QStringLiteral("\tcaption\t") + mfxform::Escape(caption) + u'\n';
            if (!c->toolTip().isEmpty())
                out += name + QStringLiteral("\thelptag\t") + mfxform::Escape(c->toolTip()) + u'\n';
            // Column headings are not part of a list's caption, so they get a record of their own.
            // They are joined first and escaped as one text, which gives a list one headings
            // record however many columns it has.
            if (auto *list = qobject_cast<ListBoxBasic *>(c); list && list->HasHeading()) {
                QStringList headings;
                for (int k = 0; k < list->ColumnCount(); ++k)
                    headings << list->Heading(k);
                out += name + QStringLiteral("\theadings\t") + mfxform::Escape(headings.join(u'\n')) + u'\n';
            }
        }
        return out;
    }
};

// The language codes and device kinds of the golden dumps.
struct DumpCase
{
    qint64 language, device;
};
// The order is part of the expectation, since one window runs through the pairs one after another.
// Device kind 0 leaves the address label as the pass before set it, so the dump for {0, 0} holds
// what {0, 9} left there. Moving or inserting a pair in front of it can change that dump.
const DumpCase kDumps[] = {{0, 13}, {0, 9}, {0, 0}, {1, 13}, {2, 13}, {2, 9}, {2, 14}, {3, 13}, {4, 13},
                           {5, 13}, {6, 9},  {7, 13}, {8, 13}, {9, 13}, {11, 13}, {11, 9}};

// The pair {2, 14} gives texts-2-14.txt. Language and device together make the name, so each pair
// needs to appear just once in the table or two dumps would share a file.
QString dumpName(const DumpCase &c)
{
    return QStringLiteral("texts-%1-%2.txt").arg(c.language).arg(c.device);
}

TEST_F(MfxLanguage, EveryLanguageAndDeviceKindGivesItsGoldenTexts)
{
    WindowMfxProgramming *w = open();
    // It is enough that the variable exists; even an empty value switches to writing. Such a run
    // compares nothing, it asserts just that each file could be opened.
    const bool write = qEnvironmentVariableIsSet("BRWD_WRITE_GOLDEN");
    for (const DumpCase &c : kDumps) {
        language(w, c.language, c.device);
        const QString dump = TextDump(w);
        if (write) {
            // QFile creates the file but not its directory, so the golden folder has to exist.
            // Truncate removes the tail of a longer old dump, and the destructor at the end of the
            // round closes the file and flushes it.
            QFile f(goldenPath(dumpName(c)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(dump.toUtf8());
            continue;
        }
        // Comparing the difference with an empty string, rather than dump with dump, keeps a
        // failure readable: it prints one line of each side instead of two whole windows of text.
        EXPECT_EQ(firstDifference(dump, golden(dumpName(c))), std::string()) << dumpName(c).toStdString();
    }
}

TEST_F(MfxLanguage, SwitchingAwayAndBackGivesTheSameTexts)
{
    WindowMfxProgramming *w = open();
    // A fresh window's mast pop-ups count as German and get their help tag only when they are
    // rebuilt; from the first switch on every language gives the same texts again.
    language(w, 1, 13);
    // In each pair the first language is the one to come back to and the second the one in
    // between. The way out also changes the device kind from 13 to 9, so texts that depend on the
    // kind have to come back as well.
    const std::pair<qint64, qint64> pairs[] = {{2, 1}, {0, 11}, {5, 2}, {9, 0}, {1, 6}};
    for (const auto &[a, b] : pairs) {
        language(w, a, 13);
        const QString first = TextDump(w);
        language(w, b, 9);
        // This guards the comparison below: if the pass did nothing at all, going away and back
        // would give equal dumps too and the test would prove nothing.
        EXPECT_NE(TextDump(w), first) << a << " " << b;
        language(w, a, 13);
        EXPECT_EQ(firstDifference(TextDump(w), first), std::string()) << a << " " << b;
    }
}

// Single texts as the language tables write them, read off the controls.
TEST_F(MfxLanguage, TextsOfTheLanguageBlocksAndCommonRows)
{
    using namespace Sonderzeichen;
    WindowMfxProgramming *w = open();
    // Before the servo page's sources exist, its copies read what the sources would show.
    language(w, 0, 13);
    EXPECT_EQ(cap(w, "PushButtonServoWriteSelectedServoCV", 0), u"Write selected CVs");
    // The form collects its errors in a list instead of throwing. Checking it right after the
    // first language pass stops the test with the messages themselves, before a table error turns
    // up as a row of odd text mismatches.
    ASSERT_TRUE(w->form().errors().isEmpty()) << w->form().errors().join(u'\n').toStdString();
    struct Case
    {
        // One row is one text of one control. helpTag chooses whether tag() or cap() reads it, and
        // text is a QString because several rows are put together from literals and the special
        // character constants.
        qint64 language, device;
        const char *name;
        int index;
        bool helpTag;
        QString text;
    };
    const int no = MfxForm::kNoIndex;
    // Indexes count from 0 while captions may count from 1: GroupBoxTimer 1 reads "Timer 2". The
    // random groups do not map one to one, as indexes 0 and 1 are both captioned "Random 1", once
    // for the interval and once for the mean value.
    const Case cases[] = {
        {2, 14, "LabelMainAddr", no, false, "Fahrzeug ID-Nummer:"},
        {2, 14, "HinweisTextLesenSchreiben", no, false, "Es wird auf Haupt- und Programmiergleis gelesen und geschrieben !"},
        {0, 9, "HinweisTextLesenSchreiben", no, false, "Reading and writing of CVs will be done on all tracks !"},
        {2, 13, "GroupBoxM4RootExpertMode", no, false, "Fuer Experten"},
        {2, 13, "CheckBoxLabelClearValuesOnNewSearch", no, false,
         "Loesche alle Werte vor dem" + cCR + "naechsten Identifizierungsprozess"},
        {2, 13, "CheckBoxLabelReadTelemetrieInfos", no, false, "Auswertung inklusive " + cCR + "Telemetrie, Energie u. SUSI"},
        {0, 13, "CheckBoxLabelReadLegacyElements", no, false, "analyzing includes" + cCR + "Analog/MM2/DCC elements (legacy)"},
        {1, 13, "CheckBoxLabelReadLegacyElements", no, false,
         "l'analyse inclut les elements du" + cCR + "'Analogue' et 'MM2/DCC'"},
        {0, 13, "PushButtonSpeedWriteSelectedSpeedCVs", no, false, "Write selected CVs"},
        {0, 13, "PushButtonServoWriteSelectedServoCV", 1, false, "Write selected CVs"},
        {0, 13, "PushButtonServoReadAllServoCV", 1, false, "Read all CVs"},
        {0, 13, "PushButtonRootInfoReadCV", 2, false, "Read all CVs"},
        {2, 13, "PushButtonRootInfoReadCV", 0, false, "Lese alle CVs"},
        {0, 13, "PushButtonRootInfoWriteCV", 2, false, "Write all CVs"},
        {0, 13, "PushButtonMotorReadCV", 0, false, "Read"},
        {0, 13, "PushButtonM4RootBlockbeschreibung", no, false, "Read"},
        // Every read and write button is captioned, also beyond the loops' old ends.
        {0, 13, "PushButtonMotorReadCV", 40, false, "Read"},
        {0, 13, "PushButtonMotorWriteCV", 38, false, "Write"},
        {2, 13, "PushButtonTimerWriteCV", 3, false, "Aendern"},
        // The random lines' buttons too, not only the timer lines'.
        {0, 13, "PushButtonRandomReadCV", 0, false, "Read"},
        {0, 13, "PushButtonRandomWriteCV", 1, false, "Write"},
        {2, 13, "PushButtonRandomReadCV", 2, false, "Lesen"},
        {2, 13, "PushButtonRandomWriteCV", 2, false, "Aendern"},
        {0, 13, "GroupBoxMotor", 29, false, "Constant braking distance - Configuration"},
        {0, 13, "GroupBoxMotor", 30, false, "Constant braking distance - forward"},
        {2, 13, "GroupBoxMotor", 31, false, "Konstanter Bremsweg - rueckwaerts"},
        {0, 13, "GroupBoxMotor", 38, false, "Regulation parameter K  (ControlInfoMT)"},
        {11, 13, "GroupBoxMotor", 40, false, QStringLiteral("正規変数 'D'  (ControlInfoMT)")},
        {0, 13, "GroupBoxMotor", 34, false, "ABC-Brake section"},
        {0, 13, "GroupBoxMotor", 15, false, "PWM Start"},
        {0, 13, "GroupBoxTimer", 0, false, "Timer 1 (mSD3)"},
        {1, 13, "GroupBoxTimer", 3, false, "Minuteur 4 (Timer mSD3)"},
        {10, 13, "GroupBoxTimer", 1, false, "Timer 2 (mSD3)"},
        {0, 13, "GroupBoxRandom", 1, false, "Random 1: Mean value (mSD3)"},
        {2, 13, "GroupBoxRandom", 0, false, "Random 1: Zufallsintervall (mSD3)"},
        {2, 13, "CheckBoxSoundCVMultiBahnhof", 1, false, "Lokrichtung"},
        {0, 13, "CheckBoxSoundCVMultiBahnhof", 1, false, "Direction"},
        {2, 13, "CheckBoxZuzizuviruSimMode", no, false, "'Zuzizuviru' aktiviert"},
        {0, 13, "CheckBoxZuzizuviruSimMode", no, false, "'Zuzizuviru' activated   ('World of Operation')"},
        {0, 13, "StaticTextExplainFuelCapacityBCV", no, false, "Coal / Oil  [kg] / [l]"},
        {0, 13, "GroupBoxSemaphoreKonfig", 20, false, "Modus Preset (m83)"},
        {0, 13, "GroupBoxSemaphoreKonfig", 1, false, "Address (Distant signal)"},
        {0, 13, "GroupBoxSound", 10, false, "Actual state of the multiple station announcement  (read only)"},
        {0, 13, "GroupBoxTelemetry", 1, false, "Driving time"},
        {8, 13, "GroupBoxTelemetry", 1, false, "Tempo de conducao"},
        {0, 13, "PushButtonM4ShortWayMotor", no, false, "Short manner 'Motor'"},
        {0, 13, "PushButtonM4Cancel", no, false, "Cancel"},
        {0, 13, "BevelButtonRepeatGetCV", no, false, "R"},
        {11, 13, "BevelButtonRepeatGetCV", no, false, QStringLiteral("繰")},
        {0, 13, "BevelButtonRepeatGetCV", no, true, "repeat the last CV-read command"},
        // The mapping, outputs and legacy pages' own controls.
        {0, 13, "PushButtonMappingWriteSelectedCVs", no, false, "Write changed CVs"},
        {1, 13, "PushButtonMappingWriteSelectedCVs", no, false, "Modifier CVs modifie"},
        {0, 13, "PushButtonMappingReadIconCVs", no, false, "Read only icon CVs"},
        {2, 13, "PushButtonMappingReadIconCVs", no, true, "nur die Icon-CV-Werte aus dem Decoder abfragen."},
        {0, 13, "PushButtonOutputsWriteSelectedCVs", no, false, "Write changed CVs"},
        {0, 13, "PushButtonOutputsWriteSelectedCVs", no, true, "write all changed CVs in the list back to the decoder."},
        {1, 13, "PushButtonOutputsWriteSelectedCVs", no, true, "modifier toutes les CV-valeurs modifie."},
        {2, 13, "PushButtonOutputsWriteSelectedCVs", no, false, "Schreibe ge" + ckae + "nd. CVs"},
        {2, 13, "PushButtonOutputsWriteSelectedCVs", no, true,
         "alle in der Liste ge" + ckae + "nderte Output-Config-CV-Werte in den Decoder schreiben."},
        {0, 13, "PushButtonOutputsReadAllCVs", no, true, "read all output-configuration related CVs from the decoder."},
        {0, 13, "BevelButtonHelp", 2, true, "Help"},
        {0, 13, "PushButtonLegacyReadCV", 0, false, "Read"},
        {0, 13, "CheckBoxLegacyGroupActive", 4, false, "activated"},
        {0, 13, "StaticTextPrefixByte", no, false, "Function range:"},
        // The speed page's splitter: row 23 of each block.
        {0, 13, "CanvasHorizontalSliderCVSpeed", no, true,
         "drag and move this area here horizontally to change the widths of the tables"},
        {2, 13, "CanvasHorizontalSliderCVSpeed", no, true,
         "diesen Bereich mit der gedr" + ckue + "ckten Maustaste horizontal verschieben um die Breiten der Tabellen zu " +
             ckae + "ndern"},
        {1, 13, "CanvasHorizontalSliderCVSpeed", no, true,
         "tra" + ckic + "nez et d" + ckea +
             "placez ce secteur ici horizontalement pour changer la largeur des tableaux"},
        {3, 13, "CanvasHorizontalSliderCVSpeed", no, true,
         "trascini e sposti questa zona qui orizzontalmente per cambiare le larghezze delle tabelle"},
        {4, 13, "CanvasHorizontalSliderCVSpeed", no, true,
         "sleep en beweeg horizontaal dit gebied hier om de breedten van de lijsten te veranderen"},
        {6, 9, "CanvasHorizontalSliderCVSpeed", no, true,
         "arrastre y mueva esta " + ckaa + "rea aqu" + ckia + " horizontalmente para cambiar las anchuras de las tablas"},
        {9, 13, "CanvasHorizontalSliderCVSpeed", no, true,
         "hemsko og bevege denne omr" + ckao + "de her over horisontalt " + ckao + " endre breddene av bordene"},
        {11, 13, "CanvasHorizontalSliderCVSpeed", no, true,
         QStringLiteral("この区域をここに引張り、テーブルの幅を変えるために水平に動かしなさい")},
        {1, 13, "PushButtonSpeedReadAllSpeedCVs", no, true, "charger toutes les CV-valeurs du table de vitesse."},
        {1, 13, "PushButtonSpeedWriteSelectedSpeedCVs", no, false, "Modifier CVs choisi"},
    };
    for (const Case &c : cases) {
        // The language pass runs again for each row, even when the pair is the same as in the row
        // before. The rows share one window, so an expected text must not depend on which row ran
        // earlier.
        language(w, c.language, c.device);
        const QString got = c.helpTag ? tag(w, c.name, c.index) : cap(w, c.name, c.index);
        EXPECT_EQ(got, c.text) << c.name << "(" << c.index << ") language " << c.language;
    }
    // The over-current and error information groups keep their built captions in every language.
    for (qint64 code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 25}) {
        language(w, code, 13);
        EXPECT_EQ(cap(w, "GroupBoxMisc", 7), QStringLiteral("Überstromschwelle")) << code;
        EXPECT_EQ(cap(w, "GroupBoxMisc", 8), u"Fehlerinformation") << code;
    }
    // The manufacturer row of the SUSI lists and of the version list: one text for both.
    language(w, 3, 13);
    // The list at index 4 must already have its rows in a window that has met no decoder; the
    // assertion also keeps the cell access in range. The maker's word stands in column 2 here and
    // in column 0 of the version list.
    auto *susi = w->ctl<ListBoxBasic>(QStringLiteral("ListboxSusiCV"), 4);
    ASSERT_TRUE(susi && susi->RowCount() >= 2);
    EXPECT_EQ(susi->Cell(0, 2), u"Fabbricante");
    auto *versions = w->ctl<ListBoxBasic>(QStringLiteral("ListboxM4VersionStrings"));
    ASSERT_TRUE(versions && versions->RowCount() >= 7);
    EXPECT_EQ(versions->Cell(0, 0), u"Fabbricante");
    // The speed list's headings: the speed step word and the value word of each language.
    auto *speed = w->ctl<ListBoxBasic>(QStringLiteral("ListboxCVSpeed"));
    ASSERT_TRUE(speed);
    const std::pair<qint64, QString> steps[] = {{0, "Speed step"}, {1, cGEa + "tape de vitesse"}, {2, "Fahrstufe"},
                                                {5, "Fart steg"},  {9, "Fart steg"},              {25, "Speed step"}};
    for (const auto &[code, step] : steps) {
        language(w, code, 13);
        EXPECT_EQ(speed->Heading(0), step) << code;
        // The value word is compared with what App gives for the language just set, so a changed
        // translation there needs no change here. The speed step word above is a literal from the
        // table.
        EXPECT_EQ(speed->Heading(1), App::get().LanguageStringValue()) << code;
    }
    language(w, 2, 14);
    EXPECT_EQ(w->windowTitle(), u"M4 CV-Programmierung mit CS3");
    language(w, 0, 9);
    EXPECT_EQ(w->windowTitle(), u"M4 CV-programming using a CC-Schnitte-2");
    // Device kind 0 sets neither address label nor hint: they keep the last ones.
    language(w, 2, 13);
    language(w, 0, 0);
    EXPECT_EQ(w->windowTitle(), u"M4 CV-programming using a CS");
    EXPECT_EQ(cap(w, "LabelMainAddr"), u"Fahrzeug ID-Nummer:");
    // Navigation: English caption 0 is its own, not the language shown before.
    language(w, 1, 13);
    EXPECT_EQ(w->GetTabPanelCaption(0), u"M4 Profil");
    EXPECT_EQ(w->GetTabPanelCaption(5), u"Minuteur (Timer)");
    language(w, 0, 13);
    EXPECT_EQ(w->GetTabPanelCaption(0), u"Identify M4");
    EXPECT_EQ(w->GetTabPanelCaption(2), u"Motor");
    EXPECT_EQ(w->GetTabPanelCaption(10), u"Misc.");
    EXPECT_EQ(w->GetTabPanelCaption(3), u"Speed table");
    EXPECT_EQ(w->GetTabPanelCaption(17), u"Preferences");
    language(w, 2, 13);
    EXPECT_EQ(w->GetTabPanelCaption(17), u"Einstellungen");
    EXPECT_EQ(w->GetTabPanelCaption(10), u"Sonstige");
}

// LanguageText is static and takes the function's name, so no window is opened here; gLanguage
// alone decides the text. That is why the loop sets the code directly and runs no language pass.
TEST_F(MfxLanguage, TextFunctions)
{
    struct Case
    {
        const char *function;
        qint64 language;
        QString argument;
        QString text;
    };
    // Codes without a text of their own are covered too: 12 and -1 both give "Driving time", the
    // same text as English. An empty argument leaves the text around it in place, so the English
    // LangsamParam ends in a blank and the Japanese one in two quotes, while "I" is put at the end
    // of the Spanish regulation text.
    const Case cases[] = {
        {"LanguageTextInfo", 0, {}, "Info"},
        {"LanguageTextInfo", 11, {}, QStringLiteral("情報")},
        {"LanguageTextConfiguration", 25, {}, "Konfiguracja"},
        {"LanguageTextConfiguration", 1, {}, "Configuration"},
        {"LanguageTextConfiguration", 26, {}, "Configuration"},
        {"LanguageTextTelemetrie", 5, {}, "Telemetry"},
        {"LanguageTextParameter", 2, {}, "Parameter"},
        {"LanguageTextTimer", 1, {}, "Minuteur"},
        {"LanguageTextTimer", 2, {}, "Timer"},
        {"LanguageTextType", 5, {}, "Typ"},
        {"LanguageTextType", 8, {}, "Tipo"},
        {"LanguageTextType", 25, {}, "Type"},
        {"LanguageTextLangsamParam", 0, {}, "Slow "},
        {"LanguageTextLangsamParam", 11, {}, QStringLiteral("スロー ''")},
        {"LanguageTextRegulationParam", 6, "I", "Parametro de regulacion I"},
        {"LanguageTextTeilnehmerNr", 26, {}, QStringLiteral("A résztvevő száma")},
        {"LanguageTextHersteller", 26, {}, "Gyarto"},
        {"LanguageTextHersteller", 3, {}, "Fabbricante"},
        {"LanguageTextHersteller", 5, {}, "Fabrikant"},
        {"LanguageTextHersteller", 9, {}, "Fabrikant"},
        {"LanguageTextHersteller", 11, {}, QStringLiteral("製造業者")},
        {"LanguageTextVMin", 5, {}, QStringLiteral("Startspänning")},
        {"LanguageTextDrivingTime", 9, {}, "Kjoretid"},
        {"LanguageTextDrivingTime", 12, {}, "Driving time"},
        {"LanguageTextDrivingTime", -1, {}, "Driving time"},
        {"LanguageTextMotor", 7, {}, "Motorisk"},
        {"LanguageTextGetriebeUebersetzung", 7, {}, "Transmission gear"},
        {"LanguageTextOil", 2, {}, "Oel"},
        {"LanguageTextSndModeDieselFS1", 2, {}, QStringLiteral("Geräuschabstand bei Fahrstufe 1")},
    };
    for (const Case &c : cases) {
        App::get().gLanguage = c.language;
        EXPECT_EQ(WindowMfxProgramming::LanguageText(QString::fromLatin1(c.function), c.argument), c.text)
            << c.function << " " << c.language;
    }
    // The Swedish slow-movement limit holds two zero-width spaces.
    App::get().gLanguage = 5;
    EXPECT_EQ(WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextLangsamGrenze")),
              QStringLiteral("Graens \u200B\u200Bfoer langsamma roerelser"));
    EXPECT_TRUE(mfxlang::DefaultTables().errors.isEmpty()) << mfxlang::DefaultTables().errors.join(u'\n').toStdString();
    // The exact number makes a function that was dropped or added by mistake visible. Adding one
    // to the tables on purpose means raising this number as well.
    EXPECT_EQ(mfxlang::TextFunctions().size(), 145);
}

TEST_F(MfxLanguage, PopUpsKeepTheirChoiceAndNoHandlerRuns)
{
    WindowMfxProgramming *w = open();
    language(w, 2, 13);
    auto *prefix = w->ctl<QComboBox>(QStringLiteral("PopupMenuPrefixByte"));
    auto *movement = w->ctl<QComboBox>(QStringLiteral("PopupMenuSemaphoreBewegungsmuster"));
    auto *fade = w->ctl<QComboBox>(QStringLiteral("PopupMenuSemaphoreKonfigurationsListe"), 7);
    auto *fadeMain = w->ctl<QComboBox>(QStringLiteral("PopupMenuSemaphoreKonfigurationsListe"), 3);
    auto *mast = w->ctl<QComboBox>(QStringLiteral("PopupMenuSemaphoreMastTypVorsignal"));
    ASSERT_TRUE(prefix && movement && fade && fadeMain && mast);
    // The choices are made before the spies are attached, so these changes are not counted. The
    // values differ from row 0 on purpose: a pop-up that fell back to its first row while being
    // refilled would be noticed. Index -1 covers a pop-up with nothing chosen.
    prefix->setCurrentIndex(2);
    movement->setCurrentIndex(4);
    fade->setCurrentIndex(2);
    fadeMain->setCurrentIndex(-1);
    mast->setCurrentIndex(3);
    // The German start: the mast pop-up counts as already German and keeps its rows.
    EXPECT_EQ(mast->itemText(0), u"kein Signal");
    EXPECT_EQ(mast->toolTip(), QString());

    // Every value control of the window: none may report a change while re-captioning.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // names runs parallel to spies, and names.at(i) belongs to spies[i]. The continue in the last
    // branch keeps the two in step, because a control without a spy gets no name either.
    QStringList names;
    for (QWidget *c : w->form().controls()) {
        // Each kind of control is watched through the signal that reports a change of its value.
        // Refilling a QComboBox normally emits currentIndexChanged when the rows are cleared and
        // chosen again, so the count stays 0 just when the language pass keeps that signal back.
        if (auto *combo = qobject_cast<QComboBox *>(c))
            spies.push_back(std::make_unique<QSignalSpy>(combo, &QComboBox::currentIndexChanged));
        else if (auto *button = qobject_cast<QAbstractButton *>(c))
            spies.push_back(std::make_unique<QSignalSpy>(button, &QAbstractButton::toggled));
        else if (auto *edit = qobject_cast<QLineEdit *>(c))
            spies.push_back(std::make_unique<QSignalSpy>(edit, &QLineEdit::textChanged));
        else if (auto *slider = qobject_cast<QSlider *>(c))
            spies.push_back(std::make_unique<QSignalSpy>(slider, &QSlider::valueChanged));
        else
            continue;
        names << w->form().rowOf(c)->displayName();
    }
    for (qint64 code : {1, 0, 11, 2}) {
        language(w, code, 13);
        // The counts are never reset between languages, so one stray signal fails for its own
        // language and again for the ones after it. The first language reported for a control is
        // the one that caused it.
        for (size_t i = 0; i < spies.size(); ++i)
            EXPECT_EQ(spies[i]->count(), 0) << names.at(int(i)).toStdString() << " language " << code;
    }
    language(w, 0, 13);
    EXPECT_EQ(prefix->count(), 5);
    // The choice is kept by row, not by text: row 2 was chosen with German captions and is still
    // row 2 with English ones.
    EXPECT_EQ(prefix->currentIndex(), 2);
    EXPECT_EQ(prefix->currentText(), u"SUSI - send byte 03h");
    EXPECT_EQ(movement->currentIndex(), 4);
    EXPECT_EQ(movement->currentText(), u"fast movement with bouncing");
    EXPECT_EQ(fade->currentText(), u"one after the other, 0.1 sec. pause");
    // An empty choice has to survive as well: the four rows are there, but none of them may be
    // chosen by the refill.
    EXPECT_EQ(fadeMain->currentIndex(), -1);
    EXPECT_EQ(fadeMain->count(), 4);
    EXPECT_EQ(mast->currentIndex(), 3);
    EXPECT_EQ(mast->currentText(), u"Entry signal");
    EXPECT_EQ(mast->itemText(0), u"no signal");
    // At the start this help tag was empty, because the German rows counted as already in place.
    // It gets its text with the rebuild of the rows, so it appears with the first switch and then
    // follows the language.
    EXPECT_EQ(mast->toolTip(), u"Distant signal");
    language(w, 2, 13);
    EXPECT_EQ(mast->currentText(), u"Einfahrsignal");
    EXPECT_EQ(mast->toolTip(), u"Vorsignal");
}

TEST_F(MfxLanguage, TheDecoderTypeIsChosenAgainByWhatItIs)
{
    WindowMfxProgramming w;
    // The mapping page's pop-up, refilled through the window as the language pass and the walk do.
    auto *popup = w.ctl<QComboBox>(QStringLiteral("PopupMenuM4FuncMapping"));
    ASSERT_TRUE(popup);
    App::get().gLanguage = 0;
    // The first argument is the mapping block, the second its version. Version 1 gives the list of
    // 11 rows and version 2 the one of 5. The refill is what brings the new form into the pop-up,
    // so the version has to be set before that call.
    w.engine().model().SetBlockVersion(4, 1);
    w.AdjustSelectDecoderTypePopupToLanguage(popup);
    EXPECT_EQ(popup->count(), 11);
    EXPECT_EQ(popup->itemText(0), u"select type of decoder");
    // The separator counts as a row, so the last decoder is row 10 and not row 9. Row numbers used
    // below include it.
    EXPECT_EQ(popup->itemText(9), u"-");
    EXPECT_EQ(popup->itemText(10), u"Mrkl. mLD1/mSD1 M4 (16 Func.)");
    // Refilling in the same form must keep the decoder that was chosen. Row 7 is picked, the rows
    // are built again, and the same decoder has to be the current one.
    popup->setCurrentIndex(7);
    w.AdjustSelectDecoderTypePopupToLanguage(popup);
    EXPECT_EQ(popup->currentText(), u"Mrkl. Zuzizuviru M4 (2014)");
    // The list changes form: a decoder of the old list is no row of the new one, so the
    // decoder's maker chooses, else the prompt.
    struct Case
    {
        // selected is a row of the 11-row list, manufacturer the maker reported by the decoder,
        // and row the one expected in the 5-row list after the change of form.
        int selected;
        qint64 manufacturer;
        int row;
    };
    // Maker 131 leads to row 2 from row 8 as well as from row 10, so the old row plays no part in
    // it. With no maker (-1) or one that has no row (99) the result is row 0, the prompt.
    for (const Case &c : {Case{3, -1, 0}, Case{8, 131, 2}, Case{8, 151, 3}, Case{8, 145, 4}, Case{8, 99, 0}, Case{10, 131, 2}}) {
        // Each round has to bring back the 11-row list first, because the round before left the
        // 5-row one and rows 8 and 10 exist just in the longer list.
        w.engine().model().SetBlockVersion(4, 1);
        w.AdjustSelectDecoderTypePopupToLanguage(popup);
        popup->setCurrentIndex(c.selected);
        // The maker goes back to -1 before the new one is set, so each round starts as if none
        // were known. This happens after the choice of the row and before the change of version,
        // so the maker is there when the refill looks for a row.
        w.SetActualDecoderManufacturer(-1);
        w.SetActualDecoderManufacturer(c.manufacturer);
        w.engine().model().SetBlockVersion(4, 2);
        w.AdjustSelectDecoderTypePopupToLanguage(popup);
        ASSERT_EQ(popup->count(), 5);
        EXPECT_EQ(popup->itemText(2), u"Mrkl. mLD3/mSD3 M4 (64 Func.)");
        EXPECT_EQ(popup->currentIndex(), c.row) << c.selected << " " << c.manufacturer;
    }
    // The prompt, or no row, stays what it is whatever the maker.
    for (const int selected : {0, -1}) {
        popup->setCurrentIndex(selected);
        w.SetActualDecoderManufacturer(-1);
        w.SetActualDecoderManufacturer(131);
        w.AdjustSelectDecoderTypePopupToLanguage(popup);
        EXPECT_EQ(popup->currentIndex(), selected);
    }
    popup->setCurrentIndex(3);
    App::get().gLanguage = 2;
    w.AdjustToLanguage(13);
    EXPECT_EQ(popup->currentText(), u"LokSnd 5 M4 (32 Func.)");
    EXPECT_EQ(popup->itemText(0), u"Decoder-Typ auswaehlen");
    // Back to a 16-entry mapping: the type chosen there before is found again.
    w.SetActualDecoderManufacturer(-1);
    // Maker 99 has no row of its own, so it cannot choose one on the way back. In the change to
    // the 5-row list it leads to the prompt, which means the decoder found at the end has to come
    // from the choice remembered for the 11-row list.
    w.SetActualDecoderManufacturer(99);
    w.engine().model().SetBlockVersion(4, 1);
    w.AdjustSelectDecoderTypePopupToLanguage(popup);
    EXPECT_EQ(popup->currentIndex(), 0);
    popup->setCurrentIndex(4);
    w.engine().model().SetBlockVersion(4, 2);
    w.AdjustSelectDecoderTypePopupToLanguage(popup);
    w.engine().model().SetBlockVersion(4, 1);
    w.AdjustSelectDecoderTypePopupToLanguage(popup);
    EXPECT_EQ(popup->currentText(), u"LokSnd 3 M4");
}

TEST_F(MfxLanguage, SoundGroupsFollowTheReportedSoundKind)
{
    WindowMfxProgramming *w = open();
    language(w, 0, 13);
    EXPECT_EQ(cap(w, "GroupBoxSound", 1), u"Interval of the steam chuffing at speed level 1");
    // The page call is emitted by hand, the way the engine tells the window about it, so no
    // decoder is needed. Before it the groups have the steam captions, and with argument 17 they
    // change to those of the drive sound.
    MfxPageCall diesel;
    diesel.kind = MfxPageCall::SoundModeCaptions;
    diesel.args = {17};
    emit w->engine().pageCall(diesel);
    EXPECT_EQ(cap(w, "GroupBoxSound", 2), u"Interval of the drive sound starting at speed level 2");
    // The window has to remember the reported kind, because the language pass is not told about
    // it. Going to German and back must give the drive sound captions both times, not the steam
    // ones of a new window.
    language(w, 2, 13);
    EXPECT_EQ(cap(w, "GroupBoxSound", 1), QStringLiteral("Geräuschabstand bei Fahrstufe 1"));
    language(w, 0, 13);
    EXPECT_EQ(cap(w, "GroupBoxSound", 1), u"Interval of the drive sound at speed level 1");
}

// The value lists with a curve (speed table, servo) and their curves: the menus' own entries in
// the language shown, the edit entries for what is selected, the zoom entries last; a chosen entry
// acts on the list, also when it was chosen on the curve.
TEST_F(MfxLanguage, CurveAndListMenusFollowTheLanguage)
{
    WindowMfxProgramming *w = open();
    language(w, 1, 13);
    const App &app = App::get();
    // Raises the event that fills a control's menu, into a menu the caller owns. Raise must return
    // true, so a control that has no handler for the event fails here and not later as an empty
    // menu.
    const auto menuOf = [w](QWidget *control, QMenu *menu) {
        MfxEvent e;
        e.menu = menu;
        EXPECT_TRUE(w->form().Raise(control, QStringLiteral("ConstructContextualMenu"), e));
    };
    const auto texts = [&](QWidget *control) {
        // The menu lives just for this call; what comes back is the text of its entries, with "-"
        // for a separator. No pop-up is shown, so nothing has to be closed.
        QMenu menu;
        menuOf(control, &menu);
        QStringList out;
        for (QAction *a : menu.actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    };
    const auto item = [&app](const char *name) { return app.gmMenuItemCaption(QString::fromLatin1(name)); };
    const QStringList view = {item("ViewZoomIn"), item("ViewZoomOut"), item("ViewZoomDefault")};
    const QString sequence = QStringLiteral("Copier comme suite de valeurs");
    const QString graphic = item("EditCopy") + QStringLiteral(" graphisme");
    struct Pair
    {
        const char *list, *curve;
        int index;
    };
    // The speed controls have no index, while the servo pair uses index 1. The same index
    // addresses list and curve, which is how the two belong together.
    for (const Pair &p : {Pair{"ListboxCVSpeed", "CanvasCVSpeed", MfxForm::kNoIndex}, Pair{"ListboxCVServo", "CanvasCVServo", 1}}) {
        auto *list = w->ctl<ListBoxBasic>(QString::fromLatin1(p.list), p.index);
        QWidget *curve = w->form().control(QString::fromLatin1(p.curve), p.index);
        ASSERT_TRUE(list && curve && list->RowCount() > 2) << p.list;
        // Both rows are cleared first so that the menu is seen without a selection: it then has
        // neither Copy nor Clear nor Deselect all. Choosing row 1 afterwards brings these in.
        list->SetSelected(0, false);
        list->SetSelected(1, false);
        EXPECT_EQ(texts(list), QStringList({item("EditSelectAll"), sequence, "-"}) + view) << p.list;
        list->SetSelected(1, true);
        EXPECT_EQ(texts(list), QStringList({item("EditCopy"), item("EditCopySpecial"), item("EditClear"),
                                            item("EditSelectAll"), item("EditDeselectAll"), sequence, "-"})
                                   + view)
            << p.list;
        // Row 1 of the list is still selected here, yet the curve's menu offers just the picture
        // and the zoom entries. The list's selection does not reach it.
        EXPECT_EQ(texts(curve), QStringList({graphic, "-"}) + view) << p.curve;
        // Select all, chosen on the curve's list menu and run: the list the curve shows is the target.
        w->thisFocussedListBox = nullptr;
        QMenu menu;
        menuOf(list, &menu);
        MfxEvent chosen;
        // Position 3 is Select all because row 1 is still selected: Copy, Copy special and Clear
        // come before it. Without a selection it would be at position 0, so this line depends on
        // the SetSelected call above.
        chosen.item = menu.actions().at(3);
        // The action comes from the list's menu but the event is raised on the curve. With the
        // focussed list set to null before, the handler has to find the list from the curve alone.
        // The menu outlives the call, so the action pointer stays valid.
        ASSERT_TRUE(w->form().Raise(curve, QStringLiteral("ContextualMenuAction"), chosen));
        EXPECT_EQ(w->thisFocussedListBox.data(), list) << p.curve;
        EXPECT_EQ(list->SelCount(), list->RowCount()) << p.curve;
    }
}

// ---------------------------------------------------------------------------------------------
// layout

TEST_F(MfxLanguage, BlockPagesAtTheDesignedAndAWiderSize)
{
    WindowMfxProgramming *w = open();
    struct Case
    {
        int width, height;
        int sliderWidth, fieldLeft, readLeft, writeLeft, groupWidth, canvasHeight, labelLeft;
    };
    // The second window is 132 pixels wider, and slider width, fields, buttons and group width all
    // grow by 132, as in 240 to 372 and 480 to 612. The label is centred, so it moves by half of
    // that, from 270 to 336. Canvas height is window height less 20.
    const Case cases[] = {
        {868, 2200, 240, 480, 560, 690, 656, 2180, 270},
        {1000, 530, 372, 612, 692, 822, 788, 510, 336},
    };
    for (const Case &c : cases) {
        resizeContent(w, c.width, c.height);
        for (const char *canvas : {"CanvasMotors", "CanvasTimer1"})
            EXPECT_EQ(rect(w, canvas), QRect(190, 10, c.width - 208, c.canvasHeight)) << canvas;
        EXPECT_EQ(rect(w, "GroupBoxMotor", 7).width(), c.groupWidth);
        EXPECT_EQ(rect(w, "SliderMotorCV", 7).width(), c.sliderWidth);
        EXPECT_EQ(rect(w, "EditFieldMotorCV", 7).left(), c.fieldLeft);
        EXPECT_EQ(rect(w, "PushButtonMotorReadCV", 7).left(), c.readLeft);
        EXPECT_EQ(rect(w, "PushButtonMotorWriteCV", 7).left(), c.writeLeft);
        EXPECT_EQ(rect(w, "StaticTextExplainMotorCVAcc").left(), c.labelLeft);
        EXPECT_EQ(rect(w, "EditFieldMotorGearByte", 1).left(), c.fieldLeft);
        // Two byte fields share this row: byte 1 stands in the normal field column and byte 0 lies
        // 75 pixels to its left, so at width 868 they start at 480 and 405.
        EXPECT_EQ(rect(w, "EditFieldMotorGearByte", 0).left(), c.fieldLeft - 75);
        EXPECT_EQ(rect(w, "GroupBoxTimer", 2).width(), c.groupWidth);
        EXPECT_EQ(rect(w, "SliderRandomCV", 1).width(), c.sliderWidth);
        EXPECT_EQ(rect(w, "EditFieldTimerCV", 3).left(), c.fieldLeft);
        EXPECT_EQ(rect(w, "PushButtonRandomWriteCV", 2).left(), c.writeLeft);
        EXPECT_EQ(rect(w, "StaticTextExplainTimerCV", 0).left(), c.labelLeft);
        // The 15-pixel bottom margin pages: the same rows (the 90-pixel telemetry fields end
        // where the 60-pixel fields end).
        for (const char *page : {"Sound", "Telemetry", "SemaphoreKonfig"}) {
            const QByteArray field = QByteArray("EditField") + page + "CV";
            const QByteArray read = QByteArray("PushButton") + page + "ReadCV";
            const int wider = QByteArray(page) == "Telemetry" ? 30 : 0;
            EXPECT_EQ(rect(w, field.constData(), 0).left(), c.fieldLeft - wider) << page;
            EXPECT_EQ(rect(w, read.constData(), 0).left(), c.readLeft) << page;
        }
        // This canvas keeps 10 pixels free above and 15 below, 25 in all; the motor canvas above
        // has 10 at both ends.
        EXPECT_EQ(rect(w, "CanvasSounds").height(), c.height - 25);
        EXPECT_EQ(rect(w, "PushButtonSemaphoreKonfigWriteCV", 20).left(), c.writeLeft);
        EXPECT_EQ(rect(w, "PopupMenuSemaphoreBewegungsmuster").width(), c.sliderWidth);
        EXPECT_EQ(rect(w, "ListBoxSemaphoreKonfigSidings").width(), c.readLeft - 223);
    }
    // The servo curves lie mirrored about the middle of their group box.
    resizeContent(w, 868, 530);
    const QRect group = rect(w, "GroupBoxSemaphoreServo", 1);
    const QRect chart = rect(w, "CanvasCVServo", 0);
    const QRect list = rect(w, "ListboxCVServo", 0);
    // QRect::right() is the last pixel inside, so right() + 1 is the true end of the chart. It
    // lies 8 pixels left of the group's middle, the list has the same width, and the splitter
    // starts 3 pixels after the chart's end.
    EXPECT_EQ(chart.right() + 1, group.left() + group.width() / 2 - 8);
    EXPECT_EQ(list.width(), chart.width());
    EXPECT_EQ(rect(w, "CanvasHorizontalSliderCVServo", 0).left(), chart.right() + 4);
}

// The edge sizes of the list pages and the other block pages, as the layout rules give them.
TEST_F(MfxLanguage, ListAndBlockPagesAtTheirEdgeSizes)
{
    WindowMfxProgramming *w = open();
    // Runs one check over every index a control name has in the form, so a rule for a whole column
    // of fields or buttons is written once. The name has to be one of the form's indexed controls,
    // since the indexes drive the loop.
    const auto all = [w](const char *name, const std::function<void(const QRect &)> &check) {
        for (int i : w->form().indexes(QString::fromLatin1(name)))
            check(rect(w, name, i));
    };

    resizeContent(w, 868, 2200);
    // Curve and list share the speed page equally; a drag of the splitter lasts until the next run.
    w->AdjustControlsToWindowSize();
    // Left edge 192, a gap of 10 in the middle and 12 at the right leave 868 - 214 = 654, and each
    // half gets 327. The list then starts at 192 + 327 + 10 = 529, and the splitter lies in the
    // gap, 3 pixels after the curve.
    EXPECT_EQ(rect(w, "CanvasCVSpeed"), QRect(192, 46, 327, 2124));
    EXPECT_EQ(rect(w, "ListboxCVSpeed"), QRect(529, 46, 327, 2124));
    EXPECT_EQ(rect(w, "CanvasHorizontalSliderCVSpeed").topLeft(), QPoint(522, 1105));
    EXPECT_EQ(rect(w, "ListboxFuncBasic").topLeft(), QPoint(189, 76));
    EXPECT_EQ(rect(w, "ListboxFuncBasic").width(), 224);
    for (const char *list : {"ListboxFuncMapping16", "ListboxFuncMapping64"}) {
        // The mapping lists start at a fixed 422 and end 9 pixels before the window's edge: 422 +
        // 437 = 859 at width 868, and 422 + 569 = 991 at width 1000. They take up the extra width.
        EXPECT_EQ(rect(w, list).topLeft(), QPoint(422, 76)) << list;
        EXPECT_EQ(rect(w, list).width(), 437) << list;
    }
    EXPECT_EQ(rect(w, "ListboxOutputs").left(), 189);
    EXPECT_EQ(rect(w, "ListboxOutputs").width(), 670);
    EXPECT_EQ(rect(w, "EditFieldMotorGearByte", 0).left(), 405);
    EXPECT_EQ(rect(w, "CheckBoxMotorGearByteLittleEndian").left(), 405);
    // Misc: its canvas starts at 188, so the page is 662 wide.
    EXPECT_EQ(rect(w, "CanvasMisc").width(), 662);
    all("GroupBoxMisc", [](const QRect &r) { EXPECT_EQ(r.width(), 658); });
    all("EditFieldMiscCV", [](const QRect &r) { EXPECT_EQ(r.left(), 510); });
    all("PushButtonMiscReadCV", [](const QRect &r) { EXPECT_EQ(r.left(), 590); });
    all("PushButtonMiscWriteCV", [](const QRect &r) { EXPECT_EQ(r.left(), 720); });
    all("StaticTextOCinfo", [](const QRect &r) { EXPECT_EQ(r.width(), 300); });
    for (const char *box : {"CheckBoxMiscPorts1Bit", "CheckBoxMiscPorts2Bit", "CheckBoxMiscPersistenceBit",
                            "CheckBoxMiscErrorInfoBit"})
        all(box, [box](const QRect &r) { EXPECT_EQ(r.width(), 299) << box; });
    EXPECT_EQ(rect(w, "StaticTextExplainFuelIntervallACV").left(), 230);
    for (const char *canvas : {"CanvasLegacyAnalog", "CanvasLegacyMMDCC"})
        EXPECT_EQ(rect(w, canvas).height(), 2180) << canvas;
    for (const char *canvas : {"CanvasSounds", "CanvasMisc", "CanvasZuzizuviruSim"})
        EXPECT_EQ(rect(w, canvas).height(), 2175) << canvas;
    EXPECT_EQ(rect(w, "SliderSoundCV", 9).width(), 240);
    EXPECT_EQ(rect(w, "SliderSoundCV", 10).width(), 240);
    // Signal, servo, telemetry, energy and SUSI: value rows 290, 370 and 500 px right of the canvas
    // (the telemetry fields, 90 wide for ten digits, end where the others end).
    for (const char *page : {"SemaphoreKonfig", "Telemetry", "Energy"}) {
        // The offsets are measured from each page's own canvas, so the check holds wherever that
        // canvas starts. For one that starts at 190 they give 480, 560 and 690.
        const int left = rect(w, (QByteArray("Canvas") + page).constData()).left();
        const int fieldLeft = QByteArray(page) == "Telemetry" ? left + 260 : left + 290;
        EXPECT_EQ(rect(w, (QByteArray("EditField") + page + "CV").constData(), 0).left(), fieldLeft) << page;
        EXPECT_EQ(rect(w, (QByteArray("PushButton") + page + "ReadCV").constData(), 0).left(), left + 370) << page;
        EXPECT_EQ(rect(w, (QByteArray("PushButton") + page + "WriteCV").constData(), 0).left(), left + 500) << page;
    }
    EXPECT_EQ(rect(w, "ListBoxSemaphoreKonfigSidings").width(), 337);
    for (const char *label : {"StaticTextEnergyWegeCV", "StaticTextEnergyZeitenCV"})
        all(label, [label](const QRect &r) { EXPECT_EQ(r.width(), 270) << label; });

    resizeContent(w, 1000, 530);
    EXPECT_EQ(rect(w, "CanvasCVSpeed").size(), QSize(393, 454));
    EXPECT_EQ(rect(w, "ListboxCVSpeed"), QRect(595, 46, 393, 454));
    EXPECT_EQ(rect(w, "CanvasHorizontalSliderCVSpeed").topLeft(), QPoint(588, 270));
    for (const char *list : {"ListboxFuncMapping16", "ListboxFuncMapping64"})
        EXPECT_EQ(rect(w, list), QRect(422, 76, 569, 424)) << list;
    EXPECT_EQ(rect(w, "ListboxOutputs").size(), QSize(802, 453));
    EXPECT_EQ(rect(w, "EditFieldMotorGearByte", 0).left(), 537);

    // From the smallest window on, one pixel more width moves the value fields one pixel right,
    // and centring truncates toward zero (a slider 233 wide centres a 180 label 26 px in).
    struct Edge
    {
        int width, fieldLeft, labelLeft;
    };
    // The edge cases start at the minimum width. If the minimum were larger, the window could not
    // take the first sizes and the numbers below would not apply, so the test stops here instead.
    ASSERT_EQ(w->minimumWidth(), 860);
    // The page is 208 narrower than the window and the slider 420 narrower than the page. Width
    // 861 gives 653 and then 233; (233 - 180) / 2 is 26.5, cut to 26, so the label stays at 226 as
    // for 860. Width 862 gives 234 and an offset of 27, hence 227.
    for (const Edge &e : {Edge{860, 472, 226}, Edge{861, 473, 226}, Edge{862, 474, 227}, Edge{868, 480, 230}}) {
        resizeContent(w, e.width, 530);
        EXPECT_EQ(rect(w, "EditFieldZuzizuviruSimCV", 1).left(), e.fieldLeft) << e.width;
        EXPECT_EQ(rect(w, "StaticTextExplainFuelIntervallACV").left(), e.labelLeft) << e.width;
        EXPECT_EQ(rect(w, "EditFieldSemaphoreKonfigCV", 0).left(), e.fieldLeft) << e.width;
    }
    // A wider window moves the misc value fields right, and the misc check boxes grow with them.
    resizeContent(w, 880, 530);
    // Twelve pixels more than at 868 move the fields from 510 to 522 and widen the check boxes
    // from 299 to 311.
    all("EditFieldMiscCV", [](const QRect &r) { EXPECT_EQ(r.left(), 522); });
    all("CheckBoxMiscPorts1Bit", [](const QRect &r) { EXPECT_EQ(r.width(), 311); });
    // The hidden simulation sliders keep their width at every size.
    for (int width : {860, 868, 1000}) {
        resizeContent(w, width, 530);
        EXPECT_EQ(rect(w, "SliderZuzizuviruSimCV", 12).width(), 290) << width;
        EXPECT_EQ(rect(w, "SliderZuzizuviruSimCV", 18).width(), 290) << width;
    }
}

TEST_F(MfxLanguage, ValueWidthEdges)
{
    // Never narrower for a wider page: 90 up to a page width of 510, then one pixel per pixel.
    const std::pair<int, int> cases[] = {{499, 90}, {500, 90}, {509, 90}, {510, 90}, {511, 91}, {660, 240}, {400, 90}};
    // Above the limit the result is the page width less 420: 511 gives 91 and 660 gives 240. A
    // page of 660 is the one in a window 868 wide, which ties this to the slider width of 240 in
    // the layout tests above.
    for (const auto &[page, width] : cases)
        EXPECT_EQ(WindowMfxProgramming::ValueWidth(page), width) << page;
}

// At the smallest window and at every text size, the value rows stay inside their page and the
// field and buttons of a row do not cover each other.
TEST_F(MfxLanguage, ValueRowsStayOnThePageAtTheSmallestWindow)
{
    WindowMfxProgramming *w = open();
    // The first word is the middle part of the field and button names, the second the page's
    // canvas. Both are listed because the canvas names do not follow from the first word, as with
    // Motor and CanvasMotors or Timer and CanvasTimer1.
    const char *const pages[][2] = {{"Motor", "CanvasMotors"},         {"Timer", "CanvasTimer1"},
                                    {"Sound", "CanvasSounds"},         {"ZuzizuviruSim", "CanvasZuzizuviruSim"},
                                    {"SemaphoreKonfig", "CanvasSemaphoreKonfig"}, {"Telemetry", "CanvasTelemetry"},
                                    {"SemaphoreServo", "CanvasSemaphoreServo"}};
    for (int textSize : {WindowMfxProgramming::kMinTextSize, 12, WindowMfxProgramming::kMaxTextSize}) {
        // The text size is set before the minimum size is read, so a minimum that depends on the
        // text size is the one in force for this round.
        w->SetToFontSize(textSize);
        resizeContent(w, w->minimumWidth(), w->minimumHeight());
        for (const auto &page : pages) {
            const QRect canvas = rect(w, page[1]);
            const QString field = QStringLiteral("EditField") + QString::fromLatin1(page[0]) + QStringLiteral("CV");
            const QString read = QStringLiteral("PushButton") + QString::fromLatin1(page[0]) + QStringLiteral("ReadCV");
            const QString write = QStringLiteral("PushButton") + QString::fromLatin1(page[0]) + QStringLiteral("WriteCV");
            // The read buttons' indexes decide which rows are looked at. Indexes may have gaps or
            // lack one of the partners, so the three controls are fetched by index and a row is
            // checked just when field, read and write button all exist and the row does not start
            // above the canvas.
            for (int i : w->form().indexes(read)) {
                QWidget *f = w->form().control(field, i);
                QWidget *r = w->form().control(read, i);
                QWidget *wr = w->form().control(write, i);
                if (!f || !r || !wr || w->form().windowRect(r).top() < canvas.top())
                    continue;
                // windowRect gives positions relative to the window, so controls that sit in
                // different groups, and the canvas, can be compared directly.
                const QRect fr = w->form().windowRect(f), rr = w->form().windowRect(r), wrr = w->form().windowRect(wr);
                EXPECT_GE(fr.left(), canvas.left()) << page[0] << i;
                // Both sides use right(), the last pixel inside, so a write button that ends
                // exactly on the canvas edge still passes.
                EXPECT_LE(wrr.right(), canvas.right()) << page[0] << i << " at text size " << textSize;
                // intersects is true just when two rectangles share a pixel, so controls that
                // touch edge to edge are allowed. The read button stands between the other two,
                // which is why it is compared with both.
                EXPECT_FALSE(fr.intersects(rr) || rr.intersects(wrr)) << page[0] << i;
            }
        }
    }
}

} // namespace
