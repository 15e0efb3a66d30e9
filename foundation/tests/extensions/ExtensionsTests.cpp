/*
 * Checks the extension helpers for parsing, collections, strings, vectors, byte buffers, audio,
 * textures and scene hierarchies. The plain tests need no engine, while those on EngineExtensions
 * build Stage objects, and one reads the console of the fixture's world. Many cases fix what
 * happens at the edge: whether a bad argument throws, returns null or changes nothing, and whether
 * a helper works in place or on a copy. The random draws share one seedable generator, so
 * repeatable results need a Seed call just before the draw.
 */
#include "foundation/extensions/AudioClipExtensions.h"
#include "foundation/extensions/ByteArrayExtensions.h"
#include "foundation/extensions/LinqExtensions.h"
#include "foundation/extensions/NumberExtensions.h"
#include "foundation/extensions/StringExtensions.h"
#include "foundation/extensions/Texture2DExtensions.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/extensions/VectorExtensions.h"
#include "foundation/tests/FoundationFixture.h"
#include "stage/audio/AudioClip.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/Transform.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace Brannock::Engine::Utilities::Extensions;
using Brannock::Engine::Utilities::DateTime;

TEST(TypedParsing, IntegersFloatsBooleansAndDates)
{
    // Each text is read both as int and as double. Commas are accepted only for double and only as
    // thousands separators: one to three digits come first, then groups of exactly three. So
    // "1,000" is 1000, while "1,5", "1,0000", "1000,000" and ",100" are refused. "2147483648" is
    // one above the largest int, so only the double succeeds.
    const struct
    {
        const char* Text;
        bool IntOk;
        int Int;
        bool DoubleOk;
        double Double;
    } numbers[] = {
        {"12.5", false, 0, true, 12.5},
        {"3", true, 3, true, 3},
        {" -42 ", true, -42, true, -42},
        {"+7", true, 7, true, 7},
        {"", false, 0, false, 0},
        {"2147483648", false, 0, true, 2147483648.0},
        {"-2147483648", true, std::numeric_limits<int>::min(), true, -2147483648.0},
        {"1,000", false, 0, true, 1000},
        {"1,234,567.25", false, 0, true, 1234567.25},
        {"1,5", false, 0, false, 0},
        {"0,5", false, 0, false, 0},
        {"1,0000", false, 0, false, 0},
        {"1000,000", false, 0, false, 0},
        {",100", false, 0, false, 0},
        {"1.5", false, 0, true, 1.5},
        {"-2.5e3", false, 0, true, -2500},
        {".25", false, 0, true, 0.25},
        {"1e", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {"1e400", false, 0, false, 0},
        {"abc", false, 0, false, 0},
    };
    for (const auto& c : numbers)
    {
        // Both start at -1 so that a failed TryParse is seen to write 0 rather than leave the
        // variable alone.
        int asInt = -1;
        double asDouble = -1;
        EXPECT_EQ(NumberExtensions::TryParse(c.Text, asInt), c.IntOk) << c.Text;
        EXPECT_EQ(asInt, c.Int) << c.Text;
        EXPECT_EQ(NumberExtensions::TryParse(c.Text, asDouble), c.DoubleOk) << c.Text;
        EXPECT_EQ(asDouble, c.Double) << c.Text;
        EXPECT_EQ(NumberExtensions::Parse<int>(c.Text), c.Int) << c.Text;
    }
    EXPECT_EQ(NumberExtensions::Parse<std::uint8_t>("255"), 255);
    EXPECT_EQ(NumberExtensions::Parse<std::uint8_t>("256"), 0);
    // A negative text for an unsigned type is a failure and gives 0; it does not wrap to
    // 4294967295.
    EXPECT_EQ(NumberExtensions::Parse<std::uint32_t>("-1"), 0u);
    EXPECT_EQ(NumberExtensions::Parse<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_TRUE(std::isnan(NumberExtensions::Parse<double>("NaN")));
    EXPECT_EQ(NumberExtensions::Parse<float>("-Infinity"), -std::numeric_limits<float>::infinity());
    // 1e39 fits a double but exceeds the largest float, about 3.4e38, and the failure gives 0
    // rather than infinity.
    EXPECT_EQ(NumberExtensions::Parse<float>("1e39"), 0.0f) << "beyond float's range";

    // Case and surrounding white space are ignored, but numbers do not stand for booleans.
    EXPECT_TRUE(NumberExtensions::Parse<bool>("TRUE"));
    EXPECT_TRUE(NumberExtensions::Parse<bool>(" true\t"));
    EXPECT_FALSE(NumberExtensions::Parse<bool>("1"));
    // Starts as true so that reading "False" has to change it.
    bool flag = true;
    EXPECT_TRUE(NumberExtensions::TryParse("False", flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(NumberExtensions::TryParse("yes", flag));

    // The day comes before the month: 01/02 is the first of February.
    EXPECT_EQ(NumberExtensions::Parse<DateTime>("01/02/2024 13:05:09"), DateTime::FromCivil(2024, 2, 1, 13, 5, 9));
    // Refused in turn: one-digit day and month, a day February lacks, 29 February outside a leap
    // year, hour 24, and a doubled space with a one-digit second. That last text has the same 19
    // characters as a valid one, so a length check alone would not catch it.
    for (const char* text : {"1/2/2024 13:05:09", "30/02/2024 10:00:00", "29/02/2023 10:00:00", "01/02/2024 24:00:00",
                             "01/02/2024  13:05:0", ""})
    {
        // Starts at the far end of the range to show that a failure overwrites it with MinValue.
        DateTime when = DateTime::MaxValue();
        EXPECT_FALSE(NumberExtensions::TryParse(text, when)) << text;
        EXPECT_EQ(when, DateTime::MinValue()) << text;
    }
    EXPECT_EQ(NumberExtensions::Parse<DateTime>("29/02/2024 23:59:59"), DateTime::FromCivil(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(NumberExtensions::Parse<std::string>(" as is "), " as is ");
}

TEST(TypedParsing, LayoutArgumentsTryIntThenDoubleThenBool)
{
    // The order matters: "3" also parses as a double, so int has to be tried first.
    const auto kind = [](const char* text)
    {
        int i = 0;
        double d = 0;
        bool b = false;
        if (NumberExtensions::TryParse(text, i))
            return "int";
        if (NumberExtensions::TryParse(text, d))
            return "double";
        if (NumberExtensions::TryParse(text, b))
            return "bool";
        return "text";
    };
    EXPECT_STREQ(kind("12.5"), "double");
    EXPECT_STREQ(kind("3"), "int");
    EXPECT_STREQ(kind("true"), "bool");
    EXPECT_STREQ(kind("abc"), "text");
}

TEST(NumberExtensions, TruncateCutsTowardZero)
{
    EXPECT_DOUBLE_EQ(NumberExtensions::Truncate(1.239, 2), 1.23);
    // Rounding down would give -1.24 here; cutting toward zero gives -1.23.
    EXPECT_DOUBLE_EQ(NumberExtensions::Truncate(-1.239, 2), -1.23);
    // A negative digit count cuts to the left of the point: -2 keeps whole hundreds, so 1279
    // becomes 1200.
    EXPECT_DOUBLE_EQ(NumberExtensions::Truncate(1279.0, -2), 1200.0);
    EXPECT_FLOAT_EQ(NumberExtensions::Truncate(1.239f, 1), 1.2f);
}

TEST(LinqExtensions, MinByAndMaxByKeepTheEarliestOfEqualKeys)
{
    const std::vector<std::pair<char, float>> items{{'a', 3}, {'b', 1}, {'c', 1}};
    EXPECT_EQ(LinqExtensions::MinBy(items, [](const auto& p) { return p.second; }).first, 'b');
    const std::vector<std::pair<char, float>> others{{'a', 2}, {'b', 5}, {'c', 5}};
    EXPECT_EQ(LinqExtensions::MaxBy(others, [](const auto& p) { return p.second; }).first, 'b');
    // An empty sequence does not throw; the result is a value-initialized element, hence '\0' here
    // and 0 from Random below.
    const std::vector<std::pair<char, float>> none;
    EXPECT_EQ(LinqExtensions::MinBy(none, [](const auto& p) { return p.second; }).first, '\0');
    EXPECT_EQ(LinqExtensions::Random(std::vector<int>{}), 0);
}

TEST(LinqExtensions, RandomRangeDrawsOrderedSubsets)
{
    const std::vector<int> five{1, 2, 3, 4, 5};
    LinqExtensions::Seed(7);
    // Asking for all five leaves no choice, so the result is the sequence itself in its own order.
    EXPECT_EQ(LinqExtensions::RandomRange(five, 5).ToList(), five);
    EXPECT_TRUE(LinqExtensions::RandomRange(five, 0).ToList().empty());
    // A negative count throws at the call, before any element is requested; the catch also checks
    // the message.
    try
    {
        (void)LinqExtensions::RandomRange(five, -1);
        ADD_FAILURE() << "a negative count is refused at the call";
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_NE(std::string(error.what()).find("count must be between 0 and sequenceLength"), std::string::npos);
    }
    // A count above the length: both forms fail only when the first element is requested.
    for (const auto& lazy : {LinqExtensions::RandomRange(five, 6, 5), LinqExtensions::RandomRange(five, 6)})
    {
        EXPECT_THROW((void)lazy.begin(), std::out_of_range);
    }

    // Seeded draws repeat; every subset keeps the sequence's order and draws each element about equally.
    LinqExtensions::Seed(42);
    const auto first = LinqExtensions::RandomRange(five, 2).ToList();
    LinqExtensions::Seed(42);
    EXPECT_EQ(LinqExtensions::RandomRange(five, 2).ToList(), first);
    std::map<int, int> seen;
    // One lazy sequence is enumerated 5000 times, and each ToList makes a fresh draw.
    const auto subsets = LinqExtensions::RandomRange(five, 2);
    for (int run = 0; run < 5000; ++run)
    {
        const auto subset = subsets.ToList();
        ASSERT_EQ(subset.size(), 2u);
        // The source ascends, so strictly less proves both that order is kept and that no element
        // is drawn twice.
        EXPECT_LT(subset[0], subset[1]);
        ++seen[subset[0]];
        ++seen[subset[1]];
    }
    for (const auto& [value, count] : seen)
    {
        // Each value is in two of five places, so 5000 runs give 2000 on average, with a standard
        // deviation near 35; 200 leaves ample room. A value never drawn would be missing from the
        // map, but the other four would then average 2500 and fail.
        EXPECT_NEAR(count, 2000, 200) << value;
    }
    auto shuffled = LinqExtensions::Shuffle(five);
    // Sorting leaves only the contents to compare, because a shuffle may rightly return any order,
    // even the first one.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, five);
}

TEST(LinqExtensions, SwapFormsAndTheirChecks)
{
    std::array<char, 3> array{'a', 'b', 'c'};
    // The span form swaps in place and returns a view of the same storage, as the equal data
    // pointers show.
    const std::span<char> same = LinqExtensions::Swap(std::span<char>(array), 0, 2);
    EXPECT_EQ(same.data(), array.data());
    EXPECT_EQ(array, (std::array<char, 3>{'c', 'b', 'a'}));
    // Index 3 is one past the end of three elements, and the message must name the argument at
    // fault.
    try
    {
        (void)LinqExtensions::Swap(std::span<char>(array), 0, 3);
        ADD_FAILURE();
    }
    catch (const std::out_of_range& error)
    {
        EXPECT_NE(std::string(error.what()).find("secondIndex"), std::string::npos);
    }
    EXPECT_THROW((void)LinqExtensions::Swap(std::span<char>(array), -1, 3), std::out_of_range);
    EXPECT_EQ(array, (std::array<char, 3>{'c', 'b', 'a'})) << "a refused swap leaves the array";

    std::vector<char> list{'a', 'b', 'c'};
    // SwapItems does nothing when one of the items is absent, whereas SwapItemsOf below throws for
    // the same case.
    LinqExtensions::SwapItems(list, 'a', 'z');
    EXPECT_EQ(list, (std::vector<char>{'a', 'b', 'c'}));
    LinqExtensions::SwapItems(list, 'a', 'c');
    EXPECT_EQ(list, (std::vector<char>{'c', 'b', 'a'}));
    EXPECT_THROW(LinqExtensions::Swap(list, 0, 3), std::out_of_range);
    const std::vector<char> values{'x', 'y'};
    EXPECT_EQ(LinqExtensions::Swap(values, 0, 1), (std::vector<char>{'y', 'x'})) << "a swapped copy";
    EXPECT_EQ(values, (std::vector<char>{'x', 'y'}));
    EXPECT_THROW((void)LinqExtensions::SwapItemsOf(values, 'x', 'q'), std::out_of_range);
    EXPECT_EQ(LinqExtensions::SwapItemsOf(values, 'x', 'y'), (std::vector<char>{'y', 'x'}));
}

TEST(StringExtensions, TagsAndFirstReplacement)
{
    // The last "<" has no ">" after it, so it stays as plain text.
    EXPECT_EQ(StringExtensions::RemoveAllHTMLTags("<color=#FF0000>Hi</color> a < b"), "Hi a < b");
    EXPECT_EQ(StringExtensions::RemoveAllHTMLTags("<b>Đậm</b>\n<i\n>x"), "Đậm\n<i\n>x") << "a tag stays on one line";
    EXPECT_EQ(StringExtensions::ReplaceFirst("aXbX", "X", "Y"), "aYbX");
    EXPECT_EQ(StringExtensions::ReplaceFirst("abc", "X", "Y"), "abc");
}

TEST(VectorExtensions, TruncationAndProducts)
{
    EXPECT_EQ(VectorExtensions::ToInt(Stage::Vector2(1.9f, -1.9f)), Stage::Vector2Int(1, -1));
    // Components are cut toward zero, so -0.5 becomes 0, not -1.
    EXPECT_EQ(VectorExtensions::ToInt(Stage::Vector3(2.5f, -0.5f, 7)), Stage::Vector3Int(2, 0, 7));
    EXPECT_EQ(VectorExtensions::Multiply(Stage::Vector3Int(1, 2, 3), Stage::Vector3Int(4, 5, 6)),
              Stage::Vector3Int(4, 10, 18));
}

// Base for the tests that work on Stage objects; m_World comes from FoundationFixture.
class EngineExtensions : public FoundationFixture
{
};

TEST_F(EngineExtensions, GridsFromShortAndLongBuffers)
{
    Grid2D<std::uint8_t> grid(2, 2);
    grid.At(1, 1) = 9;
    const std::array<std::uint8_t, 3> three{1, 2, 3};
    // Cleared so that the warning counts below start from zero.
    m_World->Console().ClearMessages();
    // Bytes fill the grid with the second index running fastest. Three bytes leave the fourth
    // cell, (1, 1), at its earlier 9.
    ByteArrayExtensions::FromBytes(grid, three);
    EXPECT_EQ(grid.At(0, 0), 1);
    EXPECT_EQ(grid.At(0, 1), 2);
    EXPECT_EQ(grid.At(1, 0), 3);
    EXPECT_EQ(grid.At(1, 1), 9);
    EXPECT_EQ(m_World->Console().CountOf(Stage::LogType::Warning), 1u) << "a short buffer is reported";
    const std::array<std::uint8_t, 6> six{5, 6, 7, 8, 100, 101};
    // Bytes beyond the four cells are dropped, and without a further warning: the count stays at
    // 1.
    ByteArrayExtensions::FromBytes(grid, six);
    EXPECT_EQ(ByteArrayExtensions::ToBytes(grid), (std::vector<std::uint8_t>{5, 6, 7, 8}));
    EXPECT_EQ(m_World->Console().CountOf(Stage::LogType::Warning), 1u);
}

TEST_F(EngineExtensions, AudioBytesBothWays)
{
    auto clip = Stage::AudioClip::Create("c", 5, 1, 8000, false);
    const std::vector<float> samples{-1.0f, 0.0f, 1.0f, 0.5f / 128, 1.5f / 128};
    ASSERT_TRUE(clip->SetData(samples, 0));
    // The bytes agree with 127 + 128 * sample, halves going to the even number and the result held
    // to 0..255. So -1 would give -1 and is held at 0, 0.5/128 rounds to 0 and gives 127, and
    // 1.5/128 rounds to 2 and gives 129.
    EXPECT_EQ(AudioClipExtensions::AudioClipToBytes(*clip), (std::vector<std::uint8_t>{0, 127, 255, 127, 129}));

    const std::vector<std::uint8_t> bytes{127, 255, 0, 127, 255, 0};
    auto stereo = AudioClipExtensions::BytesToAudioClip(bytes, 2, 8000, true, 1.0f);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->Channels(), 2);
    EXPECT_EQ(stereo->Samples(), 3) << "six bytes over two channels are three frames";
    std::vector<float> back(6);
    ASSERT_TRUE(stereo->GetData(back, 0));
    // The way back is (byte - 127) / 128, so byte 0 becomes -127/128 = -0.9921875 and a sample of
    // -1 does not return exactly.
    EXPECT_EQ(back, (std::vector<float>{0.0f, 1.0f, -0.9921875f, 0.0f, 1.0f, -0.9921875f}));
    auto loud = AudioClipExtensions::BytesToAudioClip(bytes, 1, 8000, false, 0.5f);
    EXPECT_EQ(loud->Samples(), 6);
    // Zero channels give a null clip instead of a division by zero.
    EXPECT_EQ(AudioClipExtensions::BytesToAudioClip(bytes, 0, 8000, false, 1.0f), nullptr);

    // A pool takes the whole sample count and the channels, and divides once itself.
    int asked = 0;
    AudioClipExtensions::SetClipSource(
        [&](int lenSamples, int channels, int frequency, bool threeD)
        {
            asked = lenSamples;
            // If the caller had already divided, this would receive 3 and make a clip of 3 / 2 = 1
            // frame.
            return Stage::AudioClip::Create("pooled", lenSamples / channels, channels, frequency, threeD);
        });
    EXPECT_EQ(AudioClipExtensions::BytesToAudioClip(bytes, 2, 8000, false, 1.0f)->Samples(), 3);
    EXPECT_EQ(asked, 6);
}

TEST_F(EngineExtensions, ColourReplacementShiftsByThePixelsOwnDifference)
{
    Stage::Texture2D source(2, 1);
    source.SetPixels32(std::vector<Stage::Color32>{Stage::Color32(100, 100, 100, 255), Stage::Color32(0, 0, 0, 255)});
    const auto replaced32 = Texture2DExtensions::ReplaceColor32(source, Stage::Color32(90, 100, 110, 255),
                                                                Stage::Color32(200, 10, 250, 128), 0.1f);
    const auto pixels = replaced32->GetPixels32();
    // Channel by channel: 200 + (100 - 90) = 210, 10 + 0 = 10, 250 + (100 - 110) = 240, and alpha
    // 128 + 0 = 128.
    EXPECT_EQ(pixels[0], Stage::Color32(210, 10, 240, 128)) << "to + (pixel - from), clamped";
    EXPECT_EQ(pixels[1], Stage::Color32(0, 0, 0, 255)) << "beyond the threshold: unchanged";
    EXPECT_EQ(source.GetPixels32()[0], Stage::Color32(100, 100, 100, 255));

    Stage::Texture2D plain(1, 1);
    plain.SetPixel(0, 0, Stage::Color(0.5f, 0.5f, 0.5f, 1));
    const auto replaced = Texture2DExtensions::ReplaceColor(plain, Stage::Color(0.4f, 0.5f, 0.6f, 1),
                                                            Stage::Color(0.2f, 0.2f, 0.2f, 1), 0.2f);
    const Stage::Color pixel = replaced->GetPixel(0, 0);
    // Red is 0.2 + (0.5 - 0.4) = 0.3. The tolerance is slightly more than one 8-bit step, 1/255 or
    // about 0.0039.
    EXPECT_NEAR(pixel.r, 0.3f, 0.005f);
    EXPECT_NEAR(pixel.g, 0.2f, 0.005f);
    EXPECT_NEAR(pixel.b, 0.1f, 0.005f);
    // The distance is over red, green and blue, and the limit itself counts as close: 9 + 16 = 25
    // = 5 * 5. One more in blue makes 26 and fails. Alpha differs by 9 in both cases and is
    // ignored.
    EXPECT_TRUE(Texture2DExtensions::IsCloseTo32(Stage::Color32(0, 0, 0, 0), Stage::Color32(3, 4, 0, 9), 5));
    EXPECT_FALSE(Texture2DExtensions::IsCloseTo32(Stage::Color32(0, 0, 0, 0), Stage::Color32(3, 4, 1, 9), 5));

    auto original = std::make_shared<Stage::Texture2D>(2, 1);
    original->SetPixels32(source.GetPixels32());
    const auto copy = Texture2DExtensions::Duplicate(original);
    EXPECT_EQ(copy->GetPixels32(), original->GetPixels32());
    // Compares the pointers: the copy must be a separate texture with equal pixels.
    EXPECT_NE(copy, original);
}

TEST_F(EngineExtensions, HierarchySearches)
{
    Stage::Transform& root = Stage::Scene::CreateObject("Root").GetTransform();
    Stage::Transform& model = Stage::Scene::CreateObject("Model").GetTransform();
    Stage::Transform& weapon = Stage::Scene::CreateObject("LeftWeapon").GetTransform();
    Stage::Transform& other = Stage::Scene::CreateObject("Model").GetTransform();
    // Builds the chain Root, Model, LeftWeapon, Model, with the weapon switched off. Two nodes
    // share a name so that the searches show which one they reach first.
    model.SetParent(&root, false);
    weapon.SetParent(&model, false);
    other.SetParent(&weapon, false);
    weapon.GetSceneObject().SetActive(false);

    EXPECT_EQ(TransformExtensions::FindChild(root, "LeftWeapon", true), &weapon) << "inactive nodes count";
    EXPECT_EQ(TransformExtensions::FindChild(root, "LeftWeapon", false), nullptr);
    EXPECT_EQ(TransformExtensions::FindChild(model, "Model", false), nullptr) << "never the node itself";
    // With true the start node itself may be the answer, and it comes before the node of the same
    // name further down.
    EXPECT_EQ(TransformExtensions::FindChild(model, "Model", true), &model);
    // Matches come from the top down, including the one below the inactive weapon.
    EXPECT_EQ(TransformExtensions::FindChildren(
                  root, [](const Stage::Transform& t) { return t.Name() == "Model"; }, true),
              (std::vector<Stage::Transform*>{&model, &other}));
    EXPECT_EQ(TransformExtensions::FindParent(other, "Model", true), &other) << "the walk starts at the node";
    // With false the start node is passed over, and its direct parent is the weapon, which does
    // not match.
    EXPECT_EQ(TransformExtensions::FindParent(other, "Model", false), nullptr);
    EXPECT_EQ(TransformExtensions::FindParent(
                  root, [](const Stage::Transform&) { return true; }, false),
              nullptr);
    // The four are the start node, the weapon, the upper Model and Root.
    EXPECT_EQ(TransformExtensions::FindParents(
                  other, [](const Stage::Transform&) { return true; }, true)
                  .size(),
              4u);
}
} // namespace
