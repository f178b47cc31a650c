// Work lands on the page the user sees, in the real designer on the offscreen screen: a new album
// leafed with ">" to its first spread while the window system activates the page window left
// behind (late, as a desktop's window manager may), then a background and a clipart placed by
// double click, a clipart dragged onto the page and a template applied to the page; once saved,
// only the spread's page file changed. The rulers count from the middle of the spread shown and
// from the corner of a single page, however the page was shown.
#include "AppPartFakes.h"
#include "NewAlbumChooser.h"
#include "PanelDriving.h"
#include "RealPagesFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ThumbDrops.h"

#include "gallery/QUBGallery.h"
#include "gallery/QUBGalleryController.h"
#include "gallery/QUBTemplateController.h"
#include "gallery/categories/CSelectableMatrix.h"
#include "gallery/categories/CuFolderListBox.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/CAlbumManager.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"

#include <QDrag>
#include <QLineEdit>

using namespace jorv::test::designerui;
using jorv::test::thumbdrops::dropAtScreen;
using thumbctrl::QUBMacThumbnailMatrix;

class ShownPageRoadTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RealPagesFixture> m_designer;

    QUBController& controller() { return m_designer->controller(); }
    QUBGalleryController& gallery() { return galleryOf(controller()); }
    QUBGallery& galleryView() { return *dynamic_cast<QUBGallery*>(&gallery().dlgGallery()); }
    CAlbumManager& album() { return *controller().album(); }
    QUBDocument* shown() { return dynamic_cast<QUBDocument*>(controller().getActiveDoc()); }
    QUBDocument* pageAt(int index) { return QUBDocument::fromPage(album().getDocPtr(index)); }
    QUBMacThumbnailMatrix* thumbnails() { return galleryView().thumbList()->getThumbnailMatrix(); }

    QString pageCounter()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* field = window->findChild<QLineEdit*>("m_BTMPARENT_BTN_EDIT_DISP"))
                return field->text();
        return {};
    }

    // The gallery's kind (its button) and its first category, as the user clicks them; the
    // index of the thumbnail of the file name.
    int showFirstCategory(const char* kindButton, const QString& fileName)
    {
        QTest::mouseClick(gallery().button(QString::fromLatin1(kindButton)), Qt::LeftButton);
        auto* categories = qobject_cast<CuFolderListBox*>(galleryView().categoryList());
        QTest::mouseClick(categories->getCategoryListMatrix(), Qt::LeftButton, {}, QPoint(5, 9));
        int index = -1;
        (void)QTest::qWaitFor([&] {
            QStringList names;
            for (const QString& path : galleryView().itemPaths())
                names << QFileInfo(path).fileName();
            index = int(names.indexOf(fileName));
            return index >= 0;
        });
        return index;
    }
    QPoint thumbnailPoint(int index)
    {
        const int columns = thumbnails()->numberOfColumns();
        return thumbnails()->cellFrame(index / columns, index % columns).center();
    }
    void doubleClick(int index) { doubleClickThumbnail(*thumbnails(), index); }
    // The thumbnail dragged out of the list and dropped at the screen point, delivered to the
    // window the platform finds there.
    bool dragThumbnail(int index, QPoint global)
    {
        bool dropped = false;
        QUBMacThumbnailMatrix::setDragRunnerForTesting(
            [&](QDrag& drag) { dropped = dropAtScreen(drag.mimeData(), global); });
        const QPoint from = thumbnailPoint(index);
        QTest::mousePress(thumbnails(), Qt::LeftButton, {}, from);
        QTest::mouseMove(thumbnails(), from + QPoint(0, -40));
        QUBMacThumbnailMatrix::setDragRunnerForTesting(nullptr);
        QTest::mouseRelease(thumbnails(), Qt::LeftButton, {}, from + QPoint(0, -40));
        return dropped;
    }
    // The names of the photo and clipart files on the page.
    static QStringList picturesOf(const QUBDocument& page)
    {
        QStringList files;
        for (const undo::PaintObjPtr& object : page.getObjects())
            if (object->isPhoto())
                files << QFileInfo(object->getPhotoFileName()).fileName();
        return files;
    }

