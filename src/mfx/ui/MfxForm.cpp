/*
 * Turns a table of control rows into live Qt widgets and carries their signals and events back to
 * handlers found by name. Build checks and records all rows but makes only the controls off the
 * page panel; a page's own controls are made when the panel is about to show it or a lookup asks
 * for one of them. Making a batch creates, places, fills and wires each control, then sets the tab
 * order and raises the Open events. Rows and widgets share one number, which the name and page
 * indexes point to. Captions and text sizes set later pass through the same fitting as those from
 * the table.
 */
#include "mfx/ui/MfxForm.h"

#include "controls/BottomButton.h"
#include "app/ui/CaptionFit.h"
#include "controls/CVCanvas.h"
#include "controls/FuncMapListBox.h"
#include "controls/ListBoxExt.h"
#include "controls/SUSIListBox.h"
#include "controls/SmallControls.h"
#include "platform/Pictures.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStyle>
#include <QTableView>
#include <QTimerEvent>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Holds the ColumnWidths text as the row gave it, for example "120,*,*". The pixel widths depend
// on the room the list has, so applyColumnWidths reads this text again each time it shares that
// room out.
const char *const kColumnWidthsProperty = "mfxColumnWidths";
// Set on a list whose designed columns follow the texts its rows bring; and while a new sharing
// of its columns waits for the rows' changes of this turn.
const char *const kColumnsFollowRowsProperty = "mfxColumnsFollowRows";
const char *const kColumnsPendingProperty = "mfxColumnsPending";
// The text size a control was given; the size it shows may be smaller (fitCaption).
const char *const kTextSizeProperty = "mfxTextSize";
// Set on a control whose own font exists only to make its caption fit.
const char *const kFittedProperty = "mfxFitted";
// On a label or button that shows its caption on lines the fitting made: the caption as given
// and the text shown.
const char *const kLinesProperty = "mfxLines";

// The comparison is exact, so "True" or "yes" count as false, as does an empty value.
bool truthy(const QString &value)
{
    return value == u"true" || value == u"1";
}

// The whole text must be a number: "12px", "1.5", "*" and an empty text all give the fallback.
int intValue(const QString &value, int fallback = 0)
{
    bool ok = false;
    const int v = value.toInt(&ok);
    return ok ? v : fallback;
}

} // namespace

// ---------------------------------------------------------------------------------------------

bool MfxHandlers::run(const QString &name, MfxEvent &event) const
{
    const auto it = pHandlers.constFind(name);
    // False has two meanings here: no handler is bound to the name, or the handler ran and
    // returned false. Callers that pass the result on treat both as "not handled".
    return it != pHandlers.constEnd() && (*it)(event);
}

// ---------------------------------------------------------------------------------------------

MfxPagePanel::MfxPagePanel(QWidget *parent) : QWidget(parent) {}

// The panel only grows: a count below the present one removes nothing. Pages count from 0 here,
// whereas the form's rows count them from 1.
void MfxPagePanel::SetPanelCount(int count)
{
    while (pPages.size() < count) {
        QWidget *page = new QWidget(this);
        page->setObjectName(QStringLiteral("PagePanelCV.page%1").arg(pPages.size()));
        page->setGeometry(rect());
        // The page is not in the list yet, so the list's size is the new page's own index. Of the
        // new pages, just the one at pValue starts visible.
        page->setVisible(pPages.size() == pValue);
        pPages.append(page);
    }
}

void MfxPagePanel::SetValue(int value)
{
    // A value without a page, or the page already shown, does nothing at all: no onShowing call
    // and no Change signal. PanelCount must therefore be set before a first Value can take effect.
    if (value < 0 || value >= pPages.size() || value == pValue)
        return;
    // Called while the new page is still hidden, so that its controls can be made first; children
    // added to a visible widget stay hidden until they are shown themselves. pValue still names
    // the old page during this call.
    if (onShowing)
        onShowing(value);
    // The new page first, so the panel never shows no page while the old one hides.
    pPages.at(value)->setVisible(true);
    if (pValue >= 0 && pValue < pPages.size())
        pPages.at(pValue)->setVisible(false);
    // Set before the signal, so a Change handler that asks for the value gets the new page.
    pValue = value;
    emit Change();
}

void MfxPagePanel::resizeEvent(QResizeEvent *)
{
    // The pages lie in no Qt layout, so the panel's size has to be handed to each of them, hidden
    // ones included.
    for (QWidget *page : std::as_const(pPages))
        page->setGeometry(rect());
}

// ---------------------------------------------------------------------------------------------

MfxCanvas::MfxCanvas(QWidget *parent) : QWidget(parent) {}

void MfxCanvas::FillBackdrop(const QImage &tile)
{
    // This check also keeps the loop below finite: a null tile has width 0, and x would never
    // advance.
    if (tile.isNull() || width() <= 0 || height() <= 0)
        return;
    QImage fill(width(), height(), QImage::Format_ARGB32_Premultiplied);
    fill.fill(Qt::transparent);
    QPainter g(&fill);
    // The tile repeats to the right only and is drawn once from the top; what lies below it stays
    // transparent. A canvas 250 wide with a tile of 100 gets it at 0, 100 and 200, the last one
    // cut at the edge.
    for (int x = 0; x < width(); x += tile.width())
        g.drawImage(x, 0, tile);
    // The painter is closed before the image is handed to backdrop, so none is still open on those
    // pixels when the canvas draws them.
    g.end();
    backdrop = fill;
    update();
}

void MfxCanvas::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    if (!backdrop.isNull())
        g.drawImage(0, 0, backdrop);
    // The handler draws with the same painter and after the backdrop, so what it paints lies on
    // top.
    if (onPaint)
        onPaint(g);
}

// ---------------------------------------------------------------------------------------------

MfxProgressWheel::MfxProgressWheel(QWidget *parent) : QWidget(parent) {}

void MfxProgressWheel::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(width() / 2.0, height() / 2.0);
    // One pixel is kept free at the edge, and the smaller side decides, so the wheel stays round
    // in an oblong control.
    const double outer = std::min(width(), height()) / 2.0 - 1;
    const double inner = outer / 2.0;
    // Twelve spokes; the one at the current step is darkest, the others fade behind it.
    for (int i = 0; i < 12; ++i) {
        // The added 12 keeps the remainder from going negative. With pStep 3, spoke 3 has age 0
        // and alpha 255, spoke 2 has age 1 and alpha 237, and spoke 4 has age 11 and alpha 57, the
        // faintest.
        const int age = (pStep - i + 12) % 12;
        QColor c(60, 60, 60);
        c.setAlpha(255 - age * 18);
        g.setPen(QPen(c, std::max(1.5, outer / 4), Qt::SolidLine, Qt::RoundCap));
        // The angle runs clockwise from the top: sine gives x and minus cosine gives y, since y
        // grows downwards. Spoke 0 points up and spoke 3, at a quarter turn, points right.
        const double a = i * M_PI / 6;
        g.drawLine(centre + QPointF(std::sin(a) * inner, -std::cos(a) * inner),
                   centre + QPointF(std::sin(a) * outer, -std::cos(a) * outer));
    }
}

void MfxProgressWheel::showEvent(QShowEvent *)
{
    // The timer runs only while the wheel is shown, and the check prevents a second one if a show
    // event comes twice. Twelve steps of 80 ms make a turn of just under a second.
    if (!pTimer)
        pTimer = startTimer(80);
}

void MfxProgressWheel::hideEvent(QHideEvent *)
{
    if (pTimer)
        killTimer(pTimer);
    // Zero marks "no timer", which showEvent needs to start one again. pStep is kept, so the wheel
    // goes on from where it stopped.
    pTimer = 0;
}

