// The global helper object: nearest-neighbour scaling, fitting, invalidation, placeholder paths
// and the questions it forwards to the installed services.
#include "effects/services/CCommonInterface.h"
#include "fakes/EffectsFakes.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"

#include "platform/Fs.h"

#include <gtest/gtest.h>

#include <vector>

using jorv::test::Installed;

namespace {

// A bitmap whose first sample is the column and second the memory row (alpha 200 + column).
std::unique_ptr<QUBMacCMBitmap> coordinates(long wide, long high, long samples)
{
    // Rows are packed without padding, so a 10 x 10 picture of 3 samples takes 300 bytes and a
    // pixel starts at (y * wide + x) * samples.
    std::vector<std::uint8_t> bytes(std::size_t(wide * high * samples));
    for (long y = 0; y < high; ++y)
        for (long x = 0; x < wide; ++x) {
            std::uint8_t* p = &bytes[std::size_t((y * wide + x) * samples)];
            p[0] = std::uint8_t(x);
            if (samples > 1) {
                p[1] = std::uint8_t(y);
                p[2] = 99;
            }
            // The alpha depends on the column too, so a scaled picture shows whether alpha was
            // sampled along with the colour; 200 + x fits a byte for pictures up to 56 columns
            // wide.
            if (samples == 4)
                p[3] = std::uint8_t(200 + x);
        }
    // One-sample pictures go through the planes call, which names the white colour space; the
    // other call derives its alpha flag, row length and bits per pixel from the sample count.
    return samples == 1
        ? QUBMacCMBitmap::initWithBitmapDataPlanes(bytes.data(), wide, high, 8, 1, false,
                                                   QUBMacCMBitmap::ColorSpace::CalibratedWhite,
                                                   wide, 8)
        : QUBMacCMBitmap::createBitmapImageRep(bytes.data(), wide, high, 8, samples, samples == 4,
                                               wide * samples, samples * 8);
}

// Steps by the bitmap's own bytesPerRow and samplesPerPixel, so it works for grey, RGB and RGBA
// alike. For a thumbnail of a coordinates() picture the result lists the source column each output
// column was taken from.
std::vector<int> columnsOfRow(const QUBMacCMBitmap& bitmap, long y)
{
    std::vector<int> columns;
    for (long x = 0; x < bitmap.pixelsWide(); ++x)
        columns.push_back(
            bitmap.bitmapData()[y * bitmap.bytesPerRow() + x * bitmap.samplesPerPixel()]);
    return columns;
}

} // namespace

TEST(CCommonInterfaceTest, ThumbnailSamplesNearestWithoutTheLastRowAndColumn)
{
    auto source = coordinates(10, 10, 3);
    auto same = g_CommonInterface.GetThumbnailImage(10, 10, source.get());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->samplesPerPixel(), 3);
    EXPECT_EQ(same->bytesPerRow(), 30);
    // Output column x takes source column trunc(x * (10 - 1) / 10): column 1 gives 0.9 and takes
    // 0, column 9 gives 8.1 and takes 8. Source column 9 is not reached, so even a same-size
    // request is not a plain copy.
    EXPECT_EQ(columnsOfRow(*same, 0), (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(same->bitmapData()[9 * 30 + 1], 8); // row 9 samples source row 8

    auto half = g_CommonInterface.GetThumbnailImage(5, 5, source.get());
    ASSERT_NE(half, nullptr);
    // The step is 9 / 5 = 1.8, so the positions 0, 1.8, 3.6, 5.4 and 7.2 are cut down, not
    // rounded; rounding would give 2 and 4 for the second and third.
    EXPECT_EQ(columnsOfRow(*half, 0), (std::vector<int>{0, 1, 3, 5, 7}));

    auto rgba = coordinates(4, 3, 4);
    auto wide = g_CommonInterface.GetThumbnailImage(8, 2, rgba.get());
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->hasAlpha());
    EXPECT_EQ(wide->bytesPerRow(), 32);
    EXPECT_EQ(wide->bitmapData()[4 * 7 + 3], 200 + 2); // column 7 samples column trunc(7 * 3 / 8)
    EXPECT_EQ(wide->bitmapData()[32 + 1], 1);          // row 1 samples row trunc(1 * 2 / 2)

    auto grey = coordinates(6, 2, 1);
    auto greyThumb = g_CommonInterface.GetThumbnailImage(3, 1, grey.get());
    ASSERT_NE(greyThumb, nullptr);
    EXPECT_EQ(greyThumb->samplesPerPixel(), 1);
    // Six columns into three step by 5 / 3, giving 0, 1.67 and 3.33 before truncation.
    EXPECT_EQ(columnsOfRow(*greyThumb, 0), (std::vector<int>{0, 1, 3}));

    // A missing source or an empty target size is answered with null, so callers have to check the
    // result before using it.
    EXPECT_EQ(g_CommonInterface.GetThumbnailImage(10, 10, nullptr), nullptr);
    EXPECT_EQ(g_CommonInterface.GetThumbnailImage(0, 10, source.get()), nullptr);
}

