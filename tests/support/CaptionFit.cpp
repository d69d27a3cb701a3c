/*
 * Finds text in a window that a user cannot read whole and returns the findings as text, where an
 * empty list or string means none. The checks measure a text in its font and compare it with the
 * room that the style or the geometry leaves it, so the window must be laid out before. In
 * captions, headings, cells and pop-up faces a cut text is excused when the tool tip at its place
 * holds it whole; these checks therefore send real tool tip events, and some move a scroll bar or
 * the chosen row and put it back. wholeTextProblems runs most of them together, while overlaps and
 * fittedCaptionProblem are called on their own.
 */
#include "support/CaptionFit.h"

#include "controls/ListHeading.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionHeader>
#include <QStyleOptionTab>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

// Names a widget in a report by object name, caption and class, such as: okButton 'OK'
// (QPushButton). The class still tells something when the object name is empty.
QString describe(const QWidget *w, const QString &caption)
{
    return w->objectName() + QStringLiteral(" '") + caption + QStringLiteral("' (")
           + QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(")");
}

// The rectangle of a widget in the coordinates of `window`.
QRect inWindow(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// A text as the user reads it: without mnemonic marks, its lines joined by blanks.
QString readText(const QString &text)
{
    // "Save && &Close" becomes "Save & Close". A single ampersand at the very end has nothing to
    // mark and stays. simplified() turns line breaks into blanks, so a caption broken over two
    // lines compares equal to the same caption on one.
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size()) {
            ++i; // "&&" shows one ampersand, "&x" an underlined x
        }
        plain += text.at(i);
    }
    return plain.simplified();
}

// Gives an empty string for other kinds of widget, which the callers take as "no caption".
QString captionOf(const QWidget *w)
{
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(w))
        return group->title();
    return {};
}

bool visibleIn(const QWidget *w, const QWidget *window)
{
    // Visibility is asked relative to the window, so the checks also work on a window that is not
    // on the screen itself. A widget without any area has nothing to read.
    return w->isVisibleTo(window) && w->width() > 0 && w->height() > 0;
}

// A widget inside another control (a pop-up's field, a spin box's field, the
// header or scroll bar of a list), not a control of the window's own.
bool insideAnotherControl(const QWidget *w, const QWidget *window)
{
    // Qt gives names with this prefix to the inner parts of its own widgets.
    if (w->objectName().startsWith(QStringLiteral("qt_")))
        return true;
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QAbstractButton *>(p) || qobject_cast<const QTabBar *>(p))
            return true;
        // The contents of a scrolling area are children of its viewport and still count as the
        // window's own. The viewport itself is not its own ancestor, so it counts as an inner
        // part.
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(p))
            if (!area->viewport()->isAncestorOf(w))
                return true; // its scroll bars, headers and corner
    }
    return false;
}

// A row of a list as its delegate paints it, `width` wide.
QImage paintedRow(const QAbstractItemView *view, const QModelIndex &index, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // QImage starts with undefined pixels. The fill gives both pictures that rowShowsWhole
    // compares the same ground wherever the delegate paints nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = QRect(0, 0, width, height);
    // Replaces the state that initFrom took from the view, so that focus or the pointer over the
    // list cannot change the picture.
    option.state = QStyle::State_Enabled;
    option.font = view->font();
    option.fontMetrics = QFontMetrics(option.font);
    view->itemDelegateForIndex(index)->paint(&painter, option, index);
    return image;
}

// Whether a list row shows its text whole at `width`: painted that wide it looks as it does
// painted far wider over the same columns, and the far wider one puts no ink beyond `width`.
bool rowShowsWhole(const QAbstractItemView *view, const QModelIndex &index, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    // With a width of 200 the wide picture is 1400 pixels across. The ground colour is read at x =
    // 800, and the pixels from 200 to 799 must match it.
    const int spare = 600;
    const QImage narrow = paintedRow(view, index, width, height);
    const QImage wide = paintedRow(view, index, width + 2 * spare, height);
    for (int y = 0; y < height; ++y) {
        // The format has 32 bits to a pixel, which is what lets a scan line be read as QRgb
        // values.
        const QRgb *n = reinterpret_cast<const QRgb *>(narrow.constScanLine(y));
        const QRgb *w = reinterpret_cast<const QRgb *>(wide.constScanLine(y));
        // The background the wide row ends in, well before its right edge's decoration.
        const QRgb ground = w[width + spare];
        // A text shortened with an ellipsis differs here from the one painted with room to spare.
        for (int x = 0; x < width; ++x)
            if (n[x] != w[x])
                return false;
        // Catches a text that is clipped without an ellipsis: its visible part is the same in both
        // pictures, but it goes on beyond the width in the wide one.
        for (int x = width; x < width + spare; ++x)
            if (w[x] != ground)
                return false;
    }
    return true;
}

