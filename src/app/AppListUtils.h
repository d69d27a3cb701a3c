#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class ListRows;
class QMenu;
class QMouseEvent;
class QScrollBar;
class QWidget;

// Shared list and edit utilities: list clipboard and selection actions, contextual menus, number and text conversions, waits, and finding or creating loco and sensor-list windows.
// App inherits this class, so its members are called as App::get().Member(...).
class AppListUtils
{
public:
    // ---- Number and text conversions (AppListUtilsConversions.cpp) ----
    // None keeps state or reports anything: every input gives a defined result.

    // Hexadecimal text to a number. One marker is removed ("0x" before, at least three
    // characters in all; "hex", "&xh", "xh" or "h" after; "hex", "&h", "xh", "hx" or "h"
    // before; any letter case), then the hex digits from the start of the rest are read up to
    // the first other character. No digit gives 0; a value beyond the 64-bit range gives the
    // largest 64-bit value.
    static qint64 HexToInt(const QString &text);
    // The same with the base-2 markers ("0b", "bin", "&xb", "xb", "b", "&b", "bx") and digits.
    static qint64 BinToInt(const QString &text);
    // Like HexToInt, but false when no digit is read or the value is beyond the 64-bit range.
    static bool gmTryHexToInt(const QString &text, qint64 *value);
    // Upper-case hex (base-2) digits of the value (a negative one as its 64-bit pattern), with
    // zeros prepended up to `width`; never cut.
    static QString HexFormat(qint64 value, qint64 width);
    static QString BinFormat(qint64 value, qint64 width);
    // Not empty and only 0-9.
    static bool gmIsNumerical(const QString &text);
    // Not empty and only 0-9, A-F, a-f.
    static bool gmIsHexNumerical(const QString &text);
    // "0x" + hex digits, hex digits + "h", or hex digits + "hex" (any letter case).
    static bool gmIsHexCoded(const QString &text);
    // A decoder address from text such as "DCC 3", "mfx 0x10", "SX 12", "MM 80", "4000h" or
    // "12": a protocol word ("DCC" base 0xC000, "MFX" 0x4000, "SX" 0x800, "MM" 0) counts only
    // as a separate leading token (followed by a blank or a digit) or a trailing one (after a
    // blank); blanks are dropped; the rest is read as hex when it carries a hex marker, else
    // as the decimal number after any leading non-digits. -1 when no number is found, when the
    // number is negative or when it does not fit. `code` is not used.
    static qint64 StringToAddress(const QString &text, qint64 code);
    // The text without any occurrence of the separator (letter case ignored).
    static QString RemoveAllFields(const QString &text, const QString &separator);
    // Exactly 2n upper-case hex digits: the text's UTF-8 bytes, cut at a character boundary so
    // they fit in n bytes, padded with zero bytes. Empty for n of 0 or less (or absurdly large).
    static QString gmText2UTF8Hexed(const QString &text, qint64 byteCount);
    // Replaces the byte at 1-based `position` by all of `insert`, padding with zero bytes first
    // when the string is shorter. A position beyond 16 MiB leaves the string unchanged.
    static QByteArray gmSetMidB(const QByteArray &bytes, qint64 position, const QByteArray &insert);
    static bool gmIsLeapYear(qint64 year);

    // A list cell read as a number for sorting: a decimal or hex-coded text whose value fits in
    // 64 bits. False for anything else (which sorts as text).
    static bool gmCellNumber(const QString &text, qint64 *value);
    // Orders two cell texts: numbers before texts, numbers by value, texts ignoring letter
    // case. A strict weak order, so every sort behaves.
    static int gmCompareCells(const QString &a, const QString &b);
    // A byte cell's value: a whole decimal number 0..255 (blanks around it allowed). False for
    // anything else, which must be refused rather than written.
    static bool gmByteFromText(const QString &text, int *value);

    // ---- List clipboard and selection actions (AppListUtilsClipboard.cpp) ----
    // An absent list makes every action do nothing. Clipboard text: cells separated by Tab; a
    // copy of one row has no line end; a copy of several rows ends every row with CR LF.

    // Every row selected (or none), one selection change however long the list.
    void gmSelectAllListboxEntries(ListRows *list, bool state);
    void gmSelectAllAction(ListRows *list);
    // Select all, and later copies of several rows begin with the heading line.
    void gmSelectAllWithHeaderAction(ListRows *list);
    void gmDeSelectAllAction(ListRows *list);
    // Copy (true, false), Cut (true, true) or Clear (false, true). Several selected rows go run
    // by run, a run of adjacent rows in one removal.
    void gmEditCutCopyClearAction(ListRows *list, bool copy, bool remove);
    void gmEditCopyListBoxAction(ListRows *list);
    void gmEditClearListBoxAction(ListRows *list);
    void gmEditPasteListBoxAction(ListRows *list);
    // The text a copy puts on the clipboard (empty when it would copy nothing).
    QString gmListCopyText(const ListRows *list) const;
    // Paste of a given text, as Paste does with the clipboard's.
    void gmPasteText(ListRows *list, const QString &text);