void MfxProgressWheel::timerEvent(QTimerEvent *)
{
    pStep = (pStep + 1) % 12;
    update();
}

// ---------------------------------------------------------------------------------------------

MfxForm::MfxForm(QWidget *root, const MfxHandlers *handlers, QObject *parent)
    : QObject(parent), pRoot(root), pHandlers(handlers)
{
}

// Gives the text under which a control is filed: "Name" without an index, "Name$3" with index 3.
// Index 0 is a real index and gives "Name$0", a different control from plain "Name".
QString MfxForm::key(const QString &name, int index)
{
    return index == kNoIndex ? name : name + u'$' + QString::number(index);
}

void MfxForm::Build(const QList<MfxFormRow> &rows)
{
    // Every row is checked now, as if all were made in order; only the controls off the page
    // panel (and those of pages made already) are made. The page panel's pages are known from
    // its row.
    int &panelCount = pPanelCount;
    std::vector<int> now;
    for (const MfxFormRow &given : rows) {
        // A row that fails is noted in pErrors with its file and line and left out, and the loop
        // goes on. Rows that name it as their parent then fail too, because it is not in the
        // index.
        const auto fail = [&](const QString &what) {
            pErrors << given.file + u':' + QString::number(given.line) + QStringLiteral(": ") +
                           given.displayName() + QStringLiteral(": ") + what;
        };
        const QString k = key(given.name, given.index);
        if (pByKey.contains(k)) {
            fail(QStringLiteral("made twice"));
            continue;
        }
        bool parentFound = false;
        if (given.parent == u"window") {
            parentFound = true;
        } else if (given.parent == u"PagePanelCV") {
            // panelCount is set by the panel's own row, so that row must come before the rows of
            // its pages. In the same way a row's parent must stand earlier in the table.
            parentFound = given.page >= 1 && given.page <= panelCount;
        } else if (const MfxFormRow *p = tableRow(given.parent, given.parentIndex)) {
            // Parent and child have to share a page because a page is made as one batch; otherwise
            // the child's turn could come while its parent has no widget yet.
            if (p->page != given.page) {
                fail(QStringLiteral("not on its parent's page"));
                continue;
            }
            parentFound = true;
        }
        if (!parentFound) {
            fail(QStringLiteral("no parent ") + given.parent);
            continue;
        }
        if (given.kind == u"pagepanel") {
            if (panelCount >= 0) {
                fail(QStringLiteral("a second page panel"));
                continue;
            }
            // A negative or unreadable count becomes 0: the panel then exists without pages, and a
            // second panel row is still recognised and refused.
            panelCount = std::max(0, intValue(given.value(QStringLiteral("PanelCount"))));
        }
        // This number identifies the control from here on. pOwnRows and pWidgets are extended
        // together so that the same number fits both; the widget stays null until its page is
        // made.
        const int n = int(pOwnRows.size());
        pOwnRows.push_back(given);
        pWidgets.push_back(nullptr);
        pByKey.insert(k, n);
        pByName[given.name].insert(given.index, n);
        if (pPageRows.size() <= size_t(given.page))
            pPageRows.resize(size_t(given.page) + 1);
        pPageRows[size_t(given.page)].push_back(n);
        if (given.page == 0 || IsBuilt(given.page))
            now.push_back(n);
    }
    // One flag for page 0 and one for each panel page, also for pages that have no rows. A panel
    // of 16 pages needs 17 flags. Flags already set survive a second call, since resize fills only
    // the new ones.
    pBuilt.resize(std::max({pPageRows.size(), size_t(panelCount + 1), size_t(1)}), false);
    pBuilt[0] = true;
    pOrder.clear();
    // The page the panel shows from the start is asked for while the controls off the panel
    // are made; it is made after them.
    pBuilding = true;
    makeRows(now);
    pBuilding = false;
    // The list is taken out of the member before it is walked, so the member is empty for the next
    // Build. With pBuilding off again, needPage now really makes the pages.
    const QList<int> asked = std::exchange(pPagesAsked, {});
    for (int page : asked)
        needPage(page);
}

// Makes the controls of one page, once. A page number out of range or a page already made is
// ignored, so callers need not ask first.
void MfxForm::BuildPage(int page)
{
    if (page < 0 || page >= int(pBuilt.size()) || pBuilt[size_t(page)])
        return;
    // Marked as made before the work starts: a handler that runs meanwhile and looks up a control
    // of this page would otherwise start making it a second time.
    pBuilt[size_t(page)] = true;
    // The cached list of all controls lacks the ones about to be made; controls() fills it again
    // when next asked.
    pOrder.clear();
    if (size_t(page) >= pPageRows.size())
        return;
    // Controls made inside a shown page would stay hidden: the page is made while hidden.
    QWidget *shown = page >= 1 && pPagePanel ? pPagePanel->page(page - 1) : nullptr;
    // isVisible is true only if all parents are visible as well. In a window not shown yet the
    // page is left as it is, and its controls appear together with it.
    const bool hideWhileMade = shown && shown->isVisible();
    if (hideWhileMade)
        shown->setVisible(false);
    makeRows(pPageRows[size_t(page)]);
    if (hideWhileMade)
        shown->setVisible(true);
}

// Works in three passes over one batch: make and wire each control, chain the tab order, raise
// Open. Rows must come parents first, which Build has already made sure of.
void MfxForm::makeRows(const std::vector<int> &rows)
{
    QList<QWidget *> made, withOpen;
    for (int n : rows) {
        const MfxFormRow &r = pOwnRows[size_t(n)];
        QWidget *parent = nullptr;
        if (r.parent == u"window")
            parent = pRoot;
        else if (r.parent == u"PagePanelCV")
            parent = pPagePanel ? pPagePanel->page(r.page - 1) : nullptr;
        else
            parent = pWidgets[size_t(pByKey.value(key(r.parent, r.parentIndex)))];
        // Without a parent widget the row is passed over and its widget stays null, so rows inside
        // it are passed over for the same reason.
        if (!parent)
            continue;
        QWidget *w = create(r, parent);
        // The object name carries no index, so controls of one name and different indexes cannot
        // be told apart by it; pByKey does that.
        w->setObjectName(r.name);
        // Rows give positions in the window, Qt wants them within the parent. With a parent at
        // 200, 100 in the window, a row at 250, 130 is placed at 50, 30. The parent's own geometry
        // is already set at this point.
        const QPoint origin = parent == pRoot ? QPoint() : parent->mapTo(pRoot, QPoint());
        w->setGeometry(r.left - origin.x(), r.top - origin.y(), r.width, r.height);
        pWidgets[size_t(n)] = w;
        pRows.insert(w, &r);
        made.append(w);
        // Values are applied before the signals are wired, so the starting text, slider value or
        // selection runs no handler. The page panel's onShowing is the exception: create has set
        // it already, and a starting page is asked for through it.
        apply(r, w);
        wire(r, w);
        for (const auto &ev : r.events)
            if (ev.first == u"Open")
                withOpen.append(w);
    }
    // Keyboard order: among the controls of one parent, by their tab number. A parent's
    // children are all on its page, so they are made together.
    QHash<QWidget *, QList<QWidget *>> siblings;
    for (QWidget *w : std::as_const(made))
        siblings[w->parentWidget()].append(w);
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        QList<QWidget *> &list = it.value();
        // The sort is stable, so controls with the same tab number keep the order of their rows.
        std::stable_sort(list.begin(), list.end(), [this](QWidget *a, QWidget *b) {
            return pRows.value(a)->tab < pRows.value(b)->tab;
        });
        // Qt builds the focus chain from pairs, which must be given in order: first with second,
        // then second with third.
        for (qsizetype i = 1; i < list.size(); ++i)
            QWidget::setTabOrder(list.at(i - 1), list.at(i));
    }
    // Open waits until the whole batch exists and is wired, so a handler can reach any control of
    // its page, including those in later rows.
    for (QWidget *w : std::as_const(withOpen)) {
        MfxEvent e;
        fire(w, QStringLiteral("Open"), e);
    }
}

