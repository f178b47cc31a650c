// The temporary picture of a colour-correction region: the part of the photo around the shape
// (a margin of 150 pixels, cut to the photo) with the shape as its alpha, written as the next
// numbered TGA picture of the working folder.
#pragma once

#include "platform/Geometry.h"

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

class QUBMacCMBitmap;

namespace enhancement {

class CAppModeManager;
class CDrawPhoto;
struct image_filter_type;
struct image_tone_type;

namespace handover {
class WorkingFolder;
}

namespace region {

// The margin kept around a region's shape in its picture.
constexpr double kCropMargin = 150;

struct Crop {
    // The part of the photo (shape coordinates: photo pixels, y downwards).
    platform::Rect rect;
    // Where the shape's origin lies inside it.
    platform::Point offset;
};

// The crop of a shape's box on a photo of width x height pixels.
Crop cropFor(const platform::Rect& box, double width, double height);

// An empty mask of the crop's size (white will be the shape), rows from the top down.
QImage newMask(const Crop& crop);

// Writes the crop of the photo with the mask as alpha to the next numbered "<n>.tga" of the
// working folder; the mode manager's counter moves on only when the file was written. The path,
// or nothing when the crop is empty or the folder has no place or the write failed.
std::optional<QString> writePicture(const QUBMacCMBitmap& photo, const Crop& crop,
                                    const QImage& mask, const handover::WorkingFolder& folder,
                                    CAppModeManager& numbering);

// The region photo of a written picture, carrying the shape's settings.
std::unique_ptr<CDrawPhoto> newRegionPhoto(const Crop& crop, const QString& path,
                                           const image_filter_type& filter,
                                           const image_tone_type& tone);

} // namespace region

} // namespace enhancement
