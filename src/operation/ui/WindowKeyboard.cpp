/*
 * Shows a scrollable grid of numbered keys with their lamps and sends a switching command when a
 * key's lamp is clicked; the same window, set to another kind, lists sensors. The addresses, key
 * states and device identity live in `keys`, and the controls only draw them or pass clicks on to
 * it. A changed state comes back from `keys` as a row number, and just that row is repainted. The
 * window enters the registry of keyboards at the end of its constructor and leaves it in its
 * destructor, so a hidden window still gets reports. For a sensor list the kind must be set before
 * the device number and the title, because the title is built from both.
 */
#include "operation/ui/WindowKeyboard.h"

#include "app/App.h"
#include "app/ui/CaptionFit.h"
#include "app/ui/MenuBar1.h"
#include "operation/ui/KeyListBox.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QTimer>
#include <QToolButton>

namespace {

// A plain area whose painting the window does.
class PaintArea : public QWidget
{
public:
    PaintArea(QWidget *parent, std::function<void(QPainter &)> paint)
        : QWidget(parent), pPaint(std::move(paint))
    {
    }

protected:
    // The painter lives only for this call, so the callback must finish drawing before it returns
    // and must not keep the reference.
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        pPaint(g);
    }

private:
    std::function<void(QPainter &)> pPaint;
};

// An address's number laid out once: laying a text out costs many times what drawing it does,
// and a list paints up to 16 of them a row. A bounded number is kept.
const QStaticText &addressText(qint64 address, const QFont &font)
{
    // The key is the address alone, without the font. That holds because the one caller passes the
    // same static font at each call.
    static QHash<qint64, QStaticText> laidOut;
    auto it = laidOut.find(address);
    if (it == laidOut.end()) {
        // Emptied as a whole when full, before the insert, so there are at most 4096 entries; a
        // number still in view is simply laid out again at its next painting.
        if (laidOut.size() >= 4096)
            laidOut.clear();
        QStaticText text(keyboard::addressText(address));
        text.setTextFormat(Qt::PlainText);
        text.prepare(QTransform(), font);
        it = laidOut.insert(address, text);
    }
    // The reference points into the hash and is good only until the next call, which may insert or
    // clear. The caller draws with it at once.
    return *it;
}

// The strip above the list holds the identity labels and the edit button. In a 530 pixel high area
// the list gets 530 - 37 - 23 = 470 pixels and the bottom bar starts at 507.
constexpr int kGridTop = 37;
constexpr int kBottomBarHeight = 23;

} // namespace

