#include "platform/ui/FileDialog.h"

#include "platform/ui/WidgetDialogs.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QShortcut>
#include <QTimer>

namespace platform {
namespace {

// Qt's own words for what its dialog says, in the language of the Qt translation installed.
QString qtText(const char *text) { return QCoreApplication::translate("QFileDialog", text); }

} // namespace

FileDialog::FileDialog(QWidget *owner, const QString &caption, const QString &dir,
                       const QString &filter, FileMode mode, AcceptMode acceptMode)
    : QFileDialog(owner, caption, dir, filter)
{
    setOption(QFileDialog::DontUseNativeDialog);
    if (mode == QFileDialog::Directory)
        setOption(QFileDialog::ShowDirsOnly);
    setFileMode(mode);
    setAcceptMode(acceptMode);
    // Asked by accept() below, beside the dialog.
    setOption(QFileDialog::DontConfirmOverwrite);
    // The types' patterns read as users know them ("*.cs2"); the list shows the files they name
    // in any letter case (a central writes lokomotive.cs2, a copy may be LOKOMOTIVE.CS2).
    setFilter(QFileDialog::filter() & ~QDir::CaseSensitive);
}

void FileDialog::accept()
{
    // One box at a time: Return given again while it is up brings it to the front.
    if (pBox) {
        pBox->raise();
        pBox->activateWindow();
        return;
    }
    // The path Qt's accept goes by and the caller is handed: what is typed is a name as it
    // stands (a `$` is a letter of it, nothing is expanded but a leading "~"), taken in the
    // folder shown unless it starts at the root. Every check below is made on that path.
    const QString chosen = selectedFiles().value(0);
    const QFileInfo info(chosen);
    const bool replaceAnswered = !chosen.isEmpty() && chosen == pMayReplace;
    pMayReplace.clear();
    if (!chosen.isEmpty() && !info.exists() && (fileMode() == ExistingFile || fileMode() == Directory)) {
        const char *notFound =
            fileMode() == Directory
                ? "%1\nDirectory not found.\nPlease verify the correct directory name was given."
                : "%1\nFile not found.\nPlease verify the correct file name was given.";
        openBox(windowTitle(), qtText(notFound).arg(info.fileName()), false);
        return;
    }
    if (fileMode() == AnyFile && acceptMode() == AcceptSave && info.exists() && !info.isDir()
        && !replaceAnswered) {
        openBox(windowTitle(),
                qtText("%1 already exists.\nDo you want to replace it?").arg(info.fileName()), true,
                [this, chosen] {
                    // Checked again: what the dialog holds now is what the answer was about.
                    pMayReplace = chosen;
                    accept();
                });
        return;
    }
    pChosen = chosen;
    // Left to Qt's own accept, which asks nothing now: it steps into a folder, or it ends the
    // dialog with this path.
    QFileDialog::accept();
}

void FileDialog::showEvent(QShowEvent *event)
{
    takeOverDeleting();
    takeOverTypeChoice();
    followTypedPath();
    QFileDialog::showEvent(event);
}

// As a path is typed, Qt's dialog selects in its list the entry it names and toggles off the
// one named before. Qt's selection keeps that toggle pending, and meanwhile reports no row that
// has the toggled row's number under another folder: typing ".../home/u" (each the first entry
// of its folder) hides "u", so the dialog never deselects it, and once the typed entry is
// selected Return takes "u" first. Each step of the typed name is closed after Qt's own.
void FileDialog::followTypedPath()
{
    auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (field)
        connect(field, &QLineEdit::textChanged, this, &FileDialog::closeSelectionStep,
                Qt::UniqueConnection);
}

void FileDialog::closeSelectionStep()
{
    // Qt toggles entries off only while the name field has the keyboard; a selection the user
    // is still making in the list is left as it is.
    auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    auto *list = findChild<QAbstractItemView *>(QStringLiteral("listView"));
    if (!field || !field->hasFocus() || !list || !list->selectionModel())
        return;
    // Selecting nothing merges the step before into the selection and changes nothing else.
    list->selectionModel()->select(QItemSelection(), QItemSelectionModel::Select);
}

// Qt's own step for a type chosen in a save dialog gives the typed name the extension of the
// type's first pattern ("*.cs2": y.cv becomes y.cs2). It still runs; then a name the chosen type
// admits as it stands, in any case, is given back as typed (LOK.CS2 stays the file it names).
void FileDialog::takeOverTypeChoice()
{
    auto *types = findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    if (!types || metaObject()->indexOfSlot("_q_useNameFilter(int)") < 0)
        return;
    if (disconnect(types, SIGNAL(activated(int)), this, SLOT(_q_useNameFilter(int))))
        connect(types, &QComboBox::activated, this, &FileDialog::useFileType);
}

void FileDialog::useFileType(int index)
{
    auto *field = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QString typed = field ? field->text() : QString();
    QMetaObject::invokeMethod(this, "_q_useNameFilter", Qt::DirectConnection, Q_ARG(int, index));
    const auto *files = findChild<QFileSystemModel *>();
    if (!field || !files || field->text() == typed)
        return;
    const QString name = QFileInfo(typed).fileName();
    for (const QString &pattern : files->nameFilters()) {
        if (QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive).match(name).hasMatch()) {
            field->setText(typed);
            return;
        }
    }
}

