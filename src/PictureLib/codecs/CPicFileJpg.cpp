// libjpeg source and destination manager over CPicFile: buffered reads and writes, the
// premature-end handling and write-failure errors.
#include "PictureLib/codecs/CPicFileJpg.h"

#include "PictureLib/io/CPicFile.h"
#include "PictureLib/support/LoadCancel.h"

#include <jerror.h>
// The marker reader's count of the bytes it skipped, which libjpeg leaves open to applications.
#include <jpegint.h>

// libjpeg picks a message by its code's distance from the first add-on code, so the order here
// must follow the codes, starting at kFirstOwnMessage.
const char* const CPictureJPG::CPicFileJpg::kOwnMessages[] = {picturelib::kLoadCancelledMessage,
                                                              nullptr};

CPictureJPG::CPicFileJpg::CPicFileJpg(CPicFile* stream)
    : m_pFile(stream)
{
    // The buffer pointers and counts stay zero from the member initialisers, so libjpeg's first
    // read finds nothing and calls FillInputBuffer.
    dest.init_destination = InitDestination;
    dest.empty_output_buffer = EmptyOutputBuffer;
    dest.term_destination = TermDestination;
    src.init_source = InitSource;
    src.fill_input_buffer = FillInputBuffer;
    src.skip_input_data = SkipInputData;
    src.resync_to_restart = jpeg_resync_to_restart;
    src.term_source = TermSource;
}

void CPictureJPG::CPicFileJpg::InitDestination(j_compress_ptr cinfo)
{
    CPicFileJpg* self = of(cinfo);
    self->dest.next_output_byte = self->m_pBuffer;
    self->dest.free_in_buffer = kBufferSize;
}

boolean CPictureJPG::CPicFileJpg::EmptyOutputBuffer(j_compress_ptr cinfo)
{
    CPicFileJpg* self = of(cinfo);
    // libjpeg calls this only with the buffer full and does not keep free_in_buffer exact then, so
    // the whole buffer is written whatever the count says.
    if (self->m_pFile->Write(self->m_pBuffer, 1, kBufferSize) != kBufferSize)
        ERREXIT(cinfo, JERR_FILE_WRITE);
    self->dest.next_output_byte = self->m_pBuffer;
    self->dest.free_in_buffer = kBufferSize;
    return TRUE;
}

void CPictureJPG::CPicFileJpg::TermDestination(j_compress_ptr cinfo)
{
    CPicFileJpg* self = of(cinfo);
    // With 262000 of the 262144 bytes still free, 144 are left to write.
    const std::size_t n = kBufferSize - self->dest.free_in_buffer;
    // A short write is a failed write: the file would otherwise end without its last bytes.
    if (n > 0 && self->m_pFile->Write(self->m_pBuffer, 1, static_cast<std::uint32_t>(n)) != n)
        ERREXIT(cinfo, JERR_FILE_WRITE);
    // Flushed before the error test, so that a failure appearing only when buffered data goes out
    // is still caught.
    self->m_pFile->Flush();
    if (self->m_pFile->Error() != 0)
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

void CPictureJPG::CPicFileJpg::InitSource(j_decompress_ptr cinfo)
{
    // Lets FillInputBuffer tell an empty stream, which is an error, from one cut short, which is
    // only a warning.
    of(cinfo)->m_bStartOfFile = true;
    of(cinfo)->m_bEndOfData = false;
}

boolean CPictureJPG::CPicFileJpg::FillInputBuffer(j_decompress_ptr cinfo)
{
    CPicFileJpg* self = of(cinfo);
    // Tested on each refill, so a cancelled load stops before the next block is read; ERREXIT does
    // not return.
    if (picturelib::LoadCancel::requested())
        ERREXIT(cinfo, kDecodeCancelled);
    const unsigned skipped = cinfo->marker ? cinfo->marker->discarded_bytes : 0;
    // The limit equals 64 full buffers. Once m_fillerSkipped is non-zero, the read below is
    // bypassed and the data counts as ended.
    if (!self->m_bEndOfData && skipped >= kMaxBytesWithoutMarker)
        self->m_fillerSkipped = skipped;
    std::size_t n = self->m_bEndOfData || self->m_fillerSkipped
        ? 0
        : self->m_pFile->Read(self->m_pBuffer, 1, kBufferSize);
    if (n == 0) {
        if (self->m_bStartOfFile)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        // Hand libjpeg an end-of-image marker so that a cut file decodes to its end.
        if (!self->m_bEndOfData)
            WARNMS(cinfo, JWRN_JPEG_EOF);
        self->m_bEndOfData = true;
        self->m_pBuffer[0] = 0xFF;
        self->m_pBuffer[1] = JPEG_EOI;
        n = 2;
    }
    self->src.next_input_byte = self->m_pBuffer;
    self->src.bytes_in_buffer = n;
    self->m_bStartOfFile = false;
    return TRUE;
}

void CPictureJPG::CPicFileJpg::SkipInputData(j_decompress_ptr cinfo, long num_bytes)
{
    CPicFileJpg* self = of(cinfo);
    if (num_bytes <= 0)
        return;
    // Skipping 300000 bytes with 1000 buffered leaves 299000, then 36856 after one full refill,
    // which the next buffer covers. Past the end each refill supplies the two marker bytes, so the
    // loop still finishes.
    while (num_bytes > static_cast<long>(self->src.bytes_in_buffer)) {
        num_bytes -= static_cast<long>(self->src.bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    self->src.next_input_byte += num_bytes;
    self->src.bytes_in_buffer -= static_cast<std::size_t>(num_bytes);
}

// Nothing to release, as the stream is borrowed. It may stand beyond the image's end, because the
// buffer reads ahead.
void CPictureJPG::CPicFileJpg::TermSource(j_decompress_ptr)
{
}
