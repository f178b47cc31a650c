// The section container: sizes and positions, typed values, write/read round trips, damage.
#include "CodecTestSupport.h"
#include "PictureLib/io/CCustomFileStructure.h"
#include "PictureLib/io/CPicMemFile.h"
#include "PictureLib/support/PictureLibLimits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using jorv::test::codectest::le32;

// The vector dies on return, so the leaf depends on SetData having copied the bytes.
CSection makeLeaf(int id, std::vector<std::uint8_t> bytes)
{
    CSection leaf;
    leaf.SetData(id, bytes.data(), static_cast<unsigned>(bytes.size()));
    return leaf;
}

// An int is stored in five bytes, its four plus a trailing zero. TypedExtract below shows that
// five bytes read back as an int and two do not.
CSection intLeaf(int id, std::int32_t value)
{
    std::vector<std::uint8_t> bytes(5, 0);
    std::memcpy(bytes.data(), &value, 4);
    return makeLeaf(id, bytes);
}

// Serialises a node to bytes for comparison. The total size is asked for before writing, so sizes
// and positions are settled first. A base above 0 leaves that many bytes in front of the node, and
// they are part of the result.
std::vector<std::uint8_t> written(CCustomFileStructure& node, unsigned base = 0)
{
    CPicMemFile stream;
    stream.Open();
    node.GetTotalSizeInBytes();
    node.WriteToFile(&stream, node.GetTotalSizeInBytes(), base);
    return std::vector<std::uint8_t>(stream.pBuffer, stream.pBuffer + stream.Size());
}

TEST(CCustomFileStructureTest, EmptyNode)
{
    CCustomFileStructure node;
    EXPECT_EQ(node.GetDataInfo().m_iTypeName, 2);
    // A node without children is just its descriptor: four 32-bit fields, with the id at offset 0,
    // size at 4, position at 8 and kind at 12. Kind 2 marks a node.
    EXPECT_EQ(node.GetTotalSizeInBytes(), 16u);
    EXPECT_EQ(node.GetComponents(), 0);
    const auto bytes = written(node);
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(le32(bytes, 4), 16u);
    EXPECT_EQ(le32(bytes, 12), 2u);

    CPicMemFile stream(const_cast<std::uint8_t*>(bytes.data()), 16);
    CCustomFileStructure back;
    EXPECT_EQ(back.ReadFromFile(&stream, 16, 0), 16u);
    EXPECT_EQ(back.GetComponents(), 0);
    EXPECT_EQ(back.GetDataInfo().m_iTypeName, 2);
}

TEST(CCustomFileStructureTest, SizesAndPositions)
{
    CCustomFileStructure node(999);
    CSection a = makeLeaf(1, {1, 2, 3, 4, 5});
    CSection b = makeLeaf(2, {6, 7, 8, 9, 10});
    CSection c = makeLeaf(3, {11, 12});
    node.Add(&a);
    node.Add(&b);
    node.Add(&c);
    // 16 for the node, then a 16-byte descriptor plus data for each child: 16 + 21 + 21 + 18 = 76.
    // Each position is the sum of what comes before it, hence 16, 37 and 58.
    EXPECT_EQ(node.GetTotalSizeInBytes(), 76u);
    // Add also records the position in the section passed in, not just in the node's own copy.
    EXPECT_EQ(a.GetDataInfo().m_uiPosition, 16u);
    EXPECT_EQ(b.GetDataInfo().m_uiPosition, 37u);
    EXPECT_EQ(c.GetDataInfo().m_uiPosition, 58u);
    EXPECT_EQ(node.Extract(2)->GetDataInfo().m_uiPosition, 37u);
    EXPECT_EQ(node.GetComponents(), 3);
    // A leaf counts itself as one component.
    EXPECT_EQ(a.GetComponents(), 1);
    EXPECT_EQ(c.GetTotalSizeInBytes(), 18u);
}

