// The record protocol over the effect records (alpha, outline, frame, shadow, rotation, blur
// and sharpen, skew and perspective): foreign IDs, the neutral test, independent clones and
// archive round trips, and decoding untrusted archives. A new record is one more row.
#include "effects/records/CAlphaData.h"
#include "effects/records/CBlurSharpData.h"
#include "effects/records/COutLineData.h"
#include "effects/records/CPaintFrameData.h"
#include "effects/records/CRotationData.h"
#include "effects/records/CShadowData.h"
#include "effects/records/CSkewPerspective.h"

#include "fakes/EffectsFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using platform::Color;
using namespace EffectProperty;

// Everything a record answers, over the whole ID range.
struct Snapshot {
    // The three vectors run in step: position id - First in each one belongs to the same ID, so
    // two snapshots compare ID by ID.
    std::vector<int> ints;
    std::vector<QString> strings;
    std::vector<std::optional<Color>> colours;
    bool operator==(const Snapshot&) const = default;
};

// Asks for each ID from First to Last as an integer, a string and a colour, whatever type the
// setting has. A value that turns up under another ID or type therefore also makes two snapshots
// differ.
Snapshot snapshot(const CEffectRecord& record)
{
    Snapshot s;
    for (unsigned id = First; id <= Last; ++id) {
        s.ints.push_back(record.getIntPropertyValue(id));
        s.strings.push_back(record.getStringPropertyValue(id));
        s.colours.push_back(record.getColorPropertyValue(id));
    }
    return s;
}

// One row of the table behind the EffectRecordProtocol tests. It holds functions instead of
// finished records: gtest builds the table while it registers the tests, before a fixture has
// installed the pattern factory, and each test needs a fresh record it may alter.
struct RecordCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and free of
    // spaces and punctuation, which gtest rejects.
    const char* name;
    std::function<std::unique_ptr<CEffectRecord>()> make;
    // Gives every owned setting a value other than its default.
    std::function<void(CEffectRecord&)> setUp;
    // Gives every owned setting yet another value.
    std::function<void(CEffectRecord&)> change;
    // Sets every owned setting to its neutral value.
    std::function<void(CEffectRecord&)> neutralise;
    // The IDs that the foreign-ID test must not write to. An owned ID missing here would be
    // treated as foreign, and its changed value would fail that test.
    std::vector<unsigned> ownIDs;
    std::function<std::unique_ptr<CEffectRecord>(platform::ArchiveReader&)> decode;
    // The answer expected from checkForNullity() after neutralise. False means that the record
    // must still report itself as not null, not that the check is skipped.
    bool hasNeutralTest;
};

// Fixes the record class at compile time and returns the result as a CEffectRecord pointer, so
// that decoders of different classes fit the one type of RecordCase::decode.
template <class Record>
std::function<std::unique_ptr<CEffectRecord>(platform::ArchiveReader&)> decoder()
{
    return [](platform::ArchiveReader& coder) -> std::unique_ptr<CEffectRecord> {
        return decodeEffectRecord<Record>(coder);
    };
}

// The kind has to be kSolid: for other kinds the fake answers getSolidColor() with no colour, even
// when its colour field is set.
std::shared_ptr<IFillPattern> solidPattern(const Color& c)
{
    auto pattern = std::make_shared<jorv::test::FakeFillPattern>(IFillPattern::kSolid);
    pattern->colour = c;
    return pattern;
}