// Asks for a page on behalf of a lookup. Lookups are const, hence the cast: to the caller the page
// was always there, it is merely made late.
void MfxForm::needPage(int page) const
{
    if (IsBuilt(page) || pDetached)
        return;
    auto *self = const_cast<MfxForm *>(this);
    // During Build the request is noted once and carried out at the end; a lookup made meanwhile
    // finds null for a control of that page.
    if (pBuilding) {
        if (!pPagesAsked.contains(page))
            self->pPagesAsked.append(page);
        return;
    }
    // With onPageNeeded set, the making is left entirely to it. The lookup that led here finds its
    // control only if that function has called BuildPage by the time it returns.
    if (onPageNeeded)
        onPageNeeded(page);
    else
        self->BuildPage(page);
}

// Cuts the form off from its owner: after this no handler runs and no further page is made.
// Controls that exist can still be looked up.
void MfxForm::Detach()
{
    pDetached = true;
    pHandlers = nullptr;
    onPageNeeded = nullptr;
    if (pPagePanel)
        pPagePanel->onShowing = nullptr;
}

// Scopes form a stack through pScope: each remembers the one before it and puts it back when it
// ends, so they must end in reverse order, as local variables do. An empty page list means no
// limit. Inside a scope limited to page 3, a new one that holds pages back and names none keeps
// page 3, while one that makes pages and names none lifts the limit.
MfxForm::Scope::Scope(const MfxForm &form, QList<int> shownPages, bool makePages)
    : f(form), pages(std::move(shownPages)), build(makePages), outer(form.pScope)
{
    // A scope that holds pages back keeps the pages an outer one limits lookups to.
    if (!build && pages.isEmpty() && outer)
        pages = outer->pages;
    const_cast<MfxForm &>(f).pScope = this;
}

MfxForm::Scope::~Scope()
{
    const_cast<MfxForm &>(f).pScope = outer;
}

// Makes the bare widget for a row's kind with its starting defaults; apply then sets what the row
// says. A kind not listed here gives a plain QWidget and no error.
QWidget *MfxForm::create(const MfxFormRow &r, QWidget *parent)
{
    const QString &k = r.kind;
    if (k == u"canvas")
        return new MfxCanvas(parent);
    if (k == u"cvcanvas")
        return new CVCanvas(parent);
    if (k == u"textfield")
        return new QLineEdit(parent);
    if (k == u"label")
        return new QLabel(parent);
    if (k == u"statictext")
        return new StaticTextExt(parent);
    if (k == u"progresswheel")
        return new MfxProgressWheel(parent);
    if (k == u"bevelbutton")
        return new QToolButton(parent);
    if (k == u"pushbutton")
        return new QPushButton(parent);
    if (k == u"cvread")
        return new CVReadPushButton(parent);
    if (k == u"cvwrite")
        return new CVWritePushButton(parent);
    if (k == u"slider") {
        auto *s = new QSlider(truthy(r.value(QStringLiteral("Vertical"))) ? Qt::Vertical : Qt::Horizontal, parent);
        // A starting range that the row's Minimum and Maximum can change.
        s->setRange(0, 255);
        s->setSingleStep(1);
        s->setPageStep(20);
        return s;
    }
    if (k == u"scrollbar") {
        auto *s = new ScrollBarExtVertically(parent);
        s->setRange(0, 100);
        s->setSingleStep(1);
        s->setPageStep(20);
        return s;
    }
    if (k == u"pagepanel") {
        pPagePanel = new MfxPagePanel(parent);
        // The panel counts its pages from 0 and the form from 1, because page 0 of the form stands
        // for the controls off the panel.
        pPagePanel->onShowing = [this](int page) { needPage(page + 1); };
        return pPagePanel;
    }
    if (k == u"groupbox")
        return new QGroupBox(parent);
    if (k == u"listbox" || k == u"susilist") {
        // Both kinds share the defaults set below; HasHeading, SelectionType and
        // ScrollbarHorizontal in the row override them later.
        ListBoxExt *l = k == u"susilist" ? new SUSIListBox(parent) : new ListBoxExt(1, parent);
        l->SetMultipleSelection(true);
        l->SetHasHeading(true);
        l->SetHeadingsWrap(true);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return l;
    }
    if (k == u"funcmaplist")
        return new FuncMapListBox(parent);
    if (k == u"funcmapmsd3list")
        return new FuncMapMSD3ListBox(parent);
    if (k == u"funcmapiconlist")
        return new FuncMapIconBasic(parent);
    if (k == u"checkbox")
        return new QCheckBox(parent);
    if (k == u"radiobutton")
        return new QRadioButton(parent);
    if (k == u"popupmenu")
        return new QComboBox(parent);
    if (k == u"bottombutton")
        return new BottomButton(platform::picture(r.value(QStringLiteral("Backdrop"))), parent);
    return new QWidget(parent);
}

namespace {

// A control's caption or rows set, its fitting left to the caller; true for a label's or button's
// caption, which is fitted.
bool putCaption(QWidget *w, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
        return true;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setText(text);
        return true;
    }
    if (auto *group = qobject_cast<QGroupBox *>(w)) {
        group->setTitle(text);
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(text);
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // The caption of a pop-up menu is its rows, one to a line, and replaces the rows it had.
        combo->clear();
        // Splitting an empty text would give one empty row, so an empty caption has to be caught
        // to leave the menu without rows.
        if (!text.isEmpty())
            combo->addItems(text.split(u'\n'));
        // A combo box selects its first row when rows are added to an empty one; this takes the
        // selection away again. Once the control is wired, both steps count as index changes and
        // reach its Change handler.
        combo->setCurrentIndex(-1);
    } else if (auto *list = qobject_cast<ListBoxBasic *>(w)) {
        list->DeleteAllRows();
        if (!text.isEmpty())
            for (const QString &row : text.split(u'\n'))
                list->AddRow(row);
    }
    return false;
}

// A control's text size set, its caption's fitting left to the caller.
void putTextSize(QWidget *w, int size)
{
    QFont f = w->font();
    // Qt refuses a pixel size of 0 or less, so the smallest size set is 1.
    f.setPixelSize(std::max(1, size));
    // The given size is kept apart from the font because fitting may shrink the font; fitCaption
    // starts from this value each time, so a control that grows gets its full size back.
    w->setProperty(kTextSizeProperty, f.pixelSize());
    // From now on the font is the control's own, so the mark of a font made merely for fitting
    // must go, or textSize would report 0.
    w->setProperty(kFittedProperty, QVariant());
    w->setFont(f);
    // A list's rows follow its text size.
    if (auto *view = qobject_cast<QTableView *>(w))
        view->verticalHeader()->setDefaultSectionSize(QFontMetrics(f).height() + 4);
}

} // namespace

