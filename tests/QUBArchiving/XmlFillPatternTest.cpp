// Fill-pattern elements: the three kinds on writing, precedence and partial elements on reading.
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "XmlTestSupport.h"

#include "fakes/EffectsFakes.h"

#include "effects/AppServices.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

namespace {

using namespace jorv::test::xmltest;
using jorv::test::FakeController;
using platform::Color;

// Each test gets its own FakeController, because GoogleTest builds a new fixture object per test.
// Recorded browse calls and a replaced search function therefore never carry over from one test to
// the next.
class XmlFillPattern : public ::testing::Test {
protected:
    void SetUp() override { AppServices::install(controller); }
    // The services are cleared before the fixture's members are destroyed, so the next test starts
    // without this one's controller.
    void TearDown() override { AppServices::install(nullptr); }

    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
};

// The whole text is compared, which pins three things at once: the starting values of a new
// pattern (tiled size 0 by 0, opaque white), the order of the elements, and the six decimals a
// colour channel is written with.
TEST_F(XmlFillPattern, NewSolidPattern)
{
    CSolidFillPattern solid;
    TiXmlElement owner("ShFillPattern");
    QUBArchiver().addPattern(&owner, &solid);
    EXPECT_EQ(compact(owner),
              "<ShFillPattern><SolidFill><FillPatternBase><BrushMode>9022</BrushMode>"
              "<TiledHeight>0</TiledHeight><TiledWidth>0</TiledWidth></FillPatternBase>"
              "<SolidColor><Alpha>1.000000</Alpha><Red>1.000000</Red><Green>1.000000</Green>"
              "<Blue>1.000000</Blue></SolidColor></SolidFill></ShFillPattern>");
}

TEST_F(XmlFillPattern, EveryKindRoundTrips)
{
    // Width and height differ, as do all four colour channels, so a reader or writer that swaps
    // two of them fails the comparison in the loop below.
    CSolidFillPattern solid;
    solid.setSolidColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
    solid.setBrushMode(pageobjects::brushmode::Tiled);
    solid.setTiledSize(32, 16);
    CGradientFillPattern gradient;
    const Color colors[] = {Color(1, 0, 0, 1), Color(0, 0, 1, 0.5f)};
    gradient.setGradientColors(colors);
    gradient.setFillMode(pageobjects::gradientfillmode::RadialInside);
    CTextureFillPattern texture;
    texture.setTextureFileName(QStringLiteral("/pictures/Ö paper.jpg"));

    TiXmlElement gradientOwner("LnFillPattern");
    QUBArchiver().addPattern(&gradientOwner, &gradient);
    // This pointer refers into gradientOwner's tree, so the owner has to stay alive and unchanged
    // while it is used.
    const TiXmlElement* kind = gradientOwner.FirstChildElement("GradientFill");
    EXPECT_EQ(childNames(kind),
              (std::vector<std::string>{"FillPatternBase", "FillMode", "NoOfColors",
                                        "GradientColor", "GradientColor"}));
    // The count stands before the colours it announces and matches the two GradientColor elements
    // listed above.
    EXPECT_EQ(textOf(kind->FirstChildElement("NoOfColors")), "2");

    // This loop compares only what every fill pattern offers through the common base. Members of a
    // single kind need a cast and are checked after it.
    for (const CFillPattern* pattern :
         std::initializer_list<const CFillPattern*>{&solid, &gradient, &texture}) {
        // A new owner for each pass keeps one kind per element. With several kinds in one owner,
        // the reader would have to choose between them.
        TiXmlElement owner("TxtFillPattern");
        QUBArchiver().addPattern(&owner, pattern);
        // Going through saved text instead of handing over the tree also tests number formatting
        // and parsing. The parsed document is kept in a variable because its root is used on the
        // next line.
        const auto read = parseRoot(saved(owner));
        const auto back = QUBUnarchiver::getFillPatternFromElem(read.root());
        ASSERT_TRUE(back);
        EXPECT_EQ(back->fillType(), pattern->fillType());
        EXPECT_EQ(back->getBrushMode(), pattern->getBrushMode());
        EXPECT_EQ(back->getTiledWidth(), pattern->getTiledWidth());
        EXPECT_EQ(back->getTiledHeight(), pattern->getTiledHeight());
        EXPECT_EQ(back->getSolidColor(), pattern->getSolidColor());
    }
    TiXmlElement owner("TxtFillPattern");
    QUBArchiver().addPattern(&owner, &gradient);
    // The parsed document is a temporary that ends with this statement. The pattern is used
    // afterwards, so it must not depend on the elements it was read from.
    const auto readGradient = QUBUnarchiver::getFillPatternFromElem(parseRoot(saved(owner)).root());
    const auto* g = dynamic_cast<const CGradientFillPattern*>(readGradient.get());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->getGradientColors(), gradient.getGradientColors());
    EXPECT_EQ(g->getFillMode(), pageobjects::gradientfillmode::RadialInside);

