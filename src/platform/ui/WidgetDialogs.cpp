#include "platform/ui/WidgetDialogs.h"

#include "platform/ui/ProgressWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace platform {

WidgetDialogs::WidgetDialogs(YesCancelQuestion yesCancelQuestion)
    : pYesCancel(std::move(yesCancelQuestion))
{
}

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
    // The program's own question window; its default answer is the cancel button.
    return pYesCancel && pYesCancel(text, yesCaption, cancelCaption);
}

Dialogs::SaveChoice WidgetDialogs::saveDiscardCancel(const QString &text,
                                                     const QString &saveCaption,
                                                     const QString &discardCaption,
                                                     const QString &cancelCaption)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    QPushButton *save = box.addButton(saveCaption, QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(discardCaption, QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(cancelCaption, QMessageBox::RejectRole);
    // Return and Escape both keep everything.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    if (box.clickedButton() == discard)
        return SaveChoice::Discard;
    return SaveChoice::Cancel;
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

std::unique_ptr<ProgressNote> WidgetDialogs::progress(const QString &text,
                                                      const QString &cancelCaption,
                                                      std::function<void()> cancel)
{
    return std::make_unique<ProgressWindowNote>(text, cancelCaption, std::move(cancel));
}

} // namespace platform
