// An album written, opened and saved again through the calls the designer makes (new pages,
// the toolbar's save of the album and its pages, opening the album file and each page): the page
// files, side files and the album file stay byte for byte what the first save wrote.
#include "DocumentFakes.h"
#include "TestFiles.h"

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/QUBUnarchiver.h"

#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "pageobjects/GridLine.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

using jorv::test::readAll;

namespace P = EffectProperty;
using jorv::test::docfakes::Environment;

// Draws the page and scales it to the thumbnail's size: a thumbnail that changes whenever what
// the page shows changes.
std::unique_ptr<QUBMacCMBitmap> renderedThumbnail(const platform::Size& size,
                                                  const std::vector<CPaintObj*>& objects,
                                                  CCanvasData& canvas)
{
    // Reported without stopping, because a function that returns a value cannot use a fatal
    // assertion.
    EXPECT_GT(canvas.getCanvasSize().width * canvas.getCanvasSize().height, 0.0)
        << "a page to draw";
    // The requested size is cut to whole pixels and filled completely, without keeping
    // proportions. The fast transformation picks existing pixels instead of blending them.
    const QImage small = jorv::test::docfakes::drawPage(canvas, objects)
                             .convertToFormat(QImage::Format_RGB888)
                             .scaled(int(size.width), int(size.height), Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation);
    // Width and height are taken from the scaled picture, so the bitmap matches the rows that are
    // copied into it.
    const long w = small.width();
    const long h = small.height();
    // The row length is rounded up to a multiple of 4 bytes: a width of 50 needs 150 bytes and
    // gets (153 / 4) * 4 = 152.
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, w, h, 8, 3, false,
                                                       ((w * 3 + 3) / 4) * 4, 24);
    // Rows are copied one at a time because source and target each have their own row length. Only
    // the w * 3 colour bytes are written; padding bytes at the end of a row are not touched.
    for (long y = 0; y < h; ++y)
        std::memcpy(bitmap->bitmapData() + y * bitmap->bytesPerRow(), small.constScanLine(int(y)),
                    std::size_t(w) * 3);
    return bitmap;
}

// Pictures on disk the page names: a photo of 200 x 133 pixels, a clip art with a transparent
// border, a frame, a mask and a texture.
struct Pictures {
    explicit Pictures(const QString& folder)
    {
        QImage photoImage(200, 133, QImage::Format_RGB32);
        // The ranges stay within a byte: red runs from 40 to 239, green from 200 down to 68, and
        // blue is reduced modulo 256. Neighbouring pixels differ, so a shifted or rescaled photo
        // is noticed.
        for (int y = 0; y < photoImage.height(); ++y)
            for (int x = 0; x < photoImage.width(); ++x)
                photoImage.setPixel(x, y, qRgb(40 + x, 200 - y, (x * y) % 256));
        photo = save(folder, "Photo.png", photoImage);
        QImage clip(120, 90, QImage::Format_ARGB32);
        // A new QImage has undefined contents, so it is cleared before the painter covers only a
        // part of it.
        clip.fill(Qt::transparent);
        // The painter is a temporary that ends with this statement, so painting is finished before
        // the picture is saved. The filled area leaves 20 pixels free at the sides and 15 above
        // and below.
        QPainter(&clip).fillRect(20, 15, 80, 60, QColor(250, 180, 20));
        clipArt = save(folder, "ClipArt.png", clip);
        QImage frameImage(100, 100, QImage::Format_ARGB32);
        frameImage.fill(QColor(90, 60, 30));
        {
            // The inner scope ends the painter before the frame is saved.
            QPainter painter(&frameImage);
            // Clear mode makes the pixels transparent. In the default mode, painting a transparent
            // colour over the brown would change nothing. The opening leaves a border of 12
            // pixels, as 12 + 76 + 12 = 100.
            painter.setCompositionMode(QPainter::CompositionMode_Clear);
            painter.fillRect(12, 12, 76, 76, Qt::transparent);
        }
        frame = save(folder, "Frame.png", frameImage);
        QImage maskImage(64, 64, QImage::Format_Grayscale8);
        maskImage.fill(0);
        // White covers 48 x 48 pixels in the middle and leaves a black border of 8.
        QPainter(&maskImage).fillRect(8, 8, 48, 48, Qt::white);
        mask = save(folder, "Mask.png", maskImage);
        QImage textureImage(16, 16, QImage::Format_RGB32);
        // Squares of 4 x 4 pixels alternate: (0, 0) gives 0 and the light colour, (4, 0) gives 1
        // and the blue one, (4, 4) gives 2 and the light one again.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                textureImage.setPixel(
                    x, y, (x / 4 + y / 4) % 2 ? qRgb(30, 120, 200) : qRgb(240, 240, 200));
        texture = save(folder, "Texture.png", textureImage);
    }
    static QString save(const QString& folder, const char* name, const QImage& image)
    {
        // The path is returned even if saving failed; the failure is reported here under the
        // picture's name.
        const QString path = folder + QLatin1Char('/') + QLatin1String(name);
        EXPECT_TRUE(image.save(path)) << name;
        return path;
    }
    QString photo;
    QString clipArt;
    QString frame;
    QString mask;
    QString texture;
};

