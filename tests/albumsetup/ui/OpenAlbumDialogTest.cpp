// The open-album dialog driven as the user drives it: the projects of a category with their
// information and page thumbnails, the category list's New entry and its Edit and Delete, opening
// the selected pages (OK or a double click), deleting a project, an album whose page file is gone,
// the import mode with its check boxes, and what closing restores.
#include "albumsetup/CDlgOpenAlbum.h"

#include "../../gallerycategories/ListBoxSupport.h"
#include "../../gallerycategories/ui/ModalScripts.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "fakes/AlbumsetupFakes.h"
#include "fakes/GalleryCategoriesFakes.h"

#include "gallery/categories/CSelectableMatrix.h"
#include "gallery/categories/CuFolderListBox.h"
#include "settings/CCategoryInfoGrp.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "platform/Alert.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

#include <memory>

namespace {

using jorv::test::FakeAlbumPageOperations;
using jorv::test::FakeOpenAlbumHost;
using jorv::test::categories::CategoryDialogScript;
using jorv::test::categories::InstalledCategoryHost;
using jorv::test::categories::MenuScript;

// Writes the project `name` with `pages` page files (and their side files) into the folder, with
// the favourites given; the page files' paths in page order.
QStringList writeProject(const QString& folder, const QString& name, int pages,
                         const QStringList& favourites = {})
{
    // Path and name are set before any page path is asked for: getPagePath takes no more than an
    // index and an extension, so the folder and project name must come from the album itself.
    CAlbumManager album;
    album.setProjPath(folder);
    album.setProjName(name);
    album.setAlbumType(QStringLiteral("Photo Book"));
    album.setDescription(QStringLiteral("Small"));
    album.setAlbumWidth(600);
    album.setAlbumHeight(400);
    album.setDPI(300);
    album.setNoOfPages(pages);
    QStringList files;
    for (int i = 0; i < pages; ++i) {
        // The page is entered without an open document; the tests need its place in the album and
        // the files written below, not its content.
        album.addActiveDoc(nullptr, i);
        const QString page = album.getPagePath(i, QStringLiteral(".xpg"));
        // The sizes are fixed so that the dialog's file size is known: a project of two pages
        // takes 2 * (1,000 + 500) = 3,000 bytes.
        jorv::test::touch(page, QByteArray(1000, 'p'));
        jorv::test::touch(album.getPagePath(i, QStringLiteral(".xbi")), QByteArray(500, 's'));
        files << page;
    }
    // The favourites come back in capitals when the album is opened: "/photos/a.jpg" is reported
    // as "/PHOTOS/A.JPG".
    for (const QString& favourite : favourites)
        album.appendFileToFavPhotoList(favourite);
    // A warning stands here instead of QVERIFY, because that macro returns without a value and
    // cannot be used in a function that returns a list. A failed write then shows up as a project
    // missing from the dialog's list.
    if (!QUBArchiver().archiveAlbum(album))
        qWarning() << "cannot write the album" << name;
    return files;
}

// Titles are compared through the same string lookup by key, so the tests do not depend on the
// wording of a translation.
QString localized(const char* key)
{
    return platform::Strings::localized(QString::fromLatin1(key));
}

} // namespace