    // ---- Contextual menus, contextual clicks, canvas scrolling (ui/AppListUtilsMenus.cpp) ----
    // Entries are captioned like the application's Edit menu items at the moment the menu is
    // built; a chosen entry is recognised by its text. A separator is a separator line.

    // Cut, Copy, Clear (cut and clear only when asked), Select all and Deselect all, as the
    // list's rows and selection allow; nothing for a list without rows or an absent menu.
    void SetupContextualMenuEditCutCopyClearSelect(QMenu *menu, const ListRows *list,
                                                   bool cutAndClear, bool separatorBefore,
                                                   bool separatorAfter) const;
    // Zoom in, Zoom out and Default zoom.
    void SetupContextualMenuView(QMenu *menu) const;
    // Leaves the menu unchanged.
    void SetupContextualMenuVerticalSep(QMenu *menu, bool flag) const;
    // The current caption of an item of the application's menu bar (its design caption while
    // the menu bar does not have the item).
    QString gmMenuItemCaption(const QString &itemName) const;
    // True while a contextual (right-button) mouse press is being handled.
    bool gmIsContextualClick() const;
    bool gmIsContextualClick(const QMouseEvent &event) const;
    // Moves a canvas's content (and the controls on it) to follow a vertical scroll bar; the
    // new offset, which the caller passes back as `last` next time. 0 without canvas or bar.
    qint64 gmScrollCanvas(QWidget *canvas, QScrollBar *bar, qint64 total, qint64 last) const;
    // ---- Loco window registry and sensor-list windows (AppListUtilsWindows.cpp, and
    //      ui/AppListUtilsWindowsUi.cpp for what creates and shows windows) ----

    // The slots and entries themselves are the menu registries (App::locoWindowSlots,
    // App::sensorListEntries); these operations find, make and register the windows in them.

    // Makes a new loco window (not shown yet); set by the loco window's side. nullptr refuses.
    std::function<QObject *()> NewControlLocoWindow;
    // Makes a new keyboard window a sensor list of `deviceId` and shows it; with a ZazuD88 UID
    // text it also links the window to that module and asks it for its real device id. Set
    // by the keyboard window's side; nullptr refuses.
    std::function<QObject *(qint64 deviceId, const QString &zazuD88Uid)> NewSensorListWindow;
    // The same for a list that a sensor report opens: made at once, shown on the next turn of
    // the event loop. When not set, NewSensorListWindow makes it.
    std::function<QObject *(qint64 deviceId)> NewReportedSensorListWindow;

    // A new loco window in the lowest free slot, shown and in front; nullptr when
    // gControlFensterMax loco windows are open, or when no window can be made.
    QObject *NeuesControlLocoFenster();
    // The open loco window of a loco UID (the lowest slot when several), else nullptr.
    QObject *GetControlLocoWindow(qint64 uid) const;
    // 6, plus one per window of the program (hidden ones too) and per pop-up menu on it.
    qint64 GetNumberOfPopupMenus() const;
    // The loco window's side: its loco's name goes into its slot's caption; when it closes,
    // its slot reads "empty window", is hidden and is free again.
    void SetControlLocoItemCaption(QObject *window, const QString &name);
    void ControlLocoWindowClosed(QObject *window);

    // The sensor list of a device id: the open one (hidden ones too), else a new one put into
    // the matching entry or a new entry. Only sensor lists count, and their number is capped,
    // so nullptr when the cap is reached or no window can be made.
    QObject *FindSensorListWindow(qint64 deviceId);
    // The creation step of FindSensorListWindow (the reply routes call it for new devices).
    QObject *CreateSensorListWindow(qint64 deviceId);
    // The menu handler of the sensor-list entries: shows the entry's window, making it first
    // when the entry has none; true in every case.
    bool _ComSensorListMenuItem_Action(qint64 index);
    // Keys of a sensor-list caption: the number after the first "#", its text, the number
    // between "(" and ")", and the text between "0x" and the next blank.
    static QString gmCaptionHashText(const QString &caption);
    static qint64 gmCaptionHashNumber(const QString &caption);
    static qint64 gmCaptionBracketNumber(const QString &caption);
    static QString gmCaptionZazuD88Uid(const QString &caption);
    // Hands the reply routes the way to create sensor lists (done by the constructor).
    void InstallWindowRoutes();

private:
    // Keeps the reply routes' loco windows in slot order.
    void SyncLocoWindowRoutes();
};
