// The gallery's category list driven as the user drives it: filling from a category group (what
// is listed, hidden and pruned), the content modes, "New" with the new-category dialog, the
// context menu's Edit and Delete, the arrow keys, and a disabled grid.
#include "../ListBoxSupport.h"
#include "AlertKeys.h"
#include "ModalScripts.h"
#include "TestEnvironment.h"
#include "fakes/GalleryCategoriesFakes.h"

#include "gallery/categories/CSelectableMatrix.h"
#include "gallery/categories/CuFolderListBox.h"
#include "gallery/categories/DlgNewCategoryController.h"

#include "settings/CCategoryInfoGrp.h"

#include "platform/Alert.h"
#include "platform/Strings.h"

#include <QDir>
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>

using namespace jorv::test::categories;
using Button = CategoryDialogScript::Button;
using jorv::test::alertKeys;
using platform::Alert;
using platform::AlertTestHook;

namespace {

// Reads the texts as the list shows them, so the result includes the closing "New", which is no
// category.
QStringList itemsOf(const CQUBListBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemAtIndex(i);
    return items;
}

// Reads the names in the group itself. Set beside itemsOf, it tells a category that is merely
// hidden from one that was removed from the group.
QStringList namesOf(const CCategoryInfoGrp& group)
{
    QStringList names;
    for (const auto& info : group.m_CategoryInfoList)
        names << info->m_szName;
    return names;
}

} // namespace