WindowKeyboard::WindowKeyboard(QWidget *parent) : QMainWindow(parent), ProgramWindow(this)
{
    setObjectName(QStringLiteral("WindowKeyboard"));
    setWindowTitle(QStringLiteral("Keyboard"));
    // Closing only hides the window, so Qt must not delete it then.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *central = new QWidget(this);
    setCentralWidget(central);
    resize(470, 530);
    setMinimumSize(64, 64);
    // The width can shrink but not grow past the designed 470 pixels; the height is practically
    // free and shows more rows.
    setMaximumSize(470, 32000);
    useMenuBar(MenuBarCommunicateWindows::get());
    bindMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });

    ListboxModule = new KeyListBox(central);
    ListboxModule->setObjectName(QStringLiteral("ListboxModule"));
    ListboxModule->setGeometry(0, kGridTop, 470, 470);
    // The list knows nothing of keys or addresses. It calls back for painting, clicks and hover,
    // and these lambdas capture the window, which owns the list through the central widget.
    ListboxModule->onCellBackgroundPaint = [this](QPainter &g, int row, int column, const QRect &cell) {
        ListboxModule_CellBackgroundPaint(g, row, column, cell);
    };
    ListboxModule->onCellClick = [this](int row, int column, int x, int y, bool contextual) {
        return ListboxModule_CellClick(row, column, x, y, contextual);
    };
    ListboxModule->onMouseMove = [this](int x, int y) { ListboxModule_MouseMove(x, y); };
    ListboxModule->onMouseExit = [this] { ListboxModule_MouseExit(); };

    CanvasWhereIAm = new PaintArea(central, [this](QPainter &g) { CanvasWhereIAm_Paint(g); });
    CanvasWhereIAm->setObjectName(QStringLiteral("CanvasWhereIAm"));
    CanvasWhereIAm->setGeometry(282, 188, 105, 53);
    // The magnifier lies over the list close to the pointer. If it took mouse events, the list
    // would see the mouse leave, hide the magnifier, and see it enter again.
    CanvasWhereIAm->setAttribute(Qt::WA_TransparentForMouseEvents);
    CanvasWhereIAm->setFocusPolicy(Qt::NoFocus);
    CanvasWhereIAm->hide();

    ListBottomBack = new PaintArea(central, [this](QPainter &g) { g.drawImage(0, 0, pBottomBackdrop); });
    ListBottomBack->setObjectName(QStringLiteral("ListBottomBack"));
    ListBottomBack->setGeometry(0, 507, 470, kBottomBarHeight);

    QFont labelFont = font();
    labelFont.setPointSize(11);
    StaticTextGeraetekenner = new QLabel(QStringLiteral("ID = 0 (Ger\u00e4tekenner)"), central);
    StaticTextGeraetekenner->setObjectName(QStringLiteral("StaticTextGeraetekenner"));
    StaticTextGeraetekenner->setGeometry(185, 7, 245, 20);
    StaticTextGeraetekenner->setAlignment(Qt::AlignCenter);
    StaticTextGeraetekenner->setFont(labelFont);
    StaticTextGeraetekenner->hide();

    StaticTextZazuD88UID = new QLabel(central);
    StaticTextZazuD88UID->setObjectName(QStringLiteral("StaticTextZazuD88UID"));
    StaticTextZazuD88UID->setGeometry(5, 7, 147, 20);
    StaticTextZazuD88UID->setAlignment(Qt::AlignCenter);
    StaticTextZazuD88UID->setFont(labelFont);
    StaticTextZazuD88UID->hide();

    BevelButtonEditGeraetekenner = new QToolButton(central);
    BevelButtonEditGeraetekenner->setObjectName(QStringLiteral("BevelButtonEditGeraetekenner"));
    BevelButtonEditGeraetekenner->setGeometry(436, 6, 22, 22);
    BevelButtonEditGeraetekenner->setCheckable(true);
    BevelButtonEditGeraetekenner->setIcon(
        QPixmap::fromImage(platform::picture(QStringLiteral("greenpencil.png"))));
    BevelButtonEditGeraetekenner->hide();
    connect(BevelButtonEditGeraetekenner, &QToolButton::clicked, this,
            &WindowKeyboard::BevelButtonEditGeraetekenner_Action);

    StaticTextNotSent = new QLabel(central);
    StaticTextNotSent->setObjectName(QStringLiteral("StaticTextNotSent"));
    StaticTextNotSent->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StaticTextNotSent->setTextFormat(Qt::PlainText);
    StaticTextNotSent->hide();

    EditFieldGeraetekenner = new QLineEdit(central);
    EditFieldGeraetekenner->setObjectName(QStringLiteral("EditFieldGeraetekenner"));
    EditFieldGeraetekenner->setGeometry(387, 5, 45, 22);
    EditFieldGeraetekenner->hide();
    EditFieldGeraetekenner->installEventFilter(this);
    // The controls are placed from the central widget's size, which differs from the window's
    // where a menu bar takes room, so that widget's own resize is watched.
    central->installEventFilter(this);

    // Opening.
    keys.Open();
    AdjustControlsToWindowSize();
    // Added last, when every control that a report may touch exists.
    ReplyRoutes::get().keyboards.add(this);
}

// Reports are handed to registered windows by pointer, so the entry must go before the object
// does.
WindowKeyboard::~WindowKeyboard() { ReplyRoutes::get().keyboards.remove(this); }

// --- kind and key states ---

void WindowKeyboard::SetKeyboardWindowActualSyntax(qint64 ignored, const QString &kind)
{
    // The kind is stored first and the registry touched afterwards, so that whatever it looks up
    // next sees the new kind.
    keys.SetKeyboardWindowActualSyntax(ignored, kind);
    ReplyRoutes::get().keyboards.touch();
    if (!keys.thisUseCaptionMagnifier)
        CanvasWhereIAm->hide();
    AdjustSyntaxDependencies();
}

