#pragma once
// The builder of the mfx window's form: makes the Qt controls from the rows of the form tables
// (the table format is described in mfx/form/MfxFormTable.h), finds them again by name and
// index, binds their events to handlers by name, and dumps the layout of a page.
//
// Coordinates in the tables and in every function here are window coordinates (the content
// area of the window); each control is placed relative to its parent by the builder.
//
// The controls off the page panel are made by Build; a page's controls are made when the page is
// first shown or a lookup meets one of them (onPageNeeded decides what else comes with it), so a
// window pays only for the pages its user opens. A Scope holds such lookups back for passes over
// the whole window (layout, texts, text size), which then touch only the controls made.
//
// Adding a page: write resources/mfx/pageNN-<name>.tsv (NN: the page number from 00, as the
// navigation list counts), with the page's canvas on "PagePanelCV" and page NN+1, then its
// controls; register the handlers its events name in the page's MfxPage class (see MfxPage.h).
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

#include "mfx/form/MfxFormTable.h"

class QMenu;
class QPainter;

// One event of a control, as a handler receives it.
struct MfxEvent
{
    QWidget *control = nullptr;
    QString name;                       // the control's name
    int index = MfxFormRow::kNoIndex;   // its member index
    QString event;                      // "Action", "MouseDown" ...
    int x = 0, y = 0;                   // mouse position in control coordinates
    int row = -1, column = -1;          // list events
    int value = 0;                      // wheel steps, slider values
    QString text;                       // key text, chosen menu item's caption
    QMenu *menu = nullptr;              // ConstructContextualMenu: the menu to fill
    QObject *item = nullptr;            // ContextualMenuAction: the chosen QAction
    QPainter *painter = nullptr;        // Paint, CellBackgroundPaint
    QRect rect;                         // CellBackgroundPaint: the cell
};

// Handlers by name. A handler returns true when it has handled the event (for a key: the key is
// kept from the field; for a mouse click: the click is taken; for a contextual menu: it shows).
using MfxHandler = std::function<bool(MfxEvent &)>;
class MfxHandlers
{
public:
    void bind(const QString &name, MfxHandler handler)
    {
        if (!pKeep || !pHandlers.contains(name))
            pHandlers.insert(name, std::move(handler));
    }
    bool has(const QString &name) const { return pHandlers.contains(name); }
    // Runs a handler; false when there is none.
    bool run(const QString &name, MfxEvent &event) const;
    // While on, bind keeps the handlers bound already (binding again only wires new controls).
    void keepBound(bool on) { pKeep = on; }

private:
    QHash<QString, MfxHandler> pHandlers;
    bool pKeep = false;
};

// The page panel: pages of the same size stacked on each other, one shown.
class MfxPagePanel : public QWidget
{
    Q_OBJECT
public:
    explicit MfxPagePanel(QWidget *parent = nullptr);
    void SetPanelCount(int count);
    int PanelCount() const { return int(pPages.size()); }
    QWidget *page(int number) const { return number >= 0 && number < pPages.size() ? pPages.at(number) : nullptr; }
    int Value() const { return pValue; }
    // Shows another page and raises Change (also when set from code).
    void SetValue(int value);
    // Asked for a page (counted from 0) just before it is shown.
    std::function<void(int)> onShowing;

signals:
    void Change();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<QWidget *> pPages;
    int pValue = -1;
};

// A plain canvas: draws its backdrop picture (if any) and lets the window paint on it.
class MfxCanvas : public QWidget
{
    Q_OBJECT
public:
    explicit MfxCanvas(QWidget *parent = nullptr);
    QImage backdrop;
    // Fills the backdrop with copies of a picture side by side from the left.
    void FillBackdrop(const QImage &tile);
    std::function<void(QPainter &)> onPaint;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The busy indicator: a small turning wheel while it is shown.
class MfxProgressWheel : public QWidget
{
    Q_OBJECT
public:
    explicit MfxProgressWheel(QWidget *parent = nullptr);
    int step() const { return pStep; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    int pTimer = 0;
    int pStep = 0;
};

class MfxForm : public QObject
{
    Q_OBJECT
public:
    static constexpr int kNoIndex = MfxFormRow::kNoIndex;
    static constexpr int kDefaultTextSize = 12;

    // `root` is the window's content area; the controls become its descendants. `handlers` are
    // looked up when an event comes, so handlers may be bound after the build.
    MfxForm(QWidget *root, const MfxHandlers *handlers, QObject *parent = nullptr);

    // Takes the rows and makes the controls off the page panel (page 0), in order; the pages'
    // controls follow when needed (BuildPage). Rows with a fault (unknown parent, a name and
    // index twice) are left out and described in errors().
    void Build(const QList<MfxFormRow> &rows);
    const QStringList &errors() const { return pErrors; }

    // Makes the controls of a page (as the tables count pages: 1 for the panel's page 0) in
    // table order; nothing when they are made.
    void BuildPage(int page);
    bool IsBuilt(int page) const { return page >= 0 && page < int(pBuilt.size()) && pBuilt[size_t(page)]; }
    // Asked when a lookup meets a control of a page not made yet, and before such a page is
    // shown; it must make that page (BuildPage). Without it the form makes the page itself.
    std::function<void(int page)> onPageNeeded;
    // Runs no handler and makes no page any more (the window is going).
    void Detach();

