// libtiff's client procedures over the image library's byte streams, and the open call of the
// TIFF codec.
#pragma once

#include <tiffio.h>

#include <cstdarg>

class CPicFile;

// Opens a libtiff handle named "TIFF IMAGE" over the stream: mode "r"/"rb" reads, "a" appends
// (an empty stream gets a new file). libtiff's warnings and errors on the handle are discarded
// and its single allocations bounded. Null when libtiff refuses the stream. Closing the handle
// leaves the stream open: whoever made it closes it.
TIFF* TIFFOpenEx(CPicFile* stream, const char* mode);

// The client procedures. libtiff itself exports TIFFFdOpen and the _TIFF memory functions, so
// the open call here has a name of its own and the memory functions are libtiff's.
class TiffStreamAdapter {
public:
    // libtiff's client open over the stream with the procedures below.
    static TIFF* TIFFPicFileOpen(CPicFile* stream, const char* name, const char* mode);

    static tmsize_t _tiffReadProc(thandle_t fd, void* buf, tmsize_t size);
    static tmsize_t _tiffWriteProc(thandle_t fd, void* buf, tmsize_t size);
    // The new position, or 0 when the stream refuses the seek.
    static toff_t _tiffSeekProc(thandle_t fd, toff_t off, int whence);
    static int _tiffCloseProc(thandle_t fd);
    static toff_t _tiffSizeProc(thandle_t fd);
    // No file mapping is offered.
    static int _tiffMapProc(thandle_t fd, void** pbase, toff_t* psize);
    static void _tiffUnmapProc(thandle_t fd, void* base, toff_t size);
    // The warning and error handler of every handle: swallows the message.
    static int SilentHandler(TIFF* tif, void* userData, const char* module, const char* fmt,
                             va_list ap);
};