void MfxForm::apply(const MfxFormRow &r, QWidget *w)
{
    // The caption is fitted once, when all that changes its room is set (at the end).
    putCaption(w, r.caption);
    if (r.hasText && r.textSize > 0)
        putTextSize(w, int(std::lround(r.textSize)));
    // Values take effect in the order of the row, and some depend on earlier ones. A slider starts
    // with 0 to 255: Value 300 before Maximum 400 is cut to 255, after it 300 stands. Likewise
    // ColumnCount must precede Headings, and PanelCount must precede the panel's Value.
    for (const auto &kv : r.values) {
        const QString &key = kv.first;
        const QString &v = kv.second;
        if (key == u"Visible") {
            // Only hiding is carried out; a control not hidden by itself appears with its parent.
            if (!truthy(v))
                w->setVisible(false);
        } else if (key == u"Enabled") {
            w->setEnabled(truthy(v));
        } else if (key == u"HelpTag") {
            w->setToolTip(v);
        } else if (key == u"TabStop") {
            // Leaves the control out of the tab order but still lets a click give it the focus. A
            // control that takes no focus at all stays that way.
            if (!truthy(v))
                w->setFocusPolicy(w->focusPolicy() == Qt::NoFocus ? Qt::NoFocus : Qt::ClickFocus);
        } else if (key == u"Bold" || key == u"Italic" || key == u"Underline") {
            QFont f = w->font();
            if (key == u"Bold")
                f.setBold(truthy(v));
            else if (key == u"Italic")
                f.setItalic(truthy(v));
            else
                f.setUnderline(truthy(v));
            // A row with a style but no text size now has a font of its own without a recorded
            // size, and fitCaption leaves such a control alone.
            w->setFont(f);
        } else if (qobject_cast<QLabel *>(w)) {
            // Multiline asks nothing of its own: every label takes the lines of the one line
            // breaker where its caption needs them and its height holds them (fitCaption).
        } else if (auto *check = qobject_cast<QCheckBox *>(w)) {
            if (key == u"Value")
                check->setChecked(truthy(v));
            else if (key == u"State")
                check->setChecked(intValue(v) == 1);
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            if (key == u"Value")
                radio->setChecked(truthy(v));
        } else if (auto *slider = qobject_cast<QAbstractSlider *>(w)) {
            if (key == u"Value")
                slider->setValue(intValue(v));
            else if (key == u"Minimum")
                slider->setMinimum(intValue(v));
            else if (key == u"Maximum")
                slider->setMaximum(intValue(v));
            else if (key == u"LineStep")
                slider->setSingleStep(intValue(v));
            else if (key == u"PageStep")
                slider->setPageStep(intValue(v));
        } else if (auto *panel = qobject_cast<MfxPagePanel *>(w)) {
            if (key == u"PanelCount")
                panel->SetPanelCount(intValue(v));
            else if (key == u"Value")
                panel->SetValue(intValue(v));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            // An unreadable index becomes -1, no selection, rather than the first row.
            if (key == u"ListIndex")
                combo->setCurrentIndex(intValue(v, -1));
        } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (key == u"ReadOnly")
                edit->setReadOnly(truthy(v));
            else if (key == u"LimitText" && intValue(v) > 0)
                edit->setMaxLength(intValue(v));
            else if (key == u"Password" && truthy(v))
                edit->setEchoMode(QLineEdit::Password);
            else if (key == u"Alignment") {
                // Fields count their alignment differently from labels: 2 is centred and 3 right
                // here, whereas TextAlign below uses 1 and 2. Other values mean left.
                const int a = intValue(v);
                edit->setAlignment(a == 2 ? Qt::AlignHCenter : a == 3 ? Qt::AlignRight : Qt::AlignLeft);
            }
        } else if (auto *list = qobject_cast<ListBoxBasic *>(w)) {
            if (key == u"ColumnCount")
                list->SetColumnCount(std::max(1, intValue(v, 1)));
            else if (key == u"ColumnWidths")
                list->setProperty(kColumnWidthsProperty, v);
            else if (key == u"HasHeading")
                list->SetHasHeading(truthy(v));
            else if (key == u"SelectionType")
                list->SetMultipleSelection(intValue(v) != 0);
            else if (key == u"ColumnsResizable")
                list->horizontalHeader()->setSectionResizeMode(truthy(v) ? QHeaderView::Interactive
                                                                         : QHeaderView::Fixed);
            else if (key == u"ScrollBarVertical")
                list->setVerticalScrollBarPolicy(truthy(v) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            else if (key == u"ScrollbarHorizontal")
                list->setHorizontalScrollBarPolicy(truthy(v) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            else if (key == u"Headings") {
                // Headings beyond the present column count are dropped, so with one column still
                // set just the first would be used.
                const QStringList headings = v.split(u'\n');
                for (int c = 0; c < headings.size() && c < list->ColumnCount(); ++c)
                    list->SetHeading(c, headings.at(c));
            }
        } else if (auto *cv = qobject_cast<CVReadWritePushButton *>(w)) {
            if (key == u"CVnr")
                cv->CVnr = intValue(v);
            else if (key == u"CVStartIndex")
                cv->CVStartIndex = intValue(v);
            else if (key == u"CVByteCount")
                cv->CVByteCount = intValue(v);
            else if (key == u"Rangfolge")
                cv->Rangfolge = intValue(v);
        } else if (auto *canvas = qobject_cast<MfxCanvas *>(w)) {
            if (key == u"Backdrop")
                canvas->backdrop = platform::picture(v);
        }
    }
    if (auto *label = qobject_cast<QLabel *>(w)) {
        // Labels draw their text from the top, left, centred or right as TextAlign 0, 1, 2 says.
        const int a = intValue(r.value(QStringLiteral("TextAlign")));
        label->setAlignment((a == 1 ? Qt::AlignHCenter : a == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    }
    if (auto *list = qobject_cast<ListBoxBasic *>(w)) {
        // A list's rows are its caption; the column widths follow the width its rows have.
        list->installEventFilter(this);
        // The viewport's resize events let eventFilter share the columns anew. The filter on the
        // list itself also brings key and focus events; fire drops those for which the row names
        // no handler.
        list->viewport()->installEventFilter(this);
        applyColumnWidths(list);
        // In a list with shared columns, the columns also follow the texts its rows bring
        // (applyColumnWidths), shared out again once for all rows of a turn.
        const QStringList table = list->property(kColumnWidthsProperty).toString().split(u',');
        const auto shared = [](const QString &p) { return p.trimmed() == u"*"; };
        // Only a literal "*" among the widths counts here. "120,*" makes the list follow its rows,
        // while a list without ColumnWidths does not, although applyColumnWidths treats its
        // columns as shared. The property keeps the connections from being made twice.
        if (!list->property(kColumnsFollowRowsProperty).toBool() && std::any_of(table.cbegin(), table.cend(), shared)
            && list->ColumnCount() > 1) {
            list->setProperty(kColumnsFollowRowsProperty, true);
            // The queued call below may run after the list is gone; the guarded pointer is null
            // then.
            const QPointer<ListBoxBasic> held(list);
            const auto again = [this, held] {
                if (!held || held->property(kColumnsPendingProperty).toBool())
                    return;
                // Adding 100 rows in one go raises many signals but queues one call: the first
                // sets this mark and the others return at it.
                held->setProperty(kColumnsPendingProperty, true);
                QMetaObject::invokeMethod(
                    this,
                    [this, held] {
                        if (!held)
                            return;
                        // Cleared before the work, so rows that change from here on can queue a
                        // new sharing.
                        held->setProperty(kColumnsPendingProperty, QVariant());
                        applyColumnWidths(held);
                    },
                    Qt::QueuedConnection);
            };
            connect(list->model(), &QAbstractItemModel::rowsInserted, this, again);
            connect(list->model(), &QAbstractItemModel::rowsRemoved, this, again);
            connect(list->model(), &QAbstractItemModel::modelReset, this, again);
        }
    }
    // With its size, boldness and alignment set, the caption is fitted.
    fitCaption(w);
}

// Fixed columns get their numbers and the "*" columns share what is left equally: 300 pixels with
// "100,*,*" give 100, 100, 100. If the texts then need 130, 60 and 95, the first column takes
// pixels from the other two in turn until the third is down to 95, and the result is 130, 75, 95.
// The total does not change.
void MfxForm::applyColumnWidths(QWidget *w) const
{
    auto *list = qobject_cast<ListBoxBasic *>(w);
    if (!list)
        return;
    const QString table = list->property(kColumnWidthsProperty).toString();
    const int columns = list->ColumnCount();
    QStringList parts = table.isEmpty() ? QStringList() : table.split(u',');
    // Columns without an entry count as shared, so with no table at all the columns are equally
    // wide.
    while (parts.size() < columns)
        parts << QStringLiteral("*");
    const int available = std::max(0, list->viewport()->width());
    int fixed = 0, shares = 0;
    for (int c = 0; c < columns; ++c) {
        const QString p = parts.at(c).trimmed();
        if (p == u"*")
            ++shares;
        else
            fixed += std::max(0, intValue(p));
    }
    // Division drops the remainder: 301 pixels with "100,*,*" leave one pixel unused. Fixed widths
    // that fill the list leave 0 for the shared columns, which are then hidden.
    const int share = shares ? std::max(0, available - fixed) / shares : 0;
    QList<int> widths;
    for (int c = 0; c < columns; ++c) {
        const QString p = parts.at(c).trimmed();
        widths << (p == u"*" ? share : std::max(0, intValue(p)));
    }
    // A column narrower than a text its rows hold (a type name in a designed column, a long name
    // in a shared one) takes the room the text needs from the other shared columns, a pixel from
    // each in turn, while each of them keeps what its own texts need: within the list's width,
    // every cell is read whole where the room is there.
    if (shares > 0 && list->RowCount() > 0) {
        // Measured to the fraction of a pixel, as the list lays a cell's text out: a text a
        // fraction wider than its room is drawn cut.
        const QFontMetricsF metrics(list->font());
        // The space the list keeps on either side of a cell's text; it is added twice to a text's
        // width below.
        const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
        const int widest = int(std::ceil(metrics.maxWidth()));
        QList<int> needs(columns, 0);
        // A text of Latin letters needs at most as many of the font's widest letter: where the
        // column holds that, the text is not measured.
        const auto need = [&metrics, widest, margin](const QString &text, int width) {
            // Ten letters at a widest letter of 12 and a margin of 3 give 126. In a column of 130
            // that is taken as the need without measuring. The estimate can exceed the true width
            // but not the column's, so it never widens this column; it merely limits what the
            // column gives to others.
            const int most = int(text.size()) * widest + 2 * margin;
            if (most <= width && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 0xFF; }))
                return most;
            return int(std::ceil(metrics.horizontalAdvance(text))) + 2 * margin;
        };
        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < list->RowCount() && widths.at(c) > 0; ++r) {
                const QString text = list->model()->index(r, c).data().toString();
                if (!text.isEmpty())
                    needs[c] = std::max(needs.at(c), need(text, widths.at(c)));
            }
        // Columns are served from left to right. One already served gives a later one only what
        // exceeds its own need.
        for (int c = 0; c < columns; ++c) {
            if (widths.at(c) <= 0)
                continue;
            // Ends when the need is met or when a full round finds no shared column with room to
            // spare; the text is then still cut.
            for (bool taken = true; widths.at(c) < needs.at(c) && taken;) {
                taken = false;
                for (int s = 0; s < columns && widths.at(c) < needs.at(c); ++s)
                    if (s != c && parts.at(s).trimmed() == u"*" && widths.at(s) > needs.at(s)) {
                        --widths[s];
                        ++widths[c];
                        taken = true;
                    }
            }
        }
    }
    list->SetColumnWidths(widths);
    // Width 0 hides the column, and the same call brings it back once it has a width again.
    for (int c = 0; c < columns; ++c)
        list->setColumnHidden(c, widths.at(c) == 0);
}

