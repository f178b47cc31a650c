// Byte streams over stdio files and memory blocks.
#include "PictureLib/io/CPicIOFile.h"
#include "PictureLib/io/CPicMemFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// pBuffer is already set after Open while nEdge is still 0. The write of 5000 bytes then takes
// nEdge to 8192 but Size only to 5000, so nEdge must not be read as the data length.
TEST(CPicMemFileTest, GrowsInSteps)
{
    CPicMemFile stream;
    ASSERT_TRUE(stream.Open());
    ASSERT_NE(stream.pBuffer, nullptr);
    EXPECT_EQ(stream.nEdge, 0u);
    std::vector<std::uint8_t> data(5000, 0x5A);
    EXPECT_EQ(stream.Write(data.data(), 1, 5000), 5000u);
    EXPECT_EQ(stream.nEdge, 8192u);
    EXPECT_EQ(stream.Size(), 5000);
    // Origin 2 counts from the end, as SEEK_END does. Standing exactly at the end already counts
    // as Eof, with no failed read needed first.
    EXPECT_TRUE(stream.Seek(0, 2));
    EXPECT_EQ(stream.Tell(), 5000);
    EXPECT_TRUE(stream.Eof());
    // A failed GetC returns -1 and must leave the position where it was.
    EXPECT_EQ(stream.GetC(), -1);
    EXPECT_EQ(stream.Tell(), 5000);
}

TEST(CPicMemFileTest, ShortReadReturnsWholeItems)
{
    std::uint8_t block[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    CPicMemFile stream(block, 10);
    ASSERT_TRUE(stream.Seek(4, 0));
    std::uint32_t items[10] = {};
    // Six bytes are left after offset 4, which is one whole 4-byte item. The two odd bytes are
    // consumed as well, so Tell gives 10 and not 8.
    EXPECT_EQ(stream.Read(items, 4, 10), 1u);
    EXPECT_EQ(stream.Tell(), 10);
    EXPECT_EQ(stream.Read(items, 4, 1), 0u);
    // A null target or an item size of 0 counts as nothing read.
    EXPECT_EQ(stream.Read(nullptr, 1, 1), 0u);
    EXPECT_EQ(stream.Read(items, 0, 5), 0u);
}

TEST(CPicMemFileTest, SeekRules)
{
    std::uint8_t block[10] = {};
    CPicMemFile stream(block, 10);
    ASSERT_TRUE(stream.Seek(3, 0));
    // A refused seek, whether for a negative target or an unknown origin, keeps the old position
    // of 3.
    EXPECT_FALSE(stream.Seek(-1, 0));
    EXPECT_EQ(stream.Tell(), 3);
    EXPECT_FALSE(stream.Seek(0, 3));
    // Origin 1 is relative to the position: 3 - 2 = 1. Origin 2 is relative to the end: 10 - 4 =
    // 6.
    EXPECT_TRUE(stream.Seek(-2, 1));
    EXPECT_EQ(stream.Tell(), 1);
    EXPECT_TRUE(stream.Seek(-4, 2));
    EXPECT_EQ(stream.Tell(), 6);
    EXPECT_EQ(stream.Error(), 0);
    // Seeking past the end succeeds, unlike seeking before the start. It shows up as Eof and as
    // Error going from 0 to 1, and reads from there return 0 items.
    EXPECT_TRUE(stream.Seek(100, 0));
    EXPECT_TRUE(stream.Eof());
    EXPECT_EQ(stream.Error(), 1);
    std::uint8_t byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1, 1), 0u);
}

TEST(CPicMemFileTest, SeekGapReadsAsZeros)
{
    // The sanitizer build fills fresh heap blocks with a pattern, so a grow that forgot to
    // clear would show it here.
    CPicMemFile fresh;
    ASSERT_TRUE(fresh.Open());
    // The position moves beyond the empty stream before anything is stored. The single PutC then
    // makes the size 6001, and bytes 0 to 5999 have never been written by the caller.
    ASSERT_TRUE(fresh.Seek(6000, 0));
    ASSERT_TRUE(fresh.PutC(7));
    EXPECT_EQ(fresh.Size(), 6001);
    ASSERT_TRUE(fresh.Seek(0, 0));
    std::vector<std::uint8_t> back(6001);
    EXPECT_EQ(fresh.Read(back.data(), 1, 6001), 6001u);
    EXPECT_EQ(std::count(back.begin(), back.begin() + 6000, 0), 6000);
    EXPECT_EQ(back[6000], 7);
}

TEST(CPicMemFileTest, CallersBlockIsNeverFreed)
{
    // The block comes from malloc and is released by this test at the end, so a stream that also
    // freed it would cause a double free.
    auto* block = static_cast<std::uint8_t*>(std::malloc(4));
    std::memcpy(block, "abcd", 4);
    {
        CPicMemFile stream(block, 4);
        EXPECT_FALSE(stream.bFreeOnClose);
        EXPECT_EQ(stream.GetC(), 'a');
        ASSERT_TRUE(stream.Seek(0, 2));
        // Growing past the caller's block moves the data into a block of the stream's own.
        EXPECT_EQ(stream.Write("efgh", 1, 4), 4u);
        EXPECT_NE(stream.pBuffer, block);
        // The flag flips together with the buffer: once the data has moved, the new block is the
        // stream's to free.
        EXPECT_TRUE(stream.bFreeOnClose);
        stream.Seek(0, 0);
        char all[8];
        EXPECT_EQ(stream.Read(all, 1, 8), 8u);
        EXPECT_EQ(std::memcmp(all, "abcdefgh", 8), 0);
        EXPECT_TRUE(stream.Close());
    }
    // The writes after the move went to the new block, so the old one still holds its four bytes.
    EXPECT_EQ(std::memcmp(block, "abcd", 4), 0);
    std::free(block);
}

