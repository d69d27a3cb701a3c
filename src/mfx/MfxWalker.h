#pragma once
// The structure walk of an mfx decoder: root description, root elements, group offsets, group
// descriptions, then the elements of every selected block, one answer at a time. It keeps no
// connection of its own: each matched answer comes in through one of the receivers below, and
// it asks its host for at most the next request. Its depth is constant: a receiver records and
// asks; it never waits and never calls itself.
#include <QList>
#include <QString>
#include <QtGlobal>

#include <utility>

#include "mfx/MfxPageCalls.h"

class MfxDecoderModel;
struct MfxStep;
struct MfxWalkOptions;

// What the table of a block (or the root) says about one element type.
struct MfxElementInfo
{
    QString name;                 // column 2 ("unknown" for a type the block does not know)
    QString sizeText;             // column 3 ("1 Byte", "2 Bytes", "" when unknown)
    qint64 size = -1;             // column 3 tag
    int startCV = -1;             // MfxStartCV the element's CV goes to, -1 for none
    QList<MfxPageCall> calls;     // enabling calls, in their order (cv filled in)
};

class MfxWalker
{
public:
    class Host
    {
    public:
        virtual ~Host() = default;
        // Queue one step of the walk (sent once the current answer is handled).
        virtual void request(const MfxStep &step) = 0;
        virtual void pageCall(const MfxPageCall &call) = 0;
        virtual void structureChanged(int list) = 0;
        virtual const MfxWalkOptions &options() const = 0;
        // The walk ended. A non-empty text is an error for the status line.
        virtual void finish(bool completed, const QString &error) = 0;
    };

    MfxWalker(MfxDecoderModel &model, Host &host);

    // A new read: model reset (every start CV -1), empty root description, then the root
    // description of CV 0 is asked for.
    void Start();
    // The expert shortcut: no root is read; the model is reset, the root lists emptied, the
    // group offset list holds the given offsets ("Block 2" on), and the group check asks for
    // the first group's description, as after a root read.
    void StartShortWay(const QList<qint64> &groupOffsets);
    bool pending() const { return thisReadingIsPending; }
    // Cancel or a lost answer: nothing further is asked for.
    void Stop() { thisReadingIsPending = false; }
    // The repeat button after a lost answer: the walk goes on from the answer of the read that
    // failed, as if it had come in time.
    void Resume() { thisReadingIsPending = true; }

    // --- receivers of matched answers ---
    void SetMFXRootBlockbeschreibung(qint64 index, qint64 value);
    void SetMFXAnyBlockbeschreibung(qint64 index, qint64 value);
    void SetMFXGroupOffsets(qint64 index, qint64 value);
    void SetMFXZeroIndex(qint64 cv, qint64 type);

    // --- steps of the structure read ---
    void CheckM4ValidBlockbeschreibung();
    void CheckM4ValidElements();
    void CheckM4ValidGroupOffsets();
    int GetLastValidEntryM4RootGroupOffsets() const;
    // True when the block's walk began, or when the block stopped the walk (it reaches past CV
    // 1023 or overlaps CVs already walked): either way no later block is tried.
    bool CheckM4ValidBlockGroupEntries(qint64 block);

    // The element table of `block` (-1: the root) for `type`. `version` is the block's
    // version, `row` the element's row in its directory list, `sensorCounter` the number of
    // sensor inputs recorded so far (block 6); `cv` fills the enabling calls.
    static MfxElementInfo DescribeElement(int block, qint64 type, qint64 version, qint64 row,
                                          qint64 sensorCounter, qint64 cv,
                                          qint64 blockStartCV);
    // Name of a root element type: "Product" .. "Hardcode", else "unknown".
    static QString RootElementName(qint64 type);
    // "28 (1Ch)".
    static QString TypeText(qint64 type);

private:
    void recordBlockElement(int block, int row, qint64 cv, qint64 type);
    void blockTail(int block, qint64 cv);
    bool chainFrom(int firstBlock);
    void requestElement(qint64 cv);
    void endWalk();
    void stopWalk();
    void funcStructure(int n);
    // Stops the walk with the status line naming the fault and its CV.
    void fault(int kind, qint64 cv);
    // True (and the walk stopped) when the groups would make the walk read a CV twice.
    bool groupsFaulty();

    MfxDecoderModel &pModel;
    Host &pHost;
    bool thisReadingIsPending = false;
    // The CV ranges (first, last) the walk has read or begun to read: the root elements and
    // every block started. A block that overlaps one of them would walk them again.
    QList<std::pair<qint64, qint64>> pWalked;
};
