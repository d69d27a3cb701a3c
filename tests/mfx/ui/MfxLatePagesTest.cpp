// The pages of the mfx window are made when the user opens them, when the engine hands over
// what they show, or when code looks up one of their controls; a page made late is what it would
// have been had it been made at the opening, and a window that goes runs no handler of its pages.
#include "controls/ListBoxBasic.h"
#include "mfx/ui/MfxOpenWindow.h"
#include "mfx/ui/MfxPageFixture.h"
#include "mfx/ui/WindowMfxProgramming.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QList<int> madePages(const WindowMfxProgramming *w)
{
    QList<int> pages;
    for (int page = 0; page < WindowMfxProgramming::kPageCount; ++page)
        if (w->PageBuilt(page))
            pages << page;
    return pages;
}

// A page as the user sees it: its layout dump, and the help tags and list headings of its
// controls, which the layout dump leaves out.
QString pageDump(WindowMfxProgramming *w, int formPage)
{
    QString out = w->form().LayoutDump(formPage);
    for (QWidget *c : w->form().madeControls(formPage)) {
        out += w->form().rowOf(c)->displayName() + u'\t' + c->toolTip();
        if (auto *list = qobject_cast<ListBoxBasic *>(c); list && list->HasHeading())
            for (int k = 0; k < list->ColumnCount(); ++k)
                out += u'\t' + list->Heading(k);
        out += u'\n';
    }
    return out;
}

// Every page of the window (the controls off the pages first), made where not made yet.
QStringList allPages(WindowMfxProgramming *w)
{
    QStringList dumps;
    for (int formPage = 0; formPage <= WindowMfxProgramming::kPageCount; ++formPage)
        dumps << pageDump(w, formPage);
    return dumps;
}

void chooseRow(WindowMfxProgramming *w, int row)
{
    auto *list = w->ctl<ListBoxBasic>(QStringLiteral("ListBoxMainLeft"));
    ASSERT_TRUE(list);
    const QRect cell = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    ASSERT_EQ(w->CurrentPage(), row);
}

class MfxLatePages : public mfxtest::MfxOpenWindow
{
};

TEST_F(MfxLatePages, OnlyThePagesTheUserOpensAreBuilt)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(madePages(w), QList<int>({0}));
    EXPECT_NE(w->form().made(QStringLiteral("ListBoxMainLeft")), nullptr);
    EXPECT_NE(w->form().made(QStringLiteral("ListboxM4RootElements")), nullptr);
    EXPECT_EQ(w->form().made(QStringLiteral("GroupBoxSound"), 0), nullptr);

    // Chosen in the navigation list: the page is made and shown.
    chooseRow(w, 9);
    EXPECT_EQ(madePages(w), QList<int>({0, 9}));
    EXPECT_TRUE(w->form().made(QStringLiteral("CanvasSounds"))->isVisible());
    // The two legacy pages belong to one page object and come together.
    chooseRow(w, 8);
    EXPECT_EQ(madePages(w), QList<int>({0, 7, 8, 9}));
    EXPECT_TRUE(w->form().made(QStringLiteral("CanvasLegacyMMDCC"))->isVisible());
    EXPECT_FALSE(w->form().made(QStringLiteral("CanvasSounds"))->isVisible());
    // Code that looks up a control makes its page, which stays hidden.
    QWidget *servo = w->form().control(QStringLiteral("ListboxCVServo"), 1);
    ASSERT_TRUE(servo);
    EXPECT_EQ(madePages(w), QList<int>({0, 7, 8, 9, 13}));
    EXPECT_FALSE(servo->isVisible());
    // Menus and texts made for the window make nothing.
    w->EnableMenuItems();
    w->LanguageChanged();
    w->UnifiedCMMAction(MfxCommand::ZoomIn);
    resizeContent(w, 1000, 600);
    EXPECT_EQ(madePages(w), QList<int>({0, 7, 8, 9, 13}));

    // File > Close; the menu command opens a new window with its first page only.
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(WindowMfxProgramming::openWindows().isEmpty());
    WindowMfxProgramming *again = open();
    ASSERT_TRUE(again);
    EXPECT_EQ(madePages(again), QList<int>({0}));
}

TEST_F(MfxLatePages, APageBuiltLaterIsAsIfBuiltAtTheOpening)
{
    // After the opening: English, two steps larger text, a larger window.
    const auto change = [](WindowMfxProgramming *w) {
        App::get().gLanguage = 0;
        w->LanguageChanged();
        w->UnifiedCMMAction(MfxCommand::ZoomIn);
        w->UnifiedCMMAction(MfxCommand::ZoomIn);
        resizeContent(w, 1000, 640);
    };
    App::get().gLanguage = 2;
    WindowMfxProgramming *early = open();
    ASSERT_TRUE(early);
    const qsizetype all = early->form().controls().size();
    ASSERT_EQ(early->form().madeControls().size(), all);
    EXPECT_EQ(madePages(early).size(), qsizetype(WindowMfxProgramming::kPageCount));
    change(early);
    const QStringList want = allPages(early);
    delete early;

    App::get().gLanguage = 2;
    WindowMfxProgramming *late = open();
    ASSERT_TRUE(late);
    change(late);
    ASSERT_EQ(madePages(late), QList<int>({0}));
    const QStringList got = allPages(late);
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype page = 0; page < got.size(); ++page)
        EXPECT_EQ(mfxtest::sortedLines(got.at(page)), mfxtest::sortedLines(want.at(page))) << "form page " << page;
}

