// A small album written at test time: pages of 600 x 400 pixels at 300 DPI, each a canvas of its
// own colour (blue, then green, then the rest grey) with a red rectangle in its middle, in
// "<folder>/Trip.xlb" with its page folder beside it; or pages of another size, each filled by a
// photo.
#pragma once

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/document/QUBDocument.h"

#include <QDir>
#include <QString>
#include <QStringList>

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
    QString name = QStringLiteral("Trip");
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
    album.setNoOfPages(pages.count);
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
    }
    return writer.archiveAlbum(album) ? album.get_LBM_FilePath() : QString();
}

inline QString makeAlbum(const QString& folder, int pages = 1)
{
    AlbumPages plan;
    plan.count = pages;
    return makeAlbum(folder, plan);
}

} // namespace jorv::test::albummaker
