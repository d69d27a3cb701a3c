#include "tools/ui/WindowCalcCS2Hash.h"
#include "app/ui/ApplicationBar.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "controls/SmallControls.h"
#include "tools/CanHash.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {

QPointer<WindowCalcCS2Hash> gWindow;

// Controls inside a group box are placed from window coordinates.
template <typename W> W *placed(W *w, QWidget *box, int left, int top, int width, int height)
{
    const QPoint origin = box ? box->pos() : QPoint();
    w->setGeometry(left - origin.x(), top - origin.y(), width, height);
    return w;
}

} // namespace

WindowCalcCS2Hash *WindowCalcCS2Hash::instance()
{
    if (!live(gWindow))
        gWindow = new WindowCalcCS2Hash();
    return gWindow;
}

WindowCalcCS2Hash *WindowCalcCS2Hash::existing()
{
    return live(gWindow);
}

WindowCalcCS2Hash::WindowCalcCS2Hash(QWidget *parent) : ToolWindow(parent)
{
    setObjectName(u"WindowCalcCS2Hash"_s);
    setWindowTitle(u"CS2 Hashcode"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(608, 224);

    const auto radio = [](QGroupBox *box, const char *name, const QString &caption, int left, int top) {
        auto *r = new QRadioButton(caption, box);
        r->setObjectName(QString::fromLatin1(name));
        return placed(r, box, left, top, 90, 20);
    };

    GroupBoxUID = placed(new QGroupBox(u"Enter your UID (4 bytes)"_s, this), nullptr, 16, 16, 280, 102);
    GroupBoxUID->setObjectName(u"GroupBoxUID"_s);
    RadioButtonUIDhex = radio(GroupBoxUID, "RadioButtonUIDhex", u"Hex"_s, 193, 41);
    RadioButtonUIDascii = radio(GroupBoxUID, "RadioButtonUIDascii", u"ASCII"_s, 193, 63);
    EditFieldUID = placed(new QLineEdit(GroupBoxUID), GroupBoxUID, 26, 51, 132, 22);
    EditFieldUID->setObjectName(u"EditFieldUID"_s);
    RadioButtonUIDlongint = radio(GroupBoxUID, "RadioButtonUIDlongint", u"Long-Int"_s, 193, 85);
    RadioButtonUIDhex->setChecked(true);

    GroupBoxHash = placed(new QGroupBox(u"Resulting CS2-Hash (2 bytes)"_s, this), nullptr, 312, 16, 280, 124);
    GroupBoxHash->setObjectName(u"GroupBoxHash"_s);
    EditFieldHash = placed(new QLineEdit(GroupBoxHash), GroupBoxHash, 322, 51, 157, 22);
    EditFieldHash->setObjectName(u"EditFieldHash"_s);
    RadioButtonHashHex = radio(GroupBoxHash, "RadioButtonHashHex", u"Hex"_s, 491, 63);
    RadioButtonHashAscii = radio(GroupBoxHash, "RadioButtonHashAscii", u"ASCII"_s, 491, 85);
    RadioButtonHashBin = radio(GroupBoxHash, "RadioButtonHashBin", u"Binary"_s, 491, 41);
    RadioButtonHashLongint = radio(GroupBoxHash, "RadioButtonHashLongint", u"Integer"_s, 491, 107);
    RadioButtonHashHex->setChecked(true);

    PushButtonCancel = placed(new QPushButton(u"Cancel"_s, this), nullptr, 58, 163, 96, 20);
    PushButtonCancel->setObjectName(u"PushButtonCancel"_s);
    PushButtonUseHash = placed(new QPushButton(u"Use this Hash when sending commands"_s, this), nullptr, 182, 163, 370, 20);
    PushButtonUseHash->setObjectName(u"PushButtonUseHash"_s);
    PushButtonUseHash->setEnabled(false);
    for (QPushButton *b : {PushButtonCancel, PushButtonUseHash}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // As wide as the room to the window's right margin: the form's 100 pixels cut the hash
    // off after "0x" at 10 points.
    StaticTextActiveHash = placed(new StaticTextExt(this), nullptr, 317, 195, 608 - 16 - 317, 20);
    StaticTextActiveHash->setObjectName(u"StaticTextActiveHash"_s);
    QFont small = StaticTextActiveHash->font();
    small.setPointSize(10);
    StaticTextActiveHash->setFont(small);
    StaticTextActiveHash->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StaticTextActiveHash->setTextFormat(Qt::PlainText);


    for (QRadioButton *r : {RadioButtonUIDhex, RadioButtonUIDascii, RadioButtonUIDlongint})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetUIDValueIntoEditField(pLastUID);
        });
    for (QRadioButton *r : {RadioButtonHashHex, RadioButtonHashAscii, RadioButtonHashBin, RadioButtonHashLongint})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                SetHashValueIntoEditField(pLastHash);
        });
    // Every change of the UID field counts, the window's own writes included (a change of form).
    connect(EditFieldUID, &QLineEdit::textChanged, this, [this] { EditFieldUID_TextChange(); });
    // Only the user's edits of the hash field count; the window's own writes do not.
    connect(EditFieldHash, &QLineEdit::textEdited, this, [this] { EditFieldHash_Typed(); });
    connect(PushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(PushButtonUseHash, &QPushButton::clicked, this, [this] { SetMyGlobalHash(); });

    // File > Close closes this window while it is in front.
    bindMenuHandler(u"FileClose"_s, [this] {
        close();
        return true;
    });

    Event_Open();
    // No bar of its own: the application bar shows, so every menu is reached from here.
    showApplicationBar(this);
}

