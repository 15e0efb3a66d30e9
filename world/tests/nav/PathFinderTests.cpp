#include "testsupport/stage/BundleBuilder.h"
#include "world/nav/PathFinder.h"
#include "world/tests/WorldTestSupport.h"

#include <string>

namespace WorldTesting
{
namespace
{
using Brannock::Game::Logic::PathFinder;
using Stage::Vector2Int;
using Points = std::vector<Vector2Int>;

std::string Describe(const std::optional<Points>& points)
{
    if (!points)
    {
        return "null";
    }
    std::string text;
    for (const Vector2Int p : *points)
    {
        text += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    }
    return text;
}

// A 16 x 16 map (512 units) whose obstruction rows are given (one row per y, '#' blocked), one region.
class PathFinderTest : public WorldTest
{
protected:
    std::shared_ptr<GScene> Map(const std::vector<std::string>& rows, const std::vector<std::string>& regions = {})
    {
        auto scene = SampleScene();
        Stage::Testing::BundleBuilder builder("Data");
        builder.Text("Terrain.xml", "<Terrain><Base Width='500' Height='500'/></Terrain>");
        builder.Bytes("Obs.bytes", Bytes(rows));
        builder.Bytes("Region.bytes",
                      Bytes(regions.empty() ? std::vector<std::string>(16, std::string(16, '1')) : regions));
        scene->LoadComponents(builder.Load(), "Test");
        return scene;
    }
    static std::vector<std::uint8_t> Bytes(const std::vector<std::string>& rows)
    {
        std::vector<std::uint8_t> bytes(16 * 16);
        for (std::size_t y = 0; y < rows.size(); ++y)
        {
            for (std::size_t x = 0; x < rows[y].size(); ++x)
            {
                const char c = rows[y][x];
                bytes[x * 16 + y] = static_cast<std::uint8_t>(c == '#' ? 1 : (c == '.' ? 0 : c - '0'));
            }
        }
        return bytes;
    }
};

TEST_F(PathFinderTest, GridPathsKeepTheirEndsAndSubstitutes)
{
    Map({"................", "..####..........", "..####..........", "..####..........", "................"});
    // Free ends: the start cell is dropped, the goal itself ends the list (past the block's corner).
    EXPECT_EQ(Describe(PathFinder::FindPath({16, 16}, {16 * 32 - 100, 80})), "(160,0)(412,80)");
    // A blocked start: the path begins at the corner of the first free neighbour in the offset order
    // (0,-1) first: cell (3, 0).
    EXPECT_EQ(Describe(PathFinder::FindPath({3 * 32 + 5, 2 * 32 + 5}, {300, 10})), "(96,0)(300,10)");
    // A blocked end: the path ends at the corner of the nearest free cell, twice. Cell (4, 2)'s eight
    // neighbours are blocked; the first of them, (4, 1), has the free (4, 0) first in the offset order.
    const auto toBlocked = PathFinder::FindPath({16, 16}, {4 * 32 + 10, 2 * 32 + 10});
    ASSERT_TRUE(toBlocked);
    ASSERT_GE(toBlocked->size(), 2u);
    EXPECT_EQ(toBlocked->back(), (*toBlocked)[toBlocked->size() - 2]) << Describe(toBlocked);
    EXPECT_EQ(toBlocked->back(), (Vector2Int{128, 0})) << Describe(toBlocked);

    EXPECT_FALSE(PathFinder::FindPath({10, 10}, {20, 20})) << "same cell";
    EXPECT_TRUE(PathFinder::CanDirectMove({10, 10}, {20, 20}));
    EXPECT_FALSE(PathFinder::CanDirectMove({16, 2 * 32 + 16}, {10 * 32, 2 * 32 + 16}));
    EXPECT_EQ(PathFinder::GetLinearFarthestNoObsPoint({16, 2 * 32 + 16}, {10 * 32, 2 * 32 + 16}), (Vector2Int{32, 64}));
    EXPECT_EQ(PathFinder::GetLinearFarthestNoObsPoint({16, 16}, {20, 20}), (Vector2Int{16, 16}));
    Vector2Int point;
    EXPECT_TRUE(PathFinder::GetFarthestMovablePoint({0, 2}, {10, 2}, point));
    EXPECT_EQ(point, (Vector2Int{1, 2}));
    EXPECT_TRUE(PathFinder::GetFarthestNoObsPoint({0, 2}, {10, 2}, point));
    EXPECT_EQ(point, (Vector2Int{10, 2})) << "blocked cells are skipped";
}

TEST_F(PathFinderTest, NearestFreeCellSearchOrderAndItsLimit)
{
    // Around the blocked centre (5, 5): only (6, 6) free, offset (1, 1) comes before (1, 0).
    Map({"................", "................", "................", "................", "....###.........",
         "....###.........", "....##..........", "................"});
    Vector2Int point;
    ASSERT_TRUE(PathFinder::GetRandomNoObsPointAroundGridPos({5, 5}, point));
    EXPECT_EQ(point, (Vector2Int{6, 6}));
    ASSERT_TRUE(PathFinder::GetRandomNoObsPointAroundPos({5 * 32 + 3, 5 * 32 + 3}, point));
    EXPECT_EQ(point, (Vector2Int{192, 192}));
    ASSERT_TRUE(PathFinder::GetRandomNoObsPointAroundPos({40, 40}, point));
    EXPECT_EQ(point, (Vector2Int{32, 32})) << "a free cell gives its own corner";
}

TEST_F(PathFinderTest, TheTwentyFirstBlockedCellEndsTheSearch)
{
    // A 5 x 5 block: from its centre, the ring of 8 and then 12 more blocked cells are met before the
    // first free one (met as the 21st when the second ring is blocked on all 16).
    std::vector<std::string> rows(16, "................");
    for (int y = 3; y <= 7; ++y)
    {
        rows[static_cast<std::size_t>(y)] = "...#####........";
    }
    Map(rows);
    Vector2Int point;
    EXPECT_FALSE(PathFinder::GetRandomNoObsPointAroundGridPos({5, 5}, point));
    EXPECT_EQ(point, (Vector2Int{5, 5}));
    EXPECT_FALSE(PathFinder::FindPath({5 * 32, 5 * 32}, {400, 400}));
    // One free cell in the second ring, early in the search: found.
    rows[3] = "...##.##........";
    Map(rows);
    ASSERT_TRUE(PathFinder::GetRandomNoObsPointAroundGridPos({5, 5}, point));
    EXPECT_EQ(point, (Vector2Int{5, 3}));
}

TEST_F(PathFinderTest, DifferentRegionsAndNoSceneRefuse)
{
    std::vector<std::string> regions(16, "1111111122222222");
    Map(std::vector<std::string>(16, "................"), regions);
    EXPECT_FALSE(PathFinder::FindPath({16, 16}, {400, 16}));
    EXPECT_TRUE(PathFinder::FindPath({16, 16}, {200, 300}));
    EXPECT_FALSE(PathFinder::HasPath({16, 16}, {400, 16}));
    EXPECT_TRUE(PathFinder::HasPathByGrid({0, 0}, {7, 14}));
    Brannock::Engine::Logic::SessionData::SetScene(nullptr);
    EXPECT_FALSE(PathFinder::FindPath({16, 16}, {200, 300}));
    EXPECT_FALSE(PathFinder::CanDirectMove({16, 16}, {200, 300}));
    Vector2Int point;
    EXPECT_FALSE(PathFinder::GetRandomNoObsPointAroundPos({16, 16}, point));
}

TEST_F(PathFinderTest, ClosedBarriersBlockTheSearchUntilOpened)
{
    auto scene = SampleScene();
    // From the spawn to the east of the city wall: only through the gate at cell (12, 10).
    EXPECT_FALSE(PathFinder::FindPath({100, 200}, {600, 200}));
    scene->NodeGrid->OpenDynamicObsLabel(1);
    const auto path = PathFinder::FindPath({100, 200}, {600, 200});
    ASSERT_TRUE(path) << "the gate is open";
    EXPECT_EQ(path->back(), (Vector2Int{600, 200}));
}

TEST_F(PathFinderTest, AutoPathRoutesAndTransferChoice)
{
    PathFinder::ReadData(Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d"));
    using Route = std::vector<std::int32_t>;
    EXPECT_EQ(PathFinder::FindPathWithPortalOnly(1, 3), (Route{1, 2, 3}));
    EXPECT_EQ(PathFinder::FindPathWithoutTeleportItem(1, 3), (Route{1, 3}));
    EXPECT_EQ(PathFinder::FindPathWithTeleportItem(1, 3), (Route{1, 3}));
    EXPECT_EQ(PathFinder::FindPathWithPortalOnly(3, 1), (Route{3, 2, 1}));
    EXPECT_FALSE(PathFinder::FindPathWithPortalOnly(1, 99));

    // An NPC transfer beats a portal however far it is; portals only know the portal.
    const auto common = PathFinder::GetCommonPath(1, {900.0f, 480.0f}, 2);
    ASSERT_TRUE(common);
    EXPECT_EQ(common->Weight, 10);
    EXPECT_EQ(PathFinder::GetPortalOnlyPath(1, {0.0f, 0.0f}, 2)->Weight, 100);
    EXPECT_EQ(PathFinder::GetPathWithTeleportItem(1, {0.0f, 0.0f}, 3)->Weight, 1);
    EXPECT_FALSE(PathFinder::GetCommonPath(3, {0.0f, 0.0f}, 1));
    EXPECT_FALSE(PathFinder::GetCommonPath(7, {0.0f, 0.0f}, 1));
    EXPECT_EQ(PathFinder::GetNPCName(1, 102), "Xa Phu");
    EXPECT_EQ(PathFinder::GetNPCName(2, 102), "");
    EXPECT_EQ(PathFinder::GetNearestTeleportLocation(3, {0.0f, 0.0f})->FromMapID, 1);

    // Two portals of one kind: the nearer wins; at equal distance the one listed first.
    Stage::Testing::BundleBuilder config("Config");
    config.Text("AutoPath.xml", R"(<AutoPath>
  <Portal FromMapID="1" ToMapID="2" FromPosX="100" FromPosY="0" ToPosX="1" ToPosY="1" />
  <Portal FromMapID="1" ToMapID="2" FromPosX="-100" FromPosY="0" ToPosX="2" ToPosY="2" />
  <Portal FromMapID="1" ToMapID="2" FromPosX="0" FromPosY="50" ToPosX="3" ToPosY="3" />
</AutoPath>)");
    PathFinder::ReadData(config.Load());
    EXPECT_EQ(PathFinder::GetPortalOnlyPath(1, {0.0f, 0.0f}, 2)->ToPosX, 3);
    EXPECT_EQ(PathFinder::GetPortalOnlyPath(1, {0.0f, 200.0f}, 2)->ToPosX, 3);
    EXPECT_EQ(PathFinder::GetPortalOnlyPath(1, {0.0f, -1000.0f}, 2)->ToPosX, 1) << "equal distance: the first";
    EXPECT_EQ(PathFinder::FindPathWithTeleportItem(1, 2), (Route{1, 2})) << "no Item elements, the router still exists";

    Stage::Testing::BundleBuilder broken("Config");
    broken.Text("AutoPath.xml", "<AutoPath><Portal FromMapID='1'/></AutoPath>");
    EXPECT_ANY_THROW(PathFinder::ReadData(broken.Load()));
}

} // namespace
} // namespace WorldTesting
