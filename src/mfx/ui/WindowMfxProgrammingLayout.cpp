// The layout of the mfx window's block pages (pages 2 to 16) for the window size: the page rule
// on each page's background canvas, then the shared control rules on its groups, sliders, value
// fields and read/write buttons. A control the form does not have is passed over, so a page
// whose table lands later is laid out as soon as its controls exist.
#include "mfx/ui/WindowMfxProgramming.h"

#include "mfx/ui/MfxBlockPages.h"

#include <algorithm>

namespace {

// The width the value fields of the block pages are designed with.
constexpr int kValueFieldWidth = 60;

// Geometry helpers shared by the page blocks, plus the three measures of the page being laid out.
// Horizontal and vertical positions are read through windowRect, so controls with different
// parents can be compared. The setters and width accept a null control; left, top and right do not
// test for one, so test the pointer before using them.
class Rules
{
public:
    explicit Rules(MfxForm &form) : f(form) {}

    QWidget *c(const char *name, int index = MfxForm::kNoIndex) const
    {
        return f.control(QString::fromLatin1(name), index);
    }
    int left(QWidget *w) const { return f.windowRect(w).left(); }
    int top(QWidget *w) const { return f.windowRect(w).top(); }
    int width(QWidget *w) const { return w ? w->width() : 0; }
    // Left plus width, which is the first pixel behind the control. QRect::right() would be one
    // less, so the gaps added to this value are exact.
    int right(QWidget *w) const { return left(w) + width(w); }
    void setLeft(QWidget *w, int x)
    {
        if (w)
            f.setLeft(w, x);
    }
    void setTop(QWidget *w, int y)
    {
        if (w)
            f.setTop(w, y);
    }
    void setWidth(QWidget *w, int x)
    {
        if (w)
            f.setWidth(w, x);
    }
    void setHeight(QWidget *w, int y)
    {
        if (w)
            f.setHeight(w, y);
    }
    // Full-width group box: page width - 4.
    void fullWidth(QWidget *group) { setWidth(group, pageWidth - 4); }
    void valueSlider(QWidget *slider) { setWidth(slider, valueWidth); }
    // Places the field 50 px behind the end of a value width counted from the canvas edge. With
    // the canvas at 10 and a value width of 300 the field starts at 360. Only the position
    // changes, not the width.
    void valueField(QWidget *field) { setLeft(field, canvasLeft + 50 + valueWidth); }
    // Read button 20 px after the field, write button 10 px after the read button.
    void pairAfter(QWidget *field, QWidget *read, QWidget *write)
    {
        // The read button goes first because the write button is measured from its new place. A
        // field ending at 420 puts a read button at 440; if that is 80 wide, the write button
        // comes to 530. Without a field the read button stays, and the write button still follows
        // it.
        if (field && read)
            setLeft(read, right(field) + 20);
        if (read && write)
            setLeft(write, right(read) + 10);
    }
    void valueRow(QWidget *field, QWidget *read, QWidget *write)
    {
        valueField(field);
        pairAfter(field, read, write);
    }
    void rightPair(QWidget *group, QWidget *read, QWidget *write)
    {
        // Measured from the right edge of the group, so the group must have its final width before
        // this runs. A group at 10 with width 700 puts the read button at 452.
        if (group && read)
            setLeft(read, left(group) + width(group) - 258);
        if (read && write)
            setLeft(write, right(read) + 10);
    }
    void centred(QWidget *label, QWidget *slider)
    {
        // Needs the final width of the slider. A slider at 100 with width 300 and a label 80 wide
        // give 100 + 220 / 2 = 210. A label wider than the slider sticks out on both sides.
        if (label && slider)
            setLeft(label, left(slider) + (width(slider) - width(label)) / 2);
    }

