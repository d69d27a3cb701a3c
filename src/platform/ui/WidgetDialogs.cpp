#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

void WidgetDialogs::message(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

void WidgetDialogs::beep() { QApplication::beep(); }

bool WidgetDialogs::yesCancel(const QString &text, const QString &yesCaption,
                              const QString &cancelCaption)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *yes = box.addButton(yesCaption, QMessageBox::YesRole);
    QPushButton *cancel = box.addButton(cancelCaption, QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == yes;
}

QString WidgetDialogs::openFile(const QString &caption, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, dir, filter, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString WidgetDialogs::saveFile(const QString &caption, const QString &suggestedPath,
                                const QString &filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedPath,
                                        filter, nullptr, QFileDialog::DontUseNativeDialog);
}

QString WidgetDialogs::openFolder(const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, dir,
                                             QFileDialog::DontUseNativeDialog
                                                 | QFileDialog::ShowDirsOnly);
}

} // namespace platform
