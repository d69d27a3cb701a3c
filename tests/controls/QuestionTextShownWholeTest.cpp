// Every question the program asks shows its whole text, in every menu language, with a short and
// a long path: the question window grows to the lines of its text (a path without spaces broken
// where it must), within the screen, and the save question's box holds its text whole.
#include "app/App.h"
#include "controls/SmallControls.h"
#include "controls/WindowYesNoCancel.h"
#include "documents/DocumentTexts.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Sonderzeichen.h"
#include "platform/ui/WidgetDialogs.h"
#include "support/CaptionFit.h"
#include "support/OpenQuestions.h"
#include "support/QuestionPaths.h"
#include "support/LanguageTables.h"

#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>

#include <vector>

namespace {

const QString &kShortPath = testsupport::kShortQuestionPath;
const QString &kLongPath = testsupport::kLongQuestionPath;

struct Question
{
    const char *what;
    QString text, yes, cancel;
};

// The questions the program asks in its question window, in the current language.
std::vector<Question> questionsAbout(const QString &path)
{
    const App &app = App::get();
    return {
        {"changed on disk", doctexts::changedOnDiskQuestion(path), doctexts::saveCaption(), app.LanguageStringCancel()},
        {"arrived content", doctexts::replaceQuestion(path), doctexts::replaceCaption(), doctexts::newWindowCaption()},
        {"decoder reset",
         WindowMfxProgramming::LanguageText(QStringLiteral("LanguageTextPerformResetOfDecoder")) + QStringLiteral(" ?"),
         QStringLiteral("Reset"), app.LanguageStringCancel()},
    };
}

// The lines of `text` in `font`, `width` pixels wide, breaking inside a word only where the word
// is longer than a line, one under the other from the top (each line on a whole pixel).
std::vector<QRectF> linesOf(QString text, const QFont &font, int width)
{
    text.replace(u'\n', QChar(QChar::LineSeparator));
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<QRectF> lines;
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        y = std::ceil(y + (lines.empty() ? 0 : QFontMetricsF(font).leading()));
        lines.emplace_back(0, y, line.naturalTextWidth(), line.height());
        y += line.height();
    }
    layout.endLayout();
    return lines;
}

bool isInk(QRgb pixel, QRgb background) { return std::abs(qGray(pixel) - qGray(background)) > 80; }

// Whether the window's picture shows ink of its text in `area`, leaving out `skip`.
bool inkIn(const QImage &shot, QRgb background, const QRect &area, const std::vector<QRect> &skip = {})
{
    const QRect inside = area.intersected(shot.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QPoint at(x, y);
            if (std::none_of(skip.begin(), skip.end(), [&](const QRect &r) { return r.contains(at); })
                && isInk(shot.pixel(at), background))
                return true;
        }
    return false;
}

// Why the shown question window does not show its whole question (empty: it does). Measured
// with the label's own font in the room its lines have beside the picture, and looked for in
// what the window draws: the last line is there, and no text shows under it.
QString whyCut(WindowYesNoCancel &d, int scrolledBy = 0)
{
    const QLabel *label = d.StaticText1;
    const QRect room = label->contentsRect().translated(label->pos());
    const std::vector<QRectF> lines = linesOf(label->text(), label->font(), room.width());
    QRectF text;
    for (const QRectF &line : lines)
        text |= line.translated(room.left(), room.top() - scrolledBy);
    const QRect yes = d.PushButtonYes->geometry(), no = d.PushButtonNo->geometry();
    const int buttonsTop = std::min(yes.top(), no.top());
    QStringList why;
    const int screenHeight = d.screen() ? d.screen()->availableGeometry().height() : 0;
    if (screenHeight > 0 && d.height() > screenHeight)
        why << QStringLiteral("window %1 high on a screen %2 high").arg(d.height()).arg(screenHeight);
    if (text.bottom() > buttonsTop)
        why << QStringLiteral("%1 lines end at %2, the buttons begin at %3")
                   .arg(lines.size())
                   .arg(text.bottom())
                   .arg(buttonsTop);
    if (text.right() > d.width())
        why << QStringLiteral("lines reach %1 in a window %2 wide").arg(text.right()).arg(d.width());
    const QRect picture(d.Canvas1->pos(), d.Canvas1->pixmap().size());
    if (text.left() <= picture.right())
        why << QStringLiteral("lines begin at %1 on the picture").arg(text.left());

    QImage shot = d.grab().toImage();
    if (shot.size() != d.size())
        shot = shot.scaled(d.size());
    const QRgb background = d.palette().color(QPalette::Window).rgb();
    const QRect lastLine = lines.back().translated(room.left(), room.top() - scrolledBy).toAlignedRect();
    if (!inkIn(shot, background, QRect(room.left(), lastLine.top(), room.width(), lastLine.height())))
        why << QStringLiteral("nothing drawn in the last line at %1").arg(lastLine.top());
    const int textEnd = std::min(int(std::ceil(text.bottom())), buttonsTop);
    const QRect below(room.left(), textEnd, d.width() - room.left(), d.height() - textEnd);
    if (inkIn(shot, background, below, {yes, no}))
        why << QStringLiteral("text drawn below %1").arg(below.top());
    return why.join(QStringLiteral("; "));
}

} // namespace