    MfxForm &f;
    // These three are filled by layoutPage and hold for one page at a time. Every rule that uses
    // them must come after a layoutPage call that returned true, or it would work with the
    // measures of the page before.
    int pageWidth = 0;
    int valueWidth = 0;
    int canvasLeft = 0;
};

// The page rule on a page's background canvas and scroll bar, and the page's value width;
// false when the form has no such canvas. A page not made yet gets its widths all the same,
// for its controls that lie off the page.
bool layoutPage(WindowMfxProgramming &w, Rules &r, const char *canvas, const char *bar, bool evenMargins)
{
    QWidget *c = r.c(canvas);
    // The table row is looked up only when there is no canvas, and it then supplies the left edge
    // used below.
    const MfxFormRow *row = c ? nullptr : r.f.tableRow(QString::fromLatin1(canvas));
    if (!c && !row)
        return false;
    // The value width is derived from the page width this call returns, so the two lines cannot
    // change places.
    r.pageWidth = w.ApplyPageRule(QString::fromLatin1(canvas), QString::fromLatin1(bar), evenMargins);
    r.valueWidth = WindowMfxProgramming::ValueWidth(r.pageWidth);
    // The canvas is measured after the page rule was applied to it. For a page not made yet, the
    // left position from its table takes that place.
    r.canvasLeft = c ? r.left(c) : row->left;
    return true;
}

} // namespace