void WindowCalcCS2Hash::Event_Open()
{
    WeAreInitializing = true;
    pLastUID = QByteArray(4, '\0');
    SetUIDValueIntoEditField(pLastUID);
    SetHashValueIntoEditField(CanHash::OpeningHash());
    WeAreInitializing = false;
}

namespace {

CanHash::UIDForm uidForm(const WindowCalcCS2Hash &w)
{
    if (w.RadioButtonUIDhex->isChecked())
        return CanHash::UIDForm::Hex;
    if (w.RadioButtonUIDlongint->isChecked())
        return CanHash::UIDForm::LongInt;
    return CanHash::UIDForm::Ascii;
}

CanHash::HashForm hashForm(const WindowCalcCS2Hash &w)
{
    if (w.RadioButtonHashHex->isChecked())
        return CanHash::HashForm::Hex;
    if (w.RadioButtonHashBin->isChecked())
        return CanHash::HashForm::Binary;
    if (w.RadioButtonHashLongint->isChecked())
        return CanHash::HashForm::Integer;
    return CanHash::HashForm::Ascii;
}

} // namespace

void WindowCalcCS2Hash::SetUIDValueIntoEditField(const QByteArray &uid)
{
    pLastUID = uid;
    EditFieldUID->setText(CanHash::UIDText(uid, uidForm(*this)));
}

QByteArray WindowCalcCS2Hash::GetUIDValueFromEditField() const
{
    return CanHash::UIDFromText(EditFieldUID->text(), uidForm(*this));
}

void WindowCalcCS2Hash::SetHashValueIntoEditField(qint64 hash)
{
    EditFieldHash->setText(CanHash::HashText(hash, hashForm(*this)));
    pLastHash = hash;
}

qint64 WindowCalcCS2Hash::GetHashValueFromEditField() const
{
    return CanHash::HashFromText(EditFieldHash->text(), hashForm(*this));
}

void WindowCalcCS2Hash::InputHasChanged()
{
    const QByteArray uid = GetUIDValueFromEditField();
    pLastUID = uid;
    SetHashValueIntoEditField(CanHash::HashForUID(uid));
}

void WindowCalcCS2Hash::EditFieldUID_TextChange()
{
    if (WeAreInitializing)
        return;
    PushButtonUseHash->setEnabled(true);
    InputHasChanged();
}

void WindowCalcCS2Hash::EditFieldHash_Typed()
{
    WeAreInitializing = true;
    EditFieldUID->clear();
    pLastUID.clear();
    PushButtonUseHash->setEnabled(true);
    WeAreInitializing = false;
}

void WindowCalcCS2Hash::SetMyGlobalHash()
{
    const qint64 hash = GetHashValueFromEditField();
    CanHash::PutHashIntoUse(hash);
    StaticTextActiveHash->setText(CanHash::ActiveHashText(hash));
}

void WindowCalcCS2Hash::AdjustToLanguage()
{
    PushButtonCancel->setText(App::get().LanguageStringCancel());
    // The title follows the menu item's caption without its "...".
    if (QAction *item = MenuBar1::get().item(u"CommunicateCS2Hash"_s))
        setWindowTitle(item->text().chopped(qMin<qsizetype>(3, item->text().size())));
    const CanHash::Texts t = CanHash::Texts::For(App::get().gLanguage);
    PushButtonUseHash->setText(t.useHash);
    GroupBoxUID->setTitle(t.groupUID);
    GroupBoxHash->setTitle(t.groupHash);
    RadioButtonHashBin->setText(t.binary);
}



