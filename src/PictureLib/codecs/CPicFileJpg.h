// libjpeg's destination and source manager over a CPicFile, used by the JPEG codec. Internal to
// the image library: it brings libjpeg's headers along.
#pragma once

#include "PictureLib/codecs/CPictureJPG.h"

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

// One object serves as both managers. libjpeg finds it through the library structure's
// client_data, which the codec points at it. The stream is borrowed. Errors leave through
// libjpeg's error exit, so the callbacks hold only plain data.
class CPictureJPG::CPicFileJpg {
public:
    // Large enough that libjpeg-turbo's fast Huffman path, which needs a few hundred bytes in
    // the buffer, is almost never left for the slow one at a buffer's end.
    static constexpr std::size_t kBufferSize = 65536;

    explicit CPicFileJpg(CPicFile* stream);

    static void InitDestination(j_compress_ptr cinfo);
    // Writes the full buffer; a short write raises JERR_FILE_WRITE.
    static boolean EmptyOutputBuffer(j_compress_ptr cinfo);
    // Writes the rest and flushes; a short write or a stream error raises JERR_FILE_WRITE.
    static void TermDestination(j_compress_ptr cinfo);
    static void InitSource(j_decompress_ptr cinfo);
    // At the end of the stream: JERR_INPUT_EMPTY when nothing was read at all, otherwise the
    // warning JWRN_JPEG_EOF and a fake end-of-image marker, so a cut file decodes to its end.
    static boolean FillInputBuffer(j_decompress_ptr cinfo);
    static void SkipInputData(j_decompress_ptr cinfo, long num_bytes);
    static void TermSource(j_decompress_ptr cinfo);

    jpeg_destination_mgr dest{};
    jpeg_source_mgr src{};
    CPicFile* m_pFile;
    JOCTET m_pBuffer[kBufferSize];
    bool m_bStartOfFile = false;
    // Set once the stream ran out and the fake end-of-image marker was handed over.
    bool m_bEndOfData = false;

private:
    template <typename Info>
    static CPicFileJpg* of(Info cinfo)
    {
        return static_cast<CPicFileJpg*>(cinfo->client_data);
    }
};