// A spread with a background on each page and one object of every kind, every effect record and
// every fill kind among them.
void fillSpread(QUBDocument& page, const Pictures& pictures)
{
    CCanvasData& canvas = *page.getCanvasData();
    canvas.setPatternTypeForFill(IFillPattern::kGradient);
    canvas.setPatternArgumentForFill(
        pageobjects::gradientfillmode::Vertical, platform::Color(0.9, 0.9, 1.0, 1.0),
        platform::Color(0.4, 0.5, 0.9, 1.0), pageobjects::brushmode::Stretched, 0, 0);
    // The order matters: the gradient is set before the right page is set up and the texture after
    // it. The position flag is put back to false once both backgrounds are in place.
    canvas.initializeRightRectForPage(CCanvasData::kRightPage);
    canvas.setPatternTypeForFill(IFillPattern::kTexture);
    canvas.setPatternArgumentForFill(pictures.texture, pageobjects::brushmode::Tiled, 16, 16);
    canvas.setIsRightPos(false);

    // The page receives a shared pointer, and the objects are fully configured before they are
    // handed over.
    const auto add = [&page](const undo::PaintObjPtr& object) { page.Add(object, false); };

    // Coordinates have their origin in the middle of the spread: with 800 x 300 units x runs from
    // -400 to 400 and y from -150 to 150.
    auto solid = std::make_shared<CPaintShape>(platform::Rect{-380, -130, 150, 100}, false);
    solid->setPatternTypeForFill(IFillPattern::kSolid);
    solid->setPatternArgumentForFill(platform::Color(0.2, 0.6, 0.3, 1.0));
    jorv::test::docfakes::giveEveryEffect(*solid);
    add(solid);

    auto blurred = std::make_shared<CPaintShape>(platform::Rect{-200, -130, 120, 90}, false);
    blurred->setEnumShape(CPaintShape::kEllipse);
    blurred->setPatternTypeForFill(IFillPattern::kGradient);
    blurred->setPatternArgumentForFill(pageobjects::gradientfillmode::Horizontal,
                                       platform::Color(1, 0, 0, 1), platform::Color(0, 0, 1, 1),
                                       pageobjects::brushmode::Stretched, 0, 0);
    blurred->setProperty(P::BlurSharpAmount, -5);
    add(blurred);

    // A shape whose alpha record holds no more than the neutral opacity.
    auto neutral = std::make_shared<CPaintShape>(platform::Rect{-60, -130, 100, 70}, false);
    neutral->setEnumShape(CPaintShape::kRoundRect);
    neutral->setPatternTypeForFill(IFillPattern::kSolid);
    neutral->setPatternArgumentForFill(platform::Color(0.9, 0.6, 0.1, 1.0));
    neutral->setProperty(P::Opacity, 100);
    add(neutral);

    auto skewed = std::make_shared<CPaintShape>(platform::Rect{60, -130, 110, 80}, false);
    skewed->setPatternTypeForFill(IFillPattern::kTexture);
    skewed->setPatternArgumentForFill(pictures.texture, pageobjects::brushmode::Tiled, 16, 16);
    skewed->setProperty(P::SkewDeltaX, 8);
    skewed->setProperty(P::SkewDeltaY, 5);
    skewed->setProperty(P::CenterOutlineWidth, 2);
    add(skewed);

    // A textured rounded rectangle with a soft edge: the side file keeps its pixels.
    auto soft = std::make_shared<CPaintShape>(platform::Rect{180, -40, 120, 50}, false);
    soft->setEnumShape(CPaintShape::kRoundRect);
    soft->setPatternTypeForFill(IFillPattern::kTexture);
    soft->setPatternArgumentForFill(pictures.texture, pageobjects::brushmode::Tiled, 16, 16);
    soft->setProperty(P::Opacity, 100);
    // A texture fill together with a softness of exactly 5 is how the drawing test further down
    // finds this shape again, so a change here has to be made there too.
    soft->setProperty(P::AlphaSoftness, 5);
    add(soft);

    auto line = std::make_shared<CPaintLine>(platform::Rect{200, -120, 160, 60});
    line->setPatternTypeForFill(IFillPattern::kSolid);
    line->setPatternArgumentForFill(platform::Color(0.1, 0.1, 0.1, 1.0));
    line->setProperty(P::ShadowDepth, 3);
    add(line);

    // A photo turned by a few degrees with a glow and an outline.
    auto turned = std::make_shared<CPaintPhoto>(platform::Rect{-380, 0, 200, 133});
    turned->setPhotoFileName(pictures.photo);
    // An angle that is no multiple of 90 degrees, so the turned photo does not line up with the
    // pixel grid.
    turned->setProperty(P::RotationAngle, 7);
    turned->setProperty(P::OuterGlowSize, 6);
    turned->setProperty(P::InnerGlowSize, 3);
    add(turned);

    auto framed = std::make_shared<CPaintPhoto>(platform::Rect{-150, 0, 120, 100});
    framed->setPhotoFileName(pictures.photo);
    // Frame and mask are given as file paths, so these pictures must stay on disk for as long as
    // the page may be drawn or opened.
    framed->setProperty(P::FrameFile, pictures.frame);
    framed->setProperty(P::AlphaMaskFile, pictures.mask);
    framed->setProperty(P::ShadowDepth, 5);
    framed->setProperty(P::ColorGreyscale, 1);
    add(framed);

    auto text = std::make_shared<CPaintText>(platform::Rect{-20, 10, 10, 10});
    // Accented letters, Japanese characters, a long dash, a tab and a control character give the
    // text encoding more than plain ASCII to carry.
    text->setTextString(QStringLiteral("Gr\u00fc\u00dfe \u65e5\u672c \u2014 a\tb\x01"));
    text->m_fFontSize = 20.0f;
    text->setPatternTypeForFill(IFillPattern::kGradient);
    text->setPatternArgumentForFill(
        unsigned(pageobjects::gradientfillmode::Horizontal), platform::Color(0.8, 0.1, 0.1, 1),
        platform::Color(0.1, 0.1, 0.8, 1), unsigned(pageobjects::brushmode::Stretched), 0, 0);
    jorv::test::docfakes::giveEveryEffect(*text);
    add(text);

    // A single-line text that was left empty, and a clip art right after it.
    add(std::make_shared<CPaintText>(platform::Rect{150, 20, 10, 10}));
    auto clip = std::make_shared<CPaintPhoto>(platform::Rect{170, 10, 120, 90});
    // Two separate fields mark a clip art, the image kind and the flag; both are set before the
    // picture is assigned.
    clip->m_nPaintImg = CPaintPhoto::kClipArt;
    clip->m_bIsClipArt = true;
    clip->setPhotoFileName(pictures.clipArt);
    clip->setProperty(P::OuterOutlineWidth, 2);
    add(clip);

    auto block = std::make_shared<CPaintMultiLineText>(platform::Rect{300, 20, 90, 110});
    // The double space, the line break and the trailing control character are part of the stored
    // text.
    block->setTextString(QStringLiteral("Two  lines\nof \u00e9t\u00e9 text\x02"));
    block->setTextColor(platform::Color(0.3, 0.2, 0.1, 1.0));
    block->setProperty(P::ShadowDepth, 2);
    add(block);
}

