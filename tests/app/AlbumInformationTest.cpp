// The album and image information panels, the album size and the page's photo details.
#include "HeadlessController.h"
#include "ResolutionPhotos.h"
#include "fakes/AppFakes.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Resizing sets the length without writing content. The helper returns void because the ASSERT
// macros can be used only in such functions.
void writeBytes(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

} // namespace

class AlbumInformation : public jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows> {
protected:
    void SetUp() override
    {
        jorv::test::HeadlessControllerTest<jorv::test::FakePageWindows>::SetUp();
        // A fatal failure in the base SetUp() ends only that function, so without this check the
        // lines below would go on with a controller that may not be ready.
        if (HasFatalFailure())
            return;
        // The lambda keeps its own shared pointer to the list, taken now. The cases must therefore
        // clear the list, not replace it, or the panel and the checks would look at different
        // lists.
        controller().informationParts().makeProjectInfoPanel = [shown = projectInfo] {
            return std::make_unique<jorv::test::FakeProjectInfoPanel>(shown);
        };
        controller().informationParts().makeImageInfoPanel = [shown = imageInfo] {
            return std::make_unique<jorv::test::FakeImageInfoPanel>(shown);
        };
    }
    std::shared_ptr<QStringList> projectInfo = std::make_shared<QStringList>();
    std::shared_ptr<QStringList> imageInfo = std::make_shared<QStringList>();
    jorv::test::TempDir folder;
};

TEST_F(AlbumInformation, TheSizeCountsPageAndSideFilesInDecimalMegabytes)
{
    QDir().mkpath(folder.path() + "/Trip/sub");
    writeBytes(folder.path() + "/Trip/Page001.xpg", 3000000);
    writeBytes(folder.path() + "/Trip/Page001.xbi", 2500000);
    // Other extensions, other cases and sub-folders do not count.
    writeBytes(folder.path() + "/Trip/Page002.XPG", 9000000);
    // Each file that must not count has 9 MB, so a single one let in would lift the result from 5
    // to 14.
    writeBytes(folder.path() + "/Trip/notes.txt", 9000000);
    writeBytes(folder.path() + "/Trip/sub/Page003.xpg", 9000000);
    // 3,000,000 + 2,500,000 bytes are 5.5 MB, and the fraction is dropped, not rounded up.
    EXPECT_EQ(QUBController::calculateAlbumSize(folder.path(), "Trip"), 5u);
    EXPECT_EQ(QUBController::calculateAlbumSize(folder.path(), "Missing"), 0u);
    // The name ".." would lead out of the album's folder to its parent; it counts as 0, as a
    // missing album does.
    EXPECT_EQ(QUBController::calculateAlbumSize(folder.path(), ".."), 0u);
    EXPECT_EQ(QUBController::getFileSize(nullptr), 0.0);
}

TEST_F(AlbumInformation, AlbumsBeyondFourGigabytesAreNotCutShort)
{
    QDir().mkpath(folder.path() + "/Big");
    // Sparse files: sizes without the bytes.
    writeBytes(folder.path() + "/Big/Page001.xpg", 3000000000LL);
    // Each file alone is beyond a signed 32-bit number, and the sum of 6,000,000,000 is beyond an
    // unsigned one, where it would wrap to 1,705,032,704 and show as 1705.
    writeBytes(folder.path() + "/Big/Page002.xpg", 3000000000LL);
    // This sum also tells the units apart: 6,000,000,000 bytes are 6000 decimal megabytes but only
    // about 5722 of 1,048,576 bytes.
    EXPECT_EQ(QUBController::calculateAlbumSize(folder.path(), "Big"), 6000u);
}

TEST_F(AlbumInformation, TheAlbumPanelShowsTheAlbumsFacts)
{
    auto album = std::make_unique<CAlbumManager>();
    album->setProjPath(folder.path());
    album->setProjName("Trip");
    album->setNoOfPages(12);
    album->setAlbumType("Panorama");
    album->setDescription("30 X 20 (cm) Landscape");
    album->setDPI(300);
    album->addToFileList("/p/a.jpg", true);
    album->addToFileList("/p/b.jpg", true);
    // The repeated path must not raise the photo count, so the panel is expected to show 2 for
    // three entries.
    album->addToFileList("/p/a.jpg", true);
    QDir().mkpath(folder.path() + "/Trip");
    writeBytes(folder.path() + "/Trip/Page001.xpg", 3000000);
    writeBytes(folder.path() + "/Trip/Page001.xbi", 2500000);
    // The controller takes over the album here and the local pointer is empty afterwards, so
    // everything is set on it before.
    controller().setAlbumData(std::move(album));
    controller().onViewProjectInfo();
    // The dimension text is worked out by the controller's own function, so this checks that the
    // panel gets that text, not how it is worded.
    EXPECT_EQ(*projectInfo,
              QStringList({"Trip", folder.path(), "12", "Panorama", "2", "5  MB",
                           QUBController::calculateDimension("30 X 20 (cm) Landscape"), "300"}));
}

