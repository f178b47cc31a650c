// The PNG codec (format code 4): palette, grey, RGB and RGBA pictures through libpng, with the
// resolution of the physical-size chunk and simple transparency.
#pragma once

#include "PictureLib/codecs/PictureFormats.h"
#include "PictureLib/picture/CPicture.h"

#include <cstdint>

class CPicFile;
struct png_struct_def;

// Lives for one call of the format dispatch: decodes into itself (then moved into the caller's
// image) or encodes a ghost of the caller's image. Failures leave a message in szLastError.
class CPicturePNG : public CPicture {
public:
    CPicturePNG();
    ~CPicturePNG() override;

    // Reads a whole PNG picture: palette and grey files keep their depth (2 bits become 4),
    // 16-bit samples become 8-bit, grey+alpha files become 8-bit grey composited on the
    // background, RGB files 24-bit and RGBA files 24-bit with an alpha channel.
    bool Decode(CPicFile* hFile);
    // Reads size, file pixel depth and resolution only.
    bool Decode(CPicFile* hFile, tagPictureHeader& header);
    // Writes palette, RGB or (with an alpha channel or a transparent colour) RGBA PNG with a
    // background and a physical-size chunk. A transparent palette index leaves as index 0: the
    // image's entries and pixels are swapped to make it so.
    bool Encode(CPicFile* hFile);

    // Copies the message into szLastError and leaves through libpng's jump buffer. Only for
    // use inside a libpng call made by this codec.
    [[noreturn]] void ima_png_error(png_struct_def* png_ptr, const char* message);
    // Widens one row of 2-bit pixels (biWidth of them) to 4-bit pixels in place; the row must
    // hold (biWidth + 1) / 2 bytes.
    void expand2to4bpp(std::uint8_t* prow);
};