// Rows are checked against the list's own count in painting, clicks and redrawing, so this must
// follow each change of the kind or the new rows stay out of reach.
void WindowKeyboard::AdjustSyntaxDependencies() { ListboxModule->SetRowCount(keys.RowCount()); }

void WindowKeyboard::redrawRow(int row)
{
    // Callers pass on whatever row `keys` returned; one outside the list, such as -1, is dropped
    // here.
    if (row >= 0 && row < ListboxModule->RowCount())
        ListboxModule->InvalidateRow(row);
}

// Shows a state without going through the sending path: there is no reason for a failure to
// report, and a notice already on the bottom bar stays as it is.
void WindowKeyboard::SetWeichenstellungOfButtons(qint64 address, qint64 state)
{
    redrawRow(keys.SetWeichenstellungOfButtons(address, state));
}

void WindowKeyboard::SetWeichenstellungOfButtonsGreen(qint64 address)
{
    SetWeichenstellungOfButtons(address, KeyState::Green);
}

void WindowKeyboard::SetWeichenstellungOfButtonsRed(qint64 address)
{
    SetWeichenstellungOfButtons(address, KeyState::Red);
}

void WindowKeyboard::SetWeichenstellungOfButtonsYellow(qint64 address)
{
    SetWeichenstellungOfButtons(address, KeyState::Yellow);
}

void WindowKeyboard::SetWeichenstellungOfButtonsBlue(qint64 address)
{
    SetWeichenstellungOfButtons(address, KeyState::Blue);
}

void WindowKeyboard::SetWeichenstellungOfButtonsInvalid(qint64 address)
{
    SetWeichenstellungOfButtons(address, KeyState::Invalid);
}

void WindowKeyboard::RemoveAllDurations() { keys.RemoveAllDurations(); }

// --- clicks ---

bool WindowKeyboard::ListboxModule_CellClick(qint64 row, qint64 column, qint64 x, qint64 y,
                                             bool contextual)
{
    // False means that the click was outside the rows or the first column. Inside them the answer
    // is true even where no key was hit or no command results.
    if (row < 0 || row >= ListboxModule->RowCount() || column != 0)
        return false;
    const qint64 address = keys.AddressAt(int(row), keyboard::keyAt(int(x)));
    if (address < 0)
        return true;
    // x has chosen the key; y now chooses the part of it, and together with the window's kind and
    // the contextual flag this gives the colour to send. A negative colour sends nothing.
    const qint64 colour = keyboard::clickColour(keys.thisActualSyntax, contextual,
                                                keyboard::partAt(int(y)));
    if (colour >= 0)
        SetWeichenstellungOfArtikel(address, colour);
    return true;
}

void WindowKeyboard::SetWeichenstellungOfArtikel(qint64 address, qint64 colour)
{
    // Starts as Sent, so a call that leaves it untouched also clears the notice of an earlier
    // failure.
    keyboard::NotSent why = keyboard::NotSent::Sent;
    redrawRow(keys.SetWeichenstellungOfArtikel(address, colour, &why));
    ShowNotSent(address, why);
}

void WindowKeyboard::ShowNotSent(qint64 address, keyboard::NotSent why)
{
    // Kept so that a change of language can write the visible notice anew from its reason.
    pNotSent = why;
    if (why == keyboard::NotSent::Sent) {
        StaticTextNotSent->hide();
        return;
    }
    platform::dialogs().beep();
    // The protocol line has fixed English wording, whereas the notice in the window follows the
    // chosen language. Any reason other than NoLink is reported as a command the interface lacks.
    ReplyRoutes::get().AddProtocolLine(
        QStringLiteral("%1 %2 not sent - %3")
            .arg(windowTitle())
            .arg(address)
            .arg(why == keyboard::NotSent::NoLink ? QStringLiteral("no connection to the central")
                                                   : QStringLiteral("the interface in use has no such command")));
    StaticTextNotSent->setText(keyboard::NotSentText(App::get().gLanguage, why));
    // The font is fitted to the text, so the text has to be set first. The label shares its place
    // with the bottom bar and is raised to lie above it.
    FitNotSent();
    StaticTextNotSent->show();
    StaticTextNotSent->raise();
}

