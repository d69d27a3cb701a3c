/*
 * Holds what has been learnt about one decoder as plain tables: block ranges, start CVs per
 * element kind, and the row lists of the structure view. Block numbers, element kinds and array
 * slots are checked on access, so a bad one reads a default and writes nothing. Block ranges
 * decide which directory an element belongs to: AddElementRow files a CV by them, and ElementSize
 * and ElementType find its row again the same way. Start CVs and counts therefore have to be set
 * before rows are added or looked up.
 */
#include "mfx/MfxDecoderModel.h"

namespace {

const char *const kIdentify[MfxDecoderModel::kBlocks] = {
    "01050", "01070", "01090", "01080", "01040", "01020", "01030",
    "01060", "010A0", "010B0", "010C0", "010D0", "010E0", "010F0",
};

// Usable slots per array, in the order of MfxStartCVArray. The storage behind each is 8 wide, so
// no entry may exceed 8.
constexpr int kArraySizes[MfxStartCVArrayCount] = {8, 4, 2, 4, 8, 8, 8};

bool validBlock(qint64 block) { return block >= 0 && block < MfxDecoderModel::kBlocks; }

} // namespace

QString MfxHex(qint64 value)
{
    // The sign is written apart from the digits: -19 gives "-13".
    if (value < 0)
        return QStringLiteral("-") + QString::number(-value, 16).toUpper();
    return QString::number(value, 16).toUpper();
}

MfxDecoderModel::MfxDecoderModel()
{
    // pStartCV and pArrays have no initialisers of their own; this call gives them their first
    // values.
    InitPrivateM4CVProperties();
    InitListBoxM4RootBlockbeschreibung();
}

qint64 MfxDecoderModel::GetBlockStartCV(qint64 block) const
{
    return validBlock(block) ? pBlocks[size_t(block)].startCV : -1;
}
void MfxDecoderModel::SetBlockStartCV(qint64 block, qint64 cv)
{
    if (validBlock(block))
        pBlocks[size_t(block)].startCV = cv;
}
qint64 MfxDecoderModel::GetBlockCount(qint64 block) const
{
    return validBlock(block) ? pBlocks[size_t(block)].count : 0;
}
void MfxDecoderModel::SetBlockCount(qint64 block, qint64 count)
{
    if (validBlock(block))
        pBlocks[size_t(block)].count = count;
}
qint64 MfxDecoderModel::GetBlockVersion(qint64 block) const
{
    return validBlock(block) ? pBlocks[size_t(block)].version : 1;
}
void MfxDecoderModel::SetBlockVersion(qint64 block, qint64 version)
{
    if (validBlock(block))
        pBlocks[size_t(block)].version = version;
}
qint64 MfxDecoderModel::GetBlockGroupSize(qint64 block) const
{
    return validBlock(block) ? pBlocks[size_t(block)].groupSize : 0;
}
void MfxDecoderModel::SetBlockGroupSize(qint64 block, qint64 size)
{
    if (validBlock(block))
        pBlocks[size_t(block)].groupSize = size;
}

QString MfxDecoderModel::GetBlockIdentifyString(qint64 block)
{
    return validBlock(block) ? QString::fromLatin1(kIdentify[block]) : QString();
}

void MfxDecoderModel::SetBlockGroupCVInit(qint64 block)
{
    if (block == 1)
        for (MfxStartCVArray a : {pLegacyGroupStartCV, pLegacyFlagsCV, pLegacyFunctionCV, pLegacyValueCV})
            pArrays[a].fill(-1);
}

bool MfxDecoderModel::IsInBlockRange(qint64 block, qint64 cv) const
{
    if (!validBlock(block))
        return false;
    const Block &b = pBlocks[size_t(block)];
    // The start CV itself is outside: start 10 with count 3 holds 11, 12 and 13. An absent block
    // (start -1, count 0) holds nothing.
    return b.startCV < cv && cv <= b.startCV + b.count;
}

bool MfxDecoderModel::IsBeyondBlockRange(qint64 block, qint64 cv) const
{
    if (!validBlock(block))
        return false;
    const Block &b = pBlocks[size_t(block)];
    // The last element counts as beyond as well as in range: with start 10 and count 3, CV 13
    // satisfies both tests.
    return cv >= b.startCV + b.count;
}

int MfxDecoderModel::BlockOfCV(qint64 cv) const
{
    for (int b = 0; b < kBlocks; ++b)
        if (IsInBlockRange(b, cv))
            return b;
    return -1;
}

qint64 MfxDecoderModel::cv(MfxStartCV element) const
{
    return element >= 0 && element < MfxStartCVCount ? pStartCV[size_t(element)] : -1;
}

void MfxDecoderModel::setCV(MfxStartCV element, qint64 cv)
{
    if (element >= 0 && element < MfxStartCVCount)
        pStartCV[size_t(element)] = cv;
}

int MfxDecoderModel::arraySize(MfxStartCVArray array)
{
    return array >= 0 && array < MfxStartCVArrayCount ? kArraySizes[array] : 0;
}