// Every file of the album folder, by name, with its bytes.
std::map<QString, QByteArray> albumFiles(const QString& folder)
{
    // Keyed by name, so two snapshots can be compared file by file whatever order the folder was
    // listed in.
    std::map<QString, QByteArray> files;
    QDir dir(folder);
    // Hidden and system files are listed as well, so an unexpected extra file of that kind changes
    // the count. Only files are taken, which leaves the folder of source pictures out.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files[name] = readAll(dir.filePath(name));
    // The prefix keeps a page file apart from a file of the same name in the album folder itself.
    const QDir pages(dir.filePath(QStringLiteral("Album")));
    for (const QString& name : pages.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files[QStringLiteral("Album/") + name] = readAll(pages.filePath(name));
    return files;
}

// The designer's calls around an album: new pages, the toolbar's save, closing and opening.
class AlbumRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed before the first page is made, because a new page is saved at once.
        env.composer->compose = renderedThumbnail;
        CAlbumManager& album = env.album;
        album.setAlbumWidth(800);
        album.setAlbumHeight(300);
        album.setIsPanaromic(true);
        album.setHasCoverPage(true);
        // The cover is 420 wide against the spread's 800, so pages of different sizes are covered.
        album.setCoverPageWidth(420);
        album.setCoverPageHeight(300);
        album.setNoOfPages(4);
        album.setAlbumType(QStringLiteral("Photo Book"));
        album.setDescription(QStringLiteral("Trip \u00e0 Z\u00fcrich"));
        // A fatal failure in SetUp keeps the test body from running, while TearDown is still
        // called; closePages therefore has to work without documents.
        ASSERT_TRUE(QDir(env.root()).mkpath(QStringLiteral("Album")));
        ASSERT_TRUE(QDir(env.root()).mkpath(QStringLiteral("Pictures")));
        pictures = std::make_unique<Pictures>(env.path(QStringLiteral("Pictures")));
        album.addFileToFavPhotoList(pictures->photo);
        album.addTailForTemplateIndication(true, QStringLiteral("Classic.xtp"));
        // An upright guide, as x stays at 120 while y runs over the full height. It belongs to the
        // album; the level one below, at y = 40, belongs to a single page.
        auto guide = std::make_shared<GridLine>();
        guide->setGirddLine_Direction(1);
        guide->setGirddLine_Start_Point({120, -150});
        guide->setGirddLine_End_Point({120, 150});
        album.addAlbumGridLine(guide);
        // All three pages must exist before the code below uses index 1. Only that page is filled,
        // so the round trip also includes two pages without objects.
        for (int index = 0; index < 3; ++index)
            newPage(index);
        fillSpread(*documents[1], *pictures);
        auto pageGuide = std::make_shared<GridLine>();
        pageGuide->setGirddLine_Direction(0);
        pageGuide->setGirddLine_Start_Point({-400, 40});
        pageGuide->setGirddLine_End_Point({400, 40});
        env.album.getActiveAlbumPage(1)->addActivePageGridLine(pageGuide);
        // The page was already saved when it was still empty. Marking it as edited makes the next
        // save write the new contents.
        documents[1]->updateChangeCount(platform::ChangeDone);
        // The pages are drawn before the first save, just as each later cycle draws them before
        // saving, so both kinds of save start from the same state.
        showPages();
    }
    // Runs after failed tests too, and closes the documents while the album they belong to still
    // exists.
    void TearDown() override { closePages(); }

    // Before the first reopening this is the album built in SetUp, afterwards the one read from
    // disk. The helpers use it so that they work in both phases.
    CAlbumManager& album() { return opened ? *opened : env.album; }

    // File > New page at the index: the page starts empty and is saved at once, as the page
    // window does for a new page.
    void newPage(int index)
    {
        // Index and flag are set on the fakes before the call, as onNewDocument receives neither
        // of them as an argument.
        env.controller->albumIndex = index;
        env.host->newPage = true;
        auto document = std::make_unique<QUBDocument>();
        ASSERT_TRUE(document->onNewDocument());
        // Reset at once, so that the documents opened later in reopen do not run with the flag for
        // a new page.
        env.host->newPage = false;
        documents.push_back(std::move(document));
    }

    // The toolbar's Save: the album file, then every page that shows edits.
    void save()
    {
        album().saveProject();
        for (int i = 0; i < album().getNoOfAlbumPages(); ++i) {
            // The album may have no active page at an index; such a page is skipped.
            if (CActiveAlbumPage* page = album().getActiveAlbumPage(i)) {
                page->saveAlbumPage();
                page->saveAlbumPage2();
            }
        }
    }

    void closePages()
    {
        // The album lets go of its documents first, then each document is told to close. Both
        // passes must come before clear(), which destroys the documents.
        for (int i = 0; i < album().getNoOfAlbumPages(); ++i)
            album().removeDocument(i);
        for (const auto& document : documents)
            document->onCloseDocument();
        documents.clear();
    }

    // Open Album: the album file read anew and every page opened from its file.
    void reopen()
    {
        // Must come before the album is replaced, because closePages works on the album that is
        // current up to that point.
        closePages();
        // The encoded path is a temporary that lives until the end of the statement, long enough
        // for the call that gets its raw pointer.
        auto read = QUBUnarchiver().unarchiveAlbum(QFile::encodeName(albumFile()).constData());
        ASSERT_TRUE(read);
        // From the second reopening on, this assignment destroys the album of the previous cycle.
        opened = std::move(read);
        // The controller holds a plain pointer, so it has to be moved to the new album before any
        // page is opened; otherwise it would point to a destroyed one.
        env.controller->album = opened.get();
        for (int index = 0; index < opened->getNoOfAlbumPages(); ++index) {
            env.controller->albumIndex = index;
            auto document = std::make_unique<QUBDocument>();
            ASSERT_TRUE(
                document->onOpenDocument(opened->getPagePath(index, QStringLiteral(".xpg"))));
            // Opening alone must not count as an edit. This is also why a test has to call
            // touchPages before it saves reopened pages.
            EXPECT_FALSE(document->isDocumentEdited()) << index;
            documents.push_back(std::move(document));
        }
    }

    // The page windows draw their pages.
    void showPages()
    {
        // The pictures are thrown away; only the drawing itself matters here.
        for (const auto& document : documents)
            jorv::test::docfakes::drawPage(*document);
    }

    // An edit on every page, so that the toolbar's Save writes them all.
    void touchPages()
    {
        for (const auto& document : documents)
            document->updateChangeCount(platform::ChangeDone);
    }

    // Taken from the album of SetUp even after a reopening, so each cycle reads the same file.
    QString albumFile() const { return env.album.get_LBM_FilePath(); }

    // Members are destroyed in reverse order, so the environment goes last, after the opened
    // album, the documents and the pictures.
    Environment env;
    std::unique_ptr<Pictures> pictures;
    std::vector<std::unique_ptr<QUBDocument>> documents;
    std::unique_ptr<CAlbumManager> opened;
};

