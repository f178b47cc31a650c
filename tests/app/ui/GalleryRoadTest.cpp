// The gallery's main road in the real designer on the offscreen screen: a new album, a template
// with two photo placeholders put on its open page through the template panel, the photos
// category chosen in the gallery, two photos double-clicked into the placeholders in order, a
// third one clicked and added, and one undo that takes back only the Add.
#include "NewAlbumChooser.h"
#include "PanelDriving.h"
#include "RealPagesFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "gallery/QUBGallery.h"
#include "gallery/QUBGalleryController.h"
#include "gallery/QUBTemplateController.h"
#include "gallery/categories/CSelectableMatrix.h"
#include "gallery/categories/CuFolderListBox.h"
#include "gallery/categories/DesignerCategories.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "settings/CAppInfo.h"
#include "settings/CCategoryInfoGrp.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Places.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>

using jorv::test::designerui::NewAlbumChooser;
using jorv::test::designerui::photoFilesOf;
using jorv::test::designerui::RealPagesFixture;

class GalleryRoadTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<jorv::test::TempDir> m_photos;
    std::unique_ptr<RealPagesFixture> m_designer;
    CAppInfo* m_settings = nullptr;

    QUBController& controller() { return m_designer->controller(); }
    QUBGalleryController& gallery()
    {
        return *dynamic_cast<QUBGalleryController*>(controller().parts().gallery.get());
    }
    QUBGallery& galleryView() { return *dynamic_cast<QUBGallery*>(&gallery().dlgGallery()); }
    QUBTemplateController& templates()
    {
        return *dynamic_cast<QUBTemplateController*>(controller().parts().templates.get());
    }
    QUBDocument* page() { return dynamic_cast<QUBDocument*>(controller().getActiveDoc()); }

    // A template of the page's size with two photo frames showing the designer's placeholder,
    // the left one first, in the template category.
    void writeTwoFrameTemplate(const QString& name, platform::Size size)
    {
        const QString category = platform::Places::path(platform::Place::Templates)
            + QStringLiteral("/Layouts");
        QVERIFY(QDir().mkpath(category));
        QUBDocument document;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize(size);
        canvas->setDPI(300);
        document.setCanvasData(canvas);
        const QString placeholder = m_designer->programs() + QStringLiteral("/H.jpg");
        const double w = size.width, h = size.height;
        for (double left : {-0.4 * w, 0.1 * w}) {
            auto frame = std::make_shared<CPaintPhoto>(
                platform::Rect(left, -0.2 * h, 0.3 * w, 0.3 * h));
            frame->setPhotoFileName(placeholder);
            document.Add(frame, false);
        }
        QVERIFY(QUBArchiver().archivePage(category + '/' + name, &document.archiveDocument()));
    }

    // The click point of the gallery's thumbnail of the item.
    QPoint thumbnailPoint(int index)
    {
        const int columns = thumbnails()->numberOfColumns();
        return thumbnails()->cellFrame(index / columns, index % columns).center();
    }
    thumbctrl::QUBMacThumbnailMatrix* thumbnails()
    {
        return galleryView().thumbList()->getThumbnailMatrix();
    }

    void doubleClick(int index)
    {
        jorv::test::designerui::doubleClickThumbnail(*thumbnails(), index);
    }

