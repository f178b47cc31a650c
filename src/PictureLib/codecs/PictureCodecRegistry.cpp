// The codec classes known to the format dispatch, by format code.
#include "PictureLib/codecs/PictureCodecRegistry.h"

#include "PictureLib/codecs/CPictureBMP.h"
#include "PictureLib/codecs/CPictureGIF.h"
#include "PictureLib/codecs/CPictureJPG.h"
#include "PictureLib/codecs/CPicturePNG.h"
#include "PictureLib/codecs/CPictureTGA.h"
#include "PictureLib/codecs/CPictureTIF.h"
#include "PictureLib/ownformats/CPictureDVF.h"
#include "PictureLib/ownformats/CPictureJRV.h"
#include "PictureLib/ownformats/CPictureQUC.h"
#include "PictureLib/ownformats/CPictureXOL.h"

#include <array>
#include <atomic>

// ---- Adding a codec ----
// A codec joins the dispatch with its header in the include list above and one line in
// builtInCodec():
//     case PICTURE_FORMAT_XYZ: return &kPictureCodecOps<CPictureXYZ>;
// The dispatch finds these members of the codec class by their signatures:
//   default constructor  constructs the base CPicture with the codec's own format code.
//   decode               bool Decode(CPicFile*, bool thumbnail)  (BMP, JPEG, TIFF, TGA, DVF,
//                        XOL, QUC, JRV)  or  bool Decode(CPicFile*)  (GIF, PNG).
//   encode               bool Encode(CPicFile*)  or, for TIFF, bool Encode(CPicFile*, bool
//                        append), called with false.
//   header-only read     bool Decode(CPicFile*, tagPictureHeader&)  (all but GIF; without
//                        it the header-only Load fails without a message).
//   multi-page encode    GIF: bool Encode(CPicFile*, CPicture**, int, bool), called with false
//                        (no local colour tables); TIFF: bool Encode(CPicFile*, CPicture**,
//                        int). Used for codes 2 and 5 only.
//   page-file trailer    BMP only: bool DecodeUnknownFormat(CPicFile*).
// Decoders report failure with false and their message in info.szLastError; the dispatch
// copies it to the caller's image.

namespace {

const PictureCodecOps* builtInCodec(std::uint32_t code)
{
    switch (code) {
    case PICTURE_FORMAT_BMP: return &kPictureCodecOps<CPictureBMP>;
    case PICTURE_FORMAT_GIF: return &kPictureCodecOps<CPictureGIF>;
    case PICTURE_FORMAT_JPG: return &kPictureCodecOps<CPictureJPG>;
    case PICTURE_FORMAT_PNG: return &kPictureCodecOps<CPicturePNG>;
    case PICTURE_FORMAT_TIF: return &kPictureCodecOps<CPictureTIF>;
    case PICTURE_FORMAT_TGA: return &kPictureCodecOps<CPictureTGA>;
    case PICTURE_FORMAT_DVF: return &kPictureCodecOps<CPictureDVF>;
    case PICTURE_FORMAT_XOL: return &kPictureCodecOps<CPictureXOL>;
    case PICTURE_FORMAT_QUC: return &kPictureCodecOps<CPictureQUC>;
    case PICTURE_FORMAT_JRV: return &kPictureCodecOps<CPictureJRV>;
    default: return nullptr;
    }
}

// Test stand-ins, one slot per format code.
std::array<std::atomic<const PictureCodecOps*>, kPictureFormatCount> g_testCodecs{};

} // namespace

const PictureCodecOps* FindPictureCodec(std::uint32_t code)
{
    if (code == PICTURE_FORMAT_UNKNOWN || code >= kPictureFormatCount)
        return nullptr;
    if (const PictureCodecOps* stand_in = g_testCodecs[code].load(std::memory_order_acquire))
        return stand_in;
    return builtInCodec(code);
}

void SetPictureCodecForTesting(std::uint32_t code, const PictureCodecOps* ops)
{
    if (code < kPictureFormatCount)
        g_testCodecs[code].store(ops, std::memory_order_release);
}
