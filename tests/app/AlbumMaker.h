// A small album written at test time: one page of 600 x 400 pixels at 300 DPI, a blue canvas
// and a red rectangle in its middle, in "<folder>/Trip.xlb" with its page folder beside it.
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

// The album file's path, or an empty text when it could not be written.
inline QString makeAlbum(const QString& folder)
{
    CAlbumManager album;
    album.setProjPath(folder);
    album.setProjName(QStringLiteral("Trip"));
    album.setAlbumType(QStringLiteral("Photo Book"));
    album.setDescription(QStringLiteral("Small"));
    album.setAlbumWidth(600);
    album.setAlbumHeight(400);
    album.setDPI(300);
    album.addActiveDoc(nullptr, 0);
    if (!QDir().mkpath(folder + QStringLiteral("/Trip")))
        return {};

    QUBDocument page;
    auto canvas = std::make_shared<CCanvasData>();
    canvas->setCanvasSize({600, 400});
    canvas->setDPI(300);
    canvas->setPatternTypeForFill(IFillPattern::kSolid);
    canvas->setPatternArgumentForFill(platform::Color(0.0, 0.0, 1.0, 1.0));
    page.setCanvasData(canvas);
    auto shape = std::make_shared<CPaintShape>(kShape, false);
    shape->setPatternTypeForFill(IFillPattern::kSolid);
    shape->setPatternArgumentForFill(platform::Color(1.0, 0.0, 0.0, 1.0));
    shape->setProperty(EffectProperty::Opacity, 100);
    page.Add(shape, false);
    QUBArchiver writer;
    if (!writer.archivePage(album.getPagePath(0, QStringLiteral(".xpg")), &page.archiveDocument()))
        return {};
    return writer.archiveAlbum(album) ? album.get_LBM_FilePath() : QString();
}

} // namespace jorv::test::albummaker
