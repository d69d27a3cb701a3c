#include "app/ui/CaptionFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

const char *const kFittedToHeight = "captionFittedToHeight";
const char *const kShowsWholeProperty = "textShownWholeByItself";

QString captionOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->textFormat() == Qt::RichText || !label->pixmap().isNull() ? QString() : label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    return {};
}

// What MarkTextFitted records, by control: the text as given and the caption it was shown as
// then (empty: shown as given). Kept beside the controls, as every caption's fitting asks.
QHash<const QWidget *, QStringList> &fittedTexts()
{
    static QHash<const QWidget *, QStringList> marks;
    return marks;
}

// Where a text ends in dots ("...", or the one-letter ellipsis) after a blank, or such dots stand
// alone between blanks: they belong to the word before them, and the blank before them allows no
// break. Same length as the text, so positions in the one are positions in the other.
void keepDotsWithTheirWord(QString &laid)
{
    static const QString kDots = QStringLiteral("...");
    static const QChar kEllipsis(0x2026);
    const auto endsWord = [&laid](qsizetype at) { return at >= laid.size() || laid.at(at).isSpace(); };
    for (qsizetype i = 1; i < laid.size(); ++i) {
        if (laid.at(i - 1) != u' ')
            continue;
        const qsizetype length = laid.at(i) == kEllipsis ? 1 : QStringView(laid).mid(i).startsWith(kDots) ? 3 : 0;
        if (length > 0 && endsWord(i + length) && i >= 2 && !laid.at(i - 2).isSpace())
            laid[i - 1] = QChar(QChar::Nbsp);
    }
}

} // namespace

int LayOutLines(QTextLayout &layout, const QString &text, int width, int *brokenWords)
{
    // The text's own line breaks are the layout's line separators.
    QString laid = text;
    laid.replace(u'\n', QChar(QChar::LineSeparator));
    keepDotsWithTheirWord(laid);
    layout.setText(laid);
    // The shaped glyphs stay for drawing the lines (else they are shaped anew to draw).
    layout.setCacheEnabled(true);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const qreal leading = QFontMetricsF(layout.font()).leading();
    qreal y = 0;
    QList<int> ends;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 1));
        if (line.lineNumber() > 0)
            y += leading;
        y = std::ceil(y);
        line.setPosition(QPointF(0, y));
        y += line.height();
        ends << line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (brokenWords) {
        *brokenWords = 0;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, laid);
        for (qsizetype i = 0; i + 1 < ends.size(); ++i) {
            breaks.setPosition(ends.at(i));
            if (!breaks.isAtBoundary() && laid.at(ends.at(i) - 1) != QChar(QChar::LineSeparator))
                ++*brokenWords;
        }
    }
    return int(std::ceil(y));
}

TextLines BreakIntoLines(const QString &text, const QFont &font, int width)
{
    TextLines out;
    QTextLayout layout(QString(), font);
    out.height = LayOutLines(layout, text, width, &out.brokenWords);
    // The laid text holds the text's letters at the same places.
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        out.starts << line.textStart();
        QString shown = text.mid(line.textStart(), line.textLength());
        while (!shown.isEmpty() && shown.back().isSpace())
            shown.chop(1);
        out.lines << shown;
        out.width = std::max(out.width, int(std::ceil(line.naturalTextWidth())));
    }
    if (out.lines.isEmpty() || (out.lines.size() == 1 && out.lines.first().isEmpty())) {
        out.lines = QStringList{text};
        out.starts = QList<int>{0};
    }
    return out;
}