TEST(CCustomFileStructureTest, FileOrderIsAddOrder)
{
    CCustomFileStructure node;
    // The ids are out of order on purpose. Each leaf also dies at the end of its turn, so the node
    // has to hold copies.
    for (int id : {3, 1, 2}) {
        CSection leaf = makeLeaf(id, {std::uint8_t(id)});
        node.Add(&leaf);
    }
    const auto bytes = written(node);
    ASSERT_EQ(bytes.size(), 16u + 3 * 17);
    // Each child takes 17 bytes, so the id fields that open the descriptors lie at 16, 33 and 50.
    EXPECT_EQ(le32(bytes, 16), 3u);
    EXPECT_EQ(le32(bytes, 33), 1u);
    EXPECT_EQ(le32(bytes, 50), 2u);

    CPicMemFile stream(const_cast<std::uint8_t*>(bytes.data()),
                       static_cast<std::uint32_t>(bytes.size()));
    CCustomFileStructure back;
    EXPECT_EQ(back.ReadFromFile(&stream, static_cast<unsigned>(bytes.size()), 0), bytes.size());
    std::vector<int> keys;
    // The map walks by id, not by file order, so file order cannot be taken from iterating it.
    for (const auto& [id, child] : back.m_mapData) {
        keys.push_back(id);
        EXPECT_EQ(child->m_pcData[0], id);
    }
    EXPECT_EQ(keys, (std::vector<int>{1, 2, 3}));
}

TEST(CCustomFileStructureTest, RoundTripIsByteExactWithNestingAndBase)
{
    CCustomFileStructure outer(999);
    CSection first = intLeaf(7, 123456);
    outer.Add(&first);
    CCustomFileStructure inner(50);
    CSection deep = makeLeaf(1, {9, 8, 7});
    CSection flag = makeLeaf(2, {1, 0});
    inner.Add(&deep);
    inner.Add(&flag);
    // Added only after it is filled: outer takes a copy, so later additions to inner would not
    // reach it.
    outer.Add(&inner);
    // A leaf without data is a bare descriptor and must survive the round trip too.
    CSection last = makeLeaf(4, {});
    outer.Add(&last);

    // Nested children are positioned relative to the nested node.
    auto* nested = dynamic_cast<CCustomFileStructure*>(outer.Extract(50));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->Extract(1)->GetDataInfo().m_uiPosition, 16u);
    // 16 for the nested node's descriptor plus 16 + 3 for its first child.
    EXPECT_EQ(nested->Extract(2)->GetDataInfo().m_uiPosition, 35u);

    const unsigned base = 100;
    const auto bytes = written(outer, base);
    const unsigned total = outer.GetTotalSizeInBytes();
    ASSERT_EQ(bytes.size(), base + total);

    CPicMemFile stream(const_cast<std::uint8_t*>(bytes.data()),
                       static_cast<std::uint32_t>(bytes.size()));
    CCustomFileStructure back;
    EXPECT_EQ(back.ReadFromFile(&stream, total, base), total);
    EXPECT_EQ(back.GetDataInfo().m_iID, 999);
    int value = 0;
    EXPECT_EQ(back.Extract(7)->Extract(7, value), 123456);
    EXPECT_EQ(value, 123456);
    // Writing the read-back tree again compares every descriptor as well as the data. The ids 7,
    // 50, 4 are unsorted, so this also proves that reading keeps the file order.
    EXPECT_EQ(written(back, base), bytes);
}

