#pragma once
#include <QDialog>
#include <QPointer>

class ListRows;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StaticTextExt;

// The value recalculation dialog: shifts the sensor or the accessory addresses of a
// track-diagram page list by an offset, within an optional range, for all rows or the
// highlighted ones. Shown as a sheet of the document window; one instance, ended by closing.
class WindowSheetValueRecalc : public QDialog
{
    Q_OBJECT
public:
    // The open dialog, or a new one when there is none.
    static WindowSheetValueRecalc *instance();
    // The open dialog; nullptr when there is none.
    static WindowSheetValueRecalc *existing();
    // Shows the dialog as a sheet of the document window and prepares it for the list.
    static void ShowFor(QWidget *motherWindow, ListRows *list, int keywordColumn, int valueColumn);

    QPushButton *PushButtonDoRecalc = nullptr;
    QPushButton *PushButtonCancel = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLineEdit *EditFieldStartingPoint = nullptr;
    QLineEdit *EditFieldValueToBeAdded = nullptr;
    QComboBox *PopupMenuAddressTyp = nullptr;
    QComboBox *PopupMenuOperatorStartingPoint = nullptr;
    QComboBox *PopupMenuMathOperator = nullptr;
    QComboBox *PopupMenuLogicalConnection = nullptr;
    QLineEdit *EditFieldEndingPoint = nullptr;
    QComboBox *PopupMenuOperatorEndingPoint = nullptr;
    QCheckBox *CheckBoxLogicalConnection = nullptr;
    StaticTextExt *StaticTextTitle = nullptr;
    QCheckBox *CheckBoxUseOnlySelectedLines = nullptr;
    QCheckBox *CheckBoxTakeFromOtherColumn = nullptr;
    QComboBox *PopupMenuMathDefinition = nullptr;
    QComboBox *PopupMenuTakeFromColumn = nullptr;
    QCheckBox *CheckBoxMathOperation = nullptr;

    QString pTitleSensors;
    QString pTitleAccessories;
    ListRows *pMotherDataTable = nullptr; // valid while pMotherDataTableLife lives
    QPointer<QObject> pMotherDataTableLife;
    QPointer<QWidget> pMotherWindow;
    qint64 pMotherColKeyword = -1;
    qint64 pMotherColValue = -1;

    // The list is the document list model (a ListRows that is a QObject too).
    void InitMe(QWidget *motherWindow, ListRows *list, qint64 keywordColumn, qint64 valueColumn);
    void ActionRecalc();
    // The texts for the current language, and the starting state (address type: sensors).
    void AdjustToLanguage();
    // True while a run goes through the rows.
    bool running() const { return pRunning; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    explicit WindowSheetValueRecalc(QWidget *parent);
    void PopupMenuAddressTyp_Change();
    // Every caption of the current language whole in the dialog's fixed size.
    void FitCaptions();
    ListRows *motherList() const { return pMotherDataTableLife ? pMotherDataTable : nullptr; }

    bool pRunning = false;
    bool pClosing = false;
};