qint64 MfxDecoderModel::cv(MfxStartCVArray array, qint64 slot) const
{
    // arraySize gives 0 for an unknown array, so this test also refuses a bad array before it is
    // used as an index.
    if (slot < 0 || slot >= arraySize(array))
        return -1;
    return pArrays[size_t(array)][size_t(slot)];
}

void MfxDecoderModel::setCV(MfxStartCVArray array, qint64 slot, qint64 cv)
{
    if (slot < 0 || slot >= arraySize(array))
        return;
    pArrays[size_t(array)][size_t(slot)] = cv;
}

// Leaves the row lists, pIdentifiedRootGroupOffsetCV and pWaitingForThisCVBlockDescription as they
// are.
void MfxDecoderModel::InitPrivateM4CVProperties()
{
    for (int b = 0; b < kBlocks; ++b) {
        SetBlockVersion(b, 1);
        SetBlockStartCV(b, -1);
        SetBlockCount(b, 0);
        SetBlockGroupSize(b, 0);
        SetBlockGroupCVInit(b);
    }
    pStartCV.fill(-1);
    for (auto &a : pArrays)
        a.fill(-1);
    pRootBlockStartCV = 0;
    pRootBlockCount = 0;
    pOffsetSensorCVCounter = 0;
}

void MfxDecoderModel::InitListBoxM4RootBlockbeschreibung()
{
    rootDescription.fill(QString());
}

void MfxDecoderModel::InitListBoxM4RootElements(qint64 count, qint64 firstCV)
{
    rootElements.clear();
    // Row r holds CV firstCV + r. MfxEngine relies on this when it finds the row of a CV as cv -
    // 1, which fits a list begun at CV 1.
    for (qint64 cv = firstCV; cv < firstCV + count && rootElements.size() < kMaxRows; ++cv) {
        MfxDirectoryRow row;
        row.cv = cv;
        row.text0 = QStringLiteral("CV ") + QString::number(cv);
        row.italic = true;
        rootElements.append(row);
    }
}

void MfxDecoderModel::InitListBoxM4RootGroupOffsets()
{
    groupOffsets.clear();
    for (int n = 2; n <= 17; ++n) {
        MfxGroupOffsetRow row;
        row.label = QStringLiteral("Block ") + QString::number(n);
        groupOffsets.append(row);
    }
}

int MfxDecoderModel::FindDirectoryRow(int block, qint64 cv) const
{
    const QList<MfxDirectoryRow> *list = nullptr;
    // Here -1 means the root list, whereas BlockOfCV returns -1 for "no block"; callers passing on
    // its result must tell the two apart.
    if (block == -1)
        list = &rootElements;
    else if (block >= 0 && block < kBlocks)
        list = &directory[size_t(block)];
    if (!list)
        return -1;
    for (int r = 0; r < list->size(); ++r)
        if (list->at(r).cv == cv)
            return r;
    return -1;
}

int MfxDecoderModel::AddElementRow(qint64 cv)
{
    MfxDirectoryRow row;
    row.cv = cv;
    int list = kNoList;
    QList<MfxDirectoryRow> *rows = nullptr;
    // The root range is tested first, so a CV that also lies in a block's range goes to the root
    // list.
    if (pRootBlockStartCV + 1 <= cv && cv <= pRootBlockStartCV + pRootBlockCount) {
        list = -1;
        rows = &rootElements;
        row.text0 = QStringLiteral("CV ") + QString::number(cv);
    } else if (const int b = BlockOfCV(cv); b >= 0) {
        list = b;
        rows = &directory[size_t(b)];
        row.text0 = QStringLiteral("CV ") + QString::number(cv) + QStringLiteral(" (") + MfxHex(cv) + QStringLiteral("h)");
    }
    // The list number is returned even when no row is added, because the CV is already listed or
    // the list is full.
    if (rows && rows->size() < kMaxRows && FindDirectoryRow(list, cv) < 0)
        rows->append(row);
    return list;
}

qint64 MfxDecoderModel::ElementSize(qint64 cv) const
{
    const int block = BlockOfCV(cv);
    const int r = FindDirectoryRow(block, cv);
    // Without the block test, a CV outside the blocks but present among the root rows would index
    // directory with -1.
    return block >= 0 && r >= 0 ? directory[size_t(block)].at(r).sizeTag : -1;
}

qint64 MfxDecoderModel::ElementType(qint64 cv) const
{
    const int block = BlockOfCV(cv);
    const int r = FindDirectoryRow(block, cv);
    return block >= 0 && r >= 0 ? directory[size_t(block)].at(r).type : -1;
}

QList<const MfxDirectoryRow *> MfxDecoderModel::DirectoryRowsNamed(int block, const QString &name) const
{
    // The pointers lead into the directory list itself and hold only until that list is changed.
    QList<const MfxDirectoryRow *> rows;
    if (block < 0 || block >= kBlocks)
        return rows;
    for (const MfxDirectoryRow &row : directory[size_t(block)])
        if (row.name.compare(name, Qt::CaseInsensitive) == 0)
            rows.append(&row);
    return rows;
}