// Whether `lines` hold every letter of `text` in order, blanks aside; a line may end in a hyphen
// the text does not have (a word split there).
bool holdsWhole(const QStringList &lines, const QString &text)
{
    // The lines "Loco-" and "motive" hold "Locomotive": the hyphen matches no letter but ends its
    // line, so it is passed over. A hyphen that the text does have is matched like a letter. An
    // ellipsis or a changed letter fails at once.
    QString want = text;
    want.remove(u' ');
    qsizetype at = 0;
    for (const QString &line : lines) {
        QString chunk = line;
        chunk.remove(u' ');
        for (qsizetype i = 0; i < chunk.size(); ++i) {
            if (at < want.size() && chunk.at(i) == want.at(at)) {
                ++at;
                continue;
            }
            if (!(i == chunk.size() - 1 && chunk.at(i) == u'-'))
                return false;
        }
    }
    // Letters left over mean that the lines end before the text does.
    return at == want.size();
}

} // namespace

// Asks a control for its tool tip as if the pointer rested at a point given in the control's own
// coordinates. The event is delivered before sendEvent returns, so the tip can be read at once.
// The tip is hidden again so that it does not stay on the screen after the question.
QString shownToolTip(QWidget *control, QPoint at)
{
    // A control that shows no tip ignores the event (a tip still fading out may be visible).
    QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &help);
    const QString shown = help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

// Keeps tool tip events from the widgets below one window while its ToolTipsOff lives. The window
// itself is not covered, as a widget is not its own ancestor. Checks that accept a tool tip in
// place of a cut text will not get those widgets' own tips during that time.
class ToolTipsOff::Filter : public QObject
{
public:
    explicit Filter(QWidget *window) : pWindow(window) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is asked before the cast, because an application-wide filter sees the events of
        // objects that are not widgets too. Once the window is gone the QPointer is null and
        // events pass through untouched.
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType() || !pWindow
            || !pWindow->isAncestorOf(static_cast<QWidget *>(watched)))
            return false;
        // Returning true stops the delivery, and ignoring the event tells its sender that no tip
        // was shown; shownToolTip relies on that mark.
        event->ignore();
        return true;
    }

private:
    QPointer<QWidget> pWindow;
};

// The filter gets no parent, so this object alone owns it. It needs an application object to
// exist.
ToolTipsOff::ToolTipsOff(QWidget *window) : pFilter(new Filter(window))
{
    // Installed last, it sees the events before the program's own tool tips.
    qApp->installEventFilter(pFilter);
}

ToolTipsOff::~ToolTipsOff()
{
    // Deleting a QObject also takes it off the application's list of event filters.
    delete pFilter;
}

