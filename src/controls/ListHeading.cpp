#include "controls/ListHeading.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionHeaderV2>

#include <algorithm>

ListHeading::ListHeading(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    // Qt reports a changed section while it still rearranges its sections: the headings are
    // laid out again once it is done.
    const auto refit = [this] { RefitSoon(); };
    connect(this, &QHeaderView::sectionResized, this, refit);
    connect(this, &QHeaderView::sectionCountChanged, this, refit);
    connect(this, &QHeaderView::geometriesChanged, this, refit);
}

void ListHeading::setModel(QAbstractItemModel *model)
{
    if (pModelSeen)
        disconnect(pModelSeen, nullptr, this, nullptr);
    QHeaderView::setModel(model);
    pModelSeen = model;
    if (model) {
        const auto refit = [this] { RefitSoon(); };
        connect(model, &QAbstractItemModel::headerDataChanged, this, refit);
        connect(model, &QAbstractItemModel::modelReset, this, refit);
        connect(model, &QAbstractItemModel::columnsInserted, this, refit);
        connect(model, &QAbstractItemModel::columnsRemoved, this, refit);
    }
    RefitSoon();
}

void ListHeading::SetWrapping(bool on)
{
    if (pWrapping == on)
        return;
    pWrapping = on;
    // The headings are laid out in the room they have: none is cut short with an ellipsis, and
    // no column is made wider than its list gives it for a heading's sake (Qt's smallest column
    // follows the widest letter of the font).
    if (on)
        pPlainElide = textElideMode();
    setTextElideMode(on ? Qt::ElideNone : pPlainElide);
    setMinimumSectionSize(on ? kSmallestColumn : -1);
    if (!on) {
        setFont(QFont());
        pLines.clear();
        pLaidFor = {};
        pNeeded = 0;
        emit HeightChanged();
        return;
    }
    RefitSoon();
}

int ListHeading::textWidth(const QString &text, const QFontMetrics &metrics, int pixels, int room)
{
    // A text of Latin letters no longer than the room holds of the font's widest letter fits
    // without being measured.
    if (text.size() * qsizetype(metrics.maxWidth()) <= room
        && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; }))
        return 0;
    if (pixels != pWidthsPixels) {
        pWidths.clear();
        pWidthsPixels = pixels;
    }
    const auto known = pWidths.constFind(text);
    if (known != pWidths.constEnd())
        return *known;
    const int width = metrics.horizontalAdvance(text);
    pWidths.insert(text, width);
    return width;
}

const TextLines &ListHeading::brokenLines(const QString &text, const QFont &font, int room)
{
    const QString key = text + u'\t' + QString::number(room) + u'\t' + QString::number(font.pixelSize());
    auto known = pBroken.find(key);
    if (known == pBroken.end()) {
        if (pBroken.size() > 512)
            pBroken.clear();
        known = pBroken.insert(key, BreakIntoLines(text, font, room));
    }
    return *known;
}

