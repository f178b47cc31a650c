// Page object persistence: restoring, the sequential archive, path components, the side-file
// block.
#include "PageObjectFakes.h"
#include "PageObjectTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

using jorv::test::pobjfakes::TestObject;
namespace P = EffectProperty;

namespace {

using jorv::test::encode;

} // namespace

TEST(CPaintObjPersistence, RotatedObjectRoundTrips)
{
    // The position is the outer frame of the turned object and the base rectangle its unturned
    // size. Both have their centre at (75, 65), as they should for an object turned about its
    // middle.
    TestObject source({10, 20, 130, 90});
    source.setBaseRect({25, 40, 100, 50});
    source.setProperty(P::RotationAngle, 30);
    source.setProperty(P::ShadowDepth, 12);
    source.setProperty(P::OuterOutlineWidth, 4);
    source.setProperty(P::ColorGamma, 7);
    source.setPath(platform::BezierPath::withRect({0, 0, 10, 20}));
    source.setBmpHtB4Rotation(20);
    source.setBmpWdB4Rotation(10);
    source.m_iFlipH = 1;
    source.setFlipObjectFlag(true);

    TestObject copy;
    copy.setProperty(P::CenterOutlineWidth, 2); // made by the kind's initialiser: not kept
    platform::ArchiveReader reader(encode(source));
    ASSERT_TRUE(copy.initWithCoder(reader)) << reader.errorString().toStdString();
    EXPECT_EQ(copy.getPosition(), source.getPosition());
    EXPECT_EQ(copy.getBaseRect(), source.getBaseRect());
    // The test does not set this flag by hand on either object, so decoding an object with a
    // rotation has to raise it.
    EXPECT_TRUE(copy.m_bRotation);
    EXPECT_EQ(copy.getIntPropertyValue(P::RotationAngle), 30);
    EXPECT_EQ(copy.getIntPropertyValue(P::ShadowDepth), 12);
    EXPECT_EQ(copy.getIntPropertyValue(P::OuterOutlineWidth), 4);
    EXPECT_EQ(copy.getIntPropertyValue(P::ColorGamma), 7);
    EXPECT_EQ(copy.centerOutlineData(), nullptr);
    // The four are rotation, shadow, outer outline and colour. The centre outline that the copy
    // had before decoding is gone from the dictionary too.
    EXPECT_EQ(copy.getObjectProperties().size(), 4u);
    // The dictionary and the accessor must give the same object, not two equal ones, or a change
    // made through one would be missed through the other.
    EXPECT_EQ(copy.getObjectProperties().at(EffectKey::Shadow).get(), copy.shadowData());
    ASSERT_TRUE(copy.getPath().has_value());
    EXPECT_EQ(copy.getPath()->elements(), source.getPath()->elements());
    EXPECT_EQ(copy.getBmpHtB4Rotation(), 20);
    EXPECT_EQ(copy.m_iFlipH, 1);
    EXPECT_TRUE(copy.getFlipObjectFlag());
}

TEST(CPaintObjPersistence, TruncatedArchiveIsRefused)
{
    TestObject source({1, 2, 3, 4});
    source.setProperty(P::ShadowDepth, 5);
    const QByteArray bytes = encode(source);
    // The cuts fall near the start, in the middle and 3 bytes before the end, so a loss in the
    // last field must be noticed too. The cast gives the list a single element type.
    for (qsizetype cut : {qsizetype(10), bytes.size() / 2, bytes.size() - 3}) {
        TestObject copy;
        platform::ArchiveReader reader(bytes.left(cut));
        EXPECT_FALSE(copy.initWithCoder(reader)) << cut;
    }
}

TEST(CPaintObjPersistence, RestoreMarksChangedAndDropsBitmap)
{
    jorv::test::pobjfakes::Installed services;
    TestObject source({5, 5, 50, 50});
    source.setProperty(P::Opacity, 40);
    source.setProperty(P::InnerOutlineWidth, 3);
    // The outline's colour is set through its pattern and read back below as a colour property, so
    // the restore has to carry the pattern across.
    source.setPatternArgumentForOutline(EffectKey::InnerOutline, platform::Color(0, 0.5f, 0, 1));
    source.setProperty(P::InnerGlowSize, 4);
    source.setProperty(P::InnerGlowColor, platform::Color(1, 1, 0, 1));
    source.setProperty(P::SkewDeltaY, 9);
    TestObject target;
    // The bitmap is there to be dropped. Without it, the null check at the end would hold even if
    // the restore left old pixels in place.
    target.giveBitmap(10, 10);
    target.retrieveData1(source);
    EXPECT_EQ(target.getPosition(), platform::Rect(5, 5, 50, 50));
    EXPECT_EQ(target.getIntPropertyValue(P::Opacity), 40);
    EXPECT_EQ(target.getIntPropertyValue(P::InnerOutlineWidth), 3);
    EXPECT_EQ(target.getColorPropertyValue(P::InnerOutlineColor), platform::Color(0, 0.5f, 0, 1));
    EXPECT_EQ(target.getColorPropertyValue(P::InnerGlowColor), platform::Color(1, 1, 0, 1));
    EXPECT_EQ(target.getIntPropertyValue(P::SkewDeltaY), 9);
    EXPECT_TRUE(target.m_bValueChanged);
    EXPECT_EQ(target.getBmpImage(), nullptr);
}

