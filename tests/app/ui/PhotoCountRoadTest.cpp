// The photos an album counts in the real designer: a template's empty frames show placeholder
// pictures, which are no photos of the user's, also once the template was taken back and given
// again; the open-album dialog says as many photos as the pages hold.
#include "AppPartFakes.h"
#include "NewAlbumChooser.h"
#include "PanelDriving.h"
#include "RealPagesFixture.h"

#include "albumsetup/CDlgOpenAlbum.h"

#include "QUBArchiving/CAlbumManager.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Alert.h"

#include <QFile>
#include <QLabel>

#include <algorithm>

using namespace jorv::test::designerui;

class PhotoCountRoadTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RealPagesFixture> m_designer;

    QUBController& controller() { return m_designer->controller(); }
    QUBDocument* page() { return dynamic_cast<QUBDocument*>(controller().getActiveDoc()); }

private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesignerAsInstalled());
    }
    void cleanup()
    {
        platform::AlertTestHook quiet(platform::Alert::AlternateReturn);
        m_designer.reset();
    }

    void emptyTemplateFramesAreNoPhotos()
    {
        NewAlbumChooser chooser(QStringLiteral("LandscapeA4"), QStringLiteral("Hard cover A4"),
                                QStringLiteral("20"));
        QVERIFY(m_designer->trigger(QStringLiteral("newDocument:")));
        QVERIFY(chooser.okPressed);
        QTRY_VERIFY(page() != nullptr);
        QVERIFY(replacePageWithTemplate(controller(), QStringLiteral("Two photos.xtp")));
        std::shared_ptr<CPaintPhoto> frame;
        for (const undo::PaintObjPtr& object : page()->getObjects())
            if (object->isPhotoOfType0() && !frame)
                frame = std::static_pointer_cast<CPaintPhoto>(object);
        QVERIFY(frame);
        QVERIFY(frame->isPlaceholder());

        // The template taken back and given again: the same empty frames.
        QVERIFY(m_designer->trigger(QStringLiteral("undoClicked:")));
        QVERIFY(m_designer->trigger(QStringLiteral("redoClicked:")));
        QVERIFY(std::find(page()->getObjects().begin(), page()->getObjects().end(), frame)
                != page()->getObjects().end());
        QCOMPARE(controller().album()->getNoOfUniquePhotosUsedInAlbum(), 0);

        // Saved elsewhere and looked at in the open-album dialog.
        jorv::test::TempDir elsewhere;
        controller().informationParts().savePanel
            = std::make_shared<jorv::test::FakeAlbumSavePanel>(elsewhere.path() + "/Frames.xlb");
        QVERIFY(m_designer->trigger(QStringLiteral("onFileSave:")));
        QVERIFY(QFile::exists(elsewhere.path() + "/Frames.xlb"));
        QString photos;
        QString name;
        whenShown<CDlgOpenAlbum>([&](CDlgOpenAlbum& dialog) {
            name = dialog.findChild<QLabel*>("txtName")->text();
            photos = dialog.findChild<QLabel*>("txtPhotos")->text();
            dialog.reject();
        });
        platform::AlertTestHook yes(platform::Alert::DefaultReturn);
        QVERIFY(m_designer->trigger(QStringLiteral("onOpenAlbumMenuClick:")));
        QCOMPARE(name, QStringLiteral("Frames.xlb"));
        QCOMPARE(photos, QStringLiteral("0"));
    }
};

JORV_QTEST_MAIN(PhotoCountRoadTest)
#include "PhotoCountRoadTest.moc"
