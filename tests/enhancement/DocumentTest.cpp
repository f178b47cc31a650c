// The document from "tempfile", the photo's alpha kept aside, the shapes, and the saves of the
// colour-correction mode.
#include "EnhancementFixtures.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/modes/CColorCorrectMode.h"
#include "platform/EnhancementTempFile.h"

#include "PictureLib/QUBMacCMBitmapCompanion.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "effects/kernels/CBoundryMaker.h"
#include "enhancement/modes/CAppModeManager.h"
#include "platform/Alert.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <sys/stat.h>

using namespace enhancement;
using enhancementtest::ProgramParts;

namespace {

// Copies just the pixels of each row and leaves out the bytes that may pad it, so bitmaps with
// different row lengths in memory can be compared.
std::vector<std::uint8_t> bytesOf(const QUBMacCMBitmap& bitmap)
{
    std::vector<std::uint8_t> bytes;
    const long row = bitmap.pixelsWide() * bitmap.samplesPerPixel();
    for (long y = 0; y < bitmap.pixelsHigh(); ++y)
        bytes.insert(bytes.end(), bitmap.bitmapData() + y * bitmap.bytesPerRow(),
                     bitmap.bitmapData() + y * bitmap.bytesPerRow() + row);
    return bytes;
}

} // namespace

TEST(EnhancementDocument, OpensThePhotoTempfileNamesOrSaysWhyNot)
{
    jorv::test::TempDir folder;
    ProgramParts program;
    // The name holds a space and printf-like sequences. It must come through the tempfile as plain
    // text and never be used as a format.
    const QString photo = folder.filePath("photo %s%n.png");
    ASSERT_TRUE(
        enhancementtest::rgbPhoto(9, 7)->saveImageToFile(photo, QUBMacCMBitmap::kFormatPNG, 100));
    jorv::test::writeAll(folder.filePath("broken.png"), "not a picture");
    struct Case {
        const char* what;
        // No value means that no tempfile is written at all, which has to be told apart from a
        // tempfile that names a missing photo.
        std::optional<QString> tempfile;
        QUBMacEnhancementDocument::OpenFailure failure;
    };
    const Case cases[] = {
        {"a photo", photo, QUBMacEnhancementDocument::OpenFailure::None},
        {"no tempfile", std::nullopt, QUBMacEnhancementDocument::OpenFailure::NoHandOver},
        {"a missing photo", folder.filePath("gone.jpg"),
         QUBMacEnhancementDocument::OpenFailure::MissingPhoto},
        {"an unreadable photo", folder.filePath("broken.png"),
         QUBMacEnhancementDocument::OpenFailure::Unreadable},
    };
    for (const Case& c : cases) {
        // The cases share one folder, so the tempfile of the case before has to go first.
        QFile::remove(platform::EnhancementTempFile::path(folder.path()));
        if (c.tempfile) {
            ASSERT_TRUE(platform::EnhancementTempFile::write(*c.tempfile, folder.path()));
        }
        // Has no starting value, so init must set it when it succeeds as well as when it fails.
        QUBMacEnhancementDocument::OpenFailure failure;
        QString read;
        auto document = QUBMacEnhancementDocument::init(program.app, folder.path(), failure, read);
        EXPECT_EQ(failure, c.failure) << c.what;
        EXPECT_EQ(document != nullptr, c.failure == QUBMacEnhancementDocument::OpenFailure::None)
            << c.what;
        // The path is reported even when the photo it names is missing or unreadable; it is empty
        // only in the case without a tempfile.
        EXPECT_EQ(read, c.tempfile.value_or(QString())) << c.what;
        if (document) {
            EXPECT_EQ(document->docName(), photo);
            EXPECT_EQ(document->getSize().width, 9);
            EXPECT_EQ(document->getSize().height, 7);
            EXPECT_EQ(gUndoManager->GetStackCapacity(document.get()), 20);
        }
    }
}