// Connects each event the row names to fire. An event the control's class does not know is passed
// over in silence. The handler itself is looked up when the event happens, so it may be bound
// after the control was made.
void MfxForm::wire(const MfxFormRow &r, QWidget *w)
{
    bool filter = false;
    for (const auto &ev : r.events) {
        const QString &event = ev.first;
        if (event == u"Action") {
            if (auto *b = qobject_cast<QAbstractButton *>(w))
                connect(b, &QAbstractButton::clicked, this, [this, w] {
                    MfxEvent e;
                    fire(w, QStringLiteral("Action"), e);
                });
        } else if (event == u"TextChange" || event == u"TextEdited") {
            if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                // textChanged also follows texts set by the program, textEdited only the user's
                // typing.
                const auto signal = event == u"TextChange" ? &QLineEdit::textChanged : &QLineEdit::textEdited;
                connect(edit, signal, this, [this, w, event](const QString &text) {
                    MfxEvent e;
                    e.text = text;
                    fire(w, event, e);
                });
            }
        } else if (event == u"ValueChanged") {
            // Raised for any change of the value, by the user or by the program, so a handler that
            // sets other controls has to guard against answering itself.
            if (auto *s = qobject_cast<QAbstractSlider *>(w))
                connect(s, &QAbstractSlider::valueChanged, this, [this, w](int value) {
                    MfxEvent e;
                    e.value = value;
                    fire(w, QStringLiteral("ValueChanged"), e);
                });
        } else if (event == u"Change") {
            if (auto *panel = qobject_cast<MfxPagePanel *>(w)) {
                connect(panel, &MfxPagePanel::Change, this, [this, w] {
                    MfxEvent e;
                    fire(w, QStringLiteral("Change"), e);
                });
            } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                // Comes with each new current row, also one the program sets; Activated further
                // down comes only from the user's choice, even of the row already selected.
                connect(combo, &QComboBox::currentIndexChanged, this, [this, w](int row) {
                    MfxEvent e;
                    e.row = row;
                    fire(w, QStringLiteral("Change"), e);
                });
            } else if (auto *list = qobject_cast<ListBoxBasic *>(w)) {
                // For a list, Change means that the selection changed, not the contents.
                connect(list->Model()->selection(), &QItemSelectionModel::selectionChanged, this, [this, w] {
                    MfxEvent e;
                    fire(w, QStringLiteral("Change"), e);
                });
            }
        } else if (event == u"Activated") {
            if (auto *combo = qobject_cast<QComboBox *>(w))
                connect(combo, &QComboBox::activated, this, [this, w](int row) {
                    MfxEvent e;
                    e.row = row;
                    fire(w, QStringLiteral("Activated"), e);
                });
        } else if (event == u"DoubleClick") {
            if (auto *list = qobject_cast<ListBoxBasic *>(w))
                connect(list, &QAbstractItemView::doubleClicked, this, [this, w] {
                    MfxEvent e;
                    fire(w, QStringLiteral("DoubleClick"), e);
                });
        } else if (event == u"CellBackgroundPaint") {
            if (auto *list = qobject_cast<ListBoxExt *>(w))
                list->onCellBackgroundPaint = [this, w](QPainter &g, int row, int column, const QRect &cell) {
                    MfxEvent e;
                    e.painter = &g;
                    e.row = row;
                    e.column = column;
                    e.rect = cell;
                    // This is a callback, not a signal, so the handler's answer can go back to the
                    // list that asked.
                    return fire(w, QStringLiteral("CellBackgroundPaint"), e);
                };
        } else if (event == u"CellAction") {
            if (auto *list = qobject_cast<ListBoxBasic *>(w))
                connect(list->Model(), &ListBoxModel::CellAction, this, [this, w](int row, int column) {
                    MfxEvent e;
                    e.row = row;
                    e.column = column;
                    fire(w, QStringLiteral("CellAction"), e);
                });
        } else if (event == u"RowAdded") {
            if (auto *list = qobject_cast<ListBoxExt *>(w))
                connect(list, &ListBoxExt::RowAdded, this, [this, w](int row) {
                    MfxEvent e;
                    e.row = row;
                    fire(w, QStringLiteral("RowAdded"), e);
                });
        } else if (event == u"RowScrolled") {
            if (auto *list = qobject_cast<ListBoxExt *>(w))
                connect(list, &ListBoxExt::RowScrolled, this, [this, w] {
                    MfxEvent e;
                    fire(w, QStringLiteral("RowScrolled"), e);
                });
        } else if (event == u"CellTextChange") {
            // A cell the user edited (a text set by the program raises nothing): a mapping list
            // raises it itself, another list when its model reports a user's edit.
            const auto raise = [this, w](int row, int column) {
                MfxEvent e;
                e.row = row;
                e.column = column;
                fire(w, QStringLiteral("CellTextChange"), e);
            };
            if (auto *mapping = qobject_cast<MappingListBase *>(w))
                connect(mapping, &MappingListBase::CellTextChange, this, raise);
            else if (auto *list = qobject_cast<ListBoxBasic *>(w))
                connect(list->Model(), &ListBoxModel::CellAction, this, raise);
        } else if (event == u"CellClick") {
            if (auto *list = qobject_cast<MappingListBase *>(w))
                list->onCellClick = [this, w](int row, int column, int x, int y) {
                    MfxEvent e;
                    e.row = row;
                    e.column = column;
                    e.x = x;
                    e.y = y;
                    return fire(w, QStringLiteral("CellClick"), e);
                };
        } else if (event == u"Paint") {
            if (auto *canvas = qobject_cast<MfxCanvas *>(w))
                canvas->onPaint = [this, w](QPainter &g) {
                    MfxEvent e;
                    e.painter = &g;
                    fire(w, QStringLiteral("Paint"), e);
                };
        } else if (event == u"MouseEnter" || event == u"MouseExit") {
            // A bottom button reports it itself; any other control through the event filter.
            if (auto *b = qobject_cast<BottomButton *>(w))
                connect(b, event == u"MouseEnter" ? &BottomButton::MouseEnter : &BottomButton::MouseExit,
                        this, [this, w, event] {
                            MfxEvent e;
                            fire(w, event, e);
                        });
            else
                filter = true;
        } else if (event == u"MouseUp" || event == u"MouseDrag") {
            filter = true;
        } else if (event == u"MouseDown" && qobject_cast<BottomButton *>(w)) {
            // This test has to stand before the general MouseDown branch further down: a bottom
            // button reports the press by its own callback and must not get the event filter for
            // it.
            static_cast<BottomButton *>(w)->onMouseDown = [this, w](int x, int y) {
                MfxEvent e;
                e.x = x;
                e.y = y;
                return fire(w, QStringLiteral("MouseDown"), e);
            };
        } else if (event == u"ConstructContextualMenu") {
            if (auto *list = qobject_cast<ListBoxExt *>(w)) {
                list->onMouseDownContextualMenu = [this, w](QMenu *menu, int column) {
                    MfxEvent e;
                    e.menu = menu;
                    e.column = column;
                    // The handler fills the menu. If it returns false, or adds no entry, no menu
                    // opens.
                    if (!fire(w, QStringLiteral("ConstructContextualMenu"), e) || menu->isEmpty())
                        return false;
                    // The open menu runs an event loop of its own, in which the control may be
                    // destroyed; the guarded pointer tells whether it still exists before it is
                    // used again.
                    QPointer<QWidget> alive(w);
                    QAction *chosen = menu->exec(QCursor::pos());
                    if (!alive || !chosen)
                        return true;
                    // The choice is reported as a second event, ContextualMenuAction. It needs no
                    // wiring of its own, but the row must name a handler for it or the choice has
                    // no effect.
                    MfxEvent a;
                    a.item = chosen;
                    a.text = chosen->text();
                    fire(w, QStringLiteral("ContextualMenuAction"), a);
                    return true;
                };
            } else {
                w->setContextMenuPolicy(Qt::CustomContextMenu);
                connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint &at) {
                    QMenu menu(w);
                    MfxEvent e;
                    e.menu = &menu;
                    // The position is in the control's own coordinates; the menu gets it
                    // translated to the screen below.
                    e.x = at.x();
                    e.y = at.y();
                    if (!fire(w, QStringLiteral("ConstructContextualMenu"), e) || menu.isEmpty())
                        return;
                    QPointer<QWidget> alive(w);
                    QAction *chosen = menu.exec(w->mapToGlobal(at));
                    if (!alive || !chosen)
                        return;
                    MfxEvent a;
                    a.item = chosen;
                    a.text = chosen->text();
                    fire(w, QStringLiteral("ContextualMenuAction"), a);
                });
            }
        } else if (event == u"MouseDown" || event == u"KeyDown" || event == u"GotFocus" ||
                   event == u"LostFocus" || event == u"MouseWheel") {
            filter = true;
            // A list gets the wheel on its viewport, and would scroll by itself before the
            // list saw it.
            if (auto *area = qobject_cast<QAbstractScrollArea *>(w); area && event == u"MouseWheel")
                area->viewport()->installEventFilter(this);
        }
    }
    // A picture inside a button (the loco and signal pictures of the decoder-kind choice) is
    // part of the button: a click on it presses the button.
    if (!filter && qobject_cast<QAbstractButton *>(w->parentWidget()) && qobject_cast<MfxCanvas *>(w))
        filter = true;
    // Several events may have asked for the filter, so it is installed once at the end. For a
    // list, which has it from apply, Qt does not call the same filter twice for an event.
    if (filter)
        w->installEventFilter(this);
}

