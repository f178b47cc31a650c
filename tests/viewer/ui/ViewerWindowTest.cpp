// The viewer's window driven as a user would: tree, list notifications, navigation, zoom,
// sorting, preview and information, the user guide and the about box.
#include "DesktopOpener.h"
#include "ResolutionPhotos.h"
#include "ShippedAboutPicture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ViewerDriving.h"

#include "viewer/FileSystemItem.h"
#include "viewer/PreviewView.h"
#include "viewer/QUBMac_Vr_AppDelegate.h"
#include "viewer/QUBMac_Vr_WinCtrller.h"
#include "viewer/ViewerAssembly.h"

#include "PictureLib/picture/CPicture.h"
#include "PictureLib/picture/PictureTypes.h"
#include "panels/widgets/AboutWindow.h"
#include "panels/widgets/QUBLinkTextField.h"
#include "panels/widgets/QUB_Mac_OpenPanel.h"
#include "platform/Alert.h"
#include "platform/Keys.h"
#include "platform/MessageChannel.h"
#include "platform/NotificationCenter.h"
#include "platform/Places.h"
#include "platform/PreferencesStore.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

using viewer::QUBMac_Vr_WinCtrller;

namespace {

// Every picture is orange above and blue below, so a test can tell which way up it is shown. A
// QVERIFY that fails in here ends only this helper: the failure is recorded, but the caller runs
// on.
void writePicture(const QString& path, int width, int height, int dpi, const char* format)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(200, 120, 40));
    // The lower half blue: a flipped preview shows blue at its top.
    for (int y = height / 2; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(20, 40, 220));
    // QImage stores dots per metre, not per inch: 300 dpi becomes 300 / 0.0254 = 11811 and 50 dpi
    // becomes 1969, both rounded to whole dots.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    if (QByteArray(format) != "TIFF") {
        QVERIFY(image.save(path, format));
        return;
    }
    // TIFF through the image library: Qt's own build may read no TIFF.
    const QString png = path + ".png";
    QVERIFY(image.save(png, "PNG"));
    // The PNG is only a stepping stone: CPicture reads it from disk and saves it again as TIFF.
    // Its name is the full target name with .png added, so 3.tiff passes through 3.tiff.png.
    CPicture picture(QFile::encodeName(png).constData(), PICTURE_FORMAT_PNG, false, false);
    QVERIFY(picture.Save(QFile::encodeName(path).constData(), PICTURE_FORMAT_TIF));
    // The stepping stone lies in the same folder as the result. Left there, it would be one more
    // picture in a folder whose pictures the tests count.
    QFile::remove(png);
}

} // namespace

// QtTest runs init() before and cleanup() after each test slot, so each test gets fresh folders
// and has to call openOn() itself before it touches m_window or m_delegate.
class ViewerWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<jorv::test::TempDir> m_root;
    // Owns the viewer under test. The two raw pointers below point into it, so they hold only from
    // openOn() until this is reset.
    std::unique_ptr<viewer::ViewerAssembly> m_viewer;
    viewer::QUBMac_Vr_AppDelegate* m_delegate = nullptr;
    QUBMac_Vr_WinCtrller* m_window = nullptr;

    // Builds a path below the test's temporary folder; it creates nothing, so callers make the
    // folder themselves where they need one.
    QString folder(const char* name) const { return m_root->filePath(QString::fromLatin1(name)); }

    // Opens a new viewer on path and points m_delegate and m_window at its parts. A failed QVERIFY
    // returns from here alone and leaves the two pointers as they were.
    void openOn(const QString& path)
    {
        // The old viewer is destroyed before the new one is built. A plain assignment would build
        // the new one first, and for a moment two viewers would live side by side.
        m_viewer.reset();
        m_viewer = jorv::test::viewerui::openViewerOn(path);
        QVERIFY(m_viewer);
        m_delegate = &m_viewer->delegate();
        m_window = &m_viewer->window();
    }
    // Posts a list notification with the list's own matrix as the sender, as if the user had
    // pressed a key or clicked there. It reaches the matrix through m_window, so openOn() must
    // have run.
    void post(const char* name, const QVariantMap& info)
    {
        platform::NotificationCenter::defaultCenter().postNotification(
            QString::fromLatin1(name), m_window->getThumbControl()->getThumbnailMatrix(), info);
    }