// Qt's own deleting (the Delete key in the list, the list's menu item) asks in a loop of its
// own; both ask beside the dialog instead. Its widgets are all there once it shows.
void FileDialog::takeOverDeleting()
{
    if (metaObject()->indexOfSlot("_q_deleteCurrent()") < 0)
        return;
    for (QShortcut *key : findChildren<QShortcut *>())
        if (disconnect(key, nullptr, this, SLOT(_q_deleteCurrent())))
            connect(key, &QShortcut::activated, this, &FileDialog::askToDelete);
    for (QAction *item : findChildren<QAction *>())
        if (disconnect(item, nullptr, this, SLOT(_q_deleteCurrent())))
            connect(item, &QAction::triggered, this, &FileDialog::askToDelete);
}

void FileDialog::askToDelete()
{
    auto *list = findChild<QAbstractItemView *>(QStringLiteral("listView"));
    const auto *model = findChild<QFileSystemModel *>();
    if (pBox || !list || !model || model->isReadOnly())
        return;
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    if (rows.isEmpty() || rows.first() == list->rootIndex())
        return;
    const QString path = rows.first().data(QFileSystemModel::FilePathRole).toString();
    const QFileInfo entry(path);
    const QString text = QFileInfo(entry.absolutePath()).isWritable()
                             ? qtText("Are you sure you want to delete '%1'?")
                             : qtText("'%1' is write protected.\nDo you want to delete it anyway?");
    openBox(qtText("Delete"), text.arg(entry.fileName()), true, [this, path] {
        auto *files = findChild<QFileSystemModel *>();
        // An entry that went meanwhile is not looked for elsewhere.
        const QModelIndex index = files ? files->index(path) : QModelIndex();
        if (!index.isValid())
            return;
        const bool folder = files->isDir(index) && !files->fileInfo(index).isSymLink();
        if (!files->remove(index) && folder)
            openBox(windowTitle(), qtText("Could not delete directory."), false);
    });
}

void FileDialog::openBox(const QString &title, const QString &text, bool question,
                         std::function<void()> yes)
{
    auto *box = new QMessageBox(QMessageBox::Warning, title, text,
                                question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // Return, Escape and the close box all keep everything.
    if (question)
        box->setDefaultButton(QMessageBox::No);
    if (yes)
        connect(box, &QMessageBox::finished, this, [this, box, yes = std::move(yes)] {
            if (box->clickedButton() == box->button(QMessageBox::Yes))
                QTimer::singleShot(0, this, yes);
        });
    pBox = box;
    box->show();
    takeNoEarlyInput(box);
}

} // namespace platform