TEST(CPaintObjPersistence, PathComponentsOfARectangle)
{
    TestObject object;
    EXPECT_TRUE(object.pathComponents().isEmpty());
    object.setPath(platform::BezierPath::withRect({1, 2, 10, 20}));
    const QVariantList list = object.pathComponents();
    // MoveTo with its two numbers takes 3 entries, three LineTo take 9 and ClosePath takes 1,
    // which makes 13. The commands thus stand at 0, 3, 6, 9 and 12, and the fourth side is drawn
    // by closing the path.
    ASSERT_EQ(list.size(), 3 + 3 * 3 + 1);
    EXPECT_EQ(list[0].toString(), QStringLiteral("MoveTo"));
    EXPECT_EQ(list[1].toFloat(), 1.0f);
    EXPECT_EQ(list[2].toFloat(), 2.0f);
    for (int i : {3, 6, 9})
        EXPECT_EQ(list[i].toString(), QStringLiteral("LineTo"));
    EXPECT_EQ(list[12].toString(), QStringLiteral("ClosePath"));
    TestObject rebuilt;
    // The list has to hold enough to rebuild the same elements, so both directions must agree on
    // names and order.
    rebuilt.extractPathComponents(list);
    EXPECT_EQ(rebuilt.getPath()->elements(), object.getPath()->elements());
}

TEST(CPaintObjPersistence, ExtractAcceptsAnyCaseAndSkipsStrayEntries)
{
    TestObject object;
    // The stray 42 and the unknown word are skipped. The curve takes six numbers, of which (5, 6)
    // is the end point. The last LineTo has one number instead of two and is dropped, which leaves
    // four elements. Whole numbers are accepted as well as floats.
    object.extractPathComponents({QStringLiteral("moveto"), 1.0f, 2.0f, 42,
                                  QStringLiteral("lineto"), 3.0f, 4.0f, QStringLiteral("bogus"),
                                  QStringLiteral("CURVETO"), 1, 1, 2, 2, 5, 6,
                                  QStringLiteral("closepath"), QStringLiteral("LineTo"), 1});
    const auto path = object.getPath();
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(path->elementCount(), 4u);
    EXPECT_EQ(path->elementAt(1).type, platform::PathElementType::LineTo);
    EXPECT_EQ(path->elementAt(1).points[0], platform::Point(3, 4));
    EXPECT_EQ(path->elementAt(2).points[2], platform::Point(5, 6));
    EXPECT_EQ(path->elementAt(3).type, platform::PathElementType::ClosePath);
    // An empty list replaces the old path with an empty one. The object then has a path without
    // elements, which differs from having no path.
    object.extractPathComponents({});
    ASSERT_TRUE(object.getPath().has_value());
    EXPECT_TRUE(object.getPath()->isEmpty());
}

TEST(CPaintObjPersistence, SideFileBlockRoundTripsAndEmptyBlockReadsNoBitmap)
{
    jorv::test::pobjfakes::Installed services;
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("side.xbi").toLocal8Bit();
    TestObject stored;
    stored.giveBitmap(6, 4);
    stored.setProperty(P::ShadowDepth, 3);
    TestObject empty;
    {
        // The file is closed at the end of this block, which writes out the buffered bytes before
        // the size is checked and the file is opened again.
        std::FILE* f = std::fopen(path.constData(), "wb");
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(stored.readWriteImageData(f, true));
        EXPECT_TRUE(empty.readWriteImageData(f, true));
        std::fclose(f);
    }
    // Each block takes 20 bytes besides its pixels, so the sum is 20 + 96 + 20 = 136. The object
    // without a bitmap still writes its 20 bytes, which keeps the blocks in step with the objects.
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(path)).size(), 20 + 6 * 4 * 4 + 20);
    std::FILE* f = std::fopen(path.constData(), "rb");
    ASSERT_NE(f, nullptr);
    TestObject read;
    read.setProperty(P::ShadowDepth, 3);
    // Cleared by hand, so that the check below shows reading the image data raising it again.
    read.shadowData()->m_bShadowValueChanged = false;
    EXPECT_TRUE(read.readWriteImageData(f, false));
    ASSERT_NE(read.getBmpImage(), nullptr);
    EXPECT_EQ(read.getBmpImage()->pixelsWide(), 6);
    // The 96 bytes are 6 x 4 pixels of 4 bytes each.
    EXPECT_EQ(std::memcmp(read.getBmpImage()->bitmapData(), stored.getBmpImage()->bitmapData(), 96),
              0);
    EXPECT_TRUE(read.shadowData()->m_bShadowValueChanged);
    // An empty block is read (no bitmap); a block cut short is not.
    TestObject second;
    // Reading goes on from where the last block ended, so objects must be read in the order they
    // were written. The third read finds the end of the file and fails.
    EXPECT_TRUE(second.readWriteImageData(f, false));
    EXPECT_EQ(second.getBmpImage(), nullptr);
    TestObject third;
    EXPECT_FALSE(third.readWriteImageData(f, false));
    EXPECT_EQ(third.getBmpImage(), nullptr);
    std::fclose(f);
}

TEST(CPaintObjPersistence, TemplateModeStoresEmptyBlocksForNonShapes)
{
    jorv::test::pobjfakes::Installed services;
    // Must be set before writing, as the mode decides what is stored. With its 4 x 4 pixels, the
    // photo's block would otherwise take 20 + 64 = 84 bytes instead of 20.
    services.controller->templateMode = true;
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("t.xbi").toLocal8Bit();
    TestObject photo;
    photo.kind = PaintObjectKind::Photo;
    photo.giveBitmap(4, 4);
    std::FILE* f = std::fopen(path.constData(), "wb");
    ASSERT_NE(f, nullptr);
    photo.readWriteImageData(f, true);
    std::fclose(f);
    EXPECT_EQ(QFileInfo(QString::fromLocal8Bit(path)).size(), 20);
}
