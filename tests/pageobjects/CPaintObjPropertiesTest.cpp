// Page object properties by ID: records made and dropped, defaults, colours, flags, bulk
// operations.
#include "PageObjectFakes.h"

#include "pageobjects/I_UI_Object_Info_Updater.h"
#include "pageobjects/NullServices.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using jorv::test::pobjfakes::TestObject;
namespace P = EffectProperty;

namespace {

// Compares addresses, not contents, so it fails when the dictionary holds an equal copy instead of
// the record that the accessor returns.
bool inDictionary(const CPaintObj& object, int key, const CEffectRecord* record)
{
    const auto& map = object.getObjectProperties();
    const auto it = map.find(key);
    return it != map.end() && it->second.get() == record;
}

} // namespace

TEST(CPaintObjProperties, NeutralOpacityMakesNoRecord)
{
    TestObject object;
    // 100 is the neutral value, so without a record there is nothing to store, and the object is
    // not even marked as changed.
    object.setProperty(P::Opacity, 100);
    EXPECT_EQ(object.alphaData(), nullptr);
    EXPECT_TRUE(object.getObjectProperties().empty());
    EXPECT_FALSE(object.m_bValueChanged);
    // 50 then 100 on a photo ends without a record; a shape keeps it.
    object.kind = PaintObjectKind::Photo;
    object.setProperty(P::Opacity, 50);
    ASSERT_NE(object.alphaData(), nullptr);
    EXPECT_TRUE(inDictionary(object, EffectKey::Alpha, object.alphaData()));
    object.setProperty(P::Opacity, 100);
    EXPECT_EQ(object.alphaData(), nullptr);
    TestObject shape;
    shape.kind = PaintObjectKind::Shape;
    shape.setProperty(P::Opacity, 50);
    // The same step that dropped the photo's record leaves the shape's in place, now holding 100.
    // Code that asks a shape for its alpha record can therefore meet a neutral one.
    shape.setProperty(P::Opacity, 100);
    ASSERT_NE(shape.alphaData(), nullptr);
    EXPECT_EQ(shape.getIntPropertyValue(P::Opacity), 100);
}

TEST(CPaintObjProperties, CentreOpacityMakesOutlineInLastUsedColour)
{
    jorv::test::pobjfakes::Installed services;
    TestObject blue;
    // No width is given, yet the opacity alone makes the outline record, with width 0 and a solid
    // pattern. No colour setting is stored at this point, so the colour falls back to blue.
    blue.setProperty(P::CenterOutlineOpacity, 50);
    ASSERT_NE(blue.centerOutlineData(), nullptr);
    EXPECT_TRUE(inDictionary(blue, EffectKey::CenterOutline, blue.centerOutlineData()));
    EXPECT_EQ(blue.getIntPropertyValue(P::CenterOutlineWidth), 0);
    EXPECT_EQ(blue.getIntPropertyValue(P::CenterOutlineOpacity), 50);
    ASSERT_NE(blue.centerOutlineData()->getFillPattern(), nullptr);
    EXPECT_EQ(blue.centerOutlineData()->getFillPattern()->fillType(), IFillPattern::kSolid);
    EXPECT_EQ(blue.getColorPropertyValue(P::CenterOutlineColor), platform::Color(0, 0, 1, 1));

    // The last used colour is looked up first, then the default setting, then blue. Each step uses
    // a new object, because the colour is wanted at the moment the record is made.
    services.info().values["PrevCenterOutLineColor"] = QColor(255, 0, 0);
    TestObject red;
    red.setProperty(P::CenterOutlineOpacity, 50);
    EXPECT_EQ(red.getColorPropertyValue(P::CenterOutlineColor), platform::Color(1, 0, 0, 1));
    // The default setting is the second choice.
    services.info().values.remove("PrevCenterOutLineColor");
    services.info().values["DefaultCenterOutlineColor"] = QColor(0, 255, 0);
    TestObject green;
    // Here the width makes the record, and it picks its colour in the same way as the opacity did.
    green.setProperty(P::CenterOutlineWidth, 3);
    EXPECT_EQ(green.getColorPropertyValue(P::CenterOutlineColor), platform::Color(0, 1, 0, 1));
}