TEST_F(AlbumRoundTrip, OpenAndSaveWritesTheSameFilesAgain)
{
    save();
    const std::map<QString, QByteArray> first = albumFiles(env.root());
    // One album file plus three pages with two files each gives 1 + 3 x 2 = 7.
    ASSERT_EQ(first.size(), 7u) << "the album file, and three pages with their side files";
    // Each cycle is compared with the first save, not with the one before it, so small changes
    // that build up over several rounds are caught.
    for (int cycle = 1; cycle <= 4; ++cycle) {
        reopen();
        showPages();
        // Reopened pages count as unedited, so without this step the save could leave the old page
        // files in place and the comparison would prove nothing.
        touchPages();
        save();
        const std::map<QString, QByteArray> again = albumFiles(env.root());
        // Equal counts, together with finding each first name below, mean that no file was added
        // or lost.
        ASSERT_EQ(again.size(), first.size()) << "cycle " << cycle;
        for (const auto& [name, bytes] : first) {
            const auto it = again.find(name);
            ASSERT_NE(it, again.end()) << name.toStdString();
            // Compared as a bool, so a failure prints the name and both sizes instead of the
            // complete contents of two files.
            EXPECT_TRUE(it->second == bytes)
                << "cycle " << cycle << ": " << name.toStdString() << " changed (" << bytes.size()
                << " -> " << it->second.size() << " bytes)";
        }
    }
}

