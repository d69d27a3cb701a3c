#include "support/CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

namespace testsupport {

namespace {

bool shown(const QWidget *w, const QWidget *window)
{
    return w->isVisibleTo(window) && w->width() > 0 && w->height() > 0;
}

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

} // namespace

QString captionProblem(const QWidget *control)
{
    const QString size = QStringLiteral("%1x%2").arg(control->width()).arg(control->height());
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
            return {};
        const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(),
                                                          -label->margin(), -label->margin());
        const QFontMetrics metrics(label->font());
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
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
            const int linesHeight = std::max(neededHeight, lines.height());
            if (needed > room.width() || linesHeight > button->height())
                return QStringLiteral("needs %1x%2 in %3 (room %4)").arg(needed).arg(linesHeight).arg(size).arg(room.width());
            return {};
        }
        if (qobject_cast<const QToolButton *>(button)) {
            // A tool button draws its caption centred inside its frame.
            const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            const int needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() + 2 * frame;
            if (needed > button->width() || neededHeight > button->height())
                return QStringLiteral("needs %1x%2 in %3").arg(needed).arg(neededHeight).arg(size);
            return {};
        }
        const int needed = button->sizeHint().width();
        if (needed > button->width() || neededHeight > button->height())
            return QStringLiteral("needs %1x%2 in %3").arg(needed).arg(neededHeight).arg(size);
        return {};
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(control)) {
        const int needed = group->fontMetrics().horizontalAdvance(group->title()) + 16;
        if (!group->title().isEmpty() && needed > group->width())
            return QStringLiteral("title needs %1 in %2").arg(needed).arg(size);
    }
    return {};
}

bool textFieldShowsWhole(const QLineEdit *field, const QString &text)
{
    // The field draws its text inside the style's contents rectangle, less its text margins and
    // two pixels on each side, and keeps the cursor (one pixel) in view.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    const QMargins margins = field->textMargins();
    const int room = contents.width() - margins.left() - margins.right() - 4;
    return field->fontMetrics().horizontalAdvance(text) + 1 <= room;
}

QString popupRowsProblem(const QComboBox *popup)
{
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.editable = popup->isEditable();
    const QRect room = popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
    QStringList wide;
    for (int i = 0; i < popup->count(); ++i) {
        const int needed = popup->fontMetrics().horizontalAdvance(popup->itemText(i)) + 2;
        if (needed > room.width())
            wide << QStringLiteral("'%1' needs %2 in %3").arg(popup->itemText(i)).arg(needed).arg(room.width());
    }
    return wide.join(QStringLiteral("; "));
}

QStringList captionProblems(const QWidget *window)
{
    QStringList problems;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!shown(w, window))
            continue;
        const QString problem = captionProblem(w);
        if (problem.isEmpty())
            continue;
        QString caption;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            caption = label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            caption = button->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(w))
            caption = group->title();
        problems << describe(w, caption) + QStringLiteral(": ") + problem;
    }
    return problems;
}

QStringList headingProblems(const QWidget *window)
{
    QStringList problems;
    for (const QHeaderView *header : window->findChildren<QHeaderView *>()) {
        if (header->orientation() != Qt::Horizontal || !shown(header, window) || !header->model())
            continue;
        const QWidget *list = header->parentWidget();
        const QString name = list ? list->objectName() : header->objectName();
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const QFontMetrics metrics(header->font());
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
            const int needed = metrics.horizontalAdvance(text) + 2 * margin;
            const int left = header->sectionViewportPosition(i);
            const int size = header->sectionSize(i);
            QString why;
            if (needed > size)
                why = QStringLiteral("needs %1 in %2").arg(needed).arg(size);
            else if (left < 0 || left + size > header->viewport()->width())
                why = QStringLiteral("column %1..%2 outside 0..%3").arg(left).arg(left + size).arg(header->viewport()->width());
            if (!why.isEmpty())
                problems << name + QStringLiteral(" heading '") + text + QStringLiteral("': ") + why;
        }
    }
    return problems;
}

QStringList cellProblems(const QTableView *list)
{
    QStringList problems;
    const QAbstractItemModel *model = list->model();
    if (!model)
        return problems;
    const QHeaderView *header = list->horizontalHeader();
    // A cell's text is drawn inside its column less the focus frame's margin and a pixel on
    // each side.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
            if (list->isColumnHidden(c))
                continue;
            const QModelIndex index = model->index(r, c);
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            const QVariant cellFont = index.data(Qt::FontRole);
            const QFontMetrics metrics(cellFont.isValid() ? cellFont.value<QFont>() : list->font());
            const int needed = metrics.horizontalAdvance(text) + 2 * margin;
            const int left = header->sectionViewportPosition(c);
            const int size = header->sectionSize(c);
            QString why;
            if (needed > size)
                why = QStringLiteral("needs %1 in %2").arg(needed).arg(size);
            else if (left < 0 || left + size > list->viewport()->width())
                why = QStringLiteral("column %1..%2 outside 0..%3").arg(left).arg(left + size).arg(list->viewport()->width());
            if (!why.isEmpty())
                problems << QStringLiteral("%1 row %2 column %3 '%4': %5").arg(list->objectName()).arg(r).arg(c).arg(text, why);
        }
    }
    return problems;
}

QStringList overlaps(const QWidget *window)
{
    // The controls a user reads or fills in: captions, buttons, fields, lists and pop-ups.
    QList<const QWidget *> controls;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!shown(w, window) || w->isWindow())
            continue;
        if (w->parentWidget() && qobject_cast<const QAbstractButton *>(w->parentWidget()))
            continue;
        const char *kind = w->metaObject()->className();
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
            if (a->isAncestorOf(b) || b->isAncestorOf(a))
                continue;
            const QRect ra = inWindow(a, window), rb = inWindow(b, window);
            const QRect common = ra.intersected(rb);
            // Rectangles that only touch (a line or two of their frames) do not collide.
            if (common.width() > 2 && common.height() > 2 && !ra.contains(rb) && !rb.contains(ra))
                out << a->objectName() + QStringLiteral(" overlaps ") + b->objectName();
        }
    return out;
}

} // namespace testsupport