// Compares the room a caption needs with the room it has, and answers with both sizes when it does
// not fit. Tool tips play no part here; the callers decide whether one makes up for a cut caption.
// Push buttons, check boxes, radio buttons and tool buttons are asked for before the general case,
// since each draws its caption in a different room. Widgets without a caption of these kinds give
// an empty answer.
QString captionProblem(const QWidget *control)
{
    const QString size = QStringLiteral("%1x%2").arg(control->width()).arg(control->height());
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        // Rich text and pictures are not drawn as plain text in the label's font, so measuring
        // them with font metrics would say nothing.
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            return {};
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        const QFontMetrics metrics(label->font());
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        // With word wrap the text is laid out within the room's width, so a text that is too long
        // shows in the height: two lines of 16 pixels need 32 and fail in a room 20 high. Without
        // wrap it shows in the width.
        const QRect needed = metrics.boundingRect(room, flags, label->text());
        if (needed.width() > room.width() || needed.height() > room.height())
            return QStringLiteral("needs %1x%2 in %3").arg(needed.width()).arg(needed.height()).arg(size);
        return {};
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(control)) {
        if (button->text().isEmpty())
            return {};
        const int neededHeight = button->fontMetrics().height();
        if (const auto *push = qobject_cast<const QPushButton *>(button)) {
            // A push button's hint holds a minimum width of its own: measure the caption
            // against the room the style draws it in (inside the frame and the default
            // indicator), with a pixel to spare on each side.
            QStyleOptionButton option;
            option.initFrom(push);
            option.text = push->text();
            if (push->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            // TextShowMnemonic leaves the ampersand of a shortcut out of the width. A caption 60
            // pixels wide needs 62 here, so a room of 61 is too narrow.
            const int needed = push->fontMetrics().size(Qt::TextShowMnemonic, push->text()).width() + 2;
            if (needed > room.width() || neededHeight > push->height())
                return QStringLiteral("needs %1x%2 in %3 (room %4)").arg(needed).arg(neededHeight).arg(size).arg(room.width());
            return {};
        }
        const bool check = qobject_cast<const QCheckBox *>(button);
        if (check || qobject_cast<const QRadioButton *>(button)) {
            // The caption is drawn beside the indicator in the room the style gives it, and may
            // run over several lines; it must fit that room whole, with a pixel to spare.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room = button->style()->subElementRect(
                check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
            const QSize lines = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            const int needed = lines.width() + 1;
            // The measured size grows with the caption's line breaks, and one line of the font is
            // the least height asked for.
            const int linesHeight = std::max(neededHeight, lines.height());
            if (needed > room.width() || linesHeight > button->height())
                return QStringLiteral("needs %1x%2 in %3 (room %4)").arg(needed).arg(linesHeight).arg(size).arg(room.width());
            return {};
        }
        if (qobject_cast<const QToolButton *>(button)) {
            // A tool button draws its caption centred inside its frame.
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            // A caption 40 pixels wide in a frame of 2 needs 44.
            const int needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + 2 * frame;
            if (needed > button->width() || neededHeight > button->height())
                return QStringLiteral("needs %1x%2 in %3").arg(needed).arg(neededHeight).arg(size);
            return {};
        }
        // For other kinds of button the style's room is not known here, so their own size hint
        // stands in for it.
        const int needed = button->sizeHint().width();
        if (needed > button->width() || neededHeight > button->height())
            return QStringLiteral("needs %1x%2 in %3").arg(needed).arg(neededHeight).arg(size);
        return {};
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(control)) {
        // A title 84 pixels wide needs 100 with the fixed allowance. Only the width is judged.
        const int needed = group->fontMetrics().horizontalAdvance(group->title()) + 16;
        if (!group->title().isEmpty() && needed > group->width())
            return QStringLiteral("title needs %1 in %2").arg(needed).arg(size);
    }
    return {};
}

// Takes the text as a parameter instead of reading the field, so that popupProblems can ask about
// a pop-up's rows.
bool textFieldShowsWhole(const QLineEdit *field, const QString &text)
{
    // The field draws its text inside the style's contents rectangle, less its text margins and
    // two pixels on each side, and keeps the cursor (one pixel) in view.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    // Contents 100 pixels wide without text margins leave 96. A text of 95 fits together with the
    // cursor's pixel, one of 96 does not.
    const int room = contents.width() - margins.left() - margins.right() - 4;
    return field->fontMetrics().horizontalAdvance(text) + 1 <= room;
}

namespace {

// A cell's or face's text is drawn inside the focus frame's margin and a pixel more on each side.
int cellMargin(const QWidget *view)
{
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// Whether the tool tip shown where the user points at `at` holds the whole of `text`.
bool tipShowsWhole(QWidget *control, QPoint at, const QString &text)
{
    const QString whole = readText(text);
    // Each string contains the empty one, so an empty text is turned away first; otherwise any
    // tip, even none, would count as showing it. The tip may say more than the text, and its line
    // breaks do not matter.
    return !whole.isEmpty() && readText(shownToolTip(control, at)).contains(whole);
}

} // namespace

// Looks at the widgets below the window, not at the window itself. The tool tip is asked for only
// after a caption has failed to fit, and at the widget's centre.
QStringList captionProblems(QWidget *window)
{
    QStringList problems;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!visibleIn(w, window))
            continue;
        const QString problem = captionProblem(w);
        if (problem.isEmpty() || tipShowsWhole(w, w->rect().center(), captionOf(w)))
            continue;
        problems << describe(w, captionOf(w)) + QStringLiteral(": ") + problem;
    }
    return problems;
}

