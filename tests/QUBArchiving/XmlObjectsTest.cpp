// Page object elements: base members, shapes and lines.
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "XmlTestSupport.h"

#include "fakes/EffectsFakes.h"

#include "effects/AppServices.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace {

using namespace jorv::test::xmltest;
using jorv::test::FakeController;
using platform::Color;
using platform::Rect;

// Writing and reading both consult the installed controller, for example for template mode, so
// each test has a fresh one. The temporary folder holds the files whose dates are written and is
// removed with the fixture.
class XmlObjects : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppServices::install(controller);
        // A failed assertion in SetUp keeps the test body from running, so no test works with an
        // unusable folder.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override { AppServices::install(nullptr); }

    QString makeFile(const QString& name)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // ASSERT_TRUE cannot be used here, because it returns without a value and this function
        // returns a string. The file is closed when the function ends, so its date is settled
        // before a test reads it.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        return path;
    }

    // The one way these tests turn a shape into text. Because the text covers everything written,
    // comparing two such texts compares all stored members without naming them.
    static std::string shapeText(CPaintShape& shape)
    {
        TiXmlElement elem("PaintShape");
        QUBArchiver().addShape(&elem, &shape);
        return saved(elem);
    }

    std::shared_ptr<FakeController> controller = std::make_shared<FakeController>();
    QTemporaryDir dir;
};

// The shape is written, read and written again, and both texts must be equal. Pairs such as 12 and
// 8 or 200 and 300 differ, so that swapped members show up.
TEST_F(XmlObjects, ShapeRoundTripsByteForByte)
{
    CPaintShape shape(Rect(10, 20, 300, 200), false);
    shape.setRoundness({12, 8});
    shape.setTransparency(30);
    shape.setEnumShape(2);
    shape.m_bLock = true;
    shape.m_iFlipH = 1;
    shape.setBmpHtB4Rotation(200);
    shape.setBmpWdB4Rotation(300);
    auto gradient = std::make_unique<CGradientFillPattern>();
    gradient->setFillMode(pageobjects::gradientfillmode::Vertical);
    shape.setFillPattern(std::move(gradient));
    auto shadow = std::make_shared<CShadowData>();
    shape.setShadowData(shadow);
    // An effect is entered twice, through its own setter and under its key. Both places share the
    // same object, so they cannot drift apart.
    shape.enterObjectProperty(EffectKey::Shadow, shadow);

    const std::string text = shapeText(shape);
    const auto read = parseRoot(text);
    // The list also shows what is left out: a gradient fill brings no ShTextureModDate, and
    // without a frame there is no FrameModifiedTime. AlphaModifiedTime is there even though the
    // shape has no mask.
    EXPECT_EQ(childNames(read.root()),
              (std::vector<std::string>{"BaseObj", "Roundness", "ShFillType", "Transparency",
                                        "Shape", "ShFillPattern"}));
    EXPECT_EQ(
        childNames(read.root()->FirstChildElement("BaseObj")),
        (std::vector<std::string>{"Position", "BaseRect", "Lock", "FlipH", "FlipV",
                                  "BmpHeightB4Rotation", "BmpWidthB4Rotation", "FlipObjectFlag",
                                  "AlphaModifiedTime", "ObjectProperties", "Path"}));
    // The canvas flag comes from the caller, not from the file. The shape was made with false and
    // is read with true, and the text written from it still matches.
    const auto back = QUBUnarchiver::getShapeObjectFromElem(read.root(), true);
    EXPECT_TRUE(back->isForCanvas());
    EXPECT_TRUE(back->m_bValueChanged);
    EXPECT_EQ(back->getPosition(), shape.getPosition());
    EXPECT_EQ(back->m_iFlipH, 1);
    EXPECT_EQ(shapeText(*back), text);
}

