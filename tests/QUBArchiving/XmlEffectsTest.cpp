// Effect-record elements: order, every record's children, outline routing and the rules for
// missing children.
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "XmlTestSupport.h"

#include "fakes/EffectsFakes.h"

#include "effects/AppServices.h"

#include "pageobjects/CColorData.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CSolidFillPattern.h"

namespace {

using namespace jorv::test::xmltest;
using namespace EffectProperty;
using jorv::test::FakeController;
using platform::Color;

// Writes the effect records of a paint object as XML, reads them into another object and checks
// order, values and incomplete input. The helpers enter each record both in the object's own field
// and in its property dictionary; the writer is given only the dictionary, while the checks after
// reading look at both. A fake controller is installed before each test and records the file
// lookups made during reading.
class XmlEffects : public ::testing::Test {
protected:
    void SetUp() override { AppServices::install(controller); }
    // Installing null keeps this test's controller from being carried over into the next test.
    void TearDown() override { AppServices::install(nullptr); }

    // The setter and the dictionary are given the same shared pointer. Callers set values on the
    // returned record after it has been entered, and those values still reach the written text.
    template <typename Record>
    static std::shared_ptr<Record> put(CPaintObj& obj, int key, std::shared_ptr<Record> record,
                                       void (CPaintObj::*setter)(std::shared_ptr<Record>))
    {
        (obj.*setter)(record);
        obj.enterObjectProperty(key, record);
        return record;
    }

    // Type 1 is the centre outline, 2 the inner and any other value the outer. The key and the
    // setter are chosen by the same test and must agree, or the dictionary and the field would
    // describe different outlines.
    static std::shared_ptr<COutLineData> outline(CPaintObj& obj, int type, int width)
    {
        auto record = std::make_shared<COutLineData>(type);
        // The centre id is used for every type. The round trip reads the inner outline's width
        // back through InnerOutlineWidth, so the ids must reach the same value.
        record->setProperty(CenterOutlineWidth, width);
        const int key = type == 1 ? EffectKey::CenterOutline
            : type == 2           ? EffectKey::InnerOutline
                                  : EffectKey::OuterOutline;
        auto setter = type == 1 ? &CPaintObj::setCenterOutLineData
            : type == 2         ? &CPaintObj::setInnerOutLineData
                                : &CPaintObj::setOuterOutLineData;
        return put(obj, key, record, setter);
    }

    // An object with every record, each with values other than its initial ones.
    static void fillWithEveryEffect(CPaintObj& obj)
    {
        auto shadow = put(obj, EffectKey::Shadow, std::make_shared<CShadowData>(),
                          &CPaintObj::setShadowData);
        shadow->setProperty(ShadowDirection, 5);
        shadow->setProperty(ShadowDepth, 12);
        shadow->setProperty(ShadowOpacity, 60);
        shadow->setProperty(ShadowSoftness, 30);
        shadow->setProperty(ShadowColor, Color(0.5f, 0.25f, 0, 1));
        put(obj, EffectKey::Rotation, std::make_shared<CRotationData>(),
            &CPaintObj::setRotationData)
            ->setProperty(RotationAngle, 45);
        auto balance = put(obj, EffectKey::ColorBalance, std::make_shared<CColorData>(),
                           &CPaintObj::setColorData);
        // Each value is derived from its id, so different ids get different values and a mix-up
        // between two fields can be noticed.
        for (unsigned id : {ColorCyanRed, ColorMagentaGreen, ColorYellowBlue, ColorBrightness,
                            ColorContrast, ColorGamma})
            balance->setProperty(id, int(id) - 9720);
        balance->setProperty(ColorGreyscale, 1);
        auto alpha = put(obj, EffectKey::Alpha, std::make_shared<CAlphaData>(),
                         &CPaintObj::setAlphaData);
        // The letter outside ASCII makes the name depend on correct encoding in both directions.
        alpha->setProperty(AlphaMaskFile, QStringLiteral("/masks/ovål.png"));
        alpha->setProperty(Opacity, 70);
        alpha->setProperty(AlphaSoftness, 20);
        alpha->setProperty(AlphaFeather, 4);
        auto skew = put(obj, EffectKey::SkewPerspective, std::make_shared<CSkewPerspective>(),
                        &CPaintObj::setSkewPerspective);
        skew->setDeltaX(-15);
        skew->setDeltaY(8);
        auto frame = put(obj, EffectKey::Frame, std::make_shared<CPaintFrameData>(),
                         &CPaintObj::setPaintFrameData);
        frame->setProperty(FrameFile, QStringLiteral("/frames/gold.png"));
        frame->setProperty(FrameRotation, 90);
        auto glow = put(obj, EffectKey::Glow, std::make_shared<CGlowData>(),
                        &CPaintObj::setGlowData);
        glow->setProperty(InnerGlowColor, Color(0, 1, 0, 1));
        glow->setProperty(InnerGlowOpacity, 50);
        glow->setProperty(InnerGlowSize, 6);
        glow->setProperty(InnerGlowSpread, 40);
        glow->setProperty(OuterGlowColor, Color(1, 1, 0, 0.5f));
        glow->setProperty(OuterGlowOpacity, 80);
        glow->setProperty(OuterGlowSize, 9);
        glow->setProperty(OuterGlowSpread, 20);
        // Types 1 to 3 get widths 2, 4 and 6, opacities 89, 88 and 87, and blue 0.25, 0.5 and
        // 0.75, so no two outlines look alike. Quarters are exact in a float.
        for (int type = 1; type <= 3; ++type) {
            auto record = outline(obj, type, type * 2);
            record->setProperty(CenterOutlineOpacity, 90 - type);
            auto pattern = std::make_shared<CSolidFillPattern>();
            pattern->setSolidColor(Color(0, 0, float(type) / 4, 1));
            record->setFillPattern(pattern);
        }
        auto blur = put(obj, EffectKey::BlurSharp, std::make_shared<CBlurSharpData>(),
                        &CPaintObj::setBlurSharpData);
        blur->setProperty(BlurSharpAmount, -3);
    }