bool ListHeading::Refit()
{
    pRefitPending = false;
    if (!pWrapping || pFitting || !model())
        return false;
    pFitting = true;
    const int before = pNeeded;
    const QFont base = parentWidget() ? parentWidget()->font() : QFont();
    const int sections = count();
    // Nothing the layout depends on changed: the headings stay as they are.
    Layout now;
    now.pixels = QFontInfo(base).pixelSize();
    now.shown = viewport()->width();
    for (int i = 0; i < sections; ++i) {
        const bool shown = !isSectionHidden(i) && sectionSize(i) > 0;
        now.texts << (shown ? model()->headerData(i, orientation()).toString() : QString());
        now.sizes << (shown ? sectionSize(i) : -1);
        now.sizes << (shown ? sectionViewportPosition(i) : 0);
    }
    if (now == pLaidFor && pLines.size() == sections) {
        pFitting = false;
        return false;
    }
    pLaidFor = now;
    // What was measured holds for the list's typeface only.
    QFont face = base;
    face.setPixelSize(1);
    if (face != pMeasuredFace) {
        pMeasuredFace = face;
        pWidths.clear();
        pBroken.clear();
    }
    const QStringList &texts = now.texts;
    QList<int> rooms(sections, -1);
    for (int i = 0; i < sections; ++i)
        if (now.sizes.at(2 * i) >= 0)
            rooms[i] = HeadingLabelRoom(this, i).width();
    // The largest size, from the list's own down, that breaks the fewest words.
    QList<QStringList> lines;
    QFont chosen = base;
    int fewest = -1;
    LargestFittingSize(QFontInfo(base).pixelSize(), [&](int size) {
        QFont font = base;
        font.setPixelSize(size);
        const QFontMetrics metrics(font);
        int broken = 0;
        QList<QStringList> laid(sections);
        for (int i = 0; i < sections; ++i) {
            if (rooms.at(i) < 0)
                continue;
            if (textWidth(texts.at(i), metrics, size, rooms.at(i)) <= rooms.at(i)) {
                laid[i] = QStringList{texts.at(i)};
                continue;
            }
            const TextLines &split = brokenLines(texts.at(i), font, rooms.at(i));
            laid[i] = split.lines;
            broken += split.brokenWords;
        }
        if (fewest < 0 || broken < fewest) {
            fewest = broken;
            lines = laid;
            chosen = font;
        }
        return broken == 0;
    });
    if (font() != chosen || !testAttribute(Qt::WA_SetFont))
        setFont(chosen);
    const bool relaid = lines != pLines;
    pLines = lines;
    // The row is as high as its tallest heading needs: of the headings in Latin letters the one
    // of the most lines, and each in another script (whose font may set its lines higher).
    const auto latin = [](const QString &text) {
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; });
    };
    int tallest = -1;
    QList<int> measured;
    for (int i = 0; i < sections; ++i) {
        if (rooms.at(i) < 0)
            continue;
        if (!latin(texts.at(i)))
            measured << i;
        else if (tallest < 0 || pLines.at(i).size() > pLines.at(tallest).size())
            tallest = i;
    }
    if (tallest >= 0)
        measured << tallest;
    pNeeded = 0;
    for (const int i : std::as_const(measured)) {
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, i);
        option.fontMetrics = QFontMetrics(chosen);
        option.text = pLines.at(i).join(u'\n');
        pNeeded = std::max(pNeeded, style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).height());
    }
    pFitting = false;
    if (relaid)
        viewport()->update();
    if (pNeeded == before)
        return false;
    updateGeometry();
    if (pGroup) {
        for (const QPointer<ListHeading> &member : std::as_const(pGroup->members))
            if (member)
                emit member->HeightChanged();
    } else {
        emit HeightChanged();
    }
    return true;
}

QStringList ListHeading::ShownLines(int section) const
{
    if (pWrapping && section >= 0 && section < pLines.size() && !pLines.at(section).isEmpty())
        return pLines.at(section);
    return {model() ? model()->headerData(section, orientation()).toString() : QString()};
}

int ListHeading::sharedHeight() const
{
    int height = pNeeded;
    if (pGroup)
        for (const QPointer<ListHeading> &member : std::as_const(pGroup->members))
            if (member && member->pWrapping)
                height = std::max(height, member->pNeeded);
    return height;
}

void ListHeading::ShareHeight(const QList<ListHeading *> &headings)
{
    auto group = std::make_shared<Group>();
    for (ListHeading *h : headings)
        if (h) {
            group->members << h;
            h->pGroup = group;
        }
    for (ListHeading *h : headings)
        if (h) {
            h->updateGeometry();
            emit h->HeightChanged();
        }
}

QSize ListHeading::sizeHint() const
{
    // The height is the headings' own; Qt's hint would measure every heading on one line. Until
    // they are laid out, the row is one line high.
    if (pWrapping) {
        if (sharedHeight() > 0)
            return QSize(length(), sharedHeight());
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        option.text = QStringLiteral("X");
        return QSize(length(), style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).height());
    }
    return QHeaderView::sizeHint();
}

void ListHeading::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!pWrapping || logicalIndex >= pLines.size() || pLines.at(logicalIndex).isEmpty()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, logicalIndex);
    option.rect = rect;
    const auto *list = qobject_cast<const QAbstractItemView *>(parentWidget());
    if (list && list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        option.rect = rect.intersected(QRect(0, 0, viewport()->width(), rect.height()));
    option.text = pLines.at(logicalIndex).join(u'\n');
    option.textElideMode = Qt::ElideNone;
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
}

void ListHeading::resizeEvent(QResizeEvent *event)
{
    QHeaderView::resizeEvent(event);
    RefitSoon();
}

void ListHeading::RefitSoon()
{
    if (!pWrapping || pRefitPending || pFitting)
        return;
    pRefitPending = true;
    QMetaObject::invokeMethod(this, [this] { Refit(); }, Qt::QueuedConnection);
}
