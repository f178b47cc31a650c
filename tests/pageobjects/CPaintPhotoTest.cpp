// Photo objects: loading at full resolution and from the working copy, cropping, the rotation
// before crop, placeholder fitting, panning, the crop-mode overlay and the archive.
#include "PageObjectFakes.h"
#include "PageObjectTestSupport.h"

#include "pageobjects/CPaintPhoto.h"

#include "effects/services/CExportDetails.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/BitmapContext.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace P = EffectProperty;
using platform::Point;
using platform::Rect;

namespace {

// A controller whose folder of the programs is a test folder (for the placeholders).
class FolderController : public jorv::test::FakeController {
public:
    QString getApplicationPath() override { return folder; }
    QString folder;
};

// A page view that records the undo entries and answers the covering crop.
class UndoView : public jorv::test::FakeView {
public:
    // The zoom-undo counter of a view at rest: a pan records no undo step until a test lowers it.
    UndoView() { undoRedo = 5; }
    void pushLastActionNumbers(int count) override { pushed.push_back(count); }
    void setLastEditAction(int actionId, CPaintObj&) override { actions.push_back(actionId); }
    void doLastAction() override { ++done; }
    std::optional<Rect> getShapeRectToCoverCropArea(const CPaintObj&) override { return cover; }

    std::vector<int> pushed;
    std::vector<int> actions;
    int done = 0;
    std::optional<Rect> cover;
};

// A picture whose colour says in which 300-pixel block (of the picture as shown) a pixel lies:
// red 80 x column block, green 80 x row block.
QString blockPicture(const jorv::test::TempDir& dir, const QString& name, int w, int h, int block)
{
    QImage image(w, h, QImage::Format_RGB888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(
                x, y, QColor(std::min(255, 80 * (x / block)), std::min(255, 80 * (y / block)), 40));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

QString plainPicture(const jorv::test::TempDir& dir, const QString& name, int w, int h,
                     QColor colour)
{
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(colour);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path));
    return path;
}

using jorv::test::pixel;

// A photo as panning sees it: a 3000 x 2000 picture cropped to (1000, 500, 1500, 1000) in a
// 300 x 200 frame.
std::unique_ptr<CPaintPhoto> pannedPhoto()
{
    auto photo = std::make_unique<CPaintPhoto>(Rect(0, 0, 300, 200));
    photo->m_structImgInfo.m_nImageSize = {3000, 2000};
    photo->setShapeRect({1000, 500, 1500, 1000});
    photo->m_iShape = 1;
    return photo;
}

using jorv::test::encode;

} // namespace

class CPaintPhotoTest : public ::testing::Test {
protected:
    jorv::test::pobjfakes::Installed fakes;
    jorv::test::TempDir dir;
};

TEST_F(CPaintPhotoTest, NewPhotosAreEmpty)
{
    const CPaintPhoto photo(Rect(10, 20, 300, 200));
    EXPECT_EQ(photo.getPosition(), Rect(10, 20, 300, 200));
    EXPECT_EQ(photo.getBaseRect(), Rect(10, 20, 300, 200));
    EXPECT_EQ(photo.getShapeRect(), Rect());
    EXPECT_EQ(photo.getPhotoFileName(), "");
    EXPECT_EQ(photo.m_iShape, 0);
    EXPECT_EQ(photo.getHandleCount(), 9);
    CPaintPhoto clipArt;
    clipArt.m_nPaintImg = CPaintPhoto::kClipArt;
    EXPECT_EQ(clipArt.getHandleCount(), 8);
}

