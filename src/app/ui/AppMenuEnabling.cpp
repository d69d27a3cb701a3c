// Menu enabling, the window list and the menu entries that mirror the program's registries.
#include "app/App.h"
#include "app/ui/DocumentMenuState.h"
#include "app/ui/ChangeMarkTitle.h"
#include "app/ui/MenuBar1.h"
#include "app/ui/ProgramWindow.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace {

// Makes the members of a control array of the application bar as many as `count` (member 0
// always stays) and returns them in index order.
QList<QAction *> membersFor(const QString &name, qsizetype count)
{
    MenuBar1 &bar = MenuBar1::get();
    QList<QAction *> members = bar.members(name);
    // An empty list means the bar has no such array, and it stays empty; callers must therefore
    // check the size of what they get. New members start without a caption, which the caller fills
    // in.
    while (!members.isEmpty() && members.size() < count)
        members.append(bar.appendMember(name, QString()));
    // Surplus members go from the end, so the lower indexes stay in place. With three members and
    // a count of 0, members 2 and 1 are removed and member 0 remains.
    while (members.size() > std::max<qsizetype>(count, 1))
        bar.removeItem(members.takeLast());
    return members;
}

void showRecentFiles()
{
    App &app = App::get();
    RecentFileList &list = app.recentFiles;
    list.refresh(app.gMenuSizeRecentFiles);
    const QList<QAction *> members = membersFor(QStringLiteral("FileOpenRecentFileItem"), list.size());
    // The second bound covers a bar without this array. An empty list leaves member 0 as it was.
    for (qsizetype i = 0; i < list.size() && i < members.size(); ++i) {
        const RecentFileEntry &e = list.entries().at(i);
        members[i]->setText(MenuBarModel::literalCaption(e.caption));
        members[i]->setToolTip(e.tag);
        members[i]->setEnabled(e.enabled);
        members[i]->setVisible(e.visible);
    }
}

bool isLocoWindow(const QWidget *window)
{
    return App::get().locoWindowSlots.indexOf(window) >= 0;
}

} // namespace

void AppMenus::ShowRegistriesInMenus()
{
    App &app = App::get();
    const auto &locoSlots = app.locoWindowSlots.entries();
    const QList<QAction *> locos = membersFor(QStringLiteral("ControlLocoItem"), locoSlots.size());
    for (qsizetype i = 0; i < locoSlots.size() && i < locos.size(); ++i) {
        locos[i]->setText(MenuBarModel::literalCaption(locoSlots.at(i).caption));
        locos[i]->setVisible(locoSlots.at(i).visible);
    }
    const auto &sensors = app.sensorListEntries.entries();
    const QList<QAction *> lists = membersFor(QStringLiteral("ComSensorListMenuItem"), sensors.size());
    for (qsizetype i = 0; i < sensors.size() && i < lists.size(); ++i) {
        lists[i]->setText(MenuBarModel::literalCaption(sensors.at(i).caption));
    }
}

void AppMenus::Event_EnableMenuItems()
{
    App &app = App::get();
    MenuBar1 &bar = MenuBar1::get();
    ShowRegistriesInMenus();

    if (QAction *japanese = bar.item(QStringLiteral("HelpLanguageJapanese")))
        japanese->setEnabled(false);

    showRecentFiles();

    ProgramWindow *front = ProgramWindow::front();
    // The cast gives null both when there is no front window and when that window has no document
    // menu state, so one test covers both cases below.
    const auto *document = dynamic_cast<const DocumentMenuState *>(front);
    if (QAction *recalc = bar.item(QStringLiteral("EditRecalcSensorAddr")))
        recalc->setVisible(document != nullptr);

    app.ShowGleisbilderPagesInMenu();
    // This runs after the pages are brought up to date, so entries just added are included.
    // Separators keep their disabled state.
    if (QMenu *diagrams = bar.menu(QStringLiteral("DownloadFileGleisbilderMenuItem")))
        for (QAction *a : diagrams->actions())
            if (!a->isSeparator())
                a->setEnabled(true);

    // "lokinfo" loads the info of the loco in the selected row of the front document window.
    const bool lokinfo = document && document->MainListSelectedRow() >= 0
                         && document->MainListHasColumn(app.gMetaKeywordLokId_new);
    if (QAction *a = bar.item(QStringLiteral("GetDatastreamCS3SubMenuItem"), 0))
        a->setEnabled(lokinfo);
    // These members are switched off whatever window is in front; the test above concerns member 0
    // alone.
    for (const qsizetype index : {1, 2, 3, 4, 5, 6, 10})
        if (QAction *a = bar.item(QStringLiteral("GetDatastreamCS3SubMenuItem"), index))
            a->setEnabled(false);
}

void AppMenus::SetMenuFensterSchliessenStandardText()
{
    if (QAction *close = MenuBar1::get().item(QStringLiteral("FileClose")))
        close->setText(App::get().LanguageStringClose());
}

void AppMenus::CheckWindowListMenu(QObject *)
{
    CreateWindowListMenuItem();
    CreateZazuD88ListMenuItem();
}

