// The misc, energy buffer and SUSI pages of the mfx window as the user meets them, against the
// fake central's decoder image: which groups the walk enables, the exact requests and frames of
// their read and write buttons, the bit check boxes, the SUSI module lists and their write run,
// and the decoder reset behind its cover and its question.
#include "mfx/ui/MfxPageFixture.h"

#include "controls/ListBoxBasic.h"
#include "controls/SUSIListBox.h"
#include "controls/SmallControls.h"
#include "controls/WindowYesNoCancel.h"
#include "mfx/ui/MfxBlockPages.h"
#include "mfx/ui/MfxForm.h"
#include "mfx/ui/MfxMiscSusiPages.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/CanFrames.h"
#include "support/CaptionFit.h"
#include "support/OpenQuestions.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

class MfxMiscSusiPagesTest : public mfxtest::MfxPageFixture
{
};

bool checked(WindowMfxProgramming *w, const char *name, int index = MfxForm::kNoIndex)
{
    auto *box = w->ctl<QCheckBox>(QString::fromLatin1(name), index);
    return box && box->isChecked();
}

// The ticked members 0..7 of a bit box array, as "0 2 5".
QString ticked(WindowMfxProgramming *w, const char *name, int base = 0)
{
    QStringList bits;
    for (int b = 0; b < 8; ++b)
        if (checked(w, name, base + b))
            bits << QString::number(b);
    return bits.join(u' ');
}

// Clicks `button` and answers the question it opens with `act` once it shows; false when none
// showed or it stayed.
bool clickAndAnswer(QAbstractButton *button, const std::function<void(WindowYesNoCancel *)> &act)
{
    button->click();
    WindowYesNoCancel *d = testsupport::waitForQuestion<WindowYesNoCancel>();
    return d && testsupport::answer(d, [&] { act(d); });
}