TEST(EnhancementDocument, AJpegOpensAsTheColoursOfItsFullLoadAndABrokenOneIsRefused)
{
    jorv::test::TempDir folder;
    ProgramParts program;
    const QString photo = folder.filePath("photo.jpg");
    // An uneven size: 37 pixels of three bytes make 111 bytes, not a multiple of four, so padded
    // rows are handled too. The largest values, 36 * 7 = 252 and 22 * 11 = 242, stay within the
    // range of a colour.
    QImage image(37, 23, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixelColor(x, y, QColor(x * 7, y * 11, (x * y) % 256));
    ASSERT_TRUE(image.save(photo, "JPEG", 90));
    auto full = QUBMacCMBitmapCompanion::fromFile(photo, false);
    // The full load gives four samples per pixel while the document keeps three, so the first
    // three of each pixel are gathered for the comparison.
    ASSERT_TRUE(full && full->samplesPerPixel() == 4);
    std::vector<std::uint8_t> colours;
    for (long y = 0; y < full->pixelsHigh(); ++y)
        for (long x = 0; x < full->pixelsWide(); ++x)
            colours.insert(colours.end(), full->bitmapData() + y * full->bytesPerRow() + x * 4,
                           full->bitmapData() + y * full->bytesPerRow() + x * 4 + 3);

    ASSERT_TRUE(platform::EnhancementTempFile::write(photo, folder.path()));
    QUBMacEnhancementDocument::OpenFailure failure;
    QString read;
    auto document = QUBMacEnhancementDocument::init(program.app, folder.path(), failure, read);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->mCMBitmap()->samplesPerPixel(), 3);
    EXPECT_EQ(bytesOf(*document->mCMBitmap()), colours);
    // A JPEG has no alpha, so nothing is kept aside for it.
    EXPECT_FALSE(document->alphaData());

    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The argument is evaluated before the call, so the first 40 bytes are read before the same
    // file is overwritten with them. What is left begins like a JPEG but cannot be decoded.
    jorv::test::writeAll(photo, file.read(40));
    file.close();
    // The tempfile still names this photo, so the failure comes from the picture and not from the
    // hand-over.
    EXPECT_FALSE(QUBMacEnhancementDocument::init(program.app, folder.path(), failure, read));
    EXPECT_EQ(failure, QUBMacEnhancementDocument::OpenFailure::Unreadable);
}

TEST(EnhancementDocument, AThirtyTwoBitPhotoIsEditedAsTwentyFourWithItsAlphaAside)
{
    ProgramParts program;
    QUBMacEnhancementDocument document(program.app, enhancementtest::alphaPhoto());
    ASSERT_EQ(document.mCMBitmap()->samplesPerPixel(), 3);
    // The first pixel has alpha 0 and still keeps 10, 20, 30. Colours multiplied by their alpha
    // would have become 0 there.
    EXPECT_EQ(bytesOf(*document.mCMBitmap()),
              (std::vector<std::uint8_t>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}));
    ASSERT_TRUE(document.alphaData());
    // The alpha is stored as a grey picture, each value repeated in three samples: 64 becomes 64,
    // 64, 64.
    EXPECT_EQ(bytesOf(*document.alphaData()),
              (std::vector<std::uint8_t>{0, 0, 0, 64, 64, 64, 128, 128, 128, 255, 255, 255}));
}

