// Built with ThreadSanitizer: the export worker writes page files (JRV, JPEG body, the first
// own-format password handed to each save) while the GUI thread saves JRV pictures under a key
// and an encode option of its own through the class-wide settings. The run fails on any report
// of the sanitizer; the test fails when a file does not read back with its own key.
#include "PictureLib/QUBMacCMBitmap.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

constexpr int kEach = 10;
const char* const kGuiKey = "GuiKey12";

// A 24-bit picture of distinct rows and columns, rows top first.
std::unique_ptr<QUBMacCMBitmap> pattern(int w, int h, int seed)
{
    std::vector<std::uint8_t> rows(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = rows.data() + (std::size_t(y) * w + x) * 3;
            p[0] = std::uint8_t(x * 7 + seed);
            p[1] = std::uint8_t(y * 5);
            p[2] = std::uint8_t(x + y);
        }
    return QUBMacCMBitmap::createBitmapImageRep(rows.data(), w, h, 8, 3, false, w * 3, 24);
}

QString name(const QTemporaryDir& folder, const char* prefix, int i)
{
    return folder.path() + QStringLiteral("/%1%2.jrv").arg(QLatin1String(prefix)).arg(i);
}

bool samePixels(const QUBMacCMBitmap& a, const QUBMacCMBitmap& b)
{
    if (a.pixelsWide() != b.pixelsWide() || a.pixelsHigh() != b.pixelsHigh())
        return false;
    const QImage left = a.imageView().convertToFormat(QImage::Format_RGB888);
    const QImage right = b.imageView().convertToFormat(QImage::Format_RGB888);
    return left == right;
}

} // namespace

TEST(PageFileSaveRace, EachSaveKeepsItsOwnKey)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto page = pattern(160, 120, 0);
    const auto own = pattern(48, 36, 40);
    std::thread exportWorker([&] {
        const QUBMacCMBitmap::OwnFormatSave pageFile{1, OwnFormatKeys::firstFormatPassword()};
        for (int i = 0; i < kEach; ++i)
            EXPECT_TRUE(
                page->saveImageToFile(name(folder, "Page", i), "image/jrv", 100, false, pageFile));
    });
    for (int i = 0; i < kEach; ++i) {
        QUBMacCMBitmap::setEncodeOption(0);
        QUBMacCMBitmap::setEncrptPassword(QString::fromLatin1(kGuiKey));
        EXPECT_TRUE(own->saveImageToFile(name(folder, "own", i), "image/jrv", 100, false));
    }
    exportWorker.join();

    for (int i = 0; i < kEach; ++i) {
        const auto mine = QUBMacCMBitmap::fromFile(name(folder, "own", i), kGuiKey);
        ASSERT_NE(mine, nullptr) << i;
        EXPECT_TRUE(samePixels(*mine, *own)) << i;
        const auto exported = QUBMacCMBitmap::fromFile(
            name(folder, "Page", i), OwnFormatKeys::firstFormatPassword().c_str());
        ASSERT_NE(exported, nullptr) << i;
        EXPECT_EQ(exported->pixelsWide(), 160) << i;
        EXPECT_EQ(exported->pixelsHigh(), 120) << i;
    }
    // The GUI thread's key mattered: the page files' key reads other pixels.
    const auto other = QUBMacCMBitmap::fromFile(name(folder, "own", 0),
                                                OwnFormatKeys::firstFormatPassword().c_str());
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(samePixels(*other, *own));
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
