#pragma once
#include <QImage>
#include <QMainWindow>

#include "app/ui/ProgramWindow.h"
#include "can/ReplySinks.h"
#include "operation/KeyboardKeys.h"

class KeyListBox;
class QLabel;
class QLineEdit;
class QPainter;
class QToolButton;

// A keyboard window: the MM2 or DCC accessory keyboard, the memory-route keyboard or an S88
// sensor list (one per device id). Its keys are painted into the rows of ListboxModule, 16
// addresses to a row; the data and rules live in `keys`. Closing the window only hides it: it
// keeps its states and keeps receiving reports.
class WindowKeyboard : public QMainWindow, public ProgramWindow, public KeyboardSink
{
    Q_OBJECT
public:
    explicit WindowKeyboard(QWidget *parent = nullptr);
    ~WindowKeyboard() override;

    // A new sensor list of a device id, shown and registered for the reply parser, for the
    // parser or the sensor-list menu. With a ZazuD88 UID text (hexadecimal, as the menu entry
    // gives it) the list shows it and asks that module for its real device id.
    // With `showNow` false it is shown on the next turn of the event loop (a report that opens
    // it then holds the loop for the building only).
    static WindowKeyboard *CreateSensorListWindow(qint64 deviceId, const QString &zazuD88Uid = {},
                                                  bool showNow = true);
    // Builds a sensor list and paints it off screen, then drops it: what the first list of a run
    // pays once (its menu bar, pictures, fonts, styles) is paid before a report needs one.
    static void PrepareFirstSensorList();
    // Lets the reply parser and the sensor-list menu create sensor lists (the parser's capped
    // by its routes), each registered in the sensor-list menu (a parser route installed already stays).
    static void InstallSensorListCreation();

    KeyboardKeys keys;

    KeyListBox *ListboxModule = nullptr;
    QWidget *CanvasWhereIAm = nullptr;
    QWidget *ListBottomBack = nullptr;
    QLabel *StaticTextGeraetekenner = nullptr;
    QLabel *StaticTextZazuD88UID = nullptr;
    // On the bottom bar: why the last click sent nothing; hidden while clicks go out.
    QLabel *StaticTextNotSent = nullptr;
    QToolButton *BevelButtonEditGeraetekenner = nullptr;
    QLineEdit *EditFieldGeraetekenner = nullptr;

    // --- kind and key states ---
    void SetKeyboardWindowActualSyntax(qint64 ignored, const QString &kind);
    void AdjustSyntaxDependencies();
    void SetWeichenstellungOfButtons(qint64 address, qint64 state);
    void SetWeichenstellungOfButtonsGreen(qint64 address) override;
    void SetWeichenstellungOfButtonsRed(qint64 address) override;
    void SetWeichenstellungOfButtonsYellow(qint64 address) override;
    void SetWeichenstellungOfButtonsBlue(qint64 address) override;
    void SetWeichenstellungOfButtonsInvalid(qint64 address) override;
    void RemoveAllDurations();

    // --- clicks ---
    // x, y inside the cell; contextual: the secondary click. True when taken as a key click.
    bool ListboxModule_CellClick(qint64 row, qint64 column, qint64 x, qint64 y, bool contextual);
    void SetWeichenstellungOfArtikel(qint64 address, qint64 colour);

    // --- painting and hover ---
    bool ListboxModule_CellBackgroundPaint(QPainter &g, qint64 row, qint64 column, const QRect &cell);
    // x, y in the list's coordinates.
    void ListboxModule_MouseMove(qint64 x, qint64 y);
    void ListboxModule_MouseExit();
    void CanvasWhereIAm_Paint(QPainter &g);

    // --- sensor list identity ---
    void SetGeraeteKenner(qint64 id) override;
    qint64 GetGeraeteKenner() const override { return keys.GetGeraeteKenner(); }
    bool IsSensorList() const override { return keyboard::isSensorList(keys.thisActualSyntax); }
    void SetZazuD88UID(const QString &uid);
    qint64 GetZazuD88UIDInteger() const override { return keys.GetZazuD88UIDInteger(); }
    void RequestRealGeraetekenner();
    void MakeEditFieldGeraetekennerVisible(bool show);
    void BevelButtonEditGeraetekenner_Action();
    bool EditFieldGeraetekenner_KeyDown(const QString &key);

    // --- frame ---
    void AdjustControlsToWindowSize();
    // The Close item of the window's bar, the application bar's three keyboard items and the
    // window's title, for the current language.
    void AdjustMenusToLanguage();
    void LanguageChanged() override { AdjustMenusToLanguage(); }
    // File > Close is always enabled here; then the window list is brought up to date.
    void EnableMenuItems() override;
    bool _FileClose_Action();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Answers a click that sent nothing: a beep, a line in the traffic log and the reason on
    // the bottom bar (no box: the layout may need the next click at once).
    void ShowNotSent(qint64 address, keyboard::NotSent why);
    void FitNotSent();
    keyboard::NotSent pNotSent = keyboard::NotSent::Sent;
    void redrawRow(int row);
    QFont magnifierFont() const;

    QImage pBottomBackdrop;
};
