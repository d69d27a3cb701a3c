#include "controls/WindowYesNoCancel.h"

#include "app/App.h"
#include "controls/SmallControls.h"
#include "platform/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {
constexpr int kWidth = 303;
constexpr int kDefaultTextSize = 12;
// The picture beside the question, drawn at its own size from the canvas's top-left corner.
constexpr int kPictureLeft = 8;
constexpr int kPictureSize = 62;
} // namespace

WindowYesNoCancel::WindowYesNoCancel(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("RUR"));
    // Only the window that asks waits for the answer: Stop and Go of every other window stay
    // served.
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedWidth(kWidth);
    resize(kWidth, 105);

    StaticText1 = new StaticTextExt(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(53, 10, 244, 80);
    // The label reaches over the picture; its lines begin past the picture's right edge.
    StaticText1->setContentsMargins(kPictureLeft + kPictureSize + 4 - 53, 0, 0, 0);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    StaticText1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StaticText1, &QWidget::customContextMenuRequested, this,
            &WindowYesNoCancel::StaticText1_ConstructContextualMenu);
    SetTextSize(kDefaultTextSize);

    PushButtonNo = new QPushButton(QStringLiteral("Nein"), this);
    PushButtonNo->setObjectName(QStringLiteral("PushButtonNo"));
    PushButtonNo->setGeometry(140, 70, 50, 20);
    PushButtonYes = new QPushButton(QStringLiteral("Ja"), this);
    PushButtonYes->setObjectName(QStringLiteral("PushButtonYes"));
    PushButtonYes->setGeometry(214, 70, 50, 20);
    // Return answers the non-destructive way.
    PushButtonYes->setAutoDefault(false);
    PushButtonNo->setAutoDefault(true);
    PushButtonNo->setDefault(true);
    setTabOrder(PushButtonNo, PushButtonYes);

    Canvas1 = new QLabel(this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(kPictureLeft, 14, 65, 65);
    Canvas1->setFocusPolicy(Qt::NoFocus);
    Canvas1->setPixmap(QPixmap::fromImage(platform::picture(QStringLiteral("BlueBallText03small.png"))));
    Canvas1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture lies under the transparent label.
    Canvas1->lower();

    connect(PushButtonYes, &QPushButton::clicked, this, &WindowYesNoCancel::PushButtonYes_Action);
    connect(PushButtonNo, &QPushButton::clicked, this, &WindowYesNoCancel::PushButtonNo_Action);
}

QDialog *WindowYesNoCancel::Make(const QString &question, const QString &yesCaption,
                                 const QString &cancelCaption, QWidget *owner)
{
    // Never the window in front: that may be one whose Stop and Go must stay served.
    auto *dialog = new WindowYesNoCancel(owner ? owner->window() : nullptr);
    dialog->SetQuestion(question, yesCaption, cancelCaption);
    App::get().gYesNoResult = false;
    if (QScreen *screen = QApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
    return dialog;
}

void WindowYesNoCancel::SetQuestion(const QString &question, const QString &yesCaption,
                                    const QString &cancelCaption)
{
    StaticText1->setText(question);
    PushButtonNo->setText(cancelCaption);
    PushButtonYes->setText(yesCaption);
    CheckHeight(question.size());
    FitButtons();
}

void WindowYesNoCancel::CheckHeight(qint64 textLength)
{
    const qint64 wanted = textLength > 100 ? (textLength / 100) * 50 + 110 : 110;
    // The window keeps within the platform's limits.
    setFixedHeight(int(std::clamp<qint64>(wanted, 64, 32000)));
    const int h = height();
    StaticText1->resize(StaticText1->width(), qMax(h - 20, 0));
    PushButtonNo->move(PushButtonNo->x(), h - 35);
    PushButtonYes->move(PushButtonYes->x(), h - 35);
}

namespace {

// The width a push button needs to show its whole caption, with a pixel to spare on each side.
int widthForCaption(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int frame = button->width() - room.width();
    return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + 2 + frame;
}

} // namespace

void WindowYesNoCancel::FitButtons()
{
    constexpr int kMargin = 8;
    constexpr int kGap = 24;
    QRect yes = PushButtonYes->geometry();
    const int yesWidth = widthForCaption(PushButtonYes);
    if (yesWidth > yes.width()) {
        yes.setWidth(yesWidth);
        if (yes.right() > width() - 1 - kMargin)
            yes.moveRight(width() - 1 - kMargin);
        PushButtonYes->setGeometry(yes);
    }
    QRect no = PushButtonNo->geometry();
    const int noWidth = widthForCaption(PushButtonNo);
    const int noRight = std::min(no.right(), yes.left() - kGap);
    if (noWidth > no.width() || noRight != no.right()) {
        no.setWidth(std::max(noWidth, no.width()));
        no.moveRight(noRight);
        if (no.left() < kMargin)
            no.moveLeft(kMargin);
        PushButtonNo->setGeometry(no);
    }
}

void WindowYesNoCancel::SetTextSize(int points)
{
    pTextSize = points;
    QFont font = StaticText1->font();
    // A size zoomed below 1 point shows at 1 point.
    font.setPointSize(qMax(points, 1));
    StaticText1->setFont(font);
}

bool WindowYesNoCancel::UnifiedCMMAction(const QString &menuText)
{
    const App &app = App::get();
    if (menuText == app.gmMenuItemCaption(QStringLiteral("ViewZoomIn"))) {
        SetTextSize(pTextSize + 1);
        return true;
    }
    if (menuText == app.gmMenuItemCaption(QStringLiteral("ViewZoomOut"))) {
        SetTextSize(pTextSize - 1);
        return true;
    }
    if (menuText == app.gmMenuItemCaption(QStringLiteral("ViewZoomDefault"))) {
        SetTextSize(kDefaultTextSize);
        return true;
    }
    return false;
}

bool WindowYesNoCancel::ViewZoomIn()
{
    return UnifiedCMMAction(App::get().gmMenuItemCaption(QStringLiteral("ViewZoomIn")));
}

bool WindowYesNoCancel::ViewZoomOut()
{
    return UnifiedCMMAction(App::get().gmMenuItemCaption(QStringLiteral("ViewZoomOut")));
}

bool WindowYesNoCancel::ViewZoomDefault()
{
    return UnifiedCMMAction(App::get().gmMenuItemCaption(QStringLiteral("ViewZoomDefault")));
}

void WindowYesNoCancel::StaticText1_ConstructContextualMenu(const QPoint &at)
{
    QMenu menu(this);
    App::get().SetupContextualMenuView(&menu);
    if (QAction *chosen = menu.exec(StaticText1->mapToGlobal(at)))
        UnifiedCMMAction(chosen->text());
}

void WindowYesNoCancel::PushButtonYes_Action()
{
    App::get().gYesNoResult = true;
    // The answer of this question is its own result: another question open meanwhile writes
    // the shared last answer, never this one.
    accept();
}

void WindowYesNoCancel::PushButtonNo_Action()
{
    App::get().gYesNoResult = false;
    reject();
}
