/*
 * Drives the sheet that shifts addresses in one column of a page list by an offset. ShowFor finds
 * or creates the single dialog, attaches it to the document window and hands the list and its two
 * column numbers to InitMe, which also resets the texts. ActionRecalc normalises the fields,
 * collects the new addresses in one pass and writes them in a second that pumps events between
 * rows. Because of that pump, pRunning refuses a second run and closing meanwhile, and
 * motherList() is asked again for each row in case the list has gone.
 */
#include "tools/ui/WindowSheetValueRecalc.h"

#include "app/App.h"
#include "app/ui/CaptionFit.h"
#include "controls/SmallControls.h"
#include "app/ListRows.h"
#include "tools/ValueRecalc.h"
#include "platform/Dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// Becomes null by itself when the dialog is destroyed. Closing only schedules the deletion, so for
// a while the pointer still leads to a closed dialog; pClosing marks that state.
QPointer<WindowSheetValueRecalc> gDialog;

// What a caption widened to the dialog's right edge leaves free before it.
constexpr int kEdgeMargin = 6;

// Names and places a new widget and hands the same pointer back, so that a control is built in one
// expression. The parent given to the widget's constructor owns it.
template <typename W> W *placed(W *w, const char *name, int left, int top, int width, int height)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(left, top, width, height);
    return w;
}

// Adding rows to an empty combo box selects the first one. With an empty row list the index stays
// -1, as for PopupMenuAddressTyp until AdjustToLanguage fills it.
QComboBox *popup(QWidget *parent, const char *name, int left, int top, int width, QStringList rows)
{
    auto *box = placed(new QComboBox(parent), name, left, top, width, 20);
    box->addItems(rows);
    return box;
}

} // namespace

WindowSheetValueRecalc *WindowSheetValueRecalc::instance()
{
    // A dialog that is closing is replaced here, not reused: its deletion is already on the way
    // and needs no pointer from this place.
    if (!gDialog || gDialog->pClosing)
        gDialog = new WindowSheetValueRecalc(nullptr);
    return gDialog;
}

WindowSheetValueRecalc *WindowSheetValueRecalc::existing()
{
    return gDialog && !gDialog->pClosing ? gDialog.data() : nullptr;
}

// Reuses the open dialog, so a second call points it at another list and puts it back to its
// starting state. Without a mother window an open dialog keeps the parent it has.
void WindowSheetValueRecalc::ShowFor(QWidget *motherWindow, ListRows *list, int keywordColumn, int valueColumn)
{
    WindowSheetValueRecalc *d = existing();
    if (!d) {
        d = new WindowSheetValueRecalc(motherWindow);
        gDialog = d;
    }
    // A sheet: attached to the document window, which takes no input while it is open.
    if (d->parentWidget() != motherWindow && motherWindow)
        d->setParent(motherWindow, d->windowFlags());
    // Set before show(), because a change of modality has no effect on a window that is already
    // visible.
    d->setWindowModality(Qt::WindowModal);
    d->show();
    d->raise();
    d->InitMe(motherWindow, list, keywordColumn, valueColumn);
}

