/*
 * Checks how a map scene turns a data bundle into grids, placement lists and sounds, and how it
 * then answers questions about world positions, cells and screen points. Tests that need special
 * data chain setters on a GridBundle, pack the result with Load and pass it to LoadComponents on
 * the sample scene, where it takes the place of the sample's data. Unusable data is expected to
 * end in an exception, while a short grid gives a warning and zeros. The height test installs a
 * recording renderer first and then steps the world, since its screen casts need a loaded terrain
 * collider.
 */
#include "stage/physics/BoxCollider.h"
#include "stage/render/Camera.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/tests/WorldTestSupport.h"

#include <string>

namespace WorldTesting
{
namespace
{
using Brannock::Game::Objects::MapLoadException;
using Stage::Vector2;
using Stage::Vector2Int;

// A data bundle whose grids are given as rows of cells (one row per y): '.' 0, '#' 1, digits.
class GridBundle
{
public:
    // Width and height are world units, not cells. They go into a minimal Terrain.xml that stays
    // in use unless Terrain() replaces it whole.
    GridBundle(int width, int height)
        : m_Terrain("<Terrain><Base Width=\"" + std::to_string(width) + "\" Height=\"" + std::to_string(height) +
                    "\"/></Terrain>")
    {
    }
    GridBundle& Terrain(const std::string& xml)
    {
        m_Terrain = xml;
        return *this;
    }
    // The height is the number of rows and the width is that of the first row, so there must be at
    // least one row and no later row may be longer than the first. A shorter row leaves zeros at
    // its end.
    GridBundle& Grid(const std::string& name, const std::vector<std::string>& rows)
    {
        const std::size_t h = rows.size();
        std::vector<std::uint8_t> bytes(rows.front().size() * h);
        for (std::size_t y = 0; y < h; ++y)
        {
            for (std::size_t x = 0; x < rows[y].size(); ++x)
            {
                const char c = rows[y][x];
                // Cells are stored column by column with the row count as stride: with four rows,
                // cell (2, 1) lands at byte 2 * 4 + 1 = 9.
                bytes[x * h + y] = static_cast<std::uint8_t>(c == '.' ? 0 : (c == '#' ? 1 : c - '0'));
            }
        }
        return Raw(name, bytes);
    }
    // Appends the .bytes suffix itself, whereas Text() expects the path with its extension. The
    // length is not checked, which lets a test supply a grid that is too short.
    GridBundle& Raw(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        m_Bytes.emplace_back(name + ".bytes", bytes);
        return *this;
    }
    GridBundle& Text(const std::string& path, const std::string& text)
    {
        m_Texts.emplace_back(path, text);
        return *this;
    }
    // Fills a fresh builder on each call and leaves the collected data as it was, so one
    // GridBundle can be loaded repeatedly. Terrain.xml is written even when no grid was added.
    [[nodiscard]] Brannock::Engine::Utilities::AssetBundlePtr Load() const
    {
        Stage::Testing::BundleBuilder builder("Data");
        builder.Text("Terrain.xml", m_Terrain);
        for (const auto& [path, bytes] : m_Bytes)
        {
            builder.Bytes(path, bytes);
        }
        for (const auto& [path, text] : m_Texts)
        {
            builder.Text(path, text);
        }
        return builder.Load();
    }

private:
    std::string m_Terrain;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> m_Bytes;
    std::vector<std::pair<std::string, std::string>> m_Texts;
};

class MapDataTest : public WorldTest
{
};

TEST_F(MapDataTest, SampleMapReadsItsGridsListsAndSounds)
{
    const auto scene = SampleScene();
    EXPECT_EQ(scene->MapWidth, 1000);
    EXPECT_EQ(scene->MapHeight, 1000);
    ASSERT_NE(scene->NodeGrid, nullptr);
    const auto& grid = *scene->NodeGrid;
    EXPECT_EQ(grid.Obstructions->Width(), 32);
    EXPECT_EQ(grid.Obstructions->Height(), 32);
    // The local world's roles stand at (100, 200): cell (3, 6), walkable, safe, in the city region.
    EXPECT_TRUE(scene->CanEnter({100.0f, 200.0f}));
    EXPECT_TRUE(scene->InSafeArea({100.0f, 200.0f}));
    EXPECT_FALSE(scene->InSafeArea({600.0f, 200.0f}));
    // The grid's CanEnter takes a cell, while the scene's takes a world position.
    EXPECT_FALSE(grid.CanEnter(5, 3)) << "the block beside the spawn";
    EXPECT_TRUE(grid.HasPath(3, 6, 20, 5));
    EXPECT_FALSE(grid.HasPath(3, 6, 24, 24)) << "the island is its own region";
    // The city gate is barrier 1: closed until the server opens it.
    EXPECT_FALSE(grid.CanEnter(12, 10));
    EXPECT_TRUE(grid.InDynamicObs(12, 10));
    // Opened as 1 and then 0 but expected back as {0, 1}, so the labels are listed in ascending
    // order. The const reference taken above sees the change because it names the same grid.
    scene->NodeGrid->OpenDynamicObsLabel(1);
    scene->NodeGrid->OpenDynamicObsLabel(0);
    EXPECT_TRUE(grid.CanEnter(12, 10));
    EXPECT_EQ(grid.GetOpenDynamicObsLabels(), (std::vector<std::uint8_t>{0, 1}));

    const auto& lists = scene->LocalMapComponents;
    // The sizes are asserted rather than expected, so a short list ends the test before an element
    // that isn't there is indexed.
    ASSERT_EQ(lists.NPCs.size(), 2u);
    EXPECT_EQ(lists.NPCs[0].Name, "Lão Trương");
    EXPECT_EQ(lists.NPCs[1].MinimapName, "Xa phu");
    EXPECT_TRUE(lists.NPCs[1].VisibleOnMinimap) << "booleans in any letter case";
    ASSERT_EQ(lists.Monsters.size(), 2u);
    EXPECT_EQ(lists.Monsters[0].Name, "Quái 2001");
    ASSERT_EQ(lists.GrowPoints.size(), 1u);
    EXPECT_EQ(lists.GrowPoints[0].Name, "Mỏ 3001");
    EXPECT_FALSE(lists.GrowPoints[0].VisibleOnMinimap);
    ASSERT_EQ(lists.Zones.size(), 1u);
    ASSERT_EQ(lists.Portals.size(), 2u);
    EXPECT_EQ(lists.Portals[0].Name, "Rừng Trúc");
    EXPECT_EQ(lists.Portals[1].Name, "Bản đồ không xác định");
    ASSERT_NE(scene->AreaSounds(), nullptr);
    ASSERT_EQ(scene->AreaSounds()->Areas.size(), 1u);
    EXPECT_EQ(scene->AreaSounds()->Areas[0].SoundName, "Market");
    EXPECT_EQ(scene->AreaSounds()->Areas[0].DelayLoop, 2000);
}

TEST_F(MapDataTest, GridBytesAreReadColumnAfterColumn)
{
    const auto scene = SampleScene();
    // W = 128 for widths 3199 and 3200; H = 64. Offset 130 is cell (2, 2), offset 64 is cell (1, 0).
    std::vector<std::uint8_t> obs(128 * 64, 0);
    obs[130] = 1;
    obs[64] = 1;
    for (const int width : {3199, 3200})
    {
        SCOPED_TRACE(width);
        // The bytes go in through Raw because their offsets are the subject here; Grid() would
        // apply the same column formula that the test is meant to check.
        const auto bundle = GridBundle(width, 2000).Raw("Obs", obs).Raw("Region", {7, 7}).Load();
        scene->LoadComponents(bundle, "Test");
        EXPECT_EQ(scene->NodeGrid->Obstructions->Width(), 128);
        EXPECT_EQ(scene->NodeGrid->Obstructions->Height(), 64);
        EXPECT_FALSE(scene->NodeGrid->CanEnter(2, 2));
        EXPECT_FALSE(scene->NodeGrid->CanEnter(1, 0));
        // Cell (0, 1) is the mirror image of the blocked (1, 0), so a reader that swapped the axes
        // would fail here.
        EXPECT_TRUE(scene->NodeGrid->CanEnter(0, 1));
        // A short grid leaves zeros: region 0 beyond the two bytes, and two zero regions connect.
        EXPECT_TRUE(scene->NodeGrid->HasPath(5, 5, 9, 9));
        // The two bytes given are cells (0, 0) and (0, 1), both region 7, while (5, 5) falls in
        // the zero filled part. Different numbers mean no path.
        EXPECT_FALSE(scene->NodeGrid->HasPath(0, 0, 5, 5));
        // The sample scene had safe areas, sounds and NPCs, so these checks also show that a new
        // load doesn't keep what the previous map had.
        EXPECT_EQ(scene->NodeGrid->SafeAreas, nullptr);
        EXPECT_FALSE(scene->InSafeArea({40.0f, 40.0f}));
        EXPECT_EQ(scene->AreaSounds(), nullptr);
        EXPECT_TRUE(scene->LocalMapComponents.NPCs.empty());
    }
    // The short region grid is named in a warning each time; the whole obstruction grid is not.
    EXPECT_EQ(CountContaining(Stage::LogType::Warning, "the buffer holds 2 of the grid's 8192 bytes"), 2u);
    // This counts all warnings that name FromBytes, not just those about the region grid. One more
    // for the obstruction grid, whose 128 * 64 bytes are complete, would push it past 2.
    EXPECT_EQ(CountContaining(Stage::LogType::Warning, "FromBytes"), 2u);
}

TEST_F(MapDataTest, CoordinateRules)
{
    const auto scene = SampleScene();
    struct Case
    {
        Vector2Int Position;
        Vector2Int Cell;
    };
    // Cells are 32 units wide and the division rounds down, not toward zero: -1 gives cell -1, -32
    // is still cell -1, and -33 gives -2.
    for (const Case& c : std::vector<Case>{{{0, 0}, {0, 0}},
                                           {{31, 63}, {0, 1}},
                                           {{32, 64}, {1, 2}},
                                           {{-1, 5}, {-1, 0}},
                                           {{-16, -32}, {-1, -1}},
                                           {{-33, 0}, {-2, 0}},
                                           {{999, 999}, {31, 31}}})
    {
        SCOPED_TRACE(testing::Message() << c.Position.x << "," << c.Position.y);
        EXPECT_EQ(GScene::WorldToGridPosition(c.Position), c.Cell);
        // The same table runs through the float conversion, so both ways must agree, above all for
        // negative positions.
        EXPECT_EQ(GScene::CellOf({static_cast<float>(c.Position.x), static_cast<float>(c.Position.y)}), c.Cell);
    }
    EXPECT_EQ(GScene::GridToWorldPosition(Vector2Int{3, -2}), (Vector2Int{96, -64})) << "a cell's lower corner";
    // The float version keeps the fraction and does no rounding: 16 / 32 = 0.5 and 48 / 32 = 1.5.
    EXPECT_EQ(GScene::WorldToGridPosition(Vector2{16.0f, 48.0f}), (Vector2{0.5f, 1.5f}));

    // Inside means 0 <= c < size - 1: negative cells and the last column and row are outside.
    struct Inside
    {
        Vector2 Position;
        bool CanEnter;
    };
    // The sample grid is 32 cells wide, so a cell must be below 31. Here x = 993 and y = 992 both
    // fall in cell 31 and are refused, while x = 928 is cell 29. Rounding -0.5 toward zero would
    // wrongly give cell 0.
    for (const Inside& c : std::vector<Inside>{{{40.0f, 40.0f}, true},
                                               {{-16.0f, 40.0f}, false},
                                               {{-0.5f, 40.0f}, false},
                                               {{40.0f, -40.0f}, false},
                                               {{31.0f * 32.0f + 1.0f, 40.0f}, false},
                                               {{40.0f, 31.0f * 32.0f}, false},
                                               {{29.0f * 32.0f, 40.0f}, true}})
    {
        SCOPED_TRACE(testing::Message() << c.Position.x << "," << c.Position.y);
        EXPECT_EQ(scene->CanEnter(c.Position), c.CanEnter);
    }
    // The last column carries '.' in the sample, and is still outside.
    EXPECT_EQ(scene->NodeGrid->Obstructions->At(31, 5), 0);
    // The obstruction value is 0 here, so the refusal comes from the bounds rule alone.
    EXPECT_FALSE(scene->NodeGrid->CanEnter(31, 5));
}

TEST_F(MapDataTest, BrokenDataFailsTheLoadWithItsMessage)
{
    const auto scene = SampleScene();
    const std::vector<std::string> rows(4, "....");
    const std::string terrain = "Load map Test failed. Terrain File is broken!";
    const std::string obstruction = "Load map Test failed. Obstruction File is broken!";
    // Case name, then the bundle with the expected message. An empty message stands for a failure
    // that is not reported as a MapLoadException with a text.
    std::vector<std::pair<std::string, std::pair<GridBundle, std::string>>> cases;
    cases.push_back({"no terrain base", {GridBundle(64, 64).Terrain("<Terrain/>"), terrain}});
    cases.push_back({"bad xml", {GridBundle(64, 64).Terrain("<Terrain><Base"), terrain}});
    cases.push_back(
        {"width not a number", {GridBundle(64, 64).Terrain("<T><Base Width='x' Height='3'/></T>"), terrain}});
    // Both grids are supplied in this case and the next, so the terrain size is the one thing that
    // can be at fault.
    cases.push_back({"negative width", {GridBundle(-64, 64).Grid("Obs", rows).Grid("Region", rows), terrain}});
    cases.push_back({"grid far too large", {GridBundle(2000000, 64).Grid("Obs", rows).Grid("Region", rows), terrain}});
    // Leaving out either grid gives the same message, since obstructions and regions are both
    // required.
    cases.push_back({"no obstructions", {GridBundle(64, 64).Grid("Region", rows), obstruction}});
    cases.push_back({"no regions", {GridBundle(64, 64).Grid("Obs", rows), obstruction}});
    cases.push_back(
        {"bad placement",
         {GridBundle(64, 64).Grid("Obs", rows).Grid("Region", rows).Text("NPCs.xml", "<NPCs><NPC ResID='x'/></NPCs>"),
          ""}});
    for (auto& [name, c] : cases)
    {
        SCOPED_TRACE(name);
        // The specific handler has to come first because handlers are tried in order. All cases
        // share one scene, so the later loads also run after earlier ones have failed.
        try
        {
            scene->LoadComponents(c.first.Load(), "Test");
            ADD_FAILURE() << "loaded";
        }
        catch (const MapLoadException& exception)
        {
            EXPECT_EQ(exception.what(), c.second);
        }
        catch (const std::exception& exception)
        {
            // Another exception type is accepted just for the case without a message; for the rest
            // it fails the test and prints what was thrown.
            EXPECT_TRUE(c.second.empty()) << exception.what();
        }
    }
}

TEST_F(MapDataTest, GroundHeightAndScreenPoints)
{
    auto scene = SampleScene();
    auto renderer = std::make_shared<RecordingMapRenderer>();
    // From x = 500 on, the plane reports a minimum of 25.7, above the 12.6 of the ground made
    // below; the heights expected at x = 100 and x = 600 differ for this reason.
    renderer->MinHeightFromX = 500.0f;
    renderer->MinHeight = 25.7f;
    WorldSeams::Get().MapRenderer = renderer;
    MakeGround("Terrain", 1000.0f, 12.6f);
    // A box on another layer is not ground.
    Stage::SceneObject& crate = Stage::Scene::CreateObject("Crate");
    crate.AddComponent<Stage::BoxCollider>().SetSize({50, 50, 50});
    // The crate spans 75 to 125 on all axes, right over the first point queried. If its layer
    // counted as ground, the height there would be 125 and not 12.
    crate.GetTransform().SetPosition({100, 100, 100});

    EXPECT_EQ(scene->GetGroundHeight({100.0f, 0.0f, 100.0f}), 12.0f) << "the hit truncated";
    // The larger of 12.6 and 25.7 is taken and its fraction dropped, which gives 25.
    EXPECT_EQ(scene->GetGroundHeight({600.0f, 0.0f, 100.0f}), 25.0f) << "the plane's minimum wins";
    EXPECT_EQ(scene->GetGroundHeight({-50.0f, 0.0f, 100.0f}), 0.0f) << "no ground";

    // A sprite placed on the map stands on the ground.
    auto sprite = MakeSprite(7);
    sprite->SetPosition({100.0f, 300.0f});
    // A sprite's 2D position holds no height, so the height has to be read from its scene object,
    // while Position() still returns what was set.
    EXPECT_EQ(sprite->Object3D()->GetTransform().LocalPosition().y, 12.0f);
    EXPECT_EQ(sprite->Position(), (Vector2{100.0f, 300.0f}));

    // Screen points are cast against the map's terrain collider alone.
    Stage::SceneObject& eye = Stage::Scene::CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.GetTransform().SetPosition({300, 400, 100});
    eye.GetTransform().LookAt({300, 10, 400});
    Stage::Camera& camera = eye.AddComponent<Stage::Camera>();
    // Without a terrain collider the answer is the zero vector, so a caller can't tell it from a
    // hit at the origin.
    EXPECT_EQ(scene->ScreenToPosition({640, 360}), (Stage::Vector3{0, 0, 0})) << "no map loaded yet";
    Step();
    Step(); // the map loads with the recording renderer's terrain at height 10
    ASSERT_NE(scene->TerrainCollider(), nullptr);
    // A round trip: a point known to lie on the terrain is projected to the screen and cast back.
    // The ground made earlier lies at 12.6, so a y near 10 shows that the ray ignored it.
    const Stage::Vector3 screen = camera.WorldToScreenPoint({300, 10, 400});
    const Stage::Vector3 hit = scene->ScreenToPosition({screen.x, screen.y});
    EXPECT_NEAR(hit.x, 300.0f, 0.05f);
    EXPECT_NEAR(hit.y, 10.0f, 0.05f);
    EXPECT_NEAR(hit.z, 400.0f, 0.05f);
}

} // namespace
} // namespace WorldTesting
