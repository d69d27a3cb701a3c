#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "app/FilledOnFirstRead.h"
#include "platform/PopupMenu.h"

// Function-icon and symbol tables: the function-icon catalogue and its number mappings, accessory icons, loco-icon search paths.
// App inherits this class, so its members are called as App::get().Member(...).
class AppIcons
{
public:
    // ---- Function-icon catalogue and the function icon tables ----

    // Number of ";"-separated names in the catalogue name list, and the slots taken at most.
    static constexpr int kCatalogueSlots = 320;
    static constexpr int kIconWidth = 34;
    static constexpr int kIconHeight = 16;
    // The catalogue names, in the order of the bands of "AlleIcons.png".
    static const QString &FunctionIconNameList();

    // The icon tables. Each is built on its first read (the catalogue before the function
    // tables that are made from it) and then kept for the run; the Init functions below build
    // them, and may be called again to rebuild.
    // Catalogue names and pictures by catalogue number (321 slots; 0 to 309 filled).
    FilledOnFirstRead<QStringList> gFuncIconName{[this] { InitMyFunctionIcons(); }};
    FilledOnFirstRead<QList<QImage>> gFuncIconGraphics{[this] { InitMyFunctionIcons(); }};
    // Function icons of function type numbers 0 to 296 in their inactive and active forms.
    FilledOnFirstRead<QList<QImage>> gFuncIconInactive{[this] { InitMyFuncIcons(); }};
    FilledOnFirstRead<QList<QImage>> gFuncIconActive{[this] { InitMyFuncIcons(); }};
    // Small accessory icons by accessory type (41 slots; 0 to 36 filled).
    FilledOnFirstRead<QList<QImage>> gMagnetIconMini{[this] { InitMyMagnetIcons(); }};

    // Cuts the catalogue from the strip picture "AlleIcons.png" (gFuncIconName, gFuncIconGraphics).
    void InitMyFunctionIcons();
    // The same from a given name list and strip; bands the strip lacks get placeholder icons.
    void InitMyFunctionIconsFrom(const QString &nameList, const QImage &strip);
    // Builds the inactive and active pictures of function type numbers 0 to 296.
    void InitMyFuncIcons();
    // The catalogue picture of a name, ignoring case (the shared picture itself), or a null one.
    QImage Name2Icon(const QString &name) const;
    // A copy of base (or light grey 34 x 16 without one) with a short text drawn over it.
    QImage DrawTextOverIcon(const QImage &base, const QString &text) const;
    // The recoloured picture of a function that is on; null for a null base.
    QImage GenerateIconActive(const QImage &base) const;
    // Clears the ten loco-picture search paths.
    void InitMyCS3IconPaths();
    // The catalogue name of function type number n (slot names of the inactive table), or "".
    static QString FunctionTypeIconName(int n);

    // ---- Icon number mappings ----

    // Function-icon number (2 .. 49187) to name, or the empty text.
    QString IndexMDT3602IconText(qint64 number) const;
    QString GetFuncIconText(qint64 number) const;
    // Name to function-icon number: empty or starting with "F" gives 2, unknown names 0.
    qint64 IconText2IndexMDT360(const QString &name) const;
    qint64 TextToIconID(const QString &name) const;
    // MS1 icon name to number (0 for anything else), and back.
    qint64 TextToMS1IconID(const QString &name) const;
    QString Index2MS1IconText(qint64 number) const;
    // The function-icon numbers that the function-icon pop-up offers, ascending.
    static const QList<int> &OfferedFunctionIconNumbers();
    // Every pair of the function-icon table, ascending by number.
    static const QList<QPair<int, QString>> &FunctionIconNumberTable();

    // ---- Icon choice pop-ups ----

    // The function-icon pop-up. The result is the picked icon's number as decimal text (so
    // both numbers of a doubled name can be chosen), the first caption when that entry was
    // picked, "CLEAR_THIS_ENTRY" for the clear entry, or the empty text for the edit entry and
    // for a menu closed without a pick. `current` is a name (every entry of that name is
    // checked) or a number in decimal (only that entry is checked).
    QString IconCS3FuncBox(const QString &firstCaption, const QString &current);
    // The MS1 icon pop-up; the same results, with the MS1 icon numbers.
    QString IconMS1FuncBox(const QString &firstCaption, const QString &current);
    // The menus the two pop-ups show (built anew on each call).
    platform::PopupMenu BuildIconCS3FuncMenu(const QString &firstCaption, const QString &current) const;
    platform::PopupMenu BuildIconMS1FuncMenu(const QString &firstCaption, const QString &current) const;
    // Append a separator and the edit entry ("EDIT_THIS_ENTRY") / the clear entry
    // ("CLEAR_THIS_ENTRY"); nothing for a null menu.
    void SetupPopupMenuIconEditfield(platform::PopupMenu *menu) const;
    void SetupPopupMenuIconClear(platform::PopupMenu *menu) const;

    // ---- Loco symbol pictures ----

    // The picture of an MS1 loco symbol by its remainder of 4; null for a negative remainder.
    QImage MS1Symbol2Icon(qint64 symbol) const;
    // Offers the symbols 9, 10 and 11; the picked one as text, or the empty text.
    QString IconMS1SymbolBox(const QString &currentValue);

    // ---- mfx output mode and sound type names ----

    QString M4OutputModes(qint64 mode) const;
    QString M4OutputsModusBox(qint64 currentMode);
    QString M4OutputSoundTypes(qint64 type) const;
    QString M4OutputsSoundTypeBox(qint64 currentType);

    // ---- Accessory icons ----

    // The picture files of the accessory types, in slot order (37 names).
    static const QStringList &MagnetIconFiles();
    void InitMyMagnetIcons();

    // ---- Picture utilities ----

    // A new picture, white and opaque at the given depth, or transparent with an alpha
    // channel (alpha true or depth below 1). Null for a side outside 1 to 32767.
    QImage gmNewPicture(qint64 width, qint64 height, qint64 depth, bool alpha) const;
    // Decodes image-file bytes (bounded), white made see-through; null for none or bad bytes.
    QImage gmStringToPicture(const QByteArray &data) const;
    // Refills a canvas backdrop with the tile repeated left to right along its top when the
    // backdrop is missing or narrower than the canvas. True when it replaced the backdrop.
    bool gmFillCanvasBackdrop(QImage &backdrop, int canvasWidth, int canvasHeight,
                              const QImage &tile) const;
    // Mode 1 makes the pure white of a picture without alpha channel see-through.
    void gmSetTransparency(QImage &picture, qint64 value) const;
    // Fits a picture into a box keeping its aspect ratio; the picture itself when no fitting
    // is asked for or needed. A fitted side is never below 1 pixel.
    QImage gmAdjustPictToCanvasSize(const QImage &picture, qint64 width, qint64 height, bool enlarge,
                                    bool shrink) const;
};