TEST(CPaintObjProperties, ZeroWidthOnPlainObjectMarksWithoutRecord)
{
    TestObject object;
    // Unlike a neutral opacity, a zero width marks the object as changed although no record
    // results.
    object.setProperty(P::CenterOutlineWidth, 0);
    EXPECT_EQ(object.centerOutlineData(), nullptr);
    EXPECT_TRUE(object.m_bValueChanged);
}

TEST(CPaintObjProperties, RotationBackToZeroDropsRecordAndRestoresPosition)
{
    TestObject object({10, 10, 100, 50});
    object.setProperty(P::RotationAngle, 30);
    ASSERT_NE(object.rotationData(), nullptr);
    // The flag and the larger frame are set by hand to stand for an object that has already been
    // drawn turned.
    object.m_bRotation = true;
    object.setPosition({0, 0, 130, 90});
    // Angle 0 undoes the whole state together: the record, its dictionary entry, the flag and the
    // enlarged frame. A leftover frame would give the upright object the wrong size.
    object.setProperty(P::RotationAngle, 0);
    EXPECT_EQ(object.rotationData(), nullptr);
    EXPECT_EQ(object.getObjectProperties().count(EffectKey::Rotation), 0u);
    EXPECT_FALSE(object.m_bRotation);
    EXPECT_EQ(object.getPosition(), object.getBaseRect());
}

