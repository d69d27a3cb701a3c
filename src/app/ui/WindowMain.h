#pragma once
#include <QWidget>

class QLabel;

// The start window: shows the program's name and version; closing it quits the program.
class WindowMain : public QWidget
{
    Q_OBJECT
public:
    explicit WindowMain(QWidget *parent = nullptr);

    QLabel *StaticTextVersion = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
};
