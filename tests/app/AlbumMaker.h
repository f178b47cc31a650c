// Small albums written at test time, in "<folder>/Trip.xlb" with the page folder beside it: pages of
// 600 x 400 pixels at 300 DPI, each a canvas of its own colour (blue, then green, then the rest
// grey) with a red rectangle in its middle, or pages of another size, each filled by a photo; and
// a book of spreads with a cover whose first page lies on the right, each page file of the size
// its place in the book gives it; and a lay-flat book without a cover whose first page lies on
// the left, all of it spreads, as a new album of that kind is written.
#pragma once

#include "QUBArchiving/AlbumHost.h"
#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/NullHosts.h"
#include "QUBArchiving/QUBArchiver.h"
#include "albumsetup/AlbumSizing.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/document/QUBDocument.h"

#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace jorv::test::albummaker {

// The rectangle of the red shape, in page coordinates (origin at the page centre).
inline const platform::Rect kShape{-100, -50, 200, 100};

// The canvas colour of the page of the index.
inline platform::Color canvasColour(int index)
{
    switch (index) {
    case 0: return platform::Color(0.0, 0.0, 1.0, 1.0);
    case 1: return platform::Color(0.0, 1.0, 0.0, 1.0);
    default: return platform::Color(0.5, 0.5, 0.5, 1.0);
    }
}

// What goes on every page of an album the maker writes.
struct AlbumPages {
    int count = 1;
    // Each page's size in pixels at 300 DPI.
    platform::Size size{600, 400};
    // A photo filling each page instead of the red shape in the middle, taken in turn, when not
    // empty.
    QStringList photos;
    // Every page holds all the photos instead, side by side in columns of equal width.
    bool sideBySide = false;
    QString name = QStringLiteral("Trip");
    // The product code of the album's format ("A4LNC"); none when empty.
    QString code;
    // The first of the count page files is the book's cover (a book of single pages).
    bool cover = false;
    // The photos are booked in the album's list of used files, as the designer books a photo
    // it places on a page (without, an album of the designer's own would name them there).
    bool booked = false;
};

// The album file's path, or an empty text when it could not be written.
inline QString makeAlbum(const QString& folder, const AlbumPages& pages)
{
    CAlbumManager album;
    album.setProjPath(folder);
    album.setProjName(pages.name);
    album.setAlbumType(QStringLiteral("Photo Book"));
    album.setDescription(QStringLiteral("Small"));
    album.setAlbumWidth(int(pages.size.width));
    album.setAlbumHeight(int(pages.size.height));
    album.setDPI(300);
    // The album records its page count as a new album does; the export counts its units by it.
    album.setNoOfPages(pages.cover ? pages.count - 1 : pages.count);
    album.setHasCoverPage(pages.cover);
    if (!pages.code.isEmpty())
        album.setAlbumCode(pages.code);
    if (!QDir().mkpath(folder + QLatin1Char('/') + pages.name))
        return {};

    QUBArchiver writer;
    for (int index = 0; index < pages.count; ++index) {
        album.addActiveDoc(nullptr, index);
        QUBDocument page;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize(pages.size);
        canvas->setDPI(300);
        canvas->setPatternTypeForFill(IFillPattern::kSolid);
        canvas->setPatternArgumentForFill(canvasColour(index));
        page.setCanvasData(canvas);
        if (pages.photos.isEmpty()) {
            auto shape = std::make_shared<CPaintShape>(kShape, false);
            shape->setPatternTypeForFill(IFillPattern::kSolid);
            shape->setPatternArgumentForFill(platform::Color(1.0, 0.0, 0.0, 1.0));
            shape->setProperty(EffectProperty::Opacity, 100);
            page.Add(shape, false);
        } else if (pages.sideBySide) {
            const platform::Size s = pages.size;
            const double width = s.width / double(pages.photos.size());
            for (qsizetype i = 0; i < pages.photos.size(); ++i) {
                auto photo = std::make_shared<CPaintPhoto>(platform::Rect(
                    -s.width / 2 + double(i) * width, -s.height / 2, width, s.height));
                photo->setPhotoFileName(pages.photos[i]);
                page.Add(photo, false);
            }
        } else {
            const platform::Size s = pages.size;
            auto photo = std::make_shared<CPaintPhoto>(
                platform::Rect(-s.width / 2, -s.height / 2, s.width, s.height));
            photo->setPhotoFileName(pages.photos[index % pages.photos.size()]);
            page.Add(photo, false);
        }
        if (!writer.archivePage(album.getPagePath(index, QStringLiteral(".xpg")),
                                &page.archiveDocument()))
            return {};
        for (const undo::PaintObjPtr& object : page.getObjects()) {
            if (pages.booked && object->isPhoto())
                album.addToFileList(object->getPhotoFileName(), true);
        }
    }
    return writer.archiveAlbum(album) ? album.get_LBM_FilePath() : QString();
}