void WindowKeyboard::FitNotSent()
{
    // Over the bottom bar, in the designed size where the window is wide enough for the whole
    // reason, else smaller; shown so or cut, it shows whole as its tool tip.
    const QRect bar = ListBottomBack->geometry();
    // Six pixels stay free on either side: a bar 470 wide gives the notice 458.
    StaticTextNotSent->setGeometry(bar.adjusted(6, 0, -6, 0));
    QFont design = StaticTextNotSent->font();
    // Each fitting starts from the designed 10 points and not from the size last used, so a notice
    // made smaller in a narrow window grows back when the window is widened.
    design.setPointSize(10);
    FitCaptionFont(StaticTextNotSent, design);
}

// --- painting and hover ---

bool WindowKeyboard::ListboxModule_CellBackgroundPaint(QPainter &g, qint64 row, qint64 column,
                                                       const QRect &)
{
    if (row < 0 || row >= ListboxModule->RowCount() || column != 0)
        return false;
    const qint64 first = keys.RowFirstAddress(int(row));
    const int count = keys.RowKeyCount(int(row));
    // Built once and shared by all keyboard windows, which is also what keeps the cached number
    // layouts usable.
    static const QFont font = [] {
        QFont f(QStringLiteral("Courier"));
        f.setStyleHint(QFont::TypeWriter);
        f.setPointSize(10);
        return f;
    }();
    // The numbers stand on the line 15 pixels down.
    static const qreal ascent = QFontMetricsF(font).ascent();
    g.setFont(font);
    // The selected row is written in white only while the list has the focus; otherwise its
    // numbers are black like the rest.
    const bool white = row == ListboxModule->ListIndex() && ListboxModule->HasFocus;
    g.setPen(white ? Qt::white : Qt::black);
    const bool sensors = IsSensorList();
    for (int k = 0; k < count; ++k) {
        const qint64 a = first + k;
        const int x = keyboard::keyLeft(k);
        // Static text is placed by its top left corner, not its baseline, so the ascent is taken
        // off: with an ascent of 9 the text starts at 6 and stands on 15.
        g.drawStaticText(QPointF(x - 3, 15 - ascent), addressText(a, font));
        const qint64 s = keys.StateOf(a);
        // A sensor has one lamp, drawn at the lower place; the upper place stays empty. Other keys
        // have two lamps, both chosen from the same state.
        if (sensors) {
            g.drawImage(x, keyboard::kLowerLampTop, platform::picture(keyboard::sensorLamp(s)));
        } else {
            g.drawImage(x, keyboard::kUpperLampTop, platform::picture(keyboard::upperLamp(s)));
            g.drawImage(x, keyboard::kLowerLampTop, platform::picture(keyboard::lowerLamp(s)));
        }
    }
    return false;
}

void WindowKeyboard::ListboxModule_MouseMove(qint64 x, qint64 y)
{
    const int row = ListboxModule->RowAt(int(y));
    if (row < 0)
        return;
    const int k = keyboard::keyAt(int(x));
    const qint64 a = keys.AddressAt(row, k);
    // Between or beside the keys there is no address. Forgetting the last one lets the magnifier
    // come back when the pointer returns to the same key.
    if (a < 0) {
        keys.thisMouseOverAddr = -1;
        CanvasWhereIAm->hide();
        return;
    }
    // Mouse moves arrive far more often than the key changes, so moves within one key cost nothing
    // further.
    if (a == keys.thisMouseOverAddr)
        return;
    // Set before the canvas is shown, because its painting reads this address and hides the canvas
    // when it is negative.
    keys.thisMouseOverAddr = a;
    // Over the hovered key's row, 8 pixels left of its lamps.
    const QPoint listTopLeft = ListboxModule->viewport()->mapTo(centralWidget(), QPoint(0, 0));
    // As wide as the number plus 20 pixels, one line high.
    const QFontMetrics metrics(magnifierFont());
    // The canvas is a child of the central widget, so the list's position is added. Keys are 26
    // pixels apart with 8 more after every fourth (integer division): key 5 gives 130 + 2 + 8 =
    // 140, key 15 gives 390 + 2 + 24 = 416.
    CanvasWhereIAm->setGeometry(listTopLeft.x() + 26 * k + 2 + 8 * (k / 4),
                                listTopLeft.y() + ListboxModule->RowTop(row),
                                metrics.horizontalAdvance(QString::number(a)) + 20, metrics.height());
    if (keys.thisUseCaptionMagnifier) {
        CanvasWhereIAm->show();
        CanvasWhereIAm->raise();
        // Two addresses of equal width give the canvas the same size, so it is told to draw the
        // new number at once instead of relying on a resize to repaint it.
        CanvasWhereIAm->repaint();
    }
}