TEST_F(CPaintPhotoTest, ZeroCropShowsTheWholePicture)
{
    CPaintPhoto photo(Rect(0, 0, 300, 200));
    photo.setPhotoFileName(plainPicture(dir, "whole.png", 300, 200, Qt::darkCyan));
    ASSERT_TRUE(photo.getBitmap(1, nullptr, 8));
    EXPECT_TRUE(photo.m_bExportImg);
    ASSERT_TRUE(photo.getBmpImage());
    EXPECT_EQ(photo.getBmpImage()->pixelsWide(), 300);
    EXPECT_EQ(photo.getShapeRect(), Rect(0, 0, 300, 200));
    EXPECT_EQ(photo.m_structImgInfo.m_nImageSize, (platform::Size{300, 200}));
    EXPECT_FALSE(photo.isPhotoCropped());

    // On screen: the working copy, a third of the picture; sizes stay in full-resolution pixels.
    CPaintPhoto screen(Rect(0, 0, 300, 200));
    screen.setPhotoFileName(plainPicture(dir, "screen.png", 900, 600, Qt::darkCyan));
    ASSERT_TRUE(screen.getBitmap(0, nullptr, 8));
    EXPECT_FALSE(screen.m_bExportImg);
    EXPECT_EQ(screen.getBmpImage()->pixelsWide(), 300);
    EXPECT_EQ(screen.getShapeRect(), Rect(0, 0, 900, 600));
    EXPECT_FALSE(screen.isPhotoCropped());
}

TEST_F(CPaintPhotoTest, WorkingCopyIsCroppedByTheCacheFactor)
{
    CPaintPhoto photo(Rect(0, 0, 200, 200));
    photo.setPhotoFileName(blockPicture(dir, "blocks.png", 1800, 1200, 300));
    ASSERT_EQ(g_ExportDetails.GetWorkingBitmapFactor(photo.getPhotoFileName()), 3);
    photo.setShapeRect({300, 300, 600, 600});
    photo.m_iShape = 1;
    ASSERT_TRUE(photo.getBitmap(0, nullptr, 8));
    const QUBMacCMBitmap* bitmap = photo.getBmpImage();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixelsWide(), 200);
    EXPECT_EQ(bitmap->pixelsHigh(), 200);
    // Columns 100..299 of the working copy: blocks 1 and 2.
    EXPECT_NEAR(pixel(*bitmap, 2, 100)[0], 80, 3);
    EXPECT_NEAR(pixel(*bitmap, 197, 100)[0], 160, 3);
    EXPECT_TRUE(photo.isPhotoCropped());
}

TEST_F(CPaintPhotoTest, CropWiderThanThePictureIsTransparentAround)
{
    CPaintPhoto photo(Rect(0, 0, 400, 200));
    photo.setPhotoFileName(plainPicture(dir, "narrow.png", 300, 200, Qt::red));
    photo.setShapeRect({-50, 0, 400, 200});
    photo.m_iShape = 1;
    ASSERT_TRUE(photo.getBitmap(1, nullptr, 8));
    const QUBMacCMBitmap* bitmap = photo.getBmpImage();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixelsWide(), 400);
    EXPECT_EQ(bitmap->pixelsHigh(), 200);
    EXPECT_EQ(pixel(*bitmap, 10, 100)[3], 0);
    EXPECT_EQ(pixel(*bitmap, 60, 100), (std::array<int, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(*bitmap, 360, 100)[3], 0);
    EXPECT_EQ(photo.m_iShape, 1);

    // A crop covering exactly the picture is no crop.
    photo.setShapeRect({0, 0, 300, 200});
    ASSERT_TRUE(photo.getBitmap(1, nullptr, 8));
    EXPECT_EQ(photo.m_iShape, 0);

    // A crop wholly outside the picture shows the whole picture.
    photo.setShapeRect({500, 0, 100, 100});
    photo.m_iShape = 1;
    ASSERT_TRUE(photo.getBitmap(1, nullptr, 8));
    EXPECT_EQ(photo.getBmpImage()->pixelsWide(), 300);
    EXPECT_FALSE(photo.cropPhotoBitmap());
}

