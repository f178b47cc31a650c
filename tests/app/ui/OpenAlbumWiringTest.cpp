// The open-album dialog in the real designer: File > Open Album lists the projects of a Projects
// category with their information, opens the chosen pages as page windows (the last one current)
// and fills the storyboard; the template panel's import command runs it in import mode once page
// operations are installed, and every run ends in open mode. A click on an empty cell of the page
// grid selects nothing, and OK then opens the album at its first page. The information and the
// page thumbnails are the chosen project's, and OK waits for a choice. After Save As the dialog
// offers the album under its new name, in its own folder wherever that lies (also after a designer
// that ended without quitting); an album put outside every category by hand is listed once the
// category list's "New" took its folder.
#include "../../gallerycategories/ui/ModalScripts.h"
#include "OpenAlbumChooser.h"
#include "RealPagesFixture.h"

#include "TestEnvironment.h"
#include "fakes/AlbumsetupFakes.h"

#include "gallery/QUBStoryBoardController.h"
#include "gallery/QUBTemplateController.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Strings.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMap>

using jorv::test::categories::CategoryDialogScript;
using jorv::test::designerui::OpenAlbumAnswerer;
using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;

namespace {

// Copies the project "Trip" of the folder under another name: its album file and page folder.
bool copyTrip(const QString& folder, const QString& name)
{
    const QDir pages(folder + "/Trip");
    if (!QDir().mkpath(folder + "/" + name))
        return false;
    for (const QString& file : pages.entryList(QDir::Files))
        if (!QFile::copy(pages.filePath(file), folder + "/" + name + "/" + file))
            return false;
    return QFile::copy(folder + "/Trip.xlb", folder + "/" + name + ".xlb");
}

// Every file of the project "name" in the folder (album file, pages and side files) by its name,
// the thumbnail cache left out: it is a cache, rebuilt when a thumbnail is drawn.
QMap<QString, QByteArray> projectFiles(const QString& folder, const QString& name)
{
    QMap<QString, QByteArray> files;
    const auto read = [&files](const QString& path, const QString& key) {
        QFile file(path);
        files[key] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    };
    read(folder + "/" + name + ".xlb", name + ".xlb");
    const QDir pages(folder + "/" + name);
    for (const QString& file : pages.entryList(QDir::Files))
        if (!file.startsWith(QLatin1String("_thumbs")))
            read(pages.filePath(file), file);
    return files;
}

} // namespace

class OpenAlbumWiringTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RealPagesFixture> m_pages;

    QUBController& controller() { return m_pages->controller(); }
    DesignerAlbumDialogs& dialogs()
    {
        return dynamic_cast<DesignerAlbumDialogs&>(*controller().parts().dialogs);
    }
    QUBStoryBoardController* board()
    {
        return dynamic_cast<QUBStoryBoardController*>(controller().parts().storyboard.get());
    }
    QUBTemplateController* templates()
    {
        return dynamic_cast<QUBTemplateController*>(controller().parts().templates.get());
    }
    int currentIndex()
    {
        CAlbumManager* album = controller().album();
        return album ? album->getIndex(controller().getActiveDoc()) : -1;
    }
    // The album "Journey" of the folder is open at its first page, and the designer keeps the
    // folder as a category of the Projects group for the next run.
    void expectJourneyOpenedFrom(const QString& folder)
    {
        QVERIFY(controller().album());
        QCOMPARE(controller().album()->getProjectName(), QStringLiteral("Journey"));
        QCOMPARE(QDir::cleanPath(controller().album()->get_LBM_ParentPath()),
                 QDir::cleanPath(folder));
        QTRY_COMPARE(currentIndex(), 0);
        const CCategoryInfoGrp* projects = controller().settings().getCategoryGrp(
            CAppInfo::kProjects);
        QVERIFY(projects && projects->getCatInfoFromName(QFileInfo(folder).fileName()));
    }