    // While a Scope lives, lookups make no page: a control not made is not found. With pages
    // given, only the controls of those pages are found (a scope without pages keeps those of
    // the scope around it). A scope that builds restores plain lookups.
    class Scope
    {
    public:
        explicit Scope(const MfxForm &form, QList<int> pages = {}, bool build = false);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        friend class MfxForm;
        const MfxForm &f;
        QList<int> pages;
        bool build;
        const Scope *outer;
    };

    QWidget *root() const { return pRoot; }
    MfxPagePanel *pagePanel() const { return pPagePanel; }

    // The control of that name (and member index); nullptr when there is none. A control of a
    // page not made yet makes the page (unless a Scope holds that back).
    QWidget *control(const QString &name, int index = kNoIndex) const;
    template <class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return qobject_cast<T *>(control(name, index));
    }
    // The control if it is made, whatever page it is on; makes nothing.
    QWidget *made(const QString &name, int index = kNoIndex) const;
    // The member indexes of a name in ascending order (empty for an unknown name).
    QList<int> indexes(const QString &name) const;
    // Every control in table order (the pages not made yet are made).
    const QList<QWidget *> &controls() const;
    // The controls made, in table order; those of one page when a page is given.
    QList<QWidget *> madeControls(int page = -1) const;
    // The table row a control was made from; nullptr for a widget of no row.
    const MfxFormRow *rowOf(const QWidget *control) const;
    const MfxFormRow *row(const QString &name, int index = kNoIndex) const;
    // The row of a name and index, made or not; nullptr for none.
    const MfxFormRow *tableRow(const QString &name, int index = kNoIndex) const;
    // Handler names the tables name that `handlers` does not have.
    QStringList unboundHandlers(const MfxHandlers &handlers) const;
    // Runs the handler the control's row binds to `event` as the event itself would (control,
    // name, index and event of `e` are filled in); false when there is none or it declined.
    bool Raise(QWidget *control, const QString &event, MfxEvent &e) const { return fire(control, event, e); }

    // Geometry in window coordinates.
    QRect windowRect(const QWidget *control) const;
    void setWindowRect(QWidget *control, const QRect &rect);
    void setLeft(QWidget *control, int left);
    void setTop(QWidget *control, int top);
    void setWidth(QWidget *control, int width);
    void setHeight(QWidget *control, int height);

    // The text of a control as its caption: label and button text (as given, not as the
    // fitting set it on lines), group box title, text field text, the rows of a list or
    // pop-up menu separated by line feeds.
    static QString captionOf(const QWidget *control);
    static void setCaption(QWidget *control, const QString &text);
    // The control's own visible and enabled settings (not those inherited from its parents).
    static bool ownVisible(const QWidget *control);
    static bool ownEnabled(const QWidget *control);
    // The text size a control was given (in pixels), 0 for controls without a size of their
    // own. A label's or button's caption that does not fit its control at that size is shown
    // in the largest smaller size that fits (fitCaption, run whenever the caption, the text size
    // or the control's size changes), by the one rule of every window (FitCaptionOnLines): on
    // the lines of the one line breaker where the control is tall enough for them, else smaller,
    // never below kSmallestReadablePixels; a caption set on lines stays the text given
    // (captionOf). A caption shown smaller, on lines the fitting made, or still cut, shows whole
    // as its tool tip (CaptionFit.h).
    static int textSize(const QWidget *control);
    static void setTextSize(QWidget *control, int size);
    static void fitCaption(QWidget *control);

    // One line per control of a page (page as the tables count it: 0 for the controls off the
    // page panel; the page is made), in table order: name[index], parent, left, top, width, height, visible,
    // enabled, text size and caption, separated by TAB; the caption escaped as in the tables.
    QString LayoutDump(int page) const;

    // Re-applies a list's column widths ("*" shares the rest, a number is pixels, 0 and -1 hide
    // the column) for its current width.
    void applyColumnWidths(QWidget *list) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *create(const MfxFormRow &r, QWidget *parent);
    void apply(const MfxFormRow &r, QWidget *w);
    void wire(const MfxFormRow &r, QWidget *w);
    bool fire(QWidget *w, const QString &event, MfxEvent &e) const;
    QString handlerFor(const QWidget *w, const QString &event) const;
    static QString key(const QString &name, int index);
    // Makes the controls of rows (row numbers in table order), with their keyboard order.
    void makeRows(const std::vector<int> &rows);
    void needPage(int page) const;
    QWidget *lookup(int row) const;

    QWidget *pRoot;
    const MfxHandlers *pHandlers;
    MfxPagePanel *pPagePanel = nullptr;
    std::deque<MfxFormRow> pOwnRows;          // rows given to Build (kept, so rowOf stays valid)
    std::vector<QWidget *> pWidgets;          // the control of each row; nullptr until made
    std::vector<std::vector<int>> pPageRows;  // row numbers of each page
    std::vector<bool> pBuilt;                 // pages made
    QHash<QString, int> pByKey;               // row number by key
    QHash<QString, QMap<int, int>> pByName;   // row numbers by name and index
    QHash<const QWidget *, const MfxFormRow *> pRows;
    mutable QList<QWidget *> pOrder;          // controls(), once every page is made
    const Scope *pScope = nullptr;
    int pPanelCount = -1;                     // pages of the page panel (-1: no panel row yet)
    bool pBuilding = false;                   // Build runs: a page asked for waits for its end
    QList<int> pPagesAsked;
    bool pDetached = false;
    QStringList pErrors;
};