// A crop of the picture's own size moved inside it (the picture dragged inside an unchanged frame)
// is a crop: every later build, for the screen or for an export, shows the same part, its uncovered
// band transparent, as the first one did.
TEST_F(CPaintPhotoTest, CropOfThePicturesOwnSizeMovedInsideItStaysACrop)
{
    struct Case {
        const char* name;
        int exportBuild; // 1: the full picture; 0: the working copy, a third of it
        Rect crop;       // full-resolution pixels, origin at the picture's lower left
        // A pixel of the built bitmap (column, memory row) that shows the picture, the red of the
        // picture's block there, and one that the picture leaves uncovered.
        std::array<long, 2> shown;
        int shownRed;
        std::array<long, 2> band;
    };
    // Blocks of 300 picture pixels: red 0, 80 and 160 from left to right.
    const Case cases[] = {
        {"left part, export", 1, {300, 0, 900, 600}, {10, 300}, 80, {890, 300}},
        {"right part, export", 1, {-300, 0, 900, 600}, {310, 300}, 0, {10, 300}},
        {"upper part, export", 1, {0, 200, 900, 600}, {10, 590}, 0, {10, 10}},
        {"left part, screen", 0, {300, 0, 900, 600}, {3, 100}, 80, {297, 100}},
        {"right part, screen", 0, {-300, 0, 900, 600}, {103, 100}, 0, {3, 100}},
    };
    const QString picture = blockPicture(dir, "moved.png", 900, 600, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPaintPhoto photo(Rect(0, 0, 300, 200));
        photo.setPhotoFileName(picture);
        photo.setShapeRect(c.crop);
        photo.m_iShape = 1;
        for (int build = 0; build < 3; ++build) {
            SCOPED_TRACE(build);
            ASSERT_TRUE(photo.getBitmap(c.exportBuild, nullptr, 8));
            const QUBMacCMBitmap* bitmap = photo.getBmpImage();
            ASSERT_TRUE(bitmap);
            EXPECT_EQ(bitmap->pixelsWide(), c.exportBuild ? 900 : 300);
            EXPECT_EQ(photo.getShapeRect(), c.crop);
            EXPECT_EQ(photo.m_iShape, 1);
            EXPECT_EQ(pixel(*bitmap, c.band[0], c.band[1])[3], 0);
            const std::array<int, 4> shown = pixel(*bitmap, c.shown[0], c.shown[1]);
            EXPECT_NEAR(shown[0], c.shownRed, 3);
            EXPECT_EQ(shown[3], 255);
        }
    }
}

TEST_F(CPaintPhotoTest, MissingPictureBuildsNothingEvenForExport)
{
    CPaintPhoto photo(Rect(0, 0, 300, 200));
    photo.setPhotoFileName(dir.filePath("gone.jpg"));
    EXPECT_FALSE(photo.getBitmap(0, nullptr, 8));
    EXPECT_FALSE(photo.getBitmap(1, nullptr, 8));
    EXPECT_EQ(photo.getBmpImage(), nullptr);
    EXPECT_FALSE(photo.createBitmapOfObject(nullptr, true, 8));
    EXPECT_EQ(photo.getBmpImage(), nullptr);
}

TEST_F(CPaintPhotoTest, RescalesTheCropToANewPictureSize)
{
    CPaintPhoto photo;
    photo.m_structImgInfo.m_nImageSize = {1000, 600};
    photo.setShapeRect({100, 50, 400, 300});
    photo.resizeCropRect(2000, 1200);
    EXPECT_EQ(photo.getShapeRect(), Rect(200, 100, 800, 600));
}

TEST_F(CPaintPhotoTest, RotationBeforeCropTurnsTheWholePicture)
{
    CPaintPhoto photo(Rect(0, 0, 200, 300));
    photo.setPhotoFileName(plainPicture(dir, "turn.png", 300, 200, Qt::blue));
    photo.m_iRotateAngelB4Crop = 90;
    photo.setShapeRect({0, 0, 200, 300});
    photo.m_iShape = 1;
    ASSERT_TRUE(photo.getBitmap(1, nullptr, 8));
    const QUBMacCMBitmap* bitmap = photo.getBmpImage();
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->pixelsWide(), 200);
    EXPECT_EQ(bitmap->pixelsHigh(), 300);
    EXPECT_EQ(pixel(*bitmap, 100, 150), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_TRUE(photo.mirrorsInLoader());
}

