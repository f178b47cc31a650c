// The dense integer-keyed dictionary operations that renumber the album's pages.
#include "QUBArchiving/InsertOperations.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using Dict = std::map<int, std::string>;

// Applies insert, remove and move operations to maps with integer keys and compares the values,
// read in key order, with an expected string. The parameterised suites each start from a fresh map
// of 0 to 3 holding A to D and hand the result to a helper that also checks the keys for gaps. The
// remaining tests cover refused indexes, sparse keys and values that can only be moved.
Dict abcd()
{
    return {{0, "A"}, {1, "B"}, {2, "C"}, {3, "D"}};
}

// A std::map iterates in ascending key order, so the nth entry must carry key n. A gap is reported
// without stopping the loop: keys 0 and 2 fail at the second entry, where 1 is expected, and the
// string is still completed.
std::string joined(const Dict& dict)
{
    std::string out;
    int expected = 0;
    for (const auto& [key, value] : dict) {
        EXPECT_EQ(key, expected++) << "keys must stay 0 to n - 1";
        out += value;
    }
    return out;
}

// Shared by three suites. The insert and remove tests read only a and leave b at 0; the move test
// passes both.
struct Case {
    const char* name;
    int a;
    int b;
    const char* expected;
};

class InsertAt : public ::testing::TestWithParam<Case> {};
TEST_P(InsertAt, MovesLaterEntriesUp)
{
    Dict dict = abcd();
    EXPECT_TRUE(archiving::insertops::insertAt(dict, GetParam().a, std::string("X")));
    EXPECT_EQ(joined(dict), GetParam().expected);
}
// Index 4 equals the size of the map and is still valid: it appends.
INSTANTIATE_TEST_SUITE_P(InsertOperations, InsertAt,
                         ::testing::Values(Case{"middle", 2, 0, "ABXCD"},
                                           Case{"append", 4, 0, "ABCDX"},
                                           Case{"front", 0, 0, "XABCD"}),
                         [](const auto& info) { return std::string(info.param.name); });

class RemoveAt : public ::testing::TestWithParam<Case> {};
TEST_P(RemoveAt, MovesLaterEntriesDown)
{
    Dict dict = abcd();
    EXPECT_TRUE(archiving::insertops::removeAt(dict, GetParam().a));
    EXPECT_EQ(joined(dict), GetParam().expected);
}
// Removing key 1 brings C from 2 down to 1 and D from 3 down to 2.
INSTANTIATE_TEST_SUITE_P(InsertOperations, RemoveAt,
                         ::testing::Values(Case{"second", 1, 0, "ACD"}, Case{"last", 3, 0, "ABC"},
                                           Case{"first", 0, 0, "BCD"}),
                         [](const auto& info) { return std::string(info.param.name); });

class ChangeKey : public ::testing::TestWithParam<Case> {};
TEST_P(ChangeKey, MovesOneEntryAndShiftsTheOnesBetween)
{
    Dict dict = abcd();
    EXPECT_TRUE(archiving::insertops::insertAtChangeKeyTillIndex(dict, GetParam().a, GetParam().b));
    EXPECT_EQ(joined(dict), GetParam().expected);
}
// The first index is the destination and the second the source. In "forward", 1 and 3 take D from
// key 3 to key 1, and B and C each move up by one; in "backward", B goes to key 3 and C and D move
// down.
INSTANTIATE_TEST_SUITE_P(InsertOperations, ChangeKey,
                         ::testing::Values(Case{"forward", 1, 3, "ADBC"},
                                           Case{"backward", 3, 1, "ACDB"},
                                           Case{"same", 2, 2, "ABCD"},
                                           Case{"toFront", 0, 3, "DABC"},
                                           Case{"toEnd", 3, 0, "BCDA"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InsertOperations, InvalidIndexesChangeNothing)
{
    Dict dict = abcd();
    // The map has four entries, so 4 would append, while 5 would leave a gap at 4.
    EXPECT_FALSE(archiving::insertops::insertAt(dict, 5, std::string("X")));
    EXPECT_FALSE(archiving::insertops::insertAt(dict, -1, std::string("X")));
    EXPECT_FALSE(archiving::insertops::removeAt(dict, 4));
    EXPECT_FALSE(archiving::insertops::removeAt(dict, -1));
    EXPECT_FALSE(archiving::insertops::insertAtChangeKeyTillIndex(dict, 4, 1));
    EXPECT_FALSE(archiving::insertops::insertAtChangeKeyTillIndex(dict, 1, -1));
    EXPECT_EQ(joined(dict), "ABCD");

    Dict empty;
    EXPECT_FALSE(archiving::insertops::removeAt(empty, 0));
    // Index 0 of an empty map names nothing to remove, yet it is a valid place to append.
    EXPECT_TRUE(archiving::insertops::insertAt(empty, 0, std::string("A")));
    EXPECT_EQ(joined(empty), "A");
}

TEST(InsertOperations, SparseKeysAreLeftAlone)
{
    // Key 1 is missing, so even removing the existing key 0 is refused.
    Dict sparse{{0, "A"}, {2, "C"}};
    EXPECT_FALSE(archiving::insertops::insertAt(sparse, 1, std::string("X")));
    EXPECT_FALSE(archiving::insertops::removeAt(sparse, 0));
    EXPECT_FALSE(archiving::insertops::insertAtChangeKeyTillIndex(sparse, 0, 1));
    EXPECT_EQ(sparse, (Dict{{0, "A"}, {2, "C"}}));
}

TEST(InsertOperations, WorksWithOwningValues)
{
    // A unique_ptr cannot be copied, so this compiles only if the operations move their values.
    // The values go from 0 1 2 3 to 3 0 1 2, then 3 1 2 after the removal, then 3 9 1 2.
    std::map<int, std::unique_ptr<int>> dict;
    for (int i = 0; i < 4; ++i)
        dict[i] = std::make_unique<int>(i);
    ASSERT_TRUE(archiving::insertops::insertAtChangeKeyTillIndex(dict, 0, 3));
    ASSERT_TRUE(archiving::insertops::removeAt(dict, 1));
    ASSERT_TRUE(archiving::insertops::insertAt(dict, 1, std::make_unique<int>(9)));
    ASSERT_EQ(dict.size(), 4u);
    const int expected[] = {3, 9, 1, 2};
    for (int i = 0; i < 4; ++i) {
        // Stops before the dereference if a shift left a null pointer behind.
        ASSERT_TRUE(dict.at(i));
        EXPECT_EQ(*dict.at(i), expected[i]);
    }
}

} // namespace