inline QString makeAlbum(const QString& folder, int pages = 1)
{
    AlbumPages plan;
    plan.count = pages;
    return makeAlbum(folder, plan);
}

// The book of spreads: its page content size (what the new-album dialog keeps, and the album file
// carries when the designer's dialog has it), margins, binding and cover, at 100 DPI.
inline constexpr int kContentWidth = 120;
inline constexpr int kContentHeight = 90;
inline constexpr int kMargin = 4;
inline constexpr int kBinding = 3;
inline constexpr int kCoverWidth = 260;
inline constexpr int kCoverHeight = 98;

// The size of the book's page file of the index.
inline platform::Size spreadBookPageSize(const CAlbumManager& album, int index)
{
    namespace sizing = albumsetup;
    if (index == 0)
        return {double(kCoverWidth), double(kCoverHeight)};
    const sizing::AlbumShape shape{album.noOfPages(), true, true, true};
    const sizing::PageSize size = sizing::pageSizeWithMargin(sizing::pageModeAt(shape, index),
                                                             kContentWidth, kContentHeight, kMargin,
                                                             kMargin, float(kBinding));
    return {double(size.width), double(size.height)};
}

// A book of the page count (even) with a cover, its first page on the right: the cover, the first
// page, the spreads and the last page, each a grey canvas of its size with a red rectangle. The
// album file's path, or an empty text when it could not be written.
inline QString makeSpreadBook(const QString& folder, int pages)
{
    CAlbumManager album;
    album.setProjPath(folder);
    album.setProjName(QStringLiteral("Trip"));
    album.setAlbumType(QStringLiteral("Photo Book"));
    album.setDescription(QStringLiteral("Spreads"));
    album.setDPI(100);
    album.setNoOfPages(pages);
    album.setIsPanaromic(true);
    album.setHasCoverPage(true);
    album.setAlbumFirstPgPosition(true);
    album.setAlbumLeftMargin(kMargin);
    album.setAlbumTopMargin(kMargin);
    album.setBindWidth(float(kBinding));
    album.setCoverPageWidth(kCoverWidth);
    album.setCoverPageHeight(kCoverHeight);
    const platform::Size spread = spreadBookPageSize(album, 2);
    album.setAlbumWidth(int(spread.width));
    album.setAlbumHeight(int(spread.height));
    if (!QDir().mkpath(folder + QStringLiteral("/Trip")))
        return {};
    QUBArchiver writer;
    const int files = albumsetup::pageFileCount({pages, true, true, true});
    for (int index = 0; index < files; ++index) {
        album.addActiveDoc(nullptr, index);
        QUBDocument page;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize(spreadBookPageSize(album, index));
        canvas->setDPI(100);
        canvas->setPatternTypeForFill(IFillPattern::kSolid);
        canvas->setPatternArgumentForFill(canvasColour(2));
        page.setCanvasData(canvas);
        auto shape = std::make_shared<CPaintShape>(platform::Rect{-20, -15, 40, 30}, false);
        shape->setPatternTypeForFill(IFillPattern::kSolid);
        shape->setPatternArgumentForFill(platform::Color(1.0, 0.0, 0.0, 1.0));
        shape->setProperty(EffectProperty::Opacity, 100);
        page.Add(shape, false);
        if (!writer.archivePage(album.getPagePath(index, QStringLiteral(".xpg")),
                                &page.archiveDocument()))
            return {};
    }
    return writer.archiveAlbum(album) ? album.get_LBM_FilePath() : QString();
}

