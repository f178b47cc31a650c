// The outline path element: Count and Node:i on writing, both encodings on reading.
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "XmlTestSupport.h"

#include "pageobjects/CPaintObj.h"

namespace {

using namespace jorv::test::xmltest;
using platform::BezierPath;
using platform::PathElementType;

// Drives paths through both directions of the archive: QUBArchiver turns an object's path into
// Count and numbered Node elements, and QUBUnarchiver builds a path from such elements. Some tests
// start from a path and go through saved text, so that the reader meets the white space of a real
// file; others feed it hand-written XML to pin down what happens with damaged input. getPath reads
// both encodings, while getPathWin reads the one marked by WinPath 1. The encodings differ in what
// Count means: the nodes alone, or nodes and coordinates together.
TEST(XmlPath, RectangleWritesFiveNodesAndReadsBackEqual)
{
    CPaintObj obj;
    obj.setPath(BezierPath::withRect({10, 20, 30, 40}));
    TiXmlElement path("Path");
    QUBArchiver().addPath(&path, &obj);
    EXPECT_EQ(
        childNames(&path),
        (std::vector<std::string>{"Count", "Node:0", "Node:1", "Node:2", "Node:3", "Node:4"}));
    EXPECT_EQ(textOf(path.FirstChildElement("Count")), "5");
    const TiXmlElement* first = path.FirstChildElement("Node:0");
    EXPECT_EQ(compact(*first), "<Node:0>MoveTo<X>10.000000</X><Y>20.000000</Y></Node:0>");
    EXPECT_EQ(compact(*path.FirstChildElement("Node:4")), "<Node:4>ClosePath</Node:4>");

    // Through a saved text: the kind stands before a line break and the coordinates.
    const std::string text = saved(path);
    // Saving puts X on a line of its own, so the text of Node:0 reads back as MoveTo with a line
    // break and blanks behind it. The reader has to recognise the kind in spite of that tail.
    EXPECT_NE(text.find("<Node:0>MoveTo\n        <X>10.000000</X>"), std::string::npos) << text;
    const auto read = parseRoot(text);
    EXPECT_EQ(QUBUnarchiver::getPath(read.root()).elements(), obj.getPath()->elements());
}

TEST(XmlPath, CurveKeepsTheRolesOfItsPoints)
{
    CPaintObj obj;
    BezierPath curve;
    curve.moveTo({0, 0});
    // The end point is the first argument here but the last pair in the file: {30, 31} becomes X3
    // and Y3, while the control points become X1, Y1 and X2, Y2. Swapping them would still give a
    // valid curve of another shape, so every coordinate has its own value.
    curve.curveTo({30, 31}, {10, 11}, {20, 21});
    obj.setPath(curve);
    TiXmlElement path("Path");
    QUBArchiver().addPath(&path, &obj);
    EXPECT_EQ(
        compact(*path.FirstChildElement("Node:1")),
        "<Node:1>CurveTo<X1>10.000000</X1><Y1>11.000000</Y1><X2>20.000000</X2><Y2>21.000000</Y2>"
        "<X3>30.000000</X3><Y3>31.000000</Y3></Node:1>");
    const BezierPath read = QUBUnarchiver::getPath(parseRoot(saved(path)).root());
    ASSERT_EQ(read.elementCount(), 2u);
    EXPECT_EQ(read.elementAt(1), curve.elementAt(1));
}

TEST(XmlPath, ObjectWithoutPathWritesNothing)
{
    CPaintObj obj;
    TiXmlElement path("Path");
    QUBArchiver().addPath(&path, &obj);
    EXPECT_EQ(path.FirstChild(), nullptr);
    EXPECT_TRUE(QUBUnarchiver::getPath(&path).isEmpty());

    // An empty path counts like no path at all: not even a Count of 0 is written. The element is
    // still childless from the first call, so it can be used again.
    obj.setPath(BezierPath());
    QUBArchiver().addPath(&path, &obj);
    EXPECT_EQ(path.FirstChild(), nullptr);
}

TEST(XmlPath, ComponentThatIsNoKindLeavesItsNodeEmpty)
{
    TiXmlElement path("Path");
    // The components form a flat list in which a kind is followed by its coordinates. The 1.0
    // stands where a kind is expected, so it uses up Node:0 and leaves it empty; LineTo then takes
    // 5 and 6 as Node:1.
    QUBArchiver().addPathComponents(&path, 2, {QVariant(1.0), QStringLiteral("LineTo"), 5.0, 6.0});
    EXPECT_EQ(compact(path),
              "<Path><Count>2</Count><Node:0 /><Node:1>LineTo<X>5.000000</X>"
              "<Y>6.000000</Y></Node:1></Path>");
}

TEST(XmlPath, ReaderSkipsMalformedNodesOneByOne)
{
    // Kinds match in any case, and blanks after them do not matter. Node:2 lacks Y2 and Node:3 has
    // an unknown kind, so both drop out whole while the nodes after them are still read; of five
    // nodes, three remain.
    const auto read = parseRoot(
        "<Path><Count>5</Count>"
        "<Node:0>moveto<X>1</X><Y>2</Y></Node:0>"
        "<Node:1>lineto\n   <X>3</X><Y>4</Y></Node:1>"
        "<Node:2>CurveTo<X1>1</X1><Y1>1</Y1><X2>2</X2><X3>3</X3><Y3>3</Y3></Node:2>"
        "<Node:3>Bogus<X>9</X><Y>9</Y></Node:3>"
        "<Node:4>LineTo<X>5</X><Y>6</Y></Node:4></Path>");
    BezierPath expected;
    expected.moveTo({1, 2});
    expected.lineTo({3, 4});
    expected.lineTo({5, 6});
    EXPECT_EQ(QUBUnarchiver::getPath(read.root()).elements(), expected.elements());
}

TEST(XmlPath, NodesMustFollowCountAndCountBoundsTheLoop)
{
    // A node that stands before Count is not found, although Count itself would allow one.
    const auto before = parseRoot(
        "<Path><Node:0>MoveTo<X>1</X><Y>2</Y></Node:0><Count>1</Count></Path>");
    EXPECT_TRUE(QUBUnarchiver::getPath(before.root()).isEmpty());
    const auto zero = parseRoot(
        "<Path><Count>0</Count><Node:0>MoveTo<X>1</X><Y>2</Y></Node:0></Path>");
    EXPECT_TRUE(QUBUnarchiver::getPath(zero.root()).isEmpty());
    const auto negative = parseRoot("<Path><Count>-4</Count></Path>");
    EXPECT_TRUE(QUBUnarchiver::getPath(negative.root()).isEmpty());
}

TEST(XmlPath, SecondEncodingCountsNodesAndCoordinates)
{
    const std::string nodes = "<Node:0>StartPoint<X>1</X><Y>2</Y></Node:0>"
                              "<Node:1>LineTo<X>3</X><Y>4</Y></Node:1>"
                              "<Node:2>ClosePath</Node:2>";
    BezierPath expected;
    expected.moveTo({1, 2});
    expected.lineTo({3, 4});
    expected.closePath();
    // Three nodes and two coordinate pairs make 3 + 4 = 7. A Count of 9 promises more than there
    // is, and the reader simply ends with the nodes present.
    for (const char* count : {"7", "9"}) {
        const auto read = parseRoot("<Path><WinPath>1</WinPath><Count>" + std::string(count)
                                    + "</Count>" + nodes + "</Path>");
        EXPECT_EQ(QUBUnarchiver::getPath(read.root()).elements(), expected.elements()) << count;
        EXPECT_EQ(QUBUnarchiver::getPathWin(read.root()).elements(), expected.elements()) << count;
    }
    // Count 3 stops after the first node.
    const auto shortCount = parseRoot("<Path><WinPath>1</WinPath><Count>3</Count>" + nodes
                                      + "</Path>");
    EXPECT_EQ(QUBUnarchiver::getPath(shortCount.root()).elementCount(), 1u);
    // StartPoint is no kind of the first encoding, and without WinPath 1 the second gives nothing.
    const auto first = parseRoot("<Path><Count>3</Count>" + nodes + "</Path>");
    EXPECT_EQ(QUBUnarchiver::getPath(first.root()).elementCount(), 2u);
    EXPECT_TRUE(QUBUnarchiver::getPathWin(first.root()).isEmpty());
}

TEST(XmlPath, MissingIndexesAndHugeCounts)
{
    // Second encoding: the missing Node:1 consumes one, so Count 5 still reaches Node:2 and
    // Count 4 does not.
    const std::string gap
        = "<Node:0>MoveTo<X>1</X><Y>2</Y></Node:0><Node:2>LineTo<X>3</X><Y>4</Y></Node:2>";
    // Node:0 costs 3 and the gap 1, so 4 are used when Node:2 is due: 4 is below 5 but not below
    // 4.
    for (const auto& [count, elements] : {std::pair{"5", 2u}, std::pair{"4", 1u}}) {
        const auto read = parseRoot("<Path><WinPath>1</WinPath><Count>" + std::string(count)
                                    + "</Count>" + gap + "</Path>");
        EXPECT_EQ(QUBUnarchiver::getPathWin(read.root()).elementCount(), elements) << count;
    }
    // A damaged file's Count near the integer limit reads the nodes that are there (the first of
    // each name; "Node:01" names no index) and ends at once.
    const std::string nodes
        = "<Node:0>MoveTo<X>1</X><Y>2</Y></Node:0><Node:0>MoveTo<X>8</X><Y>8</Y></Node:0>"
          "<Node:01>LineTo<X>9</X><Y>9</Y></Node:01><Node:7>LineTo<X>3</X><Y>4</Y></Node:7>";
    BezierPath expected;
    expected.moveTo({1, 2});
    expected.lineTo({3, 4});
    // Runs the same nodes through both encodings. Trying each index up to Count would take about
    // two billion lookups, so the reader must go by the nodes that exist.
    for (const char* winPath : {"", "<WinPath>1</WinPath>"}) {
        const auto read = parseRoot("<Path>" + std::string(winPath) + "<Count>2147483647</Count>"
                                    + nodes + "</Path>");
        EXPECT_EQ(QUBUnarchiver::getPath(read.root()).elements(), expected.elements()) << winPath;
    }
}

} // namespace
