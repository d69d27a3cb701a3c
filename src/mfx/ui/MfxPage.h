#pragma once
// The code of one page (or a few pages) of the mfx window. The form tables make the controls;
// a page class binds the handlers its rows name, empties and fills its controls, lays them out
// for the window size and re-captions them. The window owns one object of each page class (the
// list is in MfxPages.cpp) and calls these in page order.
#include <QList>
#include <QString>

class ListRows;
struct MfxPageCall;
struct MfxPageValue;
class MfxForm;
class MfxHandlers;
class WindowMfxProgramming;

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
    // Binds the focus and contextual-menu handlers of a list of this page ("<list>_GotFocus",
    // "<list>_ConstructContextualMenu", "<list>_ContextualMenuAction"): the list becomes the
    // one the Edit commands act on, its menu offers Copy, Clear, Cut and the selection items,
    // and a chosen item runs as the window's command.
    void BindListMenu(MfxHandlers &h, const QString &list);

    WindowMfxProgramming &w;
};
