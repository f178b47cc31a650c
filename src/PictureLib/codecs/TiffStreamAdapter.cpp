// libtiff client procedures over CPicFile, with per-handle silent diagnostics and an
// allocation bound.
#include "PictureLib/codecs/TiffStreamAdapter.h"

#include "PictureLib/io/CPicFile.h"
#include "PictureLib/support/PictureLibLimits.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>

namespace {

CPicFile* streamOf(thandle_t fd)
{
    return static_cast<CPicFile*>(fd);
}

constexpr tmsize_t kMaxIoChunk = std::numeric_limits<std::int32_t>::max();

struct OptionsDeleter {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

} // namespace

TIFF* TIFFOpenEx(CPicFile* stream, const char* mode)
{
    return TiffStreamAdapter::TIFFPicFileOpen(stream, "TIFF IMAGE", mode);
}

TIFF* TiffStreamAdapter::TIFFPicFileOpen(CPicFile* stream, const char* name, const char* mode)
{
    if (!stream)
        return nullptr;
    std::unique_ptr<TIFFOpenOptions, OptionsDeleter> options(TIFFOpenOptionsAlloc());
    if (!options)
        return nullptr;
    // Per handle rather than libtiff-wide, so other users of libtiff in the process keep
    // their own handlers.
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), SilentHandler, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), SilentHandler, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(),
                                        static_cast<tmsize_t>(picturelib::maxPixelBlockBytes()));
    return TIFFClientOpenExt(name, mode, static_cast<thandle_t>(stream), _tiffReadProc,
                             _tiffWriteProc, _tiffSeekProc, _tiffCloseProc, _tiffSizeProc,
                             _tiffMapProc, _tiffUnmapProc, options.get());
}

tmsize_t TiffStreamAdapter::_tiffReadProc(thandle_t fd, void* buf, tmsize_t size)
{
    if (size <= 0 || size > kMaxIoChunk)
        return size == 0 ? 0 : -1;
    return static_cast<tmsize_t>(streamOf(fd)->Read(buf, 1, static_cast<std::uint32_t>(size)));
}

tmsize_t TiffStreamAdapter::_tiffWriteProc(thandle_t fd, void* buf, tmsize_t size)
{
    if (size <= 0 || size > kMaxIoChunk)
        return size == 0 ? 0 : -1;
    return static_cast<tmsize_t>(streamOf(fd)->Write(buf, 1, static_cast<std::uint32_t>(size)));
}

toff_t TiffStreamAdapter::_tiffSeekProc(thandle_t fd, toff_t off, int whence)
{
    // libtiff passes relative offsets as unsigned values; read them back as signed, and refuse
    // what the stream's 32-bit positions cannot express.
    const auto offset = static_cast<std::int64_t>(off);
    if (whence == SEEK_SET ? off > toff_t(std::numeric_limits<std::int32_t>::max())
                           : (offset > std::numeric_limits<std::int32_t>::max()
                              || offset < std::numeric_limits<std::int32_t>::min()))
        return 0;
    CPicFile* stream = streamOf(fd);
    if (!stream->Seek(static_cast<std::int32_t>(offset), whence))
        return 0;
    switch (whence) {
    case SEEK_SET: return off;
    case SEEK_CUR:
    case SEEK_END: {
        const std::int32_t position = stream->Tell();
        return position < 0 ? 0 : static_cast<toff_t>(position);
    }
    default: return 0;
    }
}

int TiffStreamAdapter::_tiffCloseProc(thandle_t)
{
    return 0;
}

toff_t TiffStreamAdapter::_tiffSizeProc(thandle_t fd)
{
    const std::int32_t size = streamOf(fd)->Size();
    return size < 0 ? 0 : static_cast<toff_t>(size);
}

int TiffStreamAdapter::_tiffMapProc(thandle_t, void**, toff_t*)
{
    return 0;
}

void TiffStreamAdapter::_tiffUnmapProc(thandle_t, void*, toff_t)
{
}

int TiffStreamAdapter::SilentHandler(TIFF*, void*, const char*, const char*, va_list)
{
    // Non-zero: handled, so libtiff does not pass the message on to its global handlers.
    return 1;
}
