// The touch-up mode's save and discard: leaving with "No" reloads the photo as last saved or
// loaded, "Yes" writes the retouched photo (encode option 1 without alpha, the photo's own alpha
// kept), and a failed write stops the switch with nothing handed over.
#include "EnhancementFixtures.h"

#include "enhancement/modes/CNormalMode.h"
#include "enhancement/tools/CCloneTool.h"
#include "enhancement/view/QUBDrawView.h"
#include "platform/EnhancementTempFile.h"

#include "PictureLib/QUBMacCMBitmapCompanion.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/CPicture.h"
#include "TestEnvironment.h"
#include "platform/Alert.h"

#include <gtest/gtest.h>

using namespace enhancement;

namespace {

// Copies the pixels, so the snapshot stays as it was when the bitmap is retouched or reloaded
// later.
std::vector<std::uint8_t> touchUpBytesOf(const QUBMacCMBitmap& bitmap)
{
    return {bitmap.bitmapData(), bitmap.bitmapData() + bitmap.byteCount()};
}

// The view is declared after the program whose app it uses, so it is destroyed before it. The
// document pointer is borrowed from the program. The two byte vectors are snapshots taken before
// and after the stroke.
class TouchUpSave : public ::testing::Test {
protected:
    // A photo on disk, opened and retouched in the touch-up mode with one stroke.
    void openRetouched(std::unique_ptr<QUBMacCMBitmap> photo)
    {
        // The photo has to exist on disk, because discarding the retouching reads it again from
        // there. Loading it back through LoadBgImage makes the snapshot hold what a reload gives.
        const QString path = folder.filePath("photo.png");
        const QUBMacCMBitmap::OwnFormatSave own;
        ASSERT_TRUE(QUBMacCMBitmapCompanion::saveImageToFile(*photo, path,
                                                             QUBMacCMBitmap::kFormatPNG, 100, own));
        document = &program.open(std::move(photo), path);
        ASSERT_TRUE(document->LoadBgImage(path));
        loaded = touchUpBytesOf(*document->mCMBitmap());
        view.setDocument(document);
        // The document is still unedited, so this switch asks nothing and needs no alert hook.
        ASSERT_TRUE(program.modes().ChangeMode(CAppModeManager::kTouchUp));
        CCloneTool* tool = program.tools().cloneTool();
        tool->m_nBrushSize = 9;
        ToolEvent alt;
        alt.modifiers = Qt::AltModifier;
        // The Alt click picks the clone source at (4, 4), and the plain click then paints from it
        // at (30, 20). Without a source first there would be nothing to copy.
        view.onLButtonDown(alt, {4, 4});
        view.onLButtonUp(alt, {4, 4});
        view.onLButtonDown({}, {30, 20});
        view.onLButtonUp({}, {30, 20});
        retouched = touchUpBytesOf(*document->mCMBitmap());
        // Guards the tests built on this helper: had the stroke changed nothing, a restored photo
        // and a kept one would look the same. A failed ASSERT leaves this helper but not the test
        // that called it.
        ASSERT_NE(retouched, loaded);
        ASSERT_TRUE(document->isDocumentEdited());
    }
    // A missing hand-over file reads as an empty string, which is how a test sees that nothing was
    // handed over.
    QString tempfile() const
    {
        return platform::EnhancementTempFile::read(folder.path()).value_or(QString());
    }

    jorv::test::TempDir folder;
    enhancementtest::ProgramParts program{folder.path()};
    jorv::test::FakeModeHost& host = program.host;
    QUBMacEnhancementDocument* document = nullptr;
    QUBDrawView view{program.app};
    std::vector<std::uint8_t> loaded;
    std::vector<std::uint8_t> retouched;
};

TEST_F(TouchUpSave, LeavingWithNoRestoresThePhotoAsLoaded)
{
    openRetouched(enhancementtest::rgbPhoto(48, 32));
    // AlternateReturn is the "No" button. The switch still succeeds, but the pixels have to match
    // the first snapshot byte for byte.
    platform::AlertTestHook answerNo(platform::Alert::AlternateReturn);
    ASSERT_TRUE(program.modes().ChangeMode(CAppModeManager::kColorCorrect));
    EXPECT_EQ(touchUpBytesOf(*document->mCMBitmap()), loaded);
    EXPECT_FALSE(program.tools().cloneTool()->hasSourceCopy()) << "the tool lets go of the photo";
    EXPECT_FALSE(gUndoManager->CanUndo(document, 1));
}

TEST_F(TouchUpSave, LeavingWithYesWritesTheRetouchedPhotoAndHandsItOver)
{
    openRetouched(enhancementtest::rgbPhoto(48, 32));
    // The name has no suffix. The save adds .jrv, and both the document name and the hand-over
    // file carry the full path.
    host.saveAs = folder.filePath("retouched");
    platform::AlertTestHook answerYes(platform::Alert::DefaultReturn);
    ASSERT_TRUE(program.modes().ChangeMode(CAppModeManager::kLasso));
    const QString saved = folder.filePath("retouched.jrv");
    EXPECT_EQ(document->docName(), saved);
    EXPECT_EQ(tempfile(), saved);
    EXPECT_EQ(touchUpBytesOf(*document->mCMBitmap()), retouched);
    // Without alpha the JPEG body (encode option 1) is written.
    CPicture back(saved.toLocal8Bit().constData(), OwnFormatKeys::firstFormatPassword().c_str(), 1u,
                  false, false);
    ASSERT_NE(back.GetBits(), nullptr) << back.info.szLastError;
    EXPECT_EQ(back.info.nSaveOption, 1);
    // JPEG is lossy, so the file read back is compared by its width, while the photo in memory is
    // compared byte for byte.
    auto reread = QUBMacCMBitmapCompanion::fromFile(saved, false);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->pixelsWide(), 48);
}