TEST(CCommonInterfaceTest, ResampleOnePlane)
{
    std::vector<std::uint8_t> source(10 * 2);
    for (int i = 0; i < 20; ++i)
        source[std::size_t(i)] = std::uint8_t(i);
    std::vector<std::uint8_t> destination(5 * 2, 0xAA);
    CCommonInterface::resample_fast(source.data(), 10, 2, destination.data(), 5, 2);
    // Both output rows equal source row 0: output row 1 samples trunc(1 * (2 - 1) / 2) = 0, so the
    // values 10 to 19 of the second source row do not appear.
    EXPECT_EQ(destination, (std::vector<std::uint8_t>{0, 1, 3, 5, 7, 0, 1, 3, 5, 7}));
    // A zero width and a null source only have to return without touching memory they must not;
    // the zero width would otherwise be a divisor.
    CCommonInterface::resample_fast(source.data(), 10, 2, destination.data(), 0, 2);
    CCommonInterface::resample_fast(nullptr, 10, 2, destination.data(), 5, 2);
}

TEST(CCommonInterfaceTest, PersistRatio)
{
    platform::Size dst{100, 100};
    // The -1 values cannot result from a fit, so they show whether the remainder was written.
    platform::Point remainder{-1, -1};
    g_CommonInterface.PersistRatio({200, 100}, dst, remainder);
    // The 2:1 picture is limited by the width: 200 is halved to 100, the height becomes 50, and
    // the 50 rows left over are reported as the remainder.
    EXPECT_EQ(dst, (platform::Size{100, 50}));
    EXPECT_EQ(remainder, (platform::Point{0, 50}));

    dst = {100, 100};
    g_CommonInterface.PersistRatio({30, 100}, dst, remainder);
    // Here the height is the limit, so the size is 30 x 100 and the remainder of 70 lies across.
    EXPECT_EQ(dst, (platform::Size{30, 100}));
    EXPECT_EQ(remainder, (platform::Point{70, 0}));

    dst = {50, 25};
    remainder = {-1, -1};
    g_CommonInterface.PersistRatio({200, 100}, dst, remainder);
    // 50 x 25 already has the 2:1 ratio, so neither argument is written; callers must set the
    // remainder beforehand if they read it afterwards.
    EXPECT_EQ(dst, (platform::Size{50, 25}));
    EXPECT_EQ(remainder, (platform::Point{-1, -1}));
}

// The arguments are the frame, the photo and a percentage. For the 50 x 200 photo at 50 percent
// the height becomes 50, the factor 50 / 200 makes the width 12.5, and centring in the 100 x 100
// frame gives the origin (43.75, 25).
TEST(CCommonInterfaceTest, ResizePhoto)
{
    EXPECT_EQ(g_CommonInterface.ResizePhoto({0, 0, 100, 100}, {0, 0, 200, 400}, 100),
              platform::Rect(40, 30, 20, 40));
    // A photo that already fits keeps its size and is only centred: (100 - 50) / 2 = 25 and (100 -
    // 20) / 2 = 40.
    EXPECT_EQ(g_CommonInterface.ResizePhoto({0, 0, 100, 100}, {0, 0, 50, 20}, 100),
              platform::Rect(25, 40, 50, 20));
    // A coordinate whose size equals the frame's keeps the photo's origin.
    EXPECT_EQ(g_CommonInterface.ResizePhoto({10, 10, 100, 100}, {3, 4, 100, 100}, 80),
              platform::Rect(3, 4, 100, 100));
    // Only too tall: scaled to the percentage of the frame's height.
    EXPECT_EQ(g_CommonInterface.ResizePhoto({0, 0, 100, 100}, {0, 0, 50, 200}, 50),
              platform::Rect(43.75, 25, 12.5, 50));
    // A frame of negative width ends too.
    const platform::Rect odd = g_CommonInterface.ResizePhoto({0, 0, -10, 100}, {0, 0, 5, 5}, 100);
    EXPECT_EQ(odd.width(), -10);
}

