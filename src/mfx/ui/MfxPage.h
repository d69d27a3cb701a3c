#pragma once
// The code of one page (or a few pages) of the mfx window. The form tables make the controls;
// a page class binds the handlers its rows name, empties and fills its controls, lays them out
// for the window size and re-captions them. The window owns one object of each page class (the
// list is in MfxPages.cpp) and calls these in page order.
#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

class ListRows;
struct MfxPageCall;
struct MfxPageValue;
class MfxForm;
class MfxHandlers;
class WindowMfxProgramming;

// What the contextual menu of a list, or of a curve drawn from a list, offers.
struct MfxListMenu
{
    enum Edit {
        CutCopyClearSelect,   // the list's own entries: cut, copy, clear, select all, deselect all
        CopyClearSelect,      // copy [, copy special], clear for a selection; select all
                              // [, deselect all] [, copy as a sequence] for a list with rows
        CopyGraphic,          // a curve: copy of the graphic
    };
    Edit edit = CutCopyClearSelect;
    bool copySpecial = false;
    bool copyAsSequence = false;
    bool view = false;        // the zoom entries, after a separator when anything stands above
    QString list;             // the list a chosen entry acts on, at the control's own member
                              // index; empty: the control itself (then focus makes it the
                              // list the Edit commands act on, too)
};

class MfxPage
{
public:
    explicit MfxPage(WindowMfxProgramming &window) : w(window) {}
    virtual ~MfxPage() = default;
    MfxPage(const MfxPage &) = delete;
    MfxPage &operator=(const MfxPage &) = delete;

    // Binds the handlers named in the page's table rows (MfxHandlers::bind).
    virtual void BindHandlers(MfxHandlers &) {}
    // The window opens (InitWindow): build the page's lists and empty its values.
    virtual void InitPage() {}
    // The window's size changed (AdjustControlsToWindowSize): width and height of the content
    // area. Runs for every page on every resize, shown or not.
    virtual void Layout(int /*windowWidth*/, int /*windowHeight*/) {}
    // Texts for App::gLanguage (AdjustToLanguage).
    virtual void AdjustToLanguage() {}
    // A read answer of the window's engine, routed to its receiver (MfxPageValue::receiver);
    // every page gets every value and takes those of its receivers.
    virtual void PageValue(const MfxPageValue &) {}
    // A read of count indexes of cv from index ended without all its bytes (lost, answered
    // without a value, cancelled): what shows those bytes must not look read.
    virtual void PageReadFailed(qint64 /*cv*/, qint64 /*index*/, qint64 /*count*/) {}
    // An enabling call of the structure walk (which groups the decoder has); every page gets
    // every call and takes its own kinds.
    virtual void PageCall(const MfxPageCall &) {}
    // A structure list of the engine's model changed: -3 root description, -2 group offsets,
    // -1 root elements, 0..13 the directory of that block.
    virtual void StructureChanged(int /*list*/) {}
    // A structure read starts with "clear all values" ticked: empty the page's values (by
    // default as at opening, InitPage).
    virtual void ClearValues() { InitPage(); }
    // Whether the short way (a walk from fixed group offsets) empties this page's values when
    // "clear all values" is ticked; the telemetry, energy, SUSI and function mapping pages and
    // the structure lists keep theirs.
    virtual bool ClearedByShortWay() const { return true; }
    // Clear and Cut: the list the page's own clearing acts on for this page and focussed list
    // (nullptr when the page has no such rule; the window then removes the focussed list's
    // selected rows), and that clearing of the selected rows.
    virtual ListRows *ClearTarget(int /*page*/, ListRows * /*focus*/) const { return nullptr; }
    virtual void ClearSelectedRows(ListRows * /*target*/) {}
    // Select all and Deselect all: the lists they act on for this page and focussed list
    // (empty when the page has no such rule).
    virtual QList<ListRows *> SelectTargets(int /*page*/, ListRows * /*focus*/) const { return {}; }
    // The CV and index offset that a list of this page stands for, for the CV-list export.
    // False when the list is none of this page's.
    virtual bool ListCVMapping(const ListRows *, qint64 * /*cv*/, qint64 * /*indexOffset*/) const
    {
        return false;
    }

protected:
    using ListMenu = MfxListMenu;
    // Binds "<control>_ConstructContextualMenu" and "<control>_ContextualMenuAction" (and, for a
    // list, "<control>_GotFocus"): a chosen entry runs as the window's command on the list.
    void BindListMenu(MfxHandlers &h, const QString &control, const ListMenu &menu = ListMenu());
    // A value list and the curve drawn from it (speed table, servo): the list's menu offers the
    // edit entries with copy special and copy as a sequence, the curve's the copy of its graphic;
    // both end in the zoom entries and act on the list.
    void BindCurveListMenus(MfxHandlers &h, const QString &list, const QString &curve);

    WindowMfxProgramming &w;
    // The context of the page's own connections to its controls: they end with the page, so a
    // control that outlives it (while the window goes) reaches no page.
    QObject pLife;
};