TEST_F(MfxMiscSusiPagesTest, MiscGroupsBitBoxesAndWrites)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    // At opening only the decoder reset group can be used.
    for (int g = 0; g < 9; ++g)
        EXPECT_FALSE(enabled(w, "GroupBoxMisc", g)) << g;
    EXPECT_TRUE(enabled(w, "GroupBoxMisc", 9));

    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    decoder->setCv(55, 1, 200);
    for (int g = 0; g < 10; ++g)
        EXPECT_TRUE(enabled(w, "GroupBoxMisc", g)) << g;
    // Element types 16..24 at CVs 53..61: persistence, preserve, ports v1, OC-Info, ports v2,
    // overcurrent threshold, error info, ports v3, ports v4.
    const struct { int row; const char *tag; } tags[] = {
        {0, "CV 53, Idx 1"}, {1, "CV 54, Idx 1"}, {2, "CV 55, Idx 1"}, {3, "CV 57, Idx 1"},
        {4, "CV 60, Idx 1"}, {5, "CV 61, Idx 1"}, {6, "CV 56, Idx 1"}, {7, "CV 56, Idx 2"},
        {8, "CV 56, Idx 3"}, {9, "CV 56, Idx 4"}, {10, "CV 58, Idx 1"}, {11, "CV 59, Idx 1"}};
    for (const auto &t : tags) {
        EXPECT_EQ(tag(w, "PushButtonMiscReadCV", t.row), QString::fromLatin1(t.tag)) << t.row;
        EXPECT_EQ(tag(w, "PushButtonMiscWriteCV", t.row), QString::fromLatin1(t.tag)) << t.row;
    }
    for (int j = 0; j < 4; ++j)
        EXPECT_TRUE(enabled(w, "StaticTextOCinfo", j)) << j;

    // The third current threshold: index 3 of the OC-Info element into row 8.
    click(w, "PushButtonMiscReadCV", 8);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 56/3"}));
    EXPECT_EQ(text(w, "EditFieldMiscCV", 8), QStringLiteral("3"));

    // Ports v1 read as 200: bits 3, 6 and 7; bit 7 has no box.
    click(w, "PushButtonMiscReadCV", 2);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 55/1"}));
    EXPECT_EQ(text(w, "EditFieldMiscCV", 2), QStringLiteral("200"));
    EXPECT_EQ(ticked(w, "CheckBoxMiscPorts1Bit"), QStringLiteral("3 6"));
    // A click changes its own bit only: the bit without a box is kept.
    w->ctl<QCheckBox>(QStringLiteral("CheckBoxMiscPorts1Bit"), 0)->click();
    EXPECT_EQ(text(w, "EditFieldMiscCV", 2), QStringLiteral("201"));
    click(w, "PushButtonMiscWriteCV", 2);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 55/1=201"}));
    EXPECT_EQ(mfxtest::writeFrames(central).value(0), QStringLiteral("00 10 08 00 00 40 06 04 37 C9 00"));
    type(w, "EditFieldMiscCV", 2, QStringLiteral("5"));
    EXPECT_EQ(ticked(w, "CheckBoxMiscPorts1Bit"), QStringLiteral("0 2"));

    type(w, "EditFieldMiscCV", 0, QStringLiteral("5"));
    EXPECT_EQ(ticked(w, "CheckBoxMiscPersistenceBit"), QStringLiteral("0 2"));
    // Preserve direction: one box for bit 0, the other bits stay.
    type(w, "EditFieldMiscCV", 1, QStringLiteral("6"));
    auto *preserve = w->ctl<QCheckBox>(QStringLiteral("CheckBoxMiscPreserveDirection"));
    EXPECT_FALSE(preserve->isChecked());
    preserve->click();
    EXPECT_EQ(text(w, "EditFieldMiscCV", 1), QStringLiteral("7"));
    preserve->click();
    EXPECT_EQ(text(w, "EditFieldMiscCV", 1), QStringLiteral("6"));
    // Error info 4: only the hidden third box; a click on "Überstrom" keeps that bit.
    type(w, "EditFieldMiscCV", 11, QStringLiteral("4"));
    EXPECT_EQ(ticked(w, "CheckBoxMiscErrorInfoBit"), QStringLiteral("2"));
    EXPECT_TRUE(w->ctl<QCheckBox>(QStringLiteral("CheckBoxMiscErrorInfoBit"), 2)->isHidden());
    w->ctl<QCheckBox>(QStringLiteral("CheckBoxMiscErrorInfoBit"), 1)->click();
    EXPECT_EQ(text(w, "EditFieldMiscCV", 11), QStringLiteral("6"));

    // 300 is no byte: refused with a message, never written as 44.
    type(w, "EditFieldMiscCV", 10, QStringLiteral("300"));
    const int beeps = dialogs.beeps;
    click(w, "PushButtonMiscWriteCV", 10);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    EXPECT_TRUE(w->StatusText().contains(QStringLiteral("300"))) << w->StatusText().toStdString();

    // A decoder without a misc block: everything cleared and disabled, the reset group stays.
    ASSERT_TRUE(walk(w, "minimal.txt"));
    for (int g = 0; g < 9; ++g)
        EXPECT_FALSE(enabled(w, "GroupBoxMisc", g)) << g;
    EXPECT_TRUE(enabled(w, "GroupBoxMisc", 9));
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(text(w, "EditFieldMiscCV", k), QString()) << k;
        EXPECT_EQ(tag(w, "PushButtonMiscReadCV", k), QString()) << k;
    }
    EXPECT_FALSE(enabled(w, "StaticTextOCinfo", 0));
    EXPECT_EQ(ticked(w, "CheckBoxMiscErrorInfoBit"), QString());
    EXPECT_FALSE(preserve->isChecked());
}

TEST_F(MfxMiscSusiPagesTest, DecoderResetShowsUnderItsCoverAndGoesOutOnlyWhenConfirmed)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->show();
    auto *cover = w->ctl<MfxCanvas>(QStringLiteral("CanvasCoveringDecoderReset"));
    auto *reset = w->ctl<QPushButton>(QStringLiteral("PushButtonM4DecoderReset"));
    ASSERT_TRUE(cover && reset);
    const QImage closed = cover->backdrop;
    EXPECT_FALSE(closed.isNull());
    EXPECT_FALSE(MfxForm::ownVisible(reset));

    // The pointer on the cover opens it and shows the button; leaving closes it again.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(cover, &enter);
    EXPECT_TRUE(MfxForm::ownVisible(reset));
    EXPECT_NE(cover->backdrop, closed);
    EXPECT_EQ(reset->toolTip(), QStringLiteral("Perform the reset of the decoder"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cover, &leave);
    EXPECT_FALSE(MfxForm::ownVisible(reset));
    EXPECT_EQ(cover->backdrop, closed);

    // The real question box: Return answers Cancel, and nothing goes out.
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    platform::setDialogs(&widgets);
    const testsupport::ShortDoubleClickInterval quickReading;
    QApplication::sendEvent(cover, &enter);
    QString question, yes, no;
    ASSERT_TRUE(clickAndAnswer(reset, [&](WindowYesNoCancel *d) {
        question = d->StaticText1->text();
        yes = d->PushButtonYes->text();
        no = d->PushButtonNo->text();
        testsupport::readQuestion();
        QTest::keyClick(d, Qt::Key_Return);
    }));
    EXPECT_EQ(question, QStringLiteral("Perform the reset of the decoder ?"));
    EXPECT_EQ(yes, QStringLiteral("Reset"));
    EXPECT_EQ(no, QStringLiteral("Cancel"));
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(mfxtest::writeFrames(central), QStringList());
    EXPECT_EQ(w->StatusText(), QStringLiteral("Decoder reset not sent"));

    // Confirmed: the one reset frame, config write of 0xC6 to CV 0, index 4.
    ASSERT_TRUE(clickAndAnswer(reset, [](WindowYesNoCancel *d) { d->PushButtonYes->click(); }));
    ASSERT_TRUE(idle(w));
    platform::setDialogs(&dialogs);
    EXPECT_EQ(requests(), QStringList({"write 0/4=198"}));
    EXPECT_EQ(mfxtest::writeFrames(central), QStringList({"00 10 08 00 00 40 06 10 00 C6 00"}));

    // Without a link to the central the status line says that no reset went out.
    dialogs.answer = true;
    App::get().gDevice = 3;
    reset->click();
    ASSERT_TRUE(idle(w));
    EXPECT_TRUE(w->StatusText().startsWith(QStringLiteral("Error: decoder reset not sent")))
        << w->StatusText().toStdString();
    EXPECT_EQ(requests(), QStringList());
}

