// A page read back and saved with no change writes the bytes it read: its XML, its thumbnail
// trailer and its side file, with the thumbnail composer the designer installs. Over the pages
// the starter templates make, a page with every effect and a spread of a panoramic book (a
// texture behind one page, a plain colour behind the other), each saved and saved again before
// and after a page window drew it (a page made from a template, imported or rebuilt is saved
// before it is shown).
#include "../pageview/DocumentFakes.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

#include "export/ExportInstall.h"
#include "export/ExportParts.h"

#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using jorv::test::readAll;
using jorv::test::docfakes::Environment;

// The folder the starter templates were made in, which their picture paths name.
constexpr char kMadeIn[] = "/work/wt78e/build/starter-content/Jorv";

// Whether a page window drew the page before its first save, and before the second.
struct Drawn {
    bool first;
    bool second;
};
constexpr Drawn kDrawings[] = {{false, false}, {true, false}, {false, true}, {true, true}};

class PageResave : public ::testing::Test {
protected:
    PageResave()
    {
        exportlib::installExport(parts);
        EXPECT_TRUE(jorv::test::copyShippedContent(content.path()));
    }
    ~PageResave() override { exportlib::uninstallExport(); }

    // The page file and its side file as saved at the path.
    static QByteArray savedBytes(const QString& path)
    {
        return readAll(path) + "|side file|" + readAll(QUBDocument::sideFilePath(path));
    }

    // Saved once, read back and saved again: the second save writes the first's bytes.
    void expectResaveKeepsTheBytes(QUBDocument& page, const QString& name, Drawn drawn)
    {
        const std::string label = name.toStdString() + (drawn.first ? ", drawn" : ", not drawn")
            + (drawn.second ? ", drawn again" : ", not drawn again");
        const QString first = env.path(name + QStringLiteral("-1.xpg"));
        if (drawn.first)
            jorv::test::docfakes::drawPage(page);
        ASSERT_TRUE(page.onSaveDocument(first)) << label;
        QUBDocument reopened;
        ASSERT_TRUE(reopened.onOpenDocument(first)) << label;
        if (drawn.second)
            jorv::test::docfakes::drawPage(reopened);
        const QString second = env.path(name + QStringLiteral("-2.xpg"));
        ASSERT_TRUE(reopened.onSaveDocument(second)) << label;
        const QByteArray a = savedBytes(first);
        const QByteArray b = savedBytes(second);
        qsizetype at = 0;
        while (at < std::min(a.size(), b.size()) && a[at] == b[at])
            ++at;
        EXPECT_TRUE(a == b) << label << ": " << a.size() << " and " << b.size()
                            << " bytes, the first difference at byte " << at;
    }

    // A page of the template, its pictures where the programs the test runs keep them.
    void openTemplatePage(const QString& templatePath, QUBDocument& page)
    {
        QByteArray text = readAll(templatePath);
        text.replace(kMadeIn, QFile::encodeName(content.path()));
        const QString copy = env.path(QFileInfo(templatePath).fileName());
        jorv::test::writeAll(copy, text);
        ASSERT_TRUE(page.onOpenDocument(copy)) << copy.toStdString();
        EXPECT_FALSE(page.getObjects().empty()) << copy.toStdString();
    }

    // One object of every kind, a clip art with its own transparency and a textured shape with a
    // soft edge among them, each with every effect.
    void fillWithEveryEffect(QUBDocument& page)
    {
        ASSERT_TRUE(page.onNewDocument());
        auto shape = std::make_shared<CPaintShape>(platform::Rect{-250, -150, 200, 120}, false);
        shape->setPatternTypeForFill(IFillPattern::kSolid);
        shape->setPatternArgumentForFill(platform::Color(0.2, 0.6, 0.3, 1.0));
        auto textured = std::make_shared<CPaintShape>(platform::Rect{-20, -190, 150, 80}, false);
        textured->setEnumShape(CPaintShape::kRoundRect);
        textured->setPatternTypeForFill(IFillPattern::kTexture);
        textured->setPatternArgumentForFill(content.path() + "/Backgrounds/Scenes/Dunes.jpg",
                                            pageobjects::brushmode::Tiled, 64, 64);
        auto line = std::make_shared<CPaintLine>(platform::Rect{-200, 20, 300, 80});
        auto text = std::make_shared<CPaintText>(platform::Rect{20, -150, 10, 10});
        text->setTextString(QStringLiteral("Jorv"));
        text->m_fFontSize = 24.0f;
        auto block = std::make_shared<CPaintMultiLineText>(platform::Rect{40, 40, 200, 120});
        block->setTextString(QStringLiteral("Three lines\nof a\ntitle"));
        auto photo = std::make_shared<CPaintPhoto>(platform::Rect{-250, 60, 180, 130});
        photo->setPhotoFileName(content.path() + QStringLiteral("/H.jpg"));
        auto clipArt = std::make_shared<CPaintPhoto>(platform::Rect{170, 10, 120, 120});
        clipArt->m_nPaintImg = CPaintPhoto::kClipArt;
        clipArt->m_bIsClipArt = true;
        clipArt->setPhotoFileName(content.path() + "/Brushes/Celebration/Balloons.png");
        for (const undo::PaintObjPtr& object :
             undo::PaintObjList{shape, textured, line, text, block, photo, clipArt}) {
            jorv::test::docfakes::giveEveryEffect(*object);
            page.Add(object, false);
        }
    }