private slots:
    void init()
    {
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->startDesigner(4));
        QVERIFY(copyTrip(m_pages->albumsFolder(), "Holiday"));
        QVERIFY(jorv::test::designerui::addProjectsCategory(controller(), "Mine",
                                                            m_pages->albumsFolder()));
    }
    void cleanup() { m_pages.reset(); }

    void openAlbumOpensTheSelectedPagesAndFillsTheStoryboard()
    {
        OpenAlbumAnswerer answer("Mine", "Holiday", {0, 1, 2});
        QStringList listed;
        QString name;
        QString pages;
        answer.look = [&](CDlgOpenAlbum& dialog) {
            listed = dialog.albumNames();
            name = dialog.findChild<QLabel*>("txtName")->text();
            pages = dialog.findChild<QLabel*>("txtPages")->text();
        };
        QVERIFY(m_pages->trigger("onOpenAlbumMenuClick:"));
        QCOMPARE(answer.shown, 1);
        listed.sort();
        QCOMPARE(listed, (QStringList{"Holiday", "Trip"}));
        QCOMPARE(name, QStringLiteral("Holiday.xlb"));
        QCOMPARE(pages, QStringLiteral("4"));

        QVERIFY(controller().album());
        QCOMPARE(controller().album()->getProjectName(), QStringLiteral("Holiday"));
        QCOMPARE(controller().parts().pageWindows->documents().size(), std::size_t(3));
        QTRY_COMPARE(currentIndex(), 2);
        QVERIFY(m_pages->pageView());
        QCOMPARE(board()->pageList()->getTotalCount(), 4);
        // The profile knows where the last page was opened from.
        QCOMPARE(controller().profile().getProfileString("Dorvain", "RecentProjectFile", {}),
                 m_pages->albumsFolder() + "/Holiday/Page003.xpg");
        QVERIFY(!controller().importPages());
        // The gallery's content kind is back to the photos it showed.
        QCOMPARE(controller().thumbOpenMode(), int(CAppInfo::kPhotos));
    }

    void aClickOnAnEmptyCellSelectsNothingAndOkOpensTheAlbum()
    {
        // Five pages in a grid of four columns: the second row has three empty cells.
        const QString five = m_pages->albumsFolder() + "/five";
        QVERIFY(!jorv::test::albummaker::makeAlbum(five, 5).isEmpty());
        QVERIFY(jorv::test::designerui::addProjectsCategory(controller(), "Five", five));
        OpenAlbumAnswerer answer("Five", "Trip", {0});
        int columns = 0;
        int selected = -1;
        answer.look = [&](CDlgOpenAlbum& dialog) {
            thumbctrl::QUBThumbListCtrl* thumbs = dialog.thumbnails();
            columns = thumbs->getThumbnailMatrix()->numberOfColumns();
            QTest::mouseClick(thumbs->getThumbnailMatrix(), Qt::LeftButton, {},
                              thumbs->getItemRect(6).center());
            selected = thumbs->getSelectedItemCount();
        };
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        QVERIFY(m_pages->trigger("onOpenAlbumMenuClick:"));
        QCOMPARE(answer.shown, 1);
        QCOMPARE(columns, 4);
        QCOMPARE(alerts.count(), 0);
        QCOMPARE(selected, 0);
        QVERIFY(controller().album());
        QCOMPARE(controller().album()->get_LBM_ParentPath(), five);
        QTRY_COMPARE(currentIndex(), 0);
        QCOMPARE(board()->pageList()->getTotalCount(), 5);
    }

    void openingWritesNothingAndSavingAgainGivesTheSameBytes()
    {
        const QString folder = m_pages->albumsFolder();
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        const auto openHoliday = [this] {
            OpenAlbumAnswerer answer("Mine", "Holiday", {0});
            return m_pages->trigger("onOpenAlbumMenuClick:") && answer.shown == 1
                && controller().album() != nullptr;
        };
        // The first save writes the pages as this designer writes them.
        QVERIFY(openHoliday());
        QVERIFY(m_pages->trigger("onFileSave:"));
        QVERIFY(m_pages->trigger("closeAlbum:"));
        QVERIFY(!controller().album());
        const QMap<QString, QByteArray> saved = projectFiles(folder, "Holiday");
        QVERIFY(saved.size() > 2);

        QVERIFY(openHoliday());
        QCOMPARE(projectFiles(folder, "Holiday"), saved);
        QVERIFY(m_pages->trigger("onFileSave:"));
        QCOMPARE(projectFiles(folder, "Holiday"), saved);
        QVERIFY(m_pages->trigger("closeAlbum:"));
        QCOMPARE(projectFiles(folder, "Holiday"), saved);
    }

    void afterSaveAsTheDialogOffersTheAlbumUnderItsNewName()
    {
        {
            OpenAlbumAnswerer answer("Mine", "Holiday");
            QVERIFY(m_pages->trigger("onOpenAlbumMenuClick:"));
        }
        QCOMPARE(controller().album()->getProjectName(), QStringLiteral("Holiday"));
        whenShown<QFileDialog>([&](QFileDialog& panel) {
            panel.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("Journey");
            panel.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Save)
                ->click();
        });
        QVERIFY(m_pages->trigger("onFileSaveAs:"));
        QCOMPARE(controller().album()->getProjectName(), QStringLiteral("Journey"));

        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        QString selected;
        QString shownName;
        whenShown<CDlgOpenAlbum>([&](CDlgOpenAlbum& dialog) {
            const QModelIndexList rows = dialog.albumListTable()->selectionModel()->selectedRows();
            if (rows.size() == 1)
                selected = dialog.albumNames().value(rows.front().row());
            shownName = dialog.findChild<QLabel*>("txtName")->text();
            dialog.reject();
        });
        QVERIFY(m_pages->trigger("onOpenAlbumMenuClick:"));
        QCOMPARE(selected, QStringLiteral("Journey"));
        QCOMPARE(shownName, QStringLiteral("Journey.xlb"));
    }

    // A Save As into a folder that no category lists: the next Open Album shows that folder as a
    // category, with the album chosen, even when the designer that saved it never quit.
    void anAlbumSavedElsewhereIsOfferedInItsFolder()
    {
        jorv::test::TempDir elsewhere;
        QVERIFY(m_pages->openAlbum());
        whenShown<QFileDialog>([&](QFileDialog& panel) {
            panel.setDirectory(elsewhere.path());
            panel.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText("Journey");
            panel.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
                ->button(QDialogButtonBox::Save)
                ->click();
        });
        QVERIFY(m_pages->trigger("onFileSaveAs:"));
        QVERIFY(QFileInfo::exists(elsewhere.path() + "/Journey.xlb"));
        // The designer ends without quitting, and starts again.
        m_pages.reset();
        m_pages = std::make_unique<RealPagesFixture>();
        QVERIFY(m_pages->startDesigner(4));

        QString category;
        QString selected;
        QString shownName;
        QString shownPath;
        whenShown<CDlgOpenAlbum>([&](CDlgOpenAlbum& dialog) {
            category = dialog.categoryList()->selectedItemText();
            const QModelIndexList rows = dialog.albumListTable()->selectionModel()->selectedRows();
            if (rows.size() == 1)
                selected = dialog.albumNames().value(rows.front().row());
            shownName = dialog.findChild<QLabel*>("txtName")->text();
            shownPath = dialog.findChild<QLabel*>("txtPath")->text();
            dialog.okButton()->click();
        });
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        QVERIFY(m_pages->trigger("onOpenAlbumMenuClick:"));
        QCOMPARE(category, QFileInfo(elsewhere.path()).fileName());
        QCOMPARE(selected, QStringLiteral("Journey"));
        QCOMPARE(shownName, QStringLiteral("Journey.xlb"));
        QCOMPARE(QDir::cleanPath(shownPath), QDir::cleanPath(elsewhere.path()));
        QCOMPARE(alerts.count(), 0);
        expectJourneyOpenedFrom(elsewhere.path());
    }

    void anAlbumPutElsewhereByHandIsListedThroughANewCategory()
    {
        jorv::test::TempDir elsewhere;
        jorv::test::albummaker::AlbumPages journey;
        journey.name = QStringLiteral("Journey");
        QVERIFY(!jorv::test::albummaker::makeAlbum(elsewhere.path(), journey).isEmpty());

        // File > Open Album: the folder is no category yet; "New" takes it.
        CategoryDialogScript script;
        script.chooseFolder(elsewhere.path());
        script.step(CategoryDialogScript::Button::Ok);
        QStringList before;
        QStringList after;
        QStringList listed;
        whenShown<CDlgOpenAlbum>([&](CDlgOpenAlbum& dialog) {
            auto* categories = qobject_cast<CuFolderListBox*>(
                dialog.findChild<QWidget*>(QStringLiteral("m_CategoryList")));
            if (!categories)
                return void(dialog.reject());
            for (int i = 0; i < categories->count(); ++i)
                before << categories->itemAtIndex(i);
            jorv::test::designerui::clickCategory(*categories, categories->count() - 1);
            for (int i = 0; i < categories->count(); ++i)
                after << categories->itemAtIndex(i);
            listed = dialog.albumNames();
            if (listed != QStringList{"Journey"})
                return void(dialog.reject());
            dialog.albumListTable()->selectRow(0);
            dialog.okButton()->click();
        });
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        QVERIFY(m_pages->trigger("onOpenAlbumMenuClick:"));
        const QString folderName = QFileInfo(elsewhere.path()).fileName();
        QCOMPARE(before.value(before.size() - 1), platform::Strings::localized("New"));
        QVERIFY(!before.contains(folderName));
        QCOMPARE(script.dialogsShown, 1);
        QCOMPARE(after.size(), before.size() + 1);
        QCOMPARE(after.value(after.size() - 2), folderName);
        QCOMPARE(listed, QStringList{"Journey"});
        expectJourneyOpenedFrom(elsewhere.path());
    }

    // The information and the page thumbnails are those of the chosen project, and OK waits for
    // one: another category, or the chosen project deleted, leaves nothing chosen and nothing
    // shown.
    void withNothingChosenNothingIsShownAndOkWaits()
    {
        const QString other = m_pages->albumsFolder() + "/other";
        QVERIFY(!jorv::test::albummaker::makeAlbum(other, 2).isEmpty());
        QVERIFY(jorv::test::designerui::addProjectsCategory(controller(), "Other", other));
        struct Shown {
            QString name;
            int thumbnails = 0;
            bool ok = false;
        };
        QList<Shown> seen;
        bool stayedAfterOk = false;
        whenShown<CDlgOpenAlbum>([&](CDlgOpenAlbum& dialog) {
            const auto look = [&] {
                seen << Shown{dialog.findChild<QLabel*>("txtName")->text(),
                              dialog.thumbnails()->getTotalCount(), dialog.okButton()->isEnabled()};
            };
            CuFolderListBox* categories = dialog.categoryList();
            jorv::test::designerui::clickCategory(*categories, categories->indexForItem("Mine"));
            dialog.albumListTable()->selectRow(dialog.albumNames().indexOf("Holiday"));
            look();
            jorv::test::designerui::clickCategory(*categories, categories->indexForItem("Other"));
            look();
            dialog.albumListTable()->selectRow(0);
            look();
            dialog.deleteButton()->click();
            look();
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            stayedAfterOk = dialog.isVisible();
            dialog.reject();
        });
        // The one question is the deletion's, answered Yes.
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        QVERIFY(m_pages->trigger("onOpenAlbumMenuClick:"));
        QCOMPARE(seen.size(), 4);
        const QList<Shown> expected{
            {"Holiday.xlb", 4, true}, {"", 0, false}, {"Trip.xlb", 2, true}, {"", 0, false}};
        for (qsizetype i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen[i].name, expected[i].name);
            QCOMPARE(seen[i].thumbnails, expected[i].thumbnails);
            QCOMPARE(seen[i].ok, expected[i].ok);
        }
        QVERIFY(stayedAfterOk);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records()[0].request.textKey, QStringLiteral("IDS_DELETE_ALBUM_MSG"));
        QVERIFY(controller().parts().pageWindows->documents().empty());
        QVERIFY(!QFileInfo::exists(other + "/Trip.xlb"));
    }

    void theTemplatePanelsImportRunsTheDialogInImportMode()
    {
        // The designer installs the open album's page operations at start-up.
        QVERIFY(dialogs().hasImportPagesDialog());
        QVERIFY(m_pages->openAlbum());
        QVERIFY(templates()->button(QStringLiteral("otl_BTN_IMPORT"))->isEnabled());
        // What the import is handed is recorded instead of run.
        auto operations = std::make_shared<jorv::test::FakeAlbumPageOperations>();
        dialogs().setPageOperations(operations);

        OpenAlbumAnswerer answer("Mine", "Holiday", {1, 3});
        QString title;
        bool deleteEnabled = true;
        bool importing = false;
        answer.look = [&](CDlgOpenAlbum& dialog) {
            title = dialog.windowTitle();
            deleteEnabled = dialog.deleteButton()->isEnabled();
            importing = controller().importPages();
        };
        templates()->onImportPgClk();
        QCOMPARE(answer.shown, 1);
        QCOMPARE(title, platform::Strings::localized("IDS_DLGOPENLBM_TITLE"));
        QVERIFY(!deleteEnabled);
        QVERIFY(importing);
        QCOMPARE(operations->imports.size(), std::size_t(1));
        const QString holiday = m_pages->albumsFolder() + "/Holiday";
        QCOMPARE(operations->imports.front().pages,
                 (QStringList{holiday + "/Page002.xpg", holiday + "/Page004.xpg"}));
        QCOMPARE(operations->imports.front().albums, QStringList{holiday + ".xlb"});
        // The open album stays; the run ended in open mode.
        QCOMPARE(controller().album()->getProjectName(), QStringLiteral("Trip"));
        QVERIFY(!controller().importPages());
        QVERIFY(m_pages->pageView());
    }
};

JORV_QTEST_MAIN(OpenAlbumWiringTest)
#include "OpenAlbumWiringTest.moc"