// The reset question in every language with a text of its own and in one without: the picture
// beside it leaves every line whole (no letter drawn on the picture), the label holds the
// whole question, and the other button says Cancel in the user's language.
TEST_F(MfxMiscSusiPagesTest, TheResetQuestionIsShownWholeBesideThePictureInEveryLanguage)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->show();
    auto *cover = w->ctl<MfxCanvas>(QStringLiteral("CanvasCoveringDecoderReset"));
    auto *reset = w->ctl<QPushButton>(QStringLiteral("PushButtonM4DecoderReset"));
    ASSERT_TRUE(cover && reset);
    platform::WidgetDialogs widgets(WindowYesNoCancel::Make);
    platform::setDialogs(&widgets);
    const testsupport::ShortDoubleClickInterval quickReading;
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(cover, &enter);
    for (const qint64 language : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 13}) {
        App::get().gLanguage = language;
        w->LanguageChanged();
        QString question, fits, no;
        QRect text, picture;
        ASSERT_TRUE(clickAndAnswer(reset, [&](WindowYesNoCancel *d) {
            const StaticTextExt *label = d->StaticText1;
            question = label->text();
            no = d->PushButtonNo->text();
            fits = testsupport::captionProblem(label);
            // Where the label draws its lines, and where the picture lies, in the window.
            QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
            room.setLeft(room.left() + std::max(label->indent(), 0));
            const QFontMetrics metrics(label->font());
            text = metrics.boundingRect(room, int(label->alignment()) | int(Qt::TextWordWrap), question)
                       .translated(label->pos());
            picture = QRect(d->Canvas1->pos(), d->Canvas1->pixmap().size()).intersected(d->Canvas1->geometry());
            testsupport::readQuestion();
        QTest::keyClick(d, Qt::Key_Return);
        }));
        ASSERT_TRUE(idle(w));
        ASSERT_TRUE(question.endsWith(QStringLiteral(" ?"))) << question.toStdString();
        // The other button cancels in the user's language (13 has no text of its own).
        if (language == 0 || language == 13) {
            EXPECT_EQ(no, QStringLiteral("Cancel")) << "language " << language;
        } else if (language == 2) {
            EXPECT_EQ(no, QStringLiteral("Abbruch"));
        }
        EXPECT_EQ(fits, QString()) << "language " << language;
        EXPECT_FALSE(picture.isEmpty());
        EXPECT_FALSE(text.intersects(picture))
            << "language " << language << ": text " << text.left() << ".." << text.right() << " x " << text.top() << ".."
            << text.bottom() << ", picture " << picture.left() << ".." << picture.right() << " x " << picture.top()
            << ".." << picture.bottom();
    }
    platform::setDialogs(&dialogs);
    EXPECT_EQ(mfxtest::writeFrames(central), QStringList());
}

