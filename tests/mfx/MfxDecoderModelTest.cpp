// The decoder model: block table accessors and range tests, the reset, bounds of the arrays.
#include "mfx/MfxDecoderModel.h"
#include "mfx/MfxPageCalls.h"

#include <gtest/gtest.h>

TEST(MfxDecoderModel, BlocksOutsideTheTableGiveTheDefaultsAndTakeNothing)
{
    MfxDecoderModel m;
    // The table has the blocks 0 to 13, so these are the numbers next to both ends and one far
    // outside. The setters ignore them, and the getters give the same defaults as an absent block.
    for (qint64 block : {-1LL, 14LL, 15LL, 1000LL}) {
        m.SetBlockStartCV(block, 50);
        m.SetBlockCount(block, 5);
        m.SetBlockVersion(block, 3);
        m.SetBlockGroupSize(block, 2);
        EXPECT_EQ(m.GetBlockStartCV(block), -1);
        EXPECT_EQ(m.GetBlockCount(block), 0);
        EXPECT_EQ(m.GetBlockVersion(block), 1);
        EXPECT_EQ(m.GetBlockGroupSize(block), 0);
        EXPECT_EQ(MfxDecoderModel::GetBlockIdentifyString(block), QString());
        EXPECT_FALSE(m.IsInBlockRange(block, 51));
        // Differs from an absent block inside the table, which does count as beyond from CV -1 on.
        EXPECT_FALSE(m.IsBeyondBlockRange(block, 51));
    }
}

TEST(MfxDecoderModel, IdentifyStringsOfTheFourteenBlocks)
{
    // The place in the list is the block number, and the strings do not simply ascend: block 2 is
    // 01090 and block 3 is 01080.
    const char *expected[] = {"01050", "01070", "01090", "01080", "01040", "01020", "01030",
                              "01060", "010A0", "010B0", "010C0", "010D0", "010E0", "010F0"};
    for (int b = 0; b < 14; ++b)
        EXPECT_EQ(MfxDecoderModel::GetBlockIdentifyString(b), QString::fromLatin1(expected[b])) << b;
}

TEST(MfxDecoderModel, RangeTestsOfABlock)
{
    MfxDecoderModel m;
    m.SetBlockStartCV(2, 100);
    m.SetBlockCount(2, 5);
    // With start 100 and count 5 the block's CVs are 101 to 105; the start CV itself is not in
    // range. Beyond begins at start + count, so the last CV, 105, is both in range and beyond.
    const struct { qint64 cv; bool in; bool beyond; } rows[] = {
        {99, false, false}, {100, false, false}, {101, true, false}, {104, true, false},
        {105, true, true},  {106, false, true},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(m.IsInBlockRange(2, r.cv), r.in) << r.cv;
        EXPECT_EQ(m.IsBeyondBlockRange(2, r.cv), r.beyond) << r.cv;
    }
    // A block with a zero count has no CV in range and is finished at its start.
    m.SetBlockStartCV(3, 200);
    EXPECT_FALSE(m.IsInBlockRange(3, 200));
    EXPECT_FALSE(m.IsInBlockRange(3, 201));
    EXPECT_TRUE(m.IsBeyondBlockRange(3, 200));
    // Absent block: never in range, beyond from -1 on.
    EXPECT_FALSE(m.IsInBlockRange(5, 0));
    // Start -1 and count 0 put the end at -1.
    EXPECT_TRUE(m.IsBeyondBlockRange(5, -1));
    // The search uses the same range test and gives -1 when no block holds the CV.
    EXPECT_EQ(m.BlockOfCV(103), 2);
    EXPECT_EQ(m.BlockOfCV(300), -1);
}