TEST(CCustomFileStructureTest, TypedExtract)
{
    CSection five = intLeaf(3, -2);
    int i = 77;
    EXPECT_EQ(five.Extract(3, i), -2);
    EXPECT_EQ(i, -2);
    // 77 is put back as a marker: a wrong id must return 0 and leave the variable untouched.
    i = 77;
    EXPECT_EQ(five.Extract(4, i), 0);
    EXPECT_EQ(i, 77);

    float f = 0;
    CSection floatLeaf;
    const float stored = 1.5f;
    std::uint8_t bytes[5] = {};
    std::memcpy(bytes, &stored, 4);
    floatLeaf.SetData(9, bytes, 5);
    std::int32_t bits = 0;
    std::memcpy(&bits, &stored, 4);
    // The return value is the stored bit pattern as an integer, not the float converted; the float
    // itself arrives through the reference.
    EXPECT_EQ(floatLeaf.Extract(9, f), bits);
    EXPECT_EQ(f, 1.5f);

    // Two bytes fit a one-byte value plus its trailing byte, so the int read fails while bool and
    // signed char succeed. 200 lies above 127 to show the difference: the return value stays 200,
    // the signed char becomes -56.
    CSection two = makeLeaf(3, {200, 0});
    i = 77;
    EXPECT_EQ(two.Extract(3, i), 0);
    EXPECT_EQ(i, 77);
    bool b = false;
    EXPECT_EQ(two.Extract(3, b), 200);
    signed char c = 0;
    EXPECT_EQ(two.Extract(3, c), 200);
    EXPECT_EQ(c, static_cast<signed char>(200));
}

TEST(CCustomFileStructureTest, LeafInterface)
{
    CSection leaf = makeLeaf(5, {1, 2});
    // The untyped Extract of a leaf ignores the id and returns the leaf itself; only the typed one
    // compares ids.
    EXPECT_EQ(leaf.Extract(12345), &leaf);
    int id = 0;
    unsigned size = 0, position = 9;
    // A null buffer asks for the description alone. Position starts at 9 to prove that it is
    // overwritten with 0.
    EXPECT_EQ(leaf.GetData(id, nullptr, size, &position), 1);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(leaf.SetTotalSizeInBytes(), 0);
    auto clone = leaf.Clone();
    EXPECT_EQ(clone->m_pcData[1], 2);
    EXPECT_NE(clone->m_pcData.get(), leaf.m_pcData.get());
    // On a leaf, Remove ignores the id as well and empties the leaf itself.
    EXPECT_EQ(leaf.Remove(99), 1);
    EXPECT_EQ(leaf.GetDataInfo().m_iTypeName, 0);
    EXPECT_EQ(leaf.m_pcData, nullptr);
    CSection other = makeLeaf(6, {3});
    // Adding to a leaf does not nest: the leaf takes over the other's id and data.
    leaf.Add(&other);
    EXPECT_EQ(leaf.GetDataInfo().m_iID, 6);
    EXPECT_EQ(leaf.m_pcData[0], 3);
}

TEST(CCustomFileStructureTest, SetDataWithoutBytesWritesZeros)
{
    CSection leaf;
    // The size is kept though there is no buffer, so the writer has to fill the four announced
    // bytes with zeros to keep later positions right.
    leaf.SetData(1, nullptr, 4);
    EXPECT_EQ(leaf.m_pcData, nullptr);
    CCustomFileStructure node;
    node.Add(&leaf);
    const auto bytes = written(node);
    ASSERT_EQ(bytes.size(), 16u + 20u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()),
              std::vector<std::uint8_t>(4, 0));
}

TEST(CCustomFileStructureTest, DuplicateIdKeepsFirstAndMissingIds)
{
    CCustomFileStructure node;
    CSection first = makeLeaf(1, {1});
    CSection second = makeLeaf(1, {2, 2});
    node.Add(&first);
    node.Add(&second);
    EXPECT_EQ(node.GetComponents(), 1);
    EXPECT_EQ(node.Extract(1)->m_pcData[0], 1);
    // 16 + 17 for the first leaf. Had the two-byte second leaf replaced it, the total would be 34.
    EXPECT_EQ(node.GetTotalSizeInBytes(), 33u);
    EXPECT_EQ(node.Extract(2), nullptr);
    // Removing an id that is not there still returns 1, so the result does not tell whether
    // anything was removed.
    EXPECT_EQ(node.Remove(2), 1);
    EXPECT_EQ(node.GetComponents(), 1);
}