TEST_F(MfxMiscSusiPagesTest, EnergyFlagBoxesAndValues)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    EXPECT_FALSE(enabled(w, "GroupBoxEnergy", 0));
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    for (int g = 0; g < 5; ++g)
        EXPECT_TRUE(enabled(w, "GroupBoxEnergy", g)) << g;
    const struct { int k; const char *tag; } tags[] = {
        {0, "CV 137, Idx 1"}, {3, "CV 137, Idx 4"}, {4, "CV 138, Idx 1"}, {6, "CV 138, Idx 3"},
        {9, "CV 139, Idx 3"}, {10, "CV 140, Idx 1"}, {11, "CV 141, Idx 1"}, {12, "CV 141, Idx 2"}};
    for (const auto &t : tags)
        EXPECT_EQ(tag(w, "PushButtonEnergyWriteCV", t.k), QString::fromLatin1(t.tag)) << t.k;

    click(w, "PushButtonEnergyReadCV", 8);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 139/2"}));
    EXPECT_EQ(text(w, "EditFieldEnergyCV", 8), QStringLiteral("2"));

    // Box 8 b + n shows bit n of flag byte b; bytes 1 and 2 have boxes for bits 0..3 only.
    EXPECT_EQ(w->form().control(QStringLiteral("CheckBoxBufferEnergyCV"), 4), nullptr);
    type(w, "EditFieldEnergyCV", 0, QStringLiteral("255"));
    EXPECT_EQ(ticked(w, "CheckBoxBufferEnergyCV", 0), QStringLiteral("0 1 2 3"));
    type(w, "EditFieldEnergyCV", 0, QStringLiteral("256"));
    EXPECT_EQ(ticked(w, "CheckBoxBufferEnergyCV", 0), QString());
    type(w, "EditFieldEnergyCV", 2, QStringLiteral("136"));
    EXPECT_EQ(ticked(w, "CheckBoxBufferEnergyCV", 16), QStringLiteral("3 7"));
    EXPECT_EQ(ticked(w, "CheckBoxBufferEnergyCV", 8), QString()) << "another byte's boxes stay";
    // Bits 4..7 of byte 1 have no box; a click on "AUX15 puffern" keeps them.
    type(w, "EditFieldEnergyCV", 1, QStringLiteral("240"));
    EXPECT_EQ(ticked(w, "CheckBoxBufferEnergyCV", 8), QString());
    w->ctl<QCheckBox>(QStringLiteral("CheckBoxBufferEnergyCV"), 8)->click();
    EXPECT_EQ(text(w, "EditFieldEnergyCV", 1), QStringLiteral("241"));
    click(w, "PushButtonEnergyWriteCV", 1);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 137/2=241"}));
    EXPECT_EQ(mfxtest::writeFrames(central).value(0), QStringLiteral("00 10 08 00 00 40 06 08 89 F1 00"));

    type(w, "EditFieldEnergyCV", 12, QStringLiteral("25"));
    click(w, "PushButtonEnergyWriteCV", 12);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 141/2=25"}));
    // 12.9 and 300 are no bytes: refused, never cut.
    for (const char *bad : {"12.9", "300", "abc"}) {
        type(w, "EditFieldEnergyCV", 4, QString::fromLatin1(bad));
        click(w, "PushButtonEnergyWriteCV", 4);
        ASSERT_TRUE(idle(w));
        EXPECT_EQ(requests(), QStringList()) << bad;
    }
}

