// The folder the viewer shows is one: whichever way the user reaches it (the tree, the path field,
// Browse, a new folder), the path field, the tree's selected row and the list name the same
// folder, and every file command works in it. Renaming, turning and mirroring keep the list and
// the selection on the pictures the user works on.
#include "TestEnvironment.h"
#include "ViewerDriving.h"

#include "viewer/FileSystemItem.h"
#include "viewer/QUBMac_Vr_AppDelegate.h"
#include "viewer/QUBMac_Vr_DataSource.h"
#include "viewer/QUBMac_Vr_WinCtrller.h"
#include "viewer/ViewerAssembly.h"

#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

using jorv::test::viewerui::pressInPanel;
using jorv::test::viewerui::typeInPanel;
using platform::Alert;
using platform::AlertTestHook;
using viewer::QUBMac_Vr_WinCtrller;

namespace {

void writeShownFolderPng(const QString& path, QSize size = QSize(60, 40))
{
    QImage image(size, QImage::Format_RGB888);
    image.fill(QColor(90, 40, 160));
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

class ViewerShownFolderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<jorv::test::TempDir> m_root;
    std::unique_ptr<viewer::ViewerAssembly> m_viewer;
    QUBMac_Vr_WinCtrller* m_window = nullptr;

    QString folder(const QString& name) const { return m_root->filePath(name); }
    thumbctrl::QUBThumbListCtrl* list() const { return m_window->getThumbControl(); }
    QLineEdit* pathField() const { return m_viewer->delegate().FilePath(); }
    QTreeView* tree() const { return m_window->folderTree(); }

    // The folder of the tree's selected row; empty when no row is selected.
    QString treeFolder() const
    {
        const viewer::FileSystemItem* item = viewer::QUBMac_Vr_DataSource::itemOf(
            tree()->currentIndex());
        return item && tree()->selectionModel()->isSelected(tree()->currentIndex())
            ? item->fullPath()
            : QString();
    }
    // The list's pictures by name, in list order, and the folders they lie in.
    QStringList listed() const
    {
        QStringList names;
        for (const QString& path : jorv::test::viewerui::listedPaths(*list()))
            names.append(QFileInfo(path).fileName());
        return names;
    }
    QSet<QString> listedFolders() const
    {
        QSet<QString> folders;
        for (const QString& path : jorv::test::viewerui::listedPaths(*list()))
            folders.insert(QFileInfo(path).absolutePath());
        return folders;
    }
    QStringList selectedNames() const
    {
        QStringList names;
        for (const QString& path : m_window->getSelectedFiles())
            names.append(QFileInfo(path).fileName());
        return names;
    }
    // What the user sees of the shown folder: the path field, the tree's row and the list agree.
    void expectShown(const QString& path)
    {
        QCOMPARE(pathField()->text(), path);
        QCOMPARE(treeFolder(), path);
        if (list()->getTotalCount() > 0)
            QCOMPARE(listedFolders(), QSet<QString>{path});
        QCOMPARE(m_window->shownFolder(), path);
    }

    void openOn(const QString& path)
    {
        m_viewer.reset();
        m_viewer = jorv::test::viewerui::openViewerOn(path);
        QVERIFY(m_viewer);
        m_window = &m_viewer->window();
    }
    void typePath(const QString& path)
    {
        pathField()->setFocus();
        pathField()->selectAll();
        QTest::keyClicks(pathField(), path);
        QTest::keyClick(pathField(), Qt::Key_Return);
    }
    void select(const QStringList& names)
    {
        QCOMPARE(jorv::test::viewerui::selectNames(*list(), names), int(names.size()));
    }
    void withPanel(QDialog* (QUBMac_Vr_WinCtrller::*panel)() const,
                   void (QUBMac_Vr_WinCtrller::*command)(),
                   const std::function<void(QDialog*)>& inside)
    {
        QVERIFY(jorv::test::viewerui::withPanel(*m_window, panel, command, inside));
    }

private slots:
    void init()
    {
        m_root = std::make_unique<jorv::test::TempDir>();
        for (const char* path : {"disk/photos", "disk/trip/day1", "disk/card"})
            QDir(m_root->path()).mkpath(QString::fromLatin1(path));
        for (const char* name : {"a.png", "b.png", "c.png"})
            writeShownFolderPng(folder("disk/photos/") + QString::fromLatin1(name));
        writeShownFolderPng(folder("disk/card/IMG_1.png"));
        const QString disk = folder("disk");
        viewer::FileSystemItem::resetRoots(
            [disk] {
                return std::vector<viewer::Volume>{{"Disk", disk}};
            },
            folder("desk"));
        openOn(folder("disk/photos"));
    }
    void cleanup()
    {
        m_viewer.reset();
        m_window = nullptr;
        viewer::FileSystemItem::resetRoots({});
    }

    // A folder typed into the path field becomes the folder of the tree and of every command: a
    // paste lands there, a new folder is made there, and the new folder is then shown everywhere.
    void aTypedFolderIsTheFolderOfEveryCommand()
    {
        expectShown(folder("disk/photos"));
        select({"a.png"});
        m_window->onCopyFile();
        typePath(folder("disk/card"));
        expectShown(folder("disk/card"));
        m_window->onPasteFile();
        QVERIFY(QFile::exists(folder("disk/card/a.png")));
        QCOMPARE(QDir(folder("disk/photos")).entryList(QDir::Files).size(), 3);
        QCOMPARE(listed(), (QStringList{"IMG_1.png", "a.png"}));
        expectShown(folder("disk/card"));

        withPanel(&QUBMac_Vr_WinCtrller::newFolderPanel, &QUBMac_Vr_WinCtrller::onNewFolder,
                  [&](QDialog* panel) {
                      typeInPanel(panel, "Holiday 2026");
                      pressInPanel(panel, "ok");
                  });
        QVERIFY(QFileInfo(folder("disk/card/Holiday 2026")).isDir());
        QVERIFY(!QFileInfo::exists(folder("disk/photos/Holiday 2026")));
        expectShown(folder("disk/card/Holiday 2026"));
        // What the window does once the commands' events are handled changes nothing of it.
        QTest::qWait(50);
        expectShown(folder("disk/card/Holiday 2026"));
        QCOMPARE(list()->getTotalCount(), 0);
    }

    // A typed path that names no folder is told why and puts the folder shown back; "~" is the
    // home folder, alone or at the start of a path. Paths below the test's folder are written
    // with "@/".
    void aTypedPathIsFollowedOrToldWhyNot_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing folder")
            << "@/disk/nowhere"
            << "@/disk/photos"
            << "There is no folder @/disk/nowhere. Check the path, or choose the folder with "
               "Browse.";
        QTest::newRow("file") << "@/disk/card/IMG_1.png"
                              << "@/disk/photos"
                              << "@/disk/card/IMG_1.png is a file, not a folder. Type the path of "
                                 "the folder that holds it.";
        QTest::newRow("relative") << "disk/card"
                                  << "@/disk/photos"
                                  << "“disk/card” is not a full path. Type a path that starts "
                                     "with / (or with ~ for your home folder).";
        QTest::newRow("home") << "~"
                              << "@/disk" << QString();
        QTest::newRow("below home") << "~/card/"
                                    << "@/disk/card" << QString();
    }
    void aTypedPathIsFollowedOrToldWhyNot()
    {
        const auto here = [this](QString text) {
            return text.replace(QStringLiteral("@/"), m_root->path() + QLatin1Char('/'));
        };
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, reason);
        // The home folder of the test is the disk, so that "~/card" names a folder of it.
        const QByteArray home = qgetenv("HOME");
        qputenv("HOME", folder("disk").toUtf8());
        const auto restoreHome = qScopeGuard([&home] { qputenv("HOME", home); });
        AlertTestHook alerts;
        typePath(here(typed));
        if (reason.isEmpty()) {
            QCOMPARE(alerts.count(), 0);
        } else {
            QCOMPARE(alerts.count(), 1);
            QCOMPARE(alerts.records().front().text, here(reason));
        }
        QCOMPARE(pathField()->text(), here(shown));
        QCOMPARE(m_window->shownFolder(), here(shown));
    }

    // Browse and the tree lead to the same one folder; a folder the tree does not list (hidden)
    // leaves no other folder's row selected.
    void browseAndTheTreeShowTheSameFolder()
    {
        QTimer::singleShot(0, this, [this] {
            QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
            QVERIFY(panel->isVisible());
            panel->setDirectory(folder("disk/trip/day1"));
            static_cast<QDialog*>(panel)->accept();
        });
        m_window->onBrowser();
        expectShown(folder("disk/trip/day1"));
        // The user picks another row: the field follows.
        viewer::FileSystemItem* trip = viewer::QUBMac_Vr_DataSource::itemOf(
            tree()->currentIndex().parent());
        QVERIFY(trip);
        tree()->setCurrentIndex(m_window->dataSource()->indexOfItem(trip));
        expectShown(folder("disk/trip"));
        QDir(m_root->path()).mkpath("disk/.hidden");
        writeShownFolderPng(folder("disk/.hidden/h.png"));
        typePath(folder("disk/.hidden"));
        QCOMPARE(pathField()->text(), folder("disk/.hidden"));
        QCOMPARE(treeFolder(), QString());
        QCOMPARE(listed(), QStringList{"h.png"});
    }

    // Opening a row after start-up reads its folders again; the folder shown stays selected and
    // shown, whether the row holds it or not, and a folder made meanwhile is listed.
    void readingTheTreeAgainKeepsTheFolderShown()
    {
        expectShown(folder("disk/photos"));
        const QModelIndex photos = tree()->currentIndex();
        const QModelIndex disk = photos.parent();
        QDir(m_root->path()).mkpath("disk/new");
        tree()->collapse(disk);
        tree()->expand(disk);
        QTest::qWait(50);
        expectShown(folder("disk/photos"));
        QStringList rows;
        for (int i = 0; i < tree()->model()->rowCount(disk); ++i)
            rows.append(tree()->model()->index(i, 0, disk).data().toString());
        QVERIFY2(rows.contains("new"), qPrintable(rows.join(",")));
        QCOMPARE(listed(), (QStringList{"a.png", "b.png", "c.png"}));
    }

    // A rename shows the new name in the list at once, also after a first name was refused, and
    // for every file renamed when a later one of the selection was cancelled; the selection stays
    // on the same pictures.
    void aRenamedPictureShowsItsNewName()
    {
        select({"a.png"});
        AlertTestHook hook(Alert::DefaultReturn);
        withPanel(&QUBMac_Vr_WinCtrller::renamePanel, &QUBMac_Vr_WinCtrller::onFileRename,
                  [&](QDialog* panel) {
                      // "b" is taken: the panel stays for the next name.
                      for (const char* name : {"b", "x"}) {
                          typeInPanel(panel, name);
                          pressInPanel(panel, "ok");
                      }
                  });
        QCOMPARE(hook.count(), 1);
        QVERIFY(QFile::exists(folder("disk/photos/x.png")));
        QCOMPARE(listed(), (QStringList{"b.png", "c.png", "x.png"}));
        QCOMPARE(selectedNames(), QStringList{"x.png"});

        select({"b.png", "c.png"});
        int panels = 0;
        withPanel(&QUBMac_Vr_WinCtrller::renamePanel, &QUBMac_Vr_WinCtrller::onFileRename,
                  [&](QDialog* panel) {
                      ++panels;
                      typeInPanel(panel, "y");
                      pressInPanel(panel, "ok");
                      // The second panel comes up once the first has ended.
                      QTimer::singleShot(0, this, [this, &panels] {
                          QDialog* second = m_window->renamePanel();
                          QVERIFY(second->isVisible());
                          ++panels;
                          pressInPanel(second, "cancel");
                      });
                  });
        QCOMPARE(panels, 2);
        QVERIFY(QFile::exists(folder("disk/photos/y.png")));
        QCOMPARE(listed(), (QStringList{"c.png", "x.png", "y.png"}));
        QCOMPARE(selectedNames(), (QStringList{"c.png", "y.png"}));
        expectShown(folder("disk/photos"));
    }

    // Turning and mirroring keep the turned pictures selected and previewed, in a folder reached
    // by the tree and in one typed into the path field: a second turn turns the same pictures.
    void turnedPicturesStaySelected_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("folder of the tree") << false;
        QTest::newRow("typed folder") << true;
    }
    void turnedPicturesStaySelected()
    {
        QFETCH(bool, typed);
        // Typed while the tree shows another folder.
        if (typed) {
            openOn(folder("disk/trip"));
            typePath(folder("disk/photos"));
        }
        select({"b.png"});
        m_window->displayPreviewImage(1);
        m_window->onRotateRight();
        QCOMPARE(selectedNames(), QStringList{"b.png"});
        QCOMPARE(m_window->currentItem(), 1);
        QCOMPARE(QImage(folder("disk/photos/b.png")).size(), QSize(40, 60));
        m_window->onRotateRight();
        QCOMPARE(QImage(folder("disk/photos/b.png")).size(), QSize(60, 40));
        QCOMPARE(QImage(folder("disk/photos/a.png")).size(), QSize(60, 40));

        select({"b.png", "c.png"});
        m_window->onFlipVertical();
        m_window->onRotateLeft();
        QCOMPARE(selectedNames(), (QStringList{"b.png", "c.png"}));
        for (const char* name : {"b.png", "c.png"})
            QCOMPARE(QImage(folder("disk/photos/") + name).size(), QSize(40, 60));
        QCOMPARE(QImage(folder("disk/photos/a.png")).size(), QSize(60, 40));
        expectShown(folder("disk/photos"));
    }
};

JORV_QTEST_MAIN(ViewerShownFolderTest)
#include "ViewerShownFolderTest.moc"