QStringList headingProblems(QWidget *window)
{
    QStringList problems;
    for (QHeaderView *header : window->findChildren<QHeaderView *>()) {
        if (header->orientation() != Qt::Horizontal || !visibleIn(header, window) || !header->model())
            continue;
        const auto *list = qobject_cast<const QAbstractItemView *>(header->parentWidget());
        // The heading is reported under the list's name, since a header seldom has one of its own;
        // the class name stands in when that is empty.
        QString name = list ? list->objectName() : header->objectName();
        if (name.isEmpty())
            name = QString::fromLatin1((list ? static_cast<const QObject *>(list) : header)->metaObject()->className());
        // A row that lays its headings out on lines of its own says which.
        const auto *laidOut = qobject_cast<const ListHeading *>(header);
        const QFontMetrics metrics(header->font());
        // QFontInfo tells the size of the font really used, which can differ from the size asked
        // for.
        const int size = QFontInfo(header->font()).pixelSize();
        const int listSize = list ? QFontInfo(list->font()).pixelSize() : size;
        // In a list that cannot scroll sideways, what lies beyond the viewport is out of the
        // user's reach.
        const bool sideways = !list || list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        for (int i = 0; i < header->count(); ++i) {
            // A column of no width is not one the user reads (the lists keep data there).
            if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
                continue;
            const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
            if (text.trimmed().isEmpty())
                continue;
            QRect column(header->sectionViewportPosition(i), 0, header->sectionSize(i), header->height());
            // In a viewport 300 wide, a column that starts at 260 and is 80 wide keeps 40 pixels.
            // One that starts at 300 or later keeps none and is reported as lying outside.
            if (!sideways)
                column = column.intersected(QRect(0, 0, header->viewport()->width(), header->height()));
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = column;
            option.section = i;
            option.text = text;
            const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            const QStringList lines = laidOut ? laidOut->ShownLines(i) : QStringList{text};
            // Two lists, because they weigh differently: what goes into "why" is reported in any
            // case, what goes into "cut" only when the tool tip does not show the whole heading.
            QStringList why, cut;
            if (column.width() <= 0)
                why << QStringLiteral("column lies outside the list");
            if (size < kLeastReadablePixels)
                why << QStringLiteral("set in %1 px").arg(size);
            // Tells apart a heading whose letters were dropped or shortened on the way to its
            // lines from one that is whole but too wide; the width is measured next.
            if (!holdsWhole(lines, text))
                why << QStringLiteral("shown as '%1'").arg(lines.join(u'|'));
            for (const QString &line : lines)
                if (metrics.horizontalAdvance(line) > room.width())
                    cut << QStringLiteral("'%1' needs %2 in %3").arg(line).arg(metrics.horizontalAdvance(line)).arg(room.width());
            const int height = metrics.size(0, lines.join(u'\n')).height();
            if (height > room.height())
                cut << QStringLiteral("%1 lines need %2 in %3").arg(lines.size()).arg(height).arg(room.height());
            // A heading that is cut, broken over several lines or set smaller than its list must
            // have its whole text in the tool tip. A column without visible width has no place to
            // point at and was reported above.
            if ((!cut.isEmpty() || lines.size() > 1 || size < listSize) && column.width() > 0) {
                if (!tipShowsWhole(header->viewport(), column.center(), text))
                    why << cut << QStringLiteral("tool tip '%1'").arg(shownToolTip(header->viewport(), column.center()));
            }
            if (!why.isEmpty())
                problems << name + QStringLiteral(" heading '") + text + QStringLiteral("': ") + why.join(QStringLiteral("; "));
        }
    }
    return problems;
}