TEST(MfxDecoderModel, ResetSetsEveryStartCVAndSlotBack)
{
    MfxDecoderModel m;
    // No value written here is -1, so any slot the reset misses shows up below.
    for (int e = 0; e < MfxStartCVCount; ++e)
        m.setCV(MfxStartCV(e), 7 + e);
    for (int a = 0; a < MfxStartCVArrayCount; ++a)
        for (int s = 0; s < MfxDecoderModel::arraySize(MfxStartCVArray(a)); ++s)
            m.setCV(MfxStartCVArray(a), s, 9);
    m.SetBlockStartCV(4, 12);
    m.SetBlockCount(4, 8);
    m.SetBlockVersion(4, 2);
    m.pRootBlockCount = 9;
    m.pOffsetSensorCVCounter = 3;
    m.InitPrivateM4CVProperties();
    for (int e = 0; e < MfxStartCVCount; ++e)
        EXPECT_EQ(m.cv(MfxStartCV(e)), -1) << e;
    EXPECT_EQ(m.cv(pTelemetryFahrdauerCV), -1);
    for (int a = 0; a < MfxStartCVArrayCount; ++a)
        for (int s = 0; s < MfxDecoderModel::arraySize(MfxStartCVArray(a)); ++s)
            EXPECT_EQ(m.cv(MfxStartCVArray(a), s), -1);
    for (int b = 0; b < 14; ++b) {
        EXPECT_EQ(m.GetBlockStartCV(b), -1);
        EXPECT_EQ(m.GetBlockCount(b), 0);
        // The version goes back to 1, not to 0 like the count.
        EXPECT_EQ(m.GetBlockVersion(b), 1);
    }
    EXPECT_EQ(m.pRootBlockCount, 0);
    EXPECT_EQ(m.pOffsetSensorCVCounter, 0);
}

TEST(MfxDecoderModel, ArraySlotsAreBoundsChecked)
{
    MfxDecoderModel m;
    const struct { MfxStartCVArray a; int size; } arrays[] = {
        {pLegacyGroupStartCV, 8}, {pOffsetSensorCV, 4}, {pSemaphoreServoServoCV, 2}, {pSusiSlaveCV, 4},
        {pLegacyFlagsCV, 8}, {pLegacyFunctionCV, 8}, {pLegacyValueCV, 8}};
    for (const auto &x : arrays) {
        EXPECT_EQ(MfxDecoderModel::arraySize(x.a), x.size);
        // Writing one past the end or at -1 has no effect, and reading there gives -1, the same as
        // for an empty slot. The last slot, size - 1, still takes its value.
        m.setCV(x.a, x.size, 77);
        m.setCV(x.a, -1, 77);
        EXPECT_EQ(m.cv(x.a, x.size), -1);
        EXPECT_EQ(m.cv(x.a, -1), -1);
        m.setCV(x.a, x.size - 1, 55);
        EXPECT_EQ(m.cv(x.a, x.size - 1), 55);
    }
    // The legacy slots are freed only for block 1.
    m.setCV(pLegacyGroupStartCV, 0, 40);
    // Any value but -1 would do in the slot; block 0 must leave it, while block 1 puts it back to
    // -1.
    m.SetBlockGroupCVInit(0);
    EXPECT_EQ(m.cv(pLegacyGroupStartCV, 0), 40);
    m.SetBlockGroupCVInit(1);
    EXPECT_EQ(m.cv(pLegacyGroupStartCV, 0), -1);
}

TEST(MfxDecoderModel, StructureListSetUps)
{
    MfxDecoderModel m;
    // Takes the count first and then the first CV: three rows from 10 are CV 10 to CV 12. Each
    // call replaces the list, so a count of 0 empties it.
    m.InitListBoxM4RootElements(3, 10);
    ASSERT_EQ(m.rootElements.size(), 3);
    EXPECT_EQ(m.rootElements[0].text0, QStringLiteral("CV 10"));
    EXPECT_EQ(m.rootElements[2].text0, QStringLiteral("CV 12"));
    EXPECT_TRUE(m.rootElements[1].italic);
    m.InitListBoxM4RootElements(0, 1);
    EXPECT_TRUE(m.rootElements.isEmpty());
    m.InitListBoxM4RootGroupOffsets();
    ASSERT_EQ(m.groupOffsets.size(), 16);
    // Labels run two ahead of the row: row 0 is Block 2 and row 15 is Block 17.
    EXPECT_EQ(m.groupOffsets.first().label, QStringLiteral("Block 2"));
    EXPECT_EQ(m.groupOffsets.last().label, QStringLiteral("Block 17"));
    // Upper case without prefix or leading zeros; 0 still gives one digit.
    EXPECT_EQ(MfxHex(0x12C), QStringLiteral("12C"));
    EXPECT_EQ(MfxHex(0), QStringLiteral("0"));
}
