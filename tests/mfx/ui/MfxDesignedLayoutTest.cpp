// The mfx window's designed form against its layout rules, written down here from the window's
// own description: the row tops 22 pixels under their group's top, the groups stacked 50 pixels
// apart, the legacy function grids at 466 - 38c, the timer rows at 10 + 50n, the value rows at
// 510, 590 and 720, and every place where a control departs from its rule. Every control of the
// built form must have an expected parent and rectangle here, and every expected control must
// exist: one number changed in a layout table makes this test fail.
#include "app/App.h"
#include "mfx/ui/WindowMfxProgramming.h"

#include <QRect>

#include <gtest/gtest.h>

#include <map>

namespace {

// Builds a table of expected parents and rectangles, keyed by control name, and compares the form
// of an unopened window with it. Each page function writes its part of the table through
// Expected::add, partly from literal pixels and partly from small formulas for rows and stacked
// groups. The test body then walks the form's controls, looks each one up by its display name and
// collects mismatches in lists, so that one run reports them together. The page functions share
// just the Expected object and may run in any order, but no two of them may describe the same
// control. Rectangles are in window coordinates throughout, also for controls nested inside
// groups.
const int no = MfxForm::kNoIndex;

// The expected parent and rectangle of every control, by "name" or "name[index]".
class Expected
{
public:
    // Records one control. Pass `no` as the index for a control that is not an array member; the
    // parent is "window", a plain name, or the text that member() builds for an array member.
    void add(const QString &name, int index, const QString &parent, int left, int top, int width, int height)
    {
        // The key must come out exactly as MfxFormRow::displayName() spells it, since the test
        // looks controls up by that text: index 3 of GroupBoxMotor becomes "GroupBoxMotor[3]".
        // Parents use a different spelling, "GroupBoxMotor$3".
        const QString key = index == no ? name : name + QStringLiteral("[%1]").arg(index);
        // EXPECT rather than ASSERT lets the run go on after a duplicate; the later description
        // then replaces the earlier one in the map, and the comparison uses the later numbers.
        EXPECT_EQ(pControls.count(key), 0u) << "described twice: " << key.toStdString();
        pControls[key] = {parent, QRect(left, top, width, height)};
    }
    // A parent that is an array member, as the form names it.
    static QString member(const char *name, int index) { return QString::fromLatin1(name) + u'$' + QString::number(index); }

