/*
 * Checks attribute entries (a type with three 32-bit values) and the ordered bag that holds one
 * entry per type. The entry tests pin arithmetic at its edges, equality and hashing. The bag tests
 * cover reading and writing the text form type_v1_v2_v3 joined by "|", independence from the
 * entries and bags passed in, and the order of entries after each operation. Many expectations
 * compare the text form, because it shows values and order together.
 */
#include "foundation/attributes/PropertyDictionary.h"

#include <gtest/gtest.h>

#include <limits>
#include <unordered_set>

namespace
{

using namespace Brannock::Engine::Utilities;
using MA = MagicAttribute;
using Values = MagicAttributeData::ValueArray;

constexpr std::int32_t IntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t IntMin = std::numeric_limits<std::int32_t>::min();

// Flattens a bag in stored order, so comparing two dumps also compares the order. Types become
// plain numbers because some, such as 777, have no symbol.
std::vector<std::pair<std::int32_t, Values>> Dump(const PropertyDictionary& bag)
{
    std::vector<std::pair<std::int32_t, Values>> out;
    for (const MagicAttributeData& e : bag.Entries())
    {
        out.emplace_back(static_cast<std::int32_t>(e.Type), e.Values);
    }
    return out;
}

TEST(MagicAttributeDataTest, NewEntryIsUndefinedWithZeros)
{
    const MagicAttributeData entry;
    EXPECT_EQ(entry.Type, MA::magic_undefined);
    EXPECT_EQ(entry.Values, (Values{0, 0, 0}));
    EXPECT_EQ(MagicAttributeData(MA::magic_maxhp, 5, 0, -2).ToString(), "{5, 0, -2}");
}

TEST(MagicAttributeDataTest, ArithmeticOfTwoEntries)
{
    const MagicAttributeData a(MA::magic_hit, 7, 7, 7);
    const MagicAttributeData b(MA::magic_hit, 0, 2, -1);
    // The operators on two entries return an optional, hence the arrow; it is filled here because
    // both types are magic_hit.
    EXPECT_EQ((a + b)->Values, (Values{7, 9, 6}));
    EXPECT_EQ((a - b)->Values, (Values{7, 5, 8}));
    EXPECT_EQ((a * b)->Values, (Values{0, 14, -7}));
    // 7 / 0 gives 0 instead of failing, 7 / 2 is cut to 3, and 7 / -1 is -7.
    EXPECT_EQ((a / b)->Values, (Values{0, 3, -7}));
    EXPECT_EQ((a + b)->Type, MA::magic_hit);

    // Wrapping 32-bit arithmetic, and the one overflowing quotient.
    const MagicAttributeData big(MA::magic_hit, IntMax, IntMin, IntMin);
    const MagicAttributeData step(MA::magic_hit, 1, -1, -1);
    // IntMax + 1 wraps to IntMin, and IntMin - 1 wraps to IntMax. Plain signed overflow is
    // undefined in C++, so the operators must not rely on it.
    EXPECT_EQ((big + step)->Values, (Values{IntMin, IntMax, IntMax}));
    // IntMin / -1 would be 2147483648, one more than IntMax, and the expected result is IntMin
    // again.
    EXPECT_EQ((big / step)->Values, (Values{IntMax, IntMin, IntMin}));

    const MagicAttributeData other(MA::magic_dodge, 7, 7, 7);
    // Entries of different types do not combine; the result is empty, not an entry of either type.
    EXPECT_FALSE((a + other).has_value());
    EXPECT_FALSE((a - other).has_value());
    EXPECT_FALSE((a * other).has_value());
    EXPECT_FALSE((a / other).has_value());
}

TEST(MagicAttributeDataTest, ArithmeticWithANumber)
{
    const MagicAttributeData a(MA::magic_hit, 7, -7, 9);
    EXPECT_EQ((a * 3).Values, (Values{21, -21, 27}));
    // Division cuts toward zero, so -7 / 2 is -3 and not -4.
    EXPECT_EQ((a / 2).Values, (Values{3, -3, 4}));
    // As with two entries, a zero divisor gives zeros for every value.
    EXPECT_EQ((a / 0).Values, (Values{0, 0, 0}));
    EXPECT_EQ((a * -1).Type, MA::magic_hit);
}

TEST(MagicAttributeDataTest, EqualityAndHashAgreeByValue)
{
    const MagicAttributeData a(MA::magic_hit, 1, 2, 3);
    const MagicAttributeData same(MA::magic_hit, 1, 2, 3);
    const MagicAttributeData otherType(MA::magic_dodge, 1, 2, 3);
    const MagicAttributeData otherValue(MA::magic_hit, 1, 2, 4);
    EXPECT_TRUE(a == same);
    EXPECT_FALSE(a != same);
    EXPECT_TRUE(a != otherType);
    EXPECT_TRUE(a != otherValue);
    EXPECT_EQ(std::hash<MagicAttributeData>{}(a), std::hash<MagicAttributeData>{}(same));

    std::unordered_set<MagicAttributeData> set{a, same, otherType, otherValue};
    // Four entries go in and three remain, since same equals a. This needs equal hashes for equal
    // entries, which the check above confirms.
    EXPECT_EQ(set.size(), 3u);
    EXPECT_TRUE(set.contains(MagicAttributeData(MA::magic_hit, 1, 2, 3)));
}

TEST(PropertyDictionaryTest, ReadsThePortableTextForm)
{
    using Dumped = std::vector<std::pair<std::int32_t, Values>>;
    struct Case
    {
        const char* Text;
        Dumped Expected;
    };
    // Repeated types are summed at the place of the first: 5_1_2_3 and 5_4_5_6 give 1+4, 2+5 and
    // 3+6. Empty pieces, blanks around a number, a plus sign and leading zeros are accepted, so
    // 0012 is 12. A type without a symbol is kept.
    const Case cases[] = {
        {"5_1_2_3|5_4_5_6", {{5, {5, 7, 9}}}},
        {"1_2_3_4|", {{1, {2, 3, 4}}}},
        {"|1_2_3_4||", {{1, {2, 3, 4}}}},
        {"777_1_2_3", {{777, {1, 2, 3}}}},
        {" 7_-1_+2_3 ", {{7, {-1, 2, 3}}}},
        {"\t1_ 2 _3_4\n", {{1, {2, 3, 4}}}},
        {"1_2_3_4|x_1_2_3|21_5_-1_0|1_1_1_1", {{1, {3, 4, 5}}, {21, {5, -1, 0}}}},
        {"1_2147483647_-2147483648_0012", {{1, {IntMax, IntMin, 12}}}},
        // Bad pieces are skipped, and a text of nothing else gives no bag.
        {"1_2_3|x_1_2_3|1_2_3_4_5", {}},
        {"1_2147483648_0_0|1_-2147483649_0_0", {}},
        {"1_1.5_0_0|1_0x1_0_0|1__0_0|1_+-1_0_0|1_- 1_0_0|1_1e2_0_0", {}},
        {"|", {}},
        {"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Text);
        const std::optional<PropertyDictionary> bag = PropertyDictionary::FromPortableDBString(c.Text);
        // An empty expectation stands for no bag at all, which differs from a bag with no entries.
        if (c.Expected.empty())
        {
            EXPECT_FALSE(bag.has_value());
            continue;
        }
        // Stops this test before the optional is dereferenced.
        ASSERT_TRUE(bag.has_value());
        EXPECT_EQ(Dump(*bag), c.Expected);
    }
}

TEST(PropertyDictionaryTest, WritesTextFormsInStoringOrder)
{
    PropertyDictionary bag;
    EXPECT_EQ(bag.ToPortableDBString(), "");
    EXPECT_EQ(bag.ToString(), "");

    bag.Add(MagicAttributeData(MA::magic_maxhp, 10, 0, 0));
    bag.Add(MagicAttributeData(MA::magic_physatk, 5, -1, 0));
    bag.Set(MagicAttributeData(static_cast<MA>(777), 1, 2, 3));
    bag.Set(MagicAttributeData(MA::magic_maxhp, 11, 0, 0)); // replacing keeps the place
    EXPECT_EQ(bag.ToPortableDBString(), "1_11_0_0|21_5_-1_0|777_1_2_3");
    // This form ends each entry with ", ", including the last, while the portable form puts "|"
    // only between entries. 777 has no symbol and appears as a number.
    EXPECT_EQ(bag.ToString(), "magic_maxhp = {11, 0, 0}, magic_physatk = {5, -1, 0}, 777 = {1, 2, 3}, ");

    const auto reread = PropertyDictionary::FromPortableDBString(bag.ToPortableDBString());
    ASSERT_TRUE(reread.has_value());
    // Holds for the type without a symbol too, because the portable form writes numbers instead of
    // names.
    EXPECT_EQ(*reread, bag);
}

TEST(PropertyDictionaryTest, EntriesAreStoredUnderTheirOwnTypeAsCopies)
{
    // A template entry given to a bag must never change when the bag's entry is updated.
    const MagicAttributeData templateEntry(MA::magic_maxhp, 1, 2, 3);
    PropertyDictionary bag;
    bag.Add(templateEntry);
    bag.Add(templateEntry);
    EXPECT_EQ(templateEntry.Values, (Values{1, 2, 3}));
    // The first Add stores a copy and the second adds to that copy, so 1, 2, 3 becomes 2, 4, 6 and
    // the template stays as it was.
    EXPECT_EQ(bag.Get(MA::magic_maxhp)->Values, (Values{2, 4, 6}));

    PropertyDictionary other;
    // The filled bag must own its entries: the Add that follows may not show through in the source
    // bag.
    other.SetProperties(bag);
    other.Add(templateEntry);
    EXPECT_EQ(bag.Get(MA::magic_maxhp)->Values, (Values{2, 4, 6}));

    const MagicAttributeData absent(MA::magic_dodge, 4, -5, 0);
    // Subtracting a type the bag lacks counts from zero, so 4, -5, 0 is stored as -4, 5, 0. The
    // next Sub works on that entry: -4 - 1, 5 - 1 and 0 - 1.
    bag.Sub(absent);
    EXPECT_EQ(absent.Values, (Values{4, -5, 0}));
    EXPECT_EQ(bag.Get(MA::magic_dodge)->Values, (Values{-4, 5, 0}));
    bag.Sub(MagicAttributeData(MA::magic_dodge, 1, 1, 1));
    EXPECT_EQ(bag.Get(MA::magic_dodge)->Values, (Values{-5, 4, -1}));

    MagicAttributeData found;
    EXPECT_TRUE(bag.TryGetValue(MA::magic_dodge, found));
    EXPECT_EQ(found, MagicAttributeData(MA::magic_dodge, -5, 4, -1));
    EXPECT_FALSE(bag.TryGetValue(MA::magic_maxmp, found));
    EXPECT_EQ(bag.Get(MA::magic_maxmp), nullptr);
    // With a second argument, a missing type yields that fallback instead of null.
    EXPECT_EQ(bag.Get(MA::magic_maxmp, templateEntry), templateEntry);
    EXPECT_TRUE(bag.ContainsKey(MA::magic_dodge));
    // Still two entries: the failed lookups of magic_maxmp did not insert anything.
    EXPECT_EQ(bag.Count(), 2);
}

TEST(PropertyDictionaryTest, BagOperationsKeepOrderAndOperands)
{
    PropertyDictionary a;
    a.Set(MagicAttributeData(MA::magic_maxhp, 10, 0, 0));
    a.Set(MagicAttributeData(MA::magic_hit, 1, 1, 1));
    PropertyDictionary b;
    b.Set(MagicAttributeData(MA::magic_dodge, 3, 0, 0));
    b.Set(MagicAttributeData(MA::magic_maxhp, 5, 5, 5));
    // Copies taken before the operators run, to show afterwards that neither operand was changed.
    const PropertyDictionary aBefore = a;
    const PropertyDictionary bBefore = b;

    // The left bag sets the order and new types follow, so magic_dodge comes last although it is
    // first in b. magic_maxhp becomes 10+5, 0+5, 0+5.
    EXPECT_EQ((a + b).ToPortableDBString(), "1_15_5_5|33_1_1_1|35_3_0_0");
    // magic_dodge is missing from a, so its 3 is subtracted from zero and stored as -3.
    EXPECT_EQ((a - b).ToPortableDBString(), "1_5_-5_-5|33_1_1_1|35_-3_0_0");
    EXPECT_EQ(a, aBefore);
    EXPECT_EQ(b, bBefore);

    PropertyDictionary self = a;
    // Source and target are the same bag, so entries are read while they are being updated; each
    // must be doubled exactly once.
    self.AddProperties(self);
    EXPECT_EQ(self.ToPortableDBString(), "1_20_0_0|33_2_2_2");

    PropertyDictionary keep = a;
    // The flag decides who wins for a type both bags hold: true keeps the 10 already there, false
    // takes b's 5, 5, 5 in the same place. Types found only in b are appended either way.
    keep.MergeProperties(b, true);
    EXPECT_EQ(keep.ToPortableDBString(), "1_10_0_0|33_1_1_1|35_3_0_0");
    PropertyDictionary replace = a;
    replace.MergeProperties(b, false);
    EXPECT_EQ(replace.ToPortableDBString(), "1_5_5_5|33_1_1_1|35_3_0_0");

    PropertyDictionary removed = a + b;
    removed.Remove(MA::magic_hit);
    // Removing a type that is not in the bag changes nothing.
    removed.Remove(MA::magic_maxmp);
    EXPECT_EQ(removed.ToPortableDBString(), "1_15_5_5|35_3_0_0");
    removed.Clear();
    EXPECT_EQ(removed.Count(), 0);
}

} // namespace