// The path itself is restored from the file, but reading also marks the shape and its outlines as
// changed. Both flags must be set even though the path came back complete.
TEST_F(XmlObjects, ReadShapeKeepsItsPathAndDrawsItsOutlinesAnew)
{
    CPaintShape shape(Rect(0, 0, 30, 20), false);
    shape.setProperty(EffectProperty::OuterOutlineWidth, 2);
    shape.setPath(platform::BezierPath::withRect({0, 0, 30, 20}));
    const auto read = parseRoot(shapeText(shape));
    // Count holds the number of path elements, which is five for a rectangle, and the path read
    // back must have as many.
    EXPECT_EQ(
        textOf(
            read.root()->FirstChildElement("BaseObj")->FirstChildElement("Path")->FirstChildElement(
                "Count")),
        "5");
    const auto back = QUBUnarchiver::getShapeObjectFromElem(read.root(), false);
    ASSERT_TRUE(back->getPath());
    EXPECT_EQ(back->getPath()->elementCount(), 5u);
    EXPECT_TRUE(back->m_bOutlineValueChanged);
    EXPECT_TRUE(back->m_bValueChanged);
}

TEST_F(XmlObjects, TextureDateOnlyForTextureFills)
{
    CPaintShape textured(Rect(0, 0, 10, 10), false);
    auto texture = std::make_unique<CTextureFillPattern>();
    // The file has to exist, since its modification date is what gets written.
    texture->setTextureFileName(makeFile(QStringLiteral("paper.png")));
    textured.setFillPattern(std::move(texture));
    const auto read = parseRoot(shapeText(textured));
    const auto written = QUBUnarchiver::getDateFromElem(
        read.root()->FirstChildElement("ShTextureModDate"));
    ASSERT_TRUE(written);
    // The stored text has whole seconds only. The shape's own date must therefore equal the date
    // read from the text, without milliseconds, or it would differ from its own file after a round
    // trip.
    EXPECT_EQ(textured.getTextureModifiedDate(), *written);
    EXPECT_EQ(written->time().msec(), 0);
    EXPECT_EQ(QUBUnarchiver::getShapeObjectFromElem(read.root(), false)->getTextureModifiedDate(),
              *written);

    CPaintShape solid(Rect(0, 0, 10, 10), false);
    solid.setFillPattern(std::make_unique<CSolidFillPattern>());
    const auto solidRead = parseRoot(shapeText(solid));
    EXPECT_EQ(solidRead.root()->FirstChildElement("ShTextureModDate"), nullptr);

    // A stray date beside a solid fill is not read.
    const auto stray = parseRoot(
        "<PaintShape><ShFillType>0</ShFillType><ShFillPattern><SolidFill><FillPatternBase/>"
        "</SolidFill></ShFillPattern><ShTextureModDate>2020-01-01 00:00:00 +0000"
        "</ShTextureModDate></PaintShape>");
    // The fill kind decides whether the date is looked at: the text here is a readable date, yet
    // the shape's date stays invalid because the fill is solid.
    EXPECT_FALSE(QUBUnarchiver::getShapeObjectFromElem(stray.root(), false)
                     ->getTextureModifiedDate()
                     .isValid());
}

// A missing path does not come back as a missing path. It is written as an empty element, and that
// element is read as a path object without any elements, so code after reading finds a non-null
// path.
TEST_F(XmlObjects, ObjectWithoutPathWritesAnEmptyPath)
{
    CPaintLine line;
    line.setPath(platform::BezierPath::withRect({0, 0, 1, 1}));
    TiXmlElement elem("PaintLine");
    CPaintLine bare;
    QUBArchiver().addLine(&elem, &bare);
    EXPECT_NE(saved(elem).find("<Path />"), std::string::npos);
    const auto back = QUBUnarchiver::getLineObjectFromElem(&elem);
    ASSERT_TRUE(back->getPath());
    EXPECT_TRUE(back->getPath()->isEmpty());
}

