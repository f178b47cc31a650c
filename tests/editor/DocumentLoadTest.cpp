// The editor document's opening: the memory check, unreadable files, the alpha set aside and the
// private reference picture of each document.
#include "EditorFixtures.h"

#include "editor/pictures/PictureOperations.h"

#include "PictureLib/QUBMacCMBitmapCompanion.h"

#include "AlertKeys.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "platform/Alert.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

using editor::QUBMac_Edtr_Document;
using editortest::FakeHost;

namespace {

// Opens picture files from a temporary folder through an editor document and checks what the
// document is left holding: the picture being edited, the reference copy on disk and the alpha set
// aside. The fixture supplies the folder, a host that stands in for the application and a hook
// that catches alerts. Tests that run several cases make their own hook inside the loop, so alert
// counts start at zero in each pass. The later tests change the active picture and then check that
// neither the reference nor a picture the window already holds has moved with it.
class DocumentLoad : public ::testing::Test {
protected:
    jorv::test::TempDir dir;
    // Initialised from dir, and members are built in declaration order, so dir has to stay above
    // it.
    FakeHost host{dir.path()};
    platform::AlertTestHook alerts;
};

TEST_F(DocumentLoad, TooLittleMemoryShowsTheQuitAlertAndQuits)
{
    const QString photo = dir.filePath(QStringLiteral("IMG_1.jpg"));
    ASSERT_TRUE(editortest::writeJpeg(photo));
    struct Case {
        std::optional<std::uint64_t> available;
        bool opens;
    };
    // The limit is 251 << 20 = 263,192,576 bytes, and that exact amount opens. One byte less,
    // 263,192,575, is refused. An unknown amount (nullopt) is refused as well, so a host that
    // cannot tell is treated as one with too little.
    const Case cases[] = {
        {std::uint64_t(200) << 20, false},       {std::uint64_t(250) << 20, false},
        {(std::uint64_t(251) << 20) - 1, false}, {std::nullopt, false},
        {std::uint64_t(251) << 20, true},
    };
    for (const Case& c : cases) {
        // -1 in the trace marks the case where the host gives no figure.
        SCOPED_TRACE(c.available ? double(*c.available) : -1.0);
        platform::AlertTestHook hook;
        // A host of its own for the case, so quits counts from zero and a refusal must add exactly
        // one.
        FakeHost local(dir.path());
        local.memory = c.available;
        QUBMac_Edtr_Document document(local);
        EXPECT_EQ(document.readFromFile(photo), c.opens);
        EXPECT_EQ(local.quits, c.opens ? 0 : 1);
        if (!c.opens) {
            // Asserted rather than expected, because front() on an empty record list would be
            // undefined.
            ASSERT_EQ(hook.count(), 1);
            const platform::AlertRecord record = hook.records().front();
            EXPECT_EQ(record.text, QStringLiteral("Memory not available to open new file!"));
            EXPECT_EQ(record.title, QStringLiteral("Jorv Editor"));
            EXPECT_EQ(record.defaultButton, QStringLiteral("Quit"));
            EXPECT_FALSE(document.activeImage());
        }
    }
}

TEST_F(DocumentLoad, AnUnreadableFileNamesItselfAndOpensNothing)
{
    // The second name is full of format specifiers. It has to come out of the alert letter for
    // letter, which fails if the name is ever used as part of a format string. The third name
    // stands for a file that does not exist.
    for (const QString& name : {QStringLiteral("broken.jpg"), QStringLiteral("%@ %d %n.png"),
                                QStringLiteral("missing.jrv")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = dir.filePath(name);
        // The missing file is never written, so the loop covers both bytes that do not decode and
        // a path with nothing behind it. Both must end in the same alert.
        if (!name.startsWith(QLatin1String("missing")))
            jorv::test::writeAll(path, "not a picture at all");
        platform::AlertTestHook hook;
        QUBMac_Edtr_Document document(host);
        EXPECT_FALSE(document.readFromFile(path));
        // One key means one alert: a second message for the same failure would break this. It also
        // makes the front() below valid.
        ASSERT_EQ(jorv::test::alertKeys(hook), QStringList{QStringLiteral("FileCorrupted")});
        EXPECT_TRUE(hook.records().front().text.contains(name));
        EXPECT_FALSE(document.activeImage());
    }
}

TEST_F(DocumentLoad, TwoPhotosOfOneNameKeepSeparateReferences)
{
    // Both photos have the same file name and differ by folder alone, so references named after
    // the photo would collide if the documents shared one folder.
    const QString a = dir.filePath(QStringLiteral("a/IMG_1.jpg"));
    const QString b = dir.filePath(QStringLiteral("b/IMG_1.jpg"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(a).path()) && QDir().mkpath(QFileInfo(b).path()));
    ASSERT_TRUE(editortest::writeJpeg(a, 16, 12, 0));
    // The last argument differs from the call above so that the two pictures differ. With equal
    // pictures the later comparison of the reference bytes could not show a mix-up.
    ASSERT_TRUE(editortest::writeJpeg(b, 16, 12, 90));
    QUBMac_Edtr_Document first(host);
    QUBMac_Edtr_Document second(host);
    ASSERT_TRUE(first.readFromFile(a));
    ASSERT_TRUE(second.readFromFile(b));
    const QString referenceA = first.getreferenceImagePath();
    const QString referenceB = second.getreferenceImagePath();
    ASSERT_FALSE(referenceA.isEmpty());
    ASSERT_FALSE(referenceB.isEmpty());
    EXPECT_NE(referenceA, referenceB);
    EXPECT_NE(jorv::test::readAll(referenceA), jorv::test::readAll(referenceB));
    // Private, and each holds its own photo exactly as it was loaded.
    EXPECT_EQ(jorv::test::modeOf(QFileInfo(referenceA).path()) & 0777, 0700u);
    const auto reread = editor::PictureOperations::getImageFromPath(referenceA);
    ASSERT_TRUE(reread);
    const auto loaded = first.activeImage();
    ASSERT_EQ(reread->pixelsWide(), loaded->pixelsWide());
    // Each side is indexed with its own bytesPerRow and samplesPerPixel, since the stored file and
    // the picture in memory may differ in padding or in having a fourth sample. Only the three
    // colour samples are compared, so alpha plays no part.
    for (long y = 0; y < loaded->pixelsHigh(); ++y)
        for (long x = 0; x < loaded->pixelsWide(); ++x)
            for (int s = 0; s < 3; ++s)
                ASSERT_EQ(reread->bitmapData()[y * reread->bytesPerRow()
                                               + x * reread->samplesPerPixel() + s],
                          loaded->bitmapData()[y * loaded->bytesPerRow()
                                               + x * loaded->samplesPerPixel() + s]);
    // Closing a document removes its folder only.
    first.close();
    EXPECT_FALSE(QFileInfo::exists(referenceA));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(referenceA).path()));
    // The second document is still open and needs its reference, so closing the first must not
    // clear anything the two have in common.
    EXPECT_TRUE(QFileInfo::exists(referenceB));
}

