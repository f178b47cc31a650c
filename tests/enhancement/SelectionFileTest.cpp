// The selection files: what is written, round trips item for item, and damaged files refused
// with the alert while the document stays as it was.
#include "EnhancementFixtures.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/SelectionFile.h"

#include "TestEnvironment.h"
#include "TestFiles.h"
#include "platform/Alert.h"
#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace enhancement;
using enhancementtest::ProgramParts;

namespace {

// Builds shapes and raw archives, passes them through selection::encode and selection::decode or
// through a document's saveLSOFile and loadLSOFile, and compares what comes out. closedPath and
// ellipse supply sound shapes with telling values, while archiveOf and writePathBody write
// archives by hand, for contents a sound shape would not give. The codec tests need no document;
// the save, damage and load tests open one on an 8 by 6 photo, because what loading adds to the
// shapes depends on the document and the program's current mode.
std::unique_ptr<CDrawBezier> closedPath(float shift = 0)
{
    auto path = std::make_unique<CDrawBezier>();
    // Two nodes closed: 3 * 2 + 1 points, 3 handles.
    for (int i = 0; i < 7; ++i)
        path->m_nArrPts.push_back({i * 1.5 + shift, i * 0.25 - shift});
    // The count is kept apart from the array and has to be set to match its length by hand. The
    // points are multiples of a quarter, which a float holds exactly: with shift 2 the last one is
    // (11, -0.5).
    path->m_nPts = 7;
    path->nHandles = 3;
    path->IsFinished = 1;
    path->m_blIsInvert = 1;
    path->m_blColorCorrection = 1;
    return path;
}

// Each field set here is compared again by the round trip, so a new one belongs in both places.
// The values differ from zero, which is what an item that was not archived reads back as, and the
// negative page shows that the sign survives.
std::unique_ptr<CDrawRect> ellipse()
{
    auto rect = std::make_unique<CDrawRect>();
    rect->m_position = platform::Rect(3.5, 4.25, 20, 10);
    rect->m_nShape = CDrawRect::ellipse;
    rect->m_state = 7;
    rect->m_Transparency = 200;
    rect->m_nPage = -3;
    rect->m_nRotateAngle = 45;
    rect->m_blPrintFlag = 1;
    return rect;
}

// An archive of one array: the version string and the elements the writer gives.
QByteArray archiveOf(const std::function<void(platform::ArchiveWriter&)>& elements)
{
    platform::ArchiveWriter writer;
    writer.encodeArray([&](platform::ArchiveWriter& array) {
        // The version has to come first: decoding passes over the first element whatever it is, so
        // without it the first object given would be skipped and its damage would go unnoticed.
        array.encodeString("LASSO_VERSION_5");
        elements(array);
    });
    return writer.data();
}

// The count is what the body claims and points is how many pairs are really written, so the two
// can disagree: count 9 with 7 points announces nine but puts out fourteen floats. The handle
// count is the third of the four integers behind the points.
void writePathBody(platform::ArchiveWriter& body, qint32 count, qint32 handles, int points)
{
    body.encodeInt32(count);
    for (int i = 0; i < points; ++i) {
        body.encodeFloat(float(i));
        body.encodeFloat(float(i));
    }
    body.encodeInt32(1);
    body.encodeInt32(0);
    body.encodeInt32(handles);
    body.encodeInt32(0);
}

} // namespace

TEST(SelectionFile, NoShapesNoFileAndUnfinishedPathsOnlyTheVersion)
{
    jorv::test::TempDir folder;
    ProgramParts program;
    auto& document = program.open(enhancementtest::rgbPhoto(8, 6), folder.filePath("p.jpg"));
    const QString file = folder.filePath("p.lso");
    // With no shapes at all the save returns false and does not create the file.
    EXPECT_FALSE(document.saveLSOFile(file, selection::Version::Lasso));
    EXPECT_FALSE(QFile::exists(file));

    // IsFinished is not set on this path, which is what keeps it out of the file, although it has
    // points and a matching count.
    auto open = std::make_unique<CDrawBezier>();
    open->m_nArrPts = {{0, 0}, {1, 1}};
    open->m_nPts = 2;
    document.addDrawObject(std::move(open));
    auto background = std::make_unique<CDrawRect>();
    background->m_bIsBg = 1;
    document.addDrawObject(std::move(background));
    // The document now holds two objects, so a file is written, but neither the unfinished path
    // nor the background rectangle is archived. The version text follows the argument, not the
    // file's .lso ending.
    ASSERT_TRUE(document.saveLSOFile(file, selection::Version::Mask));
    platform::ArchiveReader reader(jorv::test::readAll(file));
    QStringList items;
    reader.decodeArray([&](platform::ArchiveReader& array) {
        // Each element is read as a string, so a shape that had slipped into the array could not
        // pass for the single expected entry.
        while (!array.atEnd())
            items << array.decodeString();
        return array.ok();
    });
    EXPECT_EQ(items, QStringList{"MASK_VERSION_5"});
}

