#include "tools/ui/WindowDirectSending.h"

#include "app/ui/CaptionFit.h"

#include "app/App.h"
#include "app/ui/MenuBar1.h"
#include "app/ShellHooks.h"
#include "platform/Ticks.h"
#include "tools/DirectSendingTexts.h"
#include "tools/RawSending.h"
#include "tools/ui/ListEditActions.h"
#include "tools/ui/WindowHelp.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QFontMetrics>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

QPointer<WindowDirectSending> gWindow;

// The form's type sizes are meant at 72 dots per inch: as pixels they keep the captions within
// the fixed control sizes on any screen.
template <typename W>
W *place(W *widget, const char *name, int left, int top, int width, int height, int textSize,
         bool bold = false)
{
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    QFont font = widget->font();
    font.setPixelSize(textSize);
    font.setBold(bold);
    widget->setFont(font);
    return widget;
}

} // namespace

WindowDirectSending *WindowDirectSending::instance()
{
    if (!gWindow)
        gWindow = new WindowDirectSending();
    return gWindow;
}

WindowDirectSending *WindowDirectSending::existing() { return gWindow; }

WindowDirectSending::WindowDirectSending(QWidget *parent)
    : QMainWindow(parent), ProgramWindow(this), pWatch(new rawsending::ReplyWatch(this))
{
    setObjectName(QStringLiteral("WindowDirectSending"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Direkteingabe"));
    useMenuBar(MenuBarCommunicateWindows::get());

    auto *content = new QWidget(this);
    setCentralWidget(content);
    content->setMinimumSize(373, 175);
    content->setMaximumSize(640, 728);
    content->installEventFilter(this);

    // In the order the focus moves through them.
    EditFieldSending = place(new QLineEdit(content), "EditFieldSending", 95, 39, 258, 32, 12);
    PushButtonSende = place(new QPushButton(QStringLiteral("Sende:"), content), "PushButtonSende", 10, 40, 69, 20, 12);
    PushButtonSende->setAutoDefault(false);
    StaticHinweis = place(new QLabel(content), "StaticHinweis", 10, 3, 342, 33, 9);
    StaticHinweis->setWordWrap(true);
    ListBoxAntwort = place(new QListWidget(content), "ListBoxAntwort", 14, 175, 342, 173, 12);
    ListBoxAntwort->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxAntwort->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBoxAntwort->setContextMenuPolicy(Qt::CustomContextMenu);
    CheckBoxAppendCR = place(new QCheckBox(content), "CheckBoxAppendCR", 14, 103, 308, 20, 10);
    CheckBoxAppendLF = place(new QCheckBox(content), "CheckBoxAppendLF", 14, 123, 308, 20, 10);
    RadioButtonHexASCII[0] = place(new QRadioButton(QStringLiteral("ASCII"), content), "RadioButtonHexASCII", 235, 78, 50, 20, 10);
    RadioButtonHexASCII[0]->setToolTip(QStringLiteral("enter as ASCII, sending will be done as ASCII, result will be shown as ASCII"));
    RadioButtonHexASCII[1] = place(new QRadioButton(QStringLiteral("Hex"), content), "RadioButtonHexASCII", 295, 78, 50, 20, 10);
    RadioButtonHexASCII[1]->setToolTip(QStringLiteral("enter as hexadecimal values, sending will be done as binary data, results will be shown in hexadecimal encoding"));
    pModeGroup = new QButtonGroup(this);
    pModeGroup->addButton(RadioButtonHexASCII[0], 0);
    pModeGroup->addButton(RadioButtonHexASCII[1], 1);
    StaticTextModus = place(new QLabel(content), "StaticTextModus", 10, 78, 220, 20, 10);
    CheckBoxAppendXOR = place(new QCheckBox(content), "CheckBoxAppendXOR", 14, 143, 330, 20, 10);
    PushButtonHelp = place(new QPushButton(QStringLiteral("?"), content), "PushButtonHelp", 323, 111, 26, 20, 12, true);
    PushButtonHelp->setAutoDefault(false);

    connect(PushButtonSende, &QPushButton::clicked, this, &WindowDirectSending::PushButtonSende_Action);
    connect(PushButtonHelp, &QPushButton::clicked, this, &WindowDirectSending::PushButtonHelp_Action);
    connect(pModeGroup, &QButtonGroup::idClicked, this, [this](int) { RadioButtonHexASCII_Action(); });
    connect(ListBoxAntwort, &QWidget::customContextMenuRequested, this, &WindowDirectSending::showContextMenu);
    connect(pWatch, &rawsending::ReplyWatch::replied, this, &WindowDirectSending::ResponseToDataAvailable);
    connect(pWatch, &rawsending::ReplyWatch::timedOut, this, [this] {
        addNote(DirectSendingTexts::NoReply(rawsending::ReplyWatch::kTimeoutTicks / 60));
    });

    const auto edit = [this](EditCommand command) {
        return [this, command] {
            EditAction(command);
            return true;
        };
    };
    bindMenuHandler(QStringLiteral("EditCopy"), edit(EditCommand::Copy));
    bindMenuHandler(QStringLiteral("EditCut"), edit(EditCommand::Cut));
    bindMenuHandler(QStringLiteral("EditClear"), edit(EditCommand::Clear));
    bindMenuHandler(QStringLiteral("EditSelectAll"), edit(EditCommand::SelectAll));
    bindMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    bindMenuHandler(QStringLiteral("AboutMenuItem"), [] {
        ProgramWindow::bringToFront(ShellHooks::get().StartWindow());
        return true;
    });
    bindMenuHandler(QStringLiteral("PreferencesMenuItem"), [] {
        ProgramWindow::bringToFront(ShellHooks::get().PreferencesWindow());
        return true;
    });

    // The form's size is that of the content, below the menu bar.
    resize(373, 360 + (menuBar() ? menuBar()->sizeHint().height() : 0));
    Event_Open();
}

void WindowDirectSending::Event_Open()
{
    pProtocolType = App::get().gEthernetProtocol != 0 ? 1 : 0;
    pDeviceType = rawsending::kDeviceCANFrames;
    CheckBoxAppendCR->setChecked(false);
    CheckBoxAppendLF->setChecked(false);
    RadioButtonHexASCII[1]->setChecked(true);
    pWatch->Disarm();
    AdjustToLanguage();
}

bool WindowDirectSending::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        App::get().SetMenuFensterSchliessenStandardText();
        AdjustToLanguage();
    }
    return QMainWindow::event(event);
}

