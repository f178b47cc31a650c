// Work lands on the page the user sees, in the real designer on the offscreen screen: a new album
// leafed with ">" to its first spread while the window system activates the page window left
// behind (late, as a desktop's window manager may), then a background and a clipart placed by
// double click, a clipart dragged onto the page and a template applied to the page; once saved,
// only the spread's page file changed. A spread with a texture behind one page and a plain colour
// behind the other, read back and saved unchanged, keeps its bytes. The rulers count from the
// middle of the spread shown and from the corner of a single page, however the page was shown.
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
#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintText.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/PageRoute.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"

#include <QDrag>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>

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
    // A photo of 1800 x 1200 pixels, a gradient from blue to yellow, written as JPEG.
    static bool gradientPhoto(const QString& path)
    {
        QImage picture(1800, 1200, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, picture.width(), picture.height());
        gradient.setColorAt(0, QColor(30, 90, 200));
        gradient.setColorAt(1, QColor(250, 200, 40));
        painter.fillRect(picture.rect(), gradient);
        painter.end();
        return picture.save(path, "JPG", 90);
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

    // A spread made in the designer (a texture behind the left page from the gallery, a plain
    // colour behind the right one, a photo on each page, a text and a text block), drawn in its
    // window and saved, is read back and saved unchanged: the same bytes, thumbnail and side file
    // too.
    void aSpreadReadBackAndSavedUnchangedKeepsItsBytes()
    {
        NewAlbumChooser chooser(QStringLiteral("LandscapeA4"), QStringLiteral("Hard cover A4"),
                                QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        QTRY_VERIFY(shown() != nullptr);
        QUBuBitmapButton* next = gallery().button(QStringLiteral("btmParentButtonRight"));
        for (int index : {1, 2}) {
            QTest::mouseClick(next, Qt::LeftButton);
            QTRY_COMPARE(album().getIndex(shown()), index);
        }
        QUBDocument* spread = shown();
        QUBDrawView* view = m_designer->pageView();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));

        templatesOf(controller()).onPagePositionClk(CCanvasData::kLeftPage);
        doubleClick(showFirstCategory("btmParentButtonTexture", QStringLiteral("Dunes.jpg")));
        QTRY_COMPARE(spread->canvasData()->getFillType(), 2);
        templatesOf(controller()).onPagePositionClk(CCanvasData::kRightPage);
        const std::shared_ptr<CCanvasData> canvas = spread->getCanvasData();
        canvas->setPatternTypeForFill(IFillPattern::kSolid);
        canvas->setPatternArgumentForFill(platform::Color(0.8, 0.3, 0.2, 1.0));
        canvas->setShapeModifiedFlag(true);
        templatesOf(controller()).onPagePositionClk(CCanvasData::kBothPages);
        const QString photo = m_designer->programs() + QStringLiteral("/Beach.jpg");
        QVERIFY(gradientPhoto(photo));
        QVERIFY(view->creatPlacePhoto(photo, QStringLiteral("Photo"), {-2000, -300}));
        QVERIFY(view->creatPlacePhoto(photo, QStringLiteral("Photo"), {1500, 200}));
        auto text = std::make_shared<CPaintText>(platform::Rect(0, 0, 0, 0));
        text->setTextString(QStringLiteral("Summer"));
        text->m_fFontSize = 36.0f;
        text->setPosition(platform::Rect(-2500, 900, text->textLen(), text->maxHeight(view)));
        text->setBaseRect(text->getPosition());
        auto block = std::make_shared<CPaintMultiLineText>(platform::Rect(0, 0, 1000, 1000));
        block->setBaseRect(block->getPosition());
        block->setTextString(QStringLiteral("Two weeks\nof sun\nand sand"));
        spread->Add(text, false);
        spread->Add(block, false);
        spread->updateChangeCount(platform::ChangeDone);
        view->update();
        QTest::qWait(100);
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSave:")));

        const QString path = album().getActiveAlbumPage(2)->pageFilePath();
        QUBDocument reopened;
        QVERIFY(reopened.onOpenDocument(path));
        const QString again = path + QStringLiteral(".again.xpg");
        QVERIFY(reopened.onSaveDocument(again));
        QCOMPARE(jorv::test::readAll(again), jorv::test::readAll(path));
        QCOMPARE(jorv::test::readAll(QUBDocument::sideFilePath(again)),
                 jorv::test::readAll(QUBDocument::sideFilePath(path)));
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