QStringList cellProblems(QWidget *area)
{
    QStringList problems;
    // findChildren does not return the area itself, so a table handed in directly is added in
    // front.
    QList<QTableView *> lists = area->findChildren<QTableView *>();
    if (auto *own = qobject_cast<QTableView *>(area))
        lists.prepend(own);
    for (QTableView *list : std::as_const(lists)) {
        if (!(list == area || visibleIn(list, area)) || !list->model())
            continue;
        const QAbstractItemModel *model = list->model();
        const QHeaderView *header = list->horizontalHeader();
        // The policy alone is not enough: a bar with a maximum of 0 has nowhere to scroll to, and
        // the columns must then lie within the viewport.
        const bool scrolls = list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff
                             && list->horizontalScrollBar()->maximum() > 0;
        const int margin = cellMargin(list);
        for (int c = 0; c < model->columnCount(list->rootIndex()); ++c) {
            if (list->isColumnHidden(c) || header->sectionSize(c) <= 0)
                continue;
            // A column the user widens in a list that scrolls sideways shows what he wants whole.
            if (scrolls && header->sectionResizeMode(c) == QHeaderView::Interactive)
                continue;
            for (int r = 0; r < model->rowCount(list->rootIndex()); ++r) {
                if (list->isRowHidden(r))
                    continue;
                const QModelIndex index = model->index(r, c, list->rootIndex());
                const QString text = index.data().toString();
                if (text.isEmpty())
                    continue;
                // Read anew for each row and counted from the viewport's left edge, so it is
                // negative when the list is scrolled to the right.
                const int left = header->sectionViewportPosition(c);
                const int size = header->sectionSize(c);
                const QVariant cellFont = index.data(Qt::FontRole);
                // Measured to the fraction of a pixel: a text that much wider than its room is
                // drawn cut.
                const QFontMetricsF metrics(cellFont.isValid() ? cellFont.value<QFont>() : list->font());
                // An advance of 57.2 is rounded up to 58, and with a margin of 3 the cell needs 64
                // pixels.
                int needed = int(std::ceil(metrics.horizontalAdvance(text))) + 2 * margin;
                // A check box stands beside the text with margins of its own: an indicator of 13
                // with a margin of 3 adds 19.
                if (index.data(Qt::CheckStateRole).isValid())
                    needed += list->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, list) + 2 * margin;
                QString why;
                if (needed > size)
                    why = QStringLiteral("needs %1 in %2").arg(needed).arg(size);
                else if (!scrolls && (left < 0 || left + size > list->viewport()->width()))
                    why = QStringLiteral("column %1..%2 outside 0..%3").arg(left).arg(left + size).arg(list->viewport()->width());
                if (why.isEmpty())
                    continue;
                // Where the user points at the cell: its row scrolled into view (and back again),
                // inside the part of it the list shows.
                const int down = list->verticalScrollBar()->value();
                const int across = list->horizontalScrollBar()->value();
                // scrollTo may move the list sideways as well. Where the user cannot do that
                // himself the old position comes back before the cell's rectangle is taken, so the
                // tip is asked for at a place he can reach.
                list->scrollTo(index);
                if (!scrolls)
                    list->horizontalScrollBar()->setValue(across);
                const QRect shown = list->visualRect(index).intersected(list->viewport()->rect());
                const bool tip = tipShowsWhole(list->viewport(), shown.center(), text);
                // Both bars go back before the next cell is measured, as column positions depend
                // on them, and the caller finds the list as it was.
                list->horizontalScrollBar()->setValue(across);
                list->verticalScrollBar()->setValue(down);
                if (!tip)
                    problems << QStringLiteral("%1 row %2 column %3 '%4': %5").arg(list->objectName()).arg(r).arg(c).arg(text, why);
            }
        }
    }
    return problems;
}

