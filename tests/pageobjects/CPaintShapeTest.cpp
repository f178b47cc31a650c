// Shapes and page backgrounds.
#include "PageObjectFakes.h"
#include "PaintCanvas.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include "effects/services/IFillPattern.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace P = EffectProperty;

namespace {

// Rows lie bytesPerRow() bytes apart and a pixel is four bytes, read here as red, green, blue,
// alpha, with row 0 at the top. Neither the bitmap pointer nor the coordinates are tested, so call
// this only after getBitmap has left an image, and with a point inside it.
QColor shapePixel(const CPaintShape& shape, int x, int yFromTop)
{
    const QUBMacCMBitmap* b = shape.getBmpImage();
    const std::uint8_t* p = b->bitmapData() + yFromTop * b->bytesPerRow() + x * 4;
    return QColor(p[0], p[1], p[2], p[3]);
}

} // namespace

// The constructor reads the profile and the last-used fill, so each value is stored before the
// shape that should pick it up is built. That is why further shapes are made below instead of
// changing the first one.
TEST(CPaintShape, NewShapeTakesProfileAndLastUsedFill)
{
    jorv::test::pobjfakes::Installed services;
    services.controller->profile["Preferences/ShapeOpacity"] = 80;
    services.controller->profile["Preferences/OutLineThickness"] = 3;
    services.info().values["PrevFillModeForSHAPES"] = 1;
    services.info().values["PrevGradientFillTypeForSHAPES"] = 9004;
    CPaintShape shape({0, 0, 100, 50}, false);
    EXPECT_EQ(shape.getIntPropertyValue(P::Opacity), 80);
    EXPECT_EQ(shape.getIntPropertyValue(P::OuterOutlineWidth), 3);
    EXPECT_EQ(shape.getIntPropertyValue(P::OuterOutlineOpacity), 100);
    EXPECT_EQ(shape.getColorPropertyValue(P::OuterOutlineColor), platform::Color(0, 0, 0, 1));
    EXPECT_EQ(shape.getFillType(), 1);
    EXPECT_EQ(shape.getShapeGradientFillMode(), 9004);
    EXPECT_EQ(shape.getShapeGradientStartColor(), platform::Color(1, 0, 0, 1));
    EXPECT_EQ(shape.getShapeGradientEndColor(), platform::Color(0, 0, 1, 1));
    EXPECT_EQ(shape.getRoundness(), platform::Point(400, 400));

    // True as the second argument makes a page background, which has no outer outline or alpha
    // data: both getters return null.
    CPaintShape background({0, 0, 100, 50}, true);
    EXPECT_EQ(background.outerOutlineData(), nullptr);
    EXPECT_EQ(background.alphaData(), nullptr);

    // Mode 2 asks for a texture, but no file name is stored yet, so the new shape falls back to
    // solid black, type 0. With a name stored, the same mode gives a texture fill.
    services.info().values["PrevFillModeForSHAPES"] = 2;
    CPaintShape fallback({0, 0, 10, 10}, false);
    EXPECT_EQ(fallback.getFillType(), 0);
    EXPECT_EQ(fallback.getShapeSolidColor(), platform::Color(0, 0, 0, 1));
    services.info().values["PrevTextureFileNameInShapes"] = QStringLiteral("/t.png");
    CPaintShape textured({0, 0, 10, 10}, false);
    EXPECT_EQ(textured.getStringPropertyValue(P::ShapeTextureFile), QStringLiteral("/t.png"));
}

// Mode 3 matches no kind of fill, so the shape starts with a null pattern and type -1. The solid
// black pattern is put in while the bitmap is built; code that asks for the pattern before the
// first paint must allow for null.
TEST(CPaintShape, UnknownLastFillModeTurnsSolidBlackAtFirstPaint)
{
    jorv::test::pobjfakes::Installed services;
    services.info().values["PrevFillModeForSHAPES"] = 3;
    CPaintShape shape({0, 0, 30, 30}, false);
    EXPECT_EQ(shape.getFillPattern(), nullptr);
    EXPECT_EQ(shape.getFillType(), -1);
    ASSERT_TRUE(shape.getBitmap(1, nullptr, 8));
    EXPECT_EQ(shape.getFillType(), 0);
    EXPECT_EQ(shape.getShapeSolidColor(), platform::Color(0, 0, 0, 1));
    EXPECT_EQ(shapePixel(shape, 15, 15), QColor(0, 0, 0, 255));
}

