// Saving a page: the XML and the thumbnail trailer replace the page file in one step; a failed
// save is noticed and keeps the document edited with its undo history.
#include "DocumentFakes.h"
#include "FileFaults.h"
#include "TestFiles.h"

#include "TestEnvironment.h"

#include "UndoManager/core/CAction.h"
#include "UndoManager/core/CActionManager.h"
#include "UndoManager/core/CArrayOfActionNums.h"

#include "pageview/document/SaveFailures.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintShape.h"

#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/picture/CPicture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using jorv::test::readAll;

using jorv::test::docfakes::Environment;

// Thumbnail header, 100 x 100 pixels of 3 bytes, page header, 8 bytes holding the XML length and
// the 11-byte end mark: 30099 bytes in all.
constexpr int kTrailerBytes = 40 + 30000 + 40 + 8 + 11;

// Reads a little-endian field at a byte offset. The offset is not checked, so callers first make
// sure that the file is long enough.
std::uint32_t le32(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<std::uint32_t>(bytes.constData() + at);
}

std::uint16_t le16(const QByteArray& bytes, qsizetype at)
{
    return qFromLittleEndian<std::uint16_t>(bytes.constData() + at);
}

// Starts each test with a new page holding one shape, so there is something to save and the
// document already counts as edited. The tests then change the canvas, the fake host or the fake
// composer before saving.
class DocumentSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running on a document that has no
        // canvas.
        ASSERT_TRUE(doc.onNewDocument());
        auto shape = std::make_shared<CPaintShape>();
        shape->moveTo({-50, -50, 100, 80});
        doc.Add(shape, false);
    }

    // The length of the XML in front of the trailer, as the trailer records it.
    static std::uint64_t trailerStart(const QByteArray& file)
    {
        // The length sits in front of the 11-byte end mark, so it begins 11 + 8 = 19 bytes before
        // the end. This holds only for a file that has a trailer; in a page saved without one
        // these bytes are XML text.
        return qFromLittleEndian<std::uint64_t>(file.constData() + file.size() - 19);
    }

    // Built before the document and destroyed after it, because the document uses the
    // environment's services.
    Environment env;
    QUBDocument doc;
};

// Walks through the trailer by offset: the XML length n leads to the thumbnail header, 40 bytes on
// to the pixels, and 30000 further to the page header.
TEST_F(DocumentSave, PageFileIsXmlFollowedByTheTrailer)
{
    const QString path = env.path(QStringLiteral("Page001.xpg"));
    ASSERT_TRUE(doc.onSaveDocument(path));
    const QByteArray file = readAll(path);
    const std::uint64_t n = trailerStart(file);
    // Fatal, because every offset below relies on the recorded length being right.
    ASSERT_EQ(std::uint64_t(file.size()), n + kTrailerBytes);
    EXPECT_TRUE(file.left(qsizetype(n)).trimmed().endsWith("</PageOrTemplate>"));
    EXPECT_EQ(file.right(11), QByteArray("DVN_PRJ_13\0", 11));
    const qsizetype t = qsizetype(n);
    // Thumbnail header.
    EXPECT_EQ(le32(file, t), 40u);
    EXPECT_EQ(le32(file, t + 4), 100u);
    EXPECT_EQ(le32(file, t + 8), 100u);
    EXPECT_EQ(le16(file, t + 12), 1u);
    EXPECT_EQ(le16(file, t + 14), 24u);
    EXPECT_EQ(le32(file, t + 20), 30000u);
    EXPECT_EQ(le32(file, t + 24), 0u);
    // Pixels from the top in blue, green, red: the composed page is red above, blue below.
    const qsizetype pixels = t + 40;
    EXPECT_EQ(file.mid(pixels, 3), QByteArray("\x00\x00\xff", 3));
    // A row takes 100 * 3 = 300 bytes, already a multiple of four and so without padding; 99 * 300
    // is the start of the last row.
    EXPECT_EQ(file.mid(pixels + 99 * 300, 3), QByteArray("\xff\x00\x00", 3));
    // Page header: canvas 600 x 400 at 300 DPI.
    const qsizetype page = pixels + 30000;
    EXPECT_EQ(le32(file, page), 40u);
    EXPECT_EQ(le32(file, page + 4), 600u);
    EXPECT_EQ(le32(file, page + 8), 400u);
    // The image size field is the row length times the height: 600 * 3 = 1800 bytes, which needs
    // no rounding.
    EXPECT_EQ(le32(file, page + 20), 1800u * 400u);
    // The two resolution fields hold the canvas DPI as it is, not pixels per metre as a BMP header
    // normally does.
    EXPECT_EQ(le32(file, page + 24), 300u);
    EXPECT_EQ(le32(file, page + 28), 300u);
    EXPECT_EQ(env.composer->sizes.front(), (platform::Size{100, 100}));
}

