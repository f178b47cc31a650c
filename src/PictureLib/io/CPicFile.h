// The abstract byte stream every codec reads and writes through, over a file or a memory block.
#pragma once

#include <cstdint>

// Operations work at the stream's current position. Streams raise no exceptions; failures show
// as short counts or false results.
class CPicFile {
public:
    virtual ~CPicFile() {}
    virtual bool Close() = 0;
    // Number of whole items of `size` bytes read.
    virtual std::uint32_t Read(void* buffer, std::uint32_t size, std::uint32_t count) = 0;
    // Number of items written.
    virtual std::uint32_t Write(const void* buffer, std::uint32_t size, std::uint32_t count) = 0;
    // origin 0 = from the start, 1 = from the current position, 2 = from the end.
    virtual bool Seek(std::int32_t offset, std::int32_t origin) = 0;
    virtual std::int32_t Tell() = 0;
    virtual std::int32_t Size() = 0;
    virtual bool Flush() = 0;
    virtual bool Eof() = 0;
    // 0 = no error.
    virtual std::int32_t Error() = 0;
    virtual bool PutC(std::uint8_t c) { return Write(&c, 1, 1) == 1; }
    // The byte 0-255, or -1 at the end.
    virtual std::int32_t GetC() = 0;
};