TEST(EnhancementDocument, ShapesTheTopmostHitAndTheBackgroundStays)
{
    ProgramParts program;
    QUBMacEnhancementDocument document(program.app, enhancementtest::rgbPhoto(50, 50));
    auto below = std::make_unique<CDrawRect>();
    below->m_position = platform::Rect(0, 0, 20, 20);
    // The base shape's hit honours the lock (a rectangle's own does not: see ShapeHitTest).
    auto above = std::make_unique<CDrawObj>();
    // Covers 10 to 30 in both directions, so (15, 15) lies in both shapes and (5, 5) in the lower
    // one alone.
    above->m_position = platform::Rect(10, 10, 20, 20);
    CDrawObj* first = document.addDrawObject(std::move(below));
    CDrawObj* second = document.addDrawObject(std::move(above));
    // The shape added last lies on top and is hit first.
    EXPECT_EQ(document.objectAt({15, 15}), second);
    EXPECT_EQ(document.objectAt({5, 5}), first);
    EXPECT_EQ(document.objectAt({40, 40}), nullptr);
    second->m_blLock = true;
    // A locked shape lets the hit pass through to the one below it.
    EXPECT_EQ(document.objectAt({15, 15}), first);

    auto background = std::make_unique<CDrawRect>();
    background->m_bIsBg = 1;
    // Goes to the head of the list, which is the bottom of the stack, since later shapes are hit
    // first.
    CDrawObj* bg = document.insertFront(std::move(background));
    // The call returns true for the background although it stays in the list, so the result does
    // not tell whether a shape is gone.
    EXPECT_TRUE(document.removeObject(bg));
    EXPECT_EQ(document.getObjects().front().get(), bg);
    EXPECT_TRUE(document.removeObject(first));
    // Of the three shapes, the background and the second one remain.
    EXPECT_EQ(document.getObjects().size(), 2u);
}

TEST(EnhancementDocument, TracedSegmentsBecomeOneOutlinePerChain)
{
    ProgramParts program;
    QUBMacEnhancementDocument document(program.app, enhancementtest::rgbPhoto(8, 8));
    // The first four numbers of a segment are its two end points, and an entry of -1 in those
    // places closes a chain.
    const _BoundSeg segments[] = {
        {0, 0, 1, 0, 1, 1},     {1, 0, 1, 1, 0, 1},
        {-1, -1, -1, -1, 0, 0}, {-1, -1, -1, -1, 0, 0}, // an empty chain makes no outline
        {4, 4, 5, 4, 1, 1},     {-1, -1, -1, -1, 0, 0},
        {6, 6, 7, 6, 1, 1}, // a last chain without its separator still counts
    };
    document.getBoundryPts(segments, int(std::size(segments)));
    using Points = std::vector<platform::Point>;
    const auto same = [](const Points& a, const Points& b) {
        // The sizes have to be compared first: std::equal with one end iterator would read past
        // the end of a shorter second list.
        return a.size() == b.size()
            && std::equal(a.begin(), a.end(), b.begin(),
                          [](const auto& p, const auto& q) { return p.x == q.x && p.y == q.y; });
    };
    ASSERT_EQ(document.regions().size(), 3u);
    // Each segment adds both its end points, so the shared point (1, 0) of the two segments
    // appears twice.
    EXPECT_TRUE(same(document.regions()[0], Points{{0, 0}, {1, 0}, {1, 0}, {1, 1}}));
    EXPECT_TRUE(same(document.regions()[1], Points{{4, 4}, {5, 4}}));
    EXPECT_TRUE(same(document.regions()[2], Points{{6, 6}, {7, 6}}));
}

TEST(EnhancementDocument, TheMaskIsTracedOnlyInLassoMode)
{
    ProgramParts program;
    QUBMacEnhancementDocument& document = program.open(enhancementtest::rgbPhoto(8, 6), "/p.png");
    // A white 3 x 2 block at (2, 1) in a black mask.
    auto mask = QUBMacCMBitmap::createBitmapImageRep(nullptr, 8, 6, 8, 3, false, 24, 24);
    std::memset(mask->bitmapData(), 0, mask->byteCount());
    for (int y = 1; y < 3; ++y)
        for (int x = 2; x < 5; ++x)
            std::memset(mask->bitmapData() + y * mask->bytesPerRow() + x * 3, 255, 3);
    // Sets the mask while the document is still in colour correction, so the later trace works on
    // a mask that was there before the mode changed.
    document.setmBmpSelImage(mask.get());

    // Colour correction: nothing is traced.
    EXPECT_FALSE(document.updateSelPts());
    EXPECT_TRUE(document.regions().empty());

    ASSERT_TRUE(program.modes().ChangeMode(CAppModeManager::kLasso));
    EXPECT_TRUE(document.updateSelPts());
    ASSERT_EQ(document.regions().size(), 1u);
    const auto& outline = document.regions().front();
    // The block's four sides, two end points each: every corner twice.
    ASSERT_EQ(outline.size(), 8u);
    // The outline runs along the edges of the pixels: columns 2 to 4 and rows 1 to 2 end at 2 + 3
    // = 5 and 1 + 2 = 3.
    for (const platform::Point corner : {platform::Point{2, 1}, platform::Point{5, 1},
                                         platform::Point{5, 3}, platform::Point{2, 3}})
        EXPECT_EQ(std::count_if(outline.begin(), outline.end(),
                                [&](const auto& p) { return p.x == corner.x && p.y == corner.y; }),
                  2)
            << corner.x << "," << corner.y;

    // An empty mask leaves no outline.
    std::memset(mask->bitmapData(), 0, mask->byteCount());
    document.setmBmpSelImage(mask.get());
    EXPECT_FALSE(document.updateSelPts());
    // The failed trace must also remove the outline left from the earlier mask.
    EXPECT_TRUE(document.regions().empty());
}