// Checks a pop-up twice: the rows in its opened list, by painting them, and then the face with
// each row chosen, by measuring. Cut rows in the open list are reported without regard to a tool
// tip; on the face a tip that holds the whole text will do.
QStringList popupProblems(QComboBox *popup)
{
    QStringList problems;
    const QString name = popup->objectName().isEmpty() ? QStringLiteral("pop-up") : popup->objectName();
    // The opened list.
    if (popup->count() > 0 && popup->isVisible()) {
        // The list is really opened so that its viewport has the width the user sees. This needs
        // the pop-up on the screen, hence isVisible() above; the face is checked either way.
        popup->showPopup();
        QAbstractItemView *view = popup->view();
        const int room = view->viewport()->width();
        for (int i = 0; i < popup->count(); ++i) {
            const QModelIndex index = popup->model()->index(i, popup->modelColumn(), popup->rootModelIndex());
            // QComboBox marks the rows made by insertSeparator in this way; they have no text to
            // read.
            if (index.data(Qt::AccessibleDescriptionRole).toString() == QStringLiteral("separator"))
                continue;
            const QString text = popup->itemText(i);
            if (text.isEmpty())
                continue;
            const QRect row = view->visualRect(index);
            // A row that is not laid out in view has no rectangle, and its size hint gives the
            // height instead.
            if (!rowShowsWhole(view, index, room, row.height() > 0 ? row.height() : view->sizeHintForRow(i)))
                problems << QStringLiteral("%1 row '%2': cut in the open list's %3").arg(name, text).arg(room);
        }
        popup->hidePopup();
    }
    // The face, each row chosen in turn.
    const QFontMetrics metrics(popup->font());
    const int chosen = popup->currentIndex();
    {
        // Choosing rows for the trial must not set off what the program does on a user's choice.
        // The block lasts until the old row has been chosen again.
        const QSignalBlocker quiet(popup);
        for (int i = 0; i < popup->count(); ++i) {
            const QString row = popup->itemText(i);
            if (row.isEmpty())
                continue;
            // The row is really chosen, not just measured, because the tool tip asked for below
            // belongs to what the face shows now.
            popup->setCurrentIndex(i);
            bool whole;
            int needed = 0, room = 0;
            if (popup->isEditable() && popup->lineEdit()) {
                // This answers only yes or no, so a report about an editable pop-up gives both
                // widths as 0.
                whole = textFieldShowsWhole(popup->lineEdit(), row);
            } else {
                QStyleOptionComboBox option;
                option.initFrom(popup);
                option.currentText = row;
                option.currentIcon = popup->itemIcon(i);
                room = popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup).width();
                // The face draws its text a pixel inside each end of the field, after the icon.
                needed = metrics.horizontalAdvance(row) + 2;
                // A text 70 pixels wide with an icon of 16 needs 70 + 2 + 16 + 4 = 92.
                if (!option.currentIcon.isNull())
                    needed += popup->iconSize().width() + 4;
                whole = needed <= room;
            }
            if (!whole && !tipShowsWhole(popup, popup->rect().center(), row))
                problems << QStringLiteral("%1 face '%2': needs %3 in %4, tool tip '%5'")
                                .arg(name, row)
                                .arg(needed)
                                .arg(room)
                                .arg(shownToolTip(popup, popup->rect().center()));
        }
        popup->setCurrentIndex(chosen);
    }
    return problems;
}

// The text is looked up only to skip widgets that show none and to name the others; what is judged
// is the widget's font. That is why the first heading or tab can stand for its whole row. A label
// with a picture is left out, since its text is not what the user sees.
QStringList smallTextProblems(const QWidget *window)
{
    QStringList problems;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!visibleIn(w, window))
            continue;
        QString text = captionOf(w);
        if (const auto *label = qobject_cast<const QLabel *>(w); label && !label->pixmap().isNull())
            text.clear();
        if (const auto *popup = qobject_cast<const QComboBox *>(w))
            text = popup->currentText();
        else if (const auto *field = qobject_cast<const QLineEdit *>(w))
            text = field->text();
        else if (const auto *header = qobject_cast<const QHeaderView *>(w); header && header->model()
                 && header->count() > 0)
            text = header->model()->headerData(0, header->orientation()).toString();
        else if (const auto *tabs = qobject_cast<const QTabBar *>(w); tabs && tabs->count() > 0)
            text = tabs->tabText(0);
        if (text.isEmpty())
            continue;
        const int pixels = QFontInfo(w->font()).pixelSize();
        if (pixels < kLeastReadablePixels)
            problems << describe(w, text) + QStringLiteral(": set in %1 px").arg(pixels);
    }
    return problems;
}

