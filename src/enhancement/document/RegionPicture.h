// The temporary picture of a colour-correction region: the part of the photo around the shape
// (a margin of 150 pixels, cut to the photo) with the shape as its alpha, written as the next
// numbered TGA picture of the working folder, before the call returns or on a thread of its own.
#pragma once

#include "platform/Geometry.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QUBMacCMBitmap;

namespace enhancement {

class CDrawPhoto;
class QUBMacEnhancementDocument;
struct image_filter_type;
struct image_tone_type;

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

// Paints the shape white into an empty mask of the crop (any thread).
using MaskPainter = std::function<void(QImage& mask)>;

// Writes the crop of the photo with the mask as alpha to the path (any thread); false when the
// crop is empty or the write failed.
bool writePictureAt(const QUBMacCMBitmap& photo, const Crop& crop, const QImage& mask,
                    const QString& path);

// When a region photo's picture and working bitmap are made.
enum class Making {
    // Before the call returns.
    Now,
    // On a thread of their own, so that the click that made the region is answered at once: the
    // photo is drawn once they are there, and a save waits for them (CDrawPhoto::startBuild).
    Aside
};

// The region photo of a shape, carrying the shape's settings; its picture is not made yet.
std::unique_ptr<CDrawPhoto> newRegionPhoto(const Crop& crop, const image_filter_type& filter,
                                           const image_tone_type& tone);

// Makes the picture of a region photo on the document's photo (the crop with the painted mask as
// alpha) as the next numbered "<n>.tga" of the working folder; the photo, which then belongs to
// the document, names it. False, nothing written and the numbering kept, when the document has
// no photo, the crop is empty or the folder has no place; made now, also when the write failed.
// Made aside, the number is taken at once, and a failed write leaves the photo without a
// picture: it draws nothing, and a save that burns it reports it.
bool makePicture(CDrawPhoto& photo, QUBMacEnhancementDocument& document, const Crop& crop,
                 MaskPainter paint, Making making);

} // namespace region

} // namespace enhancement