TEST_F(MfxLatePages, ClosingWhileAListCellIsEditedRunsNoHandlerOfTheGoneWindow)
{
    WindowMfxProgramming *w = open();
    ASSERT_TRUE(w);
    w->activateWindow();
    chooseRow(w, 3);
    auto *list = w->ctl<ListBoxBasic>(QStringLiteral("ListboxCVSpeed"));
    ASSERT_TRUE(list && list->RowCount() > 5);
    const QModelIndex cell = list->model()->index(5, 1);
    list->setCurrentIndex(cell);
    list->edit(cell);
    auto *editor = list->viewport()->findChild<QLineEdit *>();
    ASSERT_TRUE(editor);
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("77"));
    // The editor commits its text while the window goes: no page or handler is there for it.
    delete w;
    QApplication::processEvents();
    EXPECT_TRUE(WindowMfxProgramming::openWindows().isEmpty());
}

class MfxLatePagesWalk : public mfxtest::MfxPageFixture
{
};

TEST_F(MfxLatePagesWalk, WhatTheEngineDeliveredBeforeAPageWasMadeIsShownOnIt)
{
    // The same decoder walked, its loco values read, in a window with every page made at the
    // opening and in one that makes its pages as the answers come.
    const auto walked = [this](bool early, QList<int> *made) {
        WindowMfxProgramming *w = open();
        EXPECT_TRUE(w);
        if (!w)
            return QStringList();
        if (early)
            w->form().controls();
        tick(w, "CheckBoxReadBasicM4LocoValues", true);
        // Each loco-value step takes the read delay and gives up a read not answered by then:
        // 300 ms, which an answer of the fake decoder never misses.
        App::get().gDelayTicksBetweenMfxCVRead = 18;
        EXPECT_TRUE(walk(w, "loco-sound-telemetry.txt"));
        App::get().gDelayTicksBetweenMfxCVRead = 3;
        *made = madePages(w);
        const QStringList dumps = allPages(w);
        delete w;
        return dumps;
    };
    QList<int> made;
    const QStringList want = walked(true, &made);
    const QStringList got = walked(false, &made);
    // The walk made the pages of the groups the decoder has (sound, telemetry), and the loco
    // values those of the name and the function icons; not the signal or preferences pages.
    for (int page : {1, 4, 9, 14})
        EXPECT_TRUE(made.contains(page)) << page;
    for (int page : {12, 17})
        EXPECT_FALSE(made.contains(page)) << page;
    ASSERT_EQ(got.size(), want.size());
    for (qsizetype page = 0; page < got.size(); ++page)
        EXPECT_EQ(mfxtest::sortedLines(got.at(page)), mfxtest::sortedLines(want.at(page))) << "form page " << page;
}

// The lists whose cell edits a page follows itself (the servo curves redraw their graph, the
// sidings set their check boxes): the window closed by the user while such a cell is being
// edited. The editor commits its text when it loses the focus: when the window hides, or, where
// the window system takes the focus away only later (X11), as the window is deleted after its
// pages. No page may be reached once it is gone.
TEST_F(MfxLatePagesWalk, ClosingWhileAPageListCellIsEditedReachesNoGonePage)
{
    struct Case
    {
        int page;
        const char *list;
        int index;
        int row;
        int column;
    };
    const Case cases[] = {
        {13, "ListboxCVServo", 0, 3, 1},
        {13, "ListboxCVServo", 1, 5, 1},
        {12, "ListBoxSemaphoreKonfigSidings", MfxForm::kNoIndex, 2, 3},
    };
    for (const Case &c : cases) {
        for (const bool focusLeavesFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.list) + " " + std::to_string(c.index) + (focusLeavesFirst ? " hidden" : " deleted"));
            WindowMfxProgramming *w = open();
            ASSERT_TRUE(w);
            ASSERT_TRUE(walk(w, "signal-accessory.txt", true));
            w->activateWindow();
            chooseRow(w, c.page);
            auto *list = w->ctl<ListBoxBasic>(QString::fromLatin1(c.list), c.index);
            ASSERT_TRUE(list && list->RowCount() > c.row && list->isEnabled());
            list->EditCell(c.row, c.column);
            auto *editor = qobject_cast<QLineEdit *>(list->ActiveCellEditor());
            ASSERT_TRUE(editor);
            ASSERT_TRUE(editor->hasFocus());
            QTest::keyClicks(editor, QStringLiteral("77"));
            ASSERT_EQ(editor->text(), QStringLiteral("77"));
            QPointer<WindowMfxProgramming> alive(w);
            if (focusLeavesFirst)
                ASSERT_TRUE(w->close()); // File > Close: hidden now, deleted from the event loop
            else
                w->deleteLater(); // the editor still holds the focus when the window goes
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            EXPECT_TRUE(alive.isNull());
            EXPECT_TRUE(WindowMfxProgramming::openWindows().isEmpty());
        }
    }
}

} // namespace