// A width of 601 gives 1803 bytes a row, which rounds up to 1804. The standard canvas cannot show
// this, as its rows are already a multiple of four.
TEST_F(DocumentSave, PageHeaderRoundsRowsToFourBytes)
{
    doc.getCanvasData()->setCanvasSize({601, 33});
    doc.getCanvasData()->setDPI(150);
    const QString path = env.path(QStringLiteral("Page001.xpg"));
    ASSERT_TRUE(doc.onSaveDocument(path));
    const QByteArray file = readAll(path);
    const qsizetype page = qsizetype(trailerStart(file)) + 40 + 30000;
    EXPECT_EQ(le32(file, page + 4), 601u);
    EXPECT_EQ(le32(file, page + 20), 1804u * 33u);
    EXPECT_EQ(le32(file, page + 24), 150u);
    EXPECT_EQ(le32(file, page + 28), 150u);
}

TEST_F(DocumentSave, ThumbnailDecodesUprightThroughTheImageLibrary)
{
    const QString path = env.path(QStringLiteral("Page001.xpg"));
    ASSERT_TRUE(doc.onSaveDocument(path));
    // Not const, because the memory file takes a pointer to writable bytes.
    QByteArray file = readAll(path);
    CPicMemFile memory(reinterpret_cast<std::uint8_t*>(file.data()), std::uint32_t(file.size()));
    CPicture picture;
    ASSERT_TRUE(picture.Decode(&memory, PICTURE_FORMAT_UNKNOWN, true)) << picture.info.szLastError;
    EXPECT_EQ(picture.head.biWidth, 100);
    EXPECT_EQ(picture.head.biHeight, 100);
    // These sizes come from the page header, while the head fields above describe the 100 x 100
    // thumbnail.
    EXPECT_EQ(picture.info.dwImageWidth, 600u);
    EXPECT_EQ(picture.info.dwImageHeight, 400u);
    // Rows count from the bottom: the top of the page is red.
    EXPECT_EQ(picture.GetPixelColor(50, 99).rgbRed, 255);
    EXPECT_EQ(picture.GetPixelColor(50, 99).rgbBlue, 0);
    EXPECT_EQ(picture.GetPixelColor(50, 0).rgbBlue, 255);
    EXPECT_EQ(picture.GetPixelColor(50, 0).rgbRed, 0);
}