// Lays out one page after the other; the blocks do not depend on each other. Most pages start with
// layoutPage, which sets the measures in r. The speed table, function mapping and output pages
// have no such call and are fitted straight into the page panel. Within a block, widths come
// before the positions that are measured from them.
void WindowMfxProgramming::LayoutBlockPages()
{
    Rules r(*pForm);
    const int H = pContent->height();
    QWidget *panel = pForm->pagePanel();
    // Without a page panel the whole content area counts as the page. The blocks that fit lists
    // into the panel test for it and are then skipped.
    const int panelLeft = panel ? r.left(panel) : 0;
    const int panelWidth = panel ? panel->width() : pContent->width();
    const int areaRight = panelLeft + panelWidth;

    // Motor page.
    if (layoutPage(*this, r, "CanvasMotors", "ScrollBarMotors", true)) {
        // One pass per motor CV. Each pass sets the group, the input control in the value column,
        // then the field and its two buttons. The index has the same meaning in all the control
        // names, apart from the special rows handled below.
        for (int i = 0; i <= 40; ++i) {
            r.fullWidth(r.c("GroupBoxMotor", i));
            // Sliders belong to 0 to 17, 25 to 28 and 30 to 40. The numbers between have a pop-up,
            // check boxes or no value control at all, as the following cases show.
            if ((i <= 17) || (i >= 25 && i <= 28) || i >= 30)
                r.valueSlider(r.c("SliderMotorCV", i));
            else if (i == 18 || i == 19 || i == 23)
                for (const char *p : {"PopupMenuMotorCVReglerAnalog", "PopupMenuMotorCVReglerTyp", "PopupMenuMotorCVType"})
                    r.valueSlider(r.c(p));
            else if (i == 21 || i == 22) {
                // Reached for 21 and again for 22. The second pass sets the same widths once more,
                // which changes nothing; the pop-ups for 18, 19 and 23 work the same way.
                r.valueSlider(r.c("CheckBoxMotorCVDirection"));
                for (int k : {0, 4, 5})
                    r.valueSlider(r.c("CheckBoxMotorCVMBremsstrecke", k));
            } else if (i == 29) {
                r.valueSlider(r.c("CheckBoxMotorCVBremswegKonfig", 0));
                r.valueSlider(r.c("CheckBoxMotorCVBremswegKonfig", 1));
            }
            QWidget *read = r.c("PushButtonMotorReadCV", i);
            const int x = r.canvasLeft + 50 + r.valueWidth;
            // Row 20 shows a text where other rows have a field, so the read button is measured
            // from that text.
            if (i == 20) {
                QWidget *pwm = r.c("StaticTextMotorCVPWM");
                r.setLeft(pwm, x);
                if (pwm)
                    r.setLeft(read, r.right(pwm) + 20);
            } else if (i == 24) {
                // Row 24 holds its value in two fields. Byte 1 takes the normal field position and
                // byte 0 sits to its left with a 15 px gap: with x at 500 and byte 0 being 60
                // wide, byte 0 starts at 425. The check box for the byte order lines up with byte
                // 0, so it comes after that step.
                QWidget *b1 = r.c("EditFieldMotorGearByte", 1);
                QWidget *b0 = r.c("EditFieldMotorGearByte", 0);
                r.setLeft(b1, x);
                if (b1 && b0)
                    r.setLeft(b0, r.left(b1) - 15 - r.width(b0));
                if (b1)
                    r.setLeft(read, r.right(b1) + 20);
                if (b0)
                    r.setLeft(r.c("CheckBoxMotorGearByteLittleEndian"), r.left(b0));
            } else {
                QWidget *field = r.c("EditFieldMotorCV", i);
                r.setLeft(field, x);
                if (field)
                    r.setLeft(read, r.right(field) + 20);
            }
            // Common to all rows, and placed after the cases because each of them moves the read
            // button in its own way.
            if (read)
                r.setLeft(r.c("PushButtonMotorWriteCV", i), r.right(read) + 10);
        }
        // Each label is paired with the index of its slider. The labels are done after the loop,
        // when all sliders have their final width.
        const std::pair<const char *, int> labels[] = {
            {"StaticTextExplainMotorCVAcc", 2},       {"StaticTextExplainMotorCVDec", 3},
            {"StaticTextExplainMotorCVEMKMax", 16},   {"StaticTextExplainMotorCVRadumfang", 28},
            {"StaticTextExplainMotorCVBrakeDistanceForward", 30}, {"StaticTextExplainMotorCVBrakeDistanceBackward", 31}};
        for (const auto &[label, slider] : labels)
            r.centred(r.c(label), r.c("SliderMotorCV", slider));
    }

    // Speed table page: curve and table equally wide, the splitter between them.
    if (QWidget *curve = r.c("CanvasCVSpeed"); curve && panel) {
        QWidget *list = r.c("ListboxCVSpeed");
        r.setLeft(curve, panelLeft + 12);
        // Half of what remains after the margin on both sides and the 10 px gap. A panel 1000 wide
        // gives (1000 - 10 - 24) / 2 = 483, so with the panel at 0 the curve runs from 12 to 495
        // and the list from 505 to 988. The margin is read back from the curve, which therefore
        // has to be moved first.
        r.setWidth(curve, (panelWidth - 10 - 2 * (r.left(curve) - panelLeft)) / 2);
        if (list) {
            r.setLeft(list, r.right(curve) + 10);
            r.setWidth(list, curve->width());
            r.setHeight(list, H - 30 - r.top(list));
            // The list sets the height for both, so the curve ends up as tall as the list whatever
            // its own top is.
            r.setHeight(curve, list->height());
            if (QWidget *splitter = r.c("CanvasHorizontalSliderCVSpeed")) {
                // The gap between curve and list is 10 px, so 7 px before the list is 3 px behind
                // the curve. The handle sits at about half the height of the list.
                r.setLeft(splitter, r.left(list) - 7);
                r.setTop(splitter, r.top(list) - 3 + list->height() / 2);
            }
        }
    }

    // Function mapping page: the icon list, the two mapping lists on the same place beside it.
    if (QWidget *basic = r.c("ListboxFuncBasic"); basic && panel) {
        r.setLeft(basic, panelLeft + 9);
        r.setHeight(basic, H - 30 - r.top(basic));
        for (const char *name : {"ListboxFuncMapping16", "ListboxFuncMapping64"})
            if (QWidget *l = r.c(name)) {
                // Both lists get the same rectangle, with the top taken from the icon list. They
                // start 9 px behind it and end 9 px before the right edge of the area: with the
                // icon list ending at 250 and the area at 1000, that is 259 and a width of 732.
                r.setTop(l, r.top(basic));
                r.setLeft(l, r.right(basic) + 9);
                r.setWidth(l, areaRight - 9 - r.left(l));
                r.setHeight(l, H - 30 - r.top(l));
            }
    }

    // Timer page: four timer lines, three random lines.
    if (layoutPage(*this, r, "CanvasTimer1", "ScrollBarTimer1", true)) {
        // Timer and random lines are built alike and differ only in the control names. The label
        // is centred last because it depends on the slider width set here.
        const auto line = [&r](const char *group, const char *slider, const char *field, const char *read,
                               const char *write, const char *label, int i) {
            r.fullWidth(r.c(group, i));
            r.valueSlider(r.c(slider, i));
            r.valueRow(r.c(field, i), r.c(read, i), r.c(write, i));
            r.centred(r.c(label, i), r.c(slider, i));
        };
        for (int i = 0; i <= 3; ++i)
            line("GroupBoxTimer", "SliderTimerCV", "EditFieldTimerCV", "PushButtonTimerReadCV", "PushButtonTimerWriteCV",
                 "StaticTextExplainTimerCV", i);
        for (int i = 0; i <= 2; ++i)
            line("GroupBoxRandom", "SliderRandomCV", "EditFieldRandomCV", "PushButtonRandomReadCV",
                 "PushButtonRandomWriteCV", "StaticTextExplainRandomCV", i);
    }

    // Output page.
    if (QWidget *outputs = r.c("ListboxOutputs"); outputs && panel) {
        r.setLeft(outputs, panelLeft + 9);
        // Leaves 9 px on the right to match the 9 px on the left.
        r.setWidth(outputs, panelWidth - 18);
        r.setHeight(outputs, H - 30 - r.top(outputs));
    }

    // Legacy pages.
    if (layoutPage(*this, r, "CanvasLegacyAnalog", "ScrollBarLegacyAnalog", true))
        for (int i = 0; i <= 1; ++i)
            r.fullWidth(r.c("GroupBoxLegacy", i));
    // The legacy group boxes are numbered through over two pages: 0 and 1 lie on the analog page,
    // 2 to 4 on this one. Each part takes the width of its own page.
    if (layoutPage(*this, r, "CanvasLegacyMMDCC", "ScrollBarLegacyMMDCC", true))
        for (int i = 2; i <= 4; ++i)
            r.fullWidth(r.c("GroupBoxLegacy", i));

    // Sound page.
    if (layoutPage(*this, r, "CanvasSounds", "ScrollBarSounds", false))
        for (int i = 0; i <= 14; ++i) {
            r.fullWidth(r.c("GroupBoxSound", i));
            // Unlike the motor page, every sound row has the same build, so the shared row rule
            // covers all fifteen.
            r.valueSlider(r.c("SliderSoundCV", i));
            r.valueRow(r.c("EditFieldSoundCV", i), r.c("PushButtonSoundReadCV", i), r.c("PushButtonSoundWriteCV", i));
        }

    // Misc page: rows aligned to the right edge of their group box.
    if (layoutPage(*this, r, "CanvasMisc", "ScrollBarMisc", false)) {
        for (int i = 0; i <= 9; ++i)
            r.fullWidth(r.c("GroupBoxMisc", i));
        // Works from right to left: the buttons are set from the group's right edge, then the
        // field ends 20 px before the read button. A read button at 452 and a field 60 wide put
        // the field at 372. The group is a separate argument because CV and group numbers part
        // ways after 5.
        const auto row = [&r](int i, int group) {
            QWidget *read = r.c("PushButtonMiscReadCV", i);
            r.rightPair(r.c("GroupBoxMisc", group), read, r.c("PushButtonMiscWriteCV", i));
            if (QWidget *field = r.c("EditFieldMiscCV", i); field && read)
                r.setLeft(field, r.left(read) - 20 - field->width());
        };
        for (int i = 0; i <= 5; ++i)
            row(i, i);
        // CVs 6 to 9 share group box 6. Their info texts have their own count from 0 to 3 and are
        // widened up to the read button, which row has just moved.
        for (int k = 0; k <= 3; ++k) {
            row(k + 6, 6);
            if (QWidget *read = r.c("PushButtonMiscReadCV", k + 6))
                r.setWidth(r.c("StaticTextOCinfo", k), r.left(read) - 290);
        }
        // After the shared group the numbers are three apart: CV 10 lies in group 7 and CV 11 in
        // group 8.
        for (int i = 10; i <= 11; ++i)
            row(i, i - 3);
        // Must follow the row calls, as field 3 only now has its final place. The first check box
        // and this field give one width for all check boxes of the page: a field at 372 and a box
        // at 40 make 372 - 10 - 40 = 322.
        QWidget *field3 = r.c("EditFieldMiscCV", 3);
        QWidget *bit0 = r.c("CheckBoxMiscPorts1Bit", 0);
        if (field3 && bit0) {
            const int cw = r.left(field3) - 10 - r.left(bit0);
            for (int i = 0; i <= 2; ++i)
                r.setWidth(r.c("CheckBoxMiscPersistenceBit", i), cw);
            r.setWidth(r.c("CheckBoxMiscPreserveDirection"), cw);
            // Seven bits for each of the four port groups. A bit without a check box is passed
            // over by setWidth.
            for (int i = 0; i <= 6; ++i)
                for (const char *name : {"CheckBoxMiscPorts1Bit", "CheckBoxMiscPorts2Bit", "CheckBoxMiscPorts3Bit",
                                         "CheckBoxMiscPorts4Bit"})
                    r.setWidth(r.c(name, i), cw);
            for (int i = 0; i <= 2; ++i)
                r.setWidth(r.c("CheckBoxMiscErrorInfoBit", i), cw);
        }
    }

    // Simulation page.
    if (layoutPage(*this, r, "CanvasZuzizuviruSim", "ScrollBarZuzizuviruSim", false)) {
        for (int i = 0; i <= 11; ++i)
            r.fullWidth(r.c("GroupBoxZuzizuviruSim", i));
        for (int i = 0; i <= 23; ++i) {
            // Sliders belong to 1 to 3, 7 to 11 and 13 to 17. The field and the buttons are placed
            // for all 24 numbers, with or without a slider.
            if ((i >= 1 && i <= 3) || (i >= 7 && i <= 17 && i != 12))
                r.valueSlider(r.c("SliderZuzizuviruSimCV", i));
            else if (i == 0)
                r.valueSlider(r.c("CheckBoxZuzizuviruSimMode"));
            r.valueRow(r.c("EditFieldZuzizuviruSimCV", i), r.c("PushButtonZuzizuviruSimReadCV", i),
                       r.c("PushButtonZuzizuviruSimWriteCV", i));
            if (i == 23)
                r.valueSlider(r.c("PopupMenuZuzizuviruFahrpulttyp"));
        }
        // Only this label is centred under its slider. The others take over its left edge, so they
        // start in one column even though their texts differ in length. It must be in place before
        // the loop copies its position.
        QWidget *first = r.c("StaticTextExplainFuelActualACV");
        r.centred(first, r.c("SliderZuzizuviruSimCV", 1));
        if (first)
            for (const char *name :
                 {"StaticTextExplainFuelActualBCV", "StaticTextExplainFuelActualCCV", "StaticTextExplainFuelCapacityACV",
                  "StaticTextExplainFuelCapacityBCV", "StaticTextExplainFuelCapacityCCV", "StaticTextExplainFuelFactorACV",
                  "StaticTextExplainFuelFactorBCV", "StaticTextExplainFuelFactorCCV", "StaticTextExplainFuelIntervallACV",
                  "StaticTextExplainFuelIntervallBCV", "StaticTextExplainFuelIntervallCCV",
                  "StaticTextExplainNotlaufschwelleACV", "StaticTextExplainNotlaufschwelleBCV",
                  "StaticTextExplainNotlaufschwelleCCV", "StaticTextExplainNotlaufGeschwindigkeitLeer",
                  "StaticTextExplainNotlaufGeschwindigkeitReserve", "StaticTextExplainFahrdauer"})
                r.setLeft(r.c(name), r.left(first));
    }

    // Signal configuration page: every row lines up with row 0.
    if (layoutPage(*this, r, "CanvasSemaphoreKonfig", "ScrollBarSemaphoreKonfig", false)) {
        for (int i = 0; i <= 22; ++i)
            r.fullWidth(r.c("GroupBoxSemaphoreKonfig", i));
        QWidget *field0 = r.c("EditFieldSemaphoreKonfigCV", 0);
        QWidget *read0 = r.c("PushButtonSemaphoreKonfigReadCV", 0);
        QWidget *write0 = r.c("PushButtonSemaphoreKonfigWriteCV", 0);
        // Row 0 is laid out by the shared rule before the loop, because all other rows copy its
        // three left edges.
        r.valueRow(field0, read0, write0);
        for (int i = 1; i <= 22; ++i) {
            // Copied and not calculated again, so the buttons stay in one column even if a field
            // in another row has a different width. If a control of row 0 is missing, that column
            // is left as it is.
            if (field0)
                r.setLeft(r.c("EditFieldSemaphoreKonfigCV", i), r.left(field0));
            if (read0)
                r.setLeft(r.c("PushButtonSemaphoreKonfigReadCV", i), r.left(read0));
            if (write0)
                r.setLeft(r.c("PushButtonSemaphoreKonfigWriteCV", i), r.left(write0));
            // The value column holds a different kind of control from row to row. Rows 7 to 14 use
            // the configuration lists 0 to 7, hence i - 7. Rows not named here get no change in
            // this column.
            if (i == 4)
                r.valueSlider(r.c("SliderSemaphoreKonfigCV", 4));
            else if (i == 5)
                r.valueSlider(r.c("PopupMenuSemaphoreMastTypMain"));
            else if (i == 6)
                r.valueSlider(r.c("PopupMenuSemaphoreMastTypVorsignal"));
            else if (i >= 7 && i <= 14)
                r.valueSlider(r.c("PopupMenuSemaphoreKonfigurationsListe", i - 7));
            else if (i == 15)
                r.valueSlider(r.c("PopupMenuSemaphoreBewegungsmuster"));
            else if (i == 20)
                r.valueSlider(r.c("PopupMenuSemaphoreModusPresetM83"));
            else if (i == 22 && read0)
                r.setWidth(r.c("ListBoxSemaphoreKonfigSidings"), r.left(read0) - 223);
        }
    }

    // Servo page: chart and list mirrored about the middle of their group box.
    if (layoutPage(*this, r, "CanvasSemaphoreServo", "ScrollBarSemaphoreServo", false)) {
        // The servo page holds how far the user dragged the borders. The first page of that type
        // is taken, and without one the split stays even.
        const MfxPageServo *servo = nullptr;
        for (const auto &page : pPages)
            if (!servo)
                servo = dynamic_cast<const MfxPageServo *>(page.get());
        for (int i = 0; i <= 2; ++i)
            r.fullWidth(r.c("GroupBoxSemaphoreServo", i));
        r.valueRow(r.c("EditFieldSemaphoreServoCV", 0), r.c("PushButtonSemaphoreServoReadCV", 0),
                   r.c("PushButtonSemaphoreServoWriteCV", 0));
        // Group 0 holds the plain value row. Groups 1 and 2 hold the charts, whose controls count
        // from 0, hence i - 1.
        for (int i = 1; i <= 2; ++i) {
            QWidget *group = r.c("GroupBoxSemaphoreServo", i);
            QWidget *chart = r.c("CanvasCVServo", i - 1);
            QWidget *list = r.c("ListboxCVServo", i - 1);
            QWidget *splitter = r.c("CanvasHorizontalSliderCVServo", i - 1);
            if (!group || !chart)
                continue;
            // Width of each half when split evenly, from the chart's left edge to 8 px before the
            // middle of the group. A group at 10 with width 800 and a chart at 30 give 10 + 400 -
            // 8 - 30 = 372.
            const int even = r.left(group) + group->width() / 2 - 8 - r.left(chart);
            // A border the user dragged stays where it was put relative to the even split, as
            // far as both sides stay wider than 80 pixels.
            const int dragged = servo && list && splitter ? servo->Split(i - 1) : 0;
            // With 372 the split is held between -291 and 291, so a drag of 400 gives a chart of
            // 663 and a list of 81. The test on even keeps the lower bound from rising above the
            // upper one, which std::clamp does not allow; a group that narrow is split evenly.
            const int split = even > 81 ? std::clamp(dragged, 81 - even, even - 81) : 0;
            r.setWidth(chart, even + split);
            // What the chart gains the list loses, so the sum of both widths stays at twice the
            // even width.
            r.setWidth(list, even - split);
            if (splitter) {
                // Chart, splitter and list are chained with 3 px between them, so each step needs
                // the one before. Without a splitter the list keeps its left edge.
                r.setLeft(splitter, r.right(chart) + 3);
                r.setLeft(list, r.right(splitter) + 3);
            }
        }
    }

    // Telemetry page.
    if (layoutPage(*this, r, "CanvasTelemetry", "ScrollBarTelemetry", false)) {
        for (int i = 0; i <= 3; ++i) {
            r.fullWidth(r.c("GroupBoxTelemetry", i));
            // The counters run to ten digits: their fields are wider than the other pages' and
            // grow to the left, ending where a value field ends, so the buttons line up.
            QWidget *field = r.c("EditFieldTelemetryCV", i);
            // With the canvas at 10, a value width of 300 and a field 100 wide, this gives 320.
            // The field ends at 420, just where a 60 px field starting at 360 would end.
            if (field)
                r.setLeft(field, r.canvasLeft + 50 + r.valueWidth + kValueFieldWidth - r.width(field));
            r.pairAfter(field, r.c("PushButtonTelemetryReadCV", i), r.c("PushButtonTelemetryWriteCV", i));
        }
        QWidget *label = r.c("StaticTextExplainTelemetryFahrdauer", 0);
        if (QWidget *group = r.c("GroupBoxTelemetry", 0); label && group) {
            // There is no slider to centre on here, so the label is centred in a span of one value
            // width that begins 8 px inside the group. The second label copies the left edge and
            // not the centre.
            r.setLeft(label, r.left(group) + 8 + (r.valueWidth - label->width()) / 2);
            r.setLeft(r.c("StaticTextExplainTelemetryFahrdauer", 1), r.left(label));
        }
    }

    // Energy buffer page.
    if (layoutPage(*this, r, "CanvasEnergy", "ScrollBarEnergy", false)) {
        for (int i = 0; i <= 4; ++i)
            r.fullWidth(r.c("GroupBoxEnergy", i));
        for (int i = 0; i <= 12; ++i)
            r.valueRow(r.c("EditFieldEnergyCV", i), r.c("PushButtonEnergyReadCV", i), r.c("PushButtonEnergyWriteCV", i));
        // The text widths depend on the place of this button, so the value rows have to be laid
        // out before. All texts get the same width, taken from row 0.
        if (QWidget *read0 = r.c("PushButtonEnergyReadCV", 0)) {
            const int lw = r.left(read0) - 290;
            for (int i = 0; i <= 2; ++i) {
                r.setWidth(r.c("StaticTextEnergyWegeCV", i), lw);
                r.setWidth(r.c("StaticTextEnergyZeitenCV", i), lw);
            }
            r.setWidth(r.c("StaticTextEnergyFaktorCV", 0), lw);
            r.setWidth(r.c("StaticTextEnergyWartenCV", 0), lw);
            r.setWidth(r.c("StaticTextEnergyWartenCV", 1), lw);
        }
    }

    // SUSI page: the three CV lists end 10 px before the read buttons.
    if (layoutPage(*this, r, "CanvasSUSI", "ScrollBarSUSI", false))
        for (int i = 0; i <= 5; ++i) {
            r.fullWidth(r.c("GroupBoxSUSI", i));
            // Rows 0 to 2 are single values. Rows 3 to 5 are lists that reuse the button columns
            // of row 0, which was placed in the first pass of this same loop, so the loop has to
            // run upwards.
            if (i <= 2) {
                r.valueRow(r.c("EditFieldSusiCV", i), r.c("PushButtonSusiReadCV", i), r.c("PushButtonSusiWriteCV", i));
                continue;
            }
            QWidget *read0 = r.c("PushButtonSusiReadCV", 0);
            QWidget *write0 = r.c("PushButtonSusiWriteCV", 0);
            if (read0)
                r.setLeft(r.c("PushButtonSusiReadCV", i), r.left(read0));
            if (write0)
                r.setLeft(r.c("PushButtonSusiWriteCV", i), r.left(write0));
            // The list keeps its left edge and only its width follows the button: a read button at
            // 600 and a list at 30 give 560.
            if (QWidget *list = r.c("ListboxSusiCV", i); list && read0)
                r.setWidth(list, r.left(read0) - 10 - r.left(list));
            // Read after the write button has been moved, so that the hint starts at the button's
            // new left edge.
            if (QWidget *write = r.c("PushButtonSusiWriteCV", i))
                r.setLeft(r.c("StaticTextHintSusiCV", i), r.left(write));
        }
}
