// The private pasteboard payload: page objects survive the round trip in order and kind; a
// foreign, damaged or oversized payload gives no objects at all.
#include "pageview/view/PageObjectPasteboard.h"

#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// The photo must stay first, since the round-trip test reads its file name from index 0. The shape
// has negative and fractional coordinates so that signs and fractions are put to the test as well.
undo::PaintObjList oneOfEachKind()
{
    auto photo = std::make_shared<CPaintPhoto>(platform::Rect(10, 20, 300, 200));
    photo->setPhotoFileName(QStringLiteral("/pictures/beach.jpg"));
    return {photo, std::make_shared<CPaintShape>(platform::Rect(-50, -60, 70.5f, 80), false),
            std::make_shared<CPaintText>(platform::Rect(1, 2, 3, 4)),
            std::make_shared<CPaintMultiLineText>(platform::Rect(5, 6, 7, 8)),
            std::make_shared<CPaintLine>(platform::Rect(9, 10, 11, 12))};
}

// An archive of one array holding what fill writes.
QByteArray arrayArchive(const std::function<void(platform::ArchiveWriter&)>& fill)
{
    // Using the coder directly instead of PageObjectPasteboard::archive lets the tests form arrays
    // with unknown classes, wrong bodies or too many entries.
    platform::ArchiveWriter coder;
    coder.encodeArray(fill);
    return coder.data();
}

// Writes one array entry: the class name the reader goes by, then the body from the shape's own
// encodeWithCoder. shape is captured by reference, so it has to live until the coder has run the
// body.
void encodeShape(platform::ArchiveWriter& array, const CPaintShape& shape)
{
    array.encodeObject(QStringLiteral("CPaintShape"),
                       [&shape](platform::ArchiveWriter& body) { shape.encodeWithCoder(body); });
}

} // namespace

TEST(PageObjectPasteboardTest, RoundTripKeepsOrderKindsAndPlaces)
{
    const undo::PaintObjList objects = oneOfEachKind();
    const undo::PaintObjList read = PageObjectPasteboard::unarchive(
        PageObjectPasteboard::archive(objects));
    ASSERT_EQ(read.size(), objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        EXPECT_TRUE(read[i]->isSameClass(*objects[i])) << i;
        EXPECT_EQ(read[i]->getPosition(), objects[i]->getPosition()) << i;
        // Compares the shared pointers, not the contents: reading must create new objects, or a
        // paste would edit the copied ones.
        EXPECT_NE(read[i], objects[i]);
    }
    EXPECT_EQ(read[0]->getPhotoFileName(), QStringLiteral("/pictures/beach.jpg"));
}

// The bare CPaintObj and the null pointer drop out singly, and the shape behind them still
// arrives. In a payload that already names an unknown class, by contrast, the whole result is
// empty.
TEST(PageObjectPasteboardTest, ObjectsOfNoPageKindAreLeftOut)
{
    const undo::PaintObjList objects{
        std::make_shared<CPaintObj>(platform::Rect(0, 0, 5, 5)), nullptr,
        std::make_shared<CPaintShape>(platform::Rect(1, 1, 2, 2), false)};
    const undo::PaintObjList read = PageObjectPasteboard::unarchive(
        PageObjectPasteboard::archive(objects));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read.front()->isShape());
}

TEST(PageObjectPasteboardTest, ForeignPayloadsGiveNothing)
{
    const CPaintShape shape(platform::Rect(0, 0, 10, 10), false);
    // The array itself is sound here; the integer after it makes the payload wrong, since one
    // array has to be all there is.
    platform::ArchiveWriter twoValues;
    twoValues.encodeArray([&shape](platform::ArchiveWriter& a) { encodeShape(a, shape); });
    twoValues.encodeInt32(7);
    // A single well-formed value that is no array, so a readable header and coding are not enough.
    platform::ArchiveWriter notAnArray;
    notAnArray.encodeString(QStringLiteral("QUB Paste Board Type"));
    const QByteArray payloads[] = {
        QByteArray(),
        QByteArray("plain text from another program"),
        twoValues.data(),
        notAnArray.data(),
        // A good object beside one of a class the page does not hold: nothing is pasted.
        arrayArchive([&shape](platform::ArchiveWriter& a) {
            encodeShape(a, shape);
            a.encodeObject(QStringLiteral("CCanvasData"),
                           [](platform::ArchiveWriter& body) { body.encodeInt32(1); });
        }),
        // A plain value where an object belongs.
        arrayArchive(
            [](platform::ArchiveWriter& a) { a.encodeString(QStringLiteral("CPaintShape")); }),
        // The right class with a body that is not its coding.
        arrayArchive([](platform::ArchiveWriter& a) {
            // The name is one the page holds, so the refusal has to come from decoding the body,
            // where a string stands in place of the photo's fields.
            a.encodeObject(QStringLiteral("CPaintPhoto"), [](platform::ArchiveWriter& body) {
                body.encodeString(QStringLiteral("x"));
            });
        }),
    };
    // On failure the message shows the first 80 hex digits, that is 40 bytes, to tell the payloads
    // apart.
    for (const QByteArray& payload : payloads)
        EXPECT_TRUE(PageObjectPasteboard::unarchive(payload).empty())
            << payload.toHex().left(80).constData();
}

