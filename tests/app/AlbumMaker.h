// A small album written at test time: pages of 600 x 400 pixels at 300 DPI, each a canvas of its
// own colour (blue, then green, then the rest grey) with a red rectangle in its middle, in
// "<folder>/Trip.xlb" with its page folder beside it.
#pragma once

#include "QUBArchiving/CAlbumManager.h"
#include "QUBArchiving/QUBArchiver.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IFillPattern.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintShape.h"
#include "pageview/document/QUBDocument.h"

#include <QDir>
#include <QString>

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

// The album file's path, or an empty text when it could not be written.
inline QString makeAlbum(const QString& folder, int pages = 1)
{
    CAlbumManager album;
    album.setProjPath(folder);
    album.setProjName(QStringLiteral("Trip"));
    album.setAlbumType(QStringLiteral("Photo Book"));
    album.setDescription(QStringLiteral("Small"));
    album.setAlbumWidth(600);
    album.setAlbumHeight(400);
    album.setDPI(300);
    // The album records its page count as a new album does; the export counts its units by it.
    album.setNoOfPages(pages);
    if (!QDir().mkpath(folder + QStringLiteral("/Trip")))
        return {};

    QUBArchiver writer;
    for (int index = 0; index < pages; ++index) {
        album.addActiveDoc(nullptr, index);
        QUBDocument page;
        auto canvas = std::make_shared<CCanvasData>();
        canvas->setCanvasSize({600, 400});
        canvas->setDPI(300);
        canvas->setPatternTypeForFill(IFillPattern::kSolid);
        canvas->setPatternArgumentForFill(canvasColour(index));
        page.setCanvasData(canvas);
        auto shape = std::make_shared<CPaintShape>(kShape, false);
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

} // namespace jorv::test::albummaker
