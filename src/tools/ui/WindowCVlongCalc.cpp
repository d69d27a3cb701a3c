/*
 * Converts a DCC long address into the values of CV 17 and CV 18 and back. The three edit fields
 * hold the only state, and both directions work on them: a button reads its input as text,
 * CVlongCalc computes, and the results go back into the fields. Typing alone calculates nothing.
 * The controls have fixed places, so a language change first sets the texts and then fits their
 * sizes.
 */
#include "tools/ui/WindowCVlongCalc.h"
#include "app/ui/CaptionFit.h"
#include "app/ui/ApplicationBar.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/SmallControls.h"
#include "tools/CVlongCalc.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QPointer<WindowCVlongCalc> gWindow;

// The form's type sizes are meant at 72 dots per inch: as pixels they keep the captions within
// the fixed control sizes.
template <typename W> W *sized(W *w, const char *name, int left, int top, int width, int height, int pixels)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    QFont f = w->font();
    f.setPixelSize(pixels);
    w->setFont(f);
    // Returned with its own type, so a control is created, placed and stored in one expression.
    return w;
}

} // namespace

WindowCVlongCalc *WindowCVlongCalc::instance()
{
    // A closing window that is not yet deleted counts as none; the new one takes over the slot
    // while the old one still deletes itself.
    if (!live(gWindow))
        gWindow = new WindowCVlongCalc();
    return gWindow;
}

WindowCVlongCalc *WindowCVlongCalc::existing()
{
    return live(gWindow);
}

WindowCVlongCalc::WindowCVlongCalc(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(u"WindowCVlongCalc"_s);
    setWindowTitle(u"DCC lange Adresse in CVs umrechnen"_s);
    // Deletion on close empties gWindow, so a reopened window starts with empty fields.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(400, 114);

    StaticText1 = sized(new StaticTextExt(u"lange Adresse:"_s, this), "StaticText1", 9, 12, 118, 20, 12);
    StaticText2 = sized(new StaticTextExt(u"CV #17:"_s, this), "StaticText2", 9, 52, 118, 20, 12);
    StaticText3 = sized(new StaticTextExt(u"CV #18:"_s, this), "StaticText3", 9, 80, 118, 20, 12);
    EditField1 = sized(new QLineEdit(this), "EditField1", 131, 12, 80, 22, 12);
    EditField2 = sized(new QLineEdit(this), "EditField2", 131, 50, 80, 22, 12);
    EditField3 = sized(new QLineEdit(this), "EditField3", 131, 80, 80, 22, 12);
    PushButton1 = sized(new QPushButton(u"Berechne CVs"_s, this), "PushButton1", 225, 12, 148, 20, 12);
    PushButton2 = sized(new QPushButton(u"Calculate Addr."_s, this), "PushButton2", 225, 79, 148, 20, 12);
    StaticText4 = sized(new StaticTextExt(u"(CV17 bits 6 + 7 must be always set to 1)"_s, this), "StaticText4",
                        223, 49, 157, 29, 9);
    StaticText4->setWordWrap(true);
    StaticText4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Return calculates nothing.
    for (QPushButton *b : {PushButton1, PushButton2})
        b->setAutoDefault(false);

    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    bindMenuHandler(u"FileClose"_s, [this] {
        close();
        return true;
    });
    // No bar of its own: the application bar shows, so every menu is reached from here.
    showApplicationBar(this);
}

// In the DCC encoding, address 1000 is 3 * 256 + 232, which gives CV 17 = 192 + 3 = 195 and CV 18
// = 232.
void WindowCVlongCalc::PushButton1_Action()
{
    const CVlongCalc::CVs cvs = CVlongCalc::CVsFromAddress(EditField1->text());
    // Out of range, the message replaces the typed address, and both CV fields keep their earlier
    // values.
    if (!cvs.inRange) {
        EditField1->setText(cvs.message);
        return;
    }
    EditField2->setText(QString::number(cvs.cv17));
    EditField3->setText(QString::number(cvs.cv18));
}

void WindowCVlongCalc::PushButton2_Action()
{
    const CVlongCalc::Address a = CVlongCalc::AddressFromCVs(EditField2->text(), EditField3->text());
    EditField1->setText(QString::number(a.address));
    // CV 17 shows the value the calculation used in its result, which replaces the typed text; the
    // CV 18 field stays as typed.
    EditField2->setText(QString::number(a.cv17));
}

void WindowCVlongCalc::AdjustToLanguage()
{
    const CVlongCalc::Texts t = CVlongCalc::Texts::For(App::get().gLanguage);
    setWindowTitle(t.title);
    StaticText1->setText(t.addressLabel);
    PushButton1->setText(t.calculateCVs);
    PushButton2->setText(t.calculateAddress);
    StaticText4->setText(t.note);
    // A language whose texts are longer than their places gets them in a smaller size.
    FitCaptionSize(StaticText1, 12);
    // The sizes repeat those given to sized() in the constructor, so a change there is needed here
    // too.
    FitCaptionSize(PushButton1, 12);
    FitCaptionSize(PushButton2, 12);
    FitCaptionSize(StaticText4, 9);
}



