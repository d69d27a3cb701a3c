/*
 * Checks the pictures, mouse handling and help tags of BottomButton and the language-dependent
 * rows of SignalmastPopup. The button draws three faces from one icon, keeps the one on show in
 * its backdrop and swaps it on enter, press, release and leave. Both controls take their texts
 * from the gLanguage value of the shared App object, which is why each test starts by resetting
 * it. A changed language takes effect through a call, SetHelpTag for the button and
 * AdjustToLanguage for the popup.
 */
#include "app/App.h"
#include "controls/BottomButton.h"
#include "controls/SignalmastPopup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// A 10 x 10 icon: white, with a black pixel at (0, 0), RGB(200, 200, 200) at (1, 0) and
// RGB(199, 255, 255) at (2, 0).
QImage testIcon()
{
    QImage icon(10, 10, QImage::Format_RGB32);
    icon.fill(Qt::white);
    icon.setPixelColor(0, 0, Qt::black);
    icon.setPixelColor(1, 0, QColor(200, 200, 200));
    // One channel below 200 is enough to lose the near-white exemption, even with green and blue
    // at 255; the grey pixel with 200 in all three channels just keeps it.
    icon.setPixelColor(2, 0, QColor(199, 255, 255));
    return icon;
}

} // namespace

TEST(BottomButton, MakesThreeFacesFromTheIcon)
{
    App::resetForTests();
    BottomButton button(testIcon());
    // The size is set before the faces are checked, because they are as large as the button, not
    // as the 10 x 10 icon.
    button.resize(31, 25);
    button.OpenButton();
    EXPECT_EQ(button.HelpTagType, -1);
    ASSERT_EQ(button.IconDefault.size(), QSize(31, 25));
    ASSERT_EQ(button.IconOver.size(), QSize(31, 25));
    ASSERT_EQ(button.IconPressed.size(), QSize(31, 25));

    // The icon is centred: (31 - 10) \ 2 = 10, (25 - 10) \ 2 = 7.
    EXPECT_EQ(button.IconDefault.pixelColor(10, 7), QColor(Qt::black));
    EXPECT_EQ(button.IconDefault.pixelColor(11, 7), QColor(200, 200, 200));
    // Over: near white stays, everything else is recoloured. RGB(199, 255, 255) is hue 1/2,
    // saturation 56/255, value 1; t = HSV(1/2, 1.3 * 56/255, 1/2) = RGB(91, 127.5, 127.5), so
    // RGB(7 * 91 \ 5, 7 * 127 \ 3, 3 * 127) = RGB(127, 296, 381), each held at 255 at most.
    EXPECT_EQ(button.IconOver.pixelColor(11, 7), QColor(200, 200, 200));
    EXPECT_EQ(button.IconOver.pixelColor(12, 7), QColor(127, 255, 255));
    EXPECT_NE(button.IconOver.pixelColor(12, 7), QColor(199, 255, 255));
    // Pressed: one pixel further, grey top and left edges, all darkened afterwards to 0.9 of
    // their value: black stays black, the grey edge RGB(100, 100, 100) becomes RGB(90, 90, 90)
    // and the white background 0.9 * 255 = 229.5, kept as 230.
    EXPECT_EQ(button.IconPressed.pixelColor(11, 8), QColor(0, 0, 0));
    const QColor edge(90, 90, 90);
    EXPECT_EQ(button.IconPressed.pixelColor(20, 0), edge);
    EXPECT_EQ(button.IconPressed.pixelColor(0, 20), edge);
    // The shifted icon covers columns 11 to 20 and rows 8 to 17, so (20, 20) lies below it and
    // shows plain background.
    EXPECT_EQ(button.IconPressed.pixelColor(20, 20), QColor(230, 230, 230));
    // The transform alone, on colours whose results are whole numbers.
    const struct { QColor p; qint64 style; QColor result; } transforms[] = {
        {QColor(200, 0, 0), 5, QColor(140, 0, 0)},   // t = RGB(100, 0, 0)
        {QColor(0, 0, 160), 5, QColor(0, 0, 240)},   // t = RGB(0, 0, 80)
        {QColor(0, 60, 0), 5, QColor(0, 70, 0)},     // t = RGB(0, 30, 0)
        {QColor(200, 0, 0), 0, QColor(180, 0, 0)},
        {QColor(200, 0, 0), 3, QColor(180, 0, 0)},   // any other style darkens
        {QColor(50, 50, 50), 0, QColor(45, 45, 45)},
    };
    for (const auto &t : transforms)
        EXPECT_EQ(BottomButton::HighlightPixel(t.p, t.style, false), t.result)
            << t.p.name().toStdString() << " style " << t.style;

    // An icon taller than the button starts above its top edge: 30 high in 25 gives -2.
    QImage tall(10, 30, QImage::Format_RGB32);
    tall.fill(Qt::white);
    tall.setPixelColor(0, 2, Qt::black);
    button.SetIcon(tall);
    EXPECT_EQ(button.IconDefault.pixelColor(10, 0), QColor(Qt::black));

    // Kept to show that removing the icon clears the three faces but leaves the last picture on
    // show.
    const QImage shown = button.Backdrop();
    button.SetIcon(QImage());
    EXPECT_TRUE(button.IconDefault.isNull());
    EXPECT_TRUE(button.IconOver.isNull());
    EXPECT_TRUE(button.IconPressed.isNull());
    EXPECT_EQ(button.Backdrop(), shown);
}