TEST(CPaintShape, RoundedRectangleCornersAtFullScale)
{
    jorv::test::pobjfakes::Installed services;
    CPaintShape shape({0, 0, 300, 120}, false);
    shape.setEnumShape(CPaintShape::kRoundRect);
    // A first argument of 1 builds at full scale, so one bitmap pixel is one shape unit and the
    // points below follow from the geometry.
    ASSERT_TRUE(shape.getBitmap(1, nullptr, 8));
    ASSERT_EQ(shape.getBmpImage()->pixelsWide(), 300);
    // Radii 150 and 60: the shape is an ellipse; a plain corner radius would fill (30, 10).
    EXPECT_EQ(shapePixel(shape, 30, 10).alpha(), 0);
    // For the ellipse centred on (150, 60), the point (30, 10) gives (120/150)² + (50/60)² = 1.33,
    // which is outside. The point (2, 60) gives (148/150)² = 0.97, which is just inside the left
    // end.
    EXPECT_EQ(shapePixel(shape, 150, 60).alpha(), 255);
    EXPECT_EQ(shapePixel(shape, 2, 60).alpha(), 255);
}

TEST(CPaintShape, RoundnessHandle)
{
    jorv::test::pobjfakes::Installed services;
    CPaintShape shape({100, 50, 300, 200}, false);
    shape.setEnumShape(CPaintShape::kRoundRect);
    EXPECT_EQ(shape.getHandleCount(), 9);
    // The expected point lies half the roundness in from the right edge and from the top: 400 -
    // 400/2 = 200 and 50 + 400/2 = 250.
    EXPECT_EQ(shape.getHandle(9), platform::Point(200, 250));
    EXPECT_EQ(shape.getHandleCursor(9), CPaintObj::kCursorNinthHandle);
    // Half a unit from the corner would give a roundness near zero; the expected result is the
    // lower limit of 20 on both axes.
    EXPECT_EQ(shape.moveHandleTo(9, {399.5, 50.5}, nullptr, 1.0f), 9);
    EXPECT_EQ(shape.getRoundness(), platform::Point(20, 20));
    // Dragged to the far corner, the roundness stops at the full width and height, 300 and 200.
    // The frame stays as it was, because this handle changes only the rounding.
    shape.moveHandleTo(9, {100, 250}, nullptr, 1.0f);
    EXPECT_EQ(shape.getRoundness(), platform::Point(300, 200));
    EXPECT_EQ(shape.getPosition(), platform::Rect(100, 50, 300, 200));
}

TEST(CPaintShape, RefusesToShrinkBelowAFifthOfItsBitmap)
{
    jorv::test::pobjfakes::Installed services;
    // A working size of 1 keeps the editing bitmap at full size, so the 30-unit shape gets 30
    // pixels and the limit can be worked out: 30 / 5 = 6.
    services.controller->profile["Preferences/WorkingBitmapSize"] = 1;
    CPaintShape shape({0, 0, 30, 30}, false);
    ASSERT_TRUE(shape.getBitmap(0, nullptr, 8));
    ASSERT_EQ(shape.getBmpImage()->pixelsWide(), 30);
    // A width of 5 is under the limit, so moveTo leaves the whole frame alone without reporting
    // it. A width of exactly 6 is accepted, and the base rectangle follows the frame.
    shape.moveTo({0, 0, 5, 30});
    EXPECT_EQ(shape.getPosition().width(), 30);
    shape.moveTo({0, 0, 6, 30});
    EXPECT_EQ(shape.getPosition().width(), 6);
    EXPECT_EQ(shape.getBaseRect(), shape.getPosition());
    // Unlike the base object, a shape without a bitmap moves.
    CPaintShape fresh({0, 0, 10, 10}, false);
    fresh.moveTo({5, 5, 10, 10});
    EXPECT_EQ(fresh.getPosition().x(), 5);
}

TEST(CPaintShape, DragPastTheOppositeEdgeFlipsTheHandle)
{
    jorv::test::pobjfakes::Installed services;
    CPaintShape shape({100, 100, 100, 100}, false);
    // Handle 1 drags the left edge and the edge with the larger y, while the point (200, 100)
    // stays fixed. Pulled to x = 250, the left edge passes the right one, so the frame becomes 200
    // to 250 and the drag goes on as handle 3. The caller must use the returned number for its
    // next move.
    EXPECT_EQ(shape.moveHandleTo(1, {250, 180}, nullptr, 1.0f), 3);
    EXPECT_EQ(shape.getPosition(), platform::Rect(200, 100, 50, 80));
    // Now the y direction flips: the dragged edge goes from 180 to 50, past the fixed 100, so
    // handle 3 becomes handle 5 and the height stays positive.
    EXPECT_EQ(shape.moveHandleTo(3, {250, 50}, nullptr, 1.0f), 5);
    EXPECT_GT(shape.getPosition().height(), 0);
}

