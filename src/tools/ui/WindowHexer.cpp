/*
 * Converts between hex and decimal with two fields side by side, where each button reads one field
 * and overwrites the other through Hexer's static functions. The window is a single instance that
 * is destroyed on closing, so typed values do not survive it and the next instance() starts with
 * empty fields. The constructor gives the buttons placeholder captions, which stay until
 * AdjustToLanguage runs.
 */
#include "tools/ui/WindowHexer.h"
#include "app/ui/CaptionFit.h"
#include "app/ui/ApplicationBar.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/SmallControls.h"
#include "tools/Hexer.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QPointer<WindowHexer> gWindow;

// The form's type sizes are meant at 72 dots per inch: as pixels they keep the captions within
// the fixed control sizes.
void setPixelSize(QWidget *w, int size)
{
    // Works on a copy, since font() is read-only, and so keeps family and weight. Ten points would
    // take about 13 pixels on a 96 dpi screen; a pixel size stays 10.
    QFont f = w->font();
    f.setPixelSize(size);
    w->setFont(f);
}

} // namespace

WindowHexer *WindowHexer::instance()
{
    // Deletion on close is deferred, so the pointer can stay non-null for a while after closing;
    // live() is asked instead of testing the pointer alone.
    if (!live(gWindow))
        gWindow = new WindowHexer();
    return gWindow;
}

WindowHexer *WindowHexer::existing() { return live(gWindow); }

WindowHexer::WindowHexer(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(u"WindowHexer"_s);
    setWindowTitle(u"Hex <--> Dec"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // The right column ends at 148 + 120 = 268, which leaves 17 pixels of margin.
    setFixedSize(285, 100);

    StaticText1 = new StaticTextExt(u"Hex"_s, this);
    StaticText1->setObjectName(u"StaticText1"_s);
    StaticText1->setGeometry(15, 11, 120, 20);
    EditField1 = new QLineEdit(this);
    EditField1->setObjectName(u"EditField1"_s);
    EditField1->setGeometry(15, 35, 120, 22);
    StaticText2 = new StaticTextExt(u"Dec"_s, this);
    StaticText2->setObjectName(u"StaticText2"_s);
    StaticText2->setGeometry(148, 11, 120, 20);
    EditField2 = new QLineEdit(this);
    EditField2->setObjectName(u"EditField2"_s);
    EditField2->setGeometry(148, 35, 120, 22);
    PushButton1 = new QPushButton(u"Ohne Titel"_s, this);
    PushButton1->setObjectName(u"PushButton1"_s);
    PushButton1->setGeometry(15, 65, 120, 20);
    PushButton2 = new QPushButton(u"Ohne Titel"_s, this);
    PushButton2->setObjectName(u"PushButton2"_s);
    PushButton2->setGeometry(148, 65, 120, 20);
    for (QWidget *w : {static_cast<QWidget *>(StaticText1), static_cast<QWidget *>(StaticText2),
                       static_cast<QWidget *>(PushButton1), static_cast<QWidget *>(PushButton2)})
        setPixelSize(w, 10);
    // Return converts nothing.
    for (QPushButton *b : {PushButton1, PushButton2})
        b->setAutoDefault(false);

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    bindMenuHandler(u"FileClose"_s, [this] {
        // The deletion that follows is deferred to the event loop, so this handler can still
        // return.
        close();
        return true;
    });
    // No bar of its own: the application bar shows, so every menu is reached from here.
    showApplicationBar(this);
}

// The text is passed on as typed, empty or not; any handling of bad digits rests with Hexer. The
// source field stays as it is.
void WindowHexer::PushButton1_Action() { EditField2->setText(Hexer::DecimalFromHex(EditField1->text())); }

void WindowHexer::PushButton2_Action() { EditField1->setText(Hexer::HexFromDecimal(EditField2->text())); }

void WindowHexer::AdjustToLanguage()
{
    const Hexer::Texts t = Hexer::Texts::For(App::get().gLanguage);
    // Captions go in before the fitting below, which has to work on the new text.
    PushButton1->setText(t.calculateDec);
    PushButton2->setText(t.calculateHex);
    // A language whose captions are longer than the buttons gets them in a smaller size.
    FitCaptionSize(PushButton1, 10);
    // The 10 repeats the pixel size given in the constructor; change both together.
    FitCaptionSize(PushButton2, 10);
}