TEST_F(TouchUpSave, APhotoWithAlphaIsSavedWithItsAlphaAsRows)
{
    auto& alphaDocument = program.open(enhancementtest::alphaPhoto(), folder.filePath("a.png"));
    ASSERT_TRUE(program.modes().ChangeMode(CAppModeManager::kTouchUp));
    // The alpha may sit in a plane of its own or as the fourth sample; the save has to cope with
    // either.
    ASSERT_TRUE(alphaDocument.alphaData() || alphaDocument.mCMBitmap()->samplesPerPixel() == 4);
    host.saveAs = folder.filePath("alpha.jrv");
    // Saves without leaving the mode, so no question comes up and no alert hook is needed.
    ASSERT_TRUE(program.modes().OnSave());
    CPicture back(folder.file("alpha.jrv").c_str(), OwnFormatKeys::firstFormatPassword().c_str(),
                  1u, false, true);
    ASSERT_NE(back.GetBits(), nullptr) << back.info.szLastError;
    EXPECT_EQ(back.info.nSaveOption, 0);
    auto reread = QUBMacCMBitmapCompanion::fromFile(folder.filePath("alpha.jrv"), false);
    ASSERT_TRUE(reread);
    ASSERT_EQ(reread->samplesPerPixel(), 4);
    if (reread->isAlphaPremultiplied())
        reread->makeStraight();
    std::vector<int> alphas;
    // Walks the 2 by 2 photo row by row and takes the fourth byte of each pixel. For i = 3 that is
    // row 1, byte 1 * 4 + 3 = 7. Rows are stepped by bytesPerRow because they may be padded.
    for (long i = 0; i < 4; ++i)
        alphas.push_back(reread->bitmapData()[(i / 2) * reread->bytesPerRow() + (i % 2) * 4 + 3]);
    EXPECT_EQ(alphas, (std::vector<int>{0, 64, 128, 255}));
}

TEST_F(TouchUpSave, AFailedWriteStopsTheSwitchAndKeepsTheRetouching)
{
    openRetouched(enhancementtest::rgbPhoto(48, 32));
    // An earlier hand-over is planted first, so an untouched file can be told from one that was
    // never written.
    ASSERT_TRUE(platform::EnhancementTempFile::write("/before.jpg", folder.path()));
    // The folder does not exist, so the write fails after the question was answered with "Yes" and
    // the panel gave a name.
    host.saveAs = folder.filePath("missing/folder/out.jrv");
    platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
    EXPECT_FALSE(program.modes().ChangeMode(CAppModeManager::kColorCorrect));
    EXPECT_EQ(program.modes().currentKind(), int(CAppModeManager::kTouchUp));
    EXPECT_EQ(tempfile(), QStringLiteral("/before.jpg"));
    EXPECT_EQ(document->docName(), folder.filePath("photo.png"));
    EXPECT_EQ(touchUpBytesOf(*document->mCMBitmap()), retouched);
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_GE(alerts.count(), 2) << "the question, then the failure";
}

TEST_F(TouchUpSave, CancellingTheSavePanelWritesNothing)
{
    openRetouched(enhancementtest::rgbPhoto(48, 32));
    platform::AlertTestHook answerYes(platform::Alert::DefaultReturn);
    // saveAs was left empty, so the panel counts as cancelled. The refused switch keeps the stroke
    // in memory and hands nothing over.
    EXPECT_FALSE(program.modes().ChangeMode(CAppModeManager::kColorCorrect));
    EXPECT_EQ(touchUpBytesOf(*document->mCMBitmap()), retouched);
    EXPECT_TRUE(tempfile().isEmpty());
}

} // namespace
