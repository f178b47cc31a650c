// Byte stream over an open C stdio stream.
#include "PictureLib/io/CPicIOFile.h"

CPicIOFile::CPicIOFile(FILE* stream)
    : pStream(stream)
    , bCloseStream(stream == nullptr)
{
}

CPicIOFile::~CPicIOFile()
{
    Close();
}

// A caller's stream stays open and pStream stays set, so Close reports success and the object
// remains usable. Where bCloseStream is set, clearing pStream after fclose keeps the destructor's
// own Close from closing it twice.
bool CPicIOFile::Close()
{
    if (!pStream || !bCloseStream)
        return true;
    const int result = std::fclose(pStream);
    pStream = nullptr;
    return result == 0;
}

std::uint32_t CPicIOFile::Read(void* buffer, std::uint32_t size, std::uint32_t count)
{
    if (!pStream || !buffer)
        return 0;
    return static_cast<std::uint32_t>(std::fread(buffer, size, count, pStream));
}

std::uint32_t CPicIOFile::Write(const void* buffer, std::uint32_t size, std::uint32_t count)
{
    if (!pStream || !buffer)
        return 0;
    return static_cast<std::uint32_t>(std::fwrite(buffer, size, count, pStream));
}

bool CPicIOFile::Seek(std::int32_t offset, std::int32_t origin)
{
    if (!pStream)
        return false;
    // The origin goes to fseek unchanged, which relies on SEEK_SET, SEEK_CUR and SEEK_END being 0,
    // 1 and 2.
    return std::fseek(pStream, offset, origin) == 0;
}

std::int32_t CPicIOFile::Tell()
{
    if (!pStream)
        return 0;
    return static_cast<std::int32_t>(std::ftell(pStream));
}

std::int32_t CPicIOFile::Size()
{
    if (!pStream)
        return -1;
    // The length is found by moving to the end and back, so the stream must be seekable. A
    // successful fseek also clears the end-of-file flag, so Eof can turn false after Size.
    const long position = std::ftell(pStream);
    std::fseek(pStream, 0, SEEK_END);
    const long size = std::ftell(pStream);
    std::fseek(pStream, position, SEEK_SET);
    return static_cast<std::int32_t>(size);
}

bool CPicIOFile::Flush()
{
    if (!pStream)
        return false;
    return std::fflush(pStream) == 0;
}

bool CPicIOFile::Eof()
{
    if (!pStream)
        return true;
    // True once a read has run into the end; merely standing at the end does not set the flag.
    return std::feof(pStream) != 0;
}

std::int32_t CPicIOFile::Error()
{
    if (!pStream)
        return -1;
    return std::ferror(pStream);
}

bool CPicIOFile::PutC(std::uint8_t c)
{
    if (!pStream)
        return false;
    return std::fputc(c, pStream) == c;
}

std::int32_t CPicIOFile::GetC()
{
    if (!pStream)
        return -1;
    return std::getc(pStream);
}