// setUp, change and neutralise have the same type, so two of them swapped in a row still compile.
// The values in setUp and change must differ, or the clone test cannot see that the copy was
// altered.
std::vector<RecordCase> recordCases()
{
    return {
        {"Alpha",
         [] { return std::make_unique<CAlphaData>(); },
         [](CEffectRecord& r) {
             r.setProperty(AlphaSoftness, 12);
             r.setProperty(AlphaFeather, 7);
             r.setProperty(Opacity, 40);
             r.setProperty(AlphaMaskFile, QStringLiteral("/masks/oval.png"));
         },
         [](CEffectRecord& r) {
             r.setProperty(AlphaSoftness, 30);
             r.setProperty(AlphaFeather, 2);
             r.setProperty(Opacity, 90);
             r.setProperty(AlphaMaskFile, QStringLiteral("/masks/heart.png"));
         },
         [](CEffectRecord& r) {
             // Softness and feather are neutral at 0, but opacity is neutral at 100.
             r.setProperty(AlphaSoftness, 0);
             r.setProperty(AlphaFeather, 0);
             r.setProperty(Opacity, 100);
             r.setProperty(AlphaMaskFile, QString());
         },
         {AlphaSoftness, AlphaFeather, Opacity, AlphaMaskFile},
         decoder<CAlphaData>(),
         true},
        {"Outline",
         [] { return std::make_unique<COutLineData>(COutLineData::kOuterOutline); },
         [](CEffectRecord& r) {
             // Only the outer settings get values, matching the kOuterOutline record made above.
             // The centre and inner IDs still count as owned, so the foreign-ID test leaves them
             // out.
             r.setProperty(OuterOutlineWidth, 6);
             r.setProperty(OuterOutlineOpacity, 55);
             // The pattern is set by a method of the concrete class, not by property ID. The cast
             // holds because make in this row builds a COutLineData.
             static_cast<COutLineData&>(r).setFillPattern(solidPattern({0.2f, 0.4f, 0.6f, 1.0f}));
         },
         [](CEffectRecord& r) {
             r.setProperty(OuterOutlineWidth, 9);
             r.setProperty(OuterOutlineOpacity, 20);
             // Recolours the existing pattern in place. If a clone shared its pattern with the
             // original, this would recolour both, which setting a new pattern would hide. It
             // needs a pattern to be there already, so setUp has to come first.
             static_cast<COutLineData&>(r).getFillPattern()->setSolidColor({1, 1, 0, 1});
         },
         [](CEffectRecord& r) {
             r.setProperty(OuterOutlineWidth, 0);
             r.setProperty(OuterOutlineOpacity, 100);
         },
         {CenterOutlineWidth, InnerOutlineWidth, OuterOutlineWidth, CenterOutlineOpacity,
          InnerOutlineOpacity, OuterOutlineOpacity},
         decoder<COutLineData>(),
         false},
        {"Frame",
         [] { return std::make_unique<CPaintFrameData>(); },
         [](CEffectRecord& r) {
             r.setProperty(FrameFile, QStringLiteral("/frames/gold.png"));
             r.setProperty(FrameRotation, 90);
         },
         [](CEffectRecord& r) {
             r.setProperty(FrameFile, QStringLiteral("/frames/wood.png"));
             r.setProperty(FrameRotation, 180);
         },
         [](CEffectRecord& r) {
             r.setProperty(FrameFile, QString());
             r.setProperty(FrameRotation, 0);
         },
         {FrameFile, FrameRotation},
         decoder<CPaintFrameData>(),
         true},
        {"Shadow",
         [] { return std::make_unique<CShadowData>(); },
         [](CEffectRecord& r) {
             r.setProperty(ShadowDepth, 10);
             r.setProperty(ShadowSoftness, 50);
             r.setProperty(ShadowOpacity, 70);
             r.setProperty(ShadowDirection, 6);
             r.setProperty(ShadowColor, Color(0.5f, 0.25f, 0.0f, 1.0f));
         },
         [](CEffectRecord& r) {
             r.setProperty(ShadowDepth, 3);
             r.setProperty(ShadowSoftness, 5);
             r.setProperty(ShadowOpacity, 10);
             r.setProperty(ShadowDirection, 1);
             r.setProperty(ShadowColor, Color(0.0f, 1.0f, 0.0f, 0.5f));
         },
         [](CEffectRecord& r) {
             r.setProperty(ShadowDepth, 0);
             r.setProperty(ShadowSoftness, 0);
             r.setProperty(ShadowOpacity, 100);
             r.setProperty(ShadowDirection, 0);
             r.setProperty(ShadowColor, Color::black());
         },
         {ShadowDepth, ShadowSoftness, ShadowOpacity, ShadowDirection, ShadowColor},
         decoder<CShadowData>(),
         true},
        {"Rotation",
         [] { return std::make_unique<CRotationData>(); },
         [](CEffectRecord& r) { r.setProperty(RotationAngle, 45); },
         [](CEffectRecord& r) { r.setProperty(RotationAngle, -120); },
         [](CEffectRecord& r) { r.setProperty(RotationAngle, 0); },
         {RotationAngle},
         decoder<CRotationData>(),
         true},
        {"BlurSharp",
         [] { return std::make_unique<CBlurSharpData>(); },
         [](CEffectRecord& r) {
             // The archive test uses setUp alone, so the negative amount is the one that goes
             // through an archive; the positive one in change is used only on a clone.
             r.setProperty(BlurSharpAmount, -7);
             r.setProperty(BlurType, 9990);
         },
         [](CEffectRecord& r) {
             r.setProperty(BlurSharpAmount, 12);
             r.setProperty(BlurType, 9992);
         },
         [](CEffectRecord& r) {
             // Amount and type are both reset, so this row does not tell whether an amount of 0 is
             // enough for a null record.
             r.setProperty(BlurSharpAmount, 0);
             r.setProperty(BlurType, BlurTypeGaussian);
         },
         {BlurSharpAmount, BlurType},
         decoder<CBlurSharpData>(),
         true},
        {"SkewPerspective",
         [] { return std::make_unique<CSkewPerspective>(); },
         [](CEffectRecord& r) {
             r.setProperty(SkewDeltaX, 12);
             r.setProperty(SkewDeltaY, -7);
         },
         [](CEffectRecord& r) {
             r.setProperty(SkewDeltaX, -30);
             r.setProperty(SkewDeltaY, 25);
         },
         [](CEffectRecord& r) {
             r.setProperty(SkewDeltaX, 0);
             r.setProperty(SkewDeltaY, 0);
         },
         {SkewDeltaX, SkewDeltaY},
         decoder<CSkewPerspective>(),
         true},
    };
}