TEST(BottomButton, ShowsTheFaceThatFitsTheMouse)
{
    App::resetForTests();
    BottomButton button(testIcon());
    button.resize(31, 25);
    button.show();
    QSignalSpy ups(&button, &BottomButton::MouseUp);
    // Captured by reference, so changing it later changes what the same handler answers.
    bool take = true;
    QList<QPoint> downs;
    button.onMouseDown = [&](int x, int y) {
        downs << QPoint(x, y);
        // The pressed face shows while the handler runs.
        EXPECT_EQ(button.Backdrop(), button.IconPressed);
        return take;
    };

    // The event is sent by hand, so the test does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&button, &enter);
    EXPECT_EQ(button.Backdrop(), button.IconOver);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(4, 6));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(4, 6));
    EXPECT_EQ(downs, QList<QPoint>{QPoint(4, 6)});
    EXPECT_EQ(ups.size(), 1);
    // Release goes back to the default face, not to the hover face, although the mouse has not
    // left the button.
    EXPECT_EQ(button.Backdrop(), button.IconDefault);

    // A handler that declines keeps the pressed face until the mouse leaves.
    take = false;
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(4, 6));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(4, 6));
    // Still 1: a press the handler declined sends no MouseUp on release.
    EXPECT_EQ(ups.size(), 1);
    EXPECT_EQ(button.Backdrop(), button.IconPressed);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_EQ(button.Backdrop(), button.IconDefault);
}