TEST(EnhancementDocument, AnOutlineBecomesAClosedPathAndTheSelectionIsCleared)
{
    ProgramParts program;
    QUBMacEnhancementDocument document(program.app, enhancementtest::rgbPhoto(60, 60));
    // The first region is a closed square that ends on its starting point; the second has just two
    // points.
    document.setRegions({{{10, 10}, {40, 10}, {40, 40}, {10, 40}, {10, 10}}, {{1, 1}, {3, 1}}});
    std::vector<platform::Point> scratch;
    document.convertToBezier(scratch);
    EXPECT_TRUE(document.regions().empty());
    // The short region gives no path.
    ASSERT_EQ(document.getObjects().size(), 1u);
    const auto* path = dynamic_cast<const CDrawBezier*>(document.getObjects()[0].get());
    ASSERT_TRUE(path);
    EXPECT_EQ(path->IsFinished, 1);
    EXPECT_TRUE(path->m_blLock);
    // The stored count must agree with the list itself, as the number of handles is worked out
    // from it.
    EXPECT_EQ(path->m_nPts, std::int32_t(path->m_nArrPts.size()));
    // A chain of cubic curves has one starting point and three more per curve, so 13 points would
    // make (13 - 1) / 3 = 4 handles.
    EXPECT_EQ(path->nHandles, (path->m_nPts - 1) / 3);
    EXPECT_EQ(path->m_nArrPts.back().x, path->m_nArrPts.front().x);
    EXPECT_EQ(path->m_nArrPts.back().y, path->m_nArrPts.front().y);
}

// Opens a photo as an edited document and gives program the same temporary folder in which the
// saves and the tempfile land.
class ColourCorrectionSave : public ::testing::Test {
protected:
    jorv::test::TempDir folder;
    // Built from the folder's path, so folder has to be declared before it.
    ProgramParts program{folder.path()};
    jorv::test::FakeModeHost& host = program.host;

    QUBMacEnhancementDocument& openPhoto(std::unique_ptr<QUBMacCMBitmap> photo)
    {
        auto& document = program.open(std::move(photo), folder.filePath("photo.png"));
        // Marks the document as edited, so a save has a mark to clear and leaving the mode has
        // something to ask about.
        document.updateChangeCount(platform::ChangeDone);
        return document;
    }
    QString tempfile() const
    {
        // A missing tempfile reads as an empty string, so a comparison with a path simply fails.
        return platform::EnhancementTempFile::read(folder.path()).value_or(QString());
    }
};

