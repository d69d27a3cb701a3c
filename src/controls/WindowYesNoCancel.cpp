#include "controls/WindowYesNoCancel.h"

#include "app/App.h"
#include "app/ui/CaptionFit.h"
#include "controls/SmallControls.h"
#include "platform/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kWidth = 303;
constexpr int kDefaultTextSize = 12;
// The picture beside the question, drawn at its own size from the canvas's top-left corner.
constexpr int kPictureLeft = 8;
constexpr int kPictureSize = 62;
// The buttons' top lies this far above the window's bottom edge; the question's last line ends
// a few pixels above them.
constexpr int kButtonsFromBottom = 35;
constexpr int kGapAboveButtons = 4;
// The title bar and frame while the window system has not said how high they are.
constexpr int kFrameAllowance = 40;

// The question's label: its text stays the question as asked, its lines are drawn as the
// program's line breaker lays them out (LayOutLines), above the buttons and scrolled by the
// window's scroll bar.
class QuestionLabel : public StaticTextExt
{
public:
    using StaticTextExt::StaticTextExt;

    QScrollBar *scroll = nullptr;
    // In the label's coordinates: no line shows from here down (the buttons lie there).
    int shownBottom = 0;

    // The height of the question's lines `width` pixels wide in the label's font; the lines
    // are laid out once for the sizing and the paintings that follow.
    int linesHeight(int width)
    {
        if (width != pWidth || text() != pText || font() != pFont) {
            pText = text();
            pFont = font();
            pWidth = width;
            pLaid.setFont(pFont);
            pHeight = LayOutLines(pLaid, pText, width);
        }
        return pHeight;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (text().isEmpty())
            return;
        const QRect room = contentsRect();
        QRect shown = room;
        if (shownBottom > 0)
            shown.setBottom(std::min(room.bottom(), shownBottom - 1));
        const int height = linesHeight(room.width());
        QPainter painter(this);
        const int scrolledBy = scroll && !scroll->isHidden() ? scroll->value() : 0;
        // Lines that may reach below the shown room (the buttons lie there) are cut at it.
        if (room.top() - scrolledBy + height > shown.bottom() + 1 || scrolledBy > 0)
            painter.setClipRect(shown);
        painter.setPen(palette().color(foregroundRole()));
        pLaid.draw(&painter, QPointF(room.left(), room.top() - scrolledBy));
    }

    void wheelEvent(QWheelEvent *event) override
    {
        if (scroll && !scroll->isHidden())
            QApplication::sendEvent(scroll, event);
        else
            event->ignore();
    }

private:
    QTextLayout pLaid;
    QString pText;
    QFont pFont;
    int pWidth = -1;
    int pHeight = 0;
};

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

    auto *question = new QuestionLabel(this);
    StaticText1 = question;
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(53, 10, 244, 80);
    // The label reaches over the picture; its lines begin past the picture's right edge.
    StaticText1->setContentsMargins(kPictureLeft + kPictureSize + 4 - 53, 0, 0, 0);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setTextInteractionFlags(Qt::NoTextInteraction);
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    // Its lines are whole: they grow the window, or scroll where the screen cannot hold them.
    MarkShowsWholeText(StaticText1);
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

    pQuestionScroll = new QScrollBar(Qt::Vertical, this);
    pQuestionScroll->setObjectName(QStringLiteral("ScrollBarQuestion"));
    // Tab and Return stay with the two buttons; the wheel and the mouse scroll the question.
    pQuestionScroll->setFocusPolicy(Qt::NoFocus);
    pQuestionScroll->hide();
    question->scroll = pQuestionScroll;
    connect(pQuestionScroll, &QScrollBar::valueChanged, StaticText1, qOverload<>(&QWidget::update));

    connect(PushButtonYes, &QPushButton::clicked, this, &WindowYesNoCancel::PushButtonYes_Action);
    connect(PushButtonNo, &QPushButton::clicked, this, &WindowYesNoCancel::PushButtonNo_Action);
}