TEST_F(DocumentSave, ThumbnailIsAValidBmpBodyForImageMagick)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("convert"));
    ASSERT_FALSE(tool.isEmpty()) << "ImageMagick's convert is needed";
    const QString path = env.path(QStringLiteral("Page001.xpg"));
    ASSERT_TRUE(doc.onSaveDocument(path));
    const QByteArray file = readAll(path);
    const QByteArray dib = file.mid(qsizetype(trailerStart(file)), 40 + 30000);
    // Puts the 14-byte BMP file header in front of the thumbnail: the letters BM, the file size,
    // four zero bytes and the offset of the pixels.
    QByteArray bmp("BM");
    char raw[4];
    qToLittleEndian(std::uint32_t(14 + dib.size()), raw);
    bmp.append(raw, 4).append(4, '\0');
    // The pixels start after the 14-byte file header and the 40-byte picture header.
    qToLittleEndian(std::uint32_t(54), raw);
    bmp.append(raw, 4).append(dib);
    const QString bmpPath = env.path(QStringLiteral("thumb.bmp"));
    QFile out(bmpPath);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bmp);
    out.close();
    QProcess convert;
    // Asks for raw 8-bit RGB on standard output, so the answer is exactly 3 bytes per pixel with
    // no header to skip.
    convert.start(
        tool, {bmpPath, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgb:-")});
    ASSERT_TRUE(convert.waitForFinished(60000));
    const QByteArray rgb = convert.readAllStandardOutput();
    ASSERT_EQ(rgb.size(), 100 * 100 * 3);
    // Channels in the right order. The trailer keeps the page's rows top first (the image
    // library's trailer reader turns them upright), so a plain bottom-up BMP reader shows the
    // first stored row at the bottom.
    EXPECT_EQ(rgb.mid(99 * 300, 3), QByteArray("\xff\x00\x00", 3));
    EXPECT_EQ(rgb.mid(0, 3), QByteArray("\x00\x00\xff", 3));
}

// The preview takes the page's name with the extension jpg and lies beside it. A 500 x 500 canvas
// comes out as 200 x 200.
TEST_F(DocumentSave, SquareTemplatePageWritesA200PixelJpegPreview)
{
    doc.getCanvasData()->setCanvasSize({500, 500});
    doc.setTemplateFlag(true);
    const QString path = env.path(QStringLiteral("Square.xtp"));
    ASSERT_TRUE(doc.onSaveDocument(path));
    const QString preview = env.path(QStringLiteral("Square.jpg"));
    auto picture = QUBMacCMBitmap::fromFile(preview, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixelsWide(), 200);
    EXPECT_EQ(picture->pixelsHigh(), 200);
    // Saving uses up the flag, so a later save of this document does not count as a template save
    // unless the flag is set again.
    EXPECT_FALSE(doc.templateFlag());
}

TEST_F(DocumentSave, SaveMarksCleanAndDropsTheUndoHistory)
{
    // Puts an entry on the undo stack first, so that finding it empty after the save proves
    // something.
    CArrayOfActionNums::getUndoStackObject(&doc)->pushLastActionNumbers(1);
    ASSERT_TRUE(doc.isDocumentEdited());
    ASSERT_TRUE(doc.onSaveDocument(env.path(QStringLiteral("Page001.xpg"))));
    EXPECT_FALSE(doc.isDocumentEdited());
    EXPECT_FALSE(doc.isFirst());
    EXPECT_TRUE(CArrayOfActionNums::getUndoStackObject(&doc)->isEmpty());
    EXPECT_EQ(doc.fileName(), env.path(QStringLiteral("Page001.xpg")));
}

// The refusal comes before any file is created, and the document stays edited so the change can
// still be saved after leaving the mode.
TEST_F(DocumentSave, SaveInCropOrLassoModeIsRefused)
{
    for (const int mode : {QUBDocument::kCropMode, QUBDocument::kLassoMode}) {
        doc.setEditMode(mode);
        const QString path = env.path(QStringLiteral("Refused.xpg"));
        EXPECT_FALSE(doc.onSaveDocument(path));
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(doc.isDocumentEdited());
    }
}

// A thumbnail that cannot be made does not fail the save: the file ends with the XML, and
// trailerStart must not be used on it.
TEST_F(DocumentSave, WithoutThumbnailThePageIsSavedWithoutTrailer)
{
    env.composer->fail = true;
    const QString path = env.path(QStringLiteral("Page001.xpg"));
    ASSERT_TRUE(doc.onSaveDocument(path));
    EXPECT_TRUE(readAll(path).trimmed().endsWith("</PageOrTemplate>"));
}

TEST_F(DocumentSave, FullDiskWritesNoTrailerAndSaysSo)
{
    // Only the reported free space is low, below the 249031 needed to pass the disk test. The real
    // disk still takes the XML, so the save succeeds and just the trailer is left out.
    env.host->free = 1000;
    const QString path = env.path(QStringLiteral("Page001.xpg"));
    ASSERT_TRUE(doc.onSaveDocument(path));
    EXPECT_TRUE(readAll(path).trimmed().endsWith("</PageOrTemplate>"));
    const auto alerts = env.alerts.records();
    ASSERT_FALSE(alerts.empty());
    EXPECT_EQ(alerts.front().request.textKey, QStringLiteral("Disk full while accesing %@"));
    EXPECT_TRUE(alerts.front().text.contains(path));
}

// A disk too full for the page itself: one alert, the one that says the page was not saved.
TEST_F(DocumentSave, FullDiskThatRefusesThePageGivesOneAlert)
{
    env.host->free = 1000;
    const QString path = env.path(QStringLiteral("Page001.xpg"));
    {
        // The limit lives only in this block, so it affects the save and nothing written
        // afterwards.
        const jorv::test::FileSizeLimit full{64};
        EXPECT_FALSE(doc.onSaveDocument(path));
    }
    QStringList keys;
    for (const platform::AlertRecord& alert : env.alerts.records())
        keys << alert.request.textKey;
    // Comparing the whole list checks the number of alerts as well: the disk-full message must not
    // appear beside the failure message.
    EXPECT_EQ(keys, QStringList{QStringLiteral("IDS_PAGE_SAVE_FAILED")});
}

// Inside the album's save the page names its file there instead of alerting on its own.
TEST_F(DocumentSave, AFailedPageInsideTheAlbumsSaveIsNamedThere)
{
    const QString path = env.path(QStringLiteral("Page001.xpg"));
    // Has to exist before the save starts, since the failed page is reported to the collector
    // alive at that moment.
    SaveFailures failures;
    {
        const jorv::test::FileSizeLimit full{64};
        EXPECT_FALSE(doc.onSaveDocument(path));
    }
    EXPECT_EQ(env.alerts.count(), 0);
    EXPECT_EQ(failures.files(), QStringList{path});
}

TEST_F(DocumentSave, SavingIntoAReadOnlyFolderAnswersNoAndKeepsEverything)
{
    const QString folder = env.path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Page001.xpg");
    ASSERT_TRUE(doc.onSaveDocument(path));
    const QByteArray before = readAll(path);
    // The first save left the document clean with an empty undo history. A new change and a new
    // undo entry are needed to see whether the failed save keeps them.
    doc.getObjects().front()->moveTo({0, 0, 10, 10});
    doc.updateChangeCount(platform::ChangeDone);
    CArrayOfActionNums::getUndoStackObject(&doc)->pushLastActionNumbers(1);
    // The ordinary user's own scratch folder, so that only the page's folder refuses the save.
    QTemporaryDir runtime(QStringLiteral("/tmp/jorv-pagedoc-XXXXXX"));
    ASSERT_TRUE(runtime.isValid());
    // Open to everyone, because the save below runs as another user.
    ASSERT_EQ(::chmod(runtime.path().toLocal8Bit().constData(), 0777), 0);
    // Without write permission no file can be created or replaced in the folder, while reading it
    // still works. Root would not be held back by this, hence the ordinary user.
    ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0555), 0);
    const int failures = jorv::test::runAsOrdinaryUser(folder, [&] {
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        env.album.setProjPath(QStringLiteral("."));
        const bool saved = doc.onSaveDocument(QStringLiteral("Page001.xpg"));
        const bool kept = doc.isDocumentEdited()
            && !CArrayOfActionNums::getUndoStackObject(&doc)->isEmpty();
        const auto alerts = env.alerts.records();
        const bool told = !alerts.empty()
            && alerts.back().request.textKey == QStringLiteral("IDS_PAGE_SAVE_FAILED")
            && alerts.back().text.contains(QStringLiteral("Page001.xpg"));
        // Packs the three checks into one number: 1 if the save claimed success, 2 if the edited
        // state or undo history was lost, 4 if the alert was missing or did not name the file. A
        // result of 6 means the last two failed together.
        return (saved ? 1 : 0) + (kept ? 0 : 2) + (told ? 0 : 4);
    });
    ::chmod(folder.toLocal8Bit().constData(), 0755);
    EXPECT_EQ(failures, 0);
    // The file from the first save must be untouched, byte for byte.
    EXPECT_EQ(readAll(path), before);
}

