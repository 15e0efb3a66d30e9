/*
 * Covers the size formatter, the layer numbers and the platform words of Global. The layer numbers
 * are looked up by name in the engine's table and then kept in static state, so a test that
 * changes the table must call Global::Reset before it reads them. The platform words depend on the
 * device options of the stage world that is alive during the call.
 */
#include "data/session/Global.h"

#include "stage/core/World.h"
#include "stage/scene/Layers.h"

#include <gtest/gtest.h>

namespace
{

using namespace Brannock::Engine::Logic;

// Values below 1024, negative ones included, stay in bytes, so -2048 gives "-2048B". The unit is
// chosen before rounding: 1048575 is still under one MB, and 1023.999 KB rounds to "1024KB".
// Trailing zeros are dropped, which turns 1.20 into "1.2GB".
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

Stage::WorldOptions QuietWorld(std::string osFamily = "android")
{
    Stage::WorldOptions options;
    options.EchoConsole = false;
    options.Device.OsFamily = std::move(osFamily);
    return options;
}

TEST(GlobalTest, LayerNumbersComeFromTheEngineTableByName)
{
    Stage::World world(QuietWorld());
    // Every name but "Shadow", at numbers unlike their order in the list.
    for (std::size_t i = 0; i + 1 < Global::LayerNames.size(); ++i)
        Stage::Layers::SetLayerName(static_cast<int>(20 - i), std::string(Global::LayerNames[i]));
    // Differs from the wanted name in case only, so a lookup that ignored case would find 31
    // instead of -1.
    Stage::Layers::SetLayerName(31, "shadow");
    Global::Reset();

    // Must follow the order of LayerNames, since entry i is compared with 20 - i: UI gets 20 and
    // the twelfth entry gets 9.
    const std::int32_t numbers[] = {
        Global::UILayer(),     Global::TerrainObjectsLayer(), Global::SceneNodeLayer(), Global::ModelPreviewLayer(),
        Global::LeaderLayer(), Global::OtherRolesLayer(),     Global::NPCLayer(),       Global::PetLayer(),
        Global::MapFxLayer(),  Global::EquipFxLayer(),        Global::SkillFxLayer(),   Global::ObjectFxLayer(),
    };
    for (std::size_t i = 0; i < std::size(numbers); ++i)
    {
        EXPECT_EQ(numbers[i], static_cast<std::int32_t>(20 - i)) << Global::LayerNames[i];
    }
    EXPECT_EQ(Global::ShadowLayer(), -1); // names compare exactly

    // Looked up once: a later change of the engine table is not seen until the values are reset.
    Stage::Layers::SetLayerName(5, "UI");
    EXPECT_EQ(Global::UILayer(), 20);
    Stage::Layers::SetLayerName(30, "Shadow");
    // The failed lookup is remembered too: -1 stays until the reset, although the name now exists.
    EXPECT_EQ(Global::ShadowLayer(), -1);
    Global::Reset();
    EXPECT_EQ(Global::ShadowLayer(), 30);
    // Drops the numbers taken from this world, so that they do not leak into a later test.
    Global::Reset();
}

TEST(GlobalTest, PlatformWords)
{
    struct Case
    {
        const char* OsFamily;
        const char* Expected;
    };
    // Only "ios" has its own word; "linux" shows that another system falls back to "android".
    for (const Case& c : {Case{"ios", "ios"}, Case{"android", "android"}, Case{"linux", "android"}})
    {
        Stage::World world(QuietWorld(c.OsFamily));
        EXPECT_EQ(Global::GetDeviceForWebURL(), c.Expected) << c.OsFamily;
    }
    // The worlds above ended with their loop passes, so this call runs without one from this test.
    EXPECT_EQ(Global::GetDeviceOSName(), "Android");
}

} // namespace