TEST_F(CPaintPhotoTest, PlaceholderFitsItsCropToTheFrame)
{
    auto controller = std::make_shared<FolderController>();
    controller->folder = dir.path();
    fakes.install(controller);
    const QString landscape = plainPicture(dir, "H.jpg", 3000, 2000, Qt::gray);

    CPaintPhoto photo(Rect(0, 0, 500, 500));
    photo.setPhotoFileName(landscape);
    photo.imageDataSerialization();
    EXPECT_EQ(photo.getShapeRect(), Rect(500, 0, 2000, 2000));
    EXPECT_EQ(photo.m_iShape, 1);
    EXPECT_TRUE(photo.m_blResize);
    EXPECT_TRUE(photo.m_bValueChanged);
    EXPECT_EQ(photo.getBmpImage(), nullptr);

    // Another picture is left alone, unless it has an outline.
    CPaintPhoto other(Rect(0, 0, 500, 500));
    other.setPhotoFileName(plainPicture(dir, "other.png", 30, 20, Qt::gray));
    other.m_bUpdateCrpoRect = true;
    other.imageDataSerialization();
    EXPECT_FALSE(other.m_bValueChanged);
    other.setProperty(P::InnerOutlineWidth, 4);
    other.m_bValueChanged = false;
    other.imageDataSerialization();
    EXPECT_TRUE(other.m_bValueChanged);
    EXPECT_FALSE(other.m_bUpdateCrpoRect);
}

TEST_F(CPaintPhotoTest, PanningMovesTheCropInsideThePicture)
{
    UndoView view;
    view.undoRedo = -1;

    auto photo = pannedPhoto();
    photo->panningInView(&view, {100, 100}, {130, 100});
    // 30 page units right: 30 x 1500 / 300 = 150 picture pixels.
    EXPECT_EQ(photo->getShapeRect(), Rect(850, 500, 1500, 1000));
    EXPECT_TRUE(photo->m_bUpdateCrpoRect);
    EXPECT_EQ(view.pushed, std::vector<int>{1});
    EXPECT_EQ(view.actions, std::vector<int>{33021});
    EXPECT_EQ(view.done, 1);
    EXPECT_EQ(view.undoRedo, 2);
    // The rest of the drag makes no further undo step.
    photo->panningInView(&view, {130, 100}, {160, 100});
    EXPECT_EQ(photo->getShapeRect(), Rect(700, 500, 1500, 1000));
    EXPECT_EQ(view.pushed.size(), 1u);

    // Right while S.x is 0: unchanged, nothing recorded.
    auto atEdge = pannedPhoto();
    atEdge->setShapeRect({0, 500, 1500, 1000});
    view.undoRedo = -1;
    atEdge->panningInView(&view, {100, 100}, {130, 100});
    EXPECT_EQ(atEdge->getShapeRect().x(), 0);

    // Less than a picture pixel: nothing happens.
    auto still = pannedPhoto();
    still->m_bValueChanged = false;
    still->panningInView(&view, {100, 100}, {100.4, 100});
    EXPECT_FALSE(still->m_bValueChanged);
}

TEST_F(CPaintPhotoTest, PanningFollowsRotationAndFlip)
{
    UndoView view;
    auto flipped = pannedPhoto();
    flipped->m_iFlipH = 1;
    flipped->panningInView(&view, {100, 100}, {130, 100});
    EXPECT_EQ(flipped->getShapeRect(), Rect(1150, 500, 1500, 1000));

    auto turned = pannedPhoto();
    turned->setProperty(P::RotationAngle, 90);
    turned->panningInView(&view, {100, 100}, {130, 100});
    // Along the picture's own axes: a move to the right is a move in its y.
    EXPECT_EQ(turned->getShapeRect().x(), 1000);
    EXPECT_EQ(turned->getShapeRect().y(), 650);

    // Left beyond the far edge: S.x stays, the before-crop rectangles still move.
    auto far = pannedPhoto();
    far->setShapeRect({1450, 500, 1500, 1000});
    far->m_rcBaseRectB4Crop = far->m_rcRectB4Crop = {0, 0, 300, 200};
    far->m_rcBackupBaseRect = far->getBaseRect();
    far->panningInView(&view, {100, 100}, {70, 100});
    EXPECT_EQ(far->getShapeRect().x(), 1450);
    EXPECT_EQ(far->m_rcBaseRectB4Crop.x(), -150);
    EXPECT_EQ(far->m_rcRectB4Crop, far->m_rcBaseRectB4Crop);
}

TEST_F(CPaintPhotoTest, PanningThatUncoversTheFrameTakesTheCoveringCrop)
{
    UndoView view;
    view.cover = Rect(10, 20, 1500, 1000);
    auto photo = pannedPhoto();
    // A picture narrower than the frame's room: the frame is not covered.
    photo->m_structImgInfo.m_nImageSize = {1500, 1000};
    photo->setShapeRect({1000, 500, 1500, 1000});
    photo->panningInView(&view, {100, 100}, {101, 100});
    EXPECT_EQ(photo->getShapeRect(), Rect(10, 20, 1500, 1000));
    EXPECT_EQ(view.pushed, std::vector<int>{1});
    EXPECT_EQ(view.done, 1);
    EXPECT_TRUE(photo->m_bUpdateCrpoRect);
}