TEST_F(DocumentLoad, AChangeInPlaceLeavesTheReferenceAsLoaded)
{
    const QString photo = dir.filePath(QStringLiteral("IMG_3.jpg"));
    ASSERT_TRUE(editortest::writeJpeg(photo));
    QUBMac_Edtr_Document document(host);
    ASSERT_TRUE(document.readFromFile(photo));
    const QUBMacCMBitmap* reference = document.referenceImage();
    ASSERT_TRUE(reference);
    // A copy of the whole buffer, row padding included. Keeping the pointer alone would prove
    // nothing, as it would show any later change to the reference too.
    const std::vector<std::uint8_t> loaded(
        reference->bitmapData(),
        reference->bitmapData() + reference->bytesPerRow() * reference->pixelsHigh());
    // A correction that works on the picture in place.
    QUBMacCMBitmap* picture = document.activeImage();
    ASSERT_TRUE(picture);
    std::fill(picture->bitmapData(), picture->bitmapData() + 12, std::uint8_t(7));
    // The cast only makes the two pointer types comparable. Were both the same object, the fill
    // above would have overwritten the reference.
    EXPECT_NE(static_cast<const QUBMacCMBitmap*>(picture), document.referenceImage());
    EXPECT_EQ(std::vector<std::uint8_t>(document.referenceImage()->bitmapData(),
                                        document.referenceImage()->bitmapData() + loaded.size()),
              loaded);
    EXPECT_EQ(document.activeImage()->bitmapData()[0], 7);
    // The reference file holds the photo as loaded, not the change.
    const auto reread = editor::PictureOperations::getImageFromPath(
        document.getreferenceImagePath());
    ASSERT_TRUE(reread);
    // Guards the next check: had the photo begun with a 7 already, a reference file holding the
    // change would pass unnoticed.
    ASSERT_NE(loaded[0], 7);
    EXPECT_EQ(reread->bitmapData()[0], loaded[0]);
}

TEST_F(DocumentLoad, TheReferenceFollowsTheActiveImageWhenMadeAgain)
{
    const QString photo = dir.filePath(QStringLiteral("IMG_2.jpg"));
    ASSERT_TRUE(editortest::writeJpeg(photo));
    QUBMac_Edtr_Document document(host);
    ASSERT_TRUE(document.readFromFile(photo));
    // Kept as encoded bytes, so the final comparison also requires that writing the same picture
    // twice gives an identical file.
    const QByteArray before = jorv::test::readAll(document.getreferenceImagePath());
    document.setActiveImage(*editortest::rgbPicture(16, 12, 50));
    // Replacing the active image is followed by this explicit call, which writes the reference
    // again from whatever picture is active now.
    document.setRefereceImage();
    EXPECT_NE(jorv::test::readAll(document.getreferenceImagePath()), before);
    // A reload drops the edits and makes the reference from the file again.
    ASSERT_TRUE(document.LoadBackgroundImage());
    EXPECT_EQ(jorv::test::readAll(document.getreferenceImagePath()), before);
}

