/*
 * Keeps a list of speed values in step with a curve canvas, a set of template pictures and the
 * decoder. Column 1 of the list is the one store: cell edits, template presses and read answers
 * write into it, and the curve, the template match and the write run are all taken from it.
 * Reading and writing first need a start CV of at least 1 from the engine's model, then go out as
 * one request or as a run of steps. InitPage has to fill the list before values can be shown, as
 * the later methods check the row count. While WeAreReInitializingListBox is set, cell changes are
 * not followed up.
 */
#include "mfx/ui/MfxPageSpeed.h"

#include "app/App.h"
#include "controls/CVCanvas.h"
#include "controls/ListBoxBasic.h"
#include "mfx/MfxEngine.h"
#include "mfx/MfxSpeedTable.h"
#include "mfx/ui/WindowMfxProgramming.h"
#include "platform/Dialogs.h"
#include "platform/Pictures.h"

namespace {

const QString kList = QStringLiteral("ListboxCVSpeed");
const QString kCurve = QStringLiteral("CanvasCVSpeed");
const QString kSplitter = QStringLiteral("CanvasHorizontalSliderCVSpeed");
const QString kTemplate = QStringLiteral("CanvasSpeedTableTemplate");

// The position in the result equals the row number, so row numbers gathered from the selection can
// be used as indexes into it. Empty cells stay in as empty strings.
QStringList valueColumn(const ListBoxBasic &l)
{
    QStringList values;
    for (int r = 0; r < l.RowCount(); ++r)
        values << l.Cell(r, 1);
    return values;
}

} // namespace

ListBoxBasic *MfxPageSpeed::list() const
{
    return w.ctl<ListBoxBasic>(kList);
}

qint64 MfxPageSpeed::startCV() const
{
    // Looked up in the model at each call and not kept here, so a model that was reset is noticed
    // at once. The callers take a result below 1 as "no speed table known".
    return w.engine().model().cv(pMotorSpeedTableCV);
}

void MfxPageSpeed::BindHandlers(MfxHandlers &h)
{
    WindowMfxProgramming *win = &w;
    h.bind(kList + QStringLiteral("_CellTextChange"), [this](MfxEvent &e) {
        ListBoxBasic *l = list();
        // Changes made while the flag is set are passed over, so a half-filled column is not
        // matched against the templates.
        if (l && e.column == 1 && e.row >= 0 && e.row < l->RowCount() && !w.WeAreReInitializingListBox) {
            redrawCurve();
            CheckListBoxCVSpeedForTemplate();
        }
        return true;
    });
    BindCurveListMenus(h, kList, kCurve);
    // The splitter between curve and list.
    h.bind(kSplitter + QStringLiteral("_MouseDown"), [win](MfxEvent &) {
        win->setCursor(Qt::SplitHCursor);
        return true;
    });
    h.bind(kSplitter + QStringLiteral("_MouseEnter"), [win](MfxEvent &) {
        win->setCursor(Qt::SplitHCursor);
        return true;
    });
    h.bind(kSplitter + QStringLiteral("_MouseExit"), [win](MfxEvent &) {
        win->unsetCursor();
        return true;
    });
    h.bind(kSplitter + QStringLiteral("_MouseDrag"), [this, win](MfxEvent &e) {
        // Sets the cursor again during the drag because _MouseExit takes it away. e.x is a shift
        // from the present position, not a coordinate.
        win->setCursor(Qt::SplitHCursor);
        MoveSplitter(e.x);
        return true;
    });
    // The templates: the press writes the template into the list (nothing goes to the decoder).
    h.bind(kTemplate + QStringLiteral("_MouseDown"), [this](MfxEvent &e) {
        // Marks the picture as pressed and stores its number; _MouseUp later calls the same method
        // with pressed false, which turns "darkblue" into "blue".
        SetSpeedTableTemplateCanvasActive(e.index, true, true);
        if (ListBoxBasic *l = list()) {
            const QStringList fields = mfxspeed::gmGetSpeedTableTemplate(e.index).split(u',');
            // Neither surplus fields nor surplus rows are touched. Splitting an empty string gives
            // one empty field, so the test on field 0 in the loop keeps an empty template from
            // blanking row 0.
            const int count = int(qMin<qsizetype>(fields.size(), l->RowCount()));
            for (int i = 0; i < count && !fields.at(0).isEmpty(); ++i)
                l->SetCell(i, 1, fields.at(i));
        }
        redrawCurve();
        return true;
    });
    h.bind(kTemplate + QStringLiteral("_MouseUp"), [this](MfxEvent &e) {
        SetSpeedTableTemplateCanvasActive(e.index, true, false);
        return true;
    });
    h.bind(QStringLiteral("PushButtonSpeedReadAllSpeedCVs_Action"), [this](MfxEvent &) {
        MakeAllSpeedTableMFXRequest();
        return true;
    });
    h.bind(QStringLiteral("PushButtonSpeedWriteSelectedSpeedCVs_Action"), [this](MfxEvent &) {
        SendAllSpeedTableMFXValues();
        return true;
    });
}

