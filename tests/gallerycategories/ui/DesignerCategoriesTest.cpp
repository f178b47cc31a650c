// The designer's category lists, installed as the designer's start does before it builds its
// panels: the gallery view and the big gallery window list the categories of the controller's own
// settings object with "New" last, a category whose folder is gone stays, and the lists share the
// controller's content kind and gallery window.
#include "ArrangementTestMain.h"
#include "DesignerFixture.h"

#include "gallery/QUBBigGalleryController.h"
#include "gallery/QUBGallery.h"
#include "gallery/QUBGalleryController.h"
#include "gallery/categories/CuFolderListBox.h"
#include "gallery/categories/DesignerCategories.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include "pageview/PageViewServices.h"
#include "panels/dialogs/FillDialogServices.h"
#include "settings/CCategoryInfoGrp.h"

#include "platform/Strings.h"

#include <QDir>

using jorv::test::designerui::DesignerFixture;

class DesignerCategoriesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DesignerFixture> designer;
    std::unique_ptr<jorv::test::TempDir> folders;
    CAppInfo* settingsObject = nullptr;

    QUBGalleryController& gallery() const
    {
        return *dynamic_cast<QUBGalleryController*>(designer->controller().parts().gallery.get());
    }
    static QStringList itemsOf(const QWidget* widget)
    {
        const auto* list = qobject_cast<const CuFolderListBox*>(widget);
        QStringList items;
        for (int index = 0; list && index < list->count(); ++index)
            items << list->itemAtIndex(index);
        return items;
    }
    // A category of the group in the controller's settings, over a folder made for it.
    QString addCategory(int group, const QString& name)
    {
        const QString path = folders->filePath(name);
        QDir().mkpath(path);
        settingsObject->getCategoryGrp(group)->insertCatInfo(name, path, QStringLiteral("*.*"),
                                                             true, false);
        return path;
    }

private slots:
    void init()
    {
        folders = std::make_unique<jorv::test::TempDir>();
        designer = std::make_unique<DesignerFixture>();
        gallerycategories::installDesignerCategories(
            [this] { return settingsObject; },
            [] {
                const IGalleryPanel* panel = PageViewServices::gallery();
                return panel ? panel->viewMode() : 0;
            });
        QVERIFY(designer->start());
        settingsObject = &designer->controller().settings();
    }
    void cleanup()
    {
        gallerycategories::uninstallDesignerCategories();
        settingsObject = nullptr;
        designer.reset();
        folders.reset();
    }

    void galleryViewListsTheControllersPhotoCategories()
    {
        addCategory(CAppInfo::kPhotos, QStringLiteral("Holiday"));
        addCategory(CAppInfo::kPhotos, QStringLiteral("Family"));
        const QString gone = addCategory(CAppInfo::kPhotos, QStringLiteral("Trips"));
        QDir(gone).removeRecursively();
        auto* view = dynamic_cast<QUBGallery*>(&gallery().dlgGallery());
        QVERIFY(view);
        QVERIFY(qobject_cast<CuFolderListBox*>(view->categoryList()));
        gallery().btnPhotoClk();
        QCOMPARE(itemsOf(view->categoryList()),
                 (QStringList{"Holiday", "Family", "Trips", platform::Strings::localized("New")}));
        // The category whose folder is gone (renamed, say) stays in the controller's own group.
        QVERIFY(settingsObject->getCategoryGrp(CAppInfo::kPhotos)->getCatInfoFromName("Trips"));
        QCOMPARE(gallerycategories::CategoryServices::host().thumbOpenMode(), CAppInfo::kPhotos);

        // Chosen, it shows no pictures.
        view->setSelectedByIndex(2);
        view->onSelchangeLstcategory();
        QCOMPARE(view->thumbList()->getTotalCount(), 0);
    }

    void bigWindowListsTheControllersFrameCategories()
    {
        addCategory(CAppInfo::kFrames, QStringLiteral("Gold"));
        designer->controller().settings().setPrefrenceInfo(QStringLiteral("Last Library"), 3);
        gallery().onShowBigGallery();
        QCOMPARE(gallerycategories::CategoryServices::host().galleryType(),
                 int(gallerycategories::kBigGallery));
        auto* big = dynamic_cast<QUBBigGalleryController*>(&gallery().bigGallery());
        QVERIFY(big);
        QCOMPARE(itemsOf(big->lists().categoryList()),
                 (QStringList{"Gold", platform::Strings::localized("New")}));
        QCOMPARE(FillDialogServices::host().thumbOpenMode(), CAppInfo::kFrames);
        QCOMPARE(gallerycategories::CategoryServices::host().thumbOpenMode(), CAppInfo::kFrames);
        gallery().onShowSmallGallery();
        QCOMPARE(gallerycategories::CategoryServices::host().galleryType(),
                 int(gallerycategories::kSmallGallery));
    }
};

JORV_QTEST_MAIN_1280(DesignerCategoriesTest)
#include "DesignerCategoriesTest.moc"