TEST(CCustomFileStructureTest, CopyIsDeep)
{
    CCustomFileStructure source(1);
    CCustomFileStructure inner(2);
    CSection leaf = makeLeaf(3, {5});
    inner.Add(&leaf);
    source.Add(&inner);
    CCustomFileStructure copy(source);
    auto* copiedInner = dynamic_cast<CCustomFileStructure*>(copy.Extract(2));
    ASSERT_NE(copiedInner, nullptr);
    // Changes a byte two levels down, which a copy sharing its nested nodes would pass on to the
    // source.
    copiedInner->Extract(3)->m_pcData[0] = 99;
    auto* sourceInner = dynamic_cast<CCustomFileStructure*>(source.Extract(2));
    EXPECT_EQ(sourceInner->Extract(3)->m_pcData[0], 5);
    CCustomFileStructure assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetDataInfo().m_iID, 1);
    EXPECT_EQ(assigned.GetTotalSizeInBytes(), source.GetTotalSizeInBytes());
    // Self-assignment keeps the components (through a reference, as a real aliasing call would).
    CCustomFileStructure& alias = assigned;
    assigned = alias;
    EXPECT_EQ(assigned.GetComponents(), 1);
    // Comes last because it empties the source, which the comparisons above still need.
    EXPECT_EQ(source.Deallocate(), 1);
    EXPECT_EQ(source.GetComponents(), 0);
    EXPECT_EQ(source.GetDataInfo().m_iTypeName, 0);
}

TEST(CCustomFileStructureTest, RemoveThenWriteIsContiguous)
{
    CCustomFileStructure node;
    for (int id : {1, 2, 3}) {
        CSection leaf = makeLeaf(id, {std::uint8_t(id), std::uint8_t(id)});
        node.Add(&leaf);
    }
    const auto full = written(node);
    EXPECT_EQ(written(node), full); // writing again changes nothing
    // The earlier writes have already given child 3 position 52. Removing child 2 must move it to
    // 34, or the file would keep an 18-byte gap that the reader rejects.
    node.Remove(2);
    const auto bytes = written(node);
    ASSERT_EQ(bytes.size(), 16u + 2 * 18);
    EXPECT_EQ(le32(bytes, 4), 52u);
    EXPECT_EQ(le32(bytes, 16 + 18), 3u); // child 3 moved up behind child 1
    EXPECT_EQ(le32(bytes, 16 + 18 + 8), 34u);
    CPicMemFile stream(const_cast<std::uint8_t*>(bytes.data()),
                       static_cast<std::uint32_t>(bytes.size()));
    CCustomFileStructure back;
    EXPECT_EQ(back.ReadFromFile(&stream, 52, 0), 52u);
    EXPECT_EQ(back.GetComponents(), 2);
    ASSERT_NE(back.Extract(3), nullptr);
}

// Bytes of a container with one 5-byte leaf, to be damaged by the tests below.
std::vector<std::uint8_t> oneLeafContainer()
{
    CCustomFileStructure node(1);
    CSection leaf = intLeaf(8, 42);
    node.Add(&leaf);
    return written(node);
}