TEST_F(MfxMiscSusiPagesTest, SusiFieldsModuleListsAndTheirWriteRun)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(walk(w, "loco-sound-telemetry.txt"));
    for (int i = 1; i <= 40; ++i)
        decoder->setCv(147, i, quint8(100 + i));
    for (int g = 0; g < 6; ++g)
        EXPECT_TRUE(enabled(w, "GroupBoxSUSI", g)) << g;
    EXPECT_EQ(tag(w, "PushButtonSusiReadCV", 0), QStringLiteral("CV 145, Idx 1"));
    EXPECT_EQ(tag(w, "PushButtonSusiWriteCV", 2), QStringLiteral("CV 150, Idx 1"));
    EXPECT_EQ(tag(w, "PushButtonSusiReadCV", 4), QStringLiteral("CV 147, Idx 1 - 40"));
    EXPECT_TRUE(w->ctl<QAbstractButton>(QStringLiteral("PushButtonSusiWriteCV"), 0)->isHidden());

    click(w, "PushButtonSusiReadCV", 0);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 145/1"}));
    EXPECT_EQ(text(w, "EditFieldSusiCV", 0), QStringLiteral("1"));
    type(w, "EditFieldSusiCV", 1, QStringLiteral("7"));
    click(w, "PushButtonSusiWriteCV", 1);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"write 149/1=7"}));
    EXPECT_EQ(mfxtest::writeFrames(central).value(0), QStringLiteral("00 10 08 00 00 40 06 04 95 07 00"));

    // Module 2: forty values in one request, row r for index r + 1.
    auto *list = w->ctl<SUSIListBox>(QStringLiteral("ListboxSusiCV"), 4);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->RowCount(), 40);
    click(w, "PushButtonSusiReadCV", 4);
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList({"read 147/1x40"}));
    EXPECT_EQ(list->Cell(39, 0), QStringLiteral("CV #979"));
    EXPECT_EQ(list->Cell(39, 1), QStringLiteral("140"));
    EXPECT_EQ(list->Cell(0, 1), QStringLiteral("101"));

    // The write run: rows 2..39 to indexes 3..40, the module buttons locked while it runs.
    list->SetCell(2, 1, QStringLiteral("9"));
    auto *write = w->ctl<QAbstractButton>(QStringLiteral("PushButtonSusiWriteCV"), 4);
    write->click();
    EXPECT_FALSE(write->isEnabled());
    EXPECT_FALSE(w->ctl<QAbstractButton>(QStringLiteral("PushButtonSusiReadCV"), 3)->isEnabled());
    ASSERT_TRUE(idle(w));
    QStringList expected = {"write 147/3=9"};
    for (int i = 4; i <= 40; ++i)
        expected << QStringLiteral("write 147/%1=%2").arg(i).arg(100 + i);
    EXPECT_EQ(requests(), expected);
    EXPECT_TRUE(write->isEnabled());
    EXPECT_TRUE(w->ctl<QAbstractButton>(QStringLiteral("PushButtonSusiReadCV"), 3)->isEnabled());
    // Two refused rows are counted on the status line.
    decoder->rejectedWrites.insert(quint16(5 << 10 | 147));
    decoder->rejectedWrites.insert(quint16(40 << 10 | 147));
    write->click();
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests().size(), 38);
    EXPECT_EQ(w->StatusText(), QStringLiteral("Error: 2 of 38 rows not written"));
    // A value that is no byte: marked, nothing written.
    list->SetCell(7, 1, QStringLiteral("300"));
    const int beeps = dialogs.beeps;
    write->click();
    ASSERT_TRUE(idle(w));
    EXPECT_EQ(requests(), QStringList());
    EXPECT_EQ(dialogs.beeps, beeps + 1);
    EXPECT_TRUE(list->Model()->CellMarked(7, 1));

    // The context menu: without a selection select all, then the zoom items.
    QMenu menu;
    MfxEvent e;
    e.menu = &menu;
    ASSERT_TRUE(w->form().Raise(list, QStringLiteral("ConstructContextualMenu"), e));
    QStringList items;
    for (QAction *a : menu.actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    const App &app = App::get();
    EXPECT_EQ(items, QStringList({app.gmMenuItemCaption(QStringLiteral("EditSelectAll")), QStringLiteral("-"),
                                  app.gmMenuItemCaption(QStringLiteral("ViewZoomIn")),
                                  app.gmMenuItemCaption(QStringLiteral("ViewZoomOut")),
                                  app.gmMenuItemCaption(QStringLiteral("ViewZoomDefault"))}));
    // Clear with rows 5 and 6 selected empties their values only.
    list->SetSelected(5, true);
    list->SetSelected(6, true);
    w->form().pagePanel()->SetValue(16);
    w->thisFocussedListBox = list;
    EXPECT_TRUE(w->UnifiedCMMAction(MfxCommand::Clear));
    EXPECT_EQ(list->RowCount(), 40);
    EXPECT_EQ(list->Cell(5, 1), QString());
    EXPECT_EQ(list->Cell(6, 1), QString());
    EXPECT_EQ(list->Cell(6, 0), QStringLiteral("CV #946"));
    EXPECT_EQ(list->Cell(4, 1), QStringLiteral("105"));

    // The module captions and the descriptions of the first two rows in the language.
    w->AdjustToLanguage(13);
    EXPECT_EQ(text(w, "GroupBoxSUSI", 4), QStringLiteral("SUSI: ") + app.LanguageStringModuleNumber() + QStringLiteral(" 2"));
    EXPECT_EQ(list->Cell(0, 2), QStringLiteral("Manufacturer"));
    EXPECT_EQ(list->Cell(1, 2), app.LanguageStringVersion());

    // A new walk of a decoder without SUSI empties and disables the page.
    ASSERT_TRUE(walk(w, "minimal.txt"));
    EXPECT_FALSE(enabled(w, "GroupBoxSUSI", 4));
    EXPECT_EQ(list->Cell(0, 1), QString());
    EXPECT_EQ(tag(w, "PushButtonSusiWriteCV", 4), QString());
    EXPECT_FALSE(write->isEnabled());
}

} // namespace