TEST(BottomButton, HelpTagFollowsTypeAndLanguage)
{
    App &app = App::resetForTests();
    BottomButton button;
    button.setToolTip(QStringLiteral("designed"));
    button.OpenButton();
    EXPECT_EQ(button.toolTip(), "designed");

    // Type 1 is stored but brings no text of its own, so the designed tooltip stays. The -5 at the
    // end of the test, in contrast, empties it.
    button.SetHelpTag(1);
    EXPECT_EQ(button.HelpTagType, 1);
    EXPECT_EQ(button.toolTip(), "designed");

    // The texts must match to the character, including spellings such as "anfuegen". The tag for
    // language 7 and type 6 holds two zero-width spaces, written as escapes because they cannot be
    // seen.
    const struct { qint64 language, type; QString tag; } cases[] = {
        {2, 0, QStringLiteral("Zeile anfuegen")},
        {0, 0, QStringLiteral("add row")},
        {10, 5, QStringLiteral("popup task menu")},
        {1, 0, QStringLiteral("ajouter ci-dessus")},
        {11, 5, QString::fromUtf8("タスクのポップアップ メニュー")},
        {3, 30, QStringLiteral("andare al primo indirizzo di uno itinerario di marcia")},
        {2, 6, QStringLiteral("Spaltenbreite veraendern")},
        {7, 6, QString::fromUtf8("aendre bredden af \u200B\u200Bkolonnerne")},
        {0, 3, QStringLiteral("Zoom in")},
        {2, 4, QStringLiteral("Ansicht verkleinern")},
        {2, 22, QStringLiteral("gehe zur ersten DCC-Schaltartikeladresse")},
        {0, 20, QStringLiteral("go to the first address of accessories")},
        {0, 30, QStringLiteral("go to first address of routes")},
    };
    for (const auto &c : cases) {
        // The language has to be set first, since SetHelpTag picks the text when it is called.
        app.gLanguage = c.language;
        button.SetHelpTag(c.type);
        EXPECT_EQ(button.toolTip(), c.tag) << c.language << " " << c.type;
    }
    button.SetHelpTag(-5);
    EXPECT_TRUE(button.toolTip().isEmpty());
}

TEST(SignalmastPopup, RowsFollowTheLanguageAndKeepTheSelection)
{
    App &app = App::resetForTests();
    SignalmastPopup home(0);
    SignalmastPopup distant(1);
    SignalmastPopup other(2);
    EXPECT_EQ(home.itemText(1), "Gleissperrsignal");
    EXPECT_EQ(distant.itemText(0), "kein Signal");

    // German already: nothing changes, not even the help tag.
    home.AdjustToLanguage();
    EXPECT_TRUE(home.toolTip().isEmpty());

    // Refilling the rows could lose the selection, so one popup starts with a row chosen and the
    // other with none (-1); both states must survive.
    home.setCurrentIndex(3);
    distant.setCurrentIndex(-1);
    app.gLanguage = 0;
    for (SignalmastPopup *p : {&home, &distant, &other})
        p->AdjustToLanguage();
    EXPECT_EQ(home.currentIndex(), 3);
    EXPECT_EQ(home.currentText(), "Entry signal");
    EXPECT_EQ(home.toolTip(), app.LanguageStringHauptsignal());
    EXPECT_EQ(distant.currentIndex(), -1);
    EXPECT_EQ(distant.itemText(0), "no signal");
    EXPECT_EQ(distant.itemText(1), "-");
    EXPECT_EQ(distant.toolTip(), app.LanguageStringVorsignal());
    // Type 2 gets translated rows like the others but no help tag.
    EXPECT_EQ(other.itemText(0), "no signal");
    EXPECT_TRUE(other.toolTip().isEmpty());

    // A number without texts of its own falls back to English, yet pCurrentLanguage records 25.
    // The count of 5 shows that the rows are replaced, not appended.
    app.gLanguage = 25;
    home.AdjustToLanguage();
    EXPECT_EQ(home.count(), 5);
    EXPECT_EQ(home.itemText(4), "Exit signal");
    EXPECT_EQ(home.pCurrentLanguage, 25);

    app.gLanguage = 7;
    distant.AdjustToLanguage();
    // The trailing space is part of the stored text.
    EXPECT_EQ(distant.itemText(0), "intet signal ");
    app.gLanguage = 6;
    home.AdjustToLanguage();
    EXPECT_EQ(home.itemText(1), "Senal de patio");
    app.gLanguage = 11;
    home.AdjustToLanguage();
    EXPECT_EQ(home.itemText(2), QString::fromUtf8("ブロック信号"));
    app.gLanguage = 9;
    distant.AdjustToLanguage();
    // Only some rows differ for language 9: row 0 has its own text while row 3 is the English one.
    EXPECT_EQ(distant.itemText(0), "ikke signal");
    EXPECT_EQ(distant.itemText(3), "Entry signal");
}
