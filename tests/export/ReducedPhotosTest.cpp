// Photos of a page drawn smaller than its own size (a mailed page): how much smaller each picture
// is loaded, and the page that comes of it, as much as the page needs and no more.
#include "ExportFixtures.h"

#include "export/ReducedPhotos.h"

#include "PictureLib/support/PictureLoadBudget.h"

#include <QImage>

#include <cstdlib>

using namespace jorv::test::exporttest;

namespace {

constexpr Color kMailPaper{0.95f, 0.92f, 0.80f, 1.0f};

// A photo that fills a page of 1200 x 800 pixels at 300 DPI, its picture 2400 x 1600.
class ReducedPhotos : public ::testing::Test {
protected:
    ReducedPhotos()
    {
        services.controller->profile["Preferences/WorkingBitmapSize"] = 1;
        objects.push_back(makePhoto(Rect(-600, -400, 1200, 800), photo));
    }
    ~ReducedPhotos() override { picturelib::PictureLoadBudget::SetLimitForTesting(0); }

    QImage composedAt(int dpi)
    {
        CExportManager manager;
        const auto bitmap = manager.composeFinalPage(pointers(objects), *canvas, false, dpi);
        EXPECT_NE(bitmap, nullptr);
        return bitmap ? picture(*bitmap).convertToFormat(QImage::Format_RGB888) : QImage();
    }

    jorv::test::Installed services{jorv::test::Installed::Services::ControllerAndPage};
    jorv::test::TempDir dir;
    const QString photo = writePhoto(dir, "photo.jpg", 2400, 1600);
    std::unique_ptr<CCanvasData> canvas = makeCanvas(1200, 800, 300, kMailPaper);
    std::vector<std::unique_ptr<CPaintObj>> objects;
};

// The mean difference of two pictures of one size over their colour channels (0 to 255).
double meanColourDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar* p = a.constScanLine(y);
        const uchar* q = b.constScanLine(y);
        for (int x = 0; x < a.width() * 3; ++x)
            sum += std::abs(int(p[x]) - int(q[x]));
    }
    return sum / (double(a.width()) * a.height() * 3);
}

} // namespace

TEST_F(ReducedPhotos, DivisorIsTheLargestThatStillFillsThePixelsShown)
{
    auto& shown = static_cast<CPaintPhoto&>(*objects.front());
    shown.m_structImgInfo.m_nImageSize = {2400, 1600};
    const struct {
        double scale;
        int divisor;
    } cases[] = {
        // The photo is drawn 1200 pixels wide at the page's own size: its 1600 pixels high
        // picture gives 1600 / 1200 pixels for each, no halving.
        {1.0, 1},
        {0.9, 1},
        {0.6, 2},
        // 72 DPI of 300: 288 pixels shown; a quarter (400) still covers them, an eighth does not.
        {0.24, 4},
        {0.1, 8},
        {0.01, 8},
        {0.0, 1},
        {-1.0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportlib::photoDivisor(shown, c.scale), c.divisor) << c.scale;

    // A crop counts, not the whole picture: 400 x 300 of it give no halving for 288 pixels.
    shown.m_iShape = 1;
    shown.setShapeRect({100, 100, 400, 300});
    EXPECT_EQ(exportlib::photoDivisor(shown, 0.24), 1);
}

TEST_F(ReducedPhotos, NoDivisorWithoutAKnownSizeOrWithAnEffectInPicturePixels)
{
    auto& shown = static_cast<CPaintPhoto&>(*objects.front());
    // Not loaded yet: the file's header tells the size.
    EXPECT_EQ(exportlib::photoDivisor(shown, 0.24), 4);
    shown.setPhotoFileName(dir.filePath("gone.jpg"));
    EXPECT_EQ(exportlib::photoDivisor(shown, 0.24), 1);
    shown.setPhotoFileName(photo);

    auto blurred = makePhoto(Rect(-600, -400, 1200, 800), photo);
    blurred->setBlurSharpData(std::make_shared<CBlurSharpData>());
    EXPECT_EQ(exportlib::photoDivisor(*blurred, 0.24), 1);
    auto masked = makePhoto(Rect(-600, -400, 1200, 800), photo);
    masked->setAlphaData(std::make_shared<CAlphaData>());
    EXPECT_EQ(exportlib::photoDivisor(*masked, 0.24), 1);

    auto text = makeText(Rect(-100, -20, 200, 40), "Trip", 20, kMailPaper);
    EXPECT_EQ(exportlib::photoDivisor(*text, 0.24), 1);
}

// A page mailed at 72 DPI holds its photo's picture only as large as the page shows it: with
// room for the reduced picture alone, the photo is still on the page.
TEST_F(ReducedPhotos, MailedPageNeedsNoRoomForTheWholePicture)
{
    picturelib::PictureLoadBudget::SetLimitForTesting(4u << 20);
    const QImage mailed = composedAt(72);
    ASSERT_EQ(mailed.size(), QSize(288, 192));
    // The sky at the top, not the paper.
    const QColor top = mailed.pixelColor(144, 4);
    EXPECT_LT(top.red(), 120) << top.name().toStdString();
    EXPECT_GT(top.blue(), 150) << top.name().toStdString();
    // The page at its own size cannot have its photo in that room.
    const QImage whole = composedAt(0);
    EXPECT_GT(whole.pixelColor(600, 10).red(), 200);
}

// The reduced picture gives the page the whole picture scaled down would: the same colours
// within a few levels.
TEST_F(ReducedPhotos, MailedPageLooksLikeThePageScaledDown)
{
    const QImage mailed = composedAt(72);
    const QImage whole = composedAt(0);
    ASSERT_EQ(whole.size(), QSize(1200, 800));
    const QImage scaled
        = whole.scaled(mailed.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
              .convertToFormat(QImage::Format_RGB888);
    EXPECT_LT(meanColourDifference(mailed, scaled), 4.0);
}