// NaN compares false with everything, so a mere "greater than the limit" check would let it
// through. The limit holds on both sides of zero, hence the two values at twice its size.
TEST(PageObjectPasteboardTest, RectanglesOutOfRangeGiveNothing)
{
    const float bad[] = {
        std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
        PageObjectPasteboard::kMaxCoordinate * 2.0f, -PageObjectPasteboard::kMaxCoordinate * 2.0f};
    for (const float value : bad) {
        CPaintShape shape(platform::Rect(0, 0, 10, 10), false);
        // Only y is bad; x, width and height are in range, so one wrong field must be enough to
        // refuse the rectangle.
        shape.setPosition(platform::Rect(0, value, 10, 10));
        const QByteArray payload = arrayArchive(
            [&shape](platform::ArchiveWriter& a) { encodeShape(a, shape); });
        EXPECT_TRUE(PageObjectPasteboard::unarchive(payload).empty()) << value;
    }
}

// Pins the limit from both sides: exactly kMaxObjects are all read, and one more empties the
// result instead of cutting the list to the limit.
TEST(PageObjectPasteboardTest, TooManyObjectsGiveNothing)
{
    const CPaintShape shape(platform::Rect(0, 0, 1, 1), false);
    const auto payloadOf = [&shape](int count) {
        return arrayArchive([&shape, count](platform::ArchiveWriter& a) {
            for (int i = 0; i < count; ++i)
                encodeShape(a, shape);
        });
    };
    EXPECT_EQ(PageObjectPasteboard::unarchive(payloadOf(PageObjectPasteboard::kMaxObjects)).size(),
              std::size_t(PageObjectPasteboard::kMaxObjects));
    EXPECT_TRUE(
        PageObjectPasteboard::unarchive(payloadOf(PageObjectPasteboard::kMaxObjects + 1)).empty());
}

// Runs from the empty payload to one byte short of the whole, which is left out because it is
// valid. No prefix may yield the objects that were complete before the cut. ASSERT stops at the
// shortest length that fails.
TEST(PageObjectPasteboardTest, EveryTruncationGivesNothing)
{
    const QByteArray payload = PageObjectPasteboard::archive(oneOfEachKind());
    for (qsizetype length = 0; length < payload.size(); ++length)
        ASSERT_TRUE(PageObjectPasteboard::unarchive(payload.left(length)).empty()) << length;
}

TEST(PageObjectPasteboardTest, RandomAndMutatedBytesNeverCrash)
{
    const QByteArray good = PageObjectPasteboard::archive(oneOfEachKind());
    // The fixed seed repeats the same generator sequence on each run, so a failing round can be
    // run again.
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        if (round % 2 == 0) {
            // Random bytes behind a valid header, so the reader gets past the magic.
            bytes = good.left(6);
            // Lengths run from 1 to 97 bytes, depending on the round and not on the generator.
            const int length = round % 97 + 1;
            for (int i = 0; i < length; ++i)
                bytes.append(char(byte(random)));
        } else {
            bytes = good;
            // Only odd rounds come here, so round % 4 is 1 or 3 and the payload gets 2 or 4
            // writes. A write may hit the same place twice or put back the same byte, so a round
            // can leave the payload valid.
            for (int flips = 0; flips < 1 + round % 4; ++flips)
                bytes[std::uniform_int_distribution<qsizetype>(0, bytes.size() - 1)(random)] = char(
                    byte(random));
        }
        // Whatever survives is a whole page object with a sane rectangle.
        for (const undo::PaintObjPtr& object : PageObjectPasteboard::unarchive(bytes)) {
            // An empty result skips this loop; such a round checks only that reading returns.
            ASSERT_TRUE(object);
            const platform::Rect r = object->getPosition();
            EXPECT_TRUE(std::isfinite(r.x())
                        && std::fabs(r.x()) <= PageObjectPasteboard::kMaxCoordinate);
        }
    }
}
