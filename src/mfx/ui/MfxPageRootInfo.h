#pragma once
#include "mfx/ui/MfxPage.h"

#include <QByteArray>

// Page 1 ("Info"): the decoder's name and user texts, its target symbols, the version strings,
// the analog-command counts and the hidden legacy-address calculator.
class MfxPageRootInfo : public MfxPage
{
public:
    using MfxPage::MfxPage;

    // Row labels of the version-strings list.
    static const QStringList &VersionRows();

    void BindHandlers(MfxHandlers &h) override;
    void InitPage() override;
    void Layout(int windowWidth, int windowHeight) override;
    // The walk's enabling calls of this page: the name, user, symbol and firmware groups once
    // the root description has been read, the analog command group when the decoder has it.
    void PageCall(const MfxPageCall &call) override;
    // A new read: the values emptied and the groups disabled until the walk finds them again.
    void ClearValues() override;
    void EnableGroupBoxRootInfoFirmware(bool enable);
    ListRows *ClearTarget(int page, ListRows *focus) const override;
    void ClearSelectedRows(ListRows *target) override;

    // The engine's answers for the root elements and the analog command counts.
    void PageValue(const MfxPageValue &value) override;
    // A name or user read that ended without all its bytes shows no text (a write then refuses).
    void PageReadFailed(qint64 cv, qint64 index, qint64 count) override;
    // One answer of a root element: version bytes are kept in the version list's hidden
    // columns and shown once their element is complete (which asks for the next element);
    // name and user bytes are collected and shown at index 16; target bytes set their controls.
    void SetMFXFirmwareValue(qint64 cv, qint64 index, qint64 value);
    void SetMFXCommandAnalogInfo(qint64 index, qint64 value);
    // The version list's Read button: the product first, the other elements follow.
    void CheckM4ValidFirmwareGroupEntries();
    void ClearAllVersionStringCVs();

    // The eight target bytes as hex text, two digits a byte, from the target controls; false
    // with the refusal text when a field holds no whole number from 0 to 255.
    bool TargetBytesHex(QString *hex, QString *error) const;
    void ClearAllTargetCVInputFields();

private:
    void versionByte(int element, qint64 index, qint64 value);
    void nameOrUserByte(int which, qint64 index, qint64 value);
    // Shows a name (0) or user (1) text, known when it is the decoder's whole text.
    void showNameOrUser(int which, const QString &text, bool known);
    void targetByte(qint64 index, qint64 value);
    // Reads an element once the engine is free (an element completes inside the answer of
    // the read that is still running).
    void requestWhenIdle(qint64 cv, qint64 count);

    QByteArray pIncoming[2];   // name and user bytes received so far
    // Whether the name and user fields hold what the decoder answered in full or what the user
    // typed: only then is a write sent (an empty field after a failed read is no empty text).
    bool pTextKnown[2] = {false, false};
    bool pSettingText = false;
};
