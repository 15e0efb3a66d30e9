#include "data/session/Global.h"

#include <gtest/gtest.h>

namespace
{

using namespace Brannock::Engine::Logic;

TEST(GlobalTest, ReadableSizes)
{
    struct Case
    {
        std::int64_t Value;
        std::int32_t Decimals;
        const char* Expected;
    };
    const Case cases[] = {
        {0, 2, "0B"},
        {-5, 2, "-5B"},
        {-2048, 2, "-2048B"},
        {1, 2, "1B"},
        {1023, 2, "1023B"},
        {1024, 2, "1KB"},
        {1536, 2, "1.5KB"},
        {1048575, 2, "1024KB"},
        {1048576, 2, "1MB"},
        {1073741824, 2, "1GB"},
        {1099511627776, 2, "1TB"},
        {5 * 1099511627776LL, 2, "5TB"},
        {1288490188, 2, "1.2GB"},
        {1234567, 0, "1MB"},
        {1234567, 3, "1.177MB"},
        // Ties round to even.
        {2560, 0, "2KB"},
        {3584, 0, "4KB"},
        {1029, 2, "1KB"}, // 1.0048828125
        {1030, 2, "1.01KB"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Global::ToPrettySize(c.Value, c.Decimals), c.Expected) << c.Value << " with " << c.Decimals;
    }
    EXPECT_EQ(Global::BytesToString(1536), "1.5KB");
    EXPECT_EQ(Global::OneTb, 1099511627776);
}

} // namespace