TEST(CPicMemFileTest, DetachedBlockStaysWithTheOwner)
{
    std::uint8_t* detached = nullptr;
    {
        CPicMemFile stream;
        stream.Open();
        stream.Write("xyz", 1, 3);
        // The pointer is taken after the last write, because a write that grows the buffer may
        // replace it.
        detached = stream.pBuffer;
        // Clearing the flag before the destructor runs hands the block to the caller, who must
        // release it with std::free.
        stream.bFreeOnClose = false;
    }
    EXPECT_EQ(std::memcmp(detached, "xyz", 3), 0);
    std::free(detached);
}

TEST(CPicMemFileTest, WithoutBlock)
{
    // Without Open or a caller's block, reads, writes and seeks fail, and Tell, Size and Error
    // give -1. Close still reports success.
    CPicMemFile stream;
    std::uint8_t byte = 1;
    EXPECT_EQ(stream.Read(&byte, 1, 1), 0u);
    EXPECT_EQ(stream.Write(&byte, 1, 1), 0u);
    EXPECT_FALSE(stream.PutC(1));
    EXPECT_FALSE(stream.Seek(0, 0));
    EXPECT_EQ(stream.Tell(), -1);
    EXPECT_EQ(stream.Size(), -1);
    EXPECT_FALSE(stream.Flush());
    EXPECT_TRUE(stream.Eof());
    EXPECT_EQ(stream.Error(), -1);
    EXPECT_EQ(stream.GetC(), -1);
    EXPECT_TRUE(stream.Close());
}

TEST(CPicMemFileTest, PutCAndBasePutC)
{
    CPicMemFile stream;
    stream.Open();
    CPicFile& base = stream;
    EXPECT_TRUE(base.PutC(0x41));
    // The qualified name bypasses virtual dispatch and runs the base class's own PutC, which must
    // append at the same position as the override.
    EXPECT_TRUE(stream.CPicFile::PutC(0x42));
    EXPECT_EQ(stream.Size(), 2);
    stream.Seek(0, 0);
    EXPECT_EQ(stream.GetC(), 0x41);
    EXPECT_EQ(stream.GetC(), 0x42);
    EXPECT_EQ(stream.GetC(), -1);
}

TEST(CPicIOFileTest, WrapsAndLeavesTheCallersStreamOpen)
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    {
        CPicIOFile stream(file);
        EXPECT_FALSE(stream.bCloseStream);
        EXPECT_EQ(stream.Write("hello", 1, 5), 5u);
        EXPECT_TRUE(stream.PutC('!'));
        EXPECT_TRUE(stream.Flush());
        // Size must not disturb the position: Tell still gives 6 afterwards.
        EXPECT_EQ(stream.Size(), 6);
        EXPECT_EQ(stream.Tell(), 6);
        EXPECT_TRUE(stream.Seek(0, 0));
        char text[6];
        // The result counts items, not bytes: three items of two bytes cover all six characters.
        EXPECT_EQ(stream.Read(text, 2, 3), 3u);
        EXPECT_EQ(std::memcmp(text, "hello!", 6), 0);
        // stdio raises its end flag only when a read runs past the end, so this failing GetC has
        // to come before the Eof check.
        EXPECT_EQ(stream.GetC(), -1);
        EXPECT_TRUE(stream.Eof());
        EXPECT_EQ(stream.Error(), 0);
        EXPECT_TRUE(stream.Close());
        // With bCloseStream false, Close succeeds but neither closes the file nor clears the
        // pointer.
        EXPECT_EQ(stream.pStream, file);
    }
    // Still open after Close and destruction.
    EXPECT_EQ(std::fseek(file, 0, SEEK_SET), 0);
    EXPECT_EQ(std::fgetc(file), 'h');
    std::fclose(file);
}

TEST(CPicIOFileTest, WithoutStream)
{
    CPicIOFile stream;
    // Ownership defaults to true here, while wrapping a caller's FILE sets it to false.
    EXPECT_TRUE(stream.bCloseStream);
    std::uint8_t byte = 0;
    EXPECT_TRUE(stream.Close());
    EXPECT_EQ(stream.Read(&byte, 1, 1), 0u);
    EXPECT_EQ(stream.Write(&byte, 1, 1), 0u);
    EXPECT_FALSE(stream.Seek(0, 0));
    // Tell gives 0 without a stream, where the memory stream gives -1, so it cannot tell a missing
    // stream from the start of a file.
    EXPECT_EQ(stream.Tell(), 0);
    EXPECT_EQ(stream.Size(), -1);
    EXPECT_FALSE(stream.Flush());
    EXPECT_TRUE(stream.Eof());
    EXPECT_EQ(stream.Error(), -1);
    EXPECT_FALSE(stream.PutC(1));
    EXPECT_EQ(stream.GetC(), -1);
}

} // namespace