TEST(CCommonInterfaceTest, InvalObjGrowsThePaintRectangle)
{
    Installed services;
    jorv::test::FakeView view;
    jorv::test::FakeDocument document;
    document.view = &view;
    services.documents->current = &document;
    // The paint rectangle is answered by the installed object service, not by the object pointer,
    // which is made from a plain int.
    services.objects->paintRect = platform::Rect(100, 50, 40, 30);
    const int token = 0;
    const CPaintObj* object = jorv::test::object(token);

    g_CommonInterface.InvalObj(object);
    ASSERT_EQ(view.redrawn.size(), 1u);
    EXPECT_EQ(view.redrawn[0], platform::Rect(84, 34, 72, 62)); // 16 on every side

    // Selection and zoom both change the margin: across, the origin becomes 100 - 10 - 9.5 = 80.5
    // and the width 40 + 10 + 2 * 9.5 = 69.
    view.selected = object;
    view.zoom = 2.0f;
    g_CommonInterface.InvalObj(object);
    ASSERT_EQ(view.redrawn.size(), 2u);
    // Handles: 10 off the origin and onto the size; then 2 and 7.5 on every side.
    EXPECT_EQ(view.redrawn[1], platform::Rect(80.5, 30.5, 69, 59));

    // The object is still selected, but an inactive view gets no allowance for handles, which
    // leaves 9.5 on every side: 100 - 9.5 = 90.5 and 40 + 19 = 59.
    view.active = false;
    g_CommonInterface.InvalObj(object);
    EXPECT_EQ(view.redrawn[2], platform::Rect(90.5, 40.5, 59, 49));

    // Without an object, or without a current document to supply the view, nothing is redrawn, so
    // the count stays at 3.
    g_CommonInterface.InvalObj(nullptr);
    services.documents->current = nullptr;
    g_CommonInterface.InvalObj(object);
    EXPECT_EQ(view.redrawn.size(), 3u);
}

TEST(CCommonInterfaceTest, PasswordAndPlaceholderPaths)
{
    EXPECT_EQ(g_CommonInterface.GetQUCPassword(), OwnFormatKeys::firstFormatPassword());
    // No controller is installed yet, so the folder comes from the platform layer; once one is
    // installed below, its applicationPath is used instead.
    EXPECT_EQ(g_CommonInterface.Get_H_Dummy_Path(), platform::Fs::programsFolder() + "/H.jpg");
    EXPECT_EQ(g_CommonInterface.Get_V_Dummy_Path(), platform::Fs::programsFolder() + "/V.jpg");
    Installed services;
    services.controller->applicationPath = "/opt/jorv/bin";
    EXPECT_EQ(g_CommonInterface.Get_H_Dummy_Path(), "/opt/jorv/bin/H.jpg");
}

TEST(CCommonInterfaceTest, ControllerQuestions)
{
    // These questions are asked before any service is installed and must answer false instead of
    // reaching through a missing controller.
    EXPECT_FALSE(g_CommonInterface.IsTemplateMode());
    EXPECT_FALSE(g_CommonInterface.GetModeChangeFlag());
    EXPECT_FALSE(g_CommonInterface.IsProportionChecked());
    EXPECT_FALSE(g_CommonInterface.GetPrefrenceInfo("PreviousColorForShadow", QString()));

    Installed services;
    services.controller->templateMode = true;
    services.controller->flipMode = true;
    EXPECT_TRUE(g_CommonInterface.IsTemplateMode());
    EXPECT_TRUE(g_CommonInterface.GetModeChangeFlag());

    jorv::test::FakeInfoPanel panel;
    panel.checked = true;
    jorv::test::FakeAlbum album;
    services.controller->album = &album;
    // The proportion answer needs an open album, a panel on it and a checked box; the steps below
    // take away the panel and then the open state to show that each one matters.
    services.controller->open = true;
    EXPECT_FALSE(g_CommonInterface.IsProportionChecked()); // the album has no panel
    album.panel = &panel;
    EXPECT_TRUE(g_CommonInterface.IsProportionChecked());
    services.controller->open = false;
    EXPECT_FALSE(g_CommonInterface.IsProportionChecked());

    jorv::test::FakeAppInfo info;
    services.controller->info = &info;
    EXPECT_FALSE(g_CommonInterface.GetPrefrenceInfo("Size", QString()));
    g_CommonInterface.SetPrefrenceInfo("Size", "42");
    EXPECT_TRUE(g_CommonInterface.GetPrefrenceInfo("Size", QString()));
    // The start value 7 is neither expected result, so both the stored 42 and the later 0 are seen
    // to be written.
    unsigned long number = 7;
    EXPECT_TRUE(g_CommonInterface.GetPrefrenceInfo("Size", &number));
    EXPECT_EQ(number, 42u);
    // An unknown key returns false and still sets the number to 0, so a caller cannot keep a
    // default in the variable across the call.
    EXPECT_FALSE(g_CommonInterface.GetPrefrenceInfo("Other", &number));
    EXPECT_EQ(number, 0u);
}

TEST(CCommonInterfaceTest, DocumentSizeAndImageOrigin)
{
    EXPECT_EQ(g_CommonInterface.GetDocumentSize(), (platform::Size{0, 0}));
    EXPECT_EQ(g_CommonInterface.GetImageOrigin(), (platform::Point{0, 0}));
    Installed services;
    jorv::test::FakeDocument document;
    document.canvas = {1000, 500};
    services.documents->current = &document;
    EXPECT_EQ(g_CommonInterface.GetDocumentSize(), (platform::Size{1000, 500}));
    // The origin is minus half the canvas, shifted by 20 across and -10 down: -500 + 20 = -480 and
    // -250 - 10 = -260.
    EXPECT_EQ(g_CommonInterface.GetImageOrigin(), (platform::Point{-480, -260}));
}