void MfxPageSpeed::InitPage()
{
    // The rows are in place before the canvas is handed the list.
    InitListBoxSpeed();
    if (auto *canvas = w.ctl<CVCanvas>(kCurve)) {
        canvas->InitCVCanvas(list(), 1, 6);
        canvas->SetGrid(true);
    }
}

// Gives curve and list equal halves again, so a shift made by MoveSplitter is lost on the next
// layout. With a panel at left 0 and 634 wide, left is 12, each width is (634 - 10 - 24) / 2 =
// 300, the list starts at 322 and the splitter at 315. The height comes from the list's top edge
// and is used for both.
void MfxPageSpeed::Layout(int, int windowHeight)
{
    MfxForm &f = w.form();
    QWidget *panel = f.pagePanel();
    QWidget *curve = f.control(kCurve);
    QWidget *l = f.control(kList);
    if (!panel || !curve || !l)
        return;
    const QRect p = f.windowRect(panel);
    const int left = p.left() + 12;
    const int width = (p.width() - 10 - 2 * (left - p.left())) / 2;
    const QRect lr = f.windowRect(l);
    const int height = windowHeight - 30 - lr.top();
    f.setWindowRect(curve, QRect(left, f.windowRect(curve).top(), width, height));
    const int listLeft = left + width + 10;
    f.setWindowRect(l, QRect(listLeft, lr.top(), width, height));
    if (QWidget *splitter = f.control(kSplitter)) {
        const QRect s = f.windowRect(splitter);
        f.setWindowRect(splitter, QRect(listLeft - 7, lr.top() - 3 + height / 2, s.width(), s.height()));
    }
}

// What one side gains the other loses, so the right edge of the list stays where it is.
void MfxPageSpeed::MoveSplitter(int x)
{
    MfxForm &f = w.form();
    QWidget *curve = f.control(kCurve);
    QWidget *l = f.control(kList);
    QWidget *splitter = f.control(kSplitter);
    if (!curve || !l || !splitter)
        return;
    const QRect c = f.windowRect(curve);
    const QRect lr = f.windowRect(l);
    // A step that would leave either side at 80 pixels or less is dropped whole, not shortened.
    // With both sides 300 wide, x = 219 is carried out and x = 220 is not.
    if (c.width() + x <= 80 || lr.width() - x <= 80)
        return;
    f.setLeft(splitter, f.windowRect(splitter).left() + x);
    f.setWidth(curve, c.width() + x);
    f.setWindowRect(l, QRect(lr.left() + x, lr.top(), lr.width() - x, lr.height()));
}

void MfxPageSpeed::PageValue(const MfxPageValue &value)
{
    // Answers meant for another receiver are ignored; the step of a matching one is used directly
    // as the list row.
    if (value.receiver == MfxPageValue::SetMFXSpeedtableValue)
        SetMFXSpeedtableValue(value.step, value.value);
}

