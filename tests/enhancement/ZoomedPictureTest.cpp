// The drawing view's picture of the photo at a zoom: the right way up and, whatever way it is
// made, the pixels of a smooth scaling of the whole photo.
#include "enhancement/view/ZoomedPicture.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace enhancement;

namespace {

// An upright picture told apart from its mirror images: colours that run one way across and
// another way down, and a solid block near the top left corner only.
QImage uprightPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool block = x >= width / 10 && x < width * 4 / 10 && y >= height / 10
                && y < height * 3 / 10;
            picture.setPixel(x, y,
                             block ? qRgb(250, 20, 30)
                                   : qRgb(x * 200 / width, 40 + y * 180 / height,
                                          (x + 2 * y) * 120 / (width + 2 * height)));
        }
    }
    return picture;
}

struct Difference {
    double mean = 0;
    int most = 0;
};

Difference differenceOf(const QImage& a, const QImage& b)
{
    Difference d;
    long total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            for (const int c : {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))}) {
                total += c;
                d.most = std::max(d.most, c);
            }
        }
    }
    d.mean = double(total) / (3.0 * a.width() * a.height());
    return d;
}

} // namespace

TEST(ZoomedPicture, ShowsThePhotoUprightAsASmoothScalingOfTheWholePhoto)
{
    struct Case {
        QSize photo;
        QSize zoomed;
        QImage::Format format;
    };
    const Case cases[] = {
        // Whole boxes and nothing left to smooth.
        {{600, 400}, {120, 80}, QImage::Format_RGB888},
        // Part boxes on the right and top edges, then a smoothing of the rest.
        {{601, 403}, {150, 100}, QImage::Format_RGB888},
        // Sides reduced by different factors (5 across, 4 down).
        {{600, 400}, {119, 81}, QImage::Format_RGB888},
        // Reductions by less than two, enlargements and other kinds of photo: smooth scalings.
        {{600, 400}, {400, 267}, QImage::Format_RGB888},
        {{300, 200}, {450, 300}, QImage::Format_RGB888},
        {{600, 400}, {120, 80}, QImage::Format_RGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.photo.width() << "x" << c.photo.height() << " to " << c.zoomed.width()
                     << "x" << c.zoomed.height() << " format " << int(c.format));
        const QImage upright = uprightPicture(c.photo.width(), c.photo.height());
        // The photo's rows lie bottom-up in memory.
        const QImage photo = upright.mirrored(false, true).convertToFormat(c.format);
        const QImage shown = zoomedPicture(photo, c.zoomed);
        ASSERT_EQ(shown.size(), c.zoomed);
        const QImage expected = upright.scaled(c.zoomed, Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation);
        const Difference d = differenceOf(shown, expected);
        EXPECT_LE(d.mean, 1.5);
        // Only along the block's edges may a box fall a little differently.
        EXPECT_LE(d.most, 96);
        // The block's middle is where it belongs (a picture upside down or mirrored shows the
        // gradient there).
        const QRgb middle = shown.pixel(c.zoomed.width() / 4, c.zoomed.height() / 5);
        EXPECT_NEAR(qRed(middle), 250, 2);
        EXPECT_NEAR(qGreen(middle), 20, 2);
        EXPECT_NEAR(qBlue(middle), 30, 2);
    }
}

TEST(ZoomedPicture, ActualSizeIsThePhotoUprightExactly)
{
    const QImage upright = uprightPicture(61, 37);
    const QImage photo = upright.mirrored(false, true).convertToFormat(QImage::Format_RGB888);
    const QImage shown = zoomedPicture(photo, photo.size());
    EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32), upright);
}

TEST(ZoomedPicture, BoxesAverageTheirPixelsUpright)
{
    // 6 x 6 pixels in boxes of 3; the photo's first memory rows are its bottom.
    QImage photo(6, 6, QImage::Format_RGB888);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            photo.setPixel(x, y, qRgb(x * 40, y * 40, x == 5 ? 255 : 0));
    const QImage shown = zoomedPicture(photo, QSize(2, 2));
    ASSERT_EQ(shown.size(), QSize(2, 2));
    // Upright row 0 holds memory rows 5, 4, 3; upright column 1 holds columns 3, 4, 5.
    EXPECT_EQ(shown.pixel(0, 0), qRgb(40, 160, 0));
    EXPECT_EQ(shown.pixel(1, 0), qRgb(160, 160, 85));
    EXPECT_EQ(shown.pixel(0, 1), qRgb(40, 40, 0));
    EXPECT_EQ(shown.pixel(1, 1), qRgb(160, 40, 85));
}

TEST(ZoomedPicture, AnOpaqueRgbaPhotoShowsAsItsRgbTwin)
{
    // The clone stamp's display image: the photo as premultiplied RGBA.
    const QImage photo
        = uprightPicture(90, 66).mirrored(false, true).convertToFormat(QImage::Format_RGB888);
    const QImage rgba = photo.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    for (const QSize zoomed : {QSize(30, 22), QSize(20, 15), QSize(45, 33)})
        EXPECT_EQ(zoomedPicture(rgba, zoomed).convertToFormat(QImage::Format_RGB32),
                  zoomedPicture(photo, zoomed).convertToFormat(QImage::Format_RGB32))
            << zoomed.width();
}

TEST(ZoomedPicture, BoxesOfMoreRowsThanTheLanesHoldAverageAsWell)
{
    // Boxes of 260 rows: past what the packed sums hold, so the plain sums add them.
    QImage photo(520, 520, QImage::Format_RGB888);
    for (int y = 0; y < 520; ++y)
        for (int x = 0; x < 520; ++x)
            photo.setPixel(x, y, qRgb(x < 260 ? 10 : 200, y < 260 ? 30 : 250, 255));
    const QImage shown = zoomedPicture(photo, QSize(2, 2));
    ASSERT_EQ(shown.size(), QSize(2, 2));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(10, 250, 255));
    EXPECT_EQ(shown.pixel(1, 0), qRgb(200, 250, 255));
    EXPECT_EQ(shown.pixel(0, 1), qRgb(10, 30, 255));
    EXPECT_EQ(shown.pixel(1, 1), qRgb(200, 30, 255));
}