// Qt Test runs the private slots as tests, once for each row of the matching _data slot where
// there is one, with init before and cleanup after each run. A test usually adds categories to a
// group, fills a shown list from it, queues the answers for menus, dialogs and alerts, and then
// sends real mouse or key events. The helpers at the end are not slots, so they are not run as
// tests.
class CategoryListTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new host and a new folder for each run, so neither groups nor folders carry over from
        // one data row to the next.
        m_host = std::make_unique<InstalledCategoryHost>();
        m_folders = std::make_unique<jorv::test::TempDir>();
    }
    void cleanup()
    {
        // The new-category dialog is shared by the whole program, so it is deleted here to keep
        // one test's fields and mode out of the next. It goes before the host does. The folder
        // stays until the next init replaces it.
        delete DlgNewCategoryController::sharedInstance();
        m_host.reset();
    }

    // A category whose folder is gone (moved or renamed) stays in the gallery's list and group,
    // its tool tip saying so.
    void fillingHidesSharedNamesAndKeepsMissingFolders()
    {
        // Family and family are two folders here and the list of folders at the end expects both,
        // so this test needs a file system that tells upper from lower case.
        for (const char* name : {"Holiday", "default", "Family", "family"})
            add(photos(), name, folder(name));
        add(photos(), "x", missing("x"));
        add(photos(), "Trips", missing("Trips"));
        // Group order: Holiday, default, x, Trips, Family, family.
        std::swap(photos().m_CategoryInfoList[2], photos().m_CategoryInfoList[4]);
        std::swap(photos().m_CategoryInfoList[3], photos().m_CategoryInfoList[5]);
        const auto list = shownList();
        // The counter is set up before the fill, so the one post that filling makes is counted.
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, list.get());
        list->populateDrawerFromSerialize();
        // Family and family share a name apart from case, and neither is listed. The category
        // named default, whose folder exists, is hidden as well. None of the three leaves the
        // group, as the next check shows.
        QCOMPARE(itemsOf(*list), (QStringList{"Holiday", "x", "Trips", "New"}));
        QCOMPARE(namesOf(photos()),
                 (QStringList{"Holiday", "default", "x", "Trips", "Family", "family"}));
        QCOMPARE(list->toolTipForItem(0),
                 QStringLiteral("Name: Holiday\nPath: %1").arg(folder("Holiday")));
        QCOMPARE(list->toolTipForItem(2),
                 platform::Strings::format(
                     platform::Strings::localized(QStringLiteral("IDS_CATEGORY_MISSING_TOOLTIP")),
                     {QStringLiteral("Trips"), missing("Trips")}));
        QVERIFY(list->toolTipForItem(2).contains(QStringLiteral("not found")));
        QCOMPARE(list->toolTipForItem(3), QString());
        QCOMPARE(changes.posts, 1);
        QCOMPARE(list->selectedItemIndex(), -1);
        QCOMPARE((*m_host)->kind, 3);
        // Nothing on disk changed.
        QStringList folders = QDir(m_folders->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        folders.sort();
        QCOMPARE(folders, (QStringList{"Family", "Holiday", "default", "family"}));
    }

    // The photos' list keeps every category whose folder is gone; the other lists (the content
    // the programs register, the album projects, the slide shows) forget those of longer names.
    void fillingRules_data()
    {
        // Here listed means shown in the list and kept means still in the group afterwards, so
        // true for kept alone describes a hidden category. The rows show that default is matched
        // with its case, as Default is listed, and that it is hidden just while its folder exists.
        // Outside the photos a missing folder costs a four-letter name its place in the group, but
        // a three-letter name stays.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("folderThere");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<bool>("kept");
        QTest::newRow("folder there") << 1 << "Holiday" << true << true << true;
        QTest::newRow("named default") << 1 << "default" << true << false << true;
        QTest::newRow("named Default") << 1 << "Default" << true << true << true;
        QTest::newRow("named after the temporary folder")
            << 1 << QDir::tempPath() << true << false << true;
        QTest::newRow("four letters, folder gone") << 1 << "Trip" << false << true << true;
        QTest::newRow("three letters, folder gone") << 1 << "abc" << false << true << true;
        QTest::newRow("default, folder gone") << 1 << "default" << false << true << true;
        QTest::newRow("clipart, four letters, folder gone")
            << 2 << "Trip" << false << false << false;
        QTest::newRow("project, four letters, folder gone")
            << 5 << "Trip" << false << false << false;
        QTest::newRow("project, three letters, folder gone") << 5 << "abc" << false << true << true;
        QTest::newRow("slide show, folder gone") << 8 << "Summer" << false << false << false;
    }
    void fillingRules()
    {
        QFETCH(int, mode);
        QFETCH(QString, name);
        QFETCH(bool, folderThere);
        QFETCH(bool, listed);
        QFETCH(bool, kept);
        // Turns a mode from 1 to 8 into the kind of group it lists: mode 1 gives kind 3, mode 5
        // gives 11 and mode 8 gives 12.
        const int kinds[] = {3, 4, 8, 7, 11, 2, 6, 12};
        CCategoryInfoGrp& listedGroup = group(kinds[mode - 1]);
        // The folder is called f whatever the category's name is, because one row uses a whole
        // path as its name, and that would not do for a folder inside the test's own.
        add(listedGroup, name, folderThere ? folder("f") : missing("f"));
        const auto list = shownList();
        list->set_nThumbMode(mode);
        list->populateDrawerFromSerialize();
        // "New" closes the list even when no category is listed.
        QCOMPARE(itemsOf(*list), (listed ? QStringList{name, "New"} : QStringList{"New"}));
        QCOMPARE(namesOf(listedGroup), kept ? QStringList{name} : QStringList());
    }

    // A click on a category whose folder is gone tells the user once which folder it was and
    // what to do; one whose folder is there, and the keys, say nothing.
    void aClickOnACategoryWhoseFolderIsGoneSaysSo()
    {
        add(photos(), "Holiday", folder("Holiday"));
        add(photos(), "Trips", missing("Trips"));
        const auto list = shownList();
        list->populateDrawerFromSerialize();
        // Set up after the fill, so it records just what the clicks bring about.
        AlertTestHook alerts;
        // The category with the missing folder is clicked twice, with a click on the other
        // between, and the expected list holds a single alert. This proves that the user is told
        // once and not at each return to the category.
        for (int cell : {0, 1, 0, 1})
            click(*list, cell);
        QCOMPARE(list->selectedItemIndex(), 1);
        QCOMPARE(alertKeys(alerts), QStringList{"IDS_CATEGORY_FOLDER_MISSING"});
        const QString told = alerts.records().front().text;
        QVERIFY2(told.contains(QStringLiteral("Trips")) && told.contains(missing("Trips")),
                 qPrintable(told));
    }

    void theModeChoosesTheGroup_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("openKind");
        QTest::addColumn<int>("listedKind");
        QTest::addColumn<int>("modeAfter");
        QTest::addColumn<int>("openKindAfter");
        const int kinds[] = {3, 4, 8, 7, 11, 2, 6, 12};
        // Kind 3 is open at the start of each of these rows, so from mode 2 on the rows show that
        // the list's mode wins over the open kind and then becomes the open kind itself.
        for (int mode = 1; mode <= 8; ++mode) {
            const int kind = kinds[mode - 1];
            QTest::addRow("mode %d", mode) << mode << 3 << kind << mode << kind;
        }
        // Without a mode the open kind decides: kind 7 is listed and the mode stays 0. Kinds 5 and
        // 1 lead to no list of their own, so the photos are listed and the mode becomes 1, while
        // the open kind is left as it was. Mode 9 is out of range and ends the same way.
        QTest::newRow("no mode, masks open") << 0 << 7 << 7 << 0 << 7;
        QTest::newRow("no mode, no kind open: photos") << 0 << 5 << 3 << 1 << 5;
        QTest::newRow("mode 9, no kind open: photos") << 9 << 1 << 3 << 1 << 1;
    }
    void theModeChoosesTheGroup()
    {
        QFETCH(int, mode);
        QFETCH(int, openKind);
        QFETCH(int, listedKind);
        QFETCH(int, modeAfter);
        QFETCH(int, openKindAfter);
        // Each group gets one category named after its kind, so the single name in the list tells
        // which group was used.
        for (int kind : {2, 3, 4, 6, 7, 8, 11, 12})
            add(group(kind), QStringLiteral("Kind %1").arg(kind), folder("f"));
        (*m_host)->kind = openKind;
        const auto list = shownList();
        list->set_nThumbMode(mode);
        // The setter keeps what it is given, even 9. A mode that can't be used is corrected during
        // the fill and not before.
        QCOMPARE(list->thumbMode(), mode);
        list->populateDrawerFromSerialize();
        QCOMPARE(itemsOf(*list), (QStringList{QStringLiteral("Kind %1").arg(listedKind), "New"}));
        QCOMPARE(list->thumbMode(), modeAfter);
        QCOMPARE((*m_host)->kind, openKindAfter);
    }

    // Summer and summer both appear here, whereas two such names in the photos hide each other.
    // The folders a and b differ in more than case, so the test doesn't depend on the file system.
    void aSlideShowListShowsSameNamedCategories()
    {
        add(group(12), "Summer", folder("a"));
        add(group(12), "summer", folder("b"));
        const auto list = shownList();
        list->set_nThumbMode(8);
        list->populateDrawerFromSerialize();
        QCOMPARE(itemsOf(*list), (QStringList{"Summer", "summer", "New"}));
    }

    void aClickSelectsACategoryAndNoItemIsIgnored_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("posts");
        // Four categories and New make five items in 3 rows, so cell 5, at row 2 of column 1, is
        // transparent. In contrast to the plain list box, which posts even for such a click, this
        // list posts nothing.
        QTest::newRow("a category") << 1 << 1 << 1;
        QTest::newRow("a transparent cell") << 5 << 0 << 0;
    }
    void aClickSelectsACategoryAndNoItemIsIgnored()
    {
        QFETCH(int, cell);
        QFETCH(int, selected);
        QFETCH(int, posts);
        const auto list = listOf({"Holiday", "Trips", "Family", "Work"});
        list->setSelectedByIndex(0);
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, list.get());
        click(*list, cell);
        QCOMPARE(list->selectedItemIndex(), selected);
        QCOMPARE(changes.posts, posts);
    }

    void newCancelledGivesTheEarlierSelectionBack_data()
    {
        QTest::addColumn<int>("modifiers");
        // Both rows expect the dialog: Control-click on New acts as a click, although on a
        // category it opens the context menu.
        QTest::newRow("click") << int(Qt::NoModifier);
        QTest::newRow("Control-click") << int(Qt::MetaModifier);
    }
    void newCancelledGivesTheEarlierSelectionBack()
    {
        QFETCH(int, modifiers);
        const auto list = listOf({"Holiday", "Trips"});
        // Trips is selected first so that there is an earlier selection to return to. It is not
        // item 0, so falling back to the first item would be noticed.
        click(*list, 1);
        // The answers are queued before the click, because the dialog opens and closes while the
        // click is being handled. By the time click returns, the dialog has come and gone and the
        // checks can follow.
        CategoryDialogScript script;
        script.chooseFolder(folder("Work"));
        script.step(Button::Cancel);
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, list.get());
        click(*list, 2, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(script.dialogsShown, 1);
        QVERIFY(!script.unfinished);
        QCOMPARE(list->selectedItemIndex(), 1);
        // The whole round, from choosing New to going back to Trips, may tell the observers just
        // once.
        QCOMPARE(changes.posts, 1);
        QCOMPARE(itemsOf(*list), (QStringList{"Holiday", "Trips", "New"}));
        QCOMPARE(namesOf(photos()), (QStringList{"Holiday", "Trips"}));
    }

    void newConfirmedStandsWhereNewStood()
    {
        const auto list = listOf({"Holiday", "Trips"});
        // A hidden category before the new one does not move it.
        add(photos(), "default", folder("default"));
        // Filled again so that the list has taken in the hidden category before New is clicked.
        list->populateDrawerFromSerialize();
        click(*list, 0);
        CategoryDialogScript script;
        script.chooseFolder(folder("Work"));
        script.step(Button::Ok);
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, list.get());
        click(*list, 2);
        // Work takes index 2, where New was, and New moves on to 3. In the group Work is at index
        // 3, since default stands before it there, so an index in the list is not an index in the
        // group.
        QCOMPARE(itemsOf(*list), (QStringList{"Holiday", "Trips", "Work", "New"}));
        QCOMPARE(list->selectedItemIndex(), 2);
        QCOMPARE(list->selectedItemText(), QString("Work"));
        // The exact number of posts is left open here; what matters is that the observers hear of
        // the new selection.
        QVERIFY(changes.posts >= 1);
        QCOMPARE(namesOf(photos()), (QStringList{"Holiday", "Trips", "default", "Work"}));
        // The dialog made a category of the list's kind.
        QCOMPARE(DlgNewCategoryController::sharedInstance()->thumbMode(), 3);
    }

    void rightClicks_data()
    {
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("menus");
        // Three categories and New fill cells 0 to 3, so cell 5 has no item. A menu is expected
        // just for a category, as New and an empty cell have nothing to edit or delete.
        QTest::newRow("a category") << 1 << int(Qt::RightButton) << int(Qt::NoModifier) << 1;
        QTest::newRow("Control-click on a category")
            << 1 << int(Qt::LeftButton) << int(Qt::MetaModifier) << 1;
        QTest::newRow("New") << 3 << int(Qt::RightButton) << int(Qt::NoModifier) << 0;
        QTest::newRow("a transparent cell")
            << 5 << int(Qt::RightButton) << int(Qt::NoModifier) << 0;
    }
    void rightClicks()
    {
        QFETCH(int, cell);
        QFETCH(int, button);
        QFETCH(int, modifiers);
        QFETCH(int, menus);
        const auto list = listOf({"Holiday", "Trips", "Family"});
        list->setSelectedByIndex(2);
        // The dismissal is queued in each row, so a menu that opens is closed without a choice.
        // Where none is expected, menusShown has to stay 0.
        MenuScript menu;
        menu.dismiss();
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, list.get());
        QTest::mouseClick(list->getCategoryListMatrix(), Qt::MouseButton(button),
                          Qt::KeyboardModifiers(modifiers), cellCentre(*list, cell));
        QCOMPARE(menu.menusShown, menus);
        // The clicked cell is 1, 3 or 5 and the selection is still 2, so opening the menu does not
        // select what it was opened on.
        QCOMPARE(list->selectedItemIndex(), 2);
        QCOMPARE(changes.posts, 0);
        QCOMPARE(namesOf(photos()), (QStringList{"Holiday", "Trips", "Family"}));
    }

    void deleteSelectsTheNeighbour_data()
    {
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        // The item before the deleted one is selected, or the new first one if there is none
        // before: deleting 2 gives 1, deleting 3 gives 2 and deleting 0 gives 0.
        QTest::newRow("the first: the new first")
            << 0 << QStringList{"Trips", "Family", "Work", "New"} << 0;
        QTest::newRow("the third: the second")
            << 2 << QStringList{"Holiday", "Trips", "Work", "New"} << 1;
        QTest::newRow("the last category: the one before")
            << 3 << QStringList{"Holiday", "Trips", "Family", "New"} << 2;
    }
    void deleteSelectsTheNeighbour()
    {
        QFETCH(int, deleted);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        const auto list = listOf({"Holiday", "Trips", "Family", "Work"});
        list->setSelectedByIndex(1);
        MenuScript menu;
        menu.choose("onContextMenuDelete");
        // The hook answers with the default button, which the checks below pin down as Yes, so the
        // deletion goes ahead.
        AlertTestHook alerts(Alert::DefaultReturn);
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, list.get());
        // The name is read before the right click, because after the deletion another item stands
        // at this index.
        const QString name = list->itemAtIndex(deleted);
        rightClick(*list, deleted);
        QCOMPARE(alerts.count(), 1);
        const platform::AlertRecord asked = alerts.records().front();
        QCOMPARE(asked.request.style, platform::AlertStyle::Question);
        QCOMPARE(asked.request.textKey, QString("IDS_GALLERY_MSG1"));
        QVERIFY2(asked.text.contains('"' + name + '"'), qPrintable(asked.text));
        QCOMPARE(asked.defaultButton, QString("Yes"));
        QCOMPARE(asked.alternateButton, QString("No"));
        QCOMPARE(itemsOf(*list), items);
        QCOMPARE(list->selectedItemIndex(), selected);
        QVERIFY(changes.posts >= 1);
        // What the list shows, less the closing New, must be what the group holds, so the category
        // has left both.
        QStringList names = items;
        names.removeLast();
        QCOMPARE(namesOf(photos()), names);
        // The category's folder stays.
        QVERIFY(QDir(folder(name)).exists());
    }

    void answeringNoChangesNothing()
    {
        const auto list = listOf({"Holiday", "Trips", "Family"});
        list->setSelectedByIndex(0);
        MenuScript menu;
        menu.choose("onContextMenuDelete");
        // The alternate button is No. The question is still asked once, but the list, the group,
        // the selection and the observers must be as they were.
        AlertTestHook alerts(Alert::AlternateReturn);
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, list.get());
        rightClick(*list, 1);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(itemsOf(*list), (QStringList{"Holiday", "Trips", "Family", "New"}));
        QCOMPARE(namesOf(photos()), (QStringList{"Holiday", "Trips", "Family"}));
        QCOMPARE(list->selectedItemIndex(), 0);
        QCOMPARE(changes.posts, 0);
    }

    void editRenamesTheCategory_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("posts");
        // OK moves the selection from Holiday to the renamed category and posts twice. Cancel
        // leaves the selection on Holiday and posts nothing.
        QTest::newRow("OK") << int(Button::Ok) << QStringList{"Holiday", "Journeys", "New"} << 1
                            << 2;
        QTest::newRow("Cancel") << int(Button::Cancel) << QStringList{"Holiday", "Trips", "New"}
                                << 0 << 0;
    }
    void editRenamesTheCategory()
    {
        QFETCH(int, button);
        QFETCH(QStringList, items);
        QFETCH(int, selected);
        QFETCH(int, posts);
        const auto list = listOf({"Holiday", "Trips"});
        list->setSelectedByIndex(0);
        MenuScript menu;
        menu.choose("onContextMenuEdit");
        CategoryDialogScript script;
        QString shownName;
        QString shownFolder;
        // This runs while the dialog is open. It notes what the dialog was filled with before
        // typing over the name, and it types in the Cancel row too, which shows that the typed
        // name is then dropped.
        script.step(Button(button), [&](DlgNewCategoryController& d) {
            shownName = d.m_CatNameTextField->text();
            shownFolder = d.m_CatPathTextField->text();
            d.m_CatNameTextField->setText("Journeys");
        });
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, list.get());
        rightClick(*list, 1);
        // Editing starts from the category's own folder, so no folder panel may open.
        QCOMPARE(script.panelsShown, 0);
        QCOMPARE(shownName, QString("Trips"));
        QCOMPARE(shownFolder, folder("Trips"));
        QCOMPARE(itemsOf(*list), items);
        QCOMPARE(list->selectedItemIndex(), selected);
        QCOMPARE(changes.posts, posts);
    }

    void arrowKeys_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("nones");
        // With two categories, index 2 is New. An arrow pressed there posts the notification of no
        // selection, yet the selection itself stays on New. On a category an arrow posts nothing,
        // and neither does a key that is no arrow.
        QTest::newRow("an arrow while New is selected") << 2 << int(Qt::Key_Right) << 1;
        QTest::newRow("up while New is selected") << 2 << int(Qt::Key_Up) << 1;
        QTest::newRow("an arrow on a category") << 0 << int(Qt::Key_Left) << 0;
        QTest::newRow("another key while New is selected") << 2 << int(Qt::Key_A) << 0;
    }
    void arrowKeys()
    {
        QFETCH(int, selected);
        QFETCH(int, key);
        QFETCH(int, nones);
        const auto list = listOf({"Holiday", "Trips"});
        list->setSelectedByIndex(selected);
        list->getCategoryListMatrix()->setFocus();
        QVERIFY(list->getCategoryListMatrix()->hasFocus());
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, list.get());
        NotificationCount none(CuFolderListBox::kSelectionNoneNotification, list.get());
        // The key goes to the window and from there to the widget with the focus, as when typed.
        // That is why the grid is given the focus first and why listOf waits for the window to be
        // active.
        QTest::keyClick(list->windowHandle(), Qt::Key(key));
        QCOMPARE(none.posts, nones);
        QCOMPARE(changes.posts, 0);
        QCOMPARE(list->selectedItemIndex(), selected);
    }

    void theArrowsScrollByAColumn()
    {
        QStringList names;
        // Twelve categories and New are thirteen items, more than 3 rows may hold, so they stand
        // in 2 rows and 7 columns. At 79 each that is 553 wide in a frame of 400, which leaves
        // room to scroll.
        for (int i = 0; i < 12; ++i)
            names << QStringLiteral("Category %1").arg(i);
        const auto list = listOf(names);
        // Filling may leave the grid scrolled, so it is put at the start. One press to the right
        // must then give exactly one column, 79.
        list->horizontalScrollBar()->setValue(0);
        list->getCategoryListMatrix()->setFocus();
        QTest::keyClick(list->windowHandle(), Qt::Key_Right);
        QCOMPARE(list->scrollPosition(), 79);
    }

    void aDisabledGridIgnoresClicksRightClicksAndKeys()
    {
        QStringList names;
        for (int i = 0; i < 12; ++i)
            names << QStringLiteral("Category %1").arg(i);
        const auto list = listOf(names);
        // Index 12 is New. It is selected before the grid is disabled, since an arrow pressed on
        // New would otherwise post the notification of no selection; with another item selected
        // that check would prove nothing.
        list->setSelectedByIndex(12);
        list->horizontalScrollBar()->setValue(0);
        list->getCategoryListMatrix()->setEnabled(false);
        MenuScript menu;
        menu.dismiss();
        CategoryDialogScript script;
        NotificationCount changes(CQUBListBox::kSelectionChangeNotification, list.get());
        NotificationCount none(CuFolderListBox::kSelectionNoneNotification, list.get());
        click(*list, 0);
        rightClick(*list, 1);
        click(*list, 12);
        // A disabled widget doesn't take the focus, so the list box gets it and the arrow arrives
        // there. It must neither scroll the grid nor post.
        list->setFocus();
        QTest::keyClick(list->windowHandle(), Qt::Key_Right);
        QCOMPARE(changes.posts, 0);
        QCOMPARE(none.posts, 0);
        QCOMPARE(menu.menusShown, 0);
        QCOMPARE(script.dialogsShown, 0);
        QCOMPARE(list->selectedItemIndex(), 12);
        QCOMPARE(list->scrollPosition(), 0);
        // Nor does the grid take a selection while disabled.
        QVERIFY(list->setSelectedByIndex(3));
        // The call reports success because the index is in range, but the selection stays on 12. A
        // true result therefore doesn't mean that the selection moved while the grid is disabled.
        QCOMPARE(list->selectedItemIndex(), 12);
    }

    void aRightClickReachesNoWindowAboveTheList()
    {
        QWidget window;
        int windowMenus = 0;
        // Qt passes a context menu event that a widget doesn't accept up to its parent. Under this
        // policy the window turns such an event into a signal, so the count shows whether one got
        // through the list.
        window.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&window, &QWidget::customContextMenuRequested, this, [&] { ++windowMenus; });
        const auto list = listOf({"Holiday", "Trips"});
        // Giving a widget a new parent hides it, hence the second show. The list is declared after
        // the window and so deleted first, which takes it out of the window before the window
        // deletes its children.
        list->setParent(&window);
        list->show();
        window.resize(420, 80);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        MenuScript menu;
        // Two dismissals are queued for two right clicks, but a single menu is expected: cell 1 is
        // Trips and cell 2 is New, which has none. The click on New must still not reach the
        // window.
        menu.dismiss();
        menu.dismiss();
        // Through the window system, as a real right click comes.
        for (int cell : {1, 2})
            QTest::mouseClick(
                window.windowHandle(), Qt::RightButton, {},
                list->getCategoryListMatrix()->mapTo(&window, cellCentre(*list, cell)));
        QCOMPARE(menu.menusShown, 1);
        QCOMPARE(windowMenus, 0);
    }

