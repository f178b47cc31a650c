// One shape of each kind, with a gradient, a texture and an outline, rendered into a page and
// compared with a checked-in picture (antialiased edges excluded).
#include "PageObjectFakes.h"
#include "PaintCanvas.h"
#include "TestEnvironment.h"

#include "pageobjects/CPaintShape.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace P = EffectProperty;

namespace {

// A pixel counts when the golden picture is flat around it: no edge, no antialiasing.
bool flatAround(const QImage& image, int x, int y)
{
    // The 3 x 3 neighbourhood is read without a range check, so the caller must keep x and y at
    // least one pixel away from the border.
    const QRgb centre = image.pixel(x, y);
    // The centre itself is visited too; it differs from itself by 0, so it needs no special case.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb p = image.pixel(x + dx, y + dy);
            // A neighbour is compared with the centre, not with the other neighbours. With a
            // centre red of 200, a neighbour of 212 still passes and 213 rejects the pixel.
            if (std::abs(qRed(p) - qRed(centre)) > 12 || std::abs(qGreen(p) - qGreen(centre)) > 12
                || std::abs(qBlue(p) - qBlue(centre)) > 12
                || std::abs(qAlpha(p) - qAlpha(centre)) > 12)
                return false;
        }
    return true;
}

QImage renderShapes(const QString& texturePath)
{
    // Declared first and therefore destroyed last, after the shapes and the page that are used
    // with its view and context.
    jorv::test::pobjfakes::Installed services;
    services.controller->profile["Preferences/WorkingBitmapSize"] = 1;
    services.controller->profile["Preferences/ShapeOpacity"] = 100;
    services.controller->profile["Preferences/OutLineThickness"] = 3;
    services.info().values["PrevOuterOutLineColor"] = QColor(20, 20, 20);

    std::vector<std::unique_ptr<CPaintShape>> shapes;
    auto rectangle = std::make_unique<CPaintShape>(platform::Rect(20, 30, 120, 100), false);
    // Type 1 goes with the two-colour overload of the fill arguments, type 2 further down with the
    // overload that takes a picture path.
    rectangle->setPatternTypeForFill(1);
    rectangle->setPatternArgumentForFill(9001, platform::Color(1, 0.8f, 0, 1),
                                         platform::Color(0, 0.3f, 1, 1), 9022, 0, 0);
    shapes.push_back(std::move(rectangle));

    auto ellipse = std::make_unique<CPaintShape>(platform::Rect(170, 30, 120, 100), false);
    ellipse->setEnumShape(CPaintShape::kEllipse);
    ellipse->setPatternTypeForFill(2);
    ellipse->setPatternArgumentForFill(texturePath, 9022, 0, 0);
    shapes.push_back(std::move(ellipse));

    auto rounded = std::make_unique<CPaintShape>(platform::Rect(320, 30, 120, 100), false);
    rounded->setEnumShape(CPaintShape::kRoundRect);
    rounded->setRoundness({60, 60});
    rounded->setPatternTypeForFill(1);
    rounded->setPatternArgumentForFill(9005, platform::Color(1, 1, 1, 1),
                                       platform::Color(0.8f, 0, 0.4f, 1), 9022, 0, 0);
    rounded->setProperty(P::OuterOutlineWidth, 6);
    rounded->setPatternArgumentForOutline(EffectKey::OuterOutline, platform::Color(0, 0.5f, 0, 1));
    shapes.push_back(std::move(rounded));

    // The rightmost shape ends at 320 + 120 = 440, so 20 pixels of margin remain on the right for
    // its outline.
    jorv::test::pobjfakes::PaintCanvas page(460, 160, true);
    page.context->fillRect({0, 0, 460, 160}, platform::Color(1, 1, 1, 1));
    for (auto& shape : shapes) {
        // Raised by hand right before drawing, so the outcome does not depend on which of the
        // setters above raise it.
        shape->m_bValueChanged = true;
        // An EXPECT, because googletest's fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(shape->Draw(&services.view()));
    }
    return page.finish().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(ShapeGolden, ShapesMatchTheCheckedInPicture)
{
    // The folder is deleted with this object, so it has to outlive the rendering that reads the
    // texture.
    QTemporaryDir dir;
    // A texture of four coloured quadrants, stretched over the ellipse (its working copy on
    // screen is a third of its size).
    QImage texture(60, 60, QImage::Format_RGB32);
    // For example (10, 10) is red, (10, 40) green, (40, 10) blue and (40, 40) yellow, so a flipped
    // or turned texture shows up as wrong colours.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            texture.setPixel(x, y,
                             x < 30 ? (y < 30 ? qRgb(230, 40, 40) : qRgb(40, 160, 60))
                                    : (y < 30 ? qRgb(40, 80, 220) : qRgb(240, 200, 40)));
    const QString texturePath = dir.filePath("quadrants.png");
    ASSERT_TRUE(texture.save(texturePath));

    const QImage rendered = renderShapes(texturePath);
    const QString goldenPath = jorv::test::testDataPath(
        QStringLiteral("pageobjects/shapes_golden.png"));
    // With the variable set, even to an empty value, the picture just rendered replaces the golden
    // one and is then compared with itself: such a run records instead of checking.
    if (qEnvironmentVariableIsSet("JORV_WRITE_GOLDEN")) {
        ASSERT_TRUE(rendered.save(goldenPath));
    }
    // A file that cannot be read gives a null image, which stays null through the conversion and
    // stops the test at the next line.
    const QImage golden = QImage(goldenPath).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(golden.isNull()) << goldenPath.toStdString();
    ASSERT_EQ(golden.size(), rendered.size());

    int compared = 0;
    int differing = 0;
    // The outermost rows and columns are left out because flatAround reads one pixel further in
    // each direction.
    for (int y = 1; y < golden.height() - 1; ++y)
        for (int x = 1; x < golden.width() - 1; ++x) {
            if (!flatAround(golden, x, y))
                continue;
            ++compared;
            const QRgb a = golden.pixel(x, y);
            const QRgb b = rendered.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 6 || std::abs(qGreen(a) - qGreen(b)) > 6
                || std::abs(qBlue(a) - qBlue(b)) > 6 || std::abs(qAlpha(a) - qAlpha(b)) > 6)
                ++differing;
        }
    // Guards against an empty comparison: for 460 x 160 pixels more than 36800 must be flat,
    // otherwise zero differences would prove little.
    EXPECT_GT(compared, golden.width() * golden.height() / 2);
    EXPECT_EQ(differing, 0);
}