// Each test gets its own temporary folder, category settings, fake host and dialog. start() fills
// the folder with the usual three projects and brings the dialog up, reopen() runs the same dialog
// object once more, and the helpers between them turn project names and category positions into
// clicks and read back what is shown. A test that needs another set-up calls setCategory() and
// reopen() itself.
class OpenAlbumDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<jorv::test::TempDir> m_dir;
    std::unique_ptr<InstalledCategoryHost> m_categories;
    std::unique_ptr<FakeOpenAlbumHost> m_host;
    std::unique_ptr<CDlgOpenAlbum> m_dialog;
    // The page files written by start(), by project name and in page order; the expected values
    // for opening and importing.
    QMap<QString, QStringList> m_pages;

    QString category() const { return m_dir->filePath(QStringLiteral("Projects/Main")); }
    // The group is reached through the installed category host, the same settings the dialog works
    // on, so the tests can both prepare it and see what the dialog changed.
    CCategoryInfoGrp& projects() const
    {
        return *(*m_categories)->settingsObject.getCategoryGrp(CAppInfo::kProjects);
    }
    // The Projects group holds the one category of the name, for the folder category().
    void setCategory(const QString& name)
    {
        // The folder may exist already when projects were written into it; mkpath succeeds in that
        // case too.
        QVERIFY(QDir().mkpath(category()));
        // Emptying the list first puts the new category at index 0, directly before the list's
        // "New" entry.
        projects().m_CategoryInfoList.clear();
        QCOMPARE(projects().insertCatInfo(name, category(), QStringLiteral("*.xlb"), false, false),
                 CCategoryInfoGrp::Valid);
    }
    // The list as the user sees it, with the closing "New" entry included, although that one is
    // not a stored category.
    QStringList categoryItems() const
    {
        QStringList items;
        const CuFolderListBox& list = *m_dialog->categoryList();
        for (int i = 0; i < list.count(); ++i)
            items << list.itemAtIndex(i);
        return items;
    }
    // The index counts as in categoryItems(): with one category, 0 is the category and 1 is "New".
    // The click goes to the matrix inside the list box, at the centre of the cell.
    void clickCategory(int index, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(m_dialog->categoryList()->getCategoryListMatrix(), button, {},
                          jorv::test::categories::cellCentre(*m_dialog->categoryList(), index));
    }
    // The album file lies in the category folder itself, beside the project's own folder of the
    // same name.
    QString albumFile(const QString& name) const { return category() + "/" + name + ".xlb"; }

    // The category "Main" with Alpha (3 pages), Beta (2) and Gamma (1), and the dialog initialised
    // over it as runModal does, shown without a modal loop.
    void start(bool importMode = false)
    {
        // The projects are on disk before the dialog is initialised, because that is when it lists
        // the category's folder.
        m_pages.insert(
            QStringLiteral("Alpha"),
            writeProject(category(), QStringLiteral("Alpha"), 3,
                         {QStringLiteral("/photos/a.jpg"), QStringLiteral("/photos/b.jpg")}));
        m_pages.insert(QStringLiteral("Beta"), writeProject(category(), QStringLiteral("Beta"), 2));
        m_pages.insert(QStringLiteral("Gamma"),
                       writeProject(category(), QStringLiteral("Gamma"), 1));
        setCategory(QStringLiteral("Main"));
        // The import flag has to be set before reopen(), since the initialisation chooses the
        // title, the check boxes and the state of Delete by it.
        m_host->importPages = importMode;
        reopen();
    }
    // It works on the existing dialog object, so whatever that keeps between runs, such as the
    // used-photo box, is carried over. A test can thus change the preferences in between and see
    // what a second run makes of them.
    void reopen()
    {
        m_dialog->initializeOpenDialog();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    // Gives -1 for a project not listed. The tests look rows up by name because they do not count
    // on any order of the projects.
    int rowOf(const QString& name) const { return m_dialog->albumNames().indexOf(name); }
    // The click goes to the table's viewport, which is where an item view receives the mouse and
    // what visualRect measures from. The last check makes sure that the click really selected the
    // row before the test reads the project's details.
    void selectProject(const QString& name)
    {
        const int row = rowOf(name);
        QVERIFY(row >= 0);
        QTableView* table = m_dialog->albumListTable();
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(table->selectionModel()->selectedRows().value(0).row(), row);
    }
    // Without a selection, value(0) yields an invalid index, whose row is -1, so an empty
    // selection fails a comparison instead of reading past the list.
    int selectedRow() const
    {
        return m_dialog->albumListTable()->selectionModel()->selectedRows().value(0).row();
    }
    thumbctrl::QUBThumbListCtrl& thumbs() const { return *m_dialog->thumbnails(); }
    // The indices come in ascending order, whatever the order in which the thumbnails were
    // selected, so they can be compared with a plain list.
    QList<int> selectedThumbnails() const
    {
        QList<int> selected;
        for (int i = 0; i < thumbs().getTotalCount(); ++i)
            if (thumbs().isItemSelected(i))
                selected << i;
        return selected;
    }
    // A field that cannot be found gives a text no label shows, so the comparison fails with a
    // readable message instead of a null pointer being used.
    QString text(const char* field) const
    {
        const auto* label = m_dialog->findChild<QLabel*>(QString::fromLatin1(field));
        return label ? label->text() : QStringLiteral("<no field>");
    }

private slots:
    // The dialog is made last, on the fake host, when the category settings are already installed.
    // No project exists yet; the tests write what they need.
    void init()
    {
        m_dir = std::make_unique<jorv::test::TempDir>();
        m_categories = std::make_unique<InstalledCategoryHost>();
        m_host = std::make_unique<FakeOpenAlbumHost>();
        m_dialog = std::make_unique<CDlgOpenAlbum>(*m_host);
        m_pages.clear();
    }
    // Taken down in the reverse of the order of init: the dialog before the host it was built on,
    // and the temporary folder after everything that works in it.
    void cleanup()
    {
        m_dialog.reset();
        m_host.reset();
        m_categories.reset();
        m_dir.reset();
    }

    void listsTheProjectsAndShowsTheSelectedOne()
    {
        // Neither file may appear in the list checked below: the first has another extension, and
        // the second has it in capitals, which does not count as ".xlb".
        jorv::test::touch(category() + "/notes.txt");
        jorv::test::touch(category() + "/Upper.XLB");
        start();
        QCOMPARE(m_dialog->windowTitle(), localized("IDS_TOOLBAR_OPEN_TITLE"));
        QStringList names = m_dialog->albumNames();
        // Sorted on a copy, so the check does not depend on the order in which the projects were
        // found.
        names.sort();
        QCOMPARE(names, (QStringList{"Alpha", "Beta", "Gamma"}));
        QCOMPARE(m_dialog->albumListTable()->model()->rowCount(), 3);
        // The gallery shows projects while the dialog is up.
        QCOMPARE(m_host->thumbOpenMode, 11);
        // The category side has to agree with the host's open mode: both say 11 while projects are
        // shown.
        QCOMPARE((*m_categories)->kind, 11);
        QCOMPARE(categoryItems(), (QStringList{"Main", "New"}));
        QCOMPARE(m_dialog->categoryList()->selectedItemIndex(), 0);
        QCOMPARE(projects().getLastSelIdx(), 0);
        // The folder of the category shown is stored at once, not just when the dialog closes.
        QCOMPARE(m_host->preferences.value("NewCatOpenAlbumPath").toString(), category());
        QVERIFY(m_dialog->deleteButton()->isEnabled());
        QVERIFY(!m_dialog->usedPhotoBox()->isVisible());
        QVERIFY(!m_dialog->insertBox()->isVisible());

        // Selecting a project fills the information fields from its album and the thumbnails from
        // its pages, and selects page 0, so OK has a page to open without a further click.
        selectProject(QStringLiteral("Beta"));
        QCOMPARE(text("txtName"), QStringLiteral("Beta.xlb"));
        // Two pages of 1,000 bytes and their side files of 500.
        QCOMPARE(text("txtFileSize"), QStringLiteral("0.00Mb"));
        QCOMPARE(text("txtPath"), category());
        QCOMPARE(text("txtPages"), QStringLiteral("2"));
        QCOMPARE(text("txtDPI"), QStringLiteral("300"));
        QCOMPARE(text("txtPageSize"), QStringLiteral("Small"));
        QCOMPARE(text("otlTxtAlbumType"), QStringLiteral("Photo Book"));
        QCOMPARE(thumbs().getTotalCount(), 2);
        QCOMPARE(selectedThumbnails(), QList<int>{0});
        QCOMPARE(thumbs().albumDict().value("TOTALPAGES").toInt(), 2);
        QString first;
        thumbs().getItemText(0, &first);
        QCOMPARE(first, m_pages.value("Beta").at(0));
        QCOMPARE(m_host->recentProjectFile, m_pages.value("Beta").at(0));
    }

    // "New" takes a folder of albums as a category of its own and lists its projects; Delete on a
    // category's menu forgets it again (its albums stay on disk) and the first category is shown.
    void theCategoryListAddsAndForgetsFoldersOfAlbums()
    {
        start();
        const QString elsewhere = m_dir->filePath(QStringLiteral("Elsewhere"));
        // The folder lies outside the category "Main", so its project can be listed only by way of
        // the category about to be added.
        const QStringList journey = writeProject(elsewhere, QStringLiteral("Journey"), 2);

        // The steps must be laid down before the click below: the click opens a modal dialog and
        // returns only after that has ended.
        CategoryDialogScript script;
        script.chooseFolder(elsewhere);
        script.step(CategoryDialogScript::Button::Ok);
        // Index 1 is "New" at this moment. Once the folder is taken in, "Elsewhere" stands at 1
        // and "New" has moved to 2, which is why the right click further down uses 1 again.
        clickCategory(1);
        QCOMPARE(script.dialogsShown, 1);
        QVERIFY(!script.unfinished);
        QCOMPARE(categoryItems(), (QStringList{"Main", "Elsewhere", "New"}));
        QCOMPARE(m_dialog->categoryList()->selectedItemIndex(), 1);
        QCOMPARE(m_dialog->albumNames(), QStringList{"Journey"});
        QCOMPARE(m_host->preferences.value("NewCatOpenAlbumPath").toString(), elsewhere);
        selectProject(QStringLiteral("Journey"));
        QCOMPARE(text("txtPath"), elsewhere);
        QCOMPARE(thumbs().getTotalCount(), 2);

        // Going back to the first category must replace the list and not add Journey to it.
        clickCategory(0);
        QStringList names = m_dialog->albumNames();
        names.sort();
        QCOMPARE(names, (QStringList{"Alpha", "Beta", "Gamma"}));

        // The menu runs modally as well, so its choice is prepared before the right click; the
        // hook after it answers the question with its default button, which confirms the deletion.
        MenuScript menu;
        menu.choose("onContextMenuDelete");
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        clickCategory(1, Qt::RightButton);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(categoryItems(), (QStringList{"Main", "New"}));
        // Gone from the stored settings too, not just from the displayed list.
        QVERIFY(!projects().getCatInfoFromName(QStringLiteral("Elsewhere")));
        QCOMPARE(m_dialog->categoryList()->selectedItemIndex(), 0);
        QCOMPARE(m_dialog->albumNames().size(), 3);
        QVERIFY(QFileInfo::exists(elsewhere + "/Journey.xlb"));
        QVERIFY(QFileInfo::exists(journey.at(1)));
    }

    void theLastProjectOfTheLastRunIsSelected()
    {
        // Stored before start(), because the preference is consulted while the dialog is being
        // initialised.
        m_host->preferences["Last Album Name"] = QStringLiteral("Gamma");
        start();
        QCOMPARE(selectedRow(), rowOf("Gamma"));
        QCOMPARE(text("txtName"), QStringLiteral("Gamma.xlb"));
        m_dialog->hide();
        // An unknown name, or a stored row beyond the list, falls back to the first row.
        m_host->preferences["Last Album Name"] = QStringLiteral("Gone");
        reopen();
        QCOMPARE(selectedRow(), 0);
        // The name is removed so that the row number alone is left to go by. Row 7 does not exist
        // in a list of three.
        m_host->preferences.remove("Last Album Name");
        m_host->preferences["Last Album"] = 7;
        reopen();
        QCOMPARE(selectedRow(), 0);
        // The preference follows the selection: after the fallback it holds the name of the
        // project in the first row.
        QCOMPARE(m_host->preferences.value("Last Album Name").toString(),
                 m_dialog->albumNames().at(0));
    }

    void openingOpensEverySelectedPageTheLastOneCurrent()
    {
        start();
        selectProject(QStringLiteral("Alpha"));
        QCOMPARE(thumbs().getTotalCount(), 3);
        // Pages 0 to 2 are selected in one range, so OK has three pages to open.
        thumbs().selectItem(0, 2, false);
        QCOMPARE(selectedThumbnails(), (QList<int>{0, 1, 2}));
        QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
        // The closing is waited for, since it need not be complete when the click returns.
        QTRY_VERIFY(!m_dialog->isVisible());

        const QStringList pages = m_pages.value("Alpha");
        QCOMPARE(m_host->openedPages.size(), std::size_t(3));
        // The host notes index and path in the order of opening: 0, 1, 2. The page opened last,
        // index 2, is the one left current.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(m_host->openedPages.at(std::size_t(i)).first, i);
            QCOMPARE(m_host->openedPages.at(std::size_t(i)).second, pages.at(i));
        }
        QVERIFY(m_host->album);
        QCOMPARE(m_host->album->getProjectName(), QStringLiteral("Alpha"));
        QCOMPARE(m_host->album->get_LBM_ParentPath(), category());
        QCOMPARE(m_host->album->getNoOfAlbumPages(), 3);
        QCOMPARE(m_host->storyboardFills, 1);
        // The favourites are shown from the last to the first.
        QCOMPARE(m_host->favourites, (QStringList{"/PHOTOS/B.JPG", "/PHOTOS/A.JPG"}));
        QCOMPARE(m_host->albumsOpened, 1);
        QVERIFY(m_dialog->m_blIsOkBtnClk);
        QVERIFY(!m_host->templateMode);
        // Finished once, with true; when used photos are marked the same call carries false.
        QCOMPARE(m_host->finishes, std::vector<bool>{true});
        QCOMPARE(m_host->preferences.value("Last Album Name").toString(), QStringLiteral("Alpha"));
        QCOMPARE(m_host->preferences.value("Last Album Drawer").toInt(), 0);
    }

    void aDoubleClickedThumbnailOpensAsOkDoes()
    {
        start();
        selectProject(QStringLiteral("Beta"));
        QWidget* matrix = thumbs().getThumbnailMatrix();
        // Item 1 is the second page. It differs from the preselected page 0, so the opened index
        // shows that the double-clicked thumbnail was taken.
        const QPoint centre = thumbs().getItemRect(1).center();
        // A click, a double click and a final release at one point give the matrix the sequence of
        // a user's double click, with the button up at the end.
        QTest::mouseClick(matrix, Qt::LeftButton, {}, centre);
        QTest::mouseDClick(matrix, Qt::LeftButton, {}, centre);
        QTest::mouseRelease(matrix, Qt::LeftButton, {}, centre);
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(m_host->openedPages.size(), std::size_t(1));
        QCOMPARE(m_host->openedPages.front().first, 1);
        QCOMPARE(m_host->openedPages.front().second, m_pages.value("Beta").at(1));
        QVERIFY(m_dialog->m_blIsOkBtnClk);
        QCOMPARE(m_host->storyboardFills, 1);
    }

    void lookingAtAnAlbumWithAMissingPageLeavesItsFile()
    {
        start();
        QVERIFY(QFile::remove(m_pages.value("Alpha").at(1)));
        // The bytes of the album file before any look at it; they must be the same after browsing
        // and cancelling.
        const QByteArray before = jorv::test::readAll(albumFile("Alpha"));
        // Going to Beta and back makes the dialog read Alpha anew, now that its second page file
        // is gone. It shows 3 - 1 = 2 thumbnails.
        selectProject(QStringLiteral("Beta"));
        selectProject(QStringLiteral("Alpha"));
        QCOMPARE(thumbs().getTotalCount(), 2);
        QCOMPARE(text("txtName"), QStringLiteral("Alpha.xlb"));
        // A second round trip, so that leaving the album with the missing page is covered as well
        // as arriving at it.
        selectProject(QStringLiteral("Beta"));
        selectProject(QStringLiteral("Alpha"));
        QTest::mouseClick(m_dialog->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(jorv::test::readAll(albumFile("Alpha")), before);
        QVERIFY(m_host->openedPages.empty());

        // Opening it is what rewrites the album without the missing page.
        reopen();
        selectProject(QStringLiteral("Alpha"));
        QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_dialog->isVisible());
        QVERIFY(m_host->album);
        // The missing page is dropped when the album is opened, and the file now differs from the
        // bytes read at the start.
        QCOMPARE(m_host->album->getNoOfAlbumPages(), 2);
        QVERIFY(jorv::test::readAll(albumFile("Alpha")) != before);
    }

    void deletingAProjectSelectsTheOneInItsRow()
    {
        start();
        // The hook stays in place for the whole test and answers both deletions below with the
        // default button, which confirms them.
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        // The last row: the first is selected afterwards.
        const QString last = m_dialog->albumNames().last();
        selectProject(last);
        QTest::mouseClick(m_dialog->deleteButton(), Qt::LeftButton);
        QCOMPARE(m_dialog->albumNames().size(), 2);
        QVERIFY(!m_dialog->albumNames().contains(last));
        QVERIFY(!QFileInfo::exists(albumFile(last)));
        // The project's folder with its page files goes together with the album file.
        QVERIFY(!QFileInfo::exists(category() + "/" + last));
        // Nothing moves up into the place of the last row, so the selection returns to row 0 and
        // the name field follows it.
        QCOMPARE(selectedRow(), 0);
        QCOMPARE(text("txtName"), m_dialog->albumNames().at(0) + ".xlb");

        // The first row: the project that moved into it is selected.
        const QString first = m_dialog->albumNames().at(0);
        // The selection left by the first deletion is used as it is, without another click on the
        // list. Row 0 is selected again but now holds the other project.
        QTest::mouseClick(m_dialog->deleteButton(), Qt::LeftButton);
        QCOMPARE(m_dialog->albumNames().size(), 1);
        QCOMPARE(selectedRow(), 0);
        QVERIFY(m_dialog->albumNames().at(0) != first);
    }

    void answeringNoDeletesNothing()
    {
        start();
        std::vector<QString> asked;
        // Starts with a value other than the expected one, so that Question can only have come
        // from the alert.
        platform::AlertStyle style = platform::AlertStyle::Critical;
        platform::AlertTestHook no([&](const platform::AlertRecord& alert) {
            asked.push_back(alert.request.textKey);
            style = alert.request.style;
            // The alternate button is the refusal; the answer alone must keep the album file, its
            // pages and the list entry.
            return platform::Alert::AlternateReturn;
        });
        selectProject(QStringLiteral("Beta"));
        QTest::mouseClick(m_dialog->deleteButton(), Qt::LeftButton);
        QCOMPARE(asked, std::vector<QString>{QStringLiteral("IDS_DELETE_ALBUM_MSG")});
        QVERIFY(style == platform::AlertStyle::Question);
        QCOMPARE(m_dialog->albumNames().size(), 3);
        QVERIFY(QFileInfo::exists(albumFile("Beta")));
        QVERIFY(QFileInfo::exists(m_pages.value("Beta").at(0)));
    }

    // With no project to choose, OK waits for one: it neither opens nor tells of missing pages.
    void okWithoutAProjectWaitsForOne()
    {
        // The category folder is created but no project is written into it, and start() is left
        // out because it would write three.
        setCategory(QStringLiteral("Empty"));
        reopen();
        QVERIFY(m_dialog->albumNames().isEmpty());
        std::vector<QString> asked;
        platform::AlertTestHook hook([&](const platform::AlertRecord& alert) {
            asked.push_back(alert.request.textKey);
            return platform::Alert::DefaultReturn;
        });
        // Delete has nothing to act on either, so even its question must not appear.
        QTest::mouseClick(m_dialog->deleteButton(), Qt::LeftButton);
        QVERIFY(!m_dialog->okButton()->isEnabled());
        QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
        // The Return key is tried besides the mouse, because it could reach OK by another way than
        // a click.
        QTest::keyClick(m_dialog.get(), Qt::Key_Return);
        QVERIFY(asked.empty());
        QVERIFY(m_dialog->isVisible());
        QVERIFY(!m_dialog->m_blIsOkBtnClk);
        QVERIFY(m_host->openedPages.empty());
        QVERIFY(!m_host->album);
    }

    void importModeHandsTheSelectedPagesToTheImport()
    {
        FakeAlbumPageOperations operations;
        // The fake asks for the host's flag through this function, which lets it note the state of
        // import mode at the moment of the import itself.
        operations.importMode = [this] { return m_host->importPages; };
        m_host->operations = &operations;
        // Pages are imported into the open page.
        m_host->currentPage = true;
        start(true);
        QCOMPARE(m_dialog->windowTitle(), localized("IDS_DLGOPENLBM_TITLE"));
        QVERIFY(m_dialog->insertBox()->isVisible());
        QVERIFY(m_dialog->withPhotoBox()->isVisible());
        QVERIFY(m_dialog->usedPhotoBox()->isVisible());
        // Deleting projects is not offered while pages are being imported.
        QVERIFY(!m_dialog->deleteButton()->isEnabled());
        selectProject(QStringLiteral("Alpha"));
        // Page 0 is selected already when the project is chosen. Selecting 1 and 2 with false
        // leaves it selected, so three pages reach the import.
        thumbs().selectItem(1, 2, false);
        QTest::mouseClick(m_dialog->withPhotoBox(), Qt::LeftButton);
        QVERIFY(operations.choices().withPhoto);
        QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(operations.imports.size(), std::size_t(1));
        const QStringList pages = m_pages.value("Alpha");
        QCOMPARE(operations.imports.front().pages, pages);
        // The album file goes along with its pages, even though they all belong to a single
        // project.
        QCOMPARE(operations.imports.front().albums, QStringList{albumFile("Alpha")});
        QVERIFY(operations.imports.front().choices.withPhoto);
        // The import itself runs with m_blImportPages lowered.
        QVERIFY(!operations.imports.front().importFlag);
        // Nothing was opened, and the dialog's closing left import mode.
        QVERIFY(m_host->openedPages.empty());
        QVERIFY(!m_host->album);
        QVERIFY(!m_host->importPages);
    }

    void usedPhotoModeHandsEverySelectedProjectToTheMarking()
    {
        FakeAlbumPageOperations operations;
        operations.importMode = [this] { return m_host->importPages; };
        m_host->operations = &operations;
        m_host->currentPage = true;
        start(true);
        selectProject(QStringLiteral("Alpha"));
        QTest::mouseClick(m_dialog->usedPhotoBox(), Qt::LeftButton);
        QTableView* table = m_dialog->albumListTable();
        const QRect gamma = table->visualRect(table->model()->index(rowOf("Gamma"), 0));
        // The control key adds Gamma to the selection of Alpha; a plain click would have replaced
        // it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier, gamma.center());
        QCOMPARE(table->selectionModel()->selectedRows().size(), 2);
        QTest::mouseClick(m_dialog->okButton(), Qt::LeftButton);
        QTRY_VERIFY(!m_dialog->isVisible());
        QCOMPARE(operations.imports.size(), std::size_t(1));
        // Sorted because the order in which the selected projects are handed over does not matter
        // here.
        QStringList albums = operations.imports.front().albums;
        albums.sort();
        QCOMPARE(albums, (QStringList{albumFile("Alpha"), albumFile("Gamma")}));
        QVERIFY(operations.imports.front().choices.usedPhotoIndicator);
        // Unlike the import of pages, which runs with the flag lowered, the marking runs while
        // import mode is still on. The dialog's closing ends it afterwards.
        QVERIFY(operations.imports.front().importFlag);
        // The gallery's used-photo borders are left to the marking.
        QCOMPARE(m_host->finishes, std::vector<bool>{false});
        QVERIFY(!m_host->importPages);
    }

    void theCheckBoxesKeepEachOtherInStep()
    {
        FakeAlbumPageOperations operations;
        m_host->operations = &operations;
        start(true);
        selectProject(QStringLiteral("Alpha"));
        // The insert box is switched on first, so that its going off below is a real change and
        // not its initial state.
        QTest::mouseClick(m_dialog->insertBox(), Qt::LeftButton);
        QVERIFY(m_dialog->insertBox()->isChecked());
        // The used-photo box switches the other two off and selects every page.
        QTest::mouseClick(m_dialog->usedPhotoBox(), Qt::LeftButton);
        QVERIFY(!m_dialog->insertBox()->isChecked());
        QVERIFY(!m_dialog->withPhotoBox()->isChecked());
        // The host's importAlbum follows the used-photo box through the whole test: true while it
        // is checked, false as soon as it is off.
        QVERIFY(m_host->importAlbum);
        QCOMPARE(selectedThumbnails(), (QList<int>{0, 1, 2}));
        QVERIFY(operations.choices().usedPhotoIndicator);
        QVERIFY(!operations.choices().insert);
        // Another project: all its pages selected as well.
        selectProject(QStringLiteral("Beta"));
        QCOMPARE(selectedThumbnails(), (QList<int>{0, 1}));
        // With photos: the used-photo mode ends, only the first page stays selected.
        QTest::mouseClick(m_dialog->withPhotoBox(), Qt::LeftButton);
        QVERIFY(m_dialog->withPhotoBox()->isChecked());
        QVERIFY(!m_dialog->usedPhotoBox()->isChecked());
        QVERIFY(!m_host->importAlbum);
        QCOMPARE(selectedThumbnails(), QList<int>{0});
        // On and off again: back to importing pages, page 0 selected.
        QTest::mouseClick(m_dialog->usedPhotoBox(), Qt::LeftButton);
        // The second click takes the box off again, which must reduce the selection from both
        // pages of Beta to page 0.
        QTest::mouseClick(m_dialog->usedPhotoBox(), Qt::LeftButton);
        QVERIFY(!m_host->importAlbum);
        QCOMPARE(selectedThumbnails(), QList<int>{0});
        // The used-photo box keeps its state into the next run; the other two start off.
        QTest::mouseClick(m_dialog->usedPhotoBox(), Qt::LeftButton);
        // The window is hidden and import mode set again by hand, so that the next run starts in
        // the same mode as the first.
        m_dialog->hide();
        m_host->importPages = true;
        // Opening a project in between cleared the controller's flag.
        m_host->importAlbum = false;
        reopen();
        QVERIFY(m_dialog->usedPhotoBox()->isChecked());
        // Since the flag was lowered above, it can only be true again because the initialisation
        // derived it from the box that stayed checked.
        QVERIFY(m_host->importAlbum);
        QVERIFY(!m_dialog->insertBox()->isChecked());
        QVERIFY(!m_dialog->withPhotoBox()->isChecked());
    }

    void closingRestoresTheGalleryAndLeavesImportMode_data()
    {
        // A QVariant column makes room for the last row: an invalid variant stands for a
        // preference that was never stored.
        QTest::addColumn<QVariant>("lastLibrary");
        QTest::addColumn<int>("kind");
        QTest::newRow("photos") << QVariant(1) << 3;
        QTest::newRow("cliparts") << QVariant(2) << 4;
        QTest::newRow("frames") << QVariant(3) << 8;
        QTest::newRow("masks") << QVariant(4) << 7;
        // The stored library number and the gallery kind are separate numberings, so they are
        // paired row by row: 6 gives kind 2, for instance. With 5, or without an entry, the
        // gallery stays at 11, the projects kind set by the dialog.
        QTest::newRow("backgrounds") << QVariant(6) << 2;
        QTest::newRow("projects stay") << QVariant(5) << 11;
        QTest::newRow("no entry") << QVariant() << 11;
    }
    void closingRestoresTheGalleryAndLeavesImportMode()
    {
        QFETCH(QVariant, lastLibrary);
        QFETCH(int, kind);
        // For the invalid variant the key is left out altogether, which is not the same as storing
        // an empty value.
        if (lastLibrary.isValid())
            m_host->preferences["Last Library"] = lastLibrary;
        FakeAlbumPageOperations operations;
        m_host->operations = &operations;
        start(true);
        QCOMPARE(m_host->thumbOpenMode, 11);
        // The window is closed directly here, not through Cancel, so the restoring must not depend
        // on a button.
        m_dialog->close();
        QCOMPARE(m_host->thumbOpenMode, kind);
        QVERIFY(!m_host->importPages);
        // Leaving import mode by closing must not start an import, although a page is selected.
        QVERIFY(operations.imports.empty());
    }

    void runModalEndsWithTheWindow()
    {
        // start() is not used, because runModal initialises and shows the dialog itself.
        writeProject(category(), QStringLiteral("Alpha"), 1);
        setCategory(QStringLiteral("Main"));
        m_host->importPages = true;
        QTimer::singleShot(0, m_dialog.get(), [this] {
            // The timer may fire before the window has appeared, so the click on Cancel waits for
            // it. The timer is tied to the dialog and would not fire once that was destroyed.
            QTRY_VERIFY(m_dialog->isVisible());
            m_dialog->findChild<QPushButton*>("btnCancel")->click();
        });
        // Returns only after the window has closed, so the scheduled click is what ends the call.
        // The checks that follow then see the state left by a cancelled run.
        m_dialog->runModal();
        QVERIFY(!m_dialog->isVisible());
        QVERIFY(!m_dialog->m_blIsOkBtnClk);
        QVERIFY(!m_host->importPages);
    }
};

JORV_QTEST_MAIN(OpenAlbumDialogTest)
#include "OpenAlbumDialogTest.moc"