private:
    // The kind is that of the group, such as 3 for the photos, and not the list's mode. It has to
    // be one the settings hold a group for, because the pointer is dereferenced at once.
    CCategoryInfoGrp& group(int kind) { return *(*m_host)->settings().getCategoryGrp(kind); }
    CCategoryInfoGrp& photos() { return group(3); }
    // A folder of the test (made on first use).
    QString folder(const QString& name) const
    {
        // mkpath also succeeds for a folder that exists, so a test may call this again with the
        // same name to get the path for a comparison.
        QDir(m_folders->path()).mkpath(name);
        return m_folders->filePath(name);
    }
    // Only builds a path. Nothing in the tests makes the folder gone, so whatever is named below
    // it doesn't exist.
    QString missing(const QString& name) const { return m_folders->filePath("gone/" + name); }
    static void add(CCategoryInfoGrp& group, const QString& name, const QString& path)
    {
        group.insertCatInfo(std::make_unique<CCategoryInfo>(name, path, "*.JPG"));
    }
    std::unique_ptr<CuFolderListBox> shownList()
    {
        // The list is shown but not yet filled from a group, which lets a test set the mode or
        // start a counter before it calls populateDrawerFromSerialize.
        return shownListBox<CuFolderListBox>(400, 54, {});
    }
    // A photos list of categories with those names, filled and shown.
    std::unique_ptr<CuFolderListBox> listOf(const QStringList& names)
    {
        // The categories and their folders come before the fill, since the list takes its items
        // from the group at that moment.
        for (const QString& name : names)
            add(photos(), name, folder(name));
        auto list = shownList();
        list->populateDrawerFromSerialize();
        list->activateWindow();
        // Keys reach the grid only in an active window, so a list that doesn't become active is
        // not handed out and the caller gets null.
        if (!QTest::qWaitForWindowActive(list.get()))
            return nullptr;
        return list;
    }
    static void click(CQUBListBox& box, int cell, Qt::KeyboardModifiers modifiers = {})
    {
        // The cell's place is worked out at the moment of the click from the current rows and
        // scroll position, so the same index stays right after the list is filled again or
        // scrolled. A cell past the last item may be given too.
        QTest::mouseClick(box.getCategoryListMatrix(), Qt::LeftButton, modifiers,
                          cellCentre(box, cell));
    }
    static void rightClick(CQUBListBox& box, int cell)
    {
        QTest::mouseClick(box.getCategoryListMatrix(), Qt::RightButton, {}, cellCentre(box, cell));
    }

    // Held by pointer so that init can replace both for each run; they are null until the first
    // init.
    std::unique_ptr<InstalledCategoryHost> m_host;
    std::unique_ptr<jorv::test::TempDir> m_folders;
};

JORV_QTEST_MAIN(CategoryListTest)
#include "CategoryListTest.moc"