// Gives the name of the handler that the control's row sets for an event, the first if there are
// several. Empty for a widget that is not of this form or an event the row does not name.
QString MfxForm::handlerFor(const QWidget *w, const QString &event) const
{
    const MfxFormRow *r = rowOf(w);
    if (!r)
        return {};
    for (const auto &ev : r->events)
        if (ev.first == event)
            return ev.second;
    return {};
}

// The one way from any control to its handler. Callers fill in what belongs to the event, such as
// row, text or position; this adds the control, its name and index, and the event's name. False
// when detached, when no handler is named or bound, or when the handler said so.
bool MfxForm::fire(QWidget *w, const QString &event, MfxEvent &e) const
{
    if (!pHandlers)
        return false;
    const QString handler = handlerFor(w, event);
    if (handler.isEmpty())
        return false;
    const MfxFormRow *r = rowOf(w);
    e.control = w;
    e.name = r->name;
    e.index = r->index;
    e.event = event;
    return pHandlers->run(handler, e);
}

// Returning true keeps an event from the control, false lets it go on. For presses, keys and the
// wheel the handler decides; releases, focus, enter and leave go on whatever it returns.
bool MfxForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        // The columns share the room the list's rows have: it follows the list's size, and
        // narrows when a scroll bar comes with more rows.
        if (auto *list = qobject_cast<ListBoxBasic *>(w->parentWidget()); list && list->viewport() == w)
            applyColumnWidths(list);
        return false;
    case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(event);
        // Other buttons pass untouched, so the right button still opens the context menu.
        if (m->button() != Qt::LeftButton)
            return false;
        MfxEvent e;
        e.x = int(m->position().x());
        e.y = int(m->position().y());
        // Without a handler of its own, a picture inside a button presses that button. A picture
        // with a MouseDown handler runs that instead, and the button is not pressed.
        if (handlerFor(w, QStringLiteral("MouseDown")).isEmpty()) {
            if (auto *button = qobject_cast<QAbstractButton *>(w->parentWidget()); button && qobject_cast<MfxCanvas *>(w)) {
                button->click();
                return true;
            }
            return false;
        }
        return fire(w, QStringLiteral("MouseDown"), e);
    }
    case QEvent::MouseButtonRelease: {
        auto *m = static_cast<QMouseEvent *>(event);
        if (m->button() != Qt::LeftButton || handlerFor(w, QStringLiteral("MouseUp")).isEmpty())
            return false;
        MfxEvent e;
        e.x = int(m->position().x());
        e.y = int(m->position().y());
        fire(w, QStringLiteral("MouseUp"), e);
        return false;
    }
    case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(event);
        // In a move event button() names no button, so the held ones are asked for: a move with no
        // left button down is no drag.
        if (!(m->buttons() & Qt::LeftButton) || handlerFor(w, QStringLiteral("MouseDrag")).isEmpty())
            return false;
        MfxEvent e;
        e.x = int(m->position().x());
        e.y = int(m->position().y());
        fire(w, QStringLiteral("MouseDrag"), e);
        // A drag with a handler is taken over completely; the control does not act on the move
        // itself.
        return true;
    }
    case QEvent::Enter:
    case QEvent::Leave: {
        MfxEvent e;
        fire(w, event->type() == QEvent::Enter ? QStringLiteral("MouseEnter") : QStringLiteral("MouseExit"), e);
        return false;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(event);
        MfxEvent e;
        // Both Enter keys arrive as "\r", so a handler needs one comparison for them. The key code
        // is passed in value, for keys that have no text.
        e.text = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) ? QStringLiteral("\r") : k->text();
        e.value = k->key();
        return fire(w, QStringLiteral("KeyDown"), e);
    }
    case QEvent::FocusIn: {
        MfxEvent e;
        fire(w, QStringLiteral("GotFocus"), e);
        return false;
    }
    case QEvent::FocusOut: {
        MfxEvent e;
        fire(w, QStringLiteral("LostFocus"), e);
        return false;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        // A list's wheel events arrive at its viewport, which has no row; the list around it
        // stands in so that the handler is found.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w->parentWidget()); area && area->viewport() == w)
            w = area;
        if (handlerFor(w, QStringLiteral("MouseWheel")).isEmpty())
            return false;
        MfxEvent e;
        // A usual wheel notch is 120, so 240 gives 2 and -120 gives -1; a smaller step gives 0.
        // The horizontal part goes into x.
        e.value = wheel->angleDelta().y() / 120;
        e.x = wheel->angleDelta().x() / 120;
        return fire(w, QStringLiteral("MouseWheel"), e);
    }
    default:
        return false;
    }
}