// A photo its loader made opaque (a JPEG) is taken as reading its rows would take it: the same
// pixels, only 255 kept, so the first save writes it unchanged; a PNG with alpha under a JPEG
// name still has its alpha set aside and put back.
TEST_F(DocumentLoad, APhotoIsTakenAsItsRowsSayWhetherOrNotItsLoaderKnewItOpaque)
{
    const QString photo = dir.filePath(QStringLiteral("IMG_4.jpg"));
    const QString mislabelled = dir.filePath(QStringLiteral("IMG_5.jpg"));
    ASSERT_TRUE(editortest::writeJpeg(photo, 40, 30));
    ASSERT_TRUE(editortest::writeAlphaPng(mislabelled));
    for (const QString& path : {photo, mislabelled}) {
        SCOPED_TRACE(path.toStdString());
        editor::CAlphaProcessing alpha;
        // The route under test. The block below does the same work step by step on a second copy,
        // with its own CAlphaProcessing, and the two results are then compared.
        const auto picture = editor::PictureOperations::loadForEditing(path, alpha);
        ASSERT_TRUE(picture);
        // What reading every row gives.
        const auto rows = QUBMacCMBitmapCompanion::fromFile(path, false);
        ASSERT_TRUE(rows);
        editor::CAlphaProcessing read;
        // Takes the height first and then the width, and comes before the rows are handed over.
        read.ARGB_Split(unsigned(rows->pixelsHigh()), unsigned(rows->pixelsWide()),
                        editor::CAlphaProcessing::kModeHeld);
        // Changes the rows in place, so from here on they hold what an edited picture should hold
        // and can be compared with it byte for byte.
        read.takeOutStraightening(rows->bitmapData(), int(rows->bytesPerRow()),
                                  rows->holdsPremultipliedColour());
        // Equal sizes must be settled first, or memcmp could read past the shorter buffer.
        ASSERT_EQ(picture->byteCount(), rows->byteCount());
        EXPECT_EQ(std::memcmp(picture->bitmapData(), rows->bitmapData(), rows->byteCount()), 0);
        EXPECT_EQ(alpha.keptOnlyOpaque(), read.keptOnlyOpaque());
        // True for the real JPEG and false for the PNG with a JPEG name, so the ending of the name
        // cannot decide it.
        EXPECT_EQ(alpha.keptOnlyOpaque(), path == photo);
        // Writes the alpha back into the picture itself, which is why the pixel comparison had to
        // come before.
        alpha.BYTEToARGB(picture->bitmapData(), int(picture->bytesPerRow()),
                         editor::CAlphaProcessing::kPutBack);
        read.BYTEToARGB(rows->bitmapData(), int(rows->bytesPerRow()),
                        editor::CAlphaProcessing::kPutBack);
        EXPECT_EQ(editortest::alphasOf(*picture), editortest::alphasOf(*rows));
    }
}

// The window is handed every picture the document shows, and a change in place never reaches a
// picture the window holds: it gets a copy instead.
TEST_F(DocumentLoad, TheWindowKeepsWhatItWasHandedAndGetsEveryNewPicture)
{
    const QString photo = dir.filePath(QStringLiteral("IMG_3.jpg"));
    ASSERT_TRUE(editortest::writeJpeg(photo));
    QUBMac_Edtr_Document document(host);
    ASSERT_TRUE(document.readFromFile(photo));
    document.makeWindowControllers();
    auto* window = dynamic_cast<editortest::NullDocumentWindow*>(document.windowController());
    ASSERT_TRUE(window);
    // Holding a share of the first picture keeps it alive after the document moves on, so its
    // bytes can still be read at the end.
    const std::shared_ptr<const QUBMacCMBitmap> first = window->shown;
    // std::as_const asks for the picture for reading only. The non-const call further down asks
    // for one to change, and that is where the copy gets made.
    ASSERT_EQ(first.get(), std::as_const(document).activeImage());
    const std::uint8_t before = first->bitmapData()[0];
    // XOR with 0xff flips all eight bits, so the new value always differs from the old one: 200
    // becomes 55, for instance.
    document.activeImage()->bitmapData()[0] = std::uint8_t(before ^ 0xff);
    EXPECT_EQ(first->bitmapData()[0], before);
    EXPECT_EQ(window->shown.get(), std::as_const(document).activeImage());
    // The byte was written after activeImage() returned, yet the window sees it, because it now
    // holds the same object as the document.
    EXPECT_EQ(window->shown->bitmapData()[0], std::uint8_t(before ^ 0xff));
}

} // namespace
