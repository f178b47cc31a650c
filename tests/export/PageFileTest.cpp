// The page picture files of an export: the album sections of a JRV page file (against a container
// written by hand), the resolution tag, the formats of other types, fold marks, the split halves,
// and pages that cannot or must not be written.
#include "AlbumSectionsGolden.h"
#include "ExportFixtures.h"
#include "FileFaults.h"

#include "export/AlbumSections.h"

#include "export/ExportParts.h"
#include "pageview/document/QUBDocument.h"

#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/ownformats/OwnFormatKeys.h"
#include "PictureLib/picture/CPicture.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <sys/stat.h>
#include <thread>

using namespace jorv::test::exporttest;

namespace {

constexpr Color kSky{0.10f, 0.30f, 0.90f, 1.0f};
constexpr Color kRed{0.90f, 0.10f, 0.10f, 1.0f};

Bytes fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    return Bytes(all.begin(), all.end());
}

bool contains(const Bytes& haystack, const Bytes& needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end())
        != haystack.end();
}

// The picture file as the page shows, top row first (picture files keep the bottom row first).
QImage uprightFromFile(const QString& path)
{
    const auto bitmap = QUBMacCMBitmap::fromFile(path,
                                                 OwnFormatKeys::firstFormatPassword().c_str());
    return bitmap ? picture(*bitmap).mirrored(false, true) : QImage();
}