TEST_F(ColourCorrectionSave, WithoutRegionsThePhotoIsWrittenUnchangedAsJrv)
{
    auto& document = openPhoto(enhancementtest::rgbPhoto(12, 9));
    const auto original = bytesOf(*document.mCMBitmap());
    // Given without an extension; the save adds ".jrv" itself.
    host.saveAs = folder.filePath("out");
    ASSERT_TRUE(program.modes().OnSave());
    const QString saved = folder.filePath("out.jrv");
    // After a save, the tempfile and the document both name the new file and no longer the photo
    // that was opened.
    EXPECT_EQ(tempfile(), saved);
    EXPECT_EQ(document.docName(), saved);
    EXPECT_FALSE(document.isDocumentEdited());
    EXPECT_TRUE(host.calls.contains("saved " + saved));
    auto back = QUBMacCMBitmapCompanion::fromFile(saved, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixelsWide(), 12);
    // The JPEG body of JRV is lossy; the photo in memory is untouched.
    EXPECT_EQ(bytesOf(*document.mCMBitmap()), original);

    // Saving twice gives the same file.
    const QByteArray first = jorv::test::readAll(saved);
    // This name already ends in ".jrv", and the extension must not be added a second time.
    host.saveAs = saved;
    ASSERT_TRUE(program.modes().OnSave());
    // Equal bytes show that the second save starts from the photo in memory. Encoding the lossy
    // result again could change them.
    EXPECT_EQ(jorv::test::readAll(saved), first);
}

TEST_F(ColourCorrectionSave, AThirtyTwoBitPhotoKeepsItsAlphaExactly)
{
    openPhoto(enhancementtest::alphaPhoto());
    host.saveAs = folder.filePath("alpha.jrv");
    ASSERT_TRUE(program.modes().OnSave());
    auto back = QUBMacCMBitmapCompanion::fromFile(folder.filePath("alpha.jrv"), false);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->samplesPerPixel(), 4);
    // The loader may hand back colours multiplied by their alpha; the colour check below wants
    // them straight.
    if (back->isAlphaPremultiplied())
        back->makeStraight();
    std::vector<std::uint8_t> alphas;
    for (long y = 0; y < 2; ++y)
        for (long x = 0; x < 2; ++x)
            alphas.push_back(back->bitmapData()[y * back->bytesPerRow() + x * 4 + 3]);
    // The fourth sample of each pixel, row by row. These are compared exactly, so no lossy step
    // may touch the alpha.
    EXPECT_EQ(alphas, (std::vector<std::uint8_t>{0, 64, 128, 255}));
    // The first sample of the last pixel, in row 1 and column 1. That pixel is opaque and keeps
    // its 100.
    EXPECT_EQ(back->bitmapData()[back->bytesPerRow() + 4], 100);
}

TEST_F(ColourCorrectionSave, AFailedWriteSaysSoAndChangesNothing)
{
    auto& document = openPhoto(enhancementtest::rgbPhoto(12, 9));
    // Gives the tempfile a known content, so it can be seen that the failed save leaves it alone.
    ASSERT_TRUE(platform::EnhancementTempFile::write("/before.jpg", folder.path()));
    // A folder that cannot take the file (a plain file stands at its place): refused whoever
    // runs the tests.
    const QString locked = folder.filePath("locked");
    jorv::test::writeAll(locked, "a file");
    host.saveAs = locked + "/out.jrv";
    std::vector<QString> alerts;
    // The hook notes the key of each alert and answers with the default button. It refers to the
    // list above, which therefore has to outlive it.
    platform::AlertTestHook hook([&](const platform::AlertRecord& record) {
        alerts.push_back(record.request.textKey);
        return platform::Alert::DefaultReturn;
    });
    // The save, then a mode switch answered "Yes" that needs it.
    const bool saved = program.modes().OnSave();
    // Runs before the first check, so the list holds the alerts of both attempts in order: the
    // failed save, the question, and the failed save that the answer set off.
    const bool switched = program.modes().ChangeMode(CAppModeManager::kLasso);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(switched);
    EXPECT_EQ(alerts,
              (std::vector<QString>{"IDS_ENH_SAVE_FAILED", "IDS_SAVE_MSG", "IDS_ENH_SAVE_FAILED"}));
    EXPECT_EQ(tempfile(), QString("/before.jpg"));
    EXPECT_EQ(document.docName(), folder.filePath("photo.png"));
    // The edited mark must survive the failure, or the changes could later be dropped without a
    // question.
    EXPECT_TRUE(document.isDocumentEdited());
    EXPECT_EQ(program.modes().currentKind(), CAppModeManager::kColorCorrect);
    // The plain file standing where the folder should be is not replaced or written to.
    EXPECT_EQ(jorv::test::readAll(locked), QByteArray("a file"));
}