bool WindowDirectSending::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        AdjustControlsToWindowSize();
    return QMainWindow::eventFilter(watched, event);
}

void WindowDirectSending::AdjustControlsToWindowSize()
{
    const int w = centralWidget()->width();
    const int h = centralWidget()->height();
    // Below the form's height the list has no room left: it keeps a size of zero.
    ListBoxAntwort->resize(std::max(0, w - 31), std::max(0, h - 187));
    // The field ends 20 pixels before the right edge, wherever the send button left it.
    EditFieldSending->resize(std::max(0, w - EditFieldSending->x() - 20), EditFieldSending->height());
    PushButtonHelp->move(w - 50, PushButtonHelp->y());
    StaticHinweis->resize(std::max(342, w - 20), StaticHinweis->height());
}

void WindowDirectSending::AdjustToLanguage()
{
    // The link in use names the interface in the hint: the serial CAN interface or the network.
    const DirectSendingTexts t = DirectSendingTexts::For(RadioButtonHexASCII[0]->isChecked(), !App::get().gUseEthernet);
    setWindowTitle(t.title);
    StaticHinweis->setText(t.hint);
    StaticHinweis->setToolTip(t.helpParagraph);
    PushButtonSende->setText(t.sendCaption);
    CheckBoxAppendCR->setText(t.appendCR);
    CheckBoxAppendLF->setText(t.appendLF);
    CheckBoxAppendXOR->setText(t.appendXOR);
    StaticTextModus->setText(t.modeLabel);
    pHelpText = t.longHelp;
    FitCaptions();
}