TEST(CPaintShape, KeepProportionsBlocksOnlyEdgeHandles)
{
    jorv::test::pobjfakes::Installed services;
    services.panel.checked = true;
    CPaintShape shape({0, 0, 100, 100}, false);
    // With the proportions box checked, an edge handle still reports itself but moves nothing,
    // since stretching one side alone would change the ratio.
    EXPECT_EQ(shape.moveHandleTo(4, {300, 50}, nullptr, 1.0f), 4);
    EXPECT_EQ(shape.getPosition().width(), 100);
    // A corner handle is not held to the ratio here: the square becomes 300 by 50.
    EXPECT_EQ(shape.moveHandleTo(3, {300, 50}, nullptr, 1.0f), 3);
    EXPECT_EQ(shape.getPosition(), platform::Rect(0, 0, 300, 50));
}

TEST(CPaintShape, SelectedHitTestOnCornerHandleHalves)
{
    jorv::test::pobjfakes::Installed services;
    CPaintShape shape({100, 100, 600, 600}, false); // half size 24.05
    // Both corner points are within 24.05 of the corner at (100, 100). The one a unit inside the
    // frame returns 0, the one five units outside returns handle 7. The last call passes false as
    // the fifth argument and gets 1 for the middle of the shape.
    EXPECT_EQ(shape.hitTest({101, 101}, 1.0f, nullptr, true, true, 0, 300), 0);
    EXPECT_EQ(shape.hitTest({95, 95}, 1.0f, nullptr, true, true, 0, 300), 7);
    EXPECT_EQ(shape.hitTest({400, 400}, 1.0f, nullptr, true, false, 0, 300), 1);
}

TEST(CPaintShape, IntersectsUsesTheInscribedOval)
{
    CPaintShape shape({0, 0, 100, 100}, false);
    // The rectangle spans 2 to 7 on both axes. Its point nearest the centre, (7, 7), is 43 · √2 =
    // 60.8 away from (50, 50), beyond the oval's radius of 50, so only the plain rectangle meets
    // it.
    const platform::Rect corner(2, 2, 5, 5);
    EXPECT_TRUE(shape.Intersects(corner));
    shape.setEnumShape(CPaintShape::kEllipse);
    EXPECT_FALSE(shape.Intersects(corner));
    EXPECT_TRUE(shape.Intersects({50, 50, 5, 5}));
    shape.setEnumShape(CPaintShape::kRoundRect);
    EXPECT_FALSE(shape.Intersects(corner));
    // Kind 3 is none of the three area shapes used above, and even a rectangle at the centre does
    // not meet it.
    shape.setEnumShape(3);
    EXPECT_FALSE(shape.Intersects({50, 50, 5, 5}));
    EXPECT_EQ(shape.getHandle(2), shape.CPaintObj::getHandle(5));
}

TEST(CPaintShape, LeftSpreadBackgroundFillsOnlyItsLeftHalf)
{
    jorv::test::pobjfakes::Installed services;
    CPaintShape background({0, 0, 400, 100}, true);
    // The frame is 400 wide and the bitmap 100, so the filled half is columns 0 to 49: column 10
    // is opaque and column 90 stays transparent.
    background.setBlHalf(true);
    ASSERT_TRUE(background.getBitmap(0, nullptr, 8));
    ASSERT_EQ(background.getBmpImage()->pixelsWide(), 100); // a quarter on screen
    EXPECT_EQ(shapePixel(background, 10, 10).alpha(), 255);
    EXPECT_EQ(shapePixel(background, 90, 10).alpha(), 0);
}

