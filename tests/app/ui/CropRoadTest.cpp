// A photo cropped in the real designer on the offscreen screen: the gallery's crop button on a
// template's photo, the crop frame made smaller, Return; the photo shows the frame's part, Undo
// and Redo take the crop back and give it again, and the information panel is shown afterwards
// only when it was shown as crop mode began. The gallery's lower panel keeps its pictures through
// crop mode, however it begins and ends, and a double click in crop mode touches none of the
// page's shapes that crop mode hides.
#include "NewAlbumChooser.h"
#include "PanelDriving.h"
#include "RealPagesFixture.h"
#include "TestEnvironment.h"
#include "ThumbDrops.h"

#include "gallery/QUBGalleryController.h"
#include "gallery/QUBTemplateController.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/document/QUBDocument.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "platform/Alert.h"

using namespace jorv::test::designerui;

class CropRoadTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RealPagesFixture> m_designer;
    // The user's pictures, kept until the designer has closed the pages that show them.
    std::unique_ptr<jorv::test::TempDir> m_pictures;

    QUBController& controller() { return m_designer->controller(); }
    QUBGalleryController& gallery() { return galleryOf(controller()); }
    QUBDocument* page() { return dynamic_cast<QUBDocument*>(controller().getActiveDoc()); }
    // Equal as the page keeps rectangles, in single precision.
    static bool sameRect(const platform::Rect& a, const platform::Rect& b)
    {
        return qFuzzyCompare(float(a.x()), float(b.x()))
            && qFuzzyCompare(float(a.y()), float(b.y()))
            && qFuzzyCompare(float(a.width()), float(b.width()))
            && qFuzzyCompare(float(a.height()), float(b.height()));
    }

    // A new album whose cover holds the template's photos; the first photo.
    std::shared_ptr<CPaintPhoto> coverWithTemplatePhotos()
    {
        NewAlbumChooser chooser(QStringLiteral("LandscapeA4"), QStringLiteral("Hard cover A4"),
                                QStringLiteral("20"));
        if (!m_designer->trigger(QStringLiteral("newDocument:")) || !chooser.okPressed
            || !QTest::qWaitFor([this] { return page() != nullptr; }))
            return nullptr;
        if (!replacePageWithTemplate(controller(), QStringLiteral("Two photos.xtp")))
            return nullptr;
        for (const undo::PaintObjPtr& object : page()->getObjects())
            if (object->isPhotoOfType0())
                return std::static_pointer_cast<CPaintPhoto>(object);
        return nullptr;
    }

    // The first photo of the page, a picture of the user's dropped onto it from a file manager.
    std::shared_ptr<CPaintPhoto> userPhotoInTheFrame(const QString& picture)
    {
        const auto placeholder = coverWithTemplatePhotos();
        if (!placeholder)
            return nullptr;
        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(picture)});
        const QPoint onIt = m_designer->pageView()->mapToGlobal(
            m_designer->widgetPoint(placeholder->getPosition().mid()));
        if (!jorv::test::thumbdrops::dropAtScreen(&file, onIt))
            return nullptr;
        for (const undo::PaintObjPtr& object : page()->getObjects())
            if (object->isPhotoOfType0() && object->getPhotoFileName() == picture)
                return std::static_pointer_cast<CPaintPhoto>(object);
        return nullptr;
    }

    // The photo alone selected, the crop button, the frame made smaller, Return; the frame.
    platform::Rect cropWithTheGallery(const std::shared_ptr<CPaintPhoto>& photo)
    {
        QUBDrawView& view = *m_designer->pageView();
        view.select(photo, false);
        QTest::mouseClick(gallery().button(QStringLiteral("btmParentButtonCrop")), Qt::LeftButton);
        if (page()->getEditMode() != QUBDocument::kCropMode)
            return {};
        const platform::Rect frame = page()->m_CropRect->getPosition();
        const platform::Rect smaller{frame.x() + frame.width() / 4, frame.y() + frame.height() / 4,
                                     frame.width() / 2, frame.height() / 2};
        view.onSelectCropInCrop();
        page()->m_CropRect->setPosition(smaller);
        QTest::keyClick(&view, Qt::Key_Return);
        return smaller;
    }