// Finds the widget of a row under the rules of the current scope. A control on a page outside the
// scope's list is null even if it exists.
QWidget *MfxForm::lookup(int n) const
{
    const MfxFormRow &r = pOwnRows[size_t(n)];
    if (pScope && !pScope->pages.isEmpty() && !pScope->pages.contains(r.page))
        return nullptr;
    // Makes the page unless the scope holds pages back. The widget is read again afterwards and
    // can still be null: while Build runs, after Detach, or if onPageNeeded did not make the page.
    if (!pWidgets[size_t(n)] && (!pScope || pScope->build))
        needPage(r.page);
    return pWidgets[size_t(n)];
}

// Finding a control may make its whole page and run that page's Open handlers. Use made where this
// must not happen.
QWidget *MfxForm::control(const QString &name, int index) const
{
    const auto it = pByKey.constFind(key(name, index));
    return it == pByKey.constEnd() ? nullptr : lookup(*it);
}

// Looks only at what exists: it makes no page and ignores the scope.
QWidget *MfxForm::made(const QString &name, int index) const
{
    const auto it = pByKey.constFind(key(name, index));
    return it == pByKey.constEnd() ? nullptr : pWidgets[size_t(*it)];
}

// Gives the row from the table whether or not its control has been made, which Build relies on for
// its parent checks.
const MfxFormRow *MfxForm::tableRow(const QString &name, int index) const
{
    const auto it = pByKey.constFind(key(name, index));
    return it == pByKey.constEnd() ? nullptr : &pOwnRows[size_t(*it)];
}

QList<int> MfxForm::indexes(const QString &name) const
{
    const auto it = pByName.constFind(name);
    return it == pByName.constEnd() ? QList<int>() : it->keys();
}

const QList<QWidget *> &MfxForm::controls() const
{
    // Asking for all controls makes every page that can be made. The list returned is the cached
    // one, which a later Build or BuildPage empties, so it should not be held across those.
    for (int page = 0; page < int(pBuilt.size()); ++page)
        needPage(page);
    if (pOrder.isEmpty())
        pOrder = madeControls();
    return pOrder;
}

// With a page number it gives that page's controls, with a negative one those of all pages, in row
// order. Pages not made yet are left out and are not made for this.
QList<QWidget *> MfxForm::madeControls(int page) const
{
    QList<QWidget *> list;
    if (page >= 0) {
        if (size_t(page) < pPageRows.size())
            for (int n : pPageRows[size_t(page)])
                if (QWidget *w = pWidgets[size_t(n)])
                    list.append(w);
        return list;
    }
    list.reserve(qsizetype(pWidgets.size()));
    for (QWidget *w : pWidgets)
        if (w)
            list.append(w);
    return list;
}

const MfxFormRow *MfxForm::rowOf(const QWidget *control) const
{
    return pRows.value(control);
}

// Goes through control, so it may make the page and gives null where that finds nothing; tableRow
// answers without either.
const MfxFormRow *MfxForm::row(const QString &name, int index) const
{
    return rowOf(control(name, index));
}

// Covers the rows of pages not made yet too, so a handler left unbound is found before anyone
// opens its page. Each name is listed once.
QStringList MfxForm::unboundHandlers(const MfxHandlers &handlers) const
{
    QStringList missing;
    for (const MfxFormRow &r : pOwnRows)
        for (const auto &ev : r.events)
            if (!handlers.has(ev.second) && !missing.contains(ev.second))
                missing << ev.second;
    return missing;
}

// The reverse of the placing in makeRows: a control at 50, 30 in a parent at 200, 100 gives 250,
// 130. Null gives an empty rectangle.
QRect MfxForm::windowRect(const QWidget *control) const
{
    if (!control)
        return {};
    const QPoint at = control->parentWidget() == pRoot || !control->parentWidget()
                          ? control->pos()
                          : control->parentWidget()->mapTo(pRoot, control->pos());
    return QRect(at, control->size());
}

void MfxForm::setWindowRect(QWidget *control, const QRect &rect)
{
    if (!control)
        return;
    QWidget *parent = control->parentWidget();
    const QPoint origin = !parent || parent == pRoot ? QPoint() : parent->mapTo(pRoot, QPoint());
    // Sizes below zero are shown as zero.
    const QSize before = control->size();
    control->setGeometry(rect.left() - origin.x(), rect.top() - origin.y(), std::max(0, rect.width()),
                         std::max(0, rect.height()));
    // Moving a control leaves the room for its caption as it was, so only a new size calls for
    // fitting again.
    if (control->size() != before)
        fitCaption(control);
}

// This and the three setters below read the window rectangle, change one side and set it again.
// Moving keeps the size, and sizing keeps the top left corner. A null control is ignored.
void MfxForm::setLeft(QWidget *control, int left)
{
    QRect r = windowRect(control);
    r.moveLeft(left);
    setWindowRect(control, r);
}