private slots:
    void init()
    {
        m_photos = std::make_unique<jorv::test::TempDir>();
        const std::pair<const char*, Qt::GlobalColor> pictures[] = {
            {"beach.jpg", Qt::darkCyan}, {"forest.jpg", Qt::darkGreen}, {"sunset.jpg", Qt::red}};
        for (const auto& [name, colour] : pictures) {
            QImage picture(90, 60, QImage::Format_RGB32);
            picture.fill(colour);
            QVERIFY(picture.save(m_photos->filePath(QString::fromLatin1(name)), "JPEG"));
        }
        m_designer = std::make_unique<RealPagesFixture>();
        // The designer reads the configuration it ships, with its pictures and placeholders.
        QVERIFY(m_designer->startDesigner(1, [this](QUBController& designer) {
            for (const char* name :
                 {"AlbumConfiguration.txt", "config_files", "BarCode", "H.jpg", "V.jpg"})
                QFile::link(jorv::test::resourcesPath(name),
                            m_designer->programs() + QLatin1Char('/') + name);
            m_settings = &designer.settings();
            m_settings->getCategoryGrp(CAppInfo::kPhotos)
                ->insertCatInfo(QStringLiteral("Holiday"), m_photos->path(), QStringLiteral("*.*"),
                                true, false);
        }));
    }
    void cleanup()
    {
        m_designer.reset();
        m_settings = nullptr;
        m_photos.reset();
    }

    void photosGoIntoTheTemplatesPlaceholdersAndOneUndoTakesBackTheAdd()
    {
        // File > New Album opens the cover.
        NewAlbumChooser chooser(QStringLiteral("Square30"), QStringLiteral("Hard cover"),
                                QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        QTRY_VERIFY(m_designer->pageView() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(m_designer->pageView()->window()));
        QUBDocument* cover = page();
        QVERIFY(cover);
        QVERIFY(cover->getObjects().empty());

        // The template with two placeholders replaces the empty page.
        writeTwoFrameTemplate(QStringLiteral("TwoPhotos.xtp"),
                              cover->canvasData()->getCanvasSize());
        templates().fillFolderData();
        thumbctrl::QUBThumbListCtrl& templateList = *templates().thumbListControl();
        QTRY_COMPARE(templateList.getTotalCount(), 1);
        templateList.selectItem(0, 0, true);
        QUBuBitmapButton* replace = templates().button(QStringLiteral("otl_BTN_REPLACE"));
        QVERIFY(replace->isEnabled());
        QTest::mouseClick(replace, Qt::LeftButton);
        QCOMPARE(photoFilesOf(*cover), (QStringList{"H.jpg", "H.jpg"}));

        // The photos button, then the category, as the user clicks them.
        QTest::mouseClick(gallery().button(QStringLiteral("btmParentButtonPhoto")), Qt::LeftButton);
        auto* categories = qobject_cast<CuFolderListBox*>(galleryView().categoryList());
        QVERIFY(categories);
        QCOMPARE(categories->itemAtIndex(0), QStringLiteral("Holiday"));
        QTest::mouseClick(categories->getCategoryListMatrix(), Qt::LeftButton, {}, QPoint(5, 9));
        QCOMPARE(categories->selectedItemIndex(), 0);
        QTRY_COMPARE(galleryView().thumbList()->getTotalCount(), 3);
        QStringList shown;
        for (const QString& path : galleryView().itemPaths())
            shown << QFileInfo(path).fileName();
        const int beach = int(shown.indexOf("beach.jpg"));
        const int forest = int(shown.indexOf("forest.jpg"));
        const int sunset = int(shown.indexOf("sunset.jpg"));
        QVERIFY(beach >= 0 && forest >= 0 && sunset >= 0);

        // Each double click fills the next placeholder, one undo step each.
        const std::size_t objects = cover->getObjects().size();
        doubleClick(forest);
        QTRY_COMPARE(photoFilesOf(*cover), (QStringList{"forest.jpg", "H.jpg"}));
        doubleClick(beach);
        QTRY_COMPARE(photoFilesOf(*cover), (QStringList{"forest.jpg", "beach.jpg"}));
        QCOMPARE(cover->getObjects().size(), objects);
        for (const undo::PaintObjPtr& object : cover->getObjects())
            QCOMPARE(QFileInfo(object->getPhotoFileName()).absolutePath(),
                     QFileInfo(m_photos->path()).absoluteFilePath());

        // A click on the third photo chooses only it; Add places it as a new photo.
        QTest::mouseClick(thumbnails(), Qt::LeftButton, {}, thumbnailPoint(sunset));
        QCOMPARE(galleryView().chosenItems(), (std::vector<int>{sunset}));
        QUBuBitmapButton* add = gallery().button(QStringLiteral("btmParentButtonAdd"));
        QVERIFY(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(photoFilesOf(*cover), (QStringList{"forest.jpg", "beach.jpg", "sunset.jpg"}));
        QVERIFY(m_designer->pageView()->isVisible());

        // Edit > Undo takes back the Add and nothing before it.
        QVERIFY(m_designer->trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(photoFilesOf(*cover), (QStringList{"forest.jpg", "beach.jpg"}));

        // Saved, the page file names the two photos and not the undone one.
        cover->onFileSave();
        const QByteArray saved = jorv::test::readAll(
            controller().album()->getActiveAlbumPage(0)->pageFilePath());
        QVERIFY(saved.contains("forest.jpg"));
        QVERIFY(saved.contains("beach.jpg"));
        QVERIFY(!saved.contains("sunset.jpg"));
    }
};

JORV_QTEST_MAIN(GalleryRoadTest)
#include "GalleryRoadTest.moc"