void MfxPageSpeed::InitListBoxSpeed()
{
    ListBoxBasic *l = list();
    if (!l)
        return;
    // The earlier state is put back at the end instead of plain false, so a caller that had
    // already set the flag keeps it.
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    l->DeleteAllRows();
    l->SetColumnType(0, ListCellType::Normal);
    for (int r = 0; r < mfxspeed::kSteps; ++r) {
        l->AddRow(QString::number(r + 1));
        // Only rows 1 to 26 can be edited; the two end rows hold fixed values.
        l->SetCellType(r, 1, r >= 1 && r <= 26 ? ListCellType::Editable : ListCellType::Normal);
    }
    l->SetCell(0, 1, QStringLiteral("1"));
    l->SetCell(27, 1, QStringLiteral("255"));
    w.WeAreReInitializingListBox = was;
}

// With allRows false only the selected inner rows are emptied. The end rows get 1 and 255 again in
// both cases, so selecting them does not clear them.
void MfxPageSpeed::ReInitListBoxSpeed(bool allRows)
{
    ListBoxBasic *l = list();
    // The row numbers below are fixed up to 27, so a list that InitListBoxSpeed has not filled yet
    // is left alone.
    if (!l || l->RowCount() < mfxspeed::kSteps)
        return;
    const bool was = w.WeAreReInitializingListBox;
    w.WeAreReInitializingListBox = true;
    for (int r = 1; r <= 26; ++r)
        if (allRows || l->Selected(r))
            l->SetCell(r, 1, QString());
    l->SetCell(0, 1, QStringLiteral("1"));
    l->SetCell(27, 1, QStringLiteral("255"));
    w.WeAreReInitializingListBox = was;
    // Needed here because the cell change handler does nothing while the flag is set.
    redrawCurve();
}

ListRows *MfxPageSpeed::ClearTarget(int page, ListRows *focus) const
{
    ListBoxBasic *l = list();
    // On page 3 the list is the target whatever has the focus; on other pages it must have the
    // focus itself.
    return l && (page == 3 || focus == l) ? l : nullptr;
}

void MfxPageSpeed::ClearSelectedRows(ListRows *target)
{
    if (target && target == list())
        ReInitListBoxSpeed(false);
}

QList<ListRows *> MfxPageSpeed::SelectTargets(int page, ListRows *focus) const
{
    ListBoxBasic *l = list();
    if (l && (page == 3 || focus == l))
        return {l};
    return {};
}

// Both pointers must be valid. They are written only when the result is true, so after false the
// caller's values are unchanged.
bool MfxPageSpeed::ListCVMapping(const ListRows *target, qint64 *cv, qint64 *indexOffset) const
{
    // Before a decoder has shown its speed table the lines keep the window's CV 79.
    if (!target || target != list() || startCV() < 1)
        return false;
    // Step s (the first column) is index s + 1 of the element.
    *cv = startCV();
    *indexOffset = 1;
    return true;
}

void MfxPageSpeed::redrawCurve()
{
    // update() only schedules a repaint and Qt merges repeated calls, so calling this for each
    // answer costs little.
    if (QWidget *canvas = w.form().control(kCurve))
        canvas->update();
}

bool MfxPageSpeed::MakeAllSpeedTableMFXRequest()
{
    w.SetStatusText(QString());
    const qint64 cv = startCV();
    // The table is emptied only once its read was taken.
    if (cv < 1 || !w.RequestCVs(cv, 3, 26))
        return false;
    // The refill below is not matched against the templates, so the highlight is taken away here;
    // otherwise it would stay on above an emptied list.
    if (w.pActiveSpeedTableTemplate >= 0)
        SetSpeedTableTemplateCanvasActive(w.pActiveSpeedTableTemplate, false, false);
    ReInitListBoxSpeed(true);
    return true;
}