namespace {

// A region photo that burns by adding 50 to every first sample, as a stand-in correction.
class BrighteningPhoto : public CDrawPhoto {
public:
    // Changes the picture it is handed and pays no attention to where the region lies, so the
    // whole picture gets brighter. The step of x * 3 needs a picture with three samples per pixel.
    bool burn(QUBMacCMBitmap& picture) override
    {
        for (long y = 0; y < picture.pixelsHigh(); ++y)
            for (long x = 0; x < picture.pixelsWide(); ++x) {
                std::uint8_t& sample = picture.bitmapData()[y * picture.bytesPerRow() + x * 3];
                // The sum is an int and is capped before it is narrowed: 230 + 50 gives 255, where
                // plain narrowing would wrap 280 round to 24.
                sample = std::uint8_t(std::min(255, sample + 50));
            }
        return true;
    }
};

} // namespace

TEST_F(ColourCorrectionSave, RegionsBurnIntoACopySoSavesRepeatAndLeavingKeepsTheLastSave)
{
    auto& document = openPhoto(enhancementtest::rgbPhoto(12, 9));
    const auto original = bytesOf(*document.mCMBitmap());
    auto region = std::make_unique<CDrawRect>();
    region->m_pPhoto = std::make_unique<BrighteningPhoto>();
    document.addDrawObject(std::move(region));
    host.saveAs = folder.filePath("kept.jrv");
    ASSERT_TRUE(program.modes().OnSave());
    const QByteArray first = jorv::test::readAll(folder.filePath("kept.jrv"));
    // The photo in the mode stays unflattened: a second save gives the same file.
    EXPECT_EQ(bytesOf(*document.mCMBitmap()), original);
    ASSERT_TRUE(program.modes().OnSave());
    EXPECT_EQ(jorv::test::readAll(folder.filePath("kept.jrv")), first);
    // The mode keeps the flattened picture of its last save, apart from the document's own photo.
    const auto* mode = dynamic_cast<CColorCorrectMode*>(program.modes().currentMode());
    ASSERT_TRUE(mode && mode->lastSaved());
    const auto saved = bytesOf(*mode->lastSaved());
    // The match is exact, which a picture read back from the lossy file need not give.
    EXPECT_EQ(saved[0], std::min(255, original[0] + 50));

    // Leaving with "No": the regions go, the photo is the picture of the last save.
    document.updateChangeCount(platform::ChangeDone);
    // Answers "No" for as long as it lives, so it has to be in place before the mode changes.
    platform::AlertTestHook answerNo(platform::Alert::AlternateReturn);
    ASSERT_TRUE(program.modes().ChangeMode(CAppModeManager::kLasso));
    EXPECT_TRUE(document.getObjects().empty());
    // "No" gives up what came after the last save, not the save itself, so the burnt-in regions
    // stay in the photo.
    EXPECT_EQ(bytesOf(*document.mCMBitmap()), saved);
}

TEST_F(ColourCorrectionSave, LeavingWithoutASaveKeepsThePhoto)
{
    auto& document = openPhoto(enhancementtest::rgbPhoto(12, 9));
    const auto original = bytesOf(*document.mCMBitmap());
    auto region = std::make_unique<CDrawRect>();
    region->m_pPhoto = std::make_unique<BrighteningPhoto>();
    document.addDrawObject(std::move(region));
    platform::AlertTestHook answerNo(platform::Alert::AlternateReturn);
    ASSERT_TRUE(program.modes().ChangeMode(CAppModeManager::kTouchUp));
    // No save was made, so there is no flattened picture to take over: the region is never burnt
    // in and the photo keeps its pixels.
    EXPECT_EQ(bytesOf(*document.mCMBitmap()), original);
}