TEST_F(AlbumInformation, TheImagePanelDescribesTheLastSelectedPhoto)
{
    jorv::test::FakeDocument* document = pages->addDocument();
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString path = folder.path() + "/photo.png";
    ASSERT_TRUE(picture.save(path, "PNG"));
    CPaintPhoto photo({0, 0, 64, 48});
    photo.setPhotoFileName(path);
    // The selection holds the photo's address, so a later change of its file name reaches the next
    // call without selecting it again.
    pages->view(document)->selected = {&photo};
    controller().onClkImageInformation();
    ASSERT_EQ(imageInfo->size(), 3);
    EXPECT_EQ(imageInfo->at(0), path);
    EXPECT_TRUE(imageInfo->at(1).startsWith("64 X 48")) << imageInfo->at(1).toStdString();
    // Only the form of the resolution is checked for this PNG, since the test sets none on the
    // picture; exact numbers follow with the JPEG.
    EXPECT_TRUE(imageInfo->at(2).contains("  X  ")) << imageInfo->at(2).toStdString();

    // A JPEG's resolution is the one its file states, whatever its unit (the load carries none).
    imageInfo->clear();
    const QString jpeg = jorv::test::photoAtDpi(folder.path() + "/photo.jpg", 300);
    ASSERT_FALSE(jpeg.isEmpty());
    photo.setPhotoFileName(jpeg);
    controller().onClkImageInformation();
    ASSERT_EQ(imageInfo->size(), 3);
    EXPECT_EQ(imageInfo->at(2), QString("300  X  300"));

    // A photo whose file does not load leaves the panel closed.
    imageInfo->clear();
    photo.setPhotoFileName(folder.path() + "/missing.png");
    controller().onClkImageInformation();
    EXPECT_TRUE(imageInfo->isEmpty());
}

// Every program shows a resolution alike: a photo that stores none, in whatever format, with the
// one resolution that stands for none; a TIFF of 300 x 300 without a unit as 300.
TEST_F(AlbumInformation, TheImagePanelShowsEachResolutionAsEveryProgramShowsIt)
{
    jorv::test::FakeDocument* document = pages->addDocument();
    CPaintPhoto photo({0, 0, 40, 30});
    pages->view(document)->selected = {&photo};
    for (const jorv::test::ShownResolution& face : jorv::test::resolutionFaces(folder.path())) {
        // Adds the face's name to a failure message, as all rounds of the loop share the same
        // checks.
        SCOPED_TRACE(face.name.toStdString());
        ASSERT_FALSE(face.path.isEmpty());
        imageInfo->clear();
        photo.setPhotoFileName(face.path);
        controller().onClkImageInformation();
        ASSERT_EQ(imageInfo->size(), 3);
        // One arg() fills both places of %1, so a dpi of 300 gives "300  X  300"; the width and
        // height resolutions are expected to be equal.
        EXPECT_EQ(imageInfo->at(2), QString("%1  X  %1").arg(face.dpi));
    }
}

TEST_F(AlbumInformation, PhotoDetailsCountPhotosAndDistinctPaths)
{
    QUBDocument document;
    // Three photos with two different paths: the repeated a.jpg counts as a photo but adds no
    // second path. The test creates no files there, as only the names matter.
    for (const char* name : {"/p/a.jpg", "/p/b.jpg", "/p/a.jpg"}) {
        auto photo = std::make_shared<CPaintPhoto>(platform::Rect{0, 0, 10, 10});
        photo->setPhotoFileName(name);
        document.Add(photo, false);
    }
    QUBController::PageInfo info;
    controller().findPhotoDetailsOfPage(&document, info);
    EXPECT_EQ(info.photoCount, 3);
    EXPECT_EQ(info.distinctPhotoCount, 2);
    EXPECT_EQ(info.photoPaths, QStringList({"/p/a.jpg", "/p/b.jpg"}));
}