namespace {
// True once the Window menu's entries have been copied to the other bars.
bool gWindowListCopied = false;

// Makes the Window menu of `other` a copy of `menu`'s entries.
void copyWindowList(QMenu *menu, MenuBarModel &other)
{
    QMenu *otherMenu = other.menu(QStringLiteral("WindowListMenu"));
    if (!otherMenu)
        return;
    // The list is copied first, since removing items changes the menu's own list.
    const QList<QAction *> stale = otherMenu->actions();
    for (QAction *a : stale)
        other.removeItem(a);
    const QList<QAction *> entries = menu->actions();
    for (QAction *entry : entries) {
        QAction *copy = other.appendItem(QStringLiteral("WindowListMenu"), entry->objectName(),
                                         entry->isSeparator() ? QStringLiteral("-") : entry->text(),
                                         MenuBarModel::indexOf(entry));
        // The data holds the guarded window pointer set in CreateWindowListMenuItem, so a copied
        // entry refers to the same window as its original.
        copy->setData(entry->data());
        copy->setEnabled(entry->isEnabled());
        copy->setCheckable(entry->isCheckable());
        copy->setChecked(entry->isChecked());
    }
}
} // namespace

// Rebuilds the list in two passes over the visible windows: first the others, then the loco
// windows. With loco window A in front of plain windows B and C, all of frame type 0, the entries
// are B, C, a separator and A, and A has the check mark.
void AppMenus::CreateWindowListMenuItem()
{
    const QString arrayName = QStringLiteral("WindowListMenuItem");
    MenuBar1 &bar = MenuBar1::get();
    QMenu *menu = bar.menu(QStringLiteral("WindowListMenu"));
    if (!menu)
        return;
    QAction *first = bar.item(arrayName, 0);
    // Everything but member 0 goes; the list is built anew each time.
    const QList<QAction *> old = menu->actions();
    // Without a member 0 the comparison holds for every action, so the menu is emptied and no
    // window is listed.
    for (QAction *a : old)
        if (a != first)
            bar.removeItem(a);

    if (first) {
        // The visible windows, front first.
        QList<QWidget *> windows;
        for (ProgramWindow *w : ProgramWindow::windows())
            if (w->programWidget()->isVisible())
                windows.append(w->programWidget());

        bool placed = false;
        const auto place = [&](QWidget *window, bool isFront) {
            const QString caption = MenuBarModel::literalCaption(shownTitle(window));
            // Member 0 is reused for the first window placed; each later one gets a new member.
            QAction *entry = placed ? bar.appendMember(arrayName, caption) : first;
            entry->setText(caption);
            // The guarded pointer turns null when the window is destroyed, so an entry that
            // outlives its window does not dangle.
            entry->setData(QVariant::fromValue(QPointer<QWidget>(window)));
            entry->setEnabled(true);
            entry->setCheckable(true);
            entry->setChecked(isFront);
            placed = true;
        };
        const auto frameType = [](QWidget *window) {
            ProgramWindow *w = ProgramWindow::of(window);
            return w ? w->FrameType() : 0;
        };

        bool locoSeen = false;
        for (qsizetype p = 0; p < windows.size(); ++p) {
            QWidget *window = windows.at(p);
            // A window whose frame type is not 0 is listed only while nothing has been placed yet,
            // so a front window of that kind still appears. This test comes before the loco test
            // and applies to loco windows too.
            if (placed && frameType(window) != 0)
                continue;
            if (isLocoWindow(window)) {
                locoSeen = true;
                continue;
            }
            place(window, p == 0);
        }
        // Loco windows come last, behind a separator when other windows are listed.
        if (locoSeen) {
            if (placed)
                bar.appendMember(arrayName, QStringLiteral("-"));
            for (qsizetype p = 0; p < windows.size(); ++p) {
                QWidget *window = windows.at(p);
                if (!isLocoWindow(window) || (placed && frameType(window) != 0))
                    continue;
                // The position still counts in the full list, so a loco window in front is checked
                // although it is listed last.
                place(window, p == 0);
            }
        }
        if (!placed) {
            first->setText(App::get().LanguageStringNone());
            // Member 0 may still hold a window from an earlier build; the placeholder must not
            // refer to it.
            first->setData(QVariant());
            first->setEnabled(false);
            first->setChecked(false);
        }
    }

    // The other bars built so far show copies of these entries.
    gWindowListCopied = true;
    // A bar built after this call is not in this list; FollowTheApplicationBar gives it its copy,
    // for which it tests the flag just set.
    for (MenuBarModel *other : LaterBarsBuilt())
        copyWindowList(menu, *other);
}

// Brings a newly built bar level with the application bar. Until the window list has been built
// once there is nothing to copy, and the bar gets its captions alone.
void FollowTheApplicationBar(MenuBarModel &bar)
{
    CaptionLaterBar(bar);
    if (!gWindowListCopied)
        return;
    if (QMenu *menu = MenuBar1::get().menu(QStringLiteral("WindowListMenu")))
        copyWindowList(menu, bar);
}

void AppMenus::CreateZazuD88ListMenuItem()
{
    App &app = App::get();
    // The entries must be updated before the menus are, since ShowRegistriesInMenus reads its
    // captions and member count from them.
    app.sensorListEntries.UpdateZazuD88(app.GetZazuD88FromPingList());
    ShowRegistriesInMenus();
}