QStringList tabProblems(const QWidget *window)
{
    QStringList problems;
    for (const QTabBar *bar : window->findChildren<QTabBar *>()) {
        if (!visibleIn(bar, window))
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            QStyleOptionTab option;
            option.initFrom(bar);
            option.text = bar->tabText(i);
            const bool upright = bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast;
            const int space = bar->style()->pixelMetric(
                upright ? QStyle::PM_TabBarTabVSpace : QStyle::PM_TabBarTabHSpace, &option, bar);
            // A caption 50 pixels wide with a style space of 24 needs 74, and an icon of 16 makes
            // it 94.
            int needed = bar->fontMetrics().size(Qt::TextShowMnemonic, bar->tabText(i)).width() + space;
            if (!bar->tabIcon(i).isNull())
                needed += bar->iconSize().width() + 4;
            const QRect tab = bar->tabRect(i);
            QString why;
            if (needed > tab.width())
                why = QStringLiteral("needs %1 in %2").arg(needed).arg(tab.width());
            else if (!bar->rect().contains(tab))
                why = QStringLiteral("tab %1..%2 outside the bar's 0..%3").arg(tab.left()).arg(tab.right()).arg(bar->width());
            if (!why.isEmpty())
                problems << QStringLiteral("%1 tab '%2': %3").arg(bar->objectName(), bar->tabText(i), why);
        }
    }
    return problems;
}

// Follows each control's chain of parents up to the window and reports the first one whose edge
// cuts it, as a child is drawn only inside its parents. The rectangles are all in the window's
// coordinates, so they can be compared directly at any depth.
QStringList beyondEdgeProblems(const QWidget *window)
{
    QStringList problems;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        // A child that is a window of its own, such as a dialog, is not bound by its parent's
        // edges.
        if (!visibleIn(w, window) || w->isWindow() || insideAnotherControl(w, window))
            continue;
        const bool control = qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
                             || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
                             || qobject_cast<const QGroupBox *>(w) || qobject_cast<const QAbstractItemView *>(w);
        if (!control)
            continue;
        const QRect own = inWindow(w, window);
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            // What lies in a scrolling area is brought into view by scrolling.
            const auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
            if (area && area->viewport() == p)
                break;
            const QRect room = p == window ? window->rect() : inWindow(p, window);
            // A control wholly outside is kept out of sight on purpose (shown once it is moved in).
            if (!room.intersects(own))
                break;
            if (!room.contains(own)) {
                problems << describe(w, captionOf(w))
                                + QStringLiteral(": %1,%2 %3x%4 runs past the edge of %5 (%6,%7 %8x%9)")
                                      .arg(own.x()).arg(own.y()).arg(own.width()).arg(own.height())
                                      .arg(p == window ? QStringLiteral("the window")
                                           : !p->objectName().isEmpty() ? p->objectName()
                                                                        : QString::fromLatin1(p->metaObject()->className()))
                                      .arg(room.x()).arg(room.y()).arg(room.width()).arg(room.height());
                // One report is enough for a control, even when parents further up cut it too.
                break;
            }
            if (p == window)
                break;
        }
    }
    return problems;
}

QStringList overlaps(const QWidget *window)
{
    // The controls a user reads or fills in: captions, buttons, fields, lists and pop-ups.
    QList<const QWidget *> controls;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!visibleIn(w, window) || w->isWindow())
            continue;
        // Widgets inside a button are part of its face and lie over it by design.
        if (w->parentWidget() && qobject_cast<const QAbstractButton *>(w->parentWidget()))
            continue;
        const char *kind = w->metaObject()->className();
        // Labels and buttons count with their subclasses. Fields, pop-ups and lists are compared
        // by exact class name, so a subclass that declares Q_OBJECT under its own name is left
        // out.
        const bool control = qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
                             || QByteArray(kind) == "QLineEdit" || QByteArray(kind) == "QComboBox"
                             || QByteArray(kind) == "QTableView" || QByteArray(kind) == "QTableWidget"
                             || QByteArray(kind) == "QListWidget";
        if (control && !w->objectName().startsWith(QStringLiteral("qt_")))
            controls << w;
    }
    QStringList out;
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget *a = controls.at(i);
            const QWidget *b = controls.at(j);
            // A child lies within its parent's area, which is no collision.
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra = inWindow(a, window), rb = inWindow(b, window);
            // A shared area of 3 by 3 pixels counts, one of 2 by 40 does not. A control that lies
            // wholly within another is not reported either.
            const QRect common = ra.intersected(rb);
            // Rectangles that only touch (a line or two of their frames) do not collide.
            if (common.width() > 2 && common.height() > 2 && !ra.contains(rb) && !rb.contains(ra))
                out << a->objectName() + QStringLiteral(" overlaps ") + b->objectName();
        }
    return out;
}