// Where two pictures of a page differ, with the largest difference of one sample.
struct PixelChange {
    // The position stays at -1, -1 when the pictures are equal.
    int x = -1;
    int y = -1;
    int largest = 0;
    long differing = 0;
};

PixelChange pixelChange(const QImage& a, const QImage& b)
{
    // Both pictures are brought to the same format first, so a difference in storage format does
    // not count as a difference in colour.
    PixelChange change;
    const QImage x = a.convertToFormat(QImage::Format_RGBA8888);
    const QImage y = b.convertToFormat(QImage::Format_RGBA8888);
    // Only the area common to both pictures is compared; a difference in size has to be ruled out
    // by the caller.
    for (int row = 0; row < x.height() && row < y.height(); ++row) {
        for (int col = 0; col < x.width() && col < y.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            // The largest of the four channel differences counts: 3, 0, 7 and 1 give 7.
            const int d = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                    std::abs(qBlue(p) - qBlue(q)),
                                    std::abs(qAlpha(p) - qAlpha(q))});
            if (d == 0)
                continue;
            ++change.differing;
            // The running count is carried over, since the whole struct is replaced. As the
            // comparison is strict, the first of several equally large differences keeps its
            // position.
            if (d > change.largest)
                change = {col, row, d, change.differing};
        }
    }
    return change;
}

