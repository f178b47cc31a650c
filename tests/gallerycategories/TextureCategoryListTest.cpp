// The category list as the fill-effect dialog's texture page gets it: installed as the page's
// list maker, listing the texture categories, selecting and telling its handler.
#include "QStringPrinter.h"
#include "TestEnvironment.h"
#include "fakes/GalleryCategoriesFakes.h"

#include "gallery/categories/TextureCategoryList.h"

#include "settings/CCategoryInfoGrp.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace jorv::test::categories;

namespace {

// Sets up a textures group with two categories, Wood and Stone, whose folders really exist, and
// installs the maker of the list. The host is a member, so its settings are ready when SetUp runs.
class TextureCategoryListTest : public testing::Test {
protected:
    void SetUp() override
    {
        gallerycategories::installTextureCategoryList();
        CCategoryInfoGrp& textures = *host->settings().getCategoryGrp(CAppInfo::kTextures);
        for (const char* name : {"Wood", "Stone"}) {
            ASSERT_TRUE(QDir(folders.path()).mkdir(name));
            textures.insertCatInfo(
                std::make_unique<CCategoryInfo>(name, folders.filePath(name), "*.JPG"));
        }
    }
    // The installed maker is replaced by an empty one, so it does not stay behind for tests that
    // run afterwards.
    void TearDown() override { FillDialogServices::installCategoryListMaker({}); }

    InstalledCategoryHost host;
    jorv::test::TempDir folders;
};

} // namespace

TEST_F(TextureCategoryListTest, ListsTheTextureCategoriesAndTellsItsHandler)
{
    const std::unique_ptr<ITextureCategoryList> list = FillDialogServices::makeCategoryList();
    // The page sees just the interface, so the cast checks that the installed maker supplied this
    // class and not some other list.
    ASSERT_NE(dynamic_cast<gallerycategories::TextureCategoryList*>(list.get()), nullptr);
    int changes = 0;
    list->onSelectionChange([&changes] { ++changes; });
    list->set_nThumbMode(7);
    list->populateDrawerFromSerialize();
    EXPECT_EQ(host->kind, CAppInfo::kTextures);
    // The count is one more than the two categories. Filling tells the handler exactly once and
    // leaves nothing selected.
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(list->selectedItemIndex(), -1);
    list->setSelectedByIndex(1);
    EXPECT_EQ(list->selectedItemIndex(), 1);
    EXPECT_EQ(list->selectedItemText(), QString("Stone"));
}

TEST_F(TextureCategoryListTest, ThePageThatTakesTheListOwnsIt)
{
    // The page is declared first and so destroyed last. A QPointer turns null when its widget is
    // deleted, which lets the test see each widget's fate after its list is gone.
    QWidget page;
    QPointer<QWidget> taken;
    QPointer<QWidget> left;
    {
        const std::unique_ptr<ITextureCategoryList> list = FillDialogServices::makeCategoryList();
        taken = list->widget();
        ASSERT_TRUE(taken);
        // Giving the widget a parent hands over its ownership: it must outlive the list object
        // that made it, while the widget of the other list, which got no parent, goes with its
        // list.
        taken->setParent(&page);
        const std::unique_ptr<ITextureCategoryList> other = FillDialogServices::makeCategoryList();
        left = other->widget();
        ASSERT_TRUE(left);
    }
    EXPECT_TRUE(taken);
    EXPECT_FALSE(left);
}
