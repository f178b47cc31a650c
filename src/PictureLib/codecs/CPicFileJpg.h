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
    // Large enough that libjpeg-turbo's fast Huffman path, which needs a few kilobytes in the
    // buffer, is almost never left for the slow one at a buffer's end, and that the reads copy
    // from the page cache at full speed: with 64 KiB, the slow path and the reads took some 4 %
    // of a 24 MP decode. Held on the heap with the manager, one per decode or encode.
    static constexpr std::size_t kBufferSize = std::size_t(256) << 10;
    // The most bytes libjpeg may skip looking for a marker before the data is taken to end there:
    // a damaged download that holds zeros where data should be would otherwise be read to its
    // end, gigabytes of it. Real files have a few bytes of padding at most.
    static constexpr unsigned kMaxBytesWithoutMarker = 16u << 20;
    // Our own messages in libjpeg's add-on message table (codes from kFirstOwnMessage on).
    static constexpr int kFirstOwnMessage = 1000;
    static constexpr int kDecodeCancelled = kFirstOwnMessage;
    static constexpr int kLastOwnMessage = kDecodeCancelled;
    static const char* const kOwnMessages[];

    explicit CPicFileJpg(CPicFile* stream);

    static void InitDestination(j_compress_ptr cinfo);
    // Writes the full buffer; a short write raises JERR_FILE_WRITE.
    static boolean EmptyOutputBuffer(j_compress_ptr cinfo);
    // Writes the rest and flushes; a short write or a stream error raises JERR_FILE_WRITE.
    static void TermDestination(j_compress_ptr cinfo);
    static void InitSource(j_decompress_ptr cinfo);
    // At the end of the stream: JERR_INPUT_EMPTY when nothing was read at all, otherwise the
    // warning JWRN_JPEG_EOF and a fake end-of-image marker, so a cut file decodes to its end.
    // After kMaxBytesWithoutMarker bytes skipped in search of a marker the data ends there in the
    // same way (m_fillerSkipped). A cancelled load (picturelib::LoadCancel) leaves through the
    // error exit with kDecodeCancelled.
    static boolean FillInputBuffer(j_decompress_ptr cinfo);
    static void SkipInputData(j_decompress_ptr cinfo, long num_bytes);
    static void TermSource(j_decompress_ptr cinfo);

    jpeg_destination_mgr dest{};
    jpeg_source_mgr src{};
    CPicFile* m_pFile;
    JOCTET m_pBuffer[kBufferSize];
    bool m_bStartOfFile = false;
    // Set once the stream ran out and the fake end-of-image marker was handed over; it is then
    // handed over again and nothing more is read.
    bool m_bEndOfData = false;
    // The data ended at a run of filler without a marker (the skipped bytes).
    unsigned m_fillerSkipped = 0;

private:
    template <typename Info>
    static CPicFileJpg* of(Info cinfo)
    {
        return static_cast<CPicFileJpg*>(cinfo->client_data);
    }
};