TEST_F(CPaintPhotoTest, CropMaskFromTheFramePicture)
{
    // Frame pictures are looked up under the ".frm" name.
    QImage black(60, 45, QImage::Format_RGB888);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(dir.filePath("border.frm"), "PNG"));
    CPaintPhoto photo(Rect(0, 0, 600, 450));
    photo.setProperty(P::FrameFile, dir.filePath("border.png"));
    ASSERT_TRUE(photo.createCropMaskImage({600, 450}));
    const QUBMacCMBitmap* mask = photo.getCropMaskImage();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->pixelsWide(), 200);
    EXPECT_EQ(mask->pixelsHigh(), 150);
    EXPECT_EQ(pixel(*mask, 100, 75), (std::array<int, 4>{255, 0, 255, 153}));
    EXPECT_FALSE(photo.createCropMaskImage({2, 450}));
    EXPECT_FALSE(QFile::exists("CropMask.dvf"));

    // No frame and no mask: nothing.
    CPaintPhoto bare(Rect(0, 0, 600, 450));
    EXPECT_FALSE(bare.createCropMaskImage({600, 450}));
}

TEST_F(CPaintPhotoTest, PortraitFramePictureIsTurnedOnALandscapeFrame)
{
    // Upper half black, lower half white, as shown.
    QImage frame(40, 80, QImage::Format_RGB888);
    frame.fill(Qt::white);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            frame.setPixelColor(x, y, Qt::black);
    ASSERT_TRUE(frame.save(dir.filePath("tall.frm"), "PNG"));
    CPaintPhoto photo(Rect(0, 0, 600, 300));
    photo.setProperty(P::FrameFile, dir.filePath("tall.frm"));
    ASSERT_TRUE(photo.createCropMaskImage({600, 300}));
    const QUBMacCMBitmap* mask = photo.getCropMaskImage();
    ASSERT_TRUE(mask);
    // Turned: the halves lie side by side.
    EXPECT_NE(pixel(*mask, 10, 50)[3], pixel(*mask, 190, 50)[3]);
    EXPECT_EQ(pixel(*mask, 10, 5)[3], pixel(*mask, 10, 95)[3]);

    // The alpha mask alone is used as it is; with both, the darker wins.
    QImage white(20, 10, QImage::Format_RGB888);
    white.fill(Qt::white);
    ASSERT_TRUE(white.save(dir.filePath("mask.png")));
    CPaintPhoto masked(Rect(0, 0, 600, 300));
    masked.setProperty(P::AlphaMaskFile, dir.filePath("mask.png"));
    ASSERT_TRUE(masked.createCropMaskImage({600, 300}));
    EXPECT_EQ(pixel(*masked.getCropMaskImage(), 100, 50)[3], 0);
    masked.setProperty(P::FrameFile, dir.filePath("tall.frm"));
    ASSERT_TRUE(masked.createCropMaskImage({600, 300}));
    EXPECT_NE(pixel(*masked.getCropMaskImage(), 10, 50)[3],
              pixel(*masked.getCropMaskImage(), 190, 50)[3]);
}

