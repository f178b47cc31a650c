// Photos dragged onto the page in the real designer on the offscreen screen: a thumbnail dragged
// out of the gallery and dropped on the page, and picture files dragged from a file manager (a
// list of file addresses), each delivered to the window under the drop point as the platform's
// drag manager delivers it. A file that only looks like a picture is not placed, and the user is
// told.
#include "NewAlbumChooser.h"
#include "RealPagesFixture.h"
#include "TestEnvironment.h"
#include "ThumbDrops.h"

#include "gallery/QUBGallery.h"
#include "gallery/QUBGalleryController.h"
#include "gallery/categories/CSelectableMatrix.h"
#include "gallery/categories/CuFolderListBox.h"

#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"
#include "settings/CAppInfo.h"
#include "settings/CCategoryInfoGrp.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"

#include <QDrag>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QUrl>

using jorv::test::designerui::NewAlbumChooser;
using jorv::test::designerui::photoFilesOf;
using jorv::test::designerui::RealPagesFixture;
using jorv::test::thumbdrops::dropAtScreen;
using thumbctrl::QUBMacThumbnailMatrix;

class GalleryDragTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<jorv::test::TempDir> m_photos;
    std::unique_ptr<RealPagesFixture> m_designer;

    QUBController& controller() { return m_designer->controller(); }
    QUBGalleryController& gallery()
    {
        return *dynamic_cast<QUBGalleryController*>(controller().parts().gallery.get());
    }
    QUBGallery& galleryView() { return *dynamic_cast<QUBGallery*>(&gallery().dlgGallery()); }
    QUBDocument* page() { return dynamic_cast<QUBDocument*>(controller().getActiveDoc()); }
    QUBMacThumbnailMatrix* thumbnails() { return galleryView().thumbList()->getThumbnailMatrix(); }

    QPoint thumbnailPoint(int index)
    {
        const int columns = thumbnails()->numberOfColumns();
        return thumbnails()->cellFrame(index / columns, index % columns).center();
    }
    // The screen point of a page point.
    QPoint screenPoint(const platform::Point& onPage)
    {
        return m_designer->pageView()->mapToGlobal(m_designer->widgetPoint(onPage));
    }

    // A new album through File > New Album, its cover open and shown.
    void newAlbum()
    {
        NewAlbumChooser chooser(QStringLiteral("Square30"), QStringLiteral("Hard cover"),
                                QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        QTRY_VERIFY(m_designer->pageView() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(m_designer->pageView()->window()));
        QVERIFY(page() && page()->getObjects().empty());
    }

    // The photos button and the "Holiday" category, as the user clicks them; the thumbnails'
    // file names in list order.
    QStringList showHolidayPhotos()
    {
        QTest::mouseClick(gallery().button(QStringLiteral("btmParentButtonPhoto")), Qt::LeftButton);
        auto* categories = qobject_cast<CuFolderListBox*>(galleryView().categoryList());
        QTest::mouseClick(categories->getCategoryListMatrix(), Qt::LeftButton, {}, QPoint(5, 9));
        QStringList shown;
        if (!QTest::qWaitFor([this] { return galleryView().thumbList()->getTotalCount() == 4; }))
            return shown;
        for (const QString& path : galleryView().itemPaths())
            shown << QFileInfo(path).fileName();
        return shown;
    }

    // Presses on the thumbnail and moves the mouse out of the list with the button held; the
    // drag that starts ends at the screen point. True when the drag started and was dropped.
    bool dragThumbnail(int index, QPoint global)
    {
        bool dropped = false;
        bool started = false;
        QUBMacThumbnailMatrix::setDragRunnerForTesting([&](QDrag& drag) {
            started = true;
            dropped = dropAtScreen(drag.mimeData(), global);
        });
        const QPoint from = thumbnailPoint(index);
        QTest::mousePress(thumbnails(), Qt::LeftButton, {}, from);
        QTest::mouseMove(thumbnails(), from + QPoint(0, -40));
        QUBMacThumbnailMatrix::setDragRunnerForTesting(nullptr);
        QTest::mouseRelease(thumbnails(), Qt::LeftButton, {}, from + QPoint(0, -40));
        return started && dropped;
    }

private slots:
    void init()
    {
        m_photos = std::make_unique<jorv::test::TempDir>();
        const std::pair<const char*, Qt::GlobalColor> pictures[] = {
            {"beach.jpg", Qt::darkCyan}, {"forest.jpg", Qt::darkGreen}, {"sunset.jpg", Qt::red}};
        // Photo sized: the photo keeps the corner the drag image (100 screen points) had at the
        // drop, so the drop point lies inside a photo only when it is that large on the screen.
        for (const auto& [name, colour] : pictures) {
            QImage picture(2400, 1600, QImage::Format_RGB32);
            picture.fill(colour);
            QVERIFY(picture.save(m_photos->filePath(QString::fromLatin1(name)), "JPEG"));
        }
        // A text file that only looks like a picture by its name.
        QFile notes(m_photos->filePath(QStringLiteral("notes.jpg")));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("a shopping list, not a photo\n");
        notes.close();
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner(1, [this](QUBController& designer) {
            for (const char* name :
                 {"AlbumConfiguration.txt", "config_files", "BarCode", "H.jpg", "V.jpg"})
                QFile::link(jorv::test::resourcesPath(name),
                            m_designer->programs() + QLatin1Char('/') + name);
            // The category an earlier test of this run made is kept with its folder gone: this
            // test's own replaces it.
            CCategoryInfoGrp& photos = *designer.settings().getCategoryGrp(CAppInfo::kPhotos);
            photos.delCatInfoFromName(QStringLiteral("Holiday"));
            photos.insertCatInfo(QStringLiteral("Holiday"), m_photos->path(), QStringLiteral("*.*"),
                                 true, false);
        }));
    }
    void cleanup()
    {
        QUBMacThumbnailMatrix::setDragRunnerForTesting(nullptr);
        m_designer.reset();
        m_photos.reset();
    }

    void aThumbnailDraggedOntoThePageIsPlacedWhereItWasDropped()
    {
        newAlbum();
        const QStringList shown = showHolidayPhotos();
        const int forest = int(shown.indexOf("forest.jpg"));
        QVERIFY2(forest >= 0, qPrintable(shown.join(' ')));

        // Dropped onto the left half of the cover, the photo lands there, as one undo step.
        const platform::Rect canvas = m_designer->pageView()->getBgRect(*page());
        const platform::Point target{canvas.x() + canvas.width() / 4, canvas.mid().y};
        QVERIFY(dragThumbnail(forest, screenPoint(target)));
        QTRY_COMPARE(photoFilesOf(*page()), QStringList{"forest.jpg"});
        const platform::Rect placed = page()->getObjects().front()->getPosition();
        QVERIFY2(placed.containsPoint(target),
                 qPrintable(QString("%1 %2 %3 %4")
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())));
        QCOMPARE(galleryView().getSelectedItemCount(), 0);

        // A drag dropped back onto the gallery puts nothing on the page.
        // The offscreen screen keeps no order among windows and finds the page window first
        // wherever the two overlap: the page window ends above the gallery here, as on a desktop.
        // What the list does with its own thumbnail is its affair.
        QWidget* pageWindow = m_designer->pageView()->window();
        const int galleryTop = thumbnails()->window()->frameGeometry().top();
        pageWindow->resize(pageWindow->width(), galleryTop - pageWindow->geometry().top() - 40);
        QTRY_VERIFY(
            !pageWindow->frameGeometry().intersects(thumbnails()->window()->frameGeometry()));
        dragThumbnail(forest, thumbnails()->mapToGlobal(thumbnailPoint(forest)));
        QCOMPARE(photoFilesOf(*page()), QStringList{"forest.jpg"});

        QVERIFY(m_designer->trigger(QStringLiteral("undoClicked:")));
        QVERIFY(page()->getObjects().empty());
    }

    // A photo dragged onto the page, then the next page opened: each page that becomes the main
    // one has the windows arranged anew and the gallery refresh its category; its thumbnails stay
    // on the screen meanwhile instead of giving way to placeholders.
    void theGallerysThumbnailsStayWhileThePagesChange()
    {
        newAlbum();
        const QStringList shown = showHolidayPhotos();
        QTRY_VERIFY(!galleryView().thumbList()->isWorkerThreadRunning());
        const int sunset = int(shown.indexOf("sunset.jpg"));
        const QImage picture = galleryView().thumbList()->imageAt(sunset);
        QVERIFY(picture != galleryView().thumbList()->placeholder());
        const auto cellPicture = [this](int index) {
            const int columns = thumbnails()->numberOfColumns();
            return thumbnails()->cellAtRow(index / columns, index % columns)->image();
        };
        QVERIFY(
            dragThumbnail(sunset, screenPoint(m_designer->pageView()->getBgRect(*page()).mid())));
        QTRY_COMPARE(photoFilesOf(*page()), QStringList{"sunset.jpg"});
        QUBDocument* cover = page();
        QTest::mouseClick(gallery().button(QStringLiteral("btmParentButtonRight")), Qt::LeftButton);
        QTRY_VERIFY(page() && page() != cover);
        QCOMPARE(galleryView().thumbList()->imageAt(sunset), picture);
        QCOMPARE(cellPicture(sunset), picture);
        QTRY_VERIFY(!galleryView().thumbList()->isWorkerThreadRunning());
        QCOMPARE(cellPicture(sunset), picture);
    }

    void aThumbnailOfAFileThatIsNoPictureIsNotPlacedAndTheUserIsTold()
    {
        newAlbum();
        const QStringList shown = showHolidayPhotos();
        const int notes = int(shown.indexOf("notes.jpg"));
        QVERIFY2(notes >= 0, qPrintable(shown.join(' ')));
        platform::AlertTestHook alerts;
        QVERIFY(dragThumbnail(notes, screenPoint(platform::Point{0, 0})));
        QTRY_COMPARE(alerts.count(), 1);
        QVERIFY(alerts.records()[0].text.contains("notes.jpg"));
        QVERIFY(page()->getObjects().empty());
    }

    void pictureFilesFromAFileManagerArePlacedAndOtherFilesRefused()
    {
        newAlbum();
        const platform::Point centre = m_designer->pageView()->getBgRect(*page()).mid();

        // A file manager offers files as a list of file addresses.
        QMimeData text;
        text.setUrls({QUrl::fromLocalFile(m_photos->filePath(QStringLiteral("../list.txt")))});
        QVERIFY(!dropAtScreen(&text, screenPoint(centre)));

        platform::AlertTestHook alerts;
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile(m_photos->filePath(QStringLiteral("beach.jpg"))),
                       QUrl::fromLocalFile(m_photos->filePath(QStringLiteral("notes.jpg"))),
                       QUrl::fromLocalFile(m_photos->filePath(QStringLiteral("sunset.jpg")))});
        QVERIFY(dropAtScreen(&files, screenPoint(centre)));
        QCOMPARE(photoFilesOf(*page()), (QStringList{"beach.jpg", "sunset.jpg"}));
        QVERIFY(page()->getObjects().front()->getPosition().containsPoint(centre));
        QCOMPARE(alerts.count(), 1);
        QVERIFY(alerts.records()[0].text.contains("notes.jpg"));

        // A single photo dropped onto a photo of the page replaces its picture.
        QMimeData forest;
        forest.setUrls({QUrl::fromLocalFile(m_photos->filePath(QStringLiteral("forest.jpg")))});
        // The beach photo's upper left corner: the sunset lies over its lower right.
        const platform::Rect beach = page()->getObjects().front()->getPosition();
        const platform::Point onBeach{beach.x() + 5, beach.maxY() - 5};
        QVERIFY(dropAtScreen(&forest, screenPoint(onBeach)));
        QCOMPARE(photoFilesOf(*page()), (QStringList{"forest.jpg", "sunset.jpg"}));
    }
};

JORV_QTEST_MAIN(GalleryDragTest)
#include "GalleryDragTest.moc"