void WindowKeyboard::ListboxModule_MouseExit()
{
    // With the address forgotten, entering the list again on the same key counts as a new key and
    // shows the magnifier.
    keys.thisMouseOverAddr = -1;
    CanvasWhereIAm->hide();
}

void WindowKeyboard::CanvasWhereIAm_Paint(QPainter &g)
{
    if (keys.thisMouseOverAddr < 0) {
        CanvasWhereIAm->hide();
        return;
    }
    // Drawn whole on the canvas's own buffer, so it never flickers.
    const int w = CanvasWhereIAm->width();
    const int h = CanvasWhereIAm->height();
    const App &app = App::get();
    g.fillRect(0, 0, w, h, QColor::fromRgb(QRgb(app.gKeybFensterMagnifierBackColor)));
    g.setPen(QColor::fromRgb(QRgb(app.gKeybFensterMagnifierTextColor)));
    // A one pixel outline reaches one pixel beyond the given width and height, so both are reduced
    // by one to keep the right and lower edges visible.
    g.drawRect(0, 0, w - 1, h - 1);
    g.setFont(magnifierFont());
    // Starting at 10 centres the number, since the canvas was made 20 pixels wider than the text.
    g.drawText(10, h - 3, QString::number(keys.thisMouseOverAddr));
}

// Used both for measuring the canvas and for painting it; with two different fonts the number
// would no longer fit its frame.
QFont WindowKeyboard::magnifierFont() const
{
    QFont bold = ListboxModule->font();
    bold.setBold(true);
    return bold;
}

// --- sensor list identity ---

void WindowKeyboard::SetGeraeteKenner(qint64 id)
{
    keys.SetGeraeteKenner(id);
    // Reports find a sensor list by its device.
    ReplyRoutes::get().keyboards.touch();
    StaticTextGeraetekenner->setText(keys.GeraeteKennerLabel());
    StaticTextGeraetekenner->show();
}

void WindowKeyboard::SetZazuD88UID(const QString &uid)
{
    // An empty UID is stored too, and the label is then blanked without being hidden.
    keys.SetZazuD88UID(uid);
    if (uid.isEmpty()) {
        StaticTextZazuD88UID->clear();
        return;
    }
    StaticTextZazuD88UID->setText(keys.ZazuD88Label());
    StaticTextZazuD88UID->show();
}

void WindowKeyboard::RequestRealGeraetekenner() { keys.RequestRealGeraetekenner(); }