TEST_F(AlbumRoundTrip, ReopenedPagesDrawWhatTheyDrewBeforeSaving)
{
    save();
    // Drawn while the original documents are still open, because reopen destroys them.
    std::vector<QImage> before;
    for (const auto& document : documents)
        before.push_back(jorv::test::docfakes::drawPage(*document));
    reopen();
    // The loop below uses one index for both lists, so they must be equally long.
    ASSERT_EQ(documents.size(), before.size());
    // The soft-edged textured shape comes back with the pixels of its side-file block.
    const auto soft = std::find_if(documents[1]->getObjects().begin(),
                                   documents[1]->getObjects().end(), [](const auto& object) {
                                       // The cast gives null for texts, photos and lines, and the
                                       // conditions after it are then not evaluated.
                                       const auto* shape = dynamic_cast<CPaintShape*>(object.get());
                                       return shape
                                           && shape->getFillType() == IFillPattern::kTexture
                                           && shape->getIntPropertyValue(P::AlphaSoftness) == 5;
                                   });
    ASSERT_NE(soft, documents[1]->getObjects().end());
    // Looked at before any reopened page is drawn, so the pixels must come from opening the page
    // and not from a fresh drawing.
    EXPECT_NE((*soft)->getBmpImage(), nullptr);
    // Still unchanged after loading, in contrast to the golden test, which raises this flag to
    // have its shapes drawn anew.
    EXPECT_FALSE((*soft)->m_bValueChanged);
    for (std::size_t i = 0; i < documents.size(); ++i) {
        // Drawn from the pixels the side file kept, as a reopened page window draws them.
        const QImage after = jorv::test::docfakes::drawPage(*documents[i]);
        // Needed before pixelChange, which would ignore rows or columns that only one of the
        // pictures has.
        ASSERT_EQ(after.size(), before[i].size()) << i;
        const PixelChange change = pixelChange(after, before[i]);
        // No tolerance here: a single sample that is off by 1 fails the page, and the message
        // names the largest difference and its position.
        EXPECT_EQ(change.differing, 0) << "page " << i << ": largest difference " << change.largest
                                       << " at " << change.x << "," << change.y;
    }
}

} // namespace
