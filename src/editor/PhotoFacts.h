// What the editor tells of a photo file beyond its pixels: the bits per pixel and resolution the
// photo window's status bar gives, and the resolution a saved photo keeps.
#pragma once

#include <QString>

#include <utility>

class QUBMacCMBitmap;

namespace editor {

struct PhotoFacts {
    int bpp = 0;
    int dpi = 0;
};

// JPEG and TIFF photos are described as their file stores them: samples per pixel times bits per
// sample, and the horizontal resolution in dots per inch whatever unit the file keeps it in.
// Other photos, and a JPEG or TIFF whose header cannot be read, keep the document's own facts.
PhotoFacts photoFacts(const QString& path, const PhotoFacts& document);

// The photo's horizontal and vertical resolution in dots per inch as its file stores it (the
// JPEG and TIFF decoders hand over none), or the decoded picture's when the file's header
// cannot be read.
std::pair<int, int> photoResolution(const QString& path, const QUBMacCMBitmap& decoded);

} // namespace editor