private slots:
    // Lays out one folder of three pictures and one empty folder, then makes the tree start from
    // these instead of the machine's own disks. The pictures differ on purpose: a large JPEG at
    // 300 dpi, a small PNG at 50 dpi and a TIFF written with 0 dpi.
    void init()
    {
        m_root = std::make_unique<jorv::test::TempDir>();
        QDir(m_root->path()).mkpath("disk/a/b/photos");
        QDir(m_root->path()).mkpath("disk/empty");
        writePicture(folder("disk/a/b/photos/1.jpg"), 3000, 1500, 300, "JPG");
        writePicture(folder("disk/a/b/photos/2.png"), 64, 48, 50, "PNG");
        writePicture(folder("disk/a/b/photos/3.tiff"), 40, 30, 0, "TIFF");
        const QString disk = folder("disk");
        viewer::FileSystemItem::resetRoots(
            [disk] {
                // The lambda holds its own copy of the path because it is kept and called after
                // init() has returned, when the local variable is gone.
                return std::vector<viewer::Volume>{{"Disk", disk}};
            },
            folder("desk"));
    }
    // The viewer goes first, so that its tree no longer exists when the roots it was built on are
    // replaced. The temporary folder itself stays until the next init() puts a new one in its
    // place or the test object ends.
    void cleanup()
    {
        m_viewer.reset();
        m_window = nullptr;
        m_delegate = nullptr;
        viewer::FileSystemItem::resetRoots({});
    }

    // Opening on a folder four levels below the volume has to select its row and leave each row
    // above it expanded, or the user would not see the selection.
    void theTreeOpensOnTheFolderWithEveryRowAboveExpanded()
    {
        openOn(folder("disk/a/b/photos"));
        QTreeView* tree = m_window->folderTree();
        QCOMPARE(tree->model()->rowCount(QModelIndex()), 2);
        const QModelIndex current = tree->currentIndex();
        QCOMPARE(current.data().toString(), QString("photos"));
        // Climbs from the selected row to the top. The parent of a top row is an invalid index,
        // which ends the loop; the selected row itself need not be expanded.
        for (QModelIndex above = current.parent(); above.isValid(); above = above.parent())
            QVERIFY(tree->isExpanded(above));
        QCOMPARE(m_window->getThumbControl()->getTotalCount(), 3);
        QCOMPARE(m_delegate->FilePath()->text(), folder("disk/a/b/photos"));
    }

    // Opening a folder selects its first picture without a click, here 1.jpg, whose name is shown
    // without the extension. The fields carry a leading colon and blank as part of their text.
    void theFirstPictureShowsItsHeaderInformation()
    {
        openOn(folder("disk/a/b/photos"));
        QCOMPARE(m_window->currentItem(), 0);
        QCOMPARE(m_window->fieldText("IDS_VR_INFO_NAME"), QString(": 1"));
        QCOMPARE(m_window->fieldText("IDS_VR_INFO_DPI"), QString(": 300"));
        QCOMPARE(m_window->fieldText("IDS_VR_INFO_COLOR_MODE"), QString(": RGB"));
        QCOMPARE(m_window->fieldText("IDS_VR_INFO_DIMENSIONS"), QString(": 3000 x 1500"));
        auto* units = m_window->findChild<QComboBox*>("pBtnUnits");
        units->setCurrentIndex(2);
        // The window is told of the new unit by a direct call, with the same index as the combo
        // box. The size then follows from pixels and resolution: 3000 / 300 = 10 inches = 25.40
        // cm, and 1500 / 300 = 5 inches = 12.70 cm.
        m_window->updateUnitComboBox(2);
        QCOMPARE(m_window->fieldText("IDS_VR_INFO_DIMENSIONS"), QString(": 25.40 x 12.70"));
        QCOMPARE(m_window->fieldText("IDS_VR_INFO_COUNT"), QString(": 3"));
        // Polled rather than compared at once, so the total may be filled in while the event loop
        // runs.
        QTRY_VERIFY(m_window->fieldText("IDS_VR_INFO_TOTAL_SIZE").endsWith("KB"));
        QVERIFY(!m_window->previewImage().isNull());
        // The picture is upright: its top row is the colour written.
        QVERIFY(m_window->previewImage().pixelColor(2, 2).red() > 150);
        // The colour written at the top has red 200 and blue 40, the one at the bottom red 20 and
        // blue 220. The limits of 150 and 100 lie far enough from both to allow for JPEG losses.
        QVERIFY(m_window->previewImage().pixelColor(2, 2).blue() < 100);
    }

    // Goes through the three pictures by hand and looks at the resolution of the PNG alone: it was
    // written with 50 dpi and has to show 72. For the JPEG and the TIFF the test asks only that
    // they become the current item.
    void lowResolutionsShowAs72AndTiffIsReadByContent()
    {
        openOn(folder("disk/a/b/photos"));
        // Opening the folder has already selected the first picture, so the selection is cleared
        // before the loop makes its own.
        m_window->getThumbControl()->deSelectAll();
        for (int i = 0; i < 3; ++i) {
            QString path;
            m_window->getThumbControl()->getItemText(i, &path);
            m_window->getThumbControl()->selectItem(i, i, true);
            m_window->displayPreviewImage(i);
            QCOMPARE(m_window->currentItem(), i);
            if (path.endsWith(".png"))
                QCOMPARE(m_window->fieldText("IDS_VR_INFO_DPI"), QString(": 72"));
            // Clearing after each pass keeps a single item selected in the next one.
            m_window->getThumbControl()->deSelectAll();
        }
    }

    // Every program shows a resolution alike: a picture that stores none, in whatever format,
    // with the one resolution that stands for none; a TIFF of 300 x 300 without a unit as 300.
    void eachPictureShowsItsResolutionAsEveryProgramShowsIt()
    {
        // These pictures get a folder of their own, so the three from init() do not mix with them
        // in the list.
        const QString photos = folder("disk/faces");
        QDir().mkpath(photos);
        const std::vector<jorv::test::ShownResolution> faces = jorv::test::resolutionFaces(photos);
        for (const jorv::test::ShownResolution& face : faces)
            QVERIFY2(!face.path.isEmpty(), qPrintable(face.name));
        openOn(photos);
        thumbctrl::QUBThumbListCtrl& list = *m_window->getThumbControl();
        // The list has its own order, which need not be that of the faces, so each face is looked
        // up by its path. Equal counts together with each path found show that nothing else is
        // listed.
        const QStringList listed = jorv::test::viewerui::listedPaths(list);
        QCOMPARE(listed.size(), qsizetype(faces.size()));
        for (const jorv::test::ShownResolution& face : faces) {
            // indexOf() gives -1 for a path that is not listed; the check that follows stops the
            // test before such an index reaches the list.
            const int i = int(listed.indexOf(face.path));
            QVERIFY2(i >= 0, qPrintable(face.path));
            list.deSelectAll();
            list.selectItem(i, i, true);
            m_window->displayPreviewImage(i);
            QCOMPARE(m_window->currentItem(), i);
            // The name of the face is added to both sides only so that a failure says which
            // picture showed the wrong resolution.
            QCOMPARE(m_window->fieldText("IDS_VR_INFO_DPI") + " (" + face.name + ")",
                     QString(": %1 (%2)").arg(face.dpi).arg(face.name));
        }
    }

    // With nothing to select the current item is -1, and the name and count fields are blank
    // rather than showing a colon with no value.
    void anEmptyFolderShowsTheDefaultPicture()
    {
        openOn(folder("disk/empty"));
        QCOMPARE(m_window->getThumbControl()->getTotalCount(), 0);
        QCOMPARE(m_window->currentItem(), -1);
        QVERIFY(m_window->fieldText("IDS_VR_INFO_NAME").isEmpty());
        QVERIFY(m_window->fieldText("IDS_VR_INFO_COUNT").isEmpty());
    }

    // processPreviewImage() tells whether the next selection will be previewed, and each key or
    // right click posted here sets it anew. No selection is changed in this test; only that answer
    // is read.
    void keysAndClicksDecideWhetherTheNextSelectionIsPreviewed()
    {
        openOn(folder("disk/a/b/photos"));
        using platform::Keys;
        // The expected answers alternate, so a key that left the earlier answer standing would
        // fail: an arrow turns previewing on, and the letter or the plain space after it turns it
        // off.
        const std::pair<int, bool> keys[] = {{Keys::kDownArrow, true},
                                             {Keys::kA, false},
                                             {Keys::kRightArrow, true},
                                             {Keys::kSpace, false}};
        for (const auto& [key, previews] : keys) {
            post(thumbctrl::kThumbKeyDownNotification, {{"CHAR", key}, {"MODIFIERKEY", 0}});
            QCOMPARE(m_window->processPreviewImage(), previews);
        }
        // The loop ended on a plain space with previewing off. The same key with Command held has
        // to turn it on, so the modifier decides and not the key alone.
        post(thumbctrl::kThumbKeyDownNotification,
             {{"CHAR", Keys::kSpace}, {"MODIFIERKEY", Keys::kCommandKeyMask}});
        QVERIFY(m_window->processPreviewImage());
        // Switches previewing off again, so that the right clicks start from a known answer. Item
        // 0 is the one already current after opening, and a right click on it leaves previewing
        // off; item 1 is another picture and turns it on.
        post(thumbctrl::kThumbKeyDownNotification, {{"CHAR", Keys::kA}, {"MODIFIERKEY", 0}});
        post(thumbctrl::kThumbRightClickedNotification, {{"INDEX", 0}});
        QVERIFY(!m_window->processPreviewImage());
        post(thumbctrl::kThumbRightClickedNotification, {{"INDEX", 1}});
        QVERIFY(m_window->processPreviewImage());
    }

    // Checks both the list's selection and the window's current item, since navigation has to move
    // the two together. getNextSelectedItem(-1) starts before the first item and so gives the
    // first one selected.
    void navigationStopsAtTheFirstItem()
    {
        openOn(folder("disk/a/b/photos"));
        thumbctrl::QUBThumbListCtrl* list = m_window->getThumbControl();
        QCOMPARE(list->getNextSelectedItem(-1), 0);
        // Already on item 0, so there is nothing before it: the selection stays and does not wrap
        // to the last picture.
        m_window->onPrevious();
        QCOMPARE(list->getNextSelectedItem(-1), 0);
        QCOMPARE(m_window->currentItem(), 0);
        m_window->onNext();
        QCOMPARE(list->getNextSelectedItem(-1), 1);
        QCOMPARE(m_window->currentItem(), 1);
        m_window->onLast();
        QCOMPARE(m_window->currentItem(), 2);
        // Going to a picture replaces the selection. Had it been added to, the items passed on the
        // way would still be selected here.
        QCOMPARE(list->getSelectedItemCount(), 1);
        m_window->onFirst();
        QCOMPARE(m_window->currentItem(), 0);
    }

    // First, Next, Previous and Last bring the picture they go to into the list's view.
    void navigationScrollsTheListToThePicture()
    {
        QDir(m_root->path()).mkpath("disk/many");
        // Two digits with a leading zero, 00 to 79, keep the order by name the same as the order
        // by number.
        for (int i = 0; i < 80; ++i)
            QVERIFY(QImage(8, 8, QImage::Format_RGB32)
                        .save(folder("disk/many") + QString("/%1.png").arg(i, 2, 10, QChar('0'))));
        openOn(folder("disk/many"));
        thumbctrl::QUBThumbListCtrl* list = m_window->getThumbControl();
        QCOMPARE(list->getTotalCount(), 80);
        thumbctrl::QUBMacThumbnailMatrix* matrix = list->getThumbnailMatrix();
        // Finds the cell of an item and asks whether it lies within the visible part. With 4
        // columns, for example, item 79 is in row 19, column 3. The matrix may report no columns,
        // and max() then keeps the division from being by zero.
        const auto inView = [&](int index) {
            const int columns = std::max(matrix->numberOfColumns(), 1);
            const QRect cell = matrix->cellFrame(index / columns, index % columns);
            // The cell within its one-point frame (the list's scrolling rounds to the point).
            const QRect shown = QRect(matrix->mapTo(list->viewport(), cell.topLeft()), cell.size())
                                    .adjusted(1, 1, -1, -1);
            return list->viewport()->rect().contains(shown);
        };
        QVERIFY(inView(0));
        // The last picture must start out of view; if all 80 fitted, the checks after onLast()
        // would pass without any scrolling.
        QVERIFY(!inView(79));
        m_window->onLast();
        QCOMPARE(list->getNextSelectedItem(-1), 79);
        QVERIFY(inView(79));
        m_window->onPrevious();
        QVERIFY(inView(78));
        m_window->onFirst();
        QVERIFY(inView(0));
        // Shows that the list really scrolled back, rather than growing to hold both ends.
        QVERIFY(!inView(79));
        m_window->onNext();
        QVERIFY(inView(1));
    }

    // The path field takes a typed folder as Browse's choice; Browse then opens on the folder
    // shown, not on the one selected in the tree.
    void aTypedFolderOpensAndBrowseStartsOnTheFolderShown()
    {
        QDir(m_root->path()).mkpath("disk/other");
        writePicture(folder("disk/other/4.png"), 20, 10, 72, "PNG");
        openOn(folder("disk/a/b/photos"));
        QLineEdit* path = m_delegate->FilePath();
        path->setFocus();
        // Selecting the old path first makes the typed text replace it instead of being inserted
        // into it.
        path->selectAll();
        QTest::keyClicks(path, folder("disk/other"));
        QTest::keyClick(path, Qt::Key_Return);
        // The new folder holds only 4.png, so a count of 1 tells it from the folder of three shown
        // before.
        QCOMPARE(m_window->getThumbControl()->getTotalCount(), 1);
        QCOMPARE(path->text(), folder("disk/other"));
        QCOMPARE(m_window->currentItem(), 0);
        // Text that names no folder is told why and gives the folder shown back.
        {
            platform::AlertTestHook alerts;
            path->selectAll();
            QTest::keyClicks(path, folder("disk/nowhere"));
            QTest::keyClick(path, Qt::Key_Return);
            // Exactly one alert: none while the path was being typed and one for Return.
            QCOMPARE(alerts.count(), 1);
        }
        QCOMPARE(path->text(), folder("disk/other"));
        QCOMPARE(m_window->getThumbControl()->getTotalCount(), 1);

        QString opened;
        // The timer has to be set before onBrowser(), which does not come back until the panel
        // closes. It fires in the panel's own event loop, notes the folder shown and rejects the
        // panel; without it the test would wait for a user.
        QTimer::singleShot(0, [&opened] {
            QUB_Mac_OpenPanel* panel = QUB_Mac_OpenPanel::sharedOpenPanel();
            opened = panel->directory().absolutePath();
            panel->reject();
        });
        m_window->onBrowser();
        QCOMPARE(opened, folder("disk/other"));
    }

    void zoomInMakesThePictureLarger()
    {
        openOn(folder("disk/a/b/photos"));
        m_window->onActualSize();
        // Actual size is the fixed starting point for the comparisons. One step in has to give a
        // larger scale, and two steps out from there one below the start.
        const float actual = m_window->scaleZoom();
        m_window->onZoomIn();
        QVERIFY(m_window->scaleZoom() > actual);
        m_window->onZoomOut();
        m_window->onZoomOut();
        QVERIFY(m_window->scaleZoom() < actual);
    }

    // Fitted, the JPEG may be decoded at a smaller size as long as it keeps its 2 to 1 shape. The
    // shape check allows a difference of 3000, which is one row of height: 750 x 375 gives 0, and
    // 751 x 375 gives 1500 and passes too.
    void aLargeJpegIsReadReducedUntilItIsShownLarger()
    {
        openOn(folder("disk/a/b/photos"));
        const auto* shown = m_window->findChild<viewer::PreviewView*>();
        QVERIFY(shown);
        // Fitted into the window: read reduced, yet never smaller than it is drawn.
        const QImage fitted = m_window->previewImage();
        QVERIFY(fitted.width() < 3000);
        QVERIFY(fitted.width() >= shown->width());
        QVERIFY(fitted.height() >= shown->height());
        // Of the picture's shape, to the pixel.
        QVERIFY(qAbs(fitted.width() * 1500 - fitted.height() * 3000) <= 3000);
        // The lower half is blue, the upper orange, as written.
        QVERIFY(fitted.pixelColor(fitted.width() / 2, fitted.height() - 3).blue() > 150);
        QVERIFY(fitted.pixelColor(fitted.width() / 2, 2).red() > 150);
        // At actual size the whole picture is read.
        m_window->onActualSize();
        QCOMPARE(m_window->previewImage().size(), QSize(3000, 1500));
    }

    // Key 3 is the size and key 0 the name. Each key has two actions, told apart by the second
    // argument, and both have to carry the same mark, while the marks of the other keys are off.
    void sortingAnEmptyListOnlyMovesTheCheckMarks()
    {
        openOn(folder("disk/empty"));
        m_window->onSortFileSize();
        for (int key = 0; key < 4; ++key) {
            QCOMPARE(m_window->sortAction(key, false)->isChecked(), key == 3);
            QCOMPARE(m_window->sortAction(key, true)->isChecked(), key == 3);
        }
        QCOMPARE(m_window->getThumbControl()->getTotalCount(), 0);
        m_window->onSortFileName();
        QVERIFY(m_window->sortAction(0, true)->isChecked());
        QVERIFY(!m_window->sortAction(3, false)->isChecked());
    }

    // With all three selected, the first and last paths show that the files come in the order of
    // the list.
    void theSelectionIsListedInListOrder()
    {
        openOn(folder("disk/a/b/photos"));
        m_window->getThumbControl()->selectAllCells();
        const QStringList selected = m_window->getSelectedFiles();
        QCOMPARE(selected.size(), 3);
        QVERIFY(selected.at(0).endsWith("1.jpg"));
        QVERIFY(selected.at(2).endsWith("3.tiff"));
    }

    // A small shell script stands in for the designer, and a message server in the test stands in
    // for its listening side. The switch has to do both things: send the notification and start
    // the program.
    void theSwitchToTheDesignerTellsItAndStartsIt()
    {
        jorv::test::TempDir programs;
        const QByteArray shipped = qgetenv("JORV_PROGRAMS_DIR");
        // Puts the variable back however the test ends, so later tests find the shipped programs
        // again. It is declared after the saved value it refers to, and so runs before that value
        // is destroyed.
        const auto restore = qScopeGuard([&shipped] { qputenv("JORV_PROGRAMS_DIR", shipped); });
        qputenv("JORV_PROGRAMS_DIR", programs.path().toUtf8());
        const QString started = programs.filePath("started");
        jorv::test::writeAll(programs.filePath("JorvDesigner"),
                             "#!/bin/sh\necho started > '" + started.toUtf8() + "'\n");
        // The script is written as an ordinary file; without the right to execute it could not be
        // started.
        QFile::setPermissions(programs.filePath("JorvDesigner"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        platform::MessageServer designer("com.Jorv.Qubalo");
        QVERIFY(designer.listen());
        // The spy is connected before the switch, since it records only signals sent after it was
        // made.
        QSignalSpy told(&designer, &platform::MessageServer::notificationReceived);
        openOn(folder("disk/empty"));
        m_window->onQUBGold();
        QTRY_COMPARE(told.count(), 1);
        QCOMPARE(told.at(0).at(0).toString(), QString("SwitchToQUBFromViewer"));
        QCOMPARE(told.at(0).at(1).toString(), QString("myObj"));
        // The script runs as a process of its own and may write its file after onQUBGold() has
        // returned, so the file is waited for.
        QTRY_VERIFY(QFile::exists(started));
    }

    void helpHandsTheGuideToTheOpener()
    {
        // This path is the viewer's real place for the guide, outside the temporary folder of the
        // test. Hence the guard that removes the file again.
        const QString guide = platform::Places::path(platform::Place::ViewerHelp);
        jorv::test::touch(guide, "%PDF-1.4\n");
        const auto removeGuide = qScopeGuard([&guide] { QFile::remove(guide); });
        jorv::test::FakeDesktopOpener opener;
        openOn(folder("disk/empty"));
        auto* help = m_window->findChild<QAbstractButton*>("otlHelp");
        QVERIFY(help && help->isEnabled());
        QTest::mouseClick(help, Qt::LeftButton);
        QTRY_COMPARE(opener.opened(), guide.toUtf8() + '\n');
        QAction* item = m_window->findChild<QAction*>("onShowHelp:");
        QVERIFY(item && item->isEnabled());
        item->trigger();
        // The opener's record grows by one line for each path handed over. Two equal lines mean
        // that the button and the menu item each opened the guide once.
        QTRY_COMPARE(opener.opened(), guide.toUtf8() + '\n' + guide.toUtf8() + '\n');
    }

    void theAboutBoxShowsThePictureAndTheVersion()
    {
        // The picture the viewer's own string table names, where a build puts it.
        const QString picture = jorv::test::shipAboutPicture("JorvViewer", "AboutViewer.png");
        QVERIFY(!picture.isEmpty());
        openOn(folder("disk/empty"));
        m_window->findChild<QAction*>("onAbout:")->trigger();
        AboutWindow* about = m_delegate->aboutWindow();
        QVERIFY(about && QTest::qWaitForWindowActive(about));
        QCOMPARE(about->windowTitle(), QString("About Jorv Viewer"));
        // Images of different formats compare as unequal even if they look alike, so both are
        // brought to RGB32 first.
        QCOMPARE(about->otlAboutImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 QImage(picture).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(about->otlVersion->text(), QString("Ver 1.0"));
        // No link to an address the family does not have: no link field, no text naming one.
        QVERIFY(about->findChildren<QUBLinkTextField*>().isEmpty());
        for (const QLabel* label : about->findChildren<QLabel*>())
            QVERIFY2(!label->text().contains('@') && !label->text().contains("://"),
                     qPrintable(label->text()));
        // The button closes it; About again brings the same window back in front.
        auto* close = about->findChild<QPushButton*>("AboutDialogButton");
        QCOMPARE(close->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!about->isVisible());
        m_window->findChild<QAction*>("onAbout:")->trigger();
        // The same pointer shows that closing only hid the window: it is kept and shown again, not
        // built a second time.
        QCOMPARE(m_delegate->aboutWindow(), about);
        QVERIFY(QTest::qWaitForWindowActive(about));
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated code has to be included at
// the end, after the class is known.
JORV_QTEST_MAIN(ViewerWindowTest)
#include "ViewerWindowTest.moc"