    TiXmlElement textureOwner("ShFillPattern");
    QUBArchiver().addPattern(&textureOwner, &texture);
    const auto readTexture = QUBUnarchiver::getFillPatternFromElem(
        parseRoot(saved(textureOwner)).root());
    const auto* t = dynamic_cast<const CTextureFillPattern*>(readTexture.get());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getTextureFileName(), texture.getTextureFileName());
    // Solid and gradient patterns ask for no file, so two texture reads make two calls. The size
    // is asserted first because back() on an empty list is undefined.
    ASSERT_EQ(controller->browseCalls.size(), 2u); // the loop's texture and this one
    EXPECT_EQ(controller->browseCalls.back().path, texture.getTextureFileName());
    EXPECT_EQ(controller->browseCalls.back().flag, 1u);
    EXPECT_EQ(controller->browseCalls.back().name, QStringLiteral("Qubalo"));
    EXPECT_TRUE(controller->browseCalls.back().loading);
}

// An owner may hold more than one kind, but reading yields a single pattern. The solid fill here
// has both its base and a colour, so it is not passed over for being incomplete.
TEST_F(XmlFillPattern, TextureWinsOverSolid)
{
    const auto read = parseRoot(
        "<F><TextureFill><TextureFileName>t.png</TextureFileName></TextureFill>"
        "<SolidFill><FillPatternBase/><SolidColor><Red>1</Red></SolidColor></SolidFill></F>");
    const auto pattern = QUBUnarchiver::getFillPatternFromElem(read.root());
    ASSERT_TRUE(pattern);
    EXPECT_EQ(pattern->fillType(), IFillPattern::kTexture);
}

// The announced count and the elements present each limit the reading. With a count of 3 and two
// elements, two colours result. A channel without an element reads as 0, so Alpha 1 with Red 1
// gives (1, 0, 0, 1). The missing FillMode leaves FromCorners in place.
TEST_F(XmlFillPattern, GradientReadsNoMoreColoursThanThereAre)
{
    const auto read = parseRoot("<F><GradientFill><NoOfColors>3</NoOfColors>"
                                "<GradientColor><Alpha>1</Alpha><Red>1</Red></GradientColor>"
                                "<GradientColor><Alpha>1</Alpha><Green>1</Green></GradientColor>"
                                "</GradientFill></F>");
    const auto pattern = QUBUnarchiver::getFillPatternFromElem(read.root());
    const auto* gradient = dynamic_cast<const CGradientFillPattern*>(pattern.get());
    ASSERT_TRUE(gradient);
    EXPECT_EQ(gradient->getGradientColors(),
              (std::vector<Color>{Color(1, 0, 0, 1), Color(0, 1, 0, 1)}));
    EXPECT_EQ(gradient->getFillMode(), pageobjects::gradientfillmode::FromCorners);

    // One colour replaces the first only; the second keeps its starting value.
    const auto one = parseRoot(
        "<F><GradientFill><NoOfColors>1</NoOfColors><GradientColor><Alpha>1</Alpha>"
        "<Blue>1</Blue></GradientColor><GradientColor><Alpha>1</Alpha></GradientColor>"
        "</GradientFill></F>");
    const auto onePattern = QUBUnarchiver::getFillPatternFromElem(one.root());
    const auto* oneGradient = dynamic_cast<const CGradientFillPattern*>(onePattern.get());
    ASSERT_TRUE(oneGradient);
    // The second element would have read as opaque black. Getting clear instead shows that a count
    // of 1 stops the reading before it.
    EXPECT_EQ(oneGradient->getGradientColors(),
              (std::vector<Color>{Color(0, 0, 1, 1), Color::clear()}));
}

