// The form of the bitmap class that the photo editor and the enhancement tool use: the designer's
// QUBMacCMBitmap with three operations of its own (the 24/32-bit conversions and the combination
// of a picture with a selection mask) and a few that behave differently (loading, saving, copying
// a whole bitmap, the key).
#pragma once

#include "PictureLib/QUBMacCMBitmap.h"

#include <QString>

#include <memory>
#include <optional>

// Static operations only; the bitmaps are the designer's QUBMacCMBitmap. Unlike the class-wide
// settings of QUBMacCMBitmap, the encode option and the key of this form are handed to each save
// (QUBMacCMBitmap::OwnFormatSave), so saves on different threads never see each other's.
class QUBMacCMBitmapCompanion {
public:
    // Which program's form a conversion follows where the two differ.
    enum class Form { Editor, Enhancement };

    // A 24-bit source as a new 32-bit RGBA bitmap (4 x width bytes a row). The editor's form
    // copies the three colour bytes of each pixel and gives alpha 255 with `alpha` on, 0 with it
    // off; the enhancement tool's form gives an opaque copy whatever `alpha` says. Both read the
    // source row by row at its own bytes per row (a padded source is not read as packed rows).
    // The result holds straight alpha. Null for a source that is not 3 samples per pixel.
    static std::unique_ptr<QUBMacCMBitmap> convert24to32(const QUBMacCMBitmap* source, bool alpha,
                                                         Form form = Form::Editor);
    // A 32-bit source as a new 24-bit RGB bitmap (3 x width bytes a row): the first three bytes
    // of every pixel, the alpha dropped; the source's own bytes per row are honoured. Null for a
    // source that is not 4 samples per pixel.
    static std::unique_ptr<QUBMacCMBitmap> convert32to24(const QUBMacCMBitmap* source);

    // The picture's colours with the mask's first sample as alpha, written into `outImage`; when
    // `outImage` holds nothing a new 32-bit bitmap of the picture's size is made there (owned by
    // the caller). The blur value is not used. Refused (false, nothing written) when the picture
    // has fewer than three samples a pixel, or the mask or a given output is smaller than the
    // picture, or the output is not 4 samples a pixel.
    static bool setMaskImage(const QUBMacCMBitmap* picture, const QUBMacCMBitmap* mask, int blur,
                             std::unique_ptr<QUBMacCMBitmap>& outImage);

    // A copy of the bitmap: when the rectangle has the bitmap's pixel size (its origin is not
    // compared) an exact copy of the bytes, samples, rows and format; otherwise the designer's
    // capture of the rectangle (QUBMacCMBitmap::cloneImage). Null for a null source.
    static std::unique_ptr<QUBMacCMBitmap> cloneImage(const QUBMacCMBitmap* source,
                                                      const platform::Rect& nsNewImageRect);

    // The key of this form's saves: a NUL-terminated byte string, at most 8 bytes of it used; a
    // null or empty string leaves the key as it was. Per thread, as the bitmap class's settings.
    static void setEncrptPassword(const char* password);
    // The key set above on this thread, or the first format password when none was set.
    static std::string encrptPassword();

    // Loads with the first format password (the one this form writes with); the flag is not
    // used. Null when the file cannot be read.
    static std::unique_ptr<QUBMacCMBitmap> fromFile(const QString& path,
                                                    bool bUseEmbeddedColorManagement);
    // The same load with what the loader knows of the picture's alpha
    // (QUBMacCMBitmap::loadFile).
    static QUBMacCMBitmap::Loaded loadFile(const QString& path);

    // The encode option a save in format `unFormat` takes: JRV gets the JPEG body (1) whatever
    // is asked, except for a bitmap with a pixel that is not fully opaque, whose alpha only the
    // row body (0) keeps; every other format keeps the option asked.
    // `opaque` says whether every pixel is fully opaque when the caller has looked already;
    // otherwise the pixels are looked at.
    static int encodeOptionFor(const QUBMacCMBitmap& bitmap, unsigned unFormat, int asked,
                               std::optional<bool> opaque = std::nullopt);
    // Saves with the settings handed in, the encode option adjusted by encodeOptionFor (with
    // `opaque` as it takes it), and no section container in a JRV file (the file's container is
    // empty even when the bitmap carries one). The file is replaced only when the whole picture
    // was written. False when it was not.
    static bool saveImageToFile(const QUBMacCMBitmap& bitmap, const QString& path,
                                unsigned unFormat, int nQuality,
                                const QUBMacCMBitmap::OwnFormatSave& own,
                                std::optional<bool> opaque = std::nullopt);
};