class EffectRecordProtocol : public testing::TestWithParam<RecordCase> {
protected:
    // Lives as long as the fixture, which gtest creates anew for each test: the factory is in
    // place before the body runs and is replaced by an empty one afterwards. The plain
    // EffectRecordArchive tests below run without it.
    jorv::test::FillPatternFactoryScope patterns;
};

TEST_P(EffectRecordProtocol, ForeignIDsLeaveEveryValueUnchanged)
{
    const RecordCase& c = GetParam();
    auto record = c.make();
    c.setUp(*record);
    const Snapshot before = snapshot(*record);
    // The range reaches three IDs past either end to catch bounds that are off by a few. First
    // must be at least 3: id is unsigned, so a smaller First would wrap round to a huge start and
    // the loop would not run at all.
    for (unsigned id = First - 3; id <= Last + 3; ++id) {
        if (std::find(c.ownIDs.begin(), c.ownIDs.end(), id) != c.ownIDs.end())
            continue;
        // Each foreign ID is written once per value type, since the setProperty overloads choose
        // their setting separately.
        record->setProperty(id, 4711);
        record->setProperty(id, QStringLiteral("/elsewhere.png"));
        record->setProperty(id, Color(0.1f, 0.9f, 0.3f, 1.0f));
    }
    // The two ends of the unsigned range, far from the IDs in use.
    record->setProperty(0u, 1);
    record->setProperty(0xFFFFFFFFu, 1);
    EXPECT_EQ(snapshot(*record), before);
}

TEST_P(EffectRecordProtocol, NeutralSettingsMakeTheRecordNull)
{
    const RecordCase& c = GetParam();
    auto record = c.make();
    c.setUp(*record);
    // Guards the check below: a record that reports itself null whatever its settings would
    // otherwise pass.
    EXPECT_FALSE(record->checkForNullity());
    c.neutralise(*record);
    EXPECT_EQ(record->checkForNullity(), c.hasNeutralTest);
}

TEST_P(EffectRecordProtocol, CloneIsEqualAndIndependent)
{
    const RecordCase& c = GetParam();
    auto record = c.make();
    c.setUp(*record);
    const Snapshot original = snapshot(*record);
    auto copy = record->clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->className(), record->className());
    EXPECT_EQ(snapshot(*copy), original);
    c.change(*copy);
    // Proves that change took effect. Without it the last comparison would also hold if change did
    // nothing.
    EXPECT_NE(snapshot(*copy), original);
    EXPECT_EQ(snapshot(*record), original);
}