namespace {

// The room a button's caption has, in `font`: its widest line no wider than `width`, its lines
// together no taller than `height`. A label's is its contents rectangle (CaptionFits).
struct ButtonRoom
{
    int width;
    int height;
};

ButtonRoom buttonCaptionRoom(const QAbstractButton *button, const QFont &font)
{
    if (const auto *tool = qobject_cast<const QToolButton *>(button)) {
        // A tool button draws its caption centred inside its frame.
        const int frame = tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
        return {tool->width() - 2 * frame, tool->height()};
    }
    QStyleOptionButton option;
    option.initFrom(button);
    option.fontMetrics = QFontMetrics(font);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const int slack = contents == QStyle::SE_PushButtonContents ? 2 : 1;
    return {room.width() - slack, button->height()};
}

QRect labelCaptionRoom(const QLabel *label)
{
    return label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
}

} // namespace

bool CaptionFits(const QWidget *control, const QFont &font)
{
    const QFontMetrics metrics(font);
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        const QRect room = labelCaptionRoom(label);
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect needed = metrics.boundingRect(room, flags, label->text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    }
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button || button->text().isEmpty())
        return true;
    if (const auto *tool = qobject_cast<const QToolButton *>(button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return true;
    const QSize lines = metrics.size(Qt::TextShowMnemonic, button->text());
    const ButtonRoom room = buttonCaptionRoom(button, font);
    if (qobject_cast<const QToolButton *>(button))
        return lines.width() <= room.width && metrics.height() <= room.height;
    return lines.width() <= room.width && std::max(metrics.height(), lines.height()) <= room.height;
}

void MarkTextFitted(QWidget *control, const QString &given)
{
    QHash<const QWidget *, QStringList> &marks = fittedTexts();
    const auto known = marks.find(control);
    if (given.isEmpty()) {
        if (known != marks.end())
            known->clear();
        return;
    }
    if (known == marks.end())
        QObject::connect(control, &QObject::destroyed, [control] { fittedTexts().remove(control); });
    marks.insert(control, QStringList{given, captionOf(control)});
}

void MarkShowsWholeText(QWidget *control)
{
    control->setProperty(kShowsWholeProperty, true);
}

void FitCaptionSize(QWidget *control, int designPixels)
{
    QFont font = control->font();
    const int size = LargestFittingSize(designPixels, [&](int pixels) {
        font.setPixelSize(pixels);
        return CaptionFits(control, font);
    });
    control->setFont(font);
    MarkTextFitted(control, size < designPixels ? captionOf(control) : QString());
}

void FitCaptionFont(QWidget *control, const QFont &design)
{
    control->setFont(design);
    if (CaptionFits(control, design)) {
        MarkTextFitted(control, QString());
        return;
    }
    // The largest whole pixel size below the designed one.
    const qreal designed = design.pixelSize() > 0 ? qreal(design.pixelSize())
                                                  : design.pointSizeF() * control->logicalDpiY() / 72.0;
    FitCaptionSize(control, int(std::ceil(designed)) - 1);
    MarkTextFitted(control, captionOf(control));
}

namespace {

void setCaption(QWidget *control, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
}

// The width a line of a control's caption has, in `font`.
int captionLineRoom(const QWidget *control, const QFont &font)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return labelCaptionRoom(label).width();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return buttonCaptionRoom(button, font).width;
    return 0;
}

} // namespace

void FitCaptionOnLines(QWidget *control, int designPixels, const QString &text)
{
    QFont font = control->font();
    // Nothing to fit: the designed size stays for the caption that comes later.
    if (text.isEmpty()) {
        font.setPixelSize(designPixels);
        setCaption(control, text);
        control->setFont(font);
        MarkTextFitted(control, QString());
        return;
    }
    QString shown;
    // The caption `control` shows at `pixels`: the text on one line, else on lines; empty where
    // neither lies whole inside the control.
    const auto captionAt = [&](int pixels) {
        font.setPixelSize(pixels);
        setCaption(control, text);
        if (CaptionFits(control, font))
            return text;
        const int room = captionLineRoom(control, font);
        if (room <= 0 || control->height() < 2 * QFontMetrics(font).height())
            return QString();
        const TextLines laid = BreakIntoLines(text, font, room);
        if (laid.brokenWords > 0 || laid.lines.size() < 2)
            return QString();
        const QString lines = laid.lines.join(u'\n');
        setCaption(control, lines);
        return CaptionFits(control, font) ? lines : QString();
    };
    const int size = LargestFittingSize(designPixels, [&](int pixels) {
        shown = captionAt(pixels);
        return !shown.isEmpty();
    });
    // Where nothing fits, one line in the smallest size, cut by its control.
    if (shown.isEmpty())
        shown = text;
    setCaption(control, shown);
    control->setFont(font);
    MarkTextFitted(control, size < designPixels || shown != text ? text : QString());
}

