#pragma once
#include <QFileDialog>
#include <QPointer>
#include <QString>

#include <functional>

class QMessageBox;

namespace platform {

// The program's file dialog (Qt's own widgets, not the desktop's). What it has to ask or say
// while it is open (a file that is there, to save over; a file or folder that is not there, to
// open; an entry of its list, to delete) opens beside it, modal to it alone, and runs no loop of
// its own: the dialog waits for that answer as its owner waits for the dialog, and nothing else
// is held.
class FileDialog : public QFileDialog
{
public:
    // Filled in, not yet shown.
    FileDialog(QWidget *owner, const QString &caption, const QString &dir, const QString &filter,
               FileMode mode, AcceptMode acceptMode);

    // The path the dialog was accepted with: the one it checked, and asked about if it asked.
    QString chosenPath() const { return pChosen; }

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void takeOverDeleting();
    void takeOverTypeChoice();
    // The list's selection kept true to the typed name, step by step.
    void followTypedPath();
    void closeSelectionStep();
    // The type of entry `index` of "Files of type" chosen.
    void useFileType(int index);
    void askToDelete();
    // A box beside the dialog, modal to it alone; `yes` runs from the event loop once Yes is
    // clicked in a question.
    void openBox(const QString &title, const QString &text, bool question, std::function<void()> yes = {});

    QPointer<QMessageBox> pBox;
    QString pMayReplace; // the file the user said Yes to replace
    QString pChosen;
};

} // namespace platform
