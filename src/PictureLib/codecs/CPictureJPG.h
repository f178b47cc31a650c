// The JPEG codec (format code 3): baseline JPEG through libjpeg, resolution from the picture's
// EXIF block or its JFIF density.
#pragma once

#include "PictureLib/codecs/CPicExifInfo.h"
#include "PictureLib/codecs/PictureCodecFacts.h"
#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"

#include <cstdint>
#include <memory>

class CPicFile;

// Lives for one call of the format dispatch: decodes into itself (then moved into the caller's
// image) or encodes a ghost of the caller's image. Decoded pictures are 24-bit (blue, green,
// red) or 8-bit grey with the identity grey palette. Failures leave a message in szLastError.
class CPictureJPG : public CPicture {
public:
    static constexpr PictureCodecFacts kFacts{.lossy = true};

    using tag_ExifInfo = ::tag_ExifInfo;
    using CPicExifInfo = ::CPicExifInfo;
    // libjpeg's destination and source manager over a CPicFile, with a 64 KiB buffer.
    // Defined with the codec so that libjpeg's headers stay out of this one.
    class CPicFileJpg;

    CPictureJPG();
    ~CPictureJPG() override;

    // Reads a whole JPEG picture from the stream's position. A stream that ends inside the scan
    // data still gives true: the rows after the end are what libjpeg makes of the missing data.
    bool Decode(CPicFile* hFile);
    // With the thumbnail flag the picture is decoded reduced (DCT scaling) to a larger side of
    // at least kThumbnailMinSide pixels, twice the 100-pixel side of a thumbnail; the image still
    // records the whole picture's width and height. Without it, as Decode(hFile).
    bool Decode(CPicFile* hFile, bool thumbnail);
    static constexpr std::uint32_t kThumbnailMinSide = 200;
    // Reads only size, depth (8 x components, 32 for CMYK) and resolution into the header.
    bool Decode(CPicFile* hFile, tagPictureHeader& header);
    // Writes the image as a baseline JPEG with a JFIF density in dots per inch. 24-bit images
    // are written as RGB; grey images, and 1- and 4-bit images raised to 8-bit grey on the
    // way, as one grey component. Other palette images are refused.
    bool Encode(CPicFile* hFile);
    // Runs the EXIF reader over the stream's head into m_exifinfo and puts the stream back
    // where it was; true when an EXIF block was read.
    bool DecodeExif(CPicFile* hFile);

    // The decoder without the EXIF walk, for the own formats' JPEG bodies: reads a complete
    // JPEG stream from the stream's position into `target` (format code 3). The resolution comes
    // from `exif` when it holds a read EXIF block, else from the JFIF density; a density without
    // a unit leaves `target`'s own. On failure the message goes to `errorText` (256 bytes; null
    // drops it) and `target` may hold a partly filled picture. A `minSide` above 0 decodes
    // reduced as the thumbnail read does.
    static bool DecodeStream(CPicture& target, CPicFile* stream, const tag_ExifInfo* exif,
                             char* errorText, std::uint32_t minSide = 0);
    // The encoder for the own formats' JPEG bodies: writes `source` at the stream's position
    // with the given quality (libjpeg bounds it to 1-100) and the image's DPI. Message handling
    // as for DecodeStream.
    static bool EncodeStream(CPicture& source, CPicFile* stream, int quality, char* errorText);

    // Receives the rows of a picture as DecodeRows decodes them.
    class RowReceiver {
    public:
        virtual ~RowReceiver() = default;
        // Before the first row: the picture's size and the depth of its rows (24: blue, green,
        // red; 8: grey levels of the identity grey palette). False refuses the picture.
        virtual bool begin(std::uint32_t width, std::uint32_t height, std::uint32_t bitCount) = 0;
        // Each row in turn, top row first, with exactly the bytes (padding included) that
        // Decode leaves in that row of the picture; valid only during the call.
        virtual void row(const std::uint8_t* row) = 0;
    };
    // Decodes a whole JPEG picture from the stream's position into `receiver`, row by row:
    // never more than two rows of it are held. Pictures Decode refuses for their size are
    // refused, but the picture's own memory is not counted against the load's budget. CMYK
    // rows come as Decode makes them (24-bit); a one-component picture that is not grey is
    // refused. Messages as for DecodeStream.
    static bool DecodeRows(CPicFile* stream, RowReceiver& receiver, char* errorText);

    // Where DecodeRgba writes a picture: opaque 32-bit red, green, blue, alpha pixels, or
    // 24-bit red, green, blue pixels when the target asks for three bytes a pixel.
    class RgbaTarget {
    public:
        virtual ~RgbaTarget() = default;
        // The bytes of a pixel: 4 (red, green, blue, alpha) or 3 (red, green, blue).
        virtual unsigned pixelBytes() const { return 4; }
        // Before begin: the picture's resolution in dots per inch as Decode sets it (from the
        // EXIF data DecodeRgba was given, else from the JFIF density) and the colour space
        // Decode records.
        virtual void describe(std::int32_t /*xDpi*/, std::int32_t /*yDpi*/,
                              std::int32_t /*colourSpace*/)
        {
        }
        // Before the first row: the picture's size. Answers the memory of its rows, bottom row
        // first: 4 x width bytes each with no gap, or for three bytes a pixel 3 x width bytes
        // padded to a multiple of four; null refuses the picture. Every byte of it (padding
        // included) is written before DecodeRgba returns true.
        virtual std::uint8_t* begin(std::uint32_t width, std::uint32_t height) = 0;
    };
    // Decodes a whole colour (three-component) JPEG picture from the stream's position straight
    // into `target`'s rows, with the colours Decode gives, an alpha of 255 and no copy between.
    // Grey and CMYK pictures are refused, as are pictures Decode refuses; the rows count
    // against the load's budget as the target's (heldBytes). On false the target's rows may be
    // partly written. Messages as for DecodeStream. A `divisor` of 2, 4 or 8 decodes the picture
    // reduced by DCT scaling to that part of its width and height, each rounded up; any other
    // gives the whole picture.
    static bool DecodeRgba(CPicFile* stream, RgbaTarget& target, char* errorText,
                           const tag_ExifInfo* exif = nullptr, std::uint32_t divisor = 1);
    // Filled by DecodeExif on every decode. Its thumbnail pointer stays valid while this codec
    // object lives.
    tag_ExifInfo m_exifinfo;

private:
    std::unique_ptr<CPicExifInfo> m_exifReader;
};
