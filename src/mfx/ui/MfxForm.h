#pragma once
// The builder of the mfx window's form: makes the Qt controls from the rows of the form tables
// (the table format is described in mfx/form/MfxFormTable.h), finds them again by name and
// index, binds their events to handlers by name, and dumps the layout of a page.
//
// Coordinates in the tables and in every function here are window coordinates (the content
// area of the window); each control is placed relative to its parent by the builder.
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
    void bind(const QString &name, MfxHandler handler) { pHandlers.insert(name, std::move(handler)); }
    bool has(const QString &name) const { return pHandlers.contains(name); }
    // Runs a handler; false when there is none.
    bool run(const QString &name, MfxEvent &event) const;

private:
    QHash<QString, MfxHandler> pHandlers;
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

    // Builds the controls of the rows in order. Rows with a fault (unknown parent, a name and
    // index twice) are left out and described in errors().
    void Build(const QList<MfxFormRow> &rows);
    const QStringList &errors() const { return pErrors; }

    QWidget *root() const { return pRoot; }
    MfxPagePanel *pagePanel() const { return pPagePanel; }

    // The control of that name (and member index); nullptr when there is none.
    QWidget *control(const QString &name, int index = kNoIndex) const;
    template <class T>
    T *get(const QString &name, int index = kNoIndex) const
    {
        return qobject_cast<T *>(control(name, index));
    }
    // The member indexes of a name in ascending order (empty for an unknown name).
    QList<int> indexes(const QString &name) const;
    // Every control in creation order.
    const QList<QWidget *> &controls() const { return pOrder; }
    // The table row a control was made from; nullptr for a widget of no row.
    const MfxFormRow *rowOf(const QWidget *control) const;
    const MfxFormRow *row(const QString &name, int index = kNoIndex) const;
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

    // The text of a control as its caption: label and button text, group box title, text field
    // text, the rows of a list or pop-up menu separated by line feeds.
    static QString captionOf(const QWidget *control);
    static void setCaption(QWidget *control, const QString &text);
    // The control's own visible and enabled settings (not those inherited from its parents).
    static bool ownVisible(const QWidget *control);
    static bool ownEnabled(const QWidget *control);
    // The text size a control was given (in pixels), 0 for controls without a size of their
    // own. A label's or button's caption that does not fit its control at that size is shown
    // in the largest smaller size that fits (fitCaption, run whenever the caption, the text size
    // or the control's size changes).
    static int textSize(const QWidget *control);
    static void setTextSize(QWidget *control, int size);
    static void fitCaption(QWidget *control);

    // One line per control of a page (page as the tables count it: 0 for the controls off the
    // page panel), in creation order: name[index], parent, left, top, width, height, visible,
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

    QWidget *pRoot;
    const MfxHandlers *pHandlers;
    MfxPagePanel *pPagePanel = nullptr;
    QHash<QString, QWidget *> pByKey;
    QHash<QString, QMap<int, QWidget *>> pByName;
    QHash<const QWidget *, const MfxFormRow *> pRows;
    QList<QWidget *> pOrder;
    std::deque<MfxFormRow> pOwnRows;   // rows given to Build (kept, so rowOf stays valid)
    QStringList pErrors;
};