void MfxForm::setTop(QWidget *control, int top)
{
    QRect r = windowRect(control);
    r.moveTop(top);
    setWindowRect(control, r);
}

void MfxForm::setWidth(QWidget *control, int width)
{
    QRect r = windowRect(control);
    r.setWidth(width);
    setWindowRect(control, r);
}

void MfxForm::setHeight(QWidget *control, int height)
{
    QRect r = windowRect(control);
    r.setHeight(height);
    setWindowRect(control, r);
}

QString MfxForm::captionOf(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    const auto *button = label ? nullptr : qobject_cast<const QAbstractButton *>(w);
    if (label || button) {
        // A caption shown on lines of the fitting's making is the text it was given.
        const QString shown = label ? label->text() : button->text();
        // Only a text with a line break can be one the fitting made, so other captions are
        // returned without looking further.
        if (shown.contains(u'\n')) {
            const QStringList lines = w->property(kLinesProperty).toStringList();
            // The stored pair counts only while its second text is the one on show. Given "Read
            // all values" and shown as "Read all\nvalues", the first is returned; if the text has
            // been replaced since, the old pair is ignored.
            if (lines.size() == 2 && lines.at(1) == shown)
                return lines.at(0);
        }
        return shown;
    }
    if (auto *group = qobject_cast<const QGroupBox *>(w))
        return group->title();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    if (auto *combo = qobject_cast<const QComboBox *>(w)) {
        QStringList rows;
        for (int i = 0; i < combo->count(); ++i)
            rows << combo->itemText(i);
        return rows.join(u'\n');
    }
    if (auto *list = qobject_cast<const ListBoxBasic *>(w)) {
        QStringList rows;
        // Only the first column counts as the caption.
        for (int i = 0; i < list->RowCount(); ++i)
            rows << list->Cell(i, 0);
        return rows.join(u'\n');
    }
    return {};
}

void MfxForm::setCaption(QWidget *w, const QString &text)
{
    if (putCaption(w, text))
        fitCaption(w);
}

// Asks whether the control itself was hidden, whatever its parents are: isVisible would say no for
// everything on a page not shown. Qt also marks widgets never shown as hidden, so the mark counts
// only along with an explicit show or hide.
bool MfxForm::ownVisible(const QWidget *w)
{
    return !(w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->testAttribute(Qt::WA_WState_Hidden));
}

// Qt sets this attribute only on a widget disabled by its own call, so a control inside a disabled
// group box still counts as enabled.
bool MfxForm::ownEnabled(const QWidget *w)
{
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// Gives the size the control was given, not the smaller one it may show. 0 means that it has none
// of its own: it follows its parent, or its font was made only for fitting, or its font is not
// sized in pixels.
int MfxForm::textSize(const QWidget *w)
{
    if (!w->testAttribute(Qt::WA_SetFont))
        return 0;
    if (w->property(kFittedProperty).toBool())
        return 0;
    const QVariant given = w->property(kTextSizeProperty);
    return given.isValid() ? given.toInt() : std::max(0, w->font().pixelSize());
}

void MfxForm::setTextSize(QWidget *w, int size)
{
    putTextSize(w, size);
    fitCaption(w);
}

void MfxForm::fitCaption(QWidget *w)
{
    // Labels and buttons with a text size of their own; a group box's font would reach the
    // controls inside it, so group boxes keep theirs.
    if (!w || (!qobject_cast<QLabel *>(w) && !qobject_cast<QAbstractButton *>(w)) || qobject_cast<QToolButton *>(w))
        return;
    auto *label = qobject_cast<QLabel *>(w);
    if (label && (label->textFormat() == Qt::RichText || !label->pixmap().isNull()))
        return;
    // A control without a size of its own shows its parent's; it gets one only while its
    // caption needs a smaller size or lines. A font set elsewhere is left alone.
    const QVariant given = w->property(kTextSizeProperty);
    // Three cases follow: a size of its own (own), a font made by an earlier fitting (fitted), or
    // neither. In the last case a font already set on the control came from elsewhere and ends the
    // method.
    const bool own = given.isValid() && given.toInt() > 0;
    const bool fitted = !own && w->property(kFittedProperty).toBool();
    if (!own && !fitted && w->testAttribute(Qt::WA_SetFont))
        return;
    QFont f = own || !w->parentWidget() ? w->font() : w->parentWidget()->font();
    const int wanted = own ? given.toInt() : f.pixelSize();
    // A font sized in points reports -1 pixels, which leaves nothing to fit to.
    if (wanted <= 0)
        return;
    // A caption set on lines shows as given again before it is fitted anew.
    auto *button = label ? nullptr : qobject_cast<QAbstractButton *>(w);
    const QString caption = captionOf(w);
    const bool onLines = (label ? label->text() : button->text()) != caption;
    if (onLines) {
        if (label)
            label->setText(caption);
        else
            button->setText(caption);
    }
    f.setPixelSize(wanted);
    if (CaptionFits(w, f)) {
        // Whole on one line in the size it was given.
        if (onLines)
            w->setProperty(kLinesProperty, QVariant());
        MarkTextFitted(w, QString());
        if (!own) {
            if (fitted) {
                w->setProperty(kFittedProperty, QVariant());
                // An empty font gives up the control's own one, so it follows its parent's size
                // again, including later changes.
                w->setFont(QFont());
            }
            return;
        }
        // The font is set only if it differs, which spares the control a needless font change and
        // repaint.
        if (f.pixelSize() != w->font().pixelSize() || !w->testAttribute(Qt::WA_SetFont))
            w->setFont(f);
        return;
    }
    // Else the one rule of every window: on the lines of the one line breaker where the control
    // is tall enough, or smaller, down to the smallest readable size, and whole as its tool tip;
    // a control without a size of its own from its parent's font as it is now.
    if (!own) {
        // A font from an earlier fitting may be too small or outdated, so fitting starts again
        // from the parent's present one. A control fitted for the first time is marked instead, so
        // that its new font is not taken for one set elsewhere.
        if (fitted)
            w->setFont(f);
        else
            w->setProperty(kFittedProperty, true);
    }
    FitCaptionOnLines(w, wanted, caption);
    const QString shown = label ? label->text() : button->text();
    // Given and shown text are stored together so that captionOf can return the first. If the
    // caption now stands as given, the old pair is removed.
    if (shown != caption)
        w->setProperty(kLinesProperty, QStringList{caption, shown});
    else if (onLines)
        w->setProperty(kLinesProperty, QVariant());
}

// Writes one line a control with its values separated by tabs, making the page first if needed.
// Positions are those in the window, and visibility and enabling are the control's own, so the
// result does not depend on which page is on show.
QString MfxForm::LayoutDump(int page) const
{
    needPage(page);
    QString out;
    for (QWidget *w : madeControls(page)) {
        // Never null here: makeRows enters a widget and its row together.
        const MfxFormRow *r = rowOf(w);
        const QRect rect = windowRect(w);
        QString parent = r->parent;
        if (r->parentIndex != kNoIndex)
            parent += u'$' + QString::number(r->parentIndex);
        out += r->displayName() + u'\t' + parent + u'\t' + QString::number(rect.left()) + u'\t' +
               QString::number(rect.top()) + u'\t' + QString::number(rect.width()) + u'\t' +
               QString::number(rect.height()) + u'\t' + QString::number(int(ownVisible(w))) + u'\t' +
               QString::number(int(ownEnabled(w))) + u'\t' + QString::number(textSize(w)) + u'\t' +
               mfxform::Escape(captionOf(w)) + u'\n';
    }
    return out;
}