QDialog *WindowYesNoCancel::Make(const QString &question, const QString &yesCaption,
                                 const QString &cancelCaption, QWidget *owner)
{
    // Never the window in front: that may be one whose Stop and Go must stay served.
    auto *dialog = new WindowYesNoCancel(owner ? owner->window() : nullptr);
    dialog->SetQuestion(question, yesCaption, cancelCaption);
    return dialog;
}

void WindowYesNoCancel::SetQuestion(const QString &question, const QString &yesCaption,
                                    const QString &cancelCaption)
{
    StaticText1->setText(question);
    PushButtonNo->setText(cancelCaption);
    PushButtonYes->setText(yesCaption);
    FitQuestion();
    FitButtons();
}

void WindowYesNoCancel::CheckHeight(qint64 textLength)
{
    const qint64 wanted = textLength > 100 ? (textLength / 100) * 50 + 110 : 110;
    // The window keeps within the platform's limits.
    PlaceAtHeight(int(std::clamp<qint64>(wanted, 64, 32000)));
}

void WindowYesNoCancel::PlaceAtHeight(int windowHeight)
{
    setFixedHeight(std::clamp(windowHeight, 64, 32000));
    const int h = height();
    StaticText1->resize(StaticText1->width(), qMax(h - 20, 0));
    PushButtonNo->move(PushButtonNo->x(), h - kButtonsFromBottom);
    PushButtonYes->move(PushButtonYes->x(), h - kButtonsFromBottom);
}

int WindowYesNoCancel::QuestionTextHeight(int width) const
{
    if (StaticText1->text().isEmpty())
        return 0;
    return static_cast<QuestionLabel *>(StaticText1)->linesHeight(width);
}

int WindowYesNoCancel::ScreenRoom() const
{
    const QScreen *shownOn = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!shownOn)
        return 32000;
    int frame = 0;
    if (const QWindow *window = windowHandle())
        frame = window->frameMargins().top() + window->frameMargins().bottom();
    return shownOn->availableGeometry().height() - (frame > 0 ? frame : kFrameAllowance);
}

void WindowYesNoCancel::FitQuestion()
{
    auto *label = static_cast<QuestionLabel *>(StaticText1);
    CheckHeight(StaticText1->text().size());
    QMargins margins = StaticText1->contentsMargins();
    margins.setRight(0);
    StaticText1->setContentsMargins(margins);
    pQuestionScroll->hide();

    const int textTop = StaticText1->y() + StaticText1->contentsRect().top();
    const int above = kButtonsFromBottom + kGapAboveButtons;
    int lines = QuestionTextHeight(StaticText1->contentsRect().width());
    const int wanted = std::min(std::max(height(), textTop + lines + above), ScreenRoom());
    if (wanted != height())
        PlaceAtHeight(wanted);
    const int room = height() - above - textTop;
    if (lines > room && room > 0) {
        // Even the screen is too low: the lines scroll, narrowed by the bar beside them.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, pQuestionScroll);
        margins.setRight(bar + 2);
        StaticText1->setContentsMargins(margins);
        lines = QuestionTextHeight(StaticText1->contentsRect().width());
        pQuestionScroll->setGeometry(StaticText1->geometry().right() + 1 - bar, textTop, bar, room);
        pQuestionScroll->setRange(0, lines - room);
        pQuestionScroll->setPageStep(room);
        pQuestionScroll->setSingleStep(StaticText1->fontMetrics().lineSpacing());
        pQuestionScroll->setValue(0);
        pQuestionScroll->show();
    }
    label->shownBottom = textTop + std::max(room, 0) - StaticText1->y();
    StaticText1->update();

    // A question that grew while shown (zoomed) keeps its window on the screen.
    if (isVisible() && screen()) {
        const QRect area = screen()->availableGeometry();
        const QRect frame = frameGeometry();
        if (frame.bottom() > area.bottom())
            move(x(), std::max(area.top(), y() - (frame.bottom() - area.bottom())));
    }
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
    // Zoomed lines take another height: the window follows them.
    if (pQuestionScroll && !StaticText1->text().isEmpty())
        FitQuestion();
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
    // The answer of this question is its own result, which only this question's work reads.
    accept();
}

void WindowYesNoCancel::PushButtonNo_Action()
{
    reject();
}