void MfxPageSpeed::SetMFXSpeedtableValue(qint64 row, qint64 value)
{
    ListBoxBasic *l = list();
    // An answer outside the list or outside 0 to 255 is dropped without a message, which also
    // makes the cast to int below lossless.
    if (!l || row < 0 || row >= l->RowCount() || value < 0 || value > 255)
        return;
    l->SetCell(int(row), 1, QString::number(value));
    redrawCurve();
    // With 28 rows this is row 26, the last one requested, so this match runs once at the end of a
    // read and not for each answer.
    if (row == l->RowCount() - 2)
        CheckListBoxCVSpeedForTemplate();
}

bool MfxPageSpeed::SendAllSpeedTableMFXValues()
{
    w.SetStatusText(QString());
    ListBoxBasic *l = list();
    // The run writes to the element it starts with: a walk started later resets the model and
    // cancels the run first, so no write goes to a start CV of another decoder's structure.
    const qint64 cv = startCV();
    if (!l || cv < 1)
        return false;
    QList<int> selected;
    for (int r = 0; r < l->RowCount(); ++r)
        if (l->Selected(r))
            selected << r;
    if (selected.isEmpty()) {
        w.ResponseToNoEntrySelected();
        return false;
    }
    QList<mfxspeed::StepWrite> writes;
    QString error;
    // One unusable value among the selected rows stops the whole run: the message is shown and no
    // step is built.
    if (!mfxspeed::SelectedWrites(valueColumn(*l), selected, App::get().gLanguage, &writes, &error)) {
        w.SetStatusText(error, true);
        platform::dialogs().beep();
        return false;
    }
    // Only empty steps selected: nothing to send and nothing to say.
    if (writes.isEmpty())
        return false;
    // Comes after the value checks, so a bad entry or an empty selection leaves the engine's
    // address as it was.
    if (!w.BindEngineToAddress())
        return false;
    QList<MfxStep> steps;
    for (const mfxspeed::StepWrite &s : writes)
        steps << MfxStep::write(cv, s.index, s.value);
    if (!w.engine().Run(steps)) {
        // Refused for another decoder than the one read: the engine has beeped.
        if (w.engine().busy())
            platform::dialogs().beep();
        return false;
    }
    return true;
}

// Look "blue" and n = 3 give "speedtemplategraphblue03.png"; the number is padded to two digits.
void MfxPageSpeed::setTemplatePicture(int n, const char *look)
{
    if (auto *c = w.ctl<MfxCanvas>(kTemplate, n)) {
        c->backdrop = platform::picture(QStringLiteral("speedtemplategraph%1%2.png")
                                            .arg(QLatin1String(look))
                                            .arg(n, 2, 10, QLatin1Char('0')));
        c->update();
    }
}

// Keeps at most one template active, its number being held in the window and -1 standing for none.
// With 2 active, a press on 5 sets picture 2 to "plain", picture 5 to "darkblue" and stores 5; the
// release then sets 5 to "blue".
void MfxPageSpeed::SetSpeedTableTemplateCanvasActive(qint64 n, bool select, bool pressed)
{
    qint64 &stored = w.pActiveSpeedTableTemplate;
    // A press on the template that is already active changes no picture; its release still passes
    // this test.
    if (n == stored && select && pressed)
        return;
    if (stored >= 0 && stored < mfxspeed::kTemplates)
        setTemplatePicture(int(stored), "plain");
    if (!select && n == stored) {
        stored = -1;
        return;
    }
    if (n < 0 || n >= mfxspeed::kTemplates)
        return;
    if (!select) {
        setTemplatePicture(int(n), "plain");
        return;
    }
    setTemplatePicture(int(n), pressed ? "darkblue" : "blue");
    stored = n;
}

void MfxPageSpeed::CheckListBoxCVSpeedForTemplate()
{
    ListBoxBasic *l = list();
    if (!l)
        return;
    // A negative result means that no template fits the column; the active one, if there is one,
    // is then deselected.
    const int n = mfxspeed::MatchingTemplate(valueColumn(*l));
    if (n >= 0)
        SetSpeedTableTemplateCanvasActive(n, true, false);
    else if (w.pActiveSpeedTableTemplate >= 0)
        SetSpeedTableTemplateCanvasActive(w.pActiveSpeedTableTemplate, false, false);
}