void WindowDirectSending::FitCaptions()
{
    // Captions of another language may be longer than the design's places: each control gets
    // the width its caption needs, the mode buttons follow the mode label, and the window grows
    // to hold the widest line.
    const auto fitWidth = [](QWidget *control) {
        control->resize(std::max(control->width(), control->sizeHint().width()), control->height());
    };
    for (QWidget *control : {static_cast<QWidget *>(StaticTextModus), static_cast<QWidget *>(RadioButtonHexASCII[0]),
                             static_cast<QWidget *>(RadioButtonHexASCII[1]), static_cast<QWidget *>(CheckBoxAppendCR),
                             static_cast<QWidget *>(CheckBoxAppendLF), static_cast<QWidget *>(CheckBoxAppendXOR)})
        fitWidth(control);
    // A push button's hint holds a minimum width of the style's own: the send button grows only
    // as far as its caption with the frame and a margin needs.
    PushButtonSende->resize(
        std::max(69, PushButtonSende->fontMetrics().size(Qt::TextShowMnemonic, PushButtonSende->text()).width() + 16),
        PushButtonSende->height());
    // The field follows the send button.
    EditFieldSending->move(std::max(95, PushButtonSende->x() + PushButtonSende->width() + 16), EditFieldSending->y());
    RadioButtonHexASCII[0]->move(std::max(235, StaticTextModus->x() + StaticTextModus->width() + 5),
                                 RadioButtonHexASCII[0]->y());
    RadioButtonHexASCII[1]->move(std::max(295, RadioButtonHexASCII[0]->x() + RadioButtonHexASCII[0]->width() + 10),
                                 RadioButtonHexASCII[1]->y());
    // The help button stays right of the line-end check boxes.
    const int checks = std::max(CheckBoxAppendCR->x() + CheckBoxAppendCR->width(),
                                CheckBoxAppendLF->x() + CheckBoxAppendLF->width());
    int needed = 373;
    needed = std::max(needed, RadioButtonHexASCII[1]->x() + RadioButtonHexASCII[1]->width() + 10);
    needed = std::max(needed, checks + 1 + PushButtonHelp->width() + 24);
    needed = std::max(needed, CheckBoxAppendXOR->x() + CheckBoxAppendXOR->width() + 10);
    QWidget *content = centralWidget();
    content->setMinimumWidth(needed);
    // The content spans the window's width (a hidden window has not laid it out yet).
    if (width() < needed)
        resize(needed, height());
    // The hint wraps over the whole width; a hint that still needs more lines than its place
    // holds is set smaller.
    StaticHinweis->resize(std::max(342, content->width() - 20), StaticHinweis->height());
    FitCaptionSize(StaticHinweis, 9);
    AdjustControlsToWindowSize();
}

QString WindowDirectSending::GetLongHelpTextCS2()
{
    AdjustToLanguage();
    return pHelpText;
}

void WindowDirectSending::RadioButtonHexASCII_Action() { AdjustToLanguage(); }

void WindowDirectSending::PushButtonSende_Action()
{
    const bool canFrames = rawsending::ActiveLinkCarriesCANFrames();
    const rawsending::Prepared prepared = rawsending::PrepareMessages(
        EditFieldSending->text(), RadioButtonHexASCII[1]->isChecked(), CheckBoxAppendCR->isChecked(),
        CheckBoxAppendLF->isChecked(), CheckBoxAppendXOR->isChecked(), canFrames);
    if (!prepared.note.isEmpty()) {
        addNote(prepared.note);
        return;
    }
    if (prepared.messages.isEmpty())
        return;
    QPointer<WindowDirectSending> self(this);
    for (const QByteArray &message : prepared.messages) {
        const bool sent = App::get().ChangeDeviceSendRawString(message);
        // A serial write may wait for the port, and the window may be gone afterwards.
        if (!self)
            return;
        if (!sent) {
            pWatch->Disarm();
            addNote(DirectSendingTexts::NotSent());
            return;
        }
    }
    pWatch->Arm(prepared.messages.last(), canFrames);
}

QByteArray WindowDirectSending::DatasEnteredPreparedToSend() const
{
    return rawsending::WholeFieldAsOneMessage(EditFieldSending->text(), RadioButtonHexASCII[1]->isChecked(),
                                              CheckBoxAppendCR->isChecked(), CheckBoxAppendLF->isChecked(),
                                              CheckBoxAppendXOR->isChecked(), pDeviceType);
}

bool WindowDirectSending::GetWaitingForReply() const { return pWatch->IsWaiting(); }

