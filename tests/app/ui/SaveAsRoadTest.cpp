// Save As in the real designer as a user takes it, through the real save panel: a name that is not
// one plain name ("Holiday/2024") is refused in the panel before anything changes, and the album
// stays open under its old name with every page saveable; a Save As under a good name writes
// every page of the album, and the album opens there with all of them; the caption under the page
// names the album by its new name. A saved album, new or opened, closes with the close question
// only, and a change after the save still asks about saving. A Save As killed in the middle costs
// the user no file at the next start.
#include "AppPartFakes.h"
#include "RealPagesFixture.h"
#include "TestFiles.h"

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBUnarchiver.h"
#include "app/controller/CAlbumSaveAs.h"
#include "app/windows/QUBToolbarController.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QScreen>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;

namespace {

constexpr int kPages = 11;

// Types the name into the save panel's name field and presses Save; answers whether the panel
// was still open afterwards.
bool typeAndSave(QFileDialog& panel, const QString& name)
{
    auto* edit = panel.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = panel.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    if (!edit || !buttons)
        return false;
    edit->setText(name);
    buttons->button(QDialogButtonBox::Save)->click();
    return panel.isVisible();
}

QStringList pageFiles(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.xpg")}, QDir::Files, QDir::Name);
}

} // namespace

class SaveAsRoadTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner(kPages));
        QVERIFY(m_designer->openAlbum());
    }
    void cleanup()
    {
        platform::AlertTestHook quiet(platform::Alert::AlternateReturn);
        m_designer.reset();
    }

    void aNameWithASlashIsRefusedAndTheAlbumStaysAsItWas()
    {
        const QString albums = m_designer->albumsFolder();
        const QByteArray albumFile = jorv::test::readAll(albums + "/Trip.xlb");
        const QString title = m_designer->pageView()->window()->windowTitle();
        QVERIFY(title.contains("Trip"));
        bool stayedOpen = false;
        bool shown = false;
        whenShown<QFileDialog>([&](QFileDialog& panel) {
            shown = true;
            stayedOpen = typeAndSave(panel, "Holiday/2024");
            panel.reject();
        });
        platform::AlertTestHook alerts;
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSaveAs:")));
        QVERIFY(shown);
        // The panel told why and stayed open for another name.
        QVERIFY(stayedOpen);
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records()[0].request.textKey, QString("IDS_SAVEAS_NAME_REFUSED"));
        QVERIFY(alerts.records()[0].text.contains("Holiday/2024"));

        CAlbumManager* album = m_designer->controller().album();
        QCOMPARE(album->getProjectName(), QString("Trip"));
        QCOMPARE(QDir::cleanPath(album->get_LBM_ParentPath()), QDir::cleanPath(albums));
        QCOMPARE(m_designer->pageView()->window()->windowTitle(), title);
        QVERIFY(!QFileInfo::exists(albums + "/Holiday"));
        QCOMPARE(jorv::test::readAll(albums + "/Trip.xlb"), albumFile);

        // Every page is still saveable where it lies.
        editThePage();
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSave:")));
        QCOMPARE(alerts.count(), 1);
        QVERIFY(!m_designer->pageView()->qubDocument()->isDocumentEdited());
        QCOMPARE(pageFiles(albums + "/Trip").size(), kPages);
    }

    void saveAsUnderAGoodNameWritesEveryPage()
    {
        const QString albums = m_designer->albumsFolder();
        editThePage();
        whenShown<QFileDialog>([&](QFileDialog& panel) {
            if (typeAndSave(panel, "Journey"))
                panel.reject();
        });
        platform::AlertTestHook alerts;
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSaveAs:")));
        QCOMPARE(alerts.count(), 0);
        QCOMPARE(m_designer->controller().album()->getProjectName(), QString("Journey"));
        QCOMPARE(pageFiles(albums + "/Journey"), pageFiles(albums + "/Trip"));
        QCOMPARE(pageFiles(albums + "/Journey").size(), kPages);
        QVERIFY(!m_designer->pageView()->qubDocument()->isDocumentEdited());

        // The album file at the new place names every page, and each page file is there.
        const std::unique_ptr<CAlbumManager> saved = QUBUnarchiver().unarchiveAlbum(
            QFile::encodeName(albums + "/Journey.xlb").constData());
        QVERIFY(saved);
        QCOMPARE(saved->getNoOfAlbumPages(), kPages);
        saved->setProjPath(albums);
        saved->setProjName("Journey");
        for (int i = 0; i < kPages; ++i)
            QVERIFY(QFileInfo::exists(saved->getPagePath(i, ".xpg")));
    }

    // Save As from the menu; the toolbar's Save and the export of a new album, which ask for
    // its name first.
    void theCaptionUnderThePageTakesTheNewName_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addRow("File > Save As") << "onFileSaveAs:";
        QTest::addRow("Save of a new album") << "otlSaveAlbum";
        QTest::addRow("Export of a new album") << "onExportClick:";
    }

    void theCaptionUnderThePageTakesTheNewName()
    {
        QFETCH(QString, road);
        if (road != "onFileSaveAs:") {
            jorv::test::albummaker::AlbumPages untitled;
            untitled.name = platform::Strings::localized(QStringLiteral("ALBUM_NAME"));
            const QString file = jorv::test::albummaker::makeAlbum(
                platform::Places::path(platform::Place::NewAlbums), untitled);
            QVERIFY(!file.isEmpty());
            QVERIFY(m_designer->openAlbum(file));
        }
        QUBDrawView* view = m_designer->pageView();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        QCoreApplication::processEvents();
        const QImage before = shownOnScreen(view);
        whenShown<QFileDialog>([&](QFileDialog& panel) {
            if (typeAndSave(panel, "Journey"))
                panel.reject();
        });
        // The export itself is not the matter here: without the lab's files it ends in an alert.
        platform::AlertTestHook alerts;
        if (road == "otlSaveAlbum")
            QTest::mouseClick(m_designer->controller().toolbarController()->otlSaveAlbum,
                              Qt::LeftButton);
        else
            QVERIFY(m_designer->trigger(road));
        QCOMPARE(m_designer->controller().album()->getProjectName(), QString("Journey"));
        QCoreApplication::processEvents();
        const QImage shown = shownOnScreen(view);
        QVERIFY(shown != before);
        // What the screen shows is the page as drawn now, under the album's new name.
        view->repaint();
        QVERIFY(shownOnScreen(view) == shown);
    }

    // A saved album closes with the close question only; a change made after the save asks
    // about saving again.
    void aSavedAlbumClosesWithoutTheSaveQuestion_data()
    {
        QTest::addColumn<bool>("newAlbum");
        QTest::addColumn<QString>("road");
        QTest::addRow("new album, File > Save") << true << "onFileSave:";
        QTest::addRow("new album, toolbar Save") << true << "otlSaveAlbum";
        QTest::addRow("album opened, File > Save") << false << "onFileSave:";
    }
    void aSavedAlbumClosesWithoutTheSaveQuestion()
    {
        QFETCH(bool, newAlbum);
        QFETCH(QString, road);
        const QString newAlbums = platform::Places::path(platform::Place::NewAlbums);
        if (newAlbum) {
            jorv::test::albummaker::AlbumPages untitled;
            untitled.name = platform::Strings::localized(QStringLiteral("ALBUM_NAME"));
            QVERIFY(m_designer->openAlbum(jorv::test::albummaker::makeAlbum(newAlbums, untitled)));
            // Its first save asks for its name.
            whenShown<QFileDialog>([&](QFileDialog& panel) {
                if (typeAndSave(panel, "Journey"))
                    panel.reject();
            });
        }
        const auto save = [&] {
            if (road == "otlSaveAlbum")
                QTest::mouseClick(m_designer->controller().toolbarController()->otlSaveAlbum,
                                  Qt::LeftButton);
            else
                QVERIFY(m_designer->trigger(road));
        };
        editThePage();
        save();
        const QString albumFile = m_designer->controller().album()->get_LBM_FilePath();
        QCOMPARE(QFileInfo(albumFile).fileName(), QString(newAlbum ? "Journey.xlb" : "Trip.xlb"));

        // A change after the save: "Cancel" to saving keeps the album open.
        editThePage();
        {
            platform::AlertTestHook alerts;
            alerts.scriptAnswers({platform::Alert::DefaultReturn, platform::Alert::OtherReturn});
            QVERIFY(m_designer->trigger(QStringLiteral("closeAlbum:")));
            QCOMPARE(alerts.count(), 2);
            QCOMPARE(alerts.records()[1].request.textKey, QString("IDS_SAVE_EXALBUM"));
            QVERIFY(m_designer->controller().album());
        }
        save();
        const QByteArray saved = jorv::test::readAll(albumFile);
        const QStringList pages = pageFiles(CAlbumSaveAs::albumFolderOf(albumFile));
        platform::AlertTestHook alerts;
        QVERIFY(m_designer->trigger(QStringLiteral("closeAlbum:")));
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records()[0].request.textKey, QString("IDS_PROMPTMSG"));
        QVERIFY(!m_designer->controller().album());
        // What lies on disk is the album as saved; nothing stays among the new albums.
        QCOMPARE(jorv::test::readAll(albumFile), saved);
        QCOMPARE(pageFiles(CAlbumSaveAs::albumFolderOf(albumFile)), pages);
        QVERIFY(!pages.isEmpty());
        QVERIFY(QDir(newAlbums).isEmpty());
    }

    // A Save As that is killed while it copies the pages leaves the next start only what it made
    // itself to take away: a folder of the user's that it was told to write into, and one that is
    // merely named like its copy, stay whole.
    void aKilledSaveAsCostsTheUserNothing_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("usersFolder");
        QTest::addRow("into a folder of pages without its album file") << "Trip2.xlb"
                                                                       << "Trip2";
        QTest::addRow("beside a folder named like the copy") << "Kill A.xlb"
                                                             << ".Kill A.saving2024";
    }
    void aKilledSaveAsCostsTheUserNothing()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, usersFolder);
        jorv::test::TempDir elsewhere;
        const QString users = elsewhere.path() + "/" + usersFolder;
        QMap<QString, QByteArray> usersFiles;
        for (const QString& name : {"Page001.xpg", "Page002.xpg", "Page003.xpg", "Page004.xpg"}) {
            usersFiles[name] = "the user's " + name.toUtf8();
            jorv::test::writeAll(users + "/" + name, usersFiles[name]);
        }
        // A side file larger than the copy may write: copying it ends the Save As as a kill would.
        constexpr rlim_t kWriteLimit = 1 << 20;
        QFile large(m_designer->albumsFolder() + "/Trip/Page099.xbi");
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(2 * kWriteLimit));
        large.close();

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const rlimit limit{kWriteLimit, kWriteLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_DFL);
            // A designer that hangs is ended another way, which the test tells apart.
            ::alarm(120);
            // Nothing is drawn in the copy of the process, whose drawing threads stayed behind:
            // the panel's answer and the question's come without windows.
            m_designer->controller().informationParts().savePanel
                = std::make_shared<jorv::test::FakeAlbumSavePanel>(elsewhere.path() + "/" + chosen);
            platform::AlertTestHook agree(platform::Alert::DefaultReturn);
            m_designer->trigger(QStringLiteral("onFileSaveAs:"));
            ::_exit(0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGXFSZ);

        // The next start of the designer.
        {
            platform::AlertTestHook quiet(platform::Alert::AlternateReturn);
            m_designer.reset();
        }
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner(kPages));

        QMap<QString, QByteArray> found;
        for (const QString& name : QDir(users).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            found[name] = jorv::test::readAll(users + "/" + name);
        QCOMPARE(found, usersFiles);
        // Nothing else is left beside it: neither the copy nor an album folder without its album.
        QCOMPARE(QDir(elsewhere.path())
                     .entryList(QDir::Hidden | QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{usersFolder});
    }

private:
    // The page view as its window shows it on the screen (not drawn anew).
    static QImage shownOnScreen(QWidget* view)
    {
        const QPoint origin = view->mapTo(view->window(), QPoint(0, 0));
        return view->screen()
            ->grabWindow(view->window()->winId(), origin.x(), origin.y(), view->width(),
                         view->height())
            .toImage();
    }

    // Moves the red rectangle of the open page one unit to the right.
    void editThePage()
    {
        QUBDrawView* view = m_designer->pageView();
        view->select(view->qubDocument()->getObjects().front(), false);
        view->doZoomActualSize();
        QTest::keyClick(view, Qt::Key_Right);
        QVERIFY(view->qubDocument()->isDocumentEdited());
    }

    std::unique_ptr<RealPagesFixture> m_designer;
};

JORV_QTEST_MAIN(SaveAsRoadTest)
#include "SaveAsRoadTest.moc"