// A 24-bit bitmap whose rows are given top first, every pixel grey of the column's value.
std::unique_ptr<QUBMacCMBitmap> columnsBitmap(int w, int h)
{
    std::vector<std::uint8_t> rows(std::size_t(w) * std::size_t(h) * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                rows[(std::size_t(y) * w + x) * 3 + c] = std::uint8_t(20 + 30 * x);
    return QUBMacCMBitmap::createBitmapImageRep(rows.data(), w, h, 8, 3, false, w * 3, 24);
}

std::unique_ptr<QUBMacCMBitmap> whiteBitmap(int w, int h)
{
    std::vector<std::uint8_t> rows(std::size_t(w) * std::size_t(h) * 3, 255);
    return QUBMacCMBitmap::createBitmapImageRep(rows.data(), w, h, 8, 3, false, w * 3, 24);
}

// The grey value of the pixel at (x, y) of the picture's user space, y = 0 at the bottom: the
// bitmap's rows are top first, so user row y is memory row h - 1 - y.
int greyAt(const QUBMacCMBitmap& bitmap, int x, int y)
{
    const std::uint8_t* row = bitmap.bitmapData()
        + std::size_t(bitmap.pixelsHigh() - 1 - y) * std::size_t(bitmap.bytesPerRow());
    return row[x * bitmap.samplesPerPixel()];
}

// Every entry of the folder, hidden temporaries included.
QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class PageFile : public ::testing::Test {
protected:
    PageFile()
    {
        services.controller->profile["Preferences/ShapeOpacity"] = 100;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setDPI(100);
        canvas->setCanvasSize({240, 160});
        canvas->setPatternTypeForFill(0);
        canvas->setPatternArgumentForFill(kSky);
        page.setCanvasData(canvas);
        // One quarter of the page in red, so that the page's orientation shows.
        auto shape = std::make_shared<CPaintShape>(Rect(-120, -80, 120, 80), false);
        shape->setPatternTypeForFill(0);
        shape->setPatternArgumentForFill(kRed);
        for (unsigned width : {EffectProperty::InnerOutlineWidth, EffectProperty::OuterOutlineWidth,
                               EffectProperty::CenterOutlineWidth})
            shape->setProperty(width, 0);
        page.Add(shape, false);
        page.setPageCnt(1);
        manager.setPageFacts(albumFacts());
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }
    QImage composedPage()
    {
        const auto bitmap = CExportManager().composeFinalPage(page, false, false);
        return bitmap ? picture(*bitmap) : QImage();
    }

    jorv::test::Installed services{jorv::test::Installed::Services::ControllerAndPage};
    jorv::test::TempDir dir;
    QUBDocument page;
    CExportManager manager;
};

bool colorsNear(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST(AlbumSections, TwelveSectionsInIdOrderAsTheTableLaysThemOut)
{
    CCustomFileStructure node = exportlib::albumSections(1, albumFacts());
    EXPECT_EQ(node.GetTotalSizeInBytes(), 259u);
    EXPECT_EQ(node.GetComponents(), 12);
    EXPECT_EQ(writtenNode(node), kGoldenSections);
}

TEST(AlbumSections, ValuesReadBackByType)
{
    CCustomFileStructure node = exportlib::albumSections(0, albumFacts());
    int value = 0;
    ASSERT_NE(node.Extract(1), nullptr);
    node.Extract(1)->Extract(1, value);
    EXPECT_EQ(value, 0);
    node.Extract(12)->Extract(12, value);
    EXPECT_EQ(value, 2);
    float width = 0;
    node.Extract(7)->Extract(7, width);
    EXPECT_EQ(width, 2.5f);
    node.Extract(8)->Extract(8, width);
    EXPECT_EQ(width, 0.75f);
    bool flag = true;
    node.Extract(9)->Extract(9, flag);
    EXPECT_FALSE(flag);
    node.Extract(11)->Extract(11, flag);
    EXPECT_TRUE(flag);
    for (int id = 1; id <= 12; ++id)
        EXPECT_EQ(node.Extract(id)->m_stSDInfo.m_iTypeName, 1) << id;
}

TEST_F(PageFile, JrvPageFileCarriesTheSectionsAndTheExportResolution)
{
    manager.exportPage(page, path("Page002.jrv"), "image/jrv", false, false, false, false);
    ASSERT_EQ(files(), QStringList{"Page002.jrv"});

    const Bytes file = fileBytes(path("Page002.jrv"));
    ASSERT_GE(file.size(), 6u);
    EXPECT_EQ(std::memcmp(file.data(), "_JRV_", 5), 0);
    // The container lies in the file byte for byte as written by hand.
    EXPECT_TRUE(contains(file, kGoldenSections));

    const QByteArray name = QFile::encodeName(path("Page002.jrv"));
    CPicture loaded(name.constData(), "", 1, false, false);
    ASSERT_NE(loaded.GetBits(0), nullptr) << loaded.info.szLastError;
    EXPECT_EQ(loaded.info.dwType, std::uint32_t(PICTURE_FORMAT_JRV));
    // The page keeps its own pixel size; only the resolution tag is the export's.
    EXPECT_EQ(loaded.head.biWidth, 240);
    EXPECT_EQ(loaded.head.biHeight, 160);
    EXPECT_EQ(loaded.info.xDPI, 300);
    EXPECT_EQ(loaded.info.yDPI, 300);
    EXPECT_EQ(loaded.m_stCFS.GetDataInfo().m_iID, 999);
    EXPECT_EQ(writtenNode(loaded.m_stCFS), kGoldenSections);

    // The file shows the page the right way up.
    const QImage upright = uprightFromFile(path("Page002.jrv"));
    const QImage composed = composedPage();
    ASSERT_EQ(upright.size(), composed.size());
    for (const QPoint at : {QPoint(60, 40), QPoint(180, 40), QPoint(60, 120), QPoint(180, 120)})
        EXPECT_TRUE(colorsNear(upright.pixelColor(at), composed.pixelColor(at), 8))
            << at.x() << at.y();
    EXPECT_FALSE(colorsNear(composed.pixelColor(60, 40), composed.pixelColor(60, 120), 40));
}

TEST_F(PageFile, OtherTypesAreWrittenInTheirOwnFormatWithoutSections)
{
    struct Case {
        const char* type;
        const char* name;
        Bytes magic;
    };
    const QImage composed = composedPage();
    for (const Case& c : {Case{"image/jpeg", "Page002.jpg", {0xFF, 0xD8, 0xFF}},
                          Case{"image/png", "Page002.png", {0x89, 'P', 'N', 'G'}},
                          Case{"image/bmp", "Page002.bmp", {'B', 'M'}}}) {
        manager.exportPage(page, path(c.name), c.type, false, false, false, false);
        const Bytes file = fileBytes(path(c.name));
        ASSERT_GE(file.size(), c.magic.size()) << c.type;
        EXPECT_TRUE(std::equal(c.magic.begin(), c.magic.end(), file.begin())) << c.type;
        EXPECT_FALSE(contains(file, Bytes(kGoldenSections.begin(), kGoldenSections.begin() + 16)))
            << c.type;
        const QImage shown(path(c.name));
        ASSERT_EQ(shown.size(), composed.size()) << c.type;
        EXPECT_TRUE(colorsNear(shown.pixelColor(60, 40), composed.pixelColor(60, 40), 8)) << c.type;
        EXPECT_TRUE(colorsNear(shown.pixelColor(180, 120), composed.pixelColor(180, 120), 8))
            << c.type;
    }
}

TEST_F(PageFile, FoldMarksAreTwoGradientBarsAtTheMiddle)
{
    services.controller->profile["Preferences/FoldMarkSize"] = 5;
    std::unique_ptr<QUBMacCMBitmap> bitmap = whiteBitmap(201, 150);
    bitmap->setXDpi(300);
    bitmap->setYDpi(300);
    manager.drawFoldMarks(nullptr, bitmap);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->getBitsPerPixel(), 24);
    EXPECT_EQ(bitmap->pixelsWide(), 201);
    EXPECT_EQ(bitmap->getXDpi(), 300);
    // 5 mm at 300 DPI: 59.055 pixels long, 3 wide, from column 201 div 2 = 100.
    const int h = 150;
    for (int x : {100, 101, 102}) {
        EXPECT_LT(greyAt(*bitmap, x, 0), 20) << x;      // black at the bottom of the lower bar
        EXPECT_LT(greyAt(*bitmap, x, h - 59), 20) << x; // and of the upper bar
        EXPECT_GT(greyAt(*bitmap, x, 57), 200) << x;    // white towards the end of a bar
        EXPECT_GT(greyAt(*bitmap, x, h - 1), 200) << x;
    }
    EXPECT_NEAR(greyAt(*bitmap, 101, 29), 128, 20);
    // Nothing beside the bars or between them.
    for (int y : {0, 30, h - 59, h - 1}) {
        EXPECT_EQ(greyAt(*bitmap, 99, y), 255) << y;
        EXPECT_EQ(greyAt(*bitmap, 103, y), 255) << y;
    }
    EXPECT_EQ(greyAt(*bitmap, 101, 60), 255);
    EXPECT_EQ(greyAt(*bitmap, 101, h - 61), 255);
}

TEST_F(PageFile, FoldMarkSizeZeroLeavesThePictureAsItWas)
{
    services.controller->profile["Preferences/FoldMarkSize"] = 0;
    std::unique_ptr<QUBMacCMBitmap> bitmap = columnsBitmap(9, 6);
    const QUBMacCMBitmap* before = bitmap.get();
    const QImage original = picture(*bitmap);
    manager.drawFoldMarks(nullptr, bitmap);
    EXPECT_EQ(bitmap.get(), before);
    EXPECT_EQ(bitmap->getBitsPerPixel(), 24);
    EXPECT_EQ(picture(*bitmap), original);
}

TEST_F(PageFile, SplitWritesTheLeftAndTheRightHalf)
{
    struct Case {
        const char* filter;
        const char* name;
        const char* left;
        const char* right;
    };
    for (const Case& c : {Case{"image/png", "x.png", "x_A.png", "x_B.png"},
                          Case{"image/bmp", "y.bmp", "y_A.bmp", "y_B.bmp"}}) {
        // Seven columns of distinct greys: A holds 0-2, B holds 3-5, column 6 is in neither.
        const auto bitmap = columnsBitmap(7, 4);
        ASSERT_TRUE(manager.splitFinalImage(page, *bitmap, path(c.name), c.filter));
        const QImage left(path(c.left));
        const QImage right(path(c.right));
        ASSERT_EQ(left.size(), QSize(3, 4)) << c.filter;
        ASSERT_EQ(right.size(), QSize(3, 4)) << c.filter;
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(qRed(left.pixel(x, 0)), 20 + 30 * x) << c.filter << x;
            EXPECT_EQ(qRed(right.pixel(x, 3)), 20 + 30 * (x + 3)) << c.filter << x;
        }
        EXPECT_FALSE(QFile::exists(path(c.name)));
    }
}