TEST(CPaintObjProperties, GetterDefaultsWithoutRecords)
{
    // The getters must answer on an object without records. Opacities and the glow spread read
    // 100, the shadow direction 3, and the other IDs in the table 0, including two that have no
    // value here.
    TestObject object;
    const struct {
        unsigned id;
        int value;
    } cases[] = {
        {P::ShadowDirection, 3},
        {P::Opacity, 100},
        {P::ShadowOpacity, 100},
        {P::CenterOutlineOpacity, 100},
        {P::InnerGlowSpread, 100},
        {P::OuterGlowOpacity, 100},
        {P::ShadowDepth, 0},
        {P::RotationAngle, 0},
        {9727, 0},
        {9750, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(object.getIntPropertyValue(c.id), c.value) << c.id;
    EXPECT_EQ(object.getStringPropertyValue(P::FrameFile), QString());
    // An ID without a colour gives no value at all, while the effect colours below have a default
    // even though no record exists.
    EXPECT_FALSE(object.getColorPropertyValue(9750).has_value());
    EXPECT_EQ(object.getColorPropertyValue(P::ShadowColor), platform::Color(0, 0, 0, 1));
    EXPECT_EQ(object.getColorPropertyValue(P::InnerGlowColor), platform::Color(0, 0, 1, 1));
    EXPECT_EQ(object.getColorPropertyValue(P::OuterGlowColor), platform::Color(1, 0, 0, 1));
    EXPECT_EQ(object.getColorPropertyValue(P::InnerOutlineColor), platform::Color(1, 0, 0, 1));
}

TEST(CPaintObjProperties, GlowKindIsSetButReadsZero)
{
    TestObject object;
    // Setting the kind is enough to make a glow record, so the zero read back does not mean that
    // the record is missing.
    object.setProperty(P::GlowKind, 2);
    ASSERT_NE(object.glowData(), nullptr);
    EXPECT_EQ(object.getIntPropertyValue(P::GlowKind), 0);
}

TEST(CPaintObjProperties, ShadowKeptAtDepthZeroAndColourEntersDictionary)
{
    TestObject object;
    // The colour alone makes the shadow record, before any depth is set, and it must be entered in
    // the dictionary as well.
    object.setProperty(P::ShadowColor, platform::Color(0.5f, 0, 0, 1));
    ASSERT_NE(object.shadowData(), nullptr);
    EXPECT_TRUE(inDictionary(object, EffectKey::Shadow, object.shadowData()));
    object.setProperty(P::ShadowDepth, 10);
    // A depth of 0 hides the shadow but keeps its record and so its other settings. Blur, colour
    // and skew records are dropped at 0, as the next test shows.
    object.setProperty(P::ShadowDepth, 0);
    EXPECT_NE(object.shadowData(), nullptr);
}

TEST(CPaintObjProperties, RecordsDropWhenNeutral)
{
    TestObject object;
    // A negative amount is a real setting: the record is dropped at exactly 0, not at values below
    // it.
    object.setProperty(P::BlurSharpAmount, -5);
    object.setProperty(P::ColorGamma, 10);
    object.setProperty(P::SkewDeltaX, 4);
    EXPECT_EQ(object.getObjectProperties().size(), 3u);
    object.setProperty(P::BlurSharpAmount, 0);
    object.setProperty(P::ColorGamma, 0);
    object.setProperty(P::SkewDeltaX, 0);
    EXPECT_TRUE(object.getObjectProperties().empty());
    EXPECT_EQ(object.blurSharpData(), nullptr);
    EXPECT_EQ(object.colorData(), nullptr);
    EXPECT_EQ(object.skewPerspective(), nullptr);
}

TEST(CPaintObjProperties, FrameAndMaskNames)
{
    TestObject object;
    object.setProperty(P::FrameFile, QStringLiteral("/frames/a.png"));
    ASSERT_NE(object.frameData(), nullptr);
    EXPECT_EQ(object.getStringPropertyValue(P::FrameFile), QStringLiteral("/frames/a.png"));
    // Cleared so that the next assignment is the one being tested. The name differs just in case,
    // so the stored spelling stays, but the object is marked as changed all the same.
    object.m_bValueChanged = false;
    object.setProperty(P::FrameFile,
                       QStringLiteral("/FRAMES/A.PNG")); // same, without regard to case
    EXPECT_EQ(object.getStringPropertyValue(P::FrameFile), QStringLiteral("/frames/a.png"));
    EXPECT_TRUE(object.m_bValueChanged);
    object.setProperty(P::FrameFile, QString());
    EXPECT_EQ(object.frameData(), nullptr);
    object.setProperty(P::AlphaMaskFile, QStringLiteral("/masks/m.png"));
    EXPECT_TRUE(object.isAlphaApplied());
    // Other IDs store nothing.
    object.setProperty(9737u, QStringLiteral("x"));
    // What is left is the alpha record that holds the mask. The frame was removed with its name,
    // and the unknown ID added nothing.
    EXPECT_EQ(object.getObjectProperties().size(), 1u);
}

TEST(CPaintObjProperties, RemoveAllWithoutAllKeepsMaskAndColourBalance)
{
    TestObject object;
    object.setProperty(P::AlphaMaskFile, QStringLiteral("/masks/m.png"));
    object.setProperty(P::ColorBrightness, 20);
    object.setProperty(P::ShadowDepth, 10);
    object.setProperty(P::OuterOutlineWidth, 4);
    object.setPath(platform::BezierPath::withRect({0, 0, 5, 5}));
    // Of the four records, the two for alpha and colour balance stay. The shadow, the outline and
    // the path go.
    object.removeAllPropertiesOfObject(false);
    EXPECT_NE(object.alphaData(), nullptr);
    EXPECT_NE(object.colorData(), nullptr);
    EXPECT_EQ(object.shadowData(), nullptr);
    EXPECT_EQ(object.outerOutlineData(), nullptr);
    EXPECT_FALSE(object.getPath().has_value());
    EXPECT_EQ(object.getObjectProperties().size(), 2u);
    // The kept records must still be the ones the accessors return, so the dictionary may not be
    // rebuilt from copies.
    EXPECT_TRUE(inDictionary(object, EffectKey::Alpha, object.alphaData()));
    EXPECT_TRUE(inDictionary(object, EffectKey::ColorBalance, object.colorData()));
    object.removeAllPropertiesOfObject(true);
    EXPECT_TRUE(object.getObjectProperties().empty());
}

TEST(CPaintObjProperties, PastingFromSkewedTextOntoShapeCopiesAllButSkew)
{
    jorv::test::pobjfakes::Installed services;
    TestObject text;
    text.kind = PaintObjectKind::Text;
    text.setProperty(P::SkewDeltaX, 7);
    text.setProperty(P::ShadowDepth, 12);
    text.setProperty(P::CenterOutlineWidth, 3);
    text.setPatternArgumentForOutline(EffectKey::CenterOutline, platform::Color(0, 1, 0, 1));
    text.setProperty(P::ColorContrast, 40);
    text.setProperty(P::InnerGlowSize, 6);
    text.setProperty(P::Opacity, 60);
    TestObject shape;
    shape.kind = PaintObjectKind::Shape;
    // The skew is the one effect of this text that the shape does not take. The outline colour
    // lives in a pattern, so copying it is checked apart from the width.
    shape.copyPropertyFrom(text);
    EXPECT_EQ(shape.skewPerspective(), nullptr);
    EXPECT_EQ(shape.getIntPropertyValue(P::ShadowDepth), 12);
    EXPECT_EQ(shape.getIntPropertyValue(P::CenterOutlineWidth), 3);
    EXPECT_EQ(shape.getColorPropertyValue(P::CenterOutlineColor), platform::Color(0, 1, 0, 1));
    EXPECT_EQ(shape.getIntPropertyValue(P::ColorContrast), 40);
    EXPECT_EQ(shape.getIntPropertyValue(P::InnerGlowSize), 6);
    EXPECT_EQ(shape.getIntPropertyValue(P::Opacity), 60);
    // A photo takes the skew and the frame.
    TestObject photo;
    photo.kind = PaintObjectKind::Photo;
    TestObject framed;
    framed.kind = PaintObjectKind::Photo;
    framed.setProperty(P::FrameFile, QStringLiteral("/f.png"));
    framed.setProperty(P::SkewDeltaY, 5);
    // The skew does pass from one photo to another, so leaving it out above depends on the kinds
    // involved.
    photo.copyPropertyFrom(framed);
    EXPECT_EQ(photo.getStringPropertyValue(P::FrameFile), QStringLiteral("/f.png"));
    EXPECT_EQ(photo.getIntPropertyValue(P::SkewDeltaY), 5);
}

TEST(CPaintObjProperties, SelectionFlags)
{
    TestObject object;
    NullObjectInfoUpdater updater;
    // Starting from 1 shows which flags selecting writes: those without an effect become 0, and
    // the reserved one keeps its 1.
    updater.flags().fill(1);
    object.onSelectUpdateUI(&updater);
    EXPECT_EQ(updater.flags()[I_UI_Object_Info_Updater::Outline], 0);
    EXPECT_EQ(updater.flags()[I_UI_Object_Info_Updater::Reserved], 1); // left alone
    EXPECT_EQ(updater.flags()[I_UI_Object_Info_Updater::MaskOrFrame], 0);
    // Flags 0 to 6 count, the untouched flag 3 among them.
    EXPECT_TRUE(object.m_bPropertyApplied);

    // A neutral shadow leaves flag 5 as it was and does not count.
    TestObject shadowed;
    shadowed.setProperty(P::ShadowDepth, 0);
    NullObjectInfoUpdater clear;
    shadowed.onSelectUpdateUI(&clear);
    EXPECT_EQ(clear.flags()[I_UI_Object_Info_Updater::Shadow], 0);
    EXPECT_FALSE(shadowed.m_bPropertyApplied);
    shadowed.setProperty(P::ShadowDepth, 5);
    // A flip lights the rotate flag without any rotation record.
    shadowed.m_iFlipH = 1;
    shadowed.onSelectUpdateUI(&clear);
    EXPECT_EQ(clear.flags()[I_UI_Object_Info_Updater::Shadow], 1);
    EXPECT_EQ(clear.flags()[I_UI_Object_Info_Updater::Rotate], 1);
    EXPECT_TRUE(shadowed.m_bPropertyApplied);
    // Set to 1 so that the check below shows deselecting leave it alone. Deselecting clears flags
    // 0 to 7, and this one is number 8, the last of the nine.
    clear.flags()[I_UI_Object_Info_Updater::MaskOrFrame] = 1;
    shadowed.onDeSelectUpdateUI(&clear);
    for (int i = 0; i <= 7; ++i)
        EXPECT_EQ(clear.flags()[std::size_t(i)], 0);
    EXPECT_EQ(clear.flags()[I_UI_Object_Info_Updater::MaskOrFrame], 1);
}

TEST(CPaintObjProperties, ChangedMaskFileForcesRebuildAfterReading)
{
    QTemporaryDir dir;
    const QString mask = dir.filePath("mask.png");
    QFile file(mask);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    TestObject object;
    object.setProperty(P::AlphaMaskFile, mask);
    // The stored time equals that of the file, so the mask counts as unchanged and the first check
    // keeps the bitmap.
    object.setAlphaModifiedTime(QFileInfo(mask).lastModified());
    object.giveBitmap(10, 10);
    object.checkForAlphaFrameModifiedFlag();
    EXPECT_NE(object.getBmpImage(), nullptr);
    EXPECT_TRUE(object.m_bValueChanged); // an alpha record always rebuilds
    // Now the stored time is 100 seconds older than the file, as after an edit of the mask. The
    // bitmap was made with the old mask and has to go.
    object.setAlphaModifiedTime(QFileInfo(mask).lastModified().addSecs(-100));
    object.checkForAlphaFrameModifiedFlag();
    EXPECT_EQ(object.getBmpImage(), nullptr);
    TestObject plain;
    // Raised by hand to show the opposite case: an object without alpha or frame record comes out
    // of the check with the flag cleared.
    plain.m_bValueChanged = true;
    plain.checkForAlphaFrameModifiedFlag();
    EXPECT_FALSE(plain.m_bValueChanged);
}

TEST(CPaintObjProperties, AfterReadingAShapeKeepsItsNeutralAlphaRecordAsTheSetterDoes)
{
    TestObject shape;
    shape.kind = PaintObjectKind::Shape;
    shape.setProperty(P::Opacity, 50);
    // Leaves the shape with a neutral record, the state that the check after reading must not tidy
    // away.
    shape.setProperty(P::Opacity, 100);
    ASSERT_NE(shape.alphaData(), nullptr);
    shape.checkForAlphaFrameModifiedFlag();
    ASSERT_NE(shape.alphaData(), nullptr);
    EXPECT_TRUE(inDictionary(shape, EffectKey::Alpha, shape.alphaData()));
    EXPECT_TRUE(shape.m_bValueChanged);
    // Any other kind drops a neutral record there.
    TestObject photo;
    photo.kind = PaintObjectKind::Photo;
    // The record is put in directly, because setting an opacity of 100 on a photo would not leave
    // one behind.
    photo.setAlphaData(std::make_shared<CAlphaData>());
    photo.checkForAlphaFrameModifiedFlag();
    EXPECT_EQ(photo.alphaData(), nullptr);
}

TEST(CPaintObjProperties, LineIdsGoToTheKind)
{
    // Stands for a kind with line properties of its own. It notes what the setter passes on and
    // answers the getter with a number worked out from the ID, so both directions can be checked
    // without a stored value.
    struct Line : TestObject {
        void setLineProperty(unsigned id, int v) override { last = {id, v}; }
        int getLineProperty(unsigned id) const override { return int(id) - 9000; }
        std::pair<unsigned, int> last{};
    } line;
    line.setProperty(P::LineSize, 7);
    EXPECT_EQ(line.last, std::make_pair(P::LineSize, 7));
    // 821 is 9821 - 9000, so the getter passed the line opacity's own ID on to the override and
    // returned its answer unchanged.
    EXPECT_EQ(line.getIntPropertyValue(P::LineOpacity), 821);
}