// A child process saves the page over and over and is killed at varying moments. Whatever the
// moment, the file must hold one complete version, never a mixture or a part.
TEST_F(DocumentSave, AKilledSaveLeavesTheOldOrTheNewFile)
{
    const QString path = env.path(QStringLiteral("Page001.xpg"));
    ASSERT_TRUE(doc.onSaveDocument(path));
    const QByteArray oldBytes = readAll(path);
    doc.getObjects().front()->moveTo({10, 10, 300, 200});
    // Saving the changed page under another name gives the expected new bytes while the old file
    // stays in place for the first round.
    ASSERT_TRUE(doc.onSaveDocument(env.path(QStringLiteral("New.xpg"))));
    const QByteArray newBytes = readAll(env.path(QStringLiteral("New.xpg")));
    // If both versions were equal, the comparison below could not tell an old file from a new one.
    ASSERT_NE(oldBytes, newBytes);
    for (int round = 0; round < 6; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot return into the test runner and carry
            // on with the remaining tests.
            for (;;)
                doc.onSaveDocument(path);
        }
        ::usleep(useconds_t(3000 + round * 4000));
        ::kill(child, SIGKILL);
        // Waiting for the child ensures that it is gone before the file is read. The delays before
        // the kill run from 3 to 23 milliseconds.
        int status = 0;
        ::waitpid(child, &status, 0);
        const QByteArray now = readAll(path);
        // Once a round has completed a save, later rounds start from the new file, so both
        // versions are accepted in every round.
        EXPECT_TRUE(now == oldBytes || now == newBytes)
            << "round " << round << ": " << now.size() << " bytes";
    }
}

} // namespace
