#include "tools/ui/WindowCV29.h"
#include "app/ui/CaptionFit.h"
#include "app/ui/ApplicationBar.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/SmallControls.h"
#include "tools/CV29.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

QPointer<WindowCV29> gWindow;

// Type sizes are meant at 72 dots per inch, so they are set as pixels: the captions then fit
// the 120-pixel radio buttons.
void setTypeSize(QWidget *w, int size)
{
    QFont f = w->font();
    f.setPixelSize(size);
    w->setFont(f);
}

struct GroupLayout
{
    int left, top;
    const char16_t *caption;
};
constexpr GroupLayout kGroups[6] = {
    {20, 18, u"Bit 0: Richtungsverhalten"},   {294, 18, u"Bit 1: Fahrstufensystem"},
    {20, 59, u"Bit 2: Analogbetrieb"},        {294, 59, u"Bit 3: Bi-Direktionale Kommunikation"},
    {20, 100, u"Bit 4: Auswahl der Motorkennlinie"}, {294, 100, u"Bit 5: Form der Lokadresse"},
};

// The design's group boxes and radio buttons, and what a widened box leaves to the window's edge.
constexpr int kGroupWidth = 270;
constexpr int kRadioWidth = 120;
constexpr int kRadioHeight = 16;
constexpr int kWindowMargin = 6;

struct RadioLayout
{
    int left, top;
    const char16_t *caption;
};
constexpr RadioLayout kRadios[12] = {
    {30, 33, u"Vorwärts"},          {160, 33, u"Rückwärts"},
    {304, 33, u"14 Fahrstufen"},    {434, 33, u"28 / 128 Fahrstufen"},
    {30, 74, u"ausschalten"},       {160, 74, u"erlauben"},
    {304, 74, u"ausschalten"},      {436, 74, u"einschalten"},
    {30, 115, u"aus CV #2, #5, #6"}, {162, 115, u"aus CV #67 - #96"},
    {304, 115, u"8-bit: CV  #1"},   {436, 115, u"14-bit: CV #17 + #18"},
};

} // namespace

WindowCV29 *WindowCV29::instance()
{
    if (!live(gWindow))
        gWindow = new WindowCV29();
    return gWindow;
}

WindowCV29 *WindowCV29::existing() { return live(gWindow); }