TEST_F(CPaintPhotoTest, TemplateArchiveNamesThePlaceholders)
{
    auto controller = std::make_shared<FolderController>();
    controller->folder = "/opt/programs";
    controller->templateMode = true;
    fakes.install(controller);

    struct Case {
        Rect frame;
        const char* expected;
    };
    for (const Case& c : {Case{Rect(0, 0, 300, 200), "/opt/programs/H.jpg"},
                          Case{Rect(0, 0, 200, 300), "/opt/programs/V.jpg"}}) {
        CPaintPhoto photo(c.frame);
        photo.setPhotoFileName("/home/me/holiday.jpg");
        photo.m_iRotateAngelB4Crop = 90;
        photo.m_rcBaseRectB4Crop = {1, 2, 3, 4};
        photo.m_rcBackupBaseRect = {5, 6, 7, 8};
        platform::ArchiveReader reader(encode(photo));
        CPaintPhoto decoded;
        ASSERT_TRUE(decoded.initWithCoder(reader));
        EXPECT_EQ(decoded.getPhotoFileName(), c.expected);
        EXPECT_EQ(decoded.m_iRotateAngelB4Crop, 0);
        EXPECT_EQ(decoded.m_rcBaseRectB4Crop, Rect());
        EXPECT_EQ(decoded.m_rcBackupBaseRect, Rect());
    }

    // A decoded empty name of kind 0 becomes the bare placeholder name.
    controller->templateMode = false;
    for (const Case& c :
         {Case{Rect(0, 0, 300, 200), "H.jpg"}, Case{Rect(0, 0, 200, 300), "V.jpg"}}) {
        CPaintPhoto photo(c.frame);
        platform::ArchiveReader reader(encode(photo));
        CPaintPhoto decoded;
        ASSERT_TRUE(decoded.initWithCoder(reader));
        EXPECT_EQ(decoded.getPhotoFileName(), c.expected);
    }
}

TEST_F(CPaintPhotoTest, ArchiveRoundTripsAndTruncationFails)
{
    CPaintPhoto photo(Rect(5, 6, 300, 200));
    photo.setPhotoFileName("/pictures/a.jpg");
    photo.m_nPaintImg = CPaintPhoto::kTitle;
    photo.m_bIsClipArt = true;
    photo.setPhotoModifiedDate(QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC));
    photo.m_structImgInfo = {{3000, 2000}, 300, 300, 24};
    photo.m_iShape = 1;
    photo.setShapeRect({10, 20, 30, 40});
    photo.m_iRotateAngelB4Crop = 180;
    photo.m_rcBaseRectB4Crop = {1, 2, 3, 4};
    const QByteArray bytes = encode(photo);
    platform::ArchiveReader reader(bytes);
    CPaintPhoto decoded;
    ASSERT_TRUE(decoded.initWithCoder(reader));
    EXPECT_EQ(decoded.getPhotoFileName(), "/pictures/a.jpg");
    EXPECT_EQ(decoded.m_nPaintImg, 2);
    EXPECT_TRUE(decoded.m_bIsClipArt);
    EXPECT_EQ(decoded.getPhotoModifiedDate(), photo.getPhotoModifiedDate());
    EXPECT_EQ(decoded.m_structImgInfo.m_nImageSize, (platform::Size{3000, 2000}));
    EXPECT_EQ(decoded.m_structImgInfo.m_ndepth, 24);
    EXPECT_EQ(decoded.getShapeRect(), Rect(10, 20, 30, 40));
    EXPECT_EQ(decoded.m_iRotateAngelB4Crop, 180);
    EXPECT_EQ(decoded.m_rcBaseRectB4Crop, Rect(1, 2, 3, 4));
    for (qsizetype cut = 0; cut < bytes.size(); cut += 9) {
        platform::ArchiveReader truncated(bytes.left(cut));
        CPaintPhoto broken;
        EXPECT_FALSE(broken.initWithCoder(truncated)) << cut;
    }
}

TEST_F(CPaintPhotoTest, CopiesForUndo)
{
    CPaintPhoto photo(Rect(5, 6, 300, 200));
    photo.setPhotoFileName("/pictures/b.jpg");
    photo.setShapeRect({1, 2, 3, 4});
    photo.m_iShape = 1;
    photo.m_iRotateAngelB4Crop = 90;
    photo.setProperty(P::ShadowDepth, 7);
    const auto copy = photo.Clone1();
    auto* clone = dynamic_cast<CPaintPhoto*>(copy.get());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->getPhotoFileName(), "/pictures/b.jpg");
    EXPECT_EQ(clone->getShapeRect(), Rect(1, 2, 3, 4));
    EXPECT_EQ(clone->getIntPropertyValue(P::ShadowDepth), 7);

    CPaintPhoto restored;
    restored.retrieveData1(*clone);
    EXPECT_EQ(restored.getPhotoFileName(), "/pictures/b.jpg");
    EXPECT_EQ(restored.getShapeRect(), Rect(1, 2, 3, 4));
    EXPECT_EQ(restored.m_iShape, 1);
    EXPECT_EQ(restored.m_iRotateAngelB4Crop, 90);
    EXPECT_EQ(restored.getPosition(), Rect(5, 6, 300, 200));
    EXPECT_TRUE(restored.m_bValueChanged);
}

