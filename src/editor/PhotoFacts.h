// The bits per pixel and the resolution the photo window's status bar gives for a photo.
#pragma once

#include <QString>

namespace editor {

struct PhotoFacts {
    int bpp = 0;
    int dpi = 0;
};

// JPEG and TIFF photos are described as their file stores them: samples per pixel times bits per
// sample, and the horizontal resolution in dots per inch whatever unit the file keeps it in.
// Other photos, and a JPEG or TIFF whose header cannot be read, keep the document's own facts.
PhotoFacts photoFacts(const QString& path, const PhotoFacts& document);

} // namespace editor