TEST_P(EffectRecordProtocol, ArchiveRoundTripKeepsEverySetting)
{
    const RecordCase& c = GetParam();
    auto record = c.make();
    c.setUp(*record);
    platform::ArchiveWriter writer;
    record->encodeObject(writer);
    ASSERT_TRUE(writer.ok());

    platform::ArchiveReader reader(writer.data());
    auto sequential = c.decode(reader);
    ASSERT_TRUE(sequential) << qPrintable(reader.errorString());
    EXPECT_EQ(snapshot(*sequential), snapshot(*record));
    // The key is compared separately because a snapshot holds property values only.
    EXPECT_EQ(sequential->effectKey(), record->effectKey());
}

INSTANTIATE_TEST_SUITE_P(Records, EffectRecordProtocol, testing::ValuesIn(recordCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EffectRecordArchive, KeyedRecordIsFoundByKey)
{
    CShadowData shadow;
    shadow.setProperty(ShadowDepth, 25);
    platform::ArchiveWriter writer;
    // The key given here must be repeated when decoding; the tests above write and read without
    // one.
    shadow.encodeObject(writer, QStringLiteral("9918"));
    platform::ArchiveReader reader(writer.data());
    auto decoded = decodeEffectRecord<CShadowData>(reader, QStringLiteral("9918"));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getIntPropertyValue(ShadowDepth), 25);
}

TEST(EffectRecordArchive, AnotherClassIsNeverDecoded)
{
    CAlphaData alpha;
    platform::ArchiveWriter writer;
    alpha.encodeObject(writer);
    platform::ArchiveReader reader(writer.data());
    EXPECT_FALSE(decodeEffectRecord<CPaintFrameData>(reader));
    // A missing record is not enough: the reader itself must also report the failure.
    EXPECT_TRUE(reader.failed());
}

// Bodies that end early or hold values of another kind: no record, no crash.
TEST(EffectRecordArchive, MalformedBodiesGiveNoRecord)
{
    // The labels are more than messages: the computation of whole below compares them as text, so
    // a renamed label must be renamed there too.
    const std::vector<std::pair<const char*, std::function<void(platform::ArchiveWriter&)>>> bodies{
        {"empty", [](platform::ArchiveWriter&) {}},
        {"alpha without feather",
         [](platform::ArchiveWriter& w) {
             w.encodeString(QStringLiteral("m.png"));
             w.encodeInt32(100);
             w.encodeInt32(0);
         }},
        {"name as a number", [](platform::ArchiveWriter& w) {
             w.encodeInt32(1);
             w.encodeInt32(100);
             w.encodeInt32(0);
             w.encodeInt32(0);
         }}};
    for (const auto& [name, body] : bodies) {
        for (const char* className : {CAlphaData::kClassName, CPaintFrameData::kClassName,
                                      CShadowData::kClassName, COutLineData::kClassName}) {
            // Writer and reader are new for each of the 12 pairs of body and class, so a failed
            // read cannot affect the next pair.
            platform::ArchiveWriter writer;
            // The class name written is the one decoded below, so the body alone decides the
            // outcome.
            writer.encodeObject(QString::fromLatin1(className), body);
            platform::ArchiveReader reader(writer.data());
            const QString which = QString::fromLatin1(className);
            const bool decoded = which == QLatin1String(CAlphaData::kClassName)
                ? bool(decodeEffectRecord<CAlphaData>(reader))
                : which == QLatin1String(CPaintFrameData::kClassName)
                ? bool(decodeEffectRecord<CPaintFrameData>(reader))
                : which == QLatin1String(CShadowData::kClassName)
                ? bool(decodeEffectRecord<CShadowData>(reader))
                : bool(decodeEffectRecord<COutLineData>(reader));
            // Four integers are a whole outline record, a name and a number a whole frame
            // record; everything else is short or mistyped.
            const bool whole = (which == QLatin1String(COutLineData::kClassName)
                                && std::string(name) == "name as a number")
                || (which == QLatin1String(CPaintFrameData::kClassName)
                    && std::string(name) == "alpha without feather");
            // Two of the 12 pairs must decode. The frame one has an integer left over after its
            // name and number, so surplus values at the end of a body are accepted there.
            EXPECT_EQ(decoded, whole) << name << " as " << className;
        }
    }
}

} // namespace