    struct Place
    {
        // Compared as text with the parent name the test rebuilds from the form's row, including
        // the "$index" suffix.
        QString parent;
        // Relative to the window, not to the parent, because the test compares it with
        // windowRect().
        QRect rect;
    };
    // Ordered by key, so the list of missing controls comes out sorted by name.
    std::map<QString, Place> pControls;
};

using S = QString;

// ---- the window itself: address, status, cancel, navigation list and bottom bar ----
void windowLevel(Expected &e)
{
    e.add("CanvasPopAdr", no, "window", 65, 32, 20, 22);
    e.add("EditValueMainAddr", no, "window", 10, 32, 55, 22);
    e.add("LabelMainAddr", no, "window", 10, 10, 160, 20);
    // An example of window coordinates in a nested control: the label starts at 10 and ends at
    // 170, and its child's 150 is counted from the window edge, so the child ends at 166, still
    // inside the label.
    e.add("ChasingArrows1", no, "LabelMainAddr", 150, 10, 16, 16);
    e.add("BevelButtonHelp", 0, "window", 145, 85, 20, 20);
    e.add("HinweisTextSchreibErfolg", no, "window", 97, 32, 79, 49);
    e.add("PushButtonM4Cancel", no, "window", 10, 85, 100, 20);
    e.add("PagePanelCV", no, "window", 180, 0, 688, 2200);
    // The list runs from 120 to 660, where the bottom bar begins; changing its height means moving
    // the bar and its three buttons too.
    e.add("ListBoxMainLeft", no, "window", 0, 120, 180, 540);
    e.add("ListBottomBack", no, "window", 0, 660, 180, 25);
    // Smaller text, larger text and the task menu, 31 pixels each from the left.
    e.add("ListBottomCharSizeDec", no, "ListBottomBack", 0, 660, 31, 25);
    e.add("ListBottomCharSizeInc", no, "ListBottomBack", 31, 660, 31, 25);
    e.add("ListBottomShowTaskmenu", no, "ListBottomBack", 62, 660, 31, 25);
    e.add("BevelButtonRepeatGetCV", no, "window", 119, 85, 20, 20);
    // Array members parked above the window, never seen.
    e.add("EditFieldMotorCV", 20, "window", 443, -50, 60, 20);
    // Sound sliders 9 and 10 are described here, so soundPage leaves these two indices out of its
    // slider rule. With top -57 and height 16 they end at -41, above the window's upper edge.
    e.add("SliderSoundCV", 9, "window", 131, -57, 290, 16);
    e.add("SliderSoundCV", 10, "window", 190, -57, 290, 16);
    // The motor page likewise skips slider 29, and field 20 above, in its per-group loop. Adding
    // either one there would report it as described twice.
    e.add("SliderMotorCV", 29, "window", 233, -57, 290, 16);
}

// A page's background canvas and its scroll bar 2 pixels to its right, as tall as the canvas.
void canvasAndBar(Expected &e, const char *canvas, const char *bar, int height, int canvasLeft = 190)
{
    e.add(S::fromLatin1(canvas), no, "PagePanelCV", canvasLeft, 10, 660, height);
    // The bar's left edge is fixed at 852 and does not follow canvasLeft. A canvas at 190 ends at
    // 850; the misc canvas at 188 ends at 848, which leaves 4 pixels there.
    e.add(S::fromLatin1(bar), no, "PagePanelCV", 852, 10, 16, height);
}

// A value row 22 pixels under its group's top T: field 60 x 20 at 510, read and write buttons
// 120 x 18 at 590 and 720 (all `shift` pixels further right where the group is).
void valueRow(Expected &e, const char *field, const char *read, const char *write, int index, const QString &parent,
              int top, int shift = 0)
{
    // Here `top` is the top of the row itself, so callers add the 22 pixels before the call. A
    // null name leaves that control out, for rows whose field or buttons are missing or stand by
    // another rule.
    if (field)
        e.add(S::fromLatin1(field), index, parent, 510 + shift, top, 60, 20);
    if (read)
        e.add(S::fromLatin1(read), index, parent, 590 + shift, top, 120, 18);
    if (write)
        e.add(S::fromLatin1(write), index, parent, 720 + shift, top, 120, 18);
}

// ---- structure page ----
void structurePage(Expected &e)
{
    canvasAndBar(e, "CanvasIdentifyRoots", "ScrollBarIdentifyRoots", 1770);
    const S canvas = "CanvasIdentifyRoots";
    // This box shares the row of directory group 0: it ends at 192 + 162 = 354, and the directory
    // starts at 358.
    e.add("GroupBoxM4RootElements", no, canvas, 192, 218, 162, 185);
    e.add("ListboxM4RootElements", no, "GroupBoxM4RootElements", 197, 242, 150, 157);
    e.add("GroupBoxM4RootWhatToRead", no, canvas, 662, 13, 180, 388);
    e.add("GroupBoxM4RootExpertMode", no, canvas, 511, 1548, 180, 92);
    e.add("PushButtonM4ShortWayMotor", no, "GroupBoxM4RootExpertMode", 524, 1574, 153, 20);
    e.add("PushButtonM4ShortWayzuzizuviruSim", no, "GroupBoxM4RootExpertMode", 524, 1606, 153, 20);
    // The root block description group. This program's own layout: the function-range label
    // and the prefix-byte pop-up each take a row of their own, as wide as the group, so the
    // pop-up shows its longest row whole; the group is 40 pixels wider for it and the group
    // offsets group 40 pixels narrower (designed: group 162 wide; label 197, 69, 90 x 20;
    // pop-up 288, 71, 59 x 20; read button at top 96; list 197, 120, 150 x 88; group offsets
    // at 358, 300 wide, its list at 363, 290 wide).
    e.add("GroupBoxM4RootBlockbeschreibung", no, canvas, 192, 10, 202, 203);
    // The widths in this row depend on each other: the block group ends at 192 + 202 = 394, this
    // one starts 4 pixels later at 398 and ends at 658, again 4 pixels before the next group at
    // 662. Widening one group means narrowing its neighbour by the same amount.
    e.add("GroupBoxM4RootGroupOffsets", no, canvas, 398, 10, 260, 203);
    e.add("ListboxM4RootGroupOffsets", no, "GroupBoxM4RootGroupOffsets", 403, 31, 250, 177);
    const S block = "GroupBoxM4RootBlockbeschreibung";
    // The rows of this group follow closely: label 67 to 85, pop-up 86 to 106, read button 109 to
    // 129, list 132 to 208, inside a group that ends at 213. A taller row has to take its pixels
    // from the list.
    e.add("StaticTextPrefixByte", no, block, 197, 67, 190, 18);
    e.add("PopupMenuPrefixByte", no, block, 197, 86, 190, 20);
    e.add("PushButtonM4RootBlockbeschreibung", no, block, 201, 109, 100, 20);
    e.add("ListboxM4RootBlockbeschreibung", no, block, 197, 132, 190, 76);
    // The two radio buttons with their pictures 24 pixels in.
    for (int m = 0; m < 2; ++m) {
        const int left = m == 0 ? 201 : 279;
        // The picture is a child of its radio button, not of the group, so its expected parent
        // carries the button's index: "RadioButtonM4RootReadLocoOrSignal$0" for the first one.
        e.add("RadioButtonM4RootReadLocoOrSignal", m, block, left, 33, 65, 32);
        e.add("CanvasM4RootReadLocoOrSignal", m, Expected::member("RadioButtonM4RootReadLocoOrSignal", m), left + 24, 33,
              32, 32);
    }
    // What to read: eleven rows, a check box 22 wide at 675 and its label 140 wide at 697.
    const char *rows[] = {"ReadMotorElements",   "ReadLegacyElements",         "ReadMiscElements",
                          "ReadSoundElements",   "ReadFuncMapElements",        "ReadOutputConfigElements",
                          "ReadZuzizuviruSim",   "ReadTelemetrieInfos",        "ReadSemaphoreKonfig",
                          "ReadBasicM4LocoValues", "ClearValuesOnNewSearch"};
    // The first ten rows are 33 pixels apart. The last step is 41, because row 9 is already 40
    // high: 315 + 40 = 355, and row 10 starts at 356.
    const int tops[] = {18, 51, 84, 117, 150, 183, 216, 249, 282, 315, 356};
    for (int r = 0; r < 11; ++r) {
        // Rows 0 to 8 are 32 high and the last two 40. Box and label take the same height, so the
        // two stay level.
        const int height = r < 9 ? 32 : 40;
        e.add(S("CheckBox") + S::fromLatin1(rows[r]), no, "GroupBoxM4RootWhatToRead", 675, tops[r], 22, height);
        e.add(S("CheckBoxLabel") + S::fromLatin1(rows[r]), no, "GroupBoxM4RootWhatToRead", 697, tops[r], 140, height);
    }
    // Fourteen block directories, group 300 x 185 with its list 290 x 157.
    struct Dir
    {
        int left, top, listLeft, listTop;
    };
    // The table is written out because it has exceptions. A list normally starts 5 pixels right of
    // and 21 below its group's corner; list 0 lies 24 below, lists 3 and 11 lie 7 to the right,
    // and group 11 itself starts at 190 instead of 192.
    const Dir dirs[14] = {{358, 218, 363, 242},  {192, 408, 197, 429},  {511, 408, 516, 429},  {192, 598, 199, 619},
                          {511, 598, 516, 619},  {192, 788, 197, 809},  {511, 788, 516, 809},  {192, 978, 197, 999},
                          {511, 978, 516, 999},  {192, 1168, 197, 1189}, {511, 1168, 516, 1189}, {190, 1358, 197, 1379},
                          {511, 1358, 516, 1379}, {192, 1548, 197, 1569}};
    // The position in dirs is the array index of both the group and its list, so the entries must
    // keep their order.
    for (int k = 0; k < 14; ++k) {
        e.add("GroupBoxM4Directory", k, canvas, dirs[k].left, dirs[k].top, 300, 185);
        e.add("ListboxM4Directory", k, Expected::member("GroupBoxM4Directory", k), dirs[k].listLeft, dirs[k].listTop, 290,
              157);
    }
}

// ---- root info page ----
void rootInfoPage(Expected &e)
{
    canvasAndBar(e, "CanvasRootInfo", "ScrollBarRootInfo", 800);
    const S canvas = "CanvasRootInfo";
    // These six controls belong to no group. They stand on the canvas itself, below the last
    // group, which ends at 490 + 109 = 599.
    e.add("PushButtonHiddenLegacyCalcBinary", no, canvas, 493, 695, 100, 20);
    e.add("PushButtonHiddenLegacyCalcMM2", no, canvas, 315, 695, 100, 20);
    e.add("EditFieldHiddenLegacyCalcBinary", no, canvas, 503, 661, 80, 22);
    e.add("EditFieldHiddenLegacyCalcMM2", no, canvas, 325, 661, 80, 22);
    e.add("StaticTextHiddenLegacyCalcBinary", no, canvas, 453, 618, 180, 40);
    e.add("StaticTextHiddenLegacyCalcMM2", no, canvas, 315, 618, 100, 40);
    // The groups touch each other except for a 10 pixel gap before the last one: 290 + 190 = 480,
    // and group 4 starts at 490.
    const int tops[] = {10, 60, 110, 290, 490}, heights[] = {50, 50, 180, 190, 109};
    for (int i = 0; i < 5; ++i)
        e.add("GroupBoxRootInfo", i, canvas, 192, tops[i], 656, heights[i]);
    // valueRow does not fit here, since these fields are 200 wide and 22 high and stand at the
    // left, at 203. The button columns are the usual 590 and 720. The rows lie at 32 and 82.
    for (int i = 0; i < 2; ++i) {
        const S group = Expected::member("GroupBoxRootInfo", i);
        e.add("EditFieldRootInfo", i, group, 203, 32 + 50 * i, 200, 22);
        e.add("PushButtonRootInfoReadCV", i, group, 590, 32 + 50 * i, 120, 18);
        e.add("PushButtonRootInfoWriteCV", i, group, 720, 32 + 50 * i, 120, 18);
    }
    // Group 2 has its two buttons one above the other in the right column, because the three boxes
    // inside it reach from 200 to 664 and cover the place of the read column at 590.
    const S symbol = Expected::member("GroupBoxRootInfo", 2);
    e.add("PushButtonRootInfoReadCV", 2, symbol, 720, 170, 120, 18);
    e.add("PushButtonRootInfoWriteCV", 2, symbol, 720, 206, 120, 18);
    e.add("GroupBoxTargetMS1", no, symbol, 200, 135, 140, 150);
    e.add("CheckBoxRootTargetMS1", no, "GroupBoxTargetMS1", 207, 159, 61, 20);
    e.add("EditFieldRootTargetMS1", no, "GroupBoxTargetMS1", 225, 185, 50, 22);
    e.add("CanvasRootTargetMS1", no, "GroupBoxTargetMS1", 225, 229, 80, 20);
    e.add("PopupMenuTargetMS1Type", no, "GroupBoxTargetMS1", 280, 186, 25, 20);
    e.add("GroupBoxTargetESU", no, symbol, 350, 135, 140, 150);
    e.add("StaticTextTargetESU", no, "GroupBoxTargetESU", 359, 236, 60, 20);
    // The third radio button is shortened to 55 so that it ends at 411 and leaves room for the
    // field at 421 in the same row.
    const int radioTops[] = {159, 184, 208}, radioWidths[] = {130, 130, 55};
    for (int i = 0; i < 3; ++i)
        e.add("RadioButtonTargetESU", i, "GroupBoxTargetESU", 356, radioTops[i], radioWidths[i], 20);
    e.add("EditFieldRootTargetESU", 0, "GroupBoxTargetESU", 421, 207, 50, 22);
    e.add("EditFieldRootTargetESU", 1, "GroupBoxTargetESU", 421, 235, 50, 22);
    e.add("GroupBoxTargetCS2", no, symbol, 500, 135, 164, 150);
    e.add("PopupMenuTargetManufacturer", no, "GroupBoxTargetCS2", 627, 160, 25, 20);
    e.add("ExplanationFieldRootTargetCS2", no, "GroupBoxTargetCS2", 573, 258, 79, 20);
    // The four fields stand at 159, 184, 209 and 234. Their labels lie one pixel lower, and the
    // fifth label at 258 belongs beside the explanation field, which has the same top.
    for (int i = 0; i < 4; ++i)
        e.add("EditFieldRootTargetCS2", i, "GroupBoxTargetCS2", 572, 159 + 25 * i, 50, 22);
    const int labelTops[] = {160, 185, 210, 235, 258};
    for (int i = 0; i < 5; ++i)
        e.add("StaticTextTargetCS2", i, "GroupBoxTargetCS2", 509, labelTops[i], 60, 20);
    const S firmware = Expected::member("GroupBoxRootInfo", 3);
    e.add("ListboxM4VersionStrings", no, firmware, 200, 313, 505, 160);
    e.add("PushButtonM4ScanVersion", no, firmware, 720, 350, 120, 20);
    const S analog = Expected::member("GroupBoxRootInfo", 4);
    e.add("PushButtonM4CmdAnalogInfoScan", no, analog, 720, 550, 120, 20);
    // Three rows at 515, 540 and 565, each label one pixel under its field's top. The last field
    // ends at 587, inside the group's end at 599.
    for (int i = 0; i < 3; ++i) {
        e.add("EditFieldRootCmdAnalogInfo", i, analog, 350, 515 + 25 * i, 50, 22);
        e.add("StaticTextCmdAnalogInfo", i, analog, 202, 516 + 25 * i, 145, 20);
    }
}

// ---- motor page ----
void motorPage(Expected &e)
{
    canvasAndBar(e, "CanvasMotors", "ScrollBarMotors", 2186);
    // Groups 0 to 21 from 10 down at 50 pixels; then, without gaps, 22, 29, 30, 31, 34, 35, 32,
    // 33, 23, 24, 25 to 28, 36 to 40. Groups 22 and 29 are 100 high, 24 is 70, all others 50.
    std::map<int, int> top, height;
    // Set for every index before stacking, because each top below is the sum of the heights that
    // come before it in the stacking order.
    for (int i = 0; i <= 40; ++i)
        height[i] = i == 22 || i == 29 ? 100 : i == 24 ? 70 : 50;
    // Stacking order from top to bottom, not index order. Every index from 0 to 40 must occur
    // exactly once: an index left out would read as top 0 in the loops below, since operator[] of
    // the map inserts a zero for an unknown key.
    const int order[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                         21, 22, 29, 30, 31, 34, 35, 32, 33, 23, 24, 25, 26, 27, 28, 36, 37, 38, 39, 40};
    int y = 10;
    for (int i : order) {
        // For example group 22 follows 22 groups of 50 and starts at 10 + 1100 = 1110; group 29
        // comes next at 1210, and group 30 at 1310.
        top[i] = y;
        y += height[i];
    }
    // The sum also guards the order table: 38 groups of 50, two of 100 and one of 70 make 2170,
    // plus the start at 10. A group left out or listed twice changes it.
    EXPECT_EQ(y, 2180);   // the last group ends inside the canvas
    for (int i = 0; i <= 40; ++i) {
        const int t = top[i];
        const S group = Expected::member("GroupBoxMotor", i);
        e.add("GroupBoxMotor", i, "CanvasMotors", 192, t, 656, height[i]);
        e.add("PushButtonMotorReadCV", i, group, 590, t + 22, 120, 18);
        e.add("PushButtonMotorWriteCV", i, group, 720, t + 22, 120, 18);
        // Group 24 has its own field at the left, because the two gear byte fields take 435 and
        // 510. Field 31 stands 2 pixels higher than the rule. Group 20 gets no field here, as that
        // one is parked above the window.
        if (i == 24)
            e.add("EditFieldMotorCV", i, group, 203, t + 22, 60, 20);
        else if (i == 31)
            e.add("EditFieldMotorCV", i, group, 510, t + 20, 60, 20);
        else if (i != 20)
            e.add("EditFieldMotorCV", i, group, 510, t + 22, 60, 20);
        // Sliders exist for groups 0 to 17, 25 to 28 and 30 to 40; slider 29 is described in
        // windowLevel. Sliders 9 to 17 lie 3 pixels lower than the others.
        if (i <= 17 || (i >= 25 && i != 29))
            e.add("SliderMotorCV", i, group, 200, i >= 9 && i <= 17 ? t + 25 : t + 22, 290, 16);
    }
    const auto g = [](int i) { return Expected::member("GroupBoxMotor", i); };
    e.add("PopupMenuMotorCVReglerAnalog", no, g(18), 203, top[18] + 22, 287, 20);
    e.add("PopupMenuMotorCVReglerTyp", no, g(19), 203, top[19] + 22, 287, 20);
    e.add("PopupMenuMotorCVType", no, g(23), 203, top[23] + 22, 287, 20);
    e.add("CheckBoxMotorCVDirection", no, g(21), 203, top[21] + 22, 287, 20);
    // Pairs of box index and offset from the top of group 22. The indices have a gap, so they
    // cannot come from a loop counter. The last box ends at 72 + 20 = 92, within the group's 100.
    const int brake[][2] = {{0, 22}, {4, 52}, {5, 72}};
    for (const auto &[index, offset] : brake)
        e.add("CheckBoxMotorCVMBremsstrecke", index, g(22), 203, top[22] + offset, 287, 20);
    // Two boxes, 20 pixels apart, under the group's top; the second ends at 62 of the group's 100
    // pixels.
    e.add("CheckBoxMotorCVBremswegKonfig", 0, g(29), 204, top[29] + 22, 287, 20);
    e.add("CheckBoxMotorCVBremswegKonfig", 1, g(29), 204, top[29] + 42, 287, 20);
    // The PWM row: a label in the field's place and two radio buttons.
    e.add("StaticTextMotorCVPWM", no, g(20), 510, top[20] + 22, 60, 20);
    e.add("RadioButtonMotorCVPWM", 0, g(20), 203, top[20] + 22, 80, 20);
    e.add("RadioButtonMotorCVPWM", 1, g(20), 303, top[20] + 22, 80, 20);
    // The gear group.
    e.add("EditFieldMotorGearByte", 0, g(24), 435, top[24] + 22, 60, 20);
    e.add("EditFieldMotorGearByte", 1, g(24), 510, top[24] + 22, 60, 20);
    e.add("StaticTextMotorCVGearTachomax", no, g(24), 275, top[24] + 22, 138, 20);
    // This second row ends at 45 + 20 = 65 under the group's top, which is why group 24 needs 70
    // pixels instead of 50.
    e.add("CheckBoxMotorGearByteLittleEndian", no, g(24), 435, top[24] + 45, 135, 20);
    // Explanation labels over the middle of their slider.
    const std::pair<const char *, int> labels30[] = {{"StaticTextExplainMotorCVAcc", 2},
                                                     {"StaticTextExplainMotorCVDec", 3},
                                                     {"StaticTextExplainMotorCVEMKMax", 16},
                                                     {"StaticTextExplainMotorCVRadumfang", 28}};
    // The slider spans 200 to 490, so its middle is 345, and a label 100 wide centred there starts
    // at 295. Groups 30 and 31 follow the same rule across but lie 3 pixels higher, at 27.
    for (const auto &[name, i] : labels30)
        e.add(S::fromLatin1(name), no, g(i), 295, top[i] + 30, 100, 16);
    e.add("StaticTextExplainMotorCVBrakeDistanceForward", no, g(30), 295, top[30] + 27, 100, 16);
    e.add("StaticTextExplainMotorCVBrakeDistanceBackward", no, g(31), 295, top[31] + 27, 100, 16);
}

// ---- speed table, function mapping and output pages ----
void speedMappingOutputs(Expected &e)
{
    // The controls in this function are direct children of PagePanelCV, without a canvas per page.
    // The rectangles of the speed, mapping and output controls therefore overlap, which this test
    // does not object to: it checks places, not visibility.
    e.add("CanvasCVSpeed", no, "PagePanelCV", 192, 46, 330, 320);
    e.add("CanvasHorizontalSliderCVSpeed", no, "PagePanelCV", 525, 182, 10, 30);
    // Canvas, slider and list stand side by side: the canvas ends at 522, the slider takes 525 to
    // 535 and the list starts at 536. A change in one width moves the others.
    e.add("ListboxCVSpeed", no, "PagePanelCV", 536, 46, 330, 320);
    e.add("BevelButtonHelp", 1, "PagePanelCV", 740, 14, 20, 20);
    e.add("PushButtonSpeedWriteSelectedSpeedCVs", no, "PagePanelCV", 342, 14, 145, 20);
    e.add("PushButtonSpeedReadAllSpeedCVs", no, "PagePanelCV", 191, 14, 145, 20);
    // The template row: 35 wide at both ends, 33 between, each starting where the last ends.
    int left = 494;
    for (int k = 0; k < 7; ++k) {
        const int width = k == 0 || k == 6 ? 35 : 33;
        e.add("CanvasSpeedTableTemplate", k, "PagePanelCV", left, 8, width, 30);
        left += width;
    }
    // Two cells of 35 and five of 33 make 235, and 494 + 235 = 729. This checks the width rule
    // itself, apart from the comparison with the form.
    EXPECT_EQ(left, 729);

    e.add("PopupMenuM4FuncMapping", no, "PagePanelCV", 189, 15, 235, 20);
    e.add("PushButtonMappingReadAllCVs", no, "PagePanelCV", 448, 14, 145, 20);
    e.add("PushButtonMappingWriteSelectedCVs", no, "PagePanelCV", 613, 14, 145, 20);
    e.add("BevelButtonHelp", 2, "PagePanelCV", 777, 14, 20, 20);
    e.add("PushButtonMappingReadIconCVs", no, "PagePanelCV", 448, 44, 145, 20);
    e.add("PushButtonMappingClearAllMarkings", no, "PagePanelCV", 613, 44, 145, 20);
    e.add("StaticTextMappingDecoderName", no, "PagePanelCV", 189, 44, 148, 20);
    e.add("ListboxFuncBasic", no, "PagePanelCV", 189, 76, 224, 310);
    // The left edge is the end of the basic list plus 5 pixels, 418. With 439 pixels of width it
    // ends at 857, level with the right edge of the 64 list below, 434 + 423.
    e.add("ListboxFuncMapping16", no, "PagePanelCV", 189 + 224 + 5, 76, 439, 310);
    e.add("ListboxFuncMapping64", no, "PagePanelCV", 434, 413, 423, 200);

    e.add("ListboxOutputs", no, "PagePanelCV", 189, 47, 670, 327);
    e.add("PushButtonOutputsWriteSelectedCVs", no, "PagePanelCV", 526, 15, 145, 20);
    e.add("PushButtonOutputsReadAllCVs", no, "PagePanelCV", 361, 15, 145, 20);
}

// ---- timer and random page ----
void timerPage(Expected &e)
{
    canvasAndBar(e, "CanvasTimer1", "ScrollBarTimer1", 800);
    // Timer and random rows have the same shape and differ in the name part and top. Kind "Timer"
    // with index 2 gives "SliderTimerCV" under the parent "GroupBoxTimer$2". The lambda holds `e`
    // by reference, so its entries land in the caller's table.
    const auto line = [&e](const char *kind, int index, int t) {
        const S k = S::fromLatin1(kind);
        const S group = S("GroupBox") + k + u'$' + S::number(index);
        e.add(S("GroupBox") + k, index, "CanvasTimer1", 192, t, 656, 50);
        e.add(S("Slider") + k + "CV", index, group, 200, t + 22, 290, 16);
        e.add(S("EditField") + k + "CV", index, group, 510, t + 22, 60, 20);
        e.add(S("PushButton") + k + "ReadCV", index, group, 590, t + 22, 120, 18);
        e.add(S("PushButton") + k + "WriteCV", index, group, 720, t + 22, 120, 18);
        // The label's 16 pixels start 8 under the slider's top, so it covers the lower half of the
        // slider and reaches 8 pixels below it.
        e.add(S("StaticTextExplain") + k + "CV", index, group, 295, t + 30, 100, 16);
    };
    for (int n = 0; n < 4; ++n)
        line("Timer", n, 10 + 50 * n);
    // The timers end at 10 + 4 * 50 = 210, and the random groups start 30 pixels lower at 240.
    // Their indices start again at 0, as they are arrays of their own.
    for (int k = 0; k < 3; ++k)
        line("Random", k, 240 + 50 * k);
}

// ---- the legacy pages: five groups of one family ----
void legacyPages(Expected &e)
{
    canvasAndBar(e, "CanvasLegacyAnalog", "ScrollBarLegacyAnalog", 905);
    canvasAndBar(e, "CanvasLegacyMMDCC", "ScrollBarLegacyMMDCC", 905);
    // The tops start again at 12 with group 2, because groups 0 and 1 stand on the analog canvas
    // and groups 2 to 4 on the other one.
    const int groupTops[] = {12, 353, 12, 353, 693};
    for (int g = 0; g < 5; ++g) {
        // Group 4 has two function rows instead of eight. The address rows, the field indices
        // after the function rows and the fourth button pair all shift with this number.
        const int rows = g == 4 ? 2 : 8;   // function rows
        const S group = Expected::member("GroupBoxLegacy", g);
        e.add("GroupBoxLegacy", g, g < 2 ? "CanvasLegacyAnalog" : "CanvasLegacyMMDCC", 192, groupTops[g], 656,
              g == 4 ? 180 : 340);
        const int t = groupTops[g] + 22;
        // For group 0, t is 34 and the first address row lies at 34 + 52 + 208 = 294. For group 4,
        // t is 715 and two rows give 715 + 52 + 52 = 819.
        const int a = t + 52 + 26 * rows;                  // first address row
        // The step between the address rows is one pixel smaller in groups 0 to 2: group 0 has
        // them at 294 and 319, group 3 at 635 and 661.
        const int a2 = g <= 2 ? a + 25 : a + 26;           // second address row
        // Each group reserves 14 field indices: two single fields, eight function rows and four
        // address fields. Group 4 keeps the same start, 56, but uses just 56 to 63.
        e.add("EditFieldLegacyCV", 14 * g, group, 510, t, 60, 20);
        e.add("EditFieldLegacyCV", 14 * g + 1, group, 510, t + 26, 60, 20);
        for (int r = 0; r < rows; ++r) {
            e.add("EditFieldLegacyCV", 14 * g + 2 + r, group, 510, t + 52 + 26 * r, 60, 20);
            // The columns run from right to left: c = 0 stands at 466 and c = 7 at 200. Indices
            // step by 64 per group and 8 per row, so group 1, row 2, column 3 is box 83. The boxes
            // are as wide as the column step and touch without overlapping.
            for (int c = 0; c < 8; ++c)
                e.add("CheckBoxLegacyFunc", 64 * g + 8 * r + c, group, 466 - 38 * c, t + 52 + 26 * r, 38, 20);
        }
        // The address fields follow the function rows in the index order, left before right. In
        // group 0 they are 10 to 13, in group 4 they are 60 to 63.
        e.add("EditFieldLegacyCV", 14 * g + rows + 2, group, 405, a, 60, 20);
        e.add("EditFieldLegacyCV", 14 * g + rows + 3, group, 510, a, 60, 20);
        e.add("EditFieldLegacyCV", 14 * g + rows + 4, group, 405, a2, 60, 20);
        e.add("EditFieldLegacyCV", 14 * g + rows + 5, group, 510, a2, 60, 20);
        // A group has four button pairs, fewer than its fields: one beside each of the first two
        // fields, one beside the first function row and one beside the first address row.
        const int buttonTops[] = {t, t + 26, t + 52, a};
        for (int p = 0; p < 4; ++p) {
            e.add("PushButtonLegacyReadCV", 4 * g + p, group, 590, buttonTops[p], 120, 18);
            e.add("PushButtonLegacyWriteCV", 4 * g + p, group, 720, buttonTops[p], 120, 18);
        }
        e.add("CheckBoxLegacyGroupActive", g, group, 400, t + 27, 100, 20);
        // Each label is 40 wide and ends where its field begins: 365 + 40 = 405 and 470 + 40 =
        // 510.
        e.add("StaticTextLegacyAdr", 4 * g, group, 365, a, 40, 20);
        e.add("StaticTextLegacyAdr", 4 * g + 1, group, 470, a, 40, 20);
        // The "Addr 3:" label of group 4 stands one pixel below its field.
        e.add("StaticTextLegacyAdr", 4 * g + 2, group, 365, g == 4 ? a2 + 1 : a2, 40, 20);
        e.add("StaticTextLegacyAdr", 4 * g + 3, group, 470, a2, 40, 20);
    }
    // The tops of these six controls are written as window pixels and do not follow groupTops. If
    // group 2 or 3 moves, they must be changed by hand; they belong to the second row, at 60 in
    // group 2 and at 401 in group 3, give or take a pixel.
    const S mm = Expected::member("GroupBoxLegacy", 2), dcc = Expected::member("GroupBoxLegacy", 3);
    e.add("CheckBoxLegacyMM2FolgeAdrEin", no, mm, 209, 60, 56, 20);
    e.add("PopupMenuLegacyMM2Addressen", no, mm, 270, 61, 70, 20);
    e.add("CheckBoxLegacyMM2V27", no, mm, 345, 61, 50, 20);
    e.add("CheckBoxLegacyDCCLongAddr", no, dcc, 209, 402, 51, 20);
    e.add("CheckBoxLegacyDCCPower", no, dcc, 265, 402, 60, 20);
    e.add("CheckBoxLegacyDCC28Steps", no, dcc, 330, 402, 65, 20);
}

// ---- sound page ----
void soundPage(Expected &e)
{
    canvasAndBar(e, "CanvasSounds", "ScrollBarSounds", 900);
    int t = 10;
    for (int i = 0; i < 15; ++i) {
        // Group 9 is taller because it holds three check boxes: the last starts at 22 + 42 = 64
        // and ends at 84, within the 90.
        const int height = i == 9 ? 90 : 50;
        const S group = Expected::member("GroupBoxSound", i);
        e.add("GroupBoxSound", i, "CanvasSounds", 192, t, 656, height);
        valueRow(e, "EditFieldSoundCV", "PushButtonSoundReadCV", "PushButtonSoundWriteCV", i, group, t + 22);
        // The sliders of groups 9 and 10 are parked above the window and already described in
        // windowLevel.
        if (i != 9 && i != 10)
            e.add("SliderSoundCV", i, group, 200, t + 22, 290, 16);
        if (i == 9) {
            e.add("PopupMenuSoundCVMultiAnzahl", no, group, 427, t + 22, 49, 20);
            for (int k = 0; k < 3; ++k)
                e.add("CheckBoxSoundCVMultiBahnhof", k, group, 200, t + 22 + 21 * k, 127, 20);
            e.add("StaticTextSoundCVMultiAnzahl", no, group, 318, t + 23, 100, 20);
        }
        t += height;
    }
    // Fourteen groups of 50 and one of 90, stacked from 10, must end at 800; a changed height
    // shows up here even before the form is built.
    EXPECT_EQ(t, 800);
}

// ---- misc page: canvas and everything on it 2 pixels further left ----
void miscPage(Expected &e)
{
    canvasAndBar(e, "CanvasMisc", "ScrollBarMisc", 1280, 188);
    // The groups touch except in two places: group 6 ends at 982 and group 7 starts at 985, and
    // group 8 ends at 1125 while group 9 starts at 1180. That is why the tops are listed and not
    // summed.
    const int tops[] = {10, 100, 150, 322, 494, 666, 838, 985, 1035, 1180};
    const int heights[] = {90, 50, 172, 172, 172, 172, 144, 50, 90, 90};
    for (int g = 0; g < 10; ++g)
        e.add("GroupBoxMisc", g, "CanvasMisc", 190, tops[g], 656, heights[g]);
    // Element groups: one row at T = top + 22, bit boxes from T down at 21 pixels.
    struct Bits
    {
        // Group index and field index are separate, because group 6 alone holds fields 6 to 9.
        // From there on they differ: group 7 has field 10 and group 8 has field 11.
        int group, field;
        const char *boxes;
        // With a count of 0 the name may be null, since the box loop then does not run. With a
        // count of 1 the box is expected as a plain control without an index.
        int count;
    };
    const Bits groups[] = {{0, 0, "CheckBoxMiscPersistenceBit", 3}, {1, 1, "CheckBoxMiscPreserveDirection", 1},
                           {2, 2, "CheckBoxMiscPorts1Bit", 7},      {3, 3, "CheckBoxMiscPorts2Bit", 7},
                           {4, 4, "CheckBoxMiscPorts3Bit", 7},      {5, 5, "CheckBoxMiscPorts4Bit", 7},
                           {7, 10, nullptr, 0},                     {8, 11, "CheckBoxMiscErrorInfoBit", 3}};
    for (const Bits &b : groups) {
        const S group = Expected::member("GroupBoxMisc", b.group);
        const int t = tops[b.group] + 22;
        valueRow(e, "EditFieldMiscCV", "PushButtonMiscReadCV", "PushButtonMiscWriteCV", b.field, group, t, -2);
        for (int n = 0; n < b.count; ++n) {
            // The third box of these two groups starts 42 pixels under the row, below the field
            // and the buttons, so it can run across their columns to 829. The first two boxes must
            // stay 295 wide, as the field starts at 508.
            const bool wide = n == 2 && (b.group == 0 || b.group == 8);
            e.add(S::fromLatin1(b.boxes), b.count == 1 ? no : n, group, 201, t + 21 * n, wide ? 628 : 295, 20);
        }
    }
    const S oc = Expected::member("GroupBoxMisc", 6);
    // Four complete rows in one group at 860, 890, 920 and 950, with fields 6 to 9. Each info text
    // lies one pixel under its row's top.
    for (int j = 0; j < 4; ++j) {
        e.add("StaticTextOCinfo", j, oc, 201, 861 + 30 * j, 300, 20);
        valueRow(e, "EditFieldMiscCV", "PushButtonMiscReadCV", "PushButtonMiscWriteCV", 6 + j, oc, 860 + 30 * j, -2);
    }
    e.add("CanvasCoveringDecoderReset", no, Expected::member("GroupBoxMisc", 9), 228, 1215, 96, 38);
    // The button's parent is the small canvas, not the group. It is centred there, with 8 pixels
    // left and right and 9 above and below, so the two rectangles have to move together.
    e.add("PushButtonM4DecoderReset", no, "CanvasCoveringDecoderReset", 236, 1224, 80, 20);
}

// ---- simulation page ----
void simulationPage(Expected &e)
{
    canvasAndBar(e, "CanvasZuzizuviruSim", "ScrollBarZuzizuviruSim", 1000);
    // Groups stacked without gaps, three-row groups 102 high; group 7 one pixel higher and two
    // pixels further left.
    const int tops[] = {10, 60, 162, 264, 366, 468, 570, 671, 722, 772, 822, 872};
    for (int g = 0; g < 12; ++g) {
        const bool three = g >= 1 && g <= 6;
        e.add("GroupBoxZuzizuviruSim", g, "CanvasZuzizuviruSim", g == 7 ? 190 : 192, tops[g], 656, three ? 102 : 50);
    }
    // Row i: its group and its place in the group.
    const auto place = [](int i, int *group, int *k) {
        // Row 0 and rows 19 to 23 have a group of their own, so 19 maps to group 7 and 23 to group
        // 11. Rows 1 to 18 fill groups 1 to 6 by threes: row 14 gives 13 / 3 + 1 = 5 and 13 % 3 =
        // 1, the second row of group 5.
        if (i == 0 || i >= 19) {
            *group = i == 0 ? 0 : i - 12;
            *k = 0;
        } else {
            *group = (i - 1) / 3 + 1;
            *k = (i - 1) % 3;
        }
    };
    // Filled just for rows that have a slider. The label code further down must ask for those rows
    // alone; another index would yield 0 and put the expected label at the top of the window.
    std::map<int, int> sliderTop;
    for (int i = 0; i <= 23; ++i) {
        int g = 0, k = 0;
        place(i, &g, &k);
        const S group = Expected::member("GroupBoxZuzizuviruSim", g);
        const int t = tops[g] + 22 + 26 * k;
        valueRow(e, "EditFieldZuzizuviruSimCV", "PushButtonZuzizuviruSimReadCV", "PushButtonZuzizuviruSimWriteCV", i,
                 group, t, g == 7 ? -2 : 0);
        if ((i >= 1 && i <= 3) || (i >= 7 && i <= 18)) {
            // The first slider of a group lies 2 pixels under its row, the other two level with
            // theirs. Row 1 has t = 82 and its slider at 84, while row 2 has both at 108.
            sliderTop[i] = k == 0 ? t + 2 : t;
            e.add("SliderZuzizuviruSimCV", i, group, 200, sliderTop[i], 290, 16);
        }
    }
    // The labels lie 8 pixels below their slider's top; the capacity rows have no slider and
    // their labels lie 2 pixels below the row; "wenn auf Reserve" lies 10 below its slider.
    const std::pair<const char *, int> labels[] = {
        {"StaticTextExplainFuelActualACV", 1},       {"StaticTextExplainFuelActualBCV", 2},
        {"StaticTextExplainFuelActualCCV", 3},       {"StaticTextExplainFuelFactorACV", 7},
        {"StaticTextExplainFuelFactorBCV", 8},       {"StaticTextExplainFuelFactorCCV", 9},
        {"StaticTextExplainFuelIntervallACV", 10},   {"StaticTextExplainFuelIntervallBCV", 11},
        {"StaticTextExplainFuelIntervallCCV", 12},   {"StaticTextExplainNotlaufschwelleACV", 13},
        {"StaticTextExplainNotlaufschwelleBCV", 14}, {"StaticTextExplainNotlaufschwelleCCV", 15}};
    for (const auto &[name, i] : labels) {
        int g = 0, k = 0;
        place(i, &g, &k);
        e.add(S::fromLatin1(name), no, Expected::member("GroupBoxZuzizuviruSim", g), 255, sliderTop[i] + 8, 180, 16);
    }
    // This program's own layout: the two emergency-speed labels are 205 wide (designed 180),
    // for the longer wordings ("wenn die Vorraete auf Reserve sind").
    e.add("StaticTextExplainNotlaufGeschwindigkeitLeer", no, Expected::member("GroupBoxZuzizuviruSim", 6), 255,
          sliderTop[16] + 8, 205, 16);
    // Row 17 is the second row of group 6, at 570 + 22 + 26 = 618. Its slider has the same top, so
    // the label is expected at 628.
    e.add("StaticTextExplainNotlaufGeschwindigkeitReserve", no, Expected::member("GroupBoxZuzizuviruSim", 6), 255,
          sliderTop[17] + 10, 205, 16);
    const char *capacity[] = {"StaticTextExplainFuelCapacityACV", "StaticTextExplainFuelCapacityBCV",
                              "StaticTextExplainFuelCapacityCCV"};
    for (int k = 0; k < 3; ++k)
        e.add(S::fromLatin1(capacity[k]), no, Expected::member("GroupBoxZuzizuviruSim", 2), 255, tops[2] + 22 + 26 * k + 2,
              180, 16);
    // Left edge 253 instead of 255, because group 7 and its whole row stand 2 pixels further left.
    e.add("StaticTextExplainFahrdauer", no, Expected::member("GroupBoxZuzizuviruSim", 7), 253, tops[7] + 22 + 2, 180, 16);
    e.add("CheckBoxZuzizuviruSimMode", no, Expected::member("GroupBoxZuzizuviruSim", 0), 203, 32, 295, 20);
    // This pop-up lies 20 pixels under its group's top, not 22, so it stands at 892 while the
    // buttons of its row stand at 894.
    e.add("PopupMenuZuzizuviruFahrpulttyp", no, Expected::member("GroupBoxZuzizuviruSim", 11), 203, tops[11] + 20, 287,
          20);
}

// ---- signal configuration page ----
void signalPage(Expected &e)
{
    canvasAndBar(e, "CanvasSemaphoreKonfig", "ScrollBarSemaphoreKonfig", 1487);
    // Groups 0 to 3 at 10 + 50k; group 3 is 112 high, so 4 to 21 stand at 72 + 50k; group 22
    // follows group 21's 85 pixels. Group 20 lies 2 pixels further right, and its row with it.
    std::map<int, int> top;
    for (int k = 0; k <= 22; ++k) {
        // The branches meet without gaps: group 3 runs from 160 to 272, where group 4 starts (72 +
        // 200), and group 21 runs from 1122 to 1207. A new height for group 3 or 21 changes the
        // constants 72 or 1207.
        top[k] = k <= 3 ? 10 + 50 * k : k <= 21 ? 72 + 50 * k : 1207;
        const int height = k == 3 ? 112 : k == 21 ? 85 : k == 22 ? 200 : 50;
        e.add("GroupBoxSemaphoreKonfig", k, "CanvasSemaphoreKonfig", k == 20 ? 194 : 192, top[k], 656, height);
        const S group = Expected::member("GroupBoxSemaphoreKonfig", k);
        // Group 22 has buttons but no field of its own. Field index 22 belongs to the second field
        // of group 21, described below, so naming it here would be a duplicate.
        valueRow(e, k == 22 ? nullptr : "EditFieldSemaphoreKonfigCV", "PushButtonSemaphoreKonfigReadCV",
                 "PushButtonSemaphoreKonfigWriteCV", k, group, top[k] + 22, k == 20 ? 2 : 0);
        // The pop-ups count from 0, while their groups count from 7: group 7 holds pop-up 0 and
        // group 14 holds pop-up 7.
        if (k >= 7 && k <= 14)
            e.add("PopupMenuSemaphoreKonfigurationsListe", k - 7, group, 203, top[k] + 22, 287, 20);
    }
    const auto g = [](int k) { return Expected::member("GroupBoxSemaphoreKonfig", k); };
    // The second field of the turntable position, 30 pixels below the first.
    e.add("EditFieldSemaphoreKonfigCV", 22, g(21), 510, top[21] + 52, 60, 20);
    // Pairs of box index and window top. The indices jump from 2 to 7, but the rows stay 21 pixels
    // apart. The last one ends at 265, inside group 3, which ends at 272.
    const int flagTops[][2] = {{0, 182}, {1, 203}, {2, 224}, {7, 245}};
    for (const auto &[bit, t] : flagTops)
        e.add("CheckBoxSemaphoreFlagsBit", bit, g(3), 203, t, 295, 20);
    e.add("SliderSemaphoreKonfigCV", 4, g(4), 200, top[4] + 25, 290, 16);
    // The mast-type pop-ups stand one pixel higher than the other pop-ups.
    e.add("PopupMenuSemaphoreMastTypMain", no, g(5), 203, top[5] + 21, 287, 20);
    e.add("PopupMenuSemaphoreMastTypVorsignal", no, g(6), 203, top[6] + 21, 287, 20);
    e.add("PopupMenuSemaphoreBewegungsmuster", no, g(15), 203, top[15] + 22, 287, 20);
    e.add("PopupMenuSemaphoreModusPresetM83", no, g(20), 203, top[20] + 22, 287, 20);
    // The list ends at 1207 + 22 + 170 = 1399, 8 pixels before the end of its group.
    e.add("ListBoxSemaphoreKonfigSidings", no, g(22), 201, top[22] + 22, 369, 170);
}

// ---- servo page ----
void servoPage(Expected &e)
{
    canvasAndBar(e, "CanvasSemaphoreServo", "ScrollBarSemaphoreServo", 1010);
    e.add("GroupBoxSemaphoreServo", 0, "CanvasSemaphoreServo", 192, 12, 656, 50);
    valueRow(e, "EditFieldSemaphoreServoCV", "PushButtonSemaphoreServoReadCV", "PushButtonSemaphoreServoWriteCV", 0,
             Expected::member("GroupBoxSemaphoreServo", 0), 34);
    for (int s = 0; s < 2; ++s) {
        // Everything in the second servo group is the first group's layout moved down by 368: 360
        // for the group's height and 8 for the gap.
        const int d = 368 * s;
        // Group 0 is the single row above, so servo s lives in group s + 1, while the controls
        // inside are indexed by s itself.
        const S group = Expected::member("GroupBoxSemaphoreServo", s + 1);
        e.add("GroupBoxSemaphoreServo", s + 1, "CanvasSemaphoreServo", 192, 70 + d, 656, 360);
        e.add("PushButtonServoReadAllServoCV", s, group, 208, 99 + d, 145, 20);
        e.add("PushButtonServoWriteSelectedServoCV", s, group, 359, 99 + d, 145, 20);
        e.add("CanvasCVServo", s, group, 209, 131 + d, 287, 287);
        e.add("CanvasHorizontalSliderCVServo", s, group, 499, 267 + d, 10, 30);
        e.add("ListboxCVServo", s, group, 510, 131 + d, 287, 287);
    }
}

// ---- telemetry, energy, SUSI and timing pages ----
void lastPages(Expected &e)
{
    canvasAndBar(e, "CanvasTelemetry", "ScrollBarTelemetry", 1288);
    for (int i = 0; i < 4; ++i) {
        const int t = 15 + 50 * i;
        const S group = Expected::member("GroupBoxTelemetry", i);
        e.add("GroupBoxTelemetry", i, "CanvasTelemetry", 192, t, 656, 50);
        // This program's own layout: the four-byte counters need ten digits, so their fields
        // are 90 wide and end where the value fields end (designed: 510, 60 wide).
        e.add("EditFieldTelemetryCV", i, group, 480, t + 22, 90, 20);
        // No field name is passed, because the wider field has been described just above; the
        // buttons follow the common rule.
        valueRow(e, nullptr, "PushButtonTelemetryReadCV", "PushButtonTelemetryWriteCV", i, group, t + 22);
        // The first two counters alone have an explanation label.
        if (i < 2)
            e.add("StaticTextExplainTelemetryFahrdauer", i, group, 255, t + 24, 180, 16);
    }

    canvasAndBar(e, "CanvasEnergy", "ScrollBarEnergy", 1288);
    const int tops[] = {10, 590, 710, 830, 950}, heights[] = {570, 110, 110, 110, 110};
    for (int g = 0; g < 5; ++g)
        e.add("GroupBoxEnergy", g, "CanvasEnergy", 192, tops[g], 656, heights[g]);
    const auto eg = [](int g) { return Expected::member("GroupBoxEnergy", g); };
    // Each field stands level with the first box of its byte in the table below: boxes 0, 8, 16
    // and 24 have the tops 32, 132, 232 and 412.
    const int byteTops[] = {32, 132, 232, 412};
    for (int b = 0; b < 4; ++b)
        valueRow(e, "EditFieldEnergyCV", "PushButtonEnergyReadCV", "PushButtonEnergyWriteCV", b, eg(0), byteTops[b]);
    // Pairs of box index and window top. Indices 4 to 7 and 12 to 15 have no box, so the first two
    // blocks are four rows high and the others eight. The rows are 20 apart, except that box 19
    // stands at 293, one pixel lower than the step gives.
    const int boxTops[][2] = {{0, 32},   {1, 52},   {2, 72},   {3, 92},   {8, 132},  {9, 152},  {10, 172}, {11, 192},
                              {16, 232}, {17, 252}, {18, 272}, {19, 293}, {20, 312}, {21, 332}, {22, 352}, {23, 372},
                              {24, 412}, {25, 432}, {26, 452}, {27, 472}, {28, 492}, {29, 512}, {30, 532}, {31, 552}};
    for (const auto &[k, t] : boxTops)
        e.add("CheckBoxBufferEnergyCV", k, eg(0), 212, t, 239, 18);
    struct Row
    {
        // `i` is the index shared by field and buttons and goes on from the four byte rows of
        // group 0. labelIndex starts again at 0 for each label family.
        int i, group;
        const char *label;
        // Label, field and buttons each have their own top, because they differ by a pixel or two
        // within a row: value 6 has 671, 670 and 672.
        int labelIndex, labelTop, fieldTop, buttonTop;
    };
    const Row rows[] = {{4, 1, "StaticTextEnergyWegeCV", 0, 611, 612, 612},
                        {5, 1, "StaticTextEnergyWegeCV", 1, 643, 642, 642},
                        {6, 1, "StaticTextEnergyWegeCV", 2, 671, 670, 672},
                        {7, 2, "StaticTextEnergyZeitenCV", 0, 732, 732, 732},
                        {8, 2, "StaticTextEnergyZeitenCV", 1, 763, 762, 762},
                        {9, 2, "StaticTextEnergyZeitenCV", 2, 791, 790, 792},
                        {10, 3, "StaticTextEnergyFaktorCV", 0, 852, 852, 852},
                        {11, 4, "StaticTextEnergyWartenCV", 0, 972, 972, 972},
                        {12, 4, "StaticTextEnergyWartenCV", 1, 1002, 1002, 1002}};
    for (const Row &r : rows) {
        e.add(S::fromLatin1(r.label), r.labelIndex, eg(r.group), 205, r.labelTop, 300, 20);
        // Two calls for one row, since field and buttons may have different tops; the null names
        // split the row so that nothing is added twice.
        valueRow(e, "EditFieldEnergyCV", nullptr, nullptr, r.i, eg(r.group), r.fieldTop);
        valueRow(e, nullptr, "PushButtonEnergyReadCV", "PushButtonEnergyWriteCV", r.i, eg(r.group), r.buttonTop);
    }

    canvasAndBar(e, "CanvasSUSI", "ScrollBarSUSI", 1288);
    const int susiTops[] = {10, 60, 110, 160, 410, 660}, susiHeights[] = {50, 50, 50, 250, 250, 250};
    for (int k = 0; k < 6; ++k) {
        const S group = Expected::member("GroupBoxSUSI", k);
        e.add("GroupBoxSUSI", k, "CanvasSUSI", 192, susiTops[k], 656, susiHeights[k]);
        // The first three groups are ordinary single rows. The other three have buttons, a hint
        // and a list, and no edit field.
        if (k <= 2) {
            valueRow(e, "EditFieldSusiCV", "PushButtonSusiReadCV", "PushButtonSusiWriteCV", k, group, susiTops[k] + 22);
            continue;
        }
        // The slave groups' buttons stand 2 pixels further left; list 4 lies 16 (not 22)
        // pixels under its group's top and 2 pixels further left.
        valueRow(e, nullptr, "PushButtonSusiReadCV", "PushButtonSusiWriteCV", k, group, susiTops[k] + 22, -2);
        e.add("StaticTextHintSusiCV", k, group, 718, susiTops[k] + 40, 120, 20);
        // The list of group 4 starts at 426 and ends at 646, and the group ends at 660. The lists
        // of groups 3 and 5 end 8 pixels before the end of their groups.
        e.add("ListboxSusiCV", k, group, k == 4 ? 198 : 200, susiTops[k] + (k == 4 ? 16 : 22), 378, 220);
    }

    // The timing controls, like those of the speed page, are children of the panel itself and have
    // no canvas or scroll bar.
    e.add("HinweisTextLesenSchreiben", no, "PagePanelCV", 203, 21, 645, 32);
    e.add("PopupMenuDelayBetweenTwoCVReads", no, "PagePanelCV", 206, 61, 80, 20);
    e.add("HinweisTextDelayBetweenTwoCVReads", no, "PagePanelCV", 298, 62, 550, 44);
    e.add("PopupMenuTimeOutWriteCV", no, "PagePanelCV", 206, 112, 80, 20);
    e.add("HinweisTextTimeOutWriteCV", no, "PagePanelCV", 298, 114, 550, 46);
}

TEST(MfxDesignedLayout, EveryControlStandsWhereItsRulesPutIt)
{
    App::resetForTests();
    Expected e;
    windowLevel(e);
    structurePage(e);
    rootInfoPage(e);
    motorPage(e);
    speedMappingOutputs(e);
    timerPage(e);
    legacyPages(e);
    soundPage(e);
    miscPage(e);
    simulationPage(e);
    signalPage(e);
    servoPage(e);
    lastPages(e);

    WindowMfxProgramming w;   // built, not opened: the designed places
    const MfxForm &f = w.form();
    // ASSERT ends the test here if the form reports errors, because comparing places in a form
    // that was not built properly would bury the real cause under follow-up messages.
    ASSERT_TRUE(f.errors().isEmpty()) << f.errors().join(u'\n').toStdString();
    QStringList unexpected, wrong;
    std::map<QString, bool> seen;
    for (QWidget *c : f.controls()) {
        const MfxFormRow *row = f.rowOf(c);
        const QString key = row->displayName();
        // find() rather than operator[], which would insert an empty entry for an unknown control
        // and so hide it from the checks below.
        const auto it = e.pControls.find(key);
        if (it == e.pControls.end()) {
            unexpected << key;
            continue;
        }
        seen[key] = true;
        // Rebuilds the parent in the spelling of Expected::member: name "GroupBoxMotor" with index
        // 7 becomes "GroupBoxMotor$7", and a parent without an index keeps its plain name.
        QString parent = row->parent;
        if (row->parentIndex != no)
            parent += u'$' + QString::number(row->parentIndex);
        const QRect r = f.windowRect(c);
        // A wrong parent fails even when the rectangle is right, since window coordinates alone
        // would not show that a control hangs in another group.
        if (parent != it->second.parent || r != it->second.rect)
            wrong << QStringLiteral("%1: %2 %3,%4 %5x%6, expected %7 %8,%9 %10x%11")
                         .arg(key, parent)
                         .arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height())
                         .arg(it->second.parent)
                         .arg(it->second.rect.left()).arg(it->second.rect.top())
                         .arg(it->second.rect.width()).arg(it->second.rect.height());
    }
    QStringList missing;
    // The other direction of the comparison: a described control that the loop over the form did
    // not meet is missing from the form.
    for (const auto &[key, place] : e.pControls)
        if (!seen.count(key))
            missing << key;
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " misplaced:\n" << wrong.join(u'\n').toStdString();
    EXPECT_TRUE(unexpected.isEmpty()) << "no rule for:\n" << unexpected.join(u'\n').toStdString();
    EXPECT_TRUE(missing.isEmpty()) << "missing:\n" << missing.join(u'\n').toStdString();
    // Catches what the three lists cannot: two controls with the same display name both find the
    // same entry and mark it as seen, so just the counts differ.
    EXPECT_EQ(f.controls().size(), qsizetype(e.pControls.size()));
}

} // namespace