TEST(SelectionFile, ShapesRoundTripItemForItem)
{
    std::vector<std::unique_ptr<CDrawObj>> shapes;
    shapes.push_back(closedPath());
    shapes.push_back(ellipse());
    shapes.push_back(closedPath(2));
    // These are borrowed pointers: shapes keeps the ownership and has to outlive both the encoding
    // and the comparisons below.
    std::vector<const CDrawObj*> written;
    for (const auto& shape : shapes)
        written.push_back(shape.get());
    const auto read = selection::decode(selection::encode(written, selection::Version::Lasso));
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3u);
    // The paths stand at 0 and 2 with the rectangle between them, so the order is checked across
    // two classes. The second path is shifted by 2, so swapped paths would show in their points.
    for (std::size_t i : {std::size_t(0), std::size_t(2)}) {
        const auto* in = dynamic_cast<const CDrawBezier*>(shapes[i].get());
        const auto* out = dynamic_cast<const CDrawBezier*>((*read)[i].get());
        ASSERT_TRUE(out);
        EXPECT_EQ(out->m_nPts, in->m_nPts);
        for (std::size_t p = 0; p < in->m_nArrPts.size(); ++p) {
            // Both sides are narrowed to float before comparing because the archive carries a
            // path's coordinates as floats.
            EXPECT_FLOAT_EQ(float(out->m_nArrPts[p].x), float(in->m_nArrPts[p].x));
            EXPECT_FLOAT_EQ(float(out->m_nArrPts[p].y), float(in->m_nArrPts[p].y));
        }
        EXPECT_EQ(out->IsFinished, 1);
        EXPECT_EQ(out->m_blIsInvert, 1);
        EXPECT_EQ(out->nHandles, 3);
        EXPECT_EQ(out->m_blColorCorrection, 1);
    }
    const auto* rect = dynamic_cast<const CDrawRect*>((*read)[1].get());
    ASSERT_TRUE(rect);
    EXPECT_EQ(rect->m_position, platform::Rect(3.5, 4.25, 20, 10));
    EXPECT_EQ(rect->m_nShape, CDrawRect::ellipse);
    EXPECT_EQ(rect->m_state, 7);
    EXPECT_EQ(rect->m_Transparency, 200);
    EXPECT_EQ(rect->m_nPage, -3);
    EXPECT_EQ(rect->m_nRotateAngle, 45);
    EXPECT_EQ(rect->m_blPrintFlag, 1);
    // What is not archived reads back as zero.
    EXPECT_EQ(rect->m_PhotoFilter.Opacity, 0);
    EXPECT_FALSE(rect->m_PhotoTone.IsGrayscale);
    // A newly made rectangle has 25 here, so the zero comes from decoding and not from the
    // constructor.
    EXPECT_EQ(rect->nTrackerSize, 0);
}

TEST(SelectionFile, TheFirstElementIsNeverLookedAt)
{
    for (const auto& first : std::vector<std::function<void(platform::ArchiveWriter&)>>{
             [](platform::ArchiveWriter& w) { w.encodeInt32(99); },
             [](platform::ArchiveWriter& w) {
                 w.encodeObject("Anything", [](platform::ArchiveWriter& b) { b.encodeInt32(1); });
             },
         }) {
        platform::ArchiveWriter writer;
        writer.encodeArray([&](platform::ArchiveWriter& array) {
            first(array);
            ellipse()->encodeWithCoder(array);
        });
        const auto read = selection::decode(writer.data());
        ASSERT_TRUE(read);
        // One shape means that the ellipse was read and the element before it was not counted as a
        // shape.
        EXPECT_EQ(read->size(), 1u);
    }
}

