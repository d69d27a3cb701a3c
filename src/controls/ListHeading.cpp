#include "controls/ListHeading.h"

#include <QAbstractItemView>
#include <QFontInfo>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionHeaderV2>
#include <QToolTip>

#include <algorithm>

namespace {

// Scripts written without blanks between words break between any two characters, without a
// hyphen.
bool breaksAnywhere(QChar c)
{
    const QChar::Script s = c.script();
    return s == QChar::Script_Han || s == QChar::Script_Hiragana || s == QChar::Script_Katakana;
}

} // namespace

QStringList HeadingLines(const QString &text, const QFontMetrics &metrics, int room, int *splits)
{
    const auto fits = [&](const QString &s) { return metrics.horizontalAdvance(s) <= room; };
    QStringList lines;
    QString line;
    for (const QString &word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + u' ' + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        QString rest = word;
        while (!fits(rest)) {
            // After the last '-' or '/' that leaves a head that fits ...
            qsizetype cut = -1;
            for (qsizetype i = rest.size() - 2; i >= 1 && cut < 0; --i)
                if ((rest.at(i) == u'-' || rest.at(i) == u'/') && fits(rest.left(i + 1)))
                    cut = i + 1;
            QString head;
            if (cut > 0) {
                head = rest.left(cut);
            } else {
                // ... else as many characters as fit, with a hyphen where the script wants one.
                qsizetype n = rest.size() - 1;
                const auto plain = [&](qsizetype k) { return breaksAnywhere(rest.at(k - 1)) || breaksAnywhere(rest.at(k)); };
                const auto chunk = [&](qsizetype k) { return plain(k) ? rest.left(k) : rest.left(k) + u'-'; };
                while (n > 1 && !fits(chunk(n)))
                    --n;
                if (n < 1 || !fits(chunk(n)))
                    break;   // not even a letter fits: the word stays as it is
                head = chunk(n);
                cut = n;
                if (splits && !plain(n))
                    ++*splits;
            }
            lines << head;
            rest = rest.mid(cut);
        }
        line = rest;
    }
    if (!line.isEmpty())
        lines << line;
    if (lines.isEmpty())
        lines << text;
    return lines;
}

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
    Refit();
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
        pTip.clear();
        pNeeded = 0;
        emit HeightChanged();
        return;
    }
    Refit();
}

QRect ListHeading::labelRoom(int section) const
{
    QRect rect(sectionViewportPosition(section), 0, sectionSize(section), std::max(height(), 1));
    // A list that cannot scroll sideways shows only what lies inside it.
    const auto *list = qobject_cast<const QAbstractItemView *>(parentWidget());
    if (list && list->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        rect = rect.intersected(QRect(0, 0, viewport()->width(), rect.height()));
    QStyleOptionHeaderV2 option;
    initStyleOption(&option);
    initStyleOptionForIndex(&option, section);
    option.rect = rect;
    return style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
}

bool ListHeading::Refit()
{
    if (!pWrapping || pFitting || !model())
        return false;
    pFitting = true;
    const int before = pNeeded;
    const QFont base = parentWidget() ? parentWidget()->font() : QFont();
    const int baseSize = QFontInfo(base).pixelSize();
    const int sections = count();
    // The largest size, from the list's own down to the smallest, that splits the fewest words.
    QList<QStringList> lines;
    QFont chosen = base;
    int fewest = -1;
    for (int size = baseSize; size >= std::min(baseSize, int(kSmallestSize)); --size) {
        QFont f = base;
        f.setPixelSize(size);
        const QFontMetrics metrics(f);
        int splits = 0;
        QList<QStringList> laid(sections);
        for (int i = 0; i < sections; ++i) {
            if (isSectionHidden(i) || sectionSize(i) <= 0)
                continue;
            const QString text = model()->headerData(i, orientation()).toString();
            laid[i] = HeadingLines(text, metrics, labelRoom(i).width(), &splits);
        }
        if (fewest < 0 || splits < fewest) {
            fewest = splits;
            lines = laid;
            chosen = f;
        }
        if (splits == 0)
            break;
    }
    if (font() != chosen || !testAttribute(Qt::WA_SetFont))
        setFont(chosen);
    const QFontMetrics metrics(chosen);
    pLines = lines;
    pTip = QList<bool>(sections, false);
    int needed = 0;
    for (int i = 0; i < sections; ++i) {
        if (isSectionHidden(i) || sectionSize(i) <= 0)
            continue;
        const QString text = model()->headerData(i, orientation()).toString();
        pTip[i] = !text.trimmed().isEmpty()
                  && (pLines.at(i).size() > 1 || chosen.pixelSize() < baseSize
                      || metrics.horizontalAdvance(pLines.at(i).value(0)) > labelRoom(i).width());
        QStyleOptionHeaderV2 option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, i);
        option.fontMetrics = metrics;
        option.text = pLines.at(i).join(u'\n');
        needed = std::max(needed, style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this).height());
    }
    pNeeded = needed;
    pFitting = false;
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

QString ListHeading::SectionTip(int section) const
{
    if (!pWrapping || section < 0 || section >= pTip.size() || !pTip.at(section) || !model())
        return {};
    return model()->headerData(section, orientation()).toString();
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
    QSize size = QHeaderView::sizeHint();
    if (pWrapping && sharedHeight() > 0)
        size.setHeight(sharedHeight());
    return size;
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

bool ListHeading::viewportEvent(QEvent *event)
{
    if (pWrapping && event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString tip = SectionTip(logicalIndexAt(help->pos()));
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }
    return QHeaderView::viewportEvent(event);
}

void ListHeading::resizeEvent(QResizeEvent *event)
{
    QHeaderView::resizeEvent(event);
    RefitSoon();
}

void ListHeading::RefitSoon()
{
    if (!pWrapping || pRefitPending)
        return;
    pRefitPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            pRefitPending = false;
            Refit();
        },
        Qt::QueuedConnection);
}