private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        m_designer->withShippedContent = true;
        QVERIFY(m_designer->startDesigner(1, [this](QUBController& designer) {
            m_designer->linkShippedConfiguration();
            // Save leaves the new album where it was made.
            designer.informationParts().savePanel
                = std::make_shared<jorv::test::FakeAlbumSavePanel>();
            for (const char* name : {"H.jpg", "V.jpg"})
                QFile::link(jorv::test::resourcesPath(name),
                            m_designer->programs() + QLatin1Char('/') + name);
        }));
    }
    void cleanup()
    {
        QUBMacThumbnailMatrix::setDragRunnerForTesting(nullptr);
        m_designer.reset();
    }

    void workLandsOnTheSpreadShownAfterLeafing()
    {
        NewAlbumChooser chooser(QStringLiteral("LandscapeA4"), QStringLiteral("Hard cover A4"),
                                QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        QTRY_VERIFY(shown() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(m_designer->pageView()->window()));

        // ">" twice: page 1, then the spread of pages 2 and 3.
        QUBuBitmapButton* next = gallery().button(QStringLiteral("btmParentButtonRight"));
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(album().getIndex(shown()), 1);
        QWidget* pageOneWindow = pageview::viewOf(shown())->window();
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(album().getIndex(shown()), 2);
        QUBDocument* spread = shown();
        QVERIFY(QTest::qWaitForWindowExposed(pageview::viewOf(spread)->window()));

        // The window system activates the page window left behind, now and once more late
        // (an activation queued before that window went out of sight).
        pageOneWindow->activateWindow();
        QEvent late(QEvent::WindowActivate);
        QApplication::sendEvent(pageOneWindow, &late);
        QTest::qWait(50);
        QCOMPARE(shown(), spread);
        QCOMPARE(pageCounter(), QStringLiteral("2-3/20"));
        QCOMPARE(controller().currentAlbIdx(), 2);
        // Only the page the user sees has a window on the screen.
        QVERIFY(!pageOneWindow->isVisible());
        QVERIFY(pageview::viewOf(spread)->window()->isVisible());

        QStringList before;
        for (int i = 0; i < 4; ++i)
            before << jorv::test::readAll(album().getActiveAlbumPage(i)->pageFilePath()).toHex();

        // A background and a clipart by double click, a clipart by drag.
        doubleClick(showFirstCategory("btmParentButtonTexture", QStringLiteral("Dunes.jpg")));
        QTRY_COMPARE(spread->canvasData()->getFillType(), 2);
        doubleClick(showFirstCategory("btmParentButtonClipart", QStringLiteral("Balloons.png")));
        QTRY_COMPARE(picturesOf(*spread), QStringList{"Balloons.png"});
        const platform::Rect canvas = pageview::viewOf(spread)->getBgRect(*spread);
        const platform::Point target{canvas.x() + canvas.width() / 4, canvas.mid().y};
        const int star = showFirstCategory("btmParentButtonClipart",
                                           QStringLiteral("GoldStar.png"));
        QVERIFY(dragThumbnail(
            star, m_designer->pageView()->mapToGlobal(m_designer->widgetPoint(target))));
        QTRY_COMPARE(picturesOf(*spread), (QStringList{"Balloons.png", "GoldStar.png"}));
        QCOMPARE(shown(), spread);
        QCOMPARE(pageAt(1)->getObjects().size(), std::size_t(0));

        // A template applied to this page replaces the spread's content.
        QVERIFY(replacePageWithTemplate(controller(), QStringLiteral("Two photos.xtp")));
        QTRY_VERIFY(!picturesOf(*pageAt(2)).contains(QStringLiteral("Balloons.png")));
        QVERIFY(!pageAt(2)->getObjects().empty());

        // Saved, only the spread's page file changed.
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSave:")));
        for (int i = 0; i < 4; ++i) {
            const QByteArray now
                = jorv::test::readAll(album().getActiveAlbumPage(i)->pageFilePath()).toHex();
            QVERIFY2((now != before[i]) == (i == 2), qPrintable(QString::number(i)));
        }
    }

    void theRulersCountFromASpreadsMiddleAndASinglePagesCornerHoweverShown()
    {
        NewAlbumChooser chooser(QStringLiteral("LandscapeA4"), QStringLiteral("Hard cover A4"),
                                QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        QTRY_VERIFY(shown() != nullptr);
        const auto fromCentre = [this] {
            return controller().settings().m_LastRuler.bl0FromCenter != 0;
        };
        QVERIFY(fromCentre());
        // Leafed with ">": the first single page, then a spread.
        QUBuBitmapButton* next = gallery().button(QStringLiteral("btmParentButtonRight"));
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(album().getIndex(shown()), 1);
        QVERIFY(!fromCentre());
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_COMPARE(album().getIndex(shown()), 2);
        QVERIFY(fromCentre());
        // The cover, shown again with "<" from the single page.
        QUBuBitmapButton* previous = gallery().button(QStringLiteral("btmParentButtonLeft"));
        QTest::mouseClick(previous, Qt::LeftButton);
        QTRY_COMPARE(album().getIndex(shown()), 1);
        QVERIFY(!fromCentre());
        QTest::mouseClick(previous, Qt::LeftButton);
        QTRY_COMPARE(album().getIndex(shown()), 0);
        QVERIFY(fromCentre());
    }
};

JORV_QTEST_MAIN(ShownPageRoadTest)
#include "ShownPageRoadTest.moc"