void WindowDirectSending::ResponseToDataAvailable(const QString &text)
{
    if (text.isEmpty())
        return;
    QChar splitter;
    if (CheckBoxAppendCR->isChecked())
        splitter = QLatin1Char('\r');
    else if (CheckBoxAppendLF->isChecked())
        splitter = QLatin1Char('\n');
    QStringList rows{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A splitter starts a new row unless it is the text's last character.
        if (!splitter.isNull() && text.at(i) == splitter && i + 1 < text.size())
            rows.append(QString());
        else
            rows.last().append(text.at(i));
    }
    ListBoxAntwort->addItems(rows);
    // The newest row becomes the one selected row (in place of any rows selected before).
    ListBoxAntwort->setCurrentRow(ListBoxAntwort->count() - 1, QItemSelectionModel::ClearAndSelect);
    while (ListBoxAntwort->count() > kMaxReplyRows)
        delete ListBoxAntwort->takeItem(0);
    ListBoxAntwort->scrollToBottom();
}

void WindowDirectSending::addNote(const QString &text) { ResponseToDataAvailable(text); }

void WindowDirectSending::PushButtonHelp_Action()
{
    // A plain show: showing sets the help window's texts, this window's help text among them.
    WindowHelp *help = WindowHelp::instance();
    ProgramWindow::bringToFront(help);
    help->TabPanelHelp->setCurrentIndex(WindowHelp::kSendingPage);
}

bool WindowDirectSending::fieldHasFocus() const { return EditFieldSending->hasFocus(); }

void WindowDirectSending::EditAction(EditCommand command)
{
    if (!fieldHasFocus()) {
        ListAction(command);
        return;
    }
    switch (command) {
    case EditCommand::Copy:
        EditFieldSending->copy();
        break;
    case EditCommand::Cut:
        EditFieldSending->cut();
        break;
    case EditCommand::Clear:
        if (EditFieldSending->hasSelectedText())
            EditFieldSending->del();
        break;
    case EditCommand::SelectAll:
        EditFieldSending->selectAll();
        break;
    }
}

void WindowDirectSending::ListAction(EditCommand command)
{
    switch (command) {
    case EditCommand::Copy:
        listedit::CutCopyClear(ListBoxAntwort, true, false);
        break;
    case EditCommand::Cut:
        listedit::CutCopyClear(ListBoxAntwort, true, true);
        break;
    case EditCommand::Clear:
        listedit::CutCopyClear(ListBoxAntwort, false, true);
        break;
    case EditCommand::SelectAll:
        listedit::SelectAll(ListBoxAntwort);
        break;
    }
}

void WindowDirectSending::EnableMenuItems()
{
    MenuBarCommunicateWindows &bar = MenuBarCommunicateWindows::get();
    bool all;
    bool some;
    if (fieldHasFocus()) {
        all = !EditFieldSending->text().isEmpty();
        some = EditFieldSending->hasSelectedText();
    } else {
        all = ListBoxAntwort->count() > 0;
        some = listedit::SelectedCount(ListBoxAntwort) > 0;
    }
    auto enable = [&bar](const char *name, bool on) {
        if (QAction *item = bar.item(QString::fromLatin1(name)))
            item->setEnabled(on);
    };
    enable("FileClose", true);
    enable("EditSelectAll", all);
    enable("EditCopy", some);
    enable("EditClear", some);
    enable("EditCut", some);
    ProgramWindow::EnableMenuItems();
}

void WindowDirectSending::BuildContextMenu(QMenu *menu)
{
    MenuBarCommunicateWindows &bar = MenuBarCommunicateWindows::get();
    auto add = [&](const char *name, EditCommand command) {
        const QAction *item = bar.item(QString::fromLatin1(name));
        QAction *entry = menu->addAction(item ? item->text() : QString::fromLatin1(name));
        // The list's own command, whatever has the focus.
        connect(entry, &QAction::triggered, this, [this, command] { ListAction(command); });
    };
    if (listedit::SelectedCount(ListBoxAntwort) > 0) {
        add("EditCopy", EditCommand::Copy);
        add("EditCut", EditCommand::Cut);
        add("EditClear", EditCommand::Clear);
    }
    if (ListBoxAntwort->count() > 0)
        add("EditSelectAll", EditCommand::SelectAll);
}

void WindowDirectSending::showContextMenu(const QPoint &at)
{
    QMenu menu(this);
    BuildContextMenu(&menu);
    if (!menu.isEmpty())
        menu.exec(ListBoxAntwort->viewport()->mapToGlobal(at));
}
