// Byte stream over a memory block that grows while it is written.
#pragma once

#include "PictureLib/io/CPicFile.h"

// A caller's block is read in place and never freed by the stream. A block the stream allocated
// itself is freed by Close and by the destructor unless the owner detaches it by taking pBuffer
// and clearing bFreeOnClose. Growth is zero-filled, so bytes skipped by a Seek past the end read
// back as zero and never expose old heap contents.
class CPicMemFile : public CPicFile {
public:
    explicit CPicMemFile(std::uint8_t* buffer = nullptr, std::uint32_t size = 0);
    ~CPicMemFile() override;

    CPicMemFile(const CPicMemFile&) = delete;
    CPicMemFile& operator=(const CPicMemFile&) = delete;

    // Prepares a stream made without a block for writing: an owned block of capacity 0.
    bool Open();
    // Grows the block to hold at least `bytes` bytes (steps of 4096); false when out of memory.
    bool Alloc(std::uint32_t bytes);
    void Free();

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

    std::uint8_t* pBuffer;
    std::int32_t nSize;
    bool bFreeOnClose;
    std::int32_t nPosition;
    std::uint32_t nEdge;
};