TEST(QuestionTextShownWhole, EveryQuestionInEveryLanguageWithAShortAndALongPath)
{
    App &app = App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    for (const qint64 language : testsupport::kMenuLanguages) {
        app.SetLanguage(language);
        for (const QString &path : {kShortPath, kLongPath}) {
            for (const Question &q : questionsAbout(path)) {
                WindowYesNoCancel d;
                d.SetQuestion(q.text, q.yes, q.cancel);
                d.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
                // The label holds the question as asked; only its drawing breaks it into lines.
                EXPECT_EQ(d.StaticText1->text().toStdString(), q.text.toStdString());
                const QString why = whyCut(d);
                EXPECT_TRUE(why.isEmpty()) << "language " << language << ", " << q.what << ", path of "
                                           << path.size() << " characters, window " << d.height()
                                           << " high: " << why.toStdString();
                EXPECT_GE(d.height(), q.text.size() > 100 ? (q.text.size() / 100) * 50 + 110 : 110);
            }
        }
    }
    app.SetLanguage(0);
}

// A question taller than the screen: the window stays on the screen, and its lines scroll beside
// a scroll bar (by the wheel too) down to the last one, never under the buttons.
TEST(QuestionTextShownWhole, AQuestionTallerThanTheScreenScrolls)
{
    App &app = App::resetForTests();
    app.SetLanguage(2);
    QString path;
    while (path.size() < 6000)
        path += kLongPath;
    WindowYesNoCancel d;
    d.SetQuestion(doctexts::changedOnDiskQuestion(path), doctexts::saveCaption(), app.LanguageStringCancel());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QRect screen = d.screen()->availableGeometry();
    EXPECT_LE(d.frameGeometry().height(), screen.height());
    auto *bar = d.findChild<QScrollBar *>();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_LT(bar->geometry().bottom(), d.PushButtonNo->y());
    EXPECT_LE(bar->geometry().right(), d.width() - 1);
    // The lines give way to the bar.
    const QRect room = d.StaticText1->contentsRect().translated(d.StaticText1->pos());
    EXPECT_LT(room.right(), bar->x());

    EXPECT_EQ(bar->value(), 0);
    QWheelEvent down(QPointF(120, 40), d.StaticText1->mapToGlobal(QPointF(120, 40)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(d.StaticText1, &down);
    EXPECT_GT(bar->value(), 0);

    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const QString why = whyCut(d, bar->value());
    EXPECT_TRUE(why.isEmpty()) << "window " << d.height() << " high, scrolled " << bar->value() << ": "
                               << why.toStdString();
}

// Zooming the question in makes its lines taller: the window follows them, and back.
TEST(QuestionTextShownWhole, AZoomedQuestionStaysWhole)
{
    App &app = App::resetForTests();
    app.SetLanguage(2);
    WindowYesNoCancel d;
    d.SetQuestion(doctexts::changedOnDiskQuestion(kShortPath), doctexts::saveCaption(), app.LanguageStringCancel());
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const int unzoomed = d.height();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(d.ViewZoomIn());
    QApplication::processEvents();
    EXPECT_GT(d.height(), unzoomed);
    QString why = whyCut(d);
    EXPECT_TRUE(why.isEmpty()) << "zoomed to " << d.TextSize() << " points: " << why.toStdString();
    EXPECT_TRUE(d.ViewZoomDefault());
    QApplication::processEvents();
    EXPECT_EQ(d.height(), unzoomed);
    why = whyCut(d);
    EXPECT_TRUE(why.isEmpty()) << why.toStdString();
    app.SetLanguage(0);
}

// The save question of a window with unsaved edits is Qt's own box: it sizes itself, and its
// label shows the whole question in every language, also about a long path.
TEST(QuestionTextShownWhole, TheUnsavedEditsQuestionShowsItsWholeText)
{
    App &app = App::resetForTests();
    Sonderzeichen::InitSonderzeichen();
    platform::WidgetDialogs dialogs(WindowYesNoCancel::Make);
    for (const qint64 language : testsupport::kMenuLanguages) {
        app.SetLanguage(language);
        for (const QString &path : {kShortPath, kLongPath}) {
            for (const bool quitting : {false, true}) {
                const QString question = doctexts::unsavedQuestion(path, quitting);
                QString why;
                std::optional<platform::Dialogs::SaveChoice> choice;
                dialogs.saveDiscardCancel(question, doctexts::saveCaption(), doctexts::discardCaption(),
                                          app.LanguageStringCancel(), nullptr,
                                          [&choice](platform::Dialogs::SaveChoice c) { choice = c; });
                auto *box = testsupport::waitForQuestion<QMessageBox>();
                ASSERT_NE(box, nullptr);
                const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text().toStdString(), question.toStdString());
                const QRect inBox(label->mapTo(box, QPoint(0, 0)), label->size());
                const QScreen *screen = box->screen();
                if (!box->rect().contains(inBox))
                    why += QStringLiteral("label outside the box; ");
                if (screen && box->width() > screen->availableGeometry().width())
                    why += QStringLiteral("box wider than the screen; ");
                if (screen && box->height() > screen->availableGeometry().height())
                    why += QStringLiteral("box higher than the screen; ");
                // Its lines, wrapped at its width in its font, within its rectangle.
                why += testsupport::captionProblem(label);
                ASSERT_TRUE(testsupport::answer(box, [box] { box->reject(); }));
                EXPECT_EQ(choice, platform::Dialogs::SaveChoice::Cancel);
                EXPECT_TRUE(why.isEmpty()) << "language " << language << ", quitting " << quitting << ", path of "
                                           << path.size() << " characters: " << why.toStdString();
            }
        }
    }
    app.SetLanguage(0);
}