void WindowKeyboard::MakeEditFieldGeraetekennerVisible(bool show)
{
    // The label makes room for the field: with a field 45 wide it moves by 55, from 185 to 130,
    // and back again on closing. The calls must therefore alternate between true and false, or the
    // label drifts away.
    const int shift = EditFieldGeraetekenner->width() + 10;
    if (show) {
        StaticTextGeraetekenner->setText(App::get().LanguageStringIDnumber() + QStringLiteral(" = "));
        StaticTextGeraetekenner->move(StaticTextGeraetekenner->x() - shift, StaticTextGeraetekenner->y());
        EditFieldGeraetekenner->setText(QString::number(keys.GetGeraeteKenner()));
    } else {
        StaticTextGeraetekenner->move(StaticTextGeraetekenner->x() + shift, StaticTextGeraetekenner->y());
        // Closing takes over what was typed, of which only the leading integer counts. Storing it
        // also replaces the shortened "... = " label with the full one.
        SetGeraeteKenner(keyboard::leadingInteger(EditFieldGeraetekenner->text()));
    }
    EditFieldGeraetekenner->setVisible(show);
    if (show)
        EditFieldGeraetekenner->setFocus();
    // Enter closes the field without a click on the button, so the button's state is set to match
    // here. Its signals are blocked so that this is not announced as a change.
    const QSignalBlocker block(BevelButtonEditGeraetekenner);
    BevelButtonEditGeraetekenner->setChecked(show);
}

void WindowKeyboard::BevelButtonEditGeraetekenner_Action()
{
    // Goes by the field and not by the button's checked state, which the click has already
    // flipped.
    MakeEditFieldGeraetekennerVisible(!EditFieldGeraetekenner->isVisible());
}

bool WindowKeyboard::EditFieldGeraetekenner_KeyDown(const QString &key)
{
    if (key == QString(QChar(13)))
        MakeEditFieldGeraetekennerVisible(false);
    // False in each case, so the key press goes on to the field and typing works as usual.
    return false;
}