WindowCV29::WindowCV29(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(u"WindowCV29"_s);
    setWindowTitle(u"DCC CV #29"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(586, 225);

    LabelCV29 = new StaticTextExt(u"CV #29:"_s, this);
    LabelCV29->setObjectName(u"LabelCV29"_s);
    LabelCV29->setGeometry(30, 179, 59, 20);
    setTypeSize(LabelCV29, 12);

    // The focus order is the creation order: the groups, each 0-element before its 1-element.
    for (int g = 0; g < 6; ++g) {
        auto *box = new QGroupBox(QString::fromUtf16(kGroups[g].caption), this);
        box->setObjectName(u"GroupBox%1"_s.arg(g + 1));
        box->setGeometry(kGroups[g].left, kGroups[g].top, kGroupWidth, 36);
        setTypeSize(box, 9);
        GroupBox[g] = box;
        // Each element is made after its group box, in index order: the 0-element, then the 1-element.
        for (int i = 2 * g; i <= 2 * g + 1; ++i) {
            auto *r = new CV29RadioButton(i, box);
            r->setObjectName(u"RadioButtonCV29_%1"_s.arg(i));
            r->setText(QString::fromUtf16(kRadios[i].caption));
            r->setGeometry(kRadios[i].left - box->x(), kRadios[i].top - box->y(), kRadioWidth, kRadioHeight);
            setTypeSize(r, 9);
            // Only the user's choice is an action; the window's own selections are not.
            connect(r, &QRadioButton::clicked, this, [this, i] { RadioButtonCV29_Action(i); });
            pRadio[i] = r;
        }
    }

    HinweisText1 = new StaticTextExt(u"Bit 6 reserviert; Bit 7 muss 0 sein für Lok-Decoder."_s, this);
    HinweisText1->setObjectName(u"HinweisText1"_s);
    HinweisText1->setGeometry(33, 136, 500, 16);
    HinweisText1->setTextInteractionFlags(Qt::NoTextInteraction);
    setTypeSize(HinweisText1, 9);

    EditFieldCV29 = new QLineEdit(this);
    EditFieldCV29->setObjectName(u"EditFieldCV29"_s);
    EditFieldCV29->setGeometry(101, 179, 80, 22);
    CheckBoxLive = new QCheckBox(u"live"_s, this);
    CheckBoxLive->setObjectName(u"CheckBoxLive"_s);
    CheckBoxLive->setGeometry(187, 180, 70, 20);
    CheckBoxLive->setChecked(true);
    setTypeSize(CheckBoxLive, 10);
    PushButtonCalc = new QPushButton(u"Calculate"_s, this);
    PushButtonCalc->setObjectName(u"PushButtonCalc"_s);
    PushButtonCalc->setGeometry(260, 179, 120, 20);
    PushButtonCalc->setAutoDefault(false);

    connect(EditFieldCV29, &QLineEdit::textChanged, this, [this] { EditFieldCV29_TextChange(); });
    connect(PushButtonCalc, &QPushButton::clicked, this, [this] { PushButtonCalc_Action(); });
    bindMenuHandler(u"FileClose"_s, [this] {
        close();
        return true;
    });
    // No bar of its own: the application bar shows, so every menu is reached from here.
    showApplicationBar(this);
}

void WindowCV29::RadioButtonCV29_Action(int /*index*/)
{
    EditFieldCV29->setText(QString::number(GetCV29RadioButtons()));
}

void WindowCV29::EditFieldCV29_TextChange()
{
    if (CheckBoxLive->isChecked())
        SetCV29RadioButtons(CV29::ValueFromText(EditFieldCV29->text()));
}

void WindowCV29::PushButtonCalc_Action() { SetCV29RadioButtons(CV29::ValueFromText(EditFieldCV29->text())); }

void WindowCV29::SetCV29RadioButtons(qint64 value)
{
    for (int bit = 0; bit < 6; ++bit) {
        const bool set = CV29::BitIsSet(value, bit);
        // Both elements are set: a checked radio button is only cleared by choosing its partner.
        pRadio[2 * bit]->setChecked(!set);
        pRadio[2 * bit + 1]->setChecked(set);
    }
}

qint64 WindowCV29::GetCV29RadioButtons() const
{
    bool set[6];
    for (int bit = 0; bit < 6; ++bit)
        set[bit] = pRadio[2 * bit + 1]->isChecked();
    return CV29::ValueFromBits(set);
}

void WindowCV29::AdjustToLanguage()
{
    const CV29::Texts t = CV29::Texts::For(App::get().gLanguage);
    for (int g = 0; g < 6; ++g)
        GroupBox[g]->setTitle(t.groupBoxes[g]);
    CheckBoxLive->setText(t.live);
    PushButtonCalc->setText(t.calculate);
    HinweisText1->setText(t.note);
    // A caption longer than its radio button in a language first takes the room its group box
    // leaves beside it (up to its partner or the box's edge), then a smaller size where needed,
    // down to the smallest that is read.
    for (int g = 0; g < 6; ++g)
        GroupBox[g]->resize(kGroupWidth, GroupBox[g]->height());
    for (int i = 0; i < 12; ++i) {
        CV29RadioButton *r = pRadio[i];
        r->setText(i < 10 ? t.radioButtons[i] : QString::fromUtf16(kRadios[i].caption));
        r->setGeometry(kRadios[i].left - kGroups[i / 2].left, kRadios[i].top - kGroups[i / 2].top, kRadioWidth,
                       kRadioHeight);
        FitCaptionSize(r, 9);
        if (QFontInfo(r->font()).pixelSize() < 9) {
            const int room = (i % 2 == 0 ? pRadio[i + 1]->x() : r->parentWidget()->width()) - r->x() - 2;
            r->resize(std::max(kRadioWidth, room), r->height());
            FitCaptionSize(r, 9);
        }
    }
    // A pair whose captions still do not both fit shares its box anew: the 1-element starts where
    // the 0-element's caption ends, and the box widens into what the window leaves to its right.
    // A caption that fits nowhere is read whole in its tool tip (the program's rule, CaptionFit.h).
    for (int g = 0; g < 6; ++g) {
        CV29RadioButton *zero = pRadio[2 * g];
        CV29RadioButton *one = pRadio[2 * g + 1];
        if (!CaptionFits(zero, zero->font()) || !CaptionFits(one, one->font())) {
            QGroupBox *box = GroupBox[g];
            const int room = width() - kWindowMargin - box->x();
            zero->resize(std::max(kRadioWidth, zero->sizeHint().width() + 1), zero->height());
            one->move(zero->x() + zero->width() + 2, one->y());
            one->resize(std::max(kRadioWidth, one->sizeHint().width() + 1), one->height());
            box->resize(std::clamp(one->x() + one->width() + 2, kGroupWidth, std::max(kGroupWidth, room)),
                        box->height());
        }
    }
    FitCaptionSize(CheckBoxLive, 10);
}