TEST_F(PageFile, SplitPagesAreNamedAfterThePathAndKeepTheResolution)
{
    struct Case {
        const char* name;
        const char* left;
        const char* right;
    };
    for (const Case& c : {Case{"x.jrv", "x_A.jrv", "x_B.jrv"}, Case{"x", "x_A.", "x_B."},
                          Case{"Page001.jrv", "Page001_A.jrv", "Page001_B.jrv"}}) {
        manager.exportPage(page, path(c.name), "image/jrv", false, false, true, false);
        for (const char* half : {c.left, c.right}) {
            const QByteArray name = QFile::encodeName(path(half));
            CPicture loaded(name.constData(), "", 1, false, false);
            ASSERT_NE(loaded.GetBits(0), nullptr) << half << ": " << loaded.info.szLastError;
            EXPECT_EQ(loaded.head.biWidth, 120) << half;
            EXPECT_EQ(loaded.head.biHeight, 160) << half;
            EXPECT_EQ(loaded.info.xDPI, 300) << half;
            EXPECT_EQ(loaded.info.yDPI, 300) << half;
            // The halves carry no album sections.
            EXPECT_EQ(loaded.m_stCFS.GetComponents(), 0) << half;
        }
        EXPECT_FALSE(QFile::exists(path(c.name))) << c.name;
    }
    // The left half is the page's left: the red quarter lies there, at its top.
    const QImage left = uprightFromFile(path("x_A.jrv"));
    const QImage composed = composedPage();
    EXPECT_TRUE(colorsNear(left.pixelColor(60, 40), composed.pixelColor(60, 40), 8));
    EXPECT_TRUE(colorsNear(left.pixelColor(60, 120), composed.pixelColor(60, 120), 8));
    const QImage right = uprightFromFile(path("x_B.jrv"));
    EXPECT_TRUE(colorsNear(right.pixelColor(60, 40), composed.pixelColor(180, 40), 8));
}

