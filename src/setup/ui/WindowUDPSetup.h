#pragma once
#include <QWidget>

#include "app/ui/ProgramWindow.h"

class QLineEdit;
class QPushButton;

// The interface setup window: chooses how the program reaches the central and connects. One
// instance, created on first use; closing it hides it.
class WindowUDPSetup : public QWidget, public ProgramWindow
{
    Q_OBJECT
public:
    static WindowUDPSetup *instance();
    static WindowUDPSetup *existing();

    QLineEdit *EditFieldServerIP = nullptr;
    QLineEdit *EditFieldBroadcastPortIn = nullptr;
    QLineEdit *EditFieldBroadcastPortOut = nullptr;
    QPushButton *PushButtonEthernetConnect = nullptr;

    void AdjustControlsToLanguage();
    void LanguageChanged() override { AdjustControlsToLanguage(); }

public slots:
    void PushButtonEthernetConnect_Action();

private:
    explicit WindowUDPSetup(QWidget *parent = nullptr);
};
