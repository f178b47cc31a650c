// Byte stream over an open C stdio stream.
#pragma once

#include "PictureLib/io/CPicFile.h"

#include <cstdio>

// A stream handed in by the caller is never closed by this object; only a stream object made
// without a stream (null) would close its own stream, so the caller keeps control of its file.
class CPicIOFile : public CPicFile {
public:
    explicit CPicIOFile(FILE* stream = nullptr);
    ~CPicIOFile() override;

    CPicIOFile(const CPicIOFile&) = delete;
    CPicIOFile& operator=(const CPicIOFile&) = delete;

    bool Close() override;
    std::uint32_t Read(void* buffer, std::uint32_t size, std::uint32_t count) override;
    std::uint32_t Write(const void* buffer, std::uint32_t size, std::uint32_t count) override;
    bool Seek(std::int32_t offset, std::int32_t origin) override;
    std::int32_t Tell() override;
    std::int32_t Size() override;
    bool Flush() override;
    bool Eof() override;
    std::int32_t Error() override;
    bool PutC(std::uint8_t c) override;
    std::int32_t GetC() override;

    FILE* pStream;
    bool bCloseStream;
};