TEST(CPaintShape, CloneKeepsFillKindRoundnessAndDateButNotTransparency)
{
    jorv::test::pobjfakes::Installed services;
    CPaintShape shape({1, 2, 30, 40}, false);
    shape.setEnumShape(CPaintShape::kEllipse);
    shape.setRoundness({12, 14});
    shape.setTransparency(7);
    // The type goes first because the arguments depend on it: a solid fill takes one colour, a
    // gradient takes modes, two colours and a tile size.
    shape.setPatternTypeForFill(1);
    shape.setPatternArgumentForFill(9002, platform::Color(0, 1, 0, 1), platform::Color(1, 1, 0, 1),
                                    9023, 5, 6);
    const QDateTime date = QDateTime::fromSecsSinceEpoch(1000000, Qt::UTC);
    shape.setTextureModifiedDate(date);
    shape.setProperty(P::ShadowDepth, 9);
    const auto copy = shape.Clone1();
    const auto& c = dynamic_cast<const CPaintShape&>(*copy);
    EXPECT_EQ(c.getEnumShape(), CPaintShape::kEllipse);
    EXPECT_EQ(c.getRoundness(), platform::Point(12, 14));
    // Transparency starts again at 0 in a clone, while the archive and retrieveData1 carry it
    // over, as the next test shows.
    EXPECT_EQ(c.getTransparency(), 0);
    EXPECT_EQ(c.getShapeGradientFillMode(), 9002);
    EXPECT_EQ(c.getFillPattern()->getTiledWidth(), 5);
    EXPECT_EQ(c.getTextureModifiedDate(), date);
    EXPECT_EQ(c.getIntPropertyValue(P::ShadowDepth), 9);
    // Different pointers mean the clone has shadow data of its own, so editing one object's shadow
    // leaves the other's alone.
    EXPECT_NE(c.shadowData(), shape.shadowData());
    EXPECT_EQ(c.getPosition(), shape.getPosition());
}

TEST(CPaintShape, ArchiveAndRestore)
{
    jorv::test::pobjfakes::Installed services;
    CPaintShape shape({1, 2, 30, 40}, false);
    shape.setEnumShape(CPaintShape::kRoundRect);
    shape.setRoundness({50, 60});
    shape.setTransparency(3);
    shape.setPatternTypeForFill(0);
    shape.setPatternArgumentForFill(platform::Color(0.25f, 0.5f, 0.75f, 1));
    platform::ArchiveWriter writer;
    shape.encodeWithCoder(writer);
    CPaintShape decoded(false);
    platform::ArchiveReader reader(writer.data());
    ASSERT_TRUE(decoded.initWithCoder(reader));
    EXPECT_EQ(decoded.getEnumShape(), CPaintShape::kRoundRect);
    EXPECT_EQ(decoded.getRoundness(), platform::Point(50, 60));
    EXPECT_EQ(decoded.getTransparency(), 3);
    // These fractions are exact in binary, so plain equality works. Stored as a byte, 0.25 would
    // come back as 64/255 = 0.251 and fail.
    EXPECT_EQ(decoded.getShapeSolidColor(), platform::Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_EQ(decoded.getIntPropertyValue(P::OuterOutlineWidth), 1);

    CPaintShape restored(false);
    restored.retrieveData1(shape);
    EXPECT_EQ(restored.getRoundness(), platform::Point(50, 60));
    EXPECT_EQ(restored.getTransparency(), 3);
    EXPECT_EQ(restored.getShapeSolidColor(), platform::Color(0.25f, 0.5f, 0.75f, 1));
    // The restored shape is marked as changed so that its bitmap is built again from the new
    // values.
    EXPECT_TRUE(restored.m_bValueChanged);
}

TEST(CPaintShape, SideFileBlockRules)
{
    jorv::test::pobjfakes::Installed services;
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("s.xbi").toLocal8Bit();
    CPaintShape plain({0, 0, 30, 30}, false);
    plain.getBitmap(1, nullptr, 8);
    CPaintShape blurred({0, 0, 30, 30}, false);
    blurred.getBitmap(1, nullptr, 8);
    blurred.setProperty(P::BlurSharpAmount, -3);
    std::FILE* f = std::fopen(path.constData(), "wb");
    ASSERT_NE(f, nullptr);
    plain.readWriteImageData(f, true);
    blurred.readWriteImageData(f, true);
    // Output is buffered, so the file must be closed before its size is read.
    std::fclose(f);
    // Two 20-byte parts plus one 30 by 30 image of four bytes a pixel make 40 + 3600 = 3640. Two
    // shapes were written but pixels are counted once; the shapes differ only in the blur.
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(path)).size(), 20 + 20 + 30 * 30 * 4);
}