// The page content size an album file carries, as the new-album dialog keeps it: fixed, or read
// from the creation when the file is written.
class ContentSizeHost : public NullAlbumHost {
public:
    explicit ContentSizeHost(std::function<QSize()> size)
        : m_size(std::move(size))
    {
    }
    ContentSizeHost(int width, int height)
        : ContentSizeHost([size = QSize(width, height)] { return size; })
    {
    }
    int dialogPageWidth() const override { return m_size().width(); }
    int dialogPageHeight() const override { return m_size().height(); }

private:
    std::function<QSize()> m_size;
};

// The album host of the scope, the one before it installed again when the scope ends.
class ScopedAlbumHost {
public:
    explicit ScopedAlbumHost(std::shared_ptr<IAlbumHost> host)
        : m_before(AlbumHostServices::host())
    {
        AlbumHostServices::install(std::move(host));
    }
    ~ScopedAlbumHost() { AlbumHostServices::install(m_before); }
    ScopedAlbumHost(const ScopedAlbumHost&) = delete;
    ScopedAlbumHost& operator=(const ScopedAlbumHost&) = delete;

private:
    std::shared_ptr<IAlbumHost> m_before;
};

// A lay-flat book of the page count (even) without a cover, its first page on the left, as File >
// New Album writes one at 300 DPI (in small measures): one spread page file per two pages, each a
// white canvas with a photo of the ones given (taken in turn) across its fold, or a red rectangle
// there without photos; the album file carries the product code and the page content size. The
// album file's path, or an empty text when it could not be written.
inline QString makeLayFlatBook(const QString& folder, int pages, const QString& code,
                               const QStringList& photos)
{
    constexpr int contentWidth = 600;
    constexpr int contentHeight = 400;
    constexpr int margin = 20;
    constexpr float binding = 30.0f;
    CAlbumManager album;
    album.setProjPath(folder);
    album.setProjName(QStringLiteral("Trip"));
    album.setAlbumType(QStringLiteral("Landscape A4 without cover"));
    album.setDescription(QStringLiteral("Lay-flat"));
    album.setDPI(300);
    album.setNoOfPages(pages);
    album.setIsPanaromic(true);
    album.setHasCoverPage(false);
    album.setAlbumFirstPgPosition(false);
    album.setAlbumLeftMargin(margin);
    album.setAlbumTopMargin(margin);
    album.setBindWidth(binding);
    if (!code.isEmpty())
        album.setAlbumCode(code);
    const albumsetup::AlbumShape book{pages, true, false, false};
    const albumsetup::PageSize spread = albumsetup::pageSizeWithMargin(
        albumsetup::kSpread, contentWidth, contentHeight, margin, margin, binding);
    album.setAlbumWidth(spread.width);
    album.setAlbumHeight(spread.height);
    if (!QDir().mkpath(folder + QStringLiteral("/Trip")))
        return {};
    QUBArchiver writer;
    for (int index = 0; index < albumsetup::pageFileCount(book); ++index) {
        album.addActiveDoc(nullptr, index);
        QUBDocument page;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize({double(spread.width), double(spread.height)});
        canvas->setDPI(300);
        canvas->setPatternTypeForFill(IFillPattern::kSolid);
        canvas->setPatternArgumentForFill(platform::Color(1.0, 1.0, 1.0, 1.0));
        page.setCanvasData(canvas);
        // A third of the spread's width, in its middle.
        const platform::Rect across{-spread.width / 6.0, -contentHeight / 4.0, spread.width / 3.0,
                                    contentHeight / 2.0};
        if (photos.isEmpty()) {
            auto shape = std::make_shared<CPaintShape>(across, false);
            shape->setPatternTypeForFill(IFillPattern::kSolid);
            shape->setPatternArgumentForFill(platform::Color(1.0, 0.0, 0.0, 1.0));
            shape->setProperty(EffectProperty::Opacity, 100);
            page.Add(shape, false);
        } else {
            auto photo = std::make_shared<CPaintPhoto>(across);
            photo->setPhotoFileName(photos[index % photos.size()]);
            page.Add(photo, false);
        }
        if (!writer.archivePage(album.getPagePath(index, QStringLiteral(".xpg")),
                                &page.archiveDocument()))
            return {};
    }
    // The album file carries the content size of the dialog's host.
    const ScopedAlbumHost host(std::make_shared<ContentSizeHost>(contentWidth, contentHeight));
    return writer.archiveAlbum(album) ? album.get_LBM_FilePath() : QString();
}

} // namespace jorv::test::albummaker