bool WindowKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        AdjustControlsToWindowSize();
    if (watched == EditFieldGeraetekenner && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // The main Return key and the keypad's Enter are both handed on as character 13, the one
        // form the handler compares with.
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (EditFieldGeraetekenner_KeyDown(enter ? QString(QChar(13)) : key->text()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- frame ---

void WindowKeyboard::AdjustControlsToWindowSize()
{
    const QWidget *area = centralWidget();
    const int w = area->width();
    const int h = area->height();
    // Below a height of 60 the difference turns negative, so it is held at 0: a height of 50 gives
    // an empty list, not an invalid rectangle.
    ListboxModule->setGeometry(0, kGridTop, w, qMax(0, h - kGridTop - kBottomBarHeight));
    ListBottomBack->setGeometry(0, h - kBottomBarHeight, w, kBottomBarHeight);
    // The bar only copies this picture when it paints, so the picture is made anew for each width.
    App::get().gmFillCanvasBackdrop(pBottomBackdrop, w, kBottomBarHeight,
                                    platform::picture(QStringLiteral("listbottombackground100.png")));
    // The notice is placed from the bottom bar's geometry, so it follows after the bar has been
    // moved.
    if (StaticTextNotSent)
        FitNotSent();
}

void WindowKeyboard::AdjustMenusToLanguage()
{
    App &app = App::get();
    const qint64 language = app.gLanguage;
    if (QAction *close = MenuBarCommunicateWindows::get().item(QStringLiteral("FileClose")))
        close->setText(app.LanguageCaption(QStringLiteral("FileClose"), language));
    const char *items[] = {"CommunicateKeyboardMM2", "CommunicateKeyboardDCC", "CommunicateMemoryRoutes"};
    for (const char *name : items)
        if (QAction *a = MenuBar1::get().item(QString::fromLatin1(name)))
            a->setText(app.LanguageCaption(QString::fromLatin1(name), language));

    if (pNotSent != keyboard::NotSent::Sent) {
        StaticTextNotSent->setText(keyboard::NotSentText(language, pNotSent));
        FitNotSent();
    }

    const qint64 code = keys.thisActualSyntax;
    QString item;
    if (keyboard::isMM2(code))
        item = QStringLiteral("CommunicateKeyboardMM2");
    else if (keyboard::isDCC(code))
        item = QStringLiteral("CommunicateKeyboardDCC");
    else if (keyboard::isMemoryRoutes(code))
        item = QStringLiteral("CommunicateMemoryRoutes");
    if (!item.isEmpty()) {
        // chopped() needs at least the three characters it removes, so each of these captions must
        // keep its ending of three dots in every language.
        setWindowTitle(app.LanguageCaption(item, language).chopped(3)); // without "..."
    } else if (keyboard::isSensorList(code)) {
        const qint64 id = GetGeraeteKenner();
        // Device 0 has a fixed title in all languages; device 5, for example, gets the translated
        // word for a sensor list followed by " #5".
        setWindowTitle(id == 0 ? QStringLiteral("Master-CS2 #0")
                               : app.LanguageStringSingleListOfSensors() + QStringLiteral(" #")
                                     + QString::number(id));
        BevelButtonEditGeraetekenner->show();
    } else {
        setWindowTitle(QStringLiteral("Keyboard"));
    }
}

void WindowKeyboard::EnableMenuItems()
{
    if (QAction *close = MenuBarCommunicateWindows::get().item(QStringLiteral("FileClose")))
        close->setEnabled(true);
    ProgramWindow::EnableMenuItems();
}

bool WindowKeyboard::_FileClose_Action()
{
    // Hidden, not closed: the window keeps its key states, its place in the registry and its
    // position for the next showing.
    hide();
    return false;
}

bool WindowKeyboard::event(QEvent *event)
{
    // The language may have changed while another window was in front, so the captions and the
    // title are brought up to date on each activation.
    if (event->type() == QEvent::WindowActivate)
        AdjustMenusToLanguage();
    return QMainWindow::event(event);
}

void WindowKeyboard::closeEvent(QCloseEvent *event)
{
    hide();
    App &app = App::get();
    if (app.gAppIsQuitting()) {
        // Each keyboard window writes this one setting as the application quits, so the last one
        // closed decides it.
        app.gKeybFensterMagnifierVisible = keys.thisUseCaptionMagnifier;
        event->accept();
        return;
    }
    // Refusing the event keeps the hidden window alive for later use.
    event->ignore();
}

// --- sensor lists ---

WindowKeyboard *WindowKeyboard::CreateSensorListWindow(qint64 deviceId, const QString &zazuD88Uid,
                                                       bool showNow)
{
    // Without a parent and not deleted on closing, the window lives on until someone deletes it
    // through the returned pointer.
    auto *window = new WindowKeyboard();
    window->SetKeyboardWindowActualSyntax(-1, QStringLiteral("Sensors"));
    window->SetGeraeteKenner(deviceId);
    // Only a window opened with a UID asks for the real device number; otherwise the given one
    // stands.
    if (!zazuD88Uid.isEmpty()) {
        window->SetZazuD88UID(zazuD88Uid);
        window->RequestRealGeraetekenner();
    }
    window->AdjustMenusToLanguage();
    // The delayed showing waits for the next pass of the event loop. The window is the timer's
    // context object, so if it is deleted before then the call is dropped.
    if (showNow)
        window->show();
    else
        QTimer::singleShot(0, window, [window] { window->show(); });
    return window;
}

// Paints a sensor list off screen once, so that what the painting keeps in statics, such as the
// font and the laid-out numbers, is ready for the first real window. The window itself is gone at
// the end of the function.
void WindowKeyboard::PrepareFirstSensorList()
{
    WindowKeyboard window;
    // Nothing may find it: it is gone before the event loop runs again.
    ReplyRoutes::get().keyboards.remove(&window);
    window.SetKeyboardWindowActualSyntax(-1, QStringLiteral("Sensors"));
    window.SetGeraeteKenner(0);
    QPixmap canvas(window.size());
    window.render(&canvas);
}

void WindowKeyboard::InstallSensorListCreation()
{
    // The application's sensor-list registry makes its windows through this and gives each its
    // entry of the sensor-list menu; the parser's route goes through the registry, and a route
    // installed already stays in place.
    App &app = App::get();
    app.NewSensorListWindow = [](qint64 deviceId, const QString &zazuD88Uid) -> QObject * {
        return CreateSensorListWindow(deviceId, zazuD88Uid);
    };
    // A device known only from a report has no UID, so no device number is requested, and the
    // window appears after the report has been handled instead of in the middle of it.
    app.NewReportedSensorListWindow = [](qint64 deviceId) -> QObject * {
        return CreateSensorListWindow(deviceId, QString(), false);
    };
    if (!ReplyRoutes::get().createSensorListWindow)
        app.InstallWindowRoutes();
}