TEST_F(XmlObjects, LineRoundTrips)
{
    CPaintLine line;
    line.setPosition(Rect(5, 6, 100, 0));
    line.setLineProperty(EffectProperty::LineSize, 7);
    line.setLineProperty(EffectProperty::LineOpacity, 55);
    line.setFlip(true);
    // Fill type and fill pattern are set separately and are also stored separately, as LnFillType
    // and LnFillPattern.
    line.setFillType(IFillPattern::kSolid);
    auto solid = std::make_unique<CSolidFillPattern>();
    solid->setSolidColor(Color(1, 0, 0, 1));
    line.setFillPattern(std::move(solid));
    TiXmlElement elem("PaintLine");
    QUBArchiver().addLine(&elem, &line);
    EXPECT_EQ(childNames(&elem),
              (std::vector<std::string>{"BaseObj", "LnFillType", "Size", "Opacity", "LnFillPattern",
                                        "Flip"}));
    const auto back = QUBUnarchiver::getLineObjectFromElem(parseRoot(saved(elem)).root());
    EXPECT_EQ(back->getLineProperty(EffectProperty::LineSize), 7);
    EXPECT_EQ(back->getLineProperty(EffectProperty::LineOpacity), 55);
    EXPECT_TRUE(back->getFlip());
    ASSERT_TRUE(back->getFillPattern());
    EXPECT_EQ(back->getFillPattern()->getSolidColor(), Color(1, 0, 0, 1));
    TiXmlElement again("PaintLine");
    QUBArchiver().addLine(&again, back.get());
    // The second text covers what is not compared one by one above, such as the position.
    EXPECT_EQ(saved(again), saved(elem));
}

// The mask names a file that is never created, the frame one that exists. The mask's time
// therefore comes back invalid, while the frame's date is written and survives the reading.
TEST_F(XmlObjects, MaskAndFrameDates)
{
    CPaintShape shape(Rect(0, 0, 10, 10), false);
    auto alpha = std::make_shared<CAlphaData>();
    alpha->setProperty(EffectProperty::AlphaMaskFile, dir.filePath(QStringLiteral("missing.png")));
    shape.setAlphaData(alpha);
    shape.enterObjectProperty(EffectKey::Alpha, alpha);
    auto frame = std::make_shared<CPaintFrameData>();
    frame->setProperty(EffectProperty::FrameFile, makeFile(QStringLiteral("frame.png")));
    shape.setPaintFrameData(frame);
    shape.enterObjectProperty(EffectKey::Frame, frame);

    const auto read = parseRoot(shapeText(shape));
    const TiXmlElement* base = read.root()->FirstChildElement("BaseObj");
    EXPECT_EQ(textOf(base->FirstChildElement("AlphaModifiedTime")), "<none>");
    EXPECT_TRUE(QUBUnarchiver::getDateFromElem(base->FirstChildElement("FrameModifiedTime")));
    const auto back = QUBUnarchiver::getShapeObjectFromElem(read.root(), false);
    EXPECT_FALSE(back->getAlphaModifiedTime().isValid());
    EXPECT_EQ(back->getFrameModifiedTime(), shape.getFrameModifiedTime());

    // A template keeps no file dates.
    controller->templateMode = true;
    // This is the same shape as before, with its effects unchanged. Only the controller's mode
    // differs, so the mode is consulted on each write, and both date elements disappear, the
    // frame's too although its file exists.
    const auto templ = parseRoot(shapeText(shape));
    EXPECT_EQ(templ.root()->FirstChildElement("BaseObj")->FirstChildElement("AlphaModifiedTime"),
              nullptr);
    EXPECT_EQ(templ.root()->FirstChildElement("BaseObj")->FirstChildElement("FrameModifiedTime"),
              nullptr);
}

// The texts of every element of that name below elem, in document order.
void collectTexts(const TiXmlElement* elem, const char* name, std::vector<std::string>& texts)
{
    // A match is added before its descendants are searched, which gives document order. The
    // starting element itself is not compared, and matches are searched further like any other
    // element.
    for (const TiXmlElement* child = elem->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (child->ValueStr() == name)
            texts.push_back(textOf(child));
        collectTexts(child, name, texts);
    }
}