// Gathers the findings of the text checks and the edge check for one window. overlaps is not among
// them and has to be called separately. The window is not const because some checks scroll its
// lists or choose rows for a moment.
QStringList wholeTextProblems(QWidget *window)
{
    QStringList problems = captionProblems(window);
    problems += smallTextProblems(window);
    problems += headingProblems(window);
    problems += cellProblems(window);
    problems += tabProblems(window);
    for (QComboBox *popup : window->findChildren<QComboBox *>())
        if (visibleIn(popup, window))
            problems += popupProblems(popup);
    problems += beyondEdgeProblems(window);
    return problems;
}

// Checks a caption that the program may have set smaller or broken into lines to make it fit. It
// must still read as given, be large enough, and be left alone if the given text fits in the
// designed font. If it is smaller, has more line breaks or is still cut, the tool tip must hold
// the given text. An empty answer means that this holds.
QString fittedCaptionProblem(QWidget *control, const QString &given, const QFont &design)
{
    // Caption and font are taken before the trial below, which changes both and puts these back.
    const QString shown = captionOf(control);
    const QFont font = control->font();
    QStringList why;
    if (readText(shown) != readText(given))
        why << QStringLiteral("reads '%1'").arg(readText(shown));
    const int pixels = QFontInfo(font).pixelSize();
    if (pixels < kLeastReadablePixels)
        why << QStringLiteral("set in %1 px").arg(pixels);
    // Whether the caption as given lies whole on one line in the designed font: tried on the
    // control itself, which gets its own font and caption back.
    bool fitsAsDesigned = false;
    {
        // Blocks the control's signals, so a listener does not take the trial text for a real
        // change.
        const QSignalBlocker quiet(control);
        control->setFont(design);
        if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(given);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(given);
        // Asked while the designed font and the given text are still set. A given text with a line
        // break of its own never counts as lying on one line.
        fitsAsDesigned = !given.contains(u'\n') && captionProblem(control).isEmpty();
        control->setFont(font);
        if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(shown);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(shown);
    }
    // A difference of up to 0.01 point does not count: with a design of 10 points, 9.995 is the
    // same size and 9.5 is smaller.
    const bool smaller = QFontInfo(font).pointSizeF() < QFontInfo(design).pointSizeF() - 0.01;
    const bool ownLines = shown.count(u'\n') > given.count(u'\n');
    // Measured after the control has its own font and caption back, so this is about what the user
    // sees.
    const QString cut = captionProblem(control);
    // The comparison is exact, so a mere line break added to a text that fits without it is
    // reported too.
    if (fitsAsDesigned && (smaller || shown != given))
        why << QStringLiteral("fits whole in %1 px but shown in %2 px as '%3'")
                   .arg(QFontInfo(design).pixelSize())
                   .arg(pixels)
                   .arg(shown);
    if (smaller || ownLines || !cut.isEmpty()) {
        // Where the user points: the widget that takes the pointer there.
        QWidget *window = control->window();
        const QPoint middle = control->mapTo(window, control->rect().center());
        // Another widget may lie over the control's centre and take the pointer there; its tip is
        // then the one the user gets. The report names that widget. Where no child lies at the
        // point, the window itself is asked.
        QWidget *under = window->childAt(middle);
        if (!under)
            under = window;
        // The point is turned from the window's coordinates into those of the widget asked, as
        // shownToolTip expects.
        const QString tip = shownToolTip(under, under->mapFrom(window, middle));
        if (!readText(tip).contains(readText(given)))
            why << QStringLiteral("shown in %1 px on %2 line(s)%3, tool tip '%4'%5")
                       .arg(pixels)
                       .arg(shown.count(u'\n') + 1)
                       .arg(cut.isEmpty() ? QString() : QStringLiteral(", cut (") + cut + u')')
                       .arg(tip)
                       .arg(under == control ? QString()
                                             : QStringLiteral(" (pointer on ") + under->objectName() + u')');
    }
    return why.isEmpty() ? QString() : describe(control, given) + QStringLiteral(": ") + why.join(QStringLiteral("; "));
}

} // namespace testsupport