// ---------------------------------------------------------------------------------------------
// headings read on their lines, small captions, pop-up rows, tool tips

#include "controls/ListHeading.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QSignalBlocker>
#include <QToolTip>

namespace testsupport {

namespace {

// Whether `lines` hold every letter of `text` in order, blanks aside; a line may end in a hyphen
// the text does not have (a word split there).
bool holdsWhole(const QStringList &lines, const QString &text)
{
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
    return at == want.size();
}

} // namespace

QString shownToolTip(QWidget *control, QPoint at)
{
    // A control that shows no tip ignores the event (a tip still fading out may be visible).
    QHelpEvent help(QEvent::ToolTip, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &help);
    const QString shown = help.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

QStringList unreadableHeadings(const QWidget *window, int smallest)
{
    QStringList problems;
    for (QHeaderView *header : window->findChildren<QHeaderView *>()) {
        if (header->orientation() != Qt::Horizontal || !shown(header, window) || !header->model())
            continue;
        const auto *list = qobject_cast<const QAbstractItemView *>(header->parentWidget());
        const QString name = list ? list->objectName() : header->objectName();
        const auto *wrapping = qobject_cast<const ListHeading *>(header);
        const QFontMetrics metrics(header->font());
        const int size = QFontInfo(header->font()).pixelSize();
        const int listSize = list ? QFontInfo(list->font()).pixelSize() : size;
        const bool sideways = !list || list->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i) || header->sectionSize(i) <= 0)
                continue;
            const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
            if (text.trimmed().isEmpty())
                continue;
            QRect column(header->sectionViewportPosition(i), 0, header->sectionSize(i), header->height());
            if (!sideways)
                column = column.intersected(QRect(0, 0, header->viewport()->width(), header->height()));
            QStyleOptionHeader option;
            option.initFrom(header);
            option.rect = column;
            option.section = i;
            option.text = text;
            const QRect room = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
            const QStringList lines = wrapping ? wrapping->ShownLines(i) : QStringList{text};
            QStringList why;
            if (column.width() <= 0)
                why << QStringLiteral("column lies outside the list");
            if (size < smallest)
                why << QStringLiteral("set in %1 px").arg(size);
            if (!holdsWhole(lines, text))
                why << QStringLiteral("shown as '%1'").arg(lines.join(u'|'));
            for (const QString &line : lines)
                if (metrics.horizontalAdvance(line) > room.width())
                    why << QStringLiteral("'%1' needs %2 in %3").arg(line).arg(metrics.horizontalAdvance(line)).arg(room.width());
            const int height = metrics.size(0, lines.join(u'\n')).height();
            if (height > room.height())
                why << QStringLiteral("%1 lines need %2 in %3").arg(lines.size()).arg(height).arg(room.height());
            if ((lines.size() > 1 || size < listSize) && column.width() > 0) {
                const QString tip = shownToolTip(header->viewport(), column.center());
                if (tip != text)
                    why << QStringLiteral("tool tip '%1'").arg(tip);
            }
            if (!why.isEmpty())
                problems << name + QStringLiteral(" heading '") + text + QStringLiteral("': ") + why.join(QStringLiteral("; "));
        }
    }
    return problems;
}

QStringList smallCaptions(const QWidget *window, int smallest)
{
    QStringList problems;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!shown(w, window))
            continue;
        QString caption;
        if (const auto *label = qobject_cast<const QLabel *>(w))
            caption = label->textFormat() == Qt::RichText ? QString() : label->text();
        else if (const auto *button = qobject_cast<const QAbstractButton *>(w))
            caption = button->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(w))
            caption = group->title();
        const int size = QFontInfo(w->font()).pixelSize();
        if (!caption.trimmed().isEmpty() && size < smallest)
            problems << describe(w, caption) + QStringLiteral(": %1 px").arg(size);
    }
    return problems;
}

QStringList popupRowsNotWhole(QComboBox *popup)
{
    QStringList problems;
    // The opened list.
    popup->showPopup();
    QAbstractItemView *view = popup->view();
    const int listRoom = view->viewport()->width();
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    for (int i = 0; i < popup->count(); ++i) {
        const int needed = view->fontMetrics().horizontalAdvance(popup->itemText(i)) + 2 * margin;
        if (needed > listRoom)
            problems << QStringLiteral("'%1' needs %2 in the opened list's %3").arg(popup->itemText(i)).arg(needed).arg(listRoom);
    }
    popup->hidePopup();
    // The face, each row chosen in turn.
    QStyleOptionComboBox option;
    option.initFrom(popup);
    option.editable = popup->isEditable();
    const QRect face = popup->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, popup);
    const int chosen = popup->currentIndex();
    {
        const QSignalBlocker quiet(popup);
        for (int i = 0; i < popup->count(); ++i) {
            const QString row = popup->itemText(i);
            const int needed = popup->fontMetrics().horizontalAdvance(row) + 2;
            if (row.isEmpty() || needed <= face.width())
                continue;
            popup->setCurrentIndex(i);
            const QString tip = shownToolTip(popup, popup->rect().center());
            if (!tip.contains(row))
                problems << QStringLiteral("'%1' needs %2 on the face's %3, tool tip '%4'").arg(row).arg(needed).arg(face.width()).arg(tip);
        }
        popup->setCurrentIndex(chosen);
    }
    return problems;
}

} // namespace testsupport