// Takes the bytes by value because the stream wants a writable pointer. The announced size is
// separate from the real length, so a test can make the two disagree.
unsigned readBack(std::vector<std::uint8_t> bytes, unsigned size, CCustomFileStructure& back)
{
    CPicMemFile stream(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return back.ReadFromFile(&stream, size, 0);
}

// Stores the low byte first, whatever the machine's own byte order.
void putLE32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

TEST(CCustomFileStructureTest, DamagedContainersStopCleanly)
{
    const auto good = oneLeafContainer();
    ASSERT_EQ(good.size(), 37u);
    struct Case {
        const char* what;
        std::size_t truncateTo; // 0 = keep length
        std::size_t field;      // offset of a field to overwrite, 0 = none
        std::uint32_t value;
    };
    // The leaf's descriptor starts at 16, so its size, position and kind fields lie at 16 + 4, 16
    // + 8 and 16 + 12. Zero can mean "none" because no case touches the node's id at offset 0.
    const Case cases[] = {
        {"truncated data", 30, 0, 0},
        {"truncated descriptor", 24, 0, 0},
        {"leaf size beyond container", 0, 16 + 4, 1000},
        {"huge leaf size", 0, 16 + 4, 0xFFFFFFF0u},
        {"unknown kind", 0, 16 + 12, 7},
        {"gap in positions", 0, 16 + 8, 20},
        {"child pointing back at its node", 0, 16 + 8, 0},
    };
    for (const Case& c : cases) {
        auto bytes = good;
        if (c.truncateTo)
            bytes.resize(c.truncateTo);
        if (c.field)
            putLE32(bytes, c.field, c.value);
        CCustomFileStructure back;
        const unsigned read = readBack(bytes, 37, back);
        // A count below the announced size is how the reader reports damage; the damaged leaf must
        // not be kept either.
        EXPECT_LT(read, 37u) << c.what;
        EXPECT_EQ(back.Extract(8), nullptr) << c.what;
    }
    // Size announced larger than the data: the good child is kept, the count tells the caller.
    CCustomFileStructure back;
    EXPECT_EQ(readBack(good, 500, back), 37u);
    EXPECT_NE(back.Extract(8), nullptr);
}

TEST(CCustomFileStructureTest, SelfNestedContainerFailsCleanly)
{
    // A node whose only child is a node descriptor claiming the same place and size over and
    // over: without the position check and the depth cap this would recurse without end.
    std::vector<std::uint8_t> bytes(16 * 40, 0);
    // Each level claims all the bytes left, 640, 624 and so on down to 16, and sits 16 into its
    // parent. Sizes and positions therefore agree, and only the depth cap can stop the read. The
    // chain must stay longer than that cap for the test to mean anything.
    for (int level = 0; level < 40; ++level) {
        const std::size_t at = std::size_t(level) * 16;
        putLE32(bytes, at, static_cast<std::uint32_t>(level));
        putLE32(bytes, at + 4, static_cast<std::uint32_t>(bytes.size() - at));
        putLE32(bytes, at + 8, level == 0 ? 0 : 16);
        putLE32(bytes, at + 12, 2);
    }
    CCustomFileStructure back;
    const unsigned read = readBack(bytes, static_cast<unsigned>(bytes.size()), back);
    EXPECT_LT(read, bytes.size());
    // Nothing of the branch that passed the cap is kept, and the read stopped.
    int depth = 0;
    CSection* node = &back;
    // Each level's id is its number, so asking for depth + 1 follows the chain down. The cast
    // holds because all descriptors have kind 2.
    while (auto* next = dynamic_cast<CCustomFileStructure*>(node)->Extract(depth + 1)) {
        node = next;
        ++depth;
    }
    EXPECT_LT(depth, picturelib::kMaxSectionNestingDepth);

    // A child at position 0 re-reads its parent's own descriptor.
    auto loop = bytes;
    putLE32(loop, 16 + 8, 0);
    CCustomFileStructure again;
    EXPECT_LT(readBack(loop, static_cast<unsigned>(loop.size()), again), loop.size());
}

TEST(CCustomFileStructureTest, SetTotalSizeAndGetDataInfo)
{
    CCustomFileStructure node(4);
    // Two overloads: with an argument it stores the size, without one it returns 0.
    node.SetTotalSizeInBytes(123u);
    EXPECT_EQ(node.GetDataInfo().m_uiSize, 123u);
    EXPECT_EQ(node.SetTotalSizeInBytes(), 0);
    tagSectionDataInfo info{9, 1, 2, 2};
    // Replaces the whole descriptor, including the id 4 given at construction.
    EXPECT_EQ(node.SetDataInfo(info), 1);
    EXPECT_EQ(node.GetDataInfo().m_iID, 9);
}

} // namespace
