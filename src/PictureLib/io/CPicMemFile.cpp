// Byte stream over a memory block that grows while it is written.
#include "PictureLib/io/CPicMemFile.h"

#include "PictureLib/support/PictureLibLimits.h"

#include <cstdlib>
#include <cstring>

namespace {
constexpr std::uint64_t kGrowStep = 4096;
}

// The block starts full: nSize counts the valid bytes and nEdge the capacity, and both equal the
// size given.
CPicMemFile::CPicMemFile(std::uint8_t* buffer, std::uint32_t size)
    : pBuffer(buffer)
    , nSize(static_cast<std::int32_t>(size))
    , bFreeOnClose(buffer == nullptr)
    , nPosition(0)
    , nEdge(size)
{
    if (!buffer || size > picturelib::kMaxMemFileBytes) {
        // Without a block there is nothing to read; an oversized block cannot be addressed
        // with the stream's signed 32-bit positions.
        nSize = 0;
        nEdge = 0;
        if (buffer)
            pBuffer = nullptr;
    }
}

CPicMemFile::~CPicMemFile()
{
    Close();
}

bool CPicMemFile::Open()
{
    // A stream that already has a block is refused, so that block is neither leaked nor replaced.
    if (pBuffer)
        return false;
    // A valid, non-null block of capacity 0.
    pBuffer = static_cast<std::uint8_t*>(std::malloc(1));
    if (!pBuffer)
        return false;
    nSize = 0;
    nPosition = 0;
    nEdge = 0;
    bFreeOnClose = true;
    return true;
}

bool CPicMemFile::Alloc(std::uint32_t bytes)
{
    if (nEdge >= bytes)
        return true;
    // Capacity grows from the present one in whole steps: from 0, a request for 5000 bytes gives
    // 8192; from a caller's block of 100, a request for 101 gives 4196. The 64-bit sum cannot wrap
    // before the limit is tested.
    std::uint64_t capacity = nEdge;
    while (capacity < bytes)
        capacity += kGrowStep;
    if (capacity > picturelib::kMaxMemFileBytes)
        return false;
    void* grown = nullptr;
    if (!pBuffer || !bFreeOnClose) {
        // A caller's block is never reallocated: it moves into a block of our own.
        grown = std::malloc(capacity);
        if (grown && pBuffer && nEdge)
            std::memcpy(grown, pBuffer, nEdge);
    } else {
        grown = std::realloc(pBuffer, capacity);
    }
    // pBuffer is still untouched here: a failed realloc leaves the old block valid, so the stream
    // keeps its contents.
    if (!grown)
        return false;
    pBuffer = static_cast<std::uint8_t*>(grown);
    std::memset(pBuffer + nEdge, 0, capacity - nEdge);
    bFreeOnClose = true;
    nEdge = static_cast<std::uint32_t>(capacity);
    return true;
}

void CPicMemFile::Free()
{
    Close();
}

bool CPicMemFile::Close()
{
    if (pBuffer && bFreeOnClose) {
        std::free(pBuffer);
        pBuffer = nullptr;
        nSize = 0;
    }
    return true;
}

std::uint32_t CPicMemFile::Read(void* buffer, std::uint32_t size, std::uint32_t count)
{
    if (!pBuffer || !buffer)
        return 0;
    // The product is taken in 64 bits because two 32-bit factors can overflow 32.
    std::uint64_t n = std::uint64_t(size) * count;
    if (n == 0 || nPosition > nSize)
        return 0;
    const std::uint64_t left = std::uint64_t(nSize - nPosition);
    if (n > left)
        n = left;
    // A trailing partial item is copied and passed over but not counted: with 10 bytes left, 3
    // items of 4 bytes move the position by 10 and return 2.
    std::memcpy(buffer, pBuffer + nPosition, n);
    nPosition += static_cast<std::int32_t>(n);
    return static_cast<std::uint32_t>(n / size);
}

std::uint32_t CPicMemFile::Write(const void* buffer, std::uint32_t size, std::uint32_t count)
{
    if (!pBuffer || !buffer)
        return 0;
    const std::uint64_t n = std::uint64_t(size) * count;
    if (n == 0)
        return 0;
    // A write is all or nothing: it stores every item or returns 0 with the position unchanged.
    // The position may lie beyond nSize after a Seek; writing 4 bytes at 100 in an empty opened
    // stream makes nSize 104 and nEdge 4096.
    const std::uint64_t end = std::uint64_t(nPosition) + n;
    if (end > picturelib::kMaxMemFileBytes)
        return 0;
    if (end > nEdge && !Alloc(static_cast<std::uint32_t>(end)))
        return 0;
    // While the data fits in nEdge, a caller's block is changed in place; after Alloc has moved
    // the stream to its own block, the caller's copy no longer follows.
    std::memcpy(pBuffer + nPosition, buffer, n);
    nPosition = static_cast<std::int32_t>(end);
    if (nPosition > nSize)
        nSize = nPosition;
    return count;
}

bool CPicMemFile::Seek(std::int32_t offset, std::int32_t origin)
{
    if (!pBuffer)
        return false;
    std::int64_t position = 0;
    switch (origin) {
    case 0: position = offset; break;
    case 1: position = std::int64_t(nPosition) + offset; break;
    case 2: position = std::int64_t(nSize) + offset; break;
    default: return false;
    }
    // Positions past nSize are allowed, since a later write may fill them; until then Read returns
    // 0 and Error returns 1.
    if (position < 0 || position > std::int64_t(picturelib::kMaxMemFileBytes))
        return false;
    nPosition = static_cast<std::int32_t>(position);
    return true;
}

std::int32_t CPicMemFile::Tell()
{
    return pBuffer ? nPosition : -1;
}

std::int32_t CPicMemFile::Size()
{
    return pBuffer ? nSize : -1;
}

bool CPicMemFile::Flush()
{
    return pBuffer != nullptr;
}

bool CPicMemFile::Eof()
{
    if (!pBuffer)
        return true;
    // Unlike stdio, this is true as soon as the position reaches the end, with no failed read
    // needed.
    return nPosition >= nSize;
}

std::int32_t CPicMemFile::Error()
{
    if (!pBuffer)
        return -1;
    return nPosition > nSize ? 1 : 0;
}

bool CPicMemFile::PutC(std::uint8_t c)
{
    if (!pBuffer)
        return false;
    const std::uint64_t end = std::uint64_t(nPosition) + 1;
    if (end > picturelib::kMaxMemFileBytes)
        return false;
    if (end > nEdge && !Alloc(static_cast<std::uint32_t>(end)))
        return false;
    pBuffer[nPosition] = c;
    nPosition = static_cast<std::int32_t>(end);
    if (nPosition > nSize)
        nSize = nPosition;
    return true;
}

std::int32_t CPicMemFile::GetC()
{
    // Eof covers both a missing block and a position past the end, so the index below stays under
    // nSize.
    if (Eof())
        return -1;
    return pBuffer[nPosition++];
}