TEST_F(PageFile, SplitHalvesGetFoldMarksAtTheirOwnMiddle)
{
    services.controller->profile["Preferences/FoldMarkSize"] = 5;
    page.m_blDrwCenterLine = true;
    manager.exportPage(page, path("fold.png"), "image/png", false, true, true, false);
    for (const char* half : {"fold_A.png", "fold_B.png"}) {
        const QImage shown(path(half));
        ASSERT_EQ(shown.size(), QSize(120, 160)) << half;
        // Column 60 of the half, black at the bottom edge and at 59 rows below the top.
        EXPECT_LT(qGray(shown.pixel(60, 159)), 20) << half;
        EXPECT_LT(qGray(shown.pixel(62, 58)), 20) << half;
        EXPECT_GT(qGray(shown.pixel(59, 159)), 40) << half;
        EXPECT_GT(qGray(shown.pixel(63, 159)), 40) << half;
    }
}

TEST_F(PageFile, FoldMarksOnAnUnsplitPageKeepTheResolutionTag)
{
    services.controller->profile["Preferences/FoldMarkSize"] = 5;
    manager.exportPage(page, path("Page002.jrv"), "image/jrv", false, true, false, false);
    const QByteArray name = QFile::encodeName(path("Page002.jrv"));
    CPicture loaded(name.constData(), "", 1, false, false);
    ASSERT_NE(loaded.GetBits(0), nullptr);
    EXPECT_EQ(loaded.info.xDPI, 300);
    EXPECT_EQ(writtenNode(loaded.m_stCFS), kGoldenSections);
    const QImage upright = uprightFromFile(path("Page002.jrv"));
    EXPECT_LT(qGray(upright.pixel(121, 159)), 40);
    // Black where each bar begins: the bottom row, and 59 rows below the top.
    EXPECT_LT(qGray(upright.pixel(121, 58)), 40);
}