    // A spread of a panoramic book: a texture behind the left page, a plain colour behind the
    // right one, a photo on each page, a text and a text block.
    void fillSpread(QUBDocument& page)
    {
        env.album.setIsPanaromic(true);
        env.album.setAlbumWidth(1200);
        ASSERT_TRUE(page.onNewDocument());
        CCanvasData& canvas = *page.getCanvasData();
        canvas.initializeRightRectForPage(CCanvasData::kLeftPage);
        canvas.setPatternTypeForFill(IFillPattern::kTexture);
        canvas.setPatternArgumentForFill(content.path() + "/Backgrounds/Scenes/Dunes.jpg",
                                         pageobjects::brushmode::Stretched, 0, 0);
        canvas.setShapeModifiedFlag(true);
        canvas.initializeRightRectForPage(CCanvasData::kRightPage);
        canvas.setPatternTypeForFill(IFillPattern::kSolid);
        canvas.setPatternArgumentForFill(platform::Color(0.85, 0.8, 0.6, 1.0));
        canvas.setShapeModifiedFlag(true);
        canvas.setIsRightPos(false);
        auto left = std::make_shared<CPaintPhoto>(platform::Rect{-520, -150, 300, 200});
        left->setPhotoFileName(content.path() + QStringLiteral("/H.jpg"));
        auto right = std::make_shared<CPaintPhoto>(platform::Rect{120, -120, 260, 240});
        right->setPhotoFileName(content.path() + QStringLiteral("/V.jpg"));
        auto text = std::make_shared<CPaintText>(platform::Rect{-480, 80, 10, 10});
        text->setTextString(QStringLiteral("Summer"));
        text->m_fFontSize = 36.0f;
        auto caption = std::make_shared<CPaintText>(platform::Rect{150, 140, 10, 10});
        caption->setTextString(QStringLiteral("By the sea"));
        caption->m_fFontSize = 18.0f;
        auto block = std::make_shared<CPaintMultiLineText>(platform::Rect{-150, -180, 300, 120});
        block->setTextString(QStringLiteral("Two weeks\nof sun\nand sand"));
        for (const undo::PaintObjPtr& object :
             undo::PaintObjList{left, right, text, caption, block})
            page.Add(object, false);
    }

    Environment env;
    ExportParts parts;
    jorv::test::TempDir content;
};

TEST_F(PageResave, PagesOfTheStarterTemplates)
{
    QStringList templates;
    QDirIterator found(jorv::test::resourcesPath("Templates"), {QStringLiteral("*.xtp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (found.hasNext())
        templates << found.next();
    templates.sort();
    EXPECT_EQ(templates.size(), 6);
    // Each template page goes one of the four ways, in turn: every way is taken.
    for (qsizetype i = 0; i < templates.size(); ++i) {
        QUBDocument page;
        openTemplatePage(templates[i], page);
        expectResaveKeepsTheBytes(page, QFileInfo(templates[i]).completeBaseName(),
                                  kDrawings[std::size_t(i) % std::size(kDrawings)]);
    }
}

TEST_F(PageResave, SpreadWithATextureLeftAndAPlainColourRight)
{
    for (const Drawn drawn : kDrawings) {
        QUBDocument page;
        fillSpread(page);
        expectResaveKeepsTheBytes(page, QStringLiteral("Spread"), drawn);
    }
}

TEST_F(PageResave, PageWithEveryEffect)
{
    for (const Drawn drawn : kDrawings) {
        QUBDocument page;
        fillWithEveryEffect(page);
        expectResaveKeepsTheBytes(page, QStringLiteral("Effects"), drawn);
    }
}

} // namespace