WindowSheetValueRecalc::WindowSheetValueRecalc(QWidget *parent)
    : QDialog(parent, Qt::Sheet | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(u"WindowSheetValueRecalc"_s);
    setWindowTitle(u"Value recalc"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(405, 270);
    setSizeGripEnabled(false);

    PushButtonDoRecalc = placed(new QPushButton(u"Recalc"_s, this), "PushButtonDoRecalc", 215, 226, 140, 20);
    PushButtonCancel = placed(new QPushButton(u"Cancel"_s, this), "PushButtonCancel", 59, 226, 80, 20);
    // Neither button is the default or the cancel button.
    for (QPushButton *b : {PushButtonDoRecalc, PushButtonCancel}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so Return in an edit
        // field would press one of them. Both flags are off to keep Return from starting a run or
        // closing the sheet.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    ProgressBar1 = placed(new QProgressBar(this), "ProgressBar1", 34, 189, 337, 20);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->hide();
    EditFieldStartingPoint = placed(new QLineEdit(this), "EditFieldStartingPoint", 290, 50, 60, 20);
    EditFieldValueToBeAdded = placed(new QLineEdit(this), "EditFieldValueToBeAdded", 290, 158, 60, 20);
    PopupMenuAddressTyp = popup(this, "PopupMenuAddressTyp", 20, 49, 185, {});
    PopupMenuOperatorStartingPoint = popup(this, "PopupMenuOperatorStartingPoint", 215, 49, 65, {u">="_s});
    PopupMenuMathOperator = popup(this, "PopupMenuMathOperator", 215, 157, 65, {u" +"_s, u" -"_s});
    PopupMenuMathOperator->setCurrentIndex(0);
    PopupMenuLogicalConnection = popup(this, "PopupMenuLogicalConnection", 140, 75, 65, {u"AND"_s});
    PopupMenuLogicalConnection->setEnabled(false);
    EditFieldEndingPoint = placed(new QLineEdit(this), "EditFieldEndingPoint", 290, 76, 60, 20);
    EditFieldEndingPoint->setEnabled(false);
    PopupMenuOperatorEndingPoint = popup(this, "PopupMenuOperatorEndingPoint", 215, 75, 65, {u"<="_s});
    PopupMenuOperatorEndingPoint->setEnabled(false);
    CheckBoxLogicalConnection = placed(new QCheckBox(this), "CheckBoxLogicalConnection", 110, 76, 26, 20);
    StaticTextTitle = placed(new StaticTextExt(this), "StaticTextTitle", 20, 8, 365, 32);
    StaticTextTitle->setWordWrap(true);
    StaticTextTitle->setTextFormat(Qt::PlainText);
    StaticTextTitle->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    CheckBoxUseOnlySelectedLines = placed(new QCheckBox(u"recalculate only selected (highlighted) lines"_s, this),
                                          "CheckBoxUseOnlySelectedLines", 110, 102, 287, 20);
    CheckBoxTakeFromOtherColumn = placed(new QCheckBox(this), "CheckBoxTakeFromOtherColumn", 110, 130, 26, 20);
    CheckBoxTakeFromOtherColumn->hide();
    PopupMenuMathDefinition = popup(this, "PopupMenuMathDefinition", 215, 130, 65, {u":="_s});
    PopupMenuMathDefinition->setEnabled(false);
    PopupMenuMathDefinition->hide();
    PopupMenuTakeFromColumn = popup(this, "PopupMenuTakeFromColumn", 290, 130, 95, {});
    PopupMenuTakeFromColumn->setEnabled(false);
    PopupMenuTakeFromColumn->hide();
    CheckBoxMathOperation = placed(new QCheckBox(this), "CheckBoxMathOperation", 110, 157, 26, 20);
    CheckBoxMathOperation->setChecked(true);

    connect(PushButtonDoRecalc, &QPushButton::clicked, this, [this] { ActionRecalc(); });
    connect(PushButtonCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(PopupMenuAddressTyp, &QComboBox::currentIndexChanged, this, [this] { PopupMenuAddressTyp_Change(); });
    // The end of the range counts only while this box is checked. The three controls were disabled
    // above to match the unchecked box, since toggled() does not fire for the initial state.
    connect(CheckBoxLogicalConnection, &QCheckBox::toggled, this, [this](bool on) {
        PopupMenuLogicalConnection->setEnabled(on);
        PopupMenuOperatorEndingPoint->setEnabled(on);
        EditFieldEndingPoint->setEnabled(on);
    });
    connect(CheckBoxTakeFromOtherColumn, &QCheckBox::toggled, this, [this](bool on) {
        PopupMenuTakeFromColumn->setEnabled(on);
        PopupMenuMathDefinition->setEnabled(on);
    });
    connect(CheckBoxMathOperation, &QCheckBox::toggled, this, [this](bool on) {
        EditFieldValueToBeAdded->setEnabled(on);
        PopupMenuMathOperator->setEnabled(on);
    });
}

void WindowSheetValueRecalc::InitMe(QWidget *motherWindow, ListRows *list, qint64 keywordColumn,
                                    qint64 valueColumn)
{
    pMotherWindow = motherWindow;
    pMotherDataTable = list;
    // Watches the list's lifetime through its QObject side. A list that is no QObject gives a null
    // pointer here, and motherList() then reports no list at all.
    pMotherDataTableLife = dynamic_cast<QObject *>(list);
    pMotherColKeyword = keywordColumn;
    pMotherColValue = valueColumn;
    // Must follow the assignments above: the titles are taken over only when motherList() finds a
    // list.
    AdjustToLanguage();
}

void WindowSheetValueRecalc::AdjustToLanguage()
{
    // clear(), addItems() and setCurrentIndex() all move the current row. With the signals blocked
    // to the end of the method, the change handler runs once, by the direct call at the bottom.
    const QSignalBlocker block(PopupMenuAddressTyp);
    PopupMenuAddressTyp->clear();
    const ValueRecalc::Texts t = ValueRecalc::Texts::For(App::get().gLanguage);
    if (motherList()) {
        pTitleSensors = t.titleSensors;
        pTitleAccessories = t.titleAccessories;
    }
    PushButtonDoRecalc->setText(t.recalc);
    PopupMenuAddressTyp->addItems({t.rowSensors, t.rowAccessories});
    PopupMenuAddressTyp->setToolTip(t.tagAddressType);
    EditFieldStartingPoint->setToolTip(t.tagStart);
    EditFieldEndingPoint->setToolTip(t.tagEnd);
    EditFieldValueToBeAdded->setToolTip(t.tagOffset);
    CheckBoxUseOnlySelectedLines->setText(t.onlySelected);
    CheckBoxLogicalConnection->setToolTip(t.tagLogical);
    CheckBoxUseOnlySelectedLines->setToolTip(t.tagOnlySelected);
    CheckBoxTakeFromOtherColumn->setToolTip(t.tagTakeOver);
    CheckBoxMathOperation->setToolTip(t.tagMath);

    // Measures the captions, so it comes after the button and the check box have their new texts.
    FitCaptions();

    setWindowTitle(pTitleSensors);
    CheckBoxTakeFromOtherColumn->hide();
    CheckBoxTakeFromOtherColumn->setChecked(false);
    PopupMenuMathDefinition->hide();
    PopupMenuTakeFromColumn->hide();
    StaticTextTitle->setText(windowTitle());
    PushButtonCancel->setText(App::get().LanguageStringCancel());
    PopupMenuAddressTyp->setCurrentIndex(0);
    // Choosing row 0 is a change of the address type, also when it was row 0 before.
    PopupMenuAddressTyp_Change();
}

void WindowSheetValueRecalc::FitCaptions()
{
    // A caption of another language longer than the design's place takes the room to the
    // dialog's right edge, and one that needs more still is set a little smaller.
    const int designPixels = QFontInfo(font()).pixelSize();
    const struct
    {
        QWidget *control;
        int width;
    } captions[] = {{PushButtonDoRecalc, 140}, {CheckBoxUseOnlySelectedLines, 287}};
    for (const auto &c : captions) {
        // Back to the design's width and the inherited font first, so that widening or shrinking
        // for an earlier language does not carry over.
        c.control->resize(c.width, c.control->height());
        c.control->setFont(QFont());
        // The button at x 215 can grow from 140 to 405 - 6 - 215 = 184 pixels, the check box at x
        // 110 only from 287 to 405 - 6 - 110 = 289.
        if (!CaptionFits(c.control, c.control->font()))
            c.control->resize(std::max(c.width, width() - kEdgeMargin - c.control->x()), c.control->height());
        FitCaptionSize(c.control, designPixels);
    }
}

void WindowSheetValueRecalc::PopupMenuAddressTyp_Change()
{
    // With no row chosen the index is -1: the button is disabled and the title falls back to the
    // one for sensors.
    PushButtonDoRecalc->setEnabled(PopupMenuAddressTyp->currentIndex() >= 0);
    setWindowTitle(PopupMenuAddressTyp->currentIndex() == 1 ? pTitleAccessories : pTitleSensors);
    CheckBoxTakeFromOtherColumn->setChecked(false);
    CheckBoxTakeFromOtherColumn->hide();
    PopupMenuMathDefinition->hide();
    PopupMenuTakeFromColumn->hide();
    // Copies the window title, so it has to come after setWindowTitle().
    StaticTextTitle->setText(windowTitle());
}

void WindowSheetValueRecalc::ActionRecalc()
{
    // The event pump runs during a run: a second press must not start another.
    if (pRunning)
        return;
    ValueRecalc::Request request;
    request.offsetText = EditFieldValueToBeAdded->text();
    request.mathOperation = CheckBoxMathOperation->isChecked();
    request.subtract = PopupMenuMathOperator->currentIndex() == 1;
    request.startText = EditFieldStartingPoint->text();
    request.endOn = CheckBoxLogicalConnection->isChecked();
    request.endText = EditFieldEndingPoint->text();
    // The normalised texts go back into the fields before any check, so the user sees the values
    // that were used even when the run is refused.
    const ValueRecalc::Bounds bounds = ValueRecalc::Normalise(request);
    EditFieldValueToBeAdded->setText(bounds.offsetText);
    EditFieldStartingPoint->setText(bounds.startText);
    EditFieldEndingPoint->setText(bounds.endText);
    repaint();

    ListRows *list = motherList();
    if (!list || !bounds.offsetReadable) {
        platform::dialogs().beep();
        return;
    }
    const int rows = list->RowCount();
    const int columns = list->ColumnCount();
    // Both columns start at -1, meaning not set, and are checked against the list as it is now.
    // Past this point they lie below an int column count, so the casts lose nothing.
    if (pMotherColValue < 0 || pMotherColValue >= columns || pMotherColKeyword < 0 || pMotherColKeyword >= columns) {
        platform::dialogs().beep();
        return;
    }
    const int keyword = int(pMotherColKeyword);
    const int valueColumn = int(pMotherColValue);
    // Without a chosen row the kind is None: the search below does not start, nothing is changed,
    // and the dialog still closes at the end.
    const auto kind = PopupMenuAddressTyp->currentIndex() == 0   ? ValueRecalc::AddressKind::Sensors
                      : PopupMenuAddressTyp->currentIndex() == 1 ? ValueRecalc::AddressKind::Accessories
                                                                 : ValueRecalc::AddressKind::None;
    const bool onlySelected = CheckBoxUseOnlySelectedLines->isChecked();

    // The rows and their new addresses are found first: a shift that would take an address
    // below 0 changes nothing at all, rather than leaving the page half shifted.
    QList<QPair<int, qint64>> changes;
    for (int row = 0; row < rows && kind != ValueRecalc::AddressKind::None; ++row) {
        qint64 address = 0;
        if (!ValueRecalc::RowOfKind(*list, row, keyword, kind, onlySelected)
            || !ValueRecalc::ReadAddressCell(list->Cell(row, valueColumn), &address)
            || !ValueRecalc::InRange(address, bounds))
            continue;
        // With an offset of -8, address 5 would become -3. The return comes before the first
        // write, so the list is untouched and the dialog stays open for another try.
        if (address + bounds.offset < 0) {
            platform::dialogs().beep();
            return;
        }
        changes.append({row, address + bounds.offset});
    }

    pRunning = true;
    // The bar is set to row numbers, so ten rows run from 0 to 9 and the last row fills it.
    ProgressBar1->setMaximum(qMax(0, rows - 1));
    ProgressBar1->show();
    // The event pump can destroy this dialog, for instance together with its parent window. After
    // that no member may be touched, not even to reset pRunning.
    const QPointer<WindowSheetValueRecalc> self(this);
    qsizetype next = 0;
    for (int row = 0; row < rows; ++row) {
        ProgressBar1->setValue(row);
        // One pass of the event pump per row keeps the program responsive on large pages.
        QCoreApplication::processEvents();
        if (!self)
            return;
        // Leaves the loop without undoing anything: rows written so far keep their new addresses,
        // and the clean-up below still runs.
        if (!motherList() || App::get().gAppIsQuitting())
            break;
        // The changes were collected in ascending row order, so one index is enough. With changes
        // for rows 2 and 5 it stays on the first until row 2, then waits for row 5.
        if (next < changes.size() && changes.at(next).first == row) {
            // Handling events may have shortened the list since the rows were counted.
            if (row < list->RowCount())
                list->SetCell(row, valueColumn, QString::number(changes.at(next).second));
            ++next;
        }
    }
    // Must be cleared before close(), which closeEvent would otherwise refuse.
    pRunning = false;
    ProgressBar1->hide();
    close();
}

void WindowSheetValueRecalc::closeEvent(QCloseEvent *event)
{
    // Not while a run goes through the rows.
    if (pRunning) {
        event->ignore();
        return;
    }
    // From here on instance() and existing() treat the dialog as gone, although it is deleted only
    // later.
    pClosing = true;
    // Accepted here: the dialog's own close handling would go back through reject().
    event->accept();
}

// QDialog's own reject() hides the dialog without a close event, which would pass by the pRunning
// check and leave pClosing unset.
void WindowSheetValueRecalc::reject()
{
    // Escape closes like the close box, which is refused during a run.
    close();
}