TEST_F(PageFile, AStoppedCompositionWritesNothing)
{
    exportlib::ExportRunHooks hooks;
    hooks.running = [] { return false; };
    manager.setRunHooks(hooks);
    for (const bool split : {false, true})
        manager.exportPage(page, path("Page002.jrv"), "image/jrv", false, false, split, false);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(PageFile, AReadOnlyFolderLeavesNoFile)
{
    const QString folder = path("out");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    // On a thread that obeys the folder's permissions (the tests may run as root).
    std::thread ordinary([&] {
        ASSERT_TRUE(jorv::test::dropFilePermissionOverrides());
        manager.exportPage(page, folder + "/Page002.jrv", "image/jrv", false, false, false, false);
        manager.exportPage(page, folder + "/Page003.jpg", "image/jpeg", false, false, true, false);
    });
    ordinary.join();
    EXPECT_EQ(entriesOf(folder), QStringList());
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST_F(PageFile, AFullDiskLeavesNoFile)
{
    const QString folder = path("out");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        // No file may grow beyond 4 KB while the pages are written: a JRV page file holds a
        // thumbnail of 20 KB alone.
        const jorv::test::FileSizeLimit full(4096);
        manager.exportPage(page, folder + "/Page002.jrv", "image/jrv", false, false, false, false);
        manager.exportPage(page, folder + "/Page003.jrv", "image/jrv", false, false, true, false);
    }
    EXPECT_EQ(entriesOf(folder), QStringList());
}

TEST_F(PageFile, AJrvSaveWithAnotherPasswordOnTheGuiThreadDuringAnExport)
{
    // The GUI thread saves row-body JRV pictures under a key of its own while the worker writes
    // page files; each file reads back with its own key.
    const auto own = columnsBitmap(40, 30);
    std::thread worker([&] {
        for (int i = 0; i < 6; ++i)
            manager.exportPage(page, path(QStringLiteral("Page%1.jrv").arg(i)), "image/jrv", false,
                               false, false, false);
    });
    for (int i = 0; i < 6; ++i) {
        QUBMacCMBitmap::setEncodeOption(0);
        QUBMacCMBitmap::setEncrptPassword("GuiKey12");
        EXPECT_TRUE(own->saveImageToFile(path(QStringLiteral("own%1.jrv").arg(i)), "image/jrv", 100,
                                         false));
    }
    worker.join();
    const QImage expected = picture(*own);
    for (int i = 0; i < 6; ++i) {
        const auto mine = QUBMacCMBitmap::fromFile(path(QStringLiteral("own%1.jrv").arg(i)),
                                                   "GuiKey12");
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(picture(*mine).convertToFormat(QImage::Format_RGB888),
                  expected.convertToFormat(QImage::Format_RGB888))
            << i;
        const QByteArray name = QFile::encodeName(path(QStringLiteral("Page%1.jrv").arg(i)));
        CPicture exported(name.constData(), "", 1, false, false);
        ASSERT_NE(exported.GetBits(0), nullptr) << i;
        EXPECT_EQ(exported.info.nSaveOption, 1) << i;
        EXPECT_EQ(writtenNode(exported.m_stCFS), kGoldenSections) << i;
    }
    // The key mattered: another key reads other pixels.
    const auto other = QUBMacCMBitmap::fromFile(path("own0.jrv"),
                                                OwnFormatKeys::firstFormatPassword().c_str());
    ASSERT_NE(other, nullptr);
    EXPECT_NE(picture(*other).convertToFormat(QImage::Format_RGB888),
              expected.convertToFormat(QImage::Format_RGB888));
}
