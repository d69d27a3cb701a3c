#pragma once
#include <QMainWindow>

#include "app/ui/ProgramWindow.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;

namespace rawsending {
class ReplyWatch;
}

// The raw sending window: the operator types a line of hex digits (or plain text) and sends it
// through the link in use; the frame that answers it shows in the reply list. One instance,
// created hidden on first use and shown by the application's command; closing it destroys it,
// which also stops waiting for an answer.
class WindowDirectSending : public QMainWindow, public ProgramWindow
{
    Q_OBJECT
public:
    static WindowDirectSending *instance();
    static WindowDirectSending *existing();

    QLineEdit *EditFieldSending = nullptr;
    QPushButton *PushButtonSende = nullptr;
    QLabel *StaticHinweis = nullptr;
    QListWidget *ListBoxAntwort = nullptr;
    QCheckBox *CheckBoxAppendCR = nullptr;
    QCheckBox *CheckBoxAppendLF = nullptr;
    QRadioButton *RadioButtonHexASCII[2] = {nullptr, nullptr}; // 0 "ASCII", 1 "Hex"
    QLabel *StaticTextModus = nullptr;
    QCheckBox *CheckBoxAppendXOR = nullptr;
    QPushButton *PushButtonHelp = nullptr;

    // 1 while the network protocol setting was not TCP when the window opened, else 0.
    qint64 pProtocolType = 0;
    // The kind of data the window sends; set to CAN frames when it opens.
    qint64 pDeviceType = 0;

    static constexpr int kMaxReplyRows = 500;

    // Sends every non-empty line of the field, then waits for the answer. A line that cannot be
    // read, or a link that is not ready, is reported in the reply list and nothing waits.
    void PushButtonSende_Action();
    // The whole field, in the current mode and with the ticked suffix, as one message (for CAN
    // frames exactly 13 bytes in hex mode); it is not sent.
    QByteArray DatasEnteredPreparedToSend() const;
    void RadioButtonHexASCII_Action();
    void PushButtonHelp_Action();
    // Shows a text in the reply list (split at CR, or else at LF, when that box is ticked),
    // selects its last row and keeps the list to kMaxReplyRows.
    void ResponseToDataAvailable(const QString &text);
    bool GetWaitingForReply() const;
    // Every word of the window for the current language and mode.
    void AdjustToLanguage();
    // The long help text of the help window's sending page, for the current language and mode.
    QString GetLongHelpTextCS2();
    void AdjustControlsToWindowSize();
    // Gives every caption the room it needs in the current language (see the .cpp).
    void FitCaptions();

    void EnableMenuItems() override;
    void LanguageChanged() override { AdjustToLanguage(); }

    // The Edit commands act on the text field while it has the focus, else on the reply list.
    enum class EditCommand { Copy, Cut, Clear, SelectAll };
    void EditAction(EditCommand command);
    // The command on the reply list.
    void ListAction(EditCommand command);
    // The reply list's contextual menu: Copy, Cut and Clear while rows are selected, Select All
    // while there are rows, captioned as the Edit menu's items are now.
    void BuildContextMenu(QMenu *menu);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit WindowDirectSending(QWidget *parent = nullptr);
    void Event_Open();
    void addNote(const QString &text);
    void showContextMenu(const QPoint &at);
    bool fieldHasFocus() const;

    QString pHelpText;
    QButtonGroup *pModeGroup = nullptr;
    rawsending::ReplyWatch *pWatch = nullptr;
};