TEST_F(CPaintPhotoTest, FileChecksAfterReadingAPage)
{
    const QString path = plainPicture(dir, "dated.png", 10, 10, Qt::gray);
    CPaintPhoto photo(Rect(0, 0, 10, 10));
    photo.setPhotoFileName(path);
    photo.setPhotoModifiedDate(*platform::Fs::modificationTime(path));
    photo.m_bValueChanged = true;
    photo.checkForModifiedFlag();
    EXPECT_FALSE(photo.m_bValueChanged);
    photo.setPhotoModifiedDate(QDateTime::fromSecsSinceEpoch(1000, Qt::UTC));
    photo.checkForModifiedFlag();
    EXPECT_TRUE(photo.m_bValueChanged);

    CPaintPhoto gone(Rect(0, 0, 10, 10));
    gone.setPhotoFileName(dir.filePath("missing.png"));
    gone.checkImageExistenceOnDisk();
    EXPECT_TRUE(gone.m_bValueChanged);

    // Reading the side-file block: "XXX" (any case) skips the date check.
    const QString side = dir.filePath("side.bin");
    {
        std::FILE* out = std::fopen(side.toLocal8Bit().constData(), "wb");
        ASSERT_TRUE(out);
        CPaintPhoto empty;
        empty.readWriteImageData(out, true);
        std::fclose(out);
    }
    for (const char* name : {"xXx", "/nowhere/missing.jpg"}) {
        std::FILE* in = std::fopen(side.toLocal8Bit().constData(), "rb");
        ASSERT_TRUE(in);
        CPaintPhoto read(Rect(0, 0, 10, 10));
        read.setPhotoFileName(name);
        read.m_bValueChanged = false;
        read.readWriteImageData(in, false);
        std::fclose(in);
        EXPECT_EQ(read.m_bValueChanged, QString(name) != "xXx") << name;
    }
}

TEST_F(CPaintPhotoTest, MirrorsTheCropWithTheFlips)
{
    CPaintPhoto photo;
    photo.m_structImgInfo.m_nImageSize = {1000.7, 600.2};
    photo.setShapeRect({100, 50, 400.5, 300.5});
    photo.m_iFlipH = 1;
    photo.updateFlippedShapeRect();
    EXPECT_EQ(photo.getShapeRect(), CPaintObj::floatRect(Rect(1000 - 400.5 - 100, 50, 400, 300.5)));
    photo.m_iFlipH = 0;
    photo.m_iFlipV = 1;
    photo.setShapeRect({100, 50, 400, 300});
    photo.updateFlippedShapeRect();
    EXPECT_EQ(photo.getShapeRect(), Rect(100, 250, 400, 300));
}

TEST_F(CPaintPhotoTest, TrackerHandlesOutsideAndInCropMode)
{
    const auto draw = [](int mode) {
        QImage page(400, 400, QImage::Format_RGBA8888_Premultiplied);
        page.fill(Qt::white);
        platform::BitmapContext context(page);
        context.translateCTM(0, 400);
        context.scaleCTM(1, -1);
        platform::CurrentContextScope current(context);
        CPaintPhoto photo(Rect(100, 100, 200, 200));
        photo.drawTracker(nullptr, 1, 1.0f, false, 300, mode);
        return page;
    };
    // Under difference blending white squares invert the page and black ones leave it as it is.
    // Handle 1 lies at (99, 301), handle 2 at (199, 301), each a square of half size 3 at DPI 300;
    // the probes sit inside the squares, off the dashed outline.
    const QImage normal = draw(0);
    const QImage crop = draw(1);
    EXPECT_EQ(QColor(normal.pixel(97, 303)), QColor(Qt::black));
    EXPECT_EQ(QColor(normal.pixel(197, 303)), QColor(Qt::black));
    // In crop mode only the corners are drawn, as black squares.
    EXPECT_EQ(QColor(crop.pixel(97, 303)), QColor(Qt::white));
    EXPECT_EQ(QColor(crop.pixel(197, 303)), QColor(Qt::white));
    EXPECT_NE(normal, crop);
}