void RestoreCaptionFont(QWidget *control)
{
    if (control->property(kFittedToHeight).toBool()) {
        control->setFont(QFont());
        control->setProperty(kFittedToHeight, QVariant());
        MarkTextFitted(control, QString());
    }
}

void FitCaptionToHeight(QWidget *control)
{
    // Each call starts again from the window's font, so a language whose caption fits gets it back.
    RestoreCaptionFont(control);
    if (control->sizeHint().height() <= control->height())
        return;
    QFont font = control->font();
    const int given = QFontInfo(font).pixelSize();
    if (given <= kSmallestReadablePixels)
        return;
    control->setProperty(kFittedToHeight, true);
    LargestFittingSize(given - 1, [&](int pixels) {
        font.setPixelSize(pixels);
        control->setFont(font);
        return control->sizeHint().height() <= control->height();
    });
    MarkTextFitted(control, captionOf(control));
}

int PopupFaceWidth(const QComboBox *popup, const QString &text)
{
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.editable = popup->isEditable();
    option.currentText = text;
    // The face draws its text a pixel inside each end of its field.
    const QSize contents(popup->fontMetrics().horizontalAdvance(text) + 2, popup->fontMetrics().height());
    return popup->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, popup).width();
}

QRect HeadingLabelRoom(const QHeaderView *header, int section)
{
    QRect rect(header->sectionViewportPosition(section), 0, header->sectionSize(section), std::max(header->height(), 1));
    // A list that cannot scroll sideways shows only what lies inside it.
    const auto *list = qobject_cast<const QAbstractItemView *>(header->parentWidget());
    if (list && list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        rect = rect.intersected(QRect(0, 0, header->viewport()->width(), rect.height()));
    QStyleOptionHeader option;
    option.initFrom(header);
    option.orientation = header->orientation();
    option.section = section;
    option.rect = rect;
    return header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
}

namespace {

// A heading the user does not read whole on one line in its list's size.
QString headingNotShownAsGiven(const QHeaderView *header, int section)
{
    if (section < 0 || !header->model() || header->isSectionHidden(section) || header->sectionSize(section) <= 0)
        return {};
    const QString text = header->model()->headerData(section, header->orientation()).toString();
    if (text.trimmed().isEmpty())
        return {};
    const auto *own = dynamic_cast<const HeadingLinesShown *>(header);
    const QStringList lines = own ? own->ShownLines(section) : QStringList{text};
    const QWidget *list = header->parentWidget();
    if (lines.size() > 1 || (list && QFontInfo(header->font()).pixelSize() < QFontInfo(list->font()).pixelSize()))
        return text;
    const QRect room = HeadingLabelRoom(header, section);
    const QFontMetrics metrics(header->font());
    for (const QString &line : lines)
        if (metrics.horizontalAdvance(line) > room.width())
            return text;
    return {};
}

// A cell's text that its column (or, in a list that does not scroll sideways, the list's edge)
// cuts.
QString cellNotShownWhole(const QAbstractItemView *view, const QModelIndex &index)
{
    if (!index.isValid())
        return {};
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return {};
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(index);
    const QVariant font = index.data(Qt::FontRole);
    option.font = font.isValid() ? font.value<QFont>() : view->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.text = text;
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (index.data(Qt::CheckStateRole).isValid())
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    if (!index.data(Qt::DecorationRole).isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = view->iconSize().isValid() ? view->iconSize()
                                                           : QSize(view->style()->pixelMetric(QStyle::PM_SmallIconSize),
                                                                   view->style()->pixelMetric(QStyle::PM_SmallIconSize));
    }
    const QRect room = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, view);
    // The text is drawn inside the focus frame's margin and a pixel more on each side, and cut
    // where it is wider than that room by as little as a fraction of a pixel.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    if (QFontMetricsF(option.font).horizontalAdvance(text) + 2 * margin > room.width())
        return text;
    if (view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
        && (option.rect.left() < 0 || option.rect.right() >= view->viewport()->width()))
        return text;
    return {};
}

QString captionNotShownAsGiven(const QWidget *control)
{
    const QString caption = captionOf(control);
    const QStringList marked = fittedTexts().value(control);
    if (marked.size() == 2 && marked.at(1) == caption)
        return marked.at(0);
    if (caption.trimmed().isEmpty())
        return {};
    if (!CaptionFits(control, control->font()))
        return caption;
    // A control reaching past the edge of what it lies in is cut there.
    const QWidget *parent = control->parentWidget();
    if (parent && !control->isWindow() && !parent->rect().contains(control->geometry())
        && !qobject_cast<const QAbstractItemView *>(parent->parentWidget()))
        return caption;
    return {};
}

} // namespace

