/*
 * Checks the reuse of ids and the ranges, seeding and alphabet of the random helpers. Returned ids
 * wait in a queue that is served before the counter moves on. Random results can't be compared
 * with fixed values, so the tests check bounds and draw often enough that missing a value is
 * practically impossible. Seeding changes state shared by the static helpers, so each draw that
 * must repeat seeds first.
 */
#include "foundation/runtime/IDPool.h"
#include "foundation/runtime/RandomUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>

namespace
{

using Brannock::Engine::Utilities::IDPool;
using Brannock::Engine::Utilities::RandomUtils;

TEST(IDPool, NewIdsCountUpAndReturnedIdsComeBackOldestFirst)
{
    IDPool pool;
    std::vector<int> ids;
    for (int i = 0; i < 3; ++i)
    {
        ids.push_back(pool.Take());
    }
    // Ids start at 1. Returning 2 and then 1 gives them back in that order, and the counter goes
    // on with 4 once both are used.
    pool.Return(2);
    pool.Return(1);
    for (int i = 0; i < 3; ++i)
    {
        ids.push_back(pool.Take());
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 2, 1, 4}));
    pool.Return(99); // not checked: a foreign id is handed out as well
    pool.Return(99);
    EXPECT_EQ(pool.Take(), 99);
    EXPECT_EQ(pool.Take(), 99);
    // The foreign id leaves the counter alone, so the next new id follows 4.
    EXPECT_EQ(pool.Take(), 5);
}

TEST(RandomUtils, IntegerDrawsCoverTheInclusiveRangeWithoutOverflow)
{
    struct Case
    {
        int Min;
        int Max;
    };
    // The ranges at the int limits would overflow if the upper bound were made exclusive by adding
    // 1.
    for (const auto& c : {Case{3, 3}, Case{0, 1}, Case{-2, 2}, Case{INT_MAX - 1, INT_MAX}, Case{INT_MIN, INT_MIN + 1}})
    {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i)
        {
            const int n = RandomUtils::GetRandomNumber(c.Min, c.Max);
            ASSERT_GE(n, c.Min);
            ASSERT_LE(n, c.Max);
            seen.insert(n);
        }
        // With at most five values in a range, 400 draws practically always reach each one, so
        // both ends are shown to be included.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.Max - c.Min + 1)) << c.Min << ".." << c.Max;
    }
    // This range holds 2^32 values, more than an int can count, so it only has to be drawn without
    // an exception.
    EXPECT_NO_THROW((void)RandomUtils::GetRandomNumber(INT_MIN, INT_MAX));
    // An upper bound one below the lower one is let through and gives the lower bound; a gap of
    // two throws.
    EXPECT_EQ(RandomUtils::GetRandomNumber(5, 4), 5);
    EXPECT_THROW((void)RandomUtils::GetRandomNumber(5, 3), std::out_of_range);

    for (int i = 0; i < 100; ++i)
    {
        // Unlike the integer form, the float form leaves out the upper bound.
        const float f = RandomUtils::GetRandomNumber(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LT(f, 2.5f);
    }
}

TEST(RandomUtils, SeedRepeatsNumbersButNotKeys)
{
    // Seeds before drawing, so each call starts from the same state and its eight numbers must
    // repeat.
    const auto draw = []()
    {
        RandomUtils::Seed(7);
        std::vector<int> numbers;
        for (int i = 0; i < 8; ++i)
        {
            numbers.push_back(RandomUtils::GetRandomNumber(0, 1000000));
        }
        return std::pair{numbers, RandomUtils::GenerateRandomString(32)};
    };
    const auto first = draw();
    const auto second = draw();
    EXPECT_EQ(first.first, second.first);
    // The key comes from the secure generator, not from the seeded one.
    EXPECT_NE(first.second, second.second);
}

TEST(RandomUtils, RandomStringsUseTheAlphabet)
{
    // A length of zero or less gives an empty string instead of an error.
    EXPECT_EQ(RandomUtils::GenerateRandomString(0), "");
    EXPECT_EQ(RandomUtils::GenerateRandomString(-3), "");
    const std::string alphabet = RandomUtils::Alphabet;
    std::set<char> seen;
    for (int i = 0; i < 50; ++i)
    {
        const auto key = RandomUtils::GenerateRandomString(32);
        ASSERT_EQ(key.size(), 32u);
        ASSERT_EQ(key.find_first_not_of(alphabet), std::string::npos) << key;
        seen.insert(key.begin(), key.end());
    }
    EXPECT_EQ(seen.size(), alphabet.size()); // 1600 draws reach all 36 characters

    enum class Kind
    {
        A,
        B
    };
    const std::array values{Kind::A, Kind::B};
    // The candidates are passed in as a list, and the result must be one of them.
    const auto kind = RandomUtils::GetRandomEnum<Kind>(values);
    EXPECT_TRUE(kind == Kind::A || kind == Kind::B);
}

} // namespace