TEST(SelectionFile, DamagedFilesAreRefusedAndTheDocumentStaysAsItWas)
{
    std::vector<const CDrawObj*> good;
    auto path = closedPath();
    auto rect = ellipse();
    good = {path.get(), rect.get()};
    // Both cuts below are taken from this sound archive, so the missing bytes are the sole reason
    // to refuse them.
    const QByteArray whole = selection::encode(good, selection::Version::Lasso);
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"empty", QByteArray()},
        {"cut in the middle", whole.left(whole.size() / 2)},
        {"cut by one byte", whole.left(whole.size() - 1)},
        {"not an array",
         [] {
             platform::ArchiveWriter w;
             // The text is a valid version, but it stands by itself and not inside an array.
             w.encodeString("LASSO_VERSION_5");
             return w.data();
         }()},
        {"another class", archiveOf([](platform::ArchiveWriter& a) {
             a.encodeObject("CDrawPhoto", [](platform::ArchiveWriter& b) { b.encodeInt32(0); });
         })},
        {"a path's body under the rectangle's name", archiveOf([](platform::ArchiveWriter& a) {
             // The class name decides how the body is read, so a body that would suit a path must
             // fail as a rectangle.
             a.encodeObject("CDrawRect",
                            [](platform::ArchiveWriter& b) { writePathBody(b, 1, 0, 1); });
         })},
        {"huge point count", archiveOf([](platform::ArchiveWriter& a) {
             // The body claims 2147483647 points while two are present, so the count cannot be
             // believed before the data bears it out.
             a.encodeObject("CDrawBezier",
                            [](platform::ArchiveWriter& b) { writePathBody(b, 0x7fffffff, 0, 2); });
         })},
        {"negative point count", archiveOf([](platform::ArchiveWriter& a) {
             a.encodeObject("CDrawBezier",
                            [](platform::ArchiveWriter& b) { writePathBody(b, -1, 0, 0); });
         })},
        {"more points than written", archiveOf([](platform::ArchiveWriter& a) {
             a.encodeObject("CDrawBezier",
                            [](platform::ArchiveWriter& b) { writePathBody(b, 9, 3, 7); });
         })},
        {"handles beyond the points", archiveOf([](platform::ArchiveWriter& a) {
             // Seven points go with three handles, as in closedPath; here the points are all
             // present and the handle count of 40 alone is wrong.
             a.encodeObject("CDrawBezier",
                            [](platform::ArchiveWriter& b) { writePathBody(b, 7, 40, 7); });
         })},
        {"a shape code out of range", archiveOf([](platform::ArchiveWriter& a) {
             // Everything but the shape code is the sound ellipse, so nothing else can cause the
             // refusal.
             auto bad = ellipse();
             bad->m_nShape = 9;
             bad->encodeWithCoder(a);
         })},
    };
    jorv::test::TempDir folder;
    ProgramParts program;
    auto& document = program.open(enhancementtest::rgbPhoto(8, 6), folder.filePath("p.jpg"));
    // One shape is there before the first load. A count of one after each failure shows that
    // nothing was added and nothing removed, and as the cases share the document, a leftover from
    // one would also fail the next.
    document.addDrawObject(ellipse());
    for (const Case& c : cases) {
        const QString file = folder.filePath("bad.lso");
        jorv::test::writeAll(file, c.bytes);
        std::vector<platform::AlertRecord> alerts;
        {
            // The hook lives in its own block, so it is gone before the checks and each case gets
            // a new one. It fills alerts by reference, which is why that list is declared outside
            // the block.
            platform::AlertTestHook hook([&](const platform::AlertRecord& record) {
                alerts.push_back(record);
                return platform::Alert::DefaultReturn;
            });
            EXPECT_FALSE(document.loadLSOFile(file)) << c.what;
        }
        // This has to stop the test on a mismatch, because the next line reads the first alert.
        ASSERT_EQ(alerts.size(), 1u) << c.what;
        EXPECT_TRUE(alerts[0].text.contains(file)) << c.what;
        EXPECT_EQ(document.getObjects().size(), 1u) << c.what;
    }
}

TEST(SelectionFile, LoadedShapesAreRegionsOutsideTheLassoMode)
{
    jorv::test::TempDir folder;
    ProgramParts program;
    auto& document = program.open(enhancementtest::rgbPhoto(8, 6), folder.filePath("p.jpg"));
    auto path = closedPath();
    // The flag is cleared in the file, so the 1 found after loading must have been set by the load
    // itself. The ellipse leaves its own flag unset.
    path->m_blColorCorrection = 0;
    auto rect = ellipse();
    const QString file = folder.filePath("shapes.msk");
    jorv::test::writeAll(file,
                         selection::encode({path.get(), rect.get()}, selection::Version::Mask));

    ASSERT_TRUE(document.loadLSOFile(file));
    ASSERT_EQ(document.getObjects().size(), 2u);
    const auto* loadedPath = dynamic_cast<const CDrawBezier*>(document.getObjects()[0].get());
    const auto* loadedRect = dynamic_cast<const CDrawRect*>(document.getObjects()[1].get());
    EXPECT_EQ(loadedPath->m_blColorCorrection, 1);
    // Outside the lasso mode both shapes become colour correction regions, but the path arrives
    // locked and the rectangle does not.
    EXPECT_TRUE(loadedPath->m_blLock);
    EXPECT_EQ(loadedRect->m_blColorCorrection, 1);
    EXPECT_FALSE(loadedRect->m_blLock);
    EXPECT_EQ(loadedPath->document(), &document);

    // Emptying the document first makes index 0 the path loaded next and not the region from the
    // first load.
    document.removeAllObj();
    ASSERT_TRUE(program.modes().ChangeMode(CAppModeManager::kLasso));
    ASSERT_TRUE(document.loadLSOFile(file));
    // In the lasso mode the same file gives a path whose flag is 0, as it was written, so the mode
    // must be changed before the load.
    EXPECT_EQ(dynamic_cast<const CDrawBezier*>(document.getObjects()[0].get())->m_blColorCorrection,
              0);
}