QString TextNotShownAsGiven(const QWidget *control, const QPoint &at)
{
    if (!control || control->property(kShowsWholeProperty).toBool())
        return {};
    if (const auto *view = qobject_cast<const QAbstractItemView *>(control->parentWidget());
        view && view->viewport() == control) {
        if (const auto *header = qobject_cast<const QHeaderView *>(view))
            return headingNotShownAsGiven(header, header->logicalIndexAt(at));
        const QModelIndex index = view->indexAt(at);
        if (const auto *own = dynamic_cast<const CellTextsShown *>(view); own && index.isValid())
            if (QString drawn = own->CellTextNotShownAsGiven(index, at); !drawn.isEmpty())
                return drawn;
        return cellNotShownWhole(view, index);
    }
    if (const auto *popup = qobject_cast<const QComboBox *>(control)) {
        const QString chosen = popup->currentText();
        return !popup->isEditable() && !chosen.isEmpty() && PopupFaceWidth(popup, chosen) > popup->width() ? chosen
                                                                                                            : QString();
    }
    if (qobject_cast<const QLabel *>(control) || qobject_cast<const QAbstractButton *>(control))
        return captionNotShownAsGiven(control);
    return {};
}

namespace {

// The help tag the control itself gives at `at`.
QString ownHelpTag(const QWidget *control, const QPoint &at)
{
    if (const auto *view = qobject_cast<const QAbstractItemView *>(control->parentWidget());
        view && view->viewport() == control) {
        if (const auto *header = qobject_cast<const QHeaderView *>(view))
            return header->model() ? header->model()->headerData(header->logicalIndexAt(at), header->orientation(),
                                                                  Qt::ToolTipRole).toString()
                                   : QString();
        return view->indexAt(at).data(Qt::ToolTipRole).toString();
    }
    return control->toolTip();
}

class WholeTextTips : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *control = static_cast<QWidget *>(watched);
        auto *help = static_cast<QHelpEvent *>(event);
        const QString whole = TextNotShownAsGiven(control, help->pos());
        if (whole.isEmpty())
            return false;
        const QString own = ownHelpTag(control, help->pos());
        QString tip = whole;
        if (own.contains(whole))
            tip = own;
        else if (!own.isEmpty())
            tip += QStringLiteral("\n\n") + own;
        QToolTip::showText(help->globalPos(), tip, control);
        return true;
    }
};

} // namespace

void InstallWholeTextTips()
{
    static QPointer<WholeTextTips> installed;
    if (installed || !qApp)
        return;
    installed = new WholeTextTips(qApp);
    qApp->installEventFilter(installed);
}