// An empty file name and a missing one are treated alike: the result is still a texture pattern,
// with an empty name, and the controller is not called.
TEST_F(XmlFillPattern, EmptyTexturePathDoesNotAskTheLocator)
{
    for (const char* xml :
         {"<F><TextureFill><TextureFileName/></TextureFill></F>", "<F><TextureFill/></F>"}) {
        const auto pattern = QUBUnarchiver::getFillPatternFromElem(parseRoot(xml).root());
        const auto* texture = dynamic_cast<const CTextureFillPattern*>(pattern.get());
        ASSERT_TRUE(texture) << xml;
        EXPECT_TRUE(texture->getTextureFileName().isEmpty());
    }
    EXPECT_TRUE(controller->browseCalls.empty());
}

TEST_F(XmlFillPattern, LocatorAnswerIsSetEvenWhenEmpty)
{
    // The fake now answers every search with an empty string. The pattern must take that answer
    // and not fall back on the path in the file.
    controller->search = [](const QString&) { return QString(); };
    const auto read = parseRoot(
        "<F><TextureFill><TextureFileName>/nowhere/t.png</TextureFileName></TextureFill></F>");
    const auto pattern = QUBUnarchiver::getFillPatternFromElem(read.root());
    const auto* texture = dynamic_cast<const CTextureFillPattern*>(pattern.get());
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->getTextureFileName().isEmpty());
}

// Writing no pattern and reading none fit together: a null pattern leaves the owner childless, and
// a childless owner reads as null, just like a null element.
TEST_F(XmlFillPattern, EmptyOwnerIsNoPatternAndNullPatternWritesNothing)
{
    TiXmlElement owner("ShFillPattern");
    QUBArchiver().addPattern(&owner, nullptr);
    EXPECT_EQ(owner.FirstChild(), nullptr);
    EXPECT_FALSE(QUBUnarchiver::getFillPatternFromElem(&owner));
    EXPECT_FALSE(QUBUnarchiver::getFillPatternFromElem(nullptr));
}

TEST_F(XmlFillPattern, PartialElementsKeepStartingValues)
{
    const auto read = parseRoot("<F><SolidFill><FillPatternBase><BrushMode>x</BrushMode>"
                                "<TiledWidth>12</TiledWidth></FillPatternBase></SolidFill></F>");
    const auto pattern = QUBUnarchiver::getFillPatternFromElem(read.root());
    ASSERT_TRUE(pattern);
    // A new solid pattern starts with brush mode 9022, so the 0 shows that unreadable text
    // overwrites the starting value, while an absent element leaves it alone.
    EXPECT_EQ(pattern->getBrushMode(), 0); // unreadable numbers read as 0
    EXPECT_EQ(pattern->getTiledWidth(), 12);
    EXPECT_EQ(pattern->getTiledHeight(), 0);
    EXPECT_EQ(pattern->getSolidColor(), Color::white());

    // Without a base, the solid colour is still read.
    const auto noBase = parseRoot(
        "<F><SolidFill><SolidColor><Alpha>1</Alpha></SolidColor></SolidFill></F>");
    // A colour element replaces the whole colour. With Alpha alone, the other channels become 0
    // and give black; they do not keep the 1 of the white a new pattern starts with.
    EXPECT_EQ(QUBUnarchiver::getFillPatternFromElem(noBase.root())->getSolidColor(),
              Color::black());
}

} // namespace
