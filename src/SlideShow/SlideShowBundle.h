// The self-running slide-show bundle: a copy of the player folder "Jorv SlideShow.app" (data
// only; nothing in it is ever run) with "Contents/Resources/SS_Resource.pss" (the information
// archive) and "SS_Thumb.pss" (a 100 x 100 thumbnail in the page-file trailer layout). Files and
// QImage only: any thread.
#pragma once

#include "SlideShow/InfoArchive.h"

#include "platform/Geometry.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class QUBMacCMBitmap;

namespace slideshow {

// The bundle's thumbnail from a first-page picture: a magenta 100 x 100 square with the picture
// stretched over it, as 24-bit RGB (magenta stays where the picture is transparent; an empty path
// or an unreadable picture leaves the square).
std::unique_ptr<QUBMacCMBitmap> firstPageThumbnail(const QString& path);
// A 100 x 100 picture as the 24-bit RGB thumbnail bitmap.
std::unique_ptr<QUBMacCMBitmap> thumbnailBitmap(const QImage& picture);

// "SS_Thumb.pss": the thumbnail's rows in blue, green, red order behind the trailer headers, the
// page of the canvas size, the thumbnail's resolution, the trailer at the file's start.
QByteArray thumbFileBytes(const QUBMacCMBitmap& thumbnail, platform::Size canvas);

struct BundleRequest {
    // The player folder; nothing is written unless it is a folder.
    QString playerPath;
    // The bundle to make (name.app in the target folder); an existing one keeps its player.
    QString bundlePath;
    InfoArchive archive;
    // Null: the bundle gets no thumbnail file.
    std::shared_ptr<const QUBMacCMBitmap> thumbnail;
    platform::Size canvas;
};

struct BundleResult {
    bool archiveWritten = false;
    bool thumbWritten = false;
    QString error;
};

BundleResult writeSlideShowBundle(const BundleRequest& request);

// Copies a folder tree; the destination folder is made when missing. False at the first entry
// that cannot be copied. Symbolic links are not followed nor copied.
bool copyFolder(const QString& source, const QString& destination);

} // namespace slideshow