// Only the path text matters here: neither the programs folder nor any of the pictures is created,
// so the outcome cannot depend on the files being there.
TEST_F(XmlObjects, ATemplateNamesTheShippedTextureMaskAndFrameBelowTheProgramsFolder)
{
    const QString programs = dir.filePath(QStringLiteral("programs"));
    controller->applicationPath = programs;
    // Of the four cases only the first is shortened: in template mode programs/Borders/paper.jpg
    // becomes Borders/paper.jpg. A page keeps the full path, and so does a template whose picture
    // lies elsewhere. The last case begins with the programs folder's text but leaves it through
    // "..", so comparing beginnings alone would shorten it wrongly.
    const struct {
        const char* what;
        bool templateMode;
        QString picture; // the texture's, mask's and frame's folder
        std::string stored;
    } cases[] = {
        {"template", true, programs + "/Borders", "Borders/"},
        {"page", false, programs + "/Borders", (programs + "/Borders/").toStdString()},
        {"template, outside", true, dir.path(), (dir.path() + "/").toStdString()},
        {"template, climbing out", true, programs + "/../other",
         (programs + "/../other/").toStdString()},
    };
    for (const auto& c : cases) {
        // The mode must be set before shapeText is called, because the paths are shortened while
        // writing.
        controller->templateMode = c.templateMode;
        CPaintShape shape(Rect(0, 0, 10, 10), false);
        auto texture = std::make_unique<CTextureFillPattern>();
        texture->setTextureFileName(c.picture + "/paper.jpg");
        shape.setFillPattern(std::move(texture));
        auto alpha = std::make_shared<CAlphaData>();
        alpha->setProperty(EffectProperty::AlphaMaskFile, c.picture + "/mask.png");
        shape.setAlphaData(alpha);
        shape.enterObjectProperty(EffectKey::Alpha, alpha);
        auto frame = std::make_shared<CPaintFrameData>();
        frame->setProperty(EffectProperty::FrameFile, c.picture + "/frame.png");
        shape.setPaintFrameData(frame);
        shape.enterObjectProperty(EffectKey::Frame, frame);

        const auto read = parseRoot(shapeText(shape));
        std::vector<std::string> names;
        collectTexts(read.root(), "TextureFileName", names);
        collectTexts(read.root(), "FileName", names);
        // The names were collected by element name, texture first, then mask and frame. Sorting
        // makes the comparison independent of the order in the file. Comparing the complete list
        // also rules out any further file name element.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names,
                  (std::vector<std::string>{c.stored + "frame.png", c.stored + "mask.png",
                                            c.stored + "paper.jpg"}))
            << c.what;
        // The objects keep their own paths.
        EXPECT_EQ(frame->getStringPropertyValue(EffectProperty::FrameFile),
                  c.picture + "/frame.png")
            << c.what;
    }
}

// In template mode a Lock element locks the object even when its text says false. Without the
// element the object stays unlocked in either mode, so it is the element's presence that counts.
TEST_F(XmlObjects, TemplateModeLocksWhateverTheText)
{
    const auto read = parseRoot("<PaintLine><BaseObj><Lock>false</Lock></BaseObj></PaintLine>");
    EXPECT_FALSE(QUBUnarchiver::getLineObjectFromElem(read.root())->m_bLock);
    controller->templateMode = true;
    EXPECT_TRUE(QUBUnarchiver::getLineObjectFromElem(read.root())->m_bLock);
    const auto noLock = parseRoot("<PaintLine><BaseObj/></PaintLine>");
    EXPECT_FALSE(QUBUnarchiver::getLineObjectFromElem(noLock.root())->m_bLock);
}

// The size is cut down to the box's proportions, and the remainder says how much was cut on each
// axis. For a 2 by 1 box, 1000 by 1000 keeps its width, the height becomes 1000 / 2 = 500, and 500
// is left over vertically. A 1 by 2 box cuts the width instead.
TEST(PersistRatio, FitsTheSizeToTheBoxProportions)
{
    const struct {
        platform::Size box, size, expectedSize;
        platform::Point expectedRemainder;
    } cases[] = {
        {{2, 1}, {1000, 1000}, {1000, 500}, {0, 500}},
        {{1, 2}, {1000, 1000}, {500, 1000}, {500, 0}},
        {{2, 1}, {200, 100}, {200, 100}, {-1, -1}}, // equal ratios: remainder untouched
    };
    for (const auto& c : cases) {
        platform::Size size = c.size;
        // The function changes size and remainder in place. Starting at -1 tells a remainder that
        // was set to 0 from one that was not touched.
        platform::Point remainder{-1, -1};
        QUBUnarchiver::persistRatio(&c.box, &size, &remainder);
        EXPECT_EQ(size, c.expectedSize);
        EXPECT_EQ(remainder, c.expectedRemainder);
    }
    // Null pointers must be tolerated; the test passes by getting through this call.
    QUBUnarchiver::persistRatio(nullptr, nullptr, nullptr);
}

} // namespace