private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesignerAsInstalled());
    }
    void cleanup()
    {
        m_designer.reset();
        m_pictures.reset();
    }

    void theCropShowsTheFramesPartAndUndoRedoTakeItBackAndGiveIt()
    {
        const auto photo = coverWithTemplatePhotos();
        QVERIFY(photo);
        const platform::Rect before = photo->getPosition();
        QVERIFY(!controller().flagOpen());
        const platform::Rect frame = cropWithTheGallery(photo);
        QCOMPARE(page()->getEditMode(), int(QUBDocument::kNormalMode));
        QVERIFY(sameRect(photo->getPosition(), frame));
        const platform::Rect visible = photo->getShapeRect();
        QVERIFY(visible.width() > 0 && visible.height() > 0);
        // The panel was not shown when crop mode began: it stays so.
        QVERIFY(!controller().flagOpen());

        QVERIFY(m_designer->trigger(QStringLiteral("undoClicked:")));
        QCOMPARE(photo->getPosition(), before);
        QVERIFY(m_designer->trigger(QStringLiteral("redoClicked:")));
        QVERIFY(sameRect(photo->getPosition(), frame));
        QCOMPARE(photo->getShapeRect(), visible);
    }

    void theInformationPanelShownAsCropBeganComesBack()
    {
        const auto photo = coverWithTemplatePhotos();
        QVERIFY(photo);
        m_designer->pageView()->select(photo, false);
        QVERIFY(m_designer->trigger(QStringLiteral("onViewInfoWindowONOFF:")));
        QVERIFY(controller().flagOpen());
        cropWithTheGallery(photo);
        QCOMPARE(page()->getEditMode(), int(QUBDocument::kNormalMode));
        QVERIFY(controller().flagOpen());
    }

    // The roads into and out of crop mode a user takes, with the photo's picture dragged inside
    // its frame and the frame and the photo chosen from the page's menu in between: the lower
    // panel shows the gallery's pictures throughout and afterwards, never the colour balance.
    void theLowerPanelKeepsTheGalleryThroughCropMode_data()
    {
        QTest::addColumn<QString>("enter");
        QTest::addColumn<int>("answer");
        QTest::addRow("the crop button, the crop applied")
            << QStringLiteral("btmParentButtonCrop") << int(platform::Alert::DefaultReturn);
        QTest::addRow("Object > Crop, the crop not applied")
            << QStringLiteral("onCropMenuClk:") << int(platform::Alert::AlternateReturn);
    }
    void theLowerPanelKeepsTheGalleryThroughCropMode()
    {
        QFETCH(QString, enter);
        QFETCH(int, answer);
        platform::AlertTestHook unexpected(platform::Alert::AlternateReturn);
        m_pictures = std::make_unique<jorv::test::TempDir>();
        const auto photo = userPhotoInTheFrame(
            plainPhotoAt(m_pictures->filePath(QStringLiteral("sea.jpg")), Qt::blue));
        QVERIFY(photo);
        QUBDrawView& view = *m_designer->pageView();
        const QPoint onPhoto = m_designer->widgetPoint(photo->getPosition().mid());
        QTest::mouseClick(&view, Qt::LeftButton, {}, onPhoto);
        using View = QUBGalleryController::ChildView;
        QVERIFY(gallery().isChildVisible(View::Gallery));

        QUBuBitmapButton* crop = gallery().button(QStringLiteral("btmParentButtonCrop"));
        if (enter.endsWith(QLatin1Char(':')))
            QVERIFY(m_designer->trigger(enter));
        else
            QTest::mouseClick(crop, Qt::LeftButton);
        QCOMPARE(page()->getEditMode(), int(QUBDocument::kCropMode));
        QVERIFY(gallery().isChildVisible(View::Gallery));
        const platform::Point from = photo->getPosition().mid();
        const QPoint to = m_designer->widgetPoint({from.x + 40, from.y + 20});
        QTest::mousePress(&view, Qt::LeftButton, {}, m_designer->widgetPoint(from));
        QTest::mouseMove(&view, to);
        QTest::mouseRelease(&view, Qt::LeftButton, {}, to);
        QVERIFY(gallery().isChildVisible(View::Gallery));
        view.onSelectCropInCrop();
        QVERIFY(gallery().isChildVisible(View::Gallery));
        view.onSelectPhotoInCrop();
        QVERIFY(gallery().isChildVisible(View::Gallery));
        {
            platform::AlertTestHook question(answer);
            QTest::mouseClick(crop, Qt::LeftButton);
        }
        QCOMPARE(page()->getEditMode(), int(QUBDocument::kNormalMode));
        QVERIFY(gallery().isChildVisible(View::Gallery));
        {
            platform::AlertTestHook quiet(platform::Alert::AlternateReturn);
            QTest::mouseClick(&view, Qt::LeftButton, {}, onPhoto);
        }
        QVERIFY(gallery().isChildVisible(View::Gallery));
        QCOMPARE(unexpected.count(), 0);
    }

    // A shape of the page, hidden while the photo beside it is cropped, double-clicked in crop
    // mode: it stays where it was and as it was, and choosing the photo afterwards shows the
    // gallery's pictures, not the shapes box or the colour balance.
    void aDoubleClickInCropModeLeavesThePagesShapesAlone()
    {
        platform::AlertTestHook unexpected(platform::Alert::AlternateReturn);
        m_pictures = std::make_unique<jorv::test::TempDir>();
        const auto photo = userPhotoInTheFrame(
            plainPhotoAt(m_pictures->filePath(QStringLiteral("sea.jpg")), Qt::blue));
        QVERIFY(photo);
        // A small rectangle at the far end of the template's other photo frame.
        const platform::Rect taken = photo->getPosition();
        platform::Rect other;
        for (const undo::PaintObjPtr& object : page()->getObjects())
            if (object->isPhotoOfType0() && object != photo)
                other = object->getPosition();
        QVERIFY(other.width() > 0 && other.height() > 0);
        const bool right = other.mid().x > taken.mid().x;
        const double width = other.width() / 5;
        const platform::Rect drawn{right ? other.x() + other.width() - width : other.x(), other.y(),
                                   width, other.height() / 5};
        const auto shape = std::make_shared<CPaintShape>(drawn, false);
        page()->Add(shape, false);
        const platform::Rect place = shape->getPosition();
        const int opacity = shape->getIntPropertyValue(EffectProperty::Opacity);

        QUBDrawView& view = *m_designer->pageView();
        const QPoint onPhoto = m_designer->widgetPoint(taken.mid());
        QTest::mouseClick(&view, Qt::LeftButton, {}, onPhoto);
        using View = QUBGalleryController::ChildView;
        QVERIFY(gallery().isChildVisible(View::Gallery));
        QTest::mouseClick(gallery().button(QStringLiteral("btmParentButtonCrop")), Qt::LeftButton);
        QCOMPARE(page()->getEditMode(), int(QUBDocument::kCropMode));
        QTest::mouseDClick(&view, Qt::LeftButton, {}, m_designer->widgetPoint(drawn.mid()));
        QCOMPARE(page()->getEditMode(), int(QUBDocument::kCropMode));
        QTest::keyClick(&view, Qt::Key_Return);
        QCOMPARE(page()->getEditMode(), int(QUBDocument::kNormalMode));
        QCOMPARE(shape->getPosition(), place);
        QCOMPARE(shape->getIntPropertyValue(EffectProperty::Opacity), opacity);

        QTest::mouseClick(&view, Qt::LeftButton, {}, onPhoto);
        QCOMPARE(view.selection().size(), std::size_t(1));
        QVERIFY(view.selection().front() == photo);
        QVERIFY(gallery().isChildVisible(View::Gallery));
        QCOMPARE(unexpected.count(), 0);
    }
};

JORV_QTEST_MAIN(CropRoadTest)
#include "CropRoadTest.moc"
