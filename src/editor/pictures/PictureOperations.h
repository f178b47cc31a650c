// The three picture operations of the editor's controller that the document and the manual tools
// use: load a picture file as the editor edits it, save a picture to a path, clone a picture.
#pragma once

#include "PictureLib/QUBMacCMBitmap.h"

#include <QString>

#include <memory>

namespace editor {

class CAlphaProcessing;

class PictureOperations {
public:
    // getImageFromPath: the file's picture with its alpha set aside and made opaque (the
    // document keeps the alpha, the tools drop it). Own formats open with the first format
    // password, the one the editor writes them with. Null when the file cannot be read.
    static std::unique_ptr<QUBMacCMBitmap> getImageFromPath(const QString& path);
    // The file's picture as it is stored (a 32-bit picture with straight alpha), loaded with the
    // first format password. Null when the file cannot be read.
    static std::unique_ptr<QUBMacCMBitmap> loadStored(const QString& path);
    // The file's picture as the document edits it: straight colours, a 32-bit picture's alpha
    // set aside in `alpha` (mode 2) and its pixels made opaque, in one pass over the rows; a
    // picture of other depths as stored, `alpha` left in mode 0. Null when the file cannot be
    // read.
    static std::unique_ptr<QUBMacCMBitmap> loadForEditing(const QString& path,
                                                          CAlphaProcessing& alpha);

    // saveImageToPath:fromPath:fromImage: the picture written to `path` in the format of
    // `formatPath`'s extension, quality 100, the first format password; a JRV file gets the body
    // that keeps the picture (the row body for a picture with alpha). The file is replaced only
    // when the whole picture was written; false when it was not.
    static bool saveImageToPath(const QString& path, const QString& formatPath,
                                const QUBMacCMBitmap& image, int encodeOption = 0);

    // cloneImage: an exact copy of the picture. Null for a null picture.
    static std::unique_ptr<QUBMacCMBitmap> cloneImage(const QUBMacCMBitmap* image);
};

} // namespace editor