TEST(CPaintShape, EmptyTextureAfterReadingTurnsSolid)
{
    jorv::test::pobjfakes::Installed services;
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("s.xbi").toLocal8Bit();
    CPaintShape writer({0, 0, 8, 8}, true);
    writer.setPatternTypeForFill(2);
    writer.getBitmap(1, nullptr, 8);
    std::FILE* f = std::fopen(path.constData(), "wb");
    ASSERT_NE(f, nullptr);
    writer.readWriteImageData(f, true);
    std::fclose(f);
    CPaintShape background({0, 0, 8, 8}, true);
    // Type 2 is set without naming a file, so there is no texture to draw from. Reading the block
    // must then leave a solid fill, white for this background, with no bitmap and the changed flag
    // set so that a new one is built.
    background.setPatternTypeForFill(2);
    f = std::fopen(path.constData(), "rb");
    background.readWriteImageData(f, false);
    std::fclose(f);
    EXPECT_EQ(background.getFillType(), 0);
    EXPECT_EQ(background.getShapeSolidColor(), platform::Color(1, 1, 1, 1));
    EXPECT_EQ(background.getBmpImage(), nullptr);
    EXPECT_TRUE(background.m_bValueChanged);
    EXPECT_EQ(services.info().values.value("PrevFillModeForSHAPES").toInt(), 0);
}

namespace {

// A red shape with a thick black outer outline, turned by the angle, drawn on white into a page
// of 500 x 400 (y down) after it was drawn at the angle it had before.
QImage drawTurned(jorv::test::pobjfakes::Installed& services, int kind, int before, int after)
{
    // The frame is centred on (250, 200), the middle of the page, so it keeps its centre there at
    // every angle.
    CPaintShape shape(platform::Rect(100, 160, 300, 80), false);
    shape.setEnumShape(kind);
    shape.setPatternTypeForFill(IFillPattern::kSolid);
    shape.setPatternArgumentForFill(platform::Color(1, 0, 0, 1));
    shape.setProperty(P::OuterOutlineWidth, 20);
    shape.setPatternArgumentForOutline(EffectKey::OuterOutline, platform::Color(0, 0, 0, 1));
    QImage image;
    // The same object is drawn twice and only the second picture is returned. Anything kept from
    // the first angle would show up in it.
    for (int angle : {before, after}) {
        // As the rotation field of the photo-edit panel sets it: the angle alone.
        shape.m_bRotation = angle != 0;
        shape.setProperty(P::RotationAngle, angle);
        shape.m_bValueChanged = true;
        // Each pass gets a fresh white page, so no pixels of the first drawing can remain in the
        // result.
        jorv::test::pobjfakes::PaintCanvas page(500, 400, true);
        page.context->fillRect({0, 0, 500, 400}, platform::Color(1, 1, 1, 1));
        EXPECT_TRUE(shape.Draw(&services.view()));
        image = page.finish();
    }
    return image;
}

} // namespace

TEST(CPaintShape, OutlineFollowsAShapeTurnedAfterItWasDrawn)
{
    jorv::test::pobjfakes::Installed services;
    // Unturned shapes are made at a third of their size while editing, turned ones at full size.
    services.controller->profile["Preferences/WorkingBitmapSize"] = 3;
    services.controller->profile["Preferences/ShapeOpacity"] = 100;
    // The turns go from reduced to full size, from full to reduced, and between two turned states.
    const struct {
        int before;
        int after;
    } turns[] = {{0, 30}, {30, 0}, {30, -45}};
    for (int kind : {CPaintShape::kRectangle, CPaintShape::kRoundRect, CPaintShape::kEllipse}) {
        for (const auto& turn : turns) {
            const QImage turned = drawTurned(services, kind, turn.before, turn.after);
            // The same shape made at its final angle from the start.
            const QImage fresh = drawTurned(services, kind, turn.after, turn.after);
            // The comparison is exact to the pixel; the reference passes the same angle twice, so
            // both pictures come from two draws.
            EXPECT_EQ(turned, fresh) << kind << ": " << turn.before << " -> " << turn.after;
        }
    }

    // The outline goes around the turned rectangle: black beyond the middle of each edge.
    const QImage turned = drawTurned(services, CPaintShape::kRectangle, 0, 30);
    const double radians = 30 * M_PI / 180.0;
    const QPointF centre(250, 200);
    const QPointF along(std::cos(radians), std::sin(radians));
    const QPointF across(-along.y(), along.x());
    // The half sides are 150 and 40, so these points lie 10 units beyond each edge, within the
    // 20-wide outline. For the first, 250 + 160 · cos 30° = 388.6 and 200 + 160 · sin 30° = 280.
    // An outline left unturned would end well above that point, and the pixel would be white.
    for (const QPointF& beyond : {along * 160, along * -160, across * 50, across * -50}) {
        const QPointF p = centre + beyond;
        EXPECT_EQ(QColor::fromRgba(turned.pixel(p.toPoint())), QColor(Qt::black))
            << p.x() << "," << p.y();
    }
}
