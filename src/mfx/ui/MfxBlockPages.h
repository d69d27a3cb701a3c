#pragma once
// The block pages of the mfx window that show more than fields, sliders, pop-ups and bit boxes:
// each adds its own controls to the one mechanism of MfxBlockPage. The telemetry page is a
// plain MfxBlockPage.
#include "mfx/ui/MfxBlockPage.h"

#include <array>

// Page 5: four timer lines and three random lines; a label shows each value as a time.
class MfxPageTimer : public MfxBlockPage
{
public:
    explicit MfxPageTimer(WindowMfxProgramming &window);
    // "#.00" + " sec.": .00 sec., .25 sec., 63.75 sec.
    static QString TimeText(double seconds);

protected:
    void SliderChanged(int section, int member, int value) override;
};

// Page 9: the sound block; group 9 shows the multiple-station announcement byte as an amount
// pop-up (bits 0..3) and three check boxes (bits 4..6); groups 1 and 2 are captioned for the
// diesel or steam mode element.
class MfxPageSound : public MfxBlockPage
{
public:
    explicit MfxPageSound(WindowMfxProgramming &window);
    void BindHandlers(MfxHandlers &h) override;
    void PageCall(const MfxPageCall &call) override;
    void AdjustToLanguage() override;
    // The mode captions of groups 1 and 2 in the current language: 17 diesel, anything else steam.
    void SetModeCaptions(qint64 type);
    static QStringList ModeTexts(qint64 type);

protected:
    void FieldChanged(int section, int member, const QString &text) override;
    void Cleared() override;

private:
    void recalcAnnouncement();
    qint64 pModeType = -1;
};

// Page 11: the game-world simulation; the mode check box, the cab-type pop-up and the
// percentage labels of the fuel and reserve sliders.
class MfxPageSimulation : public MfxBlockPage
{
public:
    explicit MfxPageSimulation(WindowMfxProgramming &window);
    void BindHandlers(MfxHandlers &h) override;
    // "Water / Diesel:  50 %" for slider 1 or 13 ... (empty for a slider without label).
    static QString PercentText(int slider, int value);

protected:
    void FieldChanged(int section, int member, const QString &text) override;
    void SliderChanged(int section, int member, int value) override;
};

// Page 12: the signal block; the turntable sidings list shows one byte a row.
class MfxPageSignal : public MfxBlockPage
{
public:
    explicit MfxPageSignal(WindowMfxProgramming &window);
    void BindHandlers(MfxHandlers &h) override;
    void InitPage() override;
    // Empties the sidings rows (all, or the selected ones).
    void ReInitListBoxSemaphoreKonfigSidings(bool allRows);
    void SetListBoxSemaphoreKonfigSidingsValue(int row, qint64 value);
    ListRows *ClearTarget(int page, ListRows *focus) const override;
    void ClearSelectedRows(ListRows *target) override;

protected:
    void ShowCustom(const MfxBlockShown &shown) override;
    void ResetCustom(int section, int member) override;
    QStringList CustomTexts(int section, int member) const override;
    // Clearing empties the sidings too: the next decoder is never sent the last one's.
    void Cleared() override;
};

// Page 13: the servo block; the support points per interval follow the mechanism, the two servo
// curves are lists of 16 support points drawn by a graph each, read in one request and written
// row by row.
class MfxPageServo : public MfxBlockPage
{
public:
    static constexpr int kRows = 16;
    explicit MfxPageServo(WindowMfxProgramming &window);
    void BindHandlers(MfxHandlers &h) override;
    void InitPage() override;
    ListRows *ClearTarget(int page, ListRows *focus) const override;
    void ClearSelectedRows(ListRows *target) override;

    // Empties the values of list n (all rows, or the selected ones) and redraws its graph.
    void ReInitListBoxServo(int n, bool all);
    // Read all CVs of servo n: empties its list and asks for indexes 1 to 16 at once.
    void MakeAllServoListMFXRequest(int n);
    // Write selected CVs of servo n: the selected rows that hold a value, one write after the
    // other; the servo buttons stay locked until the run ends, and the status line says how many
    // rows failed.
    void SendAllServoListMFXValues(int n);
    // A drag step of splitter n, x pixels from its left edge: the handle, the graph's right
    // edge and the list's left edge move by x, unless graph or list would become 80 pixels
    // wide or narrower.
    void DragSplitter(int n, int x);
    // How far the drags moved border n from the even split; the window's layout keeps it
    // until the window is resized, which gives graph and list equal widths again.
    int Split(int n) const { return n >= 0 && n < 2 ? pSplit[n] : 0; }
    void ForgetSplits() { pSplit[0] = pSplit[1] = 0; }

protected:
    void ShowCustom(const MfxBlockShown &shown) override;
    void Cleared() override;

private:
    void lockButtons(bool locked);
    int pSplit[2] = {0, 0};
};

// Pages 7 and 8: the legacy block's five protocol groups (#1, #2 on page 7; #3..#5 on page 8),
// each with its Info, Flags, Function and Address or Speed element. A group's meaning follows
// the protocol code its Info element holds, not its position: the code captions the group, labels
// its address row, takes the MM or DCC option boxes into the group (they sit in #3 and #4 until
// then), and only an MM group shows and takes its address bytes as MM2 addresses (while that
// setting is on). Function rows and option boxes change their own bits of their field.
class MfxPageLegacy : public MfxBlockPage
{
public:
    static constexpr int kGroups = 5;
    explicit MfxPageLegacy(WindowMfxProgramming &window);
    void BindHandlers(MfxHandlers &h) override;
    void PageCall(const MfxPageCall &call) override;
    void PageValue(const MfxPageValue &value) override;
    void Layout(int windowWidth, int windowHeight) override;
    void AdjustToLanguage() override;

    // 1 "AC analog", 2 "DC analog", 3 "MM", 4 "DCC", 5 "SX", anything else "unknown".
    static QString ProtocolCaption(qint64 code);
    // The four labels of a value row by label kind; kinds 3 and 5 use the address abbreviation.
    static QStringList LabelTexts(int kind, const QString &abbreviation);
    // The protocol code group g's Info element showed, -1 while none arrived.
    qint64 Protocol(int g) const { return g >= 0 && g < kGroups ? pProtocol[size_t(g)] : -1; }

protected:
    void FieldChanged(int section, int member, const QString &text) override;
    void Cleared() override;
    QString ShownText(const MfxBlockShown &shown) const override;
    QStringList WriteTexts(int section, int member, const QStringList &texts) const override;

private:
    bool translatesMM2(int g) const;
    void showRows(int g);
    void setProtocol(int g, qint64 code);
    void moveOptions(const QStringList &names, int g);
    void setFlagBit(int g, int bit, bool on);
    void syncFlags(int g);
    std::array<qint64, kGroups> pProtocol{-1, -1, -1, -1, -1};
    int pMMGroup = 2;    // the group boxes the MM and the DCC option boxes sit in
    int pDCCGroup = 3;
};