    static std::string written(const CPaintObj& obj)
    {
        TiXmlElement props("ObjectProperties");
        // Only the dictionary is passed, so a record set on the object but never entered there
        // would be missing from the text.
        QUBArchiver().addObjectProperties(&props, &obj.getObjectProperties());
        return saved(props);
    }

    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
};

TEST_F(XmlEffects, EveryRecordInItsOrderAndBackAgain)
{
    CPaintObj obj;
    fillWithEveryEffect(obj);
    const std::string text = written(obj);
    const auto read = parseRoot(text);
    // The three outlines share one element name; their Type child tells them apart.
    EXPECT_EQ(childNames(read.root()),
              (std::vector<std::string>{"ShadowData", "RotationData", "ColorData", "AlphaData",
                                        "SkewPerspective", "FrameData", "GlowData", "OutlineData",
                                        "OutlineData", "OutlineData", "BlurSharpData"}));
    EXPECT_EQ(childNames(read.root()->FirstChildElement("GlowData")),
              (std::vector<std::string>{"InnerColor", "InnerOpacity", "InnerSize", "InnerSpread",
                                        "OuterColor", "OuterOpacity", "OuterSize", "OuterSpread"}));
    EXPECT_EQ(childNames(read.root()->FirstChildElement("OutlineData")),
              (std::vector<std::string>{"Outline", "Opacity", "Type", "OutLnFillType",
                                        "OutLnFillPattern"}));
    // The helper sets only the blur amount, so this is the record's initial type, which is written
    // all the same.
    EXPECT_EQ(
        textOf(read.root()->FirstChildElement("BlurSharpData")->FirstChildElement("BlurType")),
        "9991");

    CPaintObj back;
    QUBUnarchiver::setPropertiesForObj(&back, read.root());
    // Equal text shows that nothing written was lost or reordered by reading. A value missing from
    // both texts would go unnoticed, so single values are checked below.
    EXPECT_EQ(written(back), text);
    EXPECT_TRUE(back.m_bRotation);
    ASSERT_TRUE(back.shadowData() && back.glowData() && back.innerOutlineData()
                && back.skewPerspective());
    EXPECT_EQ(back.shadowData()->getColorPropertyValue(ShadowColor), Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(back.glowData()->getIntPropertyValue(OuterGlowSpread), 20);
    // The inner outline is type 2, and its width was set to 2 * 2.
    EXPECT_EQ(back.innerOutlineData()->getIntPropertyValue(InnerOutlineWidth), 4);
    EXPECT_EQ(back.skewPerspective()->getDeltaX(), -15);
    // Eight single records and three outlines.
    EXPECT_EQ(back.getObjectProperties().size(), 11u);
    // Compares addresses: the dictionary and the getter must share one record, not hold equal
    // copies.
    EXPECT_EQ(back.getObjectProperties().at(EffectKey::Glow).get(), back.glowData());
    // The two file names passed the locator with their kind codes.
    ASSERT_EQ(controller->browseCalls.size(), 2u);
    EXPECT_EQ(controller->browseCalls[0].flag, 4u);
    EXPECT_EQ(controller->browseCalls[1].flag, 5u);
    EXPECT_EQ(back.alphaData()->getStringPropertyValue(AlphaMaskFile),
              QStringLiteral("/masks/ovål.png"));
}

TEST_F(XmlEffects, ShadowBeforeOutlineWhateverTheInsertionOrder)
{
    // The outline is entered first, so a writer that followed insertion order would fail here.
    CPaintObj obj;
    outline(obj, 2, 3);
    put(obj, EffectKey::Shadow, std::make_shared<CShadowData>(), &CPaintObj::setShadowData);
    EXPECT_EQ(childNames(parseRoot(written(obj)).root()),
              (std::vector<std::string>{"ShadowData", "OutlineData"}));
}

TEST_F(XmlEffects, NoEffectsGiveAnEmptyElementAndAnEmptyDictionary)
{
    CPaintObj obj;
    TiXmlElement props("ObjectProperties");
    QUBArchiver().addObjectProperties(&props, &obj.getObjectProperties());
    EXPECT_EQ(props.FirstChild(), nullptr);

    CPaintObj back;
    // The target starts with a shadow, so reading an empty element must remove existing records
    // from both the dictionary and the field, not just add none.
    put(back, EffectKey::Shadow, std::make_shared<CShadowData>(), &CPaintObj::setShadowData);
    QUBUnarchiver::setPropertiesForObj(&back, &props);
    EXPECT_TRUE(back.getObjectProperties().empty());
    EXPECT_EQ(back.shadowData(), nullptr);
}

TEST_F(XmlEffects, OutlinesRoutedByType)
{
    const auto read = parseRoot(
        "<P><OutlineData><Outline>1</Outline><Type>3</Type></OutlineData>"
        "<OutlineData><Outline>2</Outline><Type>3</Type></OutlineData>"
        "<OutlineData><Outline>5</Outline></OutlineData>"
        "<OutlineData><Outline>7</Outline><Type>1</Type></OutlineData></P>");
    CPaintObj obj;
    QUBUnarchiver::setPropertiesForObj(&obj, read.root());
    ASSERT_TRUE(obj.outerOutlineData());
    EXPECT_EQ(obj.outerOutlineData()->getIntPropertyValue(OuterOutlineWidth), 2); // the second
    EXPECT_EQ(obj.centerOutlineData(), nullptr); // the fourth is ignored
    EXPECT_EQ(obj.innerOutlineData(), nullptr);
    // The two outlines of type 3 share one entry, and neither the untyped one nor the fourth adds
    // another, so four elements leave one record.
    EXPECT_EQ(obj.getObjectProperties().size(), 1u);
}

TEST_F(XmlEffects, MissingChildrenKeepInitialValues)
{
    // Each element is incomplete in its own way: no blur type, an empty file name, a rotation that
    // is not a number, a colour of three components, an empty fill pattern and a shadow without
    // children.
    const auto read = parseRoot(
        "<P><RotationData><RotationAngle>0</RotationAngle></RotationData>"
        "<BlurSharpData><BlurSharp>4</BlurSharp></BlurSharpData>"
        "<FrameData><FileName/><Rotate>x</Rotate></FrameData>"
        "<GlowData><OuterColor><Red>1</Red><Green>0.5</Green><Blue>0</Blue></OuterColor></GlowData>"
        "<OutlineData><Type>2</Type><OutLnFillPattern/></OutlineData>"
        "<ShadowData/></P>");
    CPaintObj obj;
    QUBUnarchiver::setPropertiesForObj(&obj, read.root());
    // The angle is 0, so the flag follows from the element being present, not from an actual turn.
    EXPECT_TRUE(obj.m_bRotation);
    ASSERT_TRUE(obj.blurSharpData() && obj.frameData() && obj.glowData() && obj.innerOutlineData()
                && obj.shadowData());
    EXPECT_EQ(obj.blurSharpData()->getIntPropertyValue(BlurType), BlurTypeGaussian);
    EXPECT_EQ(obj.blurSharpData()->getIntPropertyValue(BlurSharpAmount), 4);
    EXPECT_TRUE(obj.frameData()->getStringPropertyValue(FrameFile).isEmpty());
    EXPECT_EQ(obj.frameData()->getIntPropertyValue(FrameRotation), 0);
    EXPECT_TRUE(controller->browseCalls.empty()); // an empty frame name is not located
    // The fourth component is absent and comes out as 0, not as 1.
    EXPECT_EQ(obj.glowData()->getColorPropertyValue(OuterGlowColor), Color(1, 0.5f, 0, 0));
    // The glow element holds only the outer colour, so the inner opacity keeps its initial 100.
    EXPECT_EQ(obj.glowData()->getIntPropertyValue(InnerGlowOpacity), 100);
    // An empty pattern element gives no pattern object at all.
    EXPECT_EQ(obj.innerOutlineData()->getFillPattern(), nullptr);
    EXPECT_EQ(obj.innerOutlineData()->getIntPropertyValue(InnerOutlineOpacity), 100);
    // Comparing with a new record keeps the initial shadow values out of this test, so changing
    // them in the record does not break it.
    const CShadowData fresh;
    for (unsigned id : {ShadowDirection, ShadowDepth, ShadowOpacity, ShadowSoftness})
        EXPECT_EQ(obj.shadowData()->getIntPropertyValue(id), fresh.getIntPropertyValue(id)) << id;
    EXPECT_EQ(obj.shadowData()->getColorPropertyValue(ShadowColor),
              fresh.getColorPropertyValue(ShadowColor));
}

} // namespace
