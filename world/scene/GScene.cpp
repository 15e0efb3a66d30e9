/*
 * Builds, runs and tears down the current map. Create clears the leftover root objects and starts
 * Load, which waits a frame and calls LoadNow; that reads the map bundle through LoadComponents,
 * creates the map object, places the leader, tells the server and starts DoBackgroundWork. The
 * coordinate and grid queries read NodeGrid, which is null before loading and after
 * CollectGarbages. Renderer, sender, leader loader and similar services come from the shared
 * WorldSeams store, and each is tested before use because it may be unset. Destroy undoes the work
 * and clears the session's scene.
 */
#include "world/scene/GScene.h"

#include "data/cache/ResourcesManager.h"
#include "data/cache/SpriteCache.h"
#include "data/items/ItemManager.h"
#include "data/maps/MapData.h"
#include "data/records/RoleSyncPosition.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "data/sound/Map.h"
#include "data/templates/TemplateReader.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "foundation/extensions/ByteArrayExtensions.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/MainThread.h"
#include "gui/UIFactory.h"
#include "gui/UIRectTransform.h"
#include "gui/api/LuaSystemAPI_GUI.h"
#include "net/TCPGame.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/app/Application.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/asset/Prefab.h"
#include "stage/physics/Collider.h"
#include "stage/physics/Physics.h"
#include "stage/render/Camera.h"
#include "stage/render/Sprite.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/Instantiate.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/WorldSeams.h"

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Brannock::Game::Objects
{
using Engine::Logic::SessionData;
using Engine::Utilities::AssetBundleUtils;
using Engine::Utilities::BKDebug;
using Engine::Utilities::MainThread;
using Engine::Utilities::TemplateReader;
using Engine::Utilities::Algorithms::AStarPathFinder;
using Engine::Utilities::Algorithms::ByteGrid;

namespace
{
// Integer division in C++ truncates toward zero, so the quotient is lowered by one when there is a
// remainder and the signs differ. -1 / 32 gives 0 with remainder -1, hence -1; -32 / 32 has no
// remainder and stays -1.
int FloorDiv(int value, int divisor)
{
    const int q = value / divisor;
    return (value % divisor != 0 && ((value < 0) != (divisor < 0))) ? q - 1 : q;
}

// The smallest power of two >= cells; nothing for a size out of bounds.
std::optional<int> GridSize(std::int32_t units)
{
    // Negative sizes are refused here, before the division would truncate a small one such as -5
    // to zero and pass it off as a one-cell map.
    if (units < 0)
    {
        return std::nullopt;
    }
    // The extra cell makes room for a coordinate equal to the map size: 1024 units give 33 cells,
    // as position 1024 lies in cell 32. The loop then rounds 33 up to 64.
    const std::int64_t cells = units / GScene::CellSize + 1;
    std::int64_t size = 1;
    while (size < cells)
    {
        size *= 2;
    }
    // The limit applies to the rounded size. 131071 units need 4096 cells and pass; 131072 need
    // 4097, round up to 8192 and are refused.
    if (size > GScene::MaxGridSize)
    {
        return std::nullopt;
    }
    return static_cast<int>(size);
}

// A byte grid asset, laid out [cx, cy] with cx the slow index; short assets leave zeros.
std::shared_ptr<ByteGrid> ReadGrid(const Engine::Utilities::AssetBundlePtr& bundle, const char* name, int w, int h,
                                   const std::string& message)
{
    // A missing asset throws the caller's message, which LoadNow shows to the player. Callers for
    // which the grid is optional must therefore check HasAsset first.
    const std::optional<std::vector<std::uint8_t>> bytes = AssetBundleUtils::ReadBytes(bundle, name);
    if (!bytes)
    {
        throw MapLoadException(message);
    }
    Engine::Utilities::Extensions::Grid2D<std::uint8_t> cells(w, h);
    Engine::Utilities::Extensions::ByteArrayExtensions::FromBytes(cells, *bytes);
    auto grid = std::make_shared<ByteGrid>(w, h);
    for (int x = 0; x < w; ++x)
    {
        for (int y = 0; y < h; ++y)
        {
            grid->Set(x, y, cells.At(x, y));
        }
    }
    return grid;
}

// Every child of the given name of the optional document, in document order.
template <class F>
void ReadList(const Engine::Utilities::AssetBundlePtr& bundle, const char* asset, const char* element, F&& read)
{
    // A missing asset or an unreadable document counts as an empty list, so maps may leave out any
    // of these files. An exception thrown by the callback is not caught here and passes on to the
    // caller.
    if (!AssetBundleUtils::HasAsset(bundle, asset))
    {
        return;
    }
    const Engine::Utilities::XmlDocumentPtr document = AssetBundleUtils::ReadXML(bundle, asset);
    if (document == nullptr)
    {
        return;
    }
    for (const pugi::xml_node& child : document->document_element().children(element))
    {
        read(child);
    }
}

std::int32_t Int(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::Read(element, name, TemplateReader::ParseInteger<std::int32_t>);
}

bool Bool(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::Read(element, name, TemplateReader::ParseBoolean);
}
} // namespace

WorldSeams& WorldSeams::Get()
{
    return Engine::Utilities::ClientState::Store<WorldSeams>();
}

// The routine gets only a weak reference, so the caller must keep the returned pointer; if it is
// dropped before the next frame, the load silently does not happen. The cleanup comes before the
// load, since a map object created earlier could be destroyed with the other roots. Without a
// main-thread host the scene is still returned, but it stays unready.
std::shared_ptr<GScene> GScene::Create(std::int32_t mapID)
{
    std::shared_ptr<GScene> scene(new GScene(mapID));
    RemoveUnwantedObjectsWhenChangeScene();
    if (MainThread* host = MainThread::Instance())
    {
        host->StartRoutine(Load(scene), "GScene.Load");
    }
    else
    {
        BKDebug::LogError("GScene: no MainThread to load the map on");
    }
    return scene;
}

// The session stores the scene by another type, so it is cast back; an empty store or a scene of a
// different type gives null.
std::shared_ptr<GScene> GScene::Current()
{
    return std::dynamic_pointer_cast<GScene>(SessionData::Scene());
}

// Names are compared whole and exactly. A new root object that must survive a map change has to be
// added to KeptRootNames, or it is destroyed here.
void GScene::RemoveUnwantedObjectsWhenChangeScene()
{
    for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
    {
        if (std::find(KeptRootNames.begin(), KeptRootNames.end(), root->Name()) == KeptRootNames.end())
        {
            Stage::Destroy(*root);
        }
    }
}

// The wait lets Create return and its caller store the scene before LoadNow runs. The locked
// pointer then keeps the scene alive for the whole load.
Stage::Routine GScene::Load(std::weak_ptr<GScene> self)
{
    Stage::NextFrame frame;
    co_await frame;
    if (const std::shared_ptr<GScene> scene = self.lock())
    {
        scene->LoadNow();
    }
}

// A load failure ends the session: the message box callback quits the application, so no path here
// retries or returns to the former map.
void GScene::ShowLoadError(const std::string& code)
{
    LuaSystem::UIFactory::ShowMessageBox(
        LoadErrorTitle, fmt::format("Tải bản đồ bị lỗi. Mã lỗi: '{0}'.", code), [] { Stage::Application::Quit(); },
        false);
}

std::int32_t GScene::LeaderMount()
{
    const auto& role = SessionData::RoleData();
    if (role == nullptr || !role->IsRiding || !role->Items)
    {
        return -1;
    }
    // The slot is compared with each item's Position, not with the map key, so the items are
    // scanned. Null entries are skipped and the first match wins.
    for (const auto& [key, item] : *role->Items)
    {
        if (item != nullptr &&
            item->Site == static_cast<std::int32_t>(Engine::Managers::ItemManager::ItemSite::Mount) &&
            item->Position == role->CurrentMountSlot)
        {
            return item->ItemID;
        }
    }
    return -1;
}

// Runs the load in a fixed order, in which later steps rely on earlier ones. Each failure shows
// its message and returns before m_IsReady is set or the background routine starts.
bool GScene::LoadNow()
{
    WorldSeams& seams = WorldSeams::Get();
    const Engine::Templates::MapData* map = seams.MapRenderer ? seams.MapRenderer->GetMap(m_MapID) : nullptr;
    if (map == nullptr)
    {
        ShowLoadError(fmt::format("Map ID {0} not found!", m_MapID));
        return false;
    }
    // The name and colours are copied out of the map record, which is not read again after this
    // point.
    const std::string resName = map->ResName;
    const Stage::Color dayColor = map->DayColor;
    const Stage::Color nightColor = map->NightColor;
    const Engine::Utilities::AssetBundlePtr bundle =
        AssetBundleUtils::LoadWithCrypto(fmt::format("Maps/{0}/Data.native3d", resName));
    if (bundle == nullptr)
    {
        ShowLoadError(fmt::format("Map {0} (ID {1}) not found!", resName, m_MapID));
        return false;
    }
    try
    {
        // Grids and lists are read before the renderer creates the map object, so broken content
        // is reported without leaving a half-built map in the scene.
        LoadComponents(bundle, resName);
    }
    catch (const std::exception& exception)
    {
        ShowLoadError(exception.what());
        return false;
    }

    const IMapRenderer::LoadedMap loaded = seams.MapRenderer->Load(m_MapID, bundle);
    m_MapObject = loaded.MapObject;
    m_TerrainCollider = loaded.TerrainCollider;
    if (Stage::SceneObject* mapObject = m_MapObject.Get())
    {
        // Carries the map id on the root object; Map3DObject looks this component up again.
        mapObject->AddComponent<Components::Map>().MapID = m_MapID;
        Stage::SceneObject* decoration = nullptr;
        if (const auto prefab = Stage::BuiltinResources::Load<Stage::Prefab>(SelectTargetDecorationPath);
            prefab != nullptr && prefab->Root() != nullptr)
        {
            decoration = &Stage::Instantiate(*prefab->Root(), &mapObject->GetTransform());
        }
        else
        {
            // Selection still works without its look; the content lacks the mark.
            BKDebug::LogError("The selection mark \"{0}\" is missing from the built-in resources.",
                              SelectTargetDecorationPath);
            decoration = &Stage::Scene::CreateObject("Select Target Decoration");
            decoration->GetTransform().SetParent(&mapObject->GetTransform(), false);
        }
        // The mark stays hidden under the map root until a target is selected.
        decoration->SetActive(false);
        m_SelectTargetDecoration = Stage::Ref<Stage::SceneObject>(decoration);
    }

    // The minimap is optional: a failed load adds nothing to the cache. CollectGarbages removes
    // the same "Minimap" key, so the two names must stay equal.
    if (auto minimap = Engine::Managers::ResourcesManager::LoadAsset<Stage::Sprite>(
            fmt::format("Maps/{0}/Minimap.native3d", resName), "Minimap",
            Engine::Managers::ResourcesManager::CacheType::Temporary))
    {
        Engine::Managers::SpriteCache::Add("Minimap", minimap);
    }
    if (seams.PlayZone)
    {
        seams.PlayZone->OnLoadMapCompleted();
    }
    if (seams.SkyBox)
    {
        seams.SkyBox->SetMapColors(dayColor, nightColor);
    }
    const std::int32_t mount = LeaderMount();
    if (seams.Leader)
    {
        // The leader is loaded after the grids, path finder and map object exist, as the loader
        // receives this scene and may use them.
        seams.Leader->LoadLeader(*this, mount);
    }
    if (seams.PlayZone)
    {
        seams.PlayZone->CloseUILoadingMap();
    }
    // The server is told only after the leader has been loaded and the loading screen closed.
    if (seams.Sender)
    {
        seams.Sender->SendEnterMap();
    }
    // The play zone's component runs the background routine if there is one, else the main-thread
    // host. The chosen host is remembered because CollectGarbages must stop the routine on that
    // same host.
    Stage::Component* host = seams.PlayZone ? seams.PlayZone->Host() : nullptr;
    if (host == nullptr)
    {
        host = MainThread::Instance();
    }
    if (host != nullptr)
    {
        m_BackgroundHost = Stage::Ref<Stage::Component>(host);
        m_BackgroundRoutine = host->StartRoutine(DoBackgroundWork(weak_from_this()), "GScene.DoBackgroundWork");
    }
    m_IsReady = true;
    SessionData::SetWaitingChangeMap(false);
    return true;
}

// Fills the grids, path finder, placement lists and area sounds from the bundle. The terrain comes
// first, as its size sets the dimensions of every grid.
void GScene::LoadComponents(const Engine::Utilities::AssetBundlePtr& bundle, const std::string& resName)
{
    const std::string terrainBroken = fmt::format("Load map {0} failed. Terrain File is broken!", resName);
    int w = 0;
    int h = 0;
    try
    {
        const Engine::Utilities::XmlDocumentPtr terrain = AssetBundleUtils::ReadXML(bundle, "Terrain");
        if (terrain == nullptr)
        {
            throw MapLoadException(terrainBroken);
        }
        const pugi::xml_node base = terrain->document_element().child("Base");
        if (!base)
        {
            throw MapLoadException(terrainBroken);
        }
        // MapWidth and MapHeight keep the size in map units, while the grids use the rounded cell
        // count. A width of 3000 gives 93 + 1 = 94 cells, so w becomes 128.
        MapWidth = Int(base, "Width");
        MapHeight = Int(base, "Height");
        const std::optional<int> width = GridSize(MapWidth);
        const std::optional<int> height = GridSize(MapHeight);
        if (!width || !height)
        {
            throw MapLoadException(terrainBroken);
        }
        w = *width;
        h = *height;
    }
    catch (const std::exception&)
    {
        throw MapLoadException(terrainBroken);
    }

    // NodeGrid and the local pointer share one object, so the grids assigned below appear in
    // NodeGrid as well.
    auto grid = std::make_shared<NodeGridData>();
    NodeGrid = grid;
    const std::string obsBroken = fmt::format("Load map {0} failed. Obstruction File is broken!", resName);
    grid->Obstructions = ReadGrid(bundle, "Obs", w, h, obsBroken);
    grid->Regions = ReadGrid(bundle, "Region", w, h, obsBroken);
    // Safe areas and dynamic obstructions are optional, unlike the two grids above. Once the asset
    // is listed, however, failing to read it fails the load.
    if (AssetBundleUtils::HasAsset(bundle, "SafeArea"))
    {
        grid->SafeAreas =
            ReadGrid(bundle, "SafeArea", w, h, fmt::format("Load map {0} failed. SafeArea File is broken!", resName));
    }
    if (AssetBundleUtils::HasAsset(bundle, "DynamicObs"))
    {
        grid->DynamicObstructions =
            ReadGrid(bundle, "DynamicObs", w, h,
                     fmt::format("Load map {0} failed. DynamicObstruction File is broken!", resName));
    }
    // The path finder is given the static obstruction grid alone, so that grid must have been read
    // by now. Safe areas and dynamic obstructions are not passed to it.
    PathFinder = std::make_shared<AStarPathFinder>(grid->Obstructions);
    PathFinder->SetDiagonals(true);
    PathFinder->SetSearchLimit(20000);

    const WorldSeams& seams = WorldSeams::Get();
    // Cleared first because the readers below append; without this a second call would duplicate
    // every entry.
    LocalMapComponents = {};
    ReadList(bundle, "NPCs", "NPC",
             [this](const pugi::xml_node& e)
             {
                 LocalMapComponents.NPCs.push_back({Int(e, "ResID"), TemplateReader::Text(e, "Name"),
                                                    TemplateReader::Text(e, "MinimapName"), Int(e, "PosX"),
                                                    Int(e, "PosY"), Bool(e, "VisibleOnMinimap")});
             });
    ReadList(bundle, "Monsters", "Monster",
             [this, &seams](const pugi::xml_node& e)
             {
                 // The file holds only the template id; the display name comes from the creature
                 // renderers and is empty when they are unset. Grow points work the same way.
                 const std::int32_t id = Int(e, "TemplateID");
                 LocalMapComponents.Monsters.push_back(
                     {id, seams.CreatureRenderers ? seams.CreatureRenderers->GetMonsterName(id) : std::string(),
                      Int(e, "PosX"), Int(e, "PosY"), Bool(e, "VisibleOnMinimap")});
             });
    ReadList(bundle, "GrowPoints", "GrowPoint",
             [this, &seams](const pugi::xml_node& e)
             {
                 const std::int32_t id = Int(e, "TemplateID");
                 LocalMapComponents.GrowPoints.push_back(
                     {id, seams.CreatureRenderers ? seams.CreatureRenderers->GetGrowPointName(id) : std::string(),
                      Int(e, "PosX"), Int(e, "PosY"), Bool(e, "VisibleOnMinimap")});
             });
    ReadList(bundle, "Zones", "Zone",
             [this](const pugi::xml_node& e) {
                 LocalMapComponents.Zones.push_back({TemplateReader::Text(e, "Name"), Int(e, "PosX"), Int(e, "PosY")});
             });
    ReadList(bundle, "Portals", "Portal",
             [this, &seams](const pugi::xml_node& e)
             {
                 const std::int32_t to = Int(e, "ToMapID");
                 // The portal is labelled with the name of the map it leads to, or with a fixed
                 // "unknown map" text when no renderer is set.
                 LocalMapComponents.Portals.push_back(
                     {seams.MapRenderer ? seams.MapRenderer->GetMapName(to) : std::string("Bản đồ không xác định"),
                      Int(e, "PosX"), Int(e, "PosY")});
             });
    // An unset value means the map has no sound asset, and AreaSounds() then returns null; an
    // asset without Area elements gives a set but empty list. The list is built in a local and
    // moved in at the end, so an exception midway leaves the field unset.
    m_AreaSounds.reset();
    if (AssetBundleUtils::HasAsset(bundle, "AreaSounds"))
    {
        AreaSoundsData sounds;
        ReadList(bundle, "AreaSounds", "Area",
                 [&sounds](const pugi::xml_node& e)
                 {
                     AreaSoundData area;
                     area.Position = {Int(e, "PosX"), Int(e, "PosY")};
                     area.Radius = static_cast<float>(Int(e, "Radius"));
                     area.SoundName = TemplateReader::Text(e, "SoundName");
                     area.Interval = Int(e, "Interval");
                     area.DelayLoop = Int(e, "DelayLoop");
                     sounds.Areas.push_back(std::move(area));
                 });
        m_AreaSounds = std::move(sounds);
    }
}

Stage::Vector2Int GScene::WorldToGridPosition(Stage::Vector2Int position)
{
    // Position (-1, 40) lies in cell (-1, 1). Plain division would give column 0 and put a point
    // outside the map inside the grid.
    return {FloorDiv(position.x, CellSize), FloorDiv(position.y, CellSize)};
}

Stage::Vector2Int GScene::GridToWorldPosition(Stage::Vector2Int cell)
{
    // Gives the cell's lowest corner, not its centre, so a round trip loses the offset: 100 goes
    // to cell 3 and back to 96.
    return {cell.x * CellSize, cell.y * CellSize};
}

Stage::Vector2 GScene::WorldToGridPosition(Stage::Vector2 position)
{
    // 0.03125 is 1/32, which a float holds exactly. Unlike the integer overload this keeps the
    // fraction, so 48 becomes 1.5; use CellOf for a cell index.
    return {position.x * 0.03125f, position.y * 0.03125f};
}

Stage::Vector2 GScene::GridToWorldPosition(Stage::Vector2 cell)
{
    return {cell.x * 32.0f, cell.y * 32.0f};
}

Stage::Vector2Int GScene::CellOf(Stage::Vector2 position)
{
    // The floor must come before the cast, which truncates toward zero: -10 gives -0.3125, floored
    // to cell -1, while a bare cast would give cell 0.
    return {static_cast<int>(std::floor(position.x * 0.03125f)), static_cast<int>(std::floor(position.y * 0.03125f))};
}

// Without a grid the answer is false, so nothing can be entered before the load or after the
// teardown. InSafeArea follows the same rule.
bool GScene::CanEnter(Stage::Vector2 position) const
{
    const Stage::Vector2Int cell = CellOf(position);
    return NodeGrid != nullptr && NodeGrid->CanEnter(cell.x, cell.y);
}

bool GScene::InSafeArea(Stage::Vector2 position) const
{
    const Stage::Vector2Int cell = CellOf(position);
    return NodeGrid != nullptr && NodeGrid->InSafeArea(cell.x, cell.y);
}

float GScene::GetGroundHeight(Stage::Vector3 point) const
{
    const int layer = Engine::Logic::Global::TerrainObjectsLayer();
    Stage::RaycastHit hit;
    // The layer becomes a bit in a 32-bit mask, and shifting by a negative count or by more than
    // 31 is undefined, so this check must precede the shift.
    if (layer < 0 || layer > 31)
    {
        return 0.0f;
    }
    const int mask = static_cast<int>(1u << static_cast<unsigned>(layer));
    if (!Stage::Physics::Raycast({point.x, point.y + 5000.0f, point.z}, {0.0f, -1.0f, 0.0f}, 2147483648.0f, mask, &hit))
    {
        return 0.0f;
    }
    const auto& renderer = WorldSeams::Get().MapRenderer;
    const float minHeight = renderer ? renderer->GetMinHeight(hit.Point.x, hit.Point.z) : 0.0f;
    // Both heights lose their fraction before they are compared, so the result is a whole number:
    // a hit at 12.9 with a lowest plane of 15.2 gives 15, and with a plane of 10 it gives 12.
    return static_cast<float>(std::max(static_cast<int>(hit.Point.y), static_cast<int>(minHeight)));
}

// The ray is tested against the terrain collider alone, so objects standing in front of the ground
// do not block it. A miss returns the origin, which callers cannot tell from a real hit there.
Stage::Vector3 GScene::ScreenToPosition(Stage::Vector2 screenPoint) const
{
    const Stage::Camera* camera = Stage::Camera::Main();
    const Stage::Collider* terrain = m_TerrainCollider.Get();
    Stage::RaycastHit hit;
    if (camera == nullptr || terrain == nullptr ||
        !terrain->Raycast(camera->ScreenPointToRay(screenPoint), Stage::Mathf::Infinity, &hit))
    {
        return {0.0f, 0.0f, 0.0f};
    }
    return hit.Point;
}

void GScene::HideSelectTargetDecoration()
{
    Stage::SceneObject* decoration = m_SelectTargetDecoration.Get();
    if (decoration == nullptr)
    {
        return;
    }
    // Reparenting detaches the mark from whatever it was attached to. If the map root is gone, the
    // mark is just hidden where it is.
    if (Stage::SceneObject* mapObject = m_MapObject.Get())
    {
        decoration->GetTransform().SetParent(&mapObject->GetTransform(), false);
    }
    decoration->SetActive(false);
}

std::optional<Stage::Vector2> GScene::LeaderPosition() const
{
    if (Leader == nullptr)
    {
        return std::nullopt;
    }
    return Leader->Position();
}

Components::Map* GScene::Map3DObject() const
{
    const Stage::SceneObject* mapObject = m_MapObject.Get();
    return mapObject == nullptr ? nullptr : mapObject->GetComponent<Components::Map>();
}

// Repeats until the scene is gone or CollectGarbages stops the routine. While there is no game
// connection object it checks again each frame, not every two seconds.
Stage::Routine GScene::DoBackgroundWork(std::weak_ptr<GScene> self)
{
    for (;;)
    {
        if (Engine::Network::TCPGame::Instance() == nullptr)
        {
            Stage::NextFrame frame;
            co_await frame;
            continue;
        }
        // The strong reference ends with this if statement, before the wait below. Held across the
        // wait, it would keep a released scene alive for up to two more seconds.
        if (const std::shared_ptr<GScene> scene = self.lock())
        {
            scene->DoSyncPosition();
            scene->DoVisionLogic();
            scene->DoCheckPetLogic();
        }
        else
        {
            co_return;
        }
        Stage::WaitForSeconds wait{BackgroundSeconds};
        co_await wait;
    }
}

// Reports the leader's position and what this client sees around it. It sends nothing while there
// is no role record, session scene or sender.
void GScene::DoSyncPosition()
{
    const auto& role = SessionData::RoleData();
    const auto& sender = WorldSeams::Get().Sender;
    if (role == nullptr || SessionData::Scene() == nullptr || sender == nullptr)
    {
        return;
    }
    auto record = std::make_shared<Network::Data::RoleSyncPosition>();
    record->PosX = role->PosX;
    record->PosY = role->PosY;
    // Creates the list even when no players are near, so the record carries an empty list instead
    // of an absent one. NearbyPetIDs is treated alike, and pets without HP are left out of it.
    record->NearbyPlayerIDs.emplace();
    for (const auto& [id, other] : SessionData::OtherRoles())
    {
        record->NearbyPlayerIDs->push_back(id);
    }
    record->NearbyPetIDs.emplace();
    for (const auto& [id, pet] : SessionData::Pets())
    {
        if (pet.HP > 0)
        {
            record->NearbyPetIDs->push_back(id);
        }
    }
    record->DynamicObsLabels = NodeGrid != nullptr ? NodeGrid->GetOpenDynamicObsLabels() : std::vector<std::uint8_t>{};
    const auto& views = WorldSeams::Get().Views;
    // -1 stands for an unknown frame rate when no views are set.
    record->CurrentFPS = views ? views->FPS() : -1;
    sender->SendSyncPosition(record);
}

// Turns off the animations of distant map objects and turns them on again as the leader comes
// near. Entries whose object or animation no longer exists are skipped.
void GScene::DoVisionLogic()
{
    const auto& renderer = WorldSeams::Get().MapRenderer;
    if (Leader == nullptr || renderer == nullptr)
    {
        return;
    }
    const Stage::Vector2 leader = Leader->Position();
    for (const IMapRenderer::AnimatedObject& animated : renderer->SceneAnimatedObjects())
    {
        const Stage::SceneObject* object = animated.Object.Get();
        Stage::Component* animation = animated.Animation.Get();
        if (object == nullptr || animation == nullptr)
        {
            continue;
        }
        const Stage::Vector3 local = object->GetTransform().LocalPosition();
        // Distance is measured on the ground plane, where the leader's y matches the object's z,
        // and height is ignored. With the leader at (0, 0), an object at x 300, z 400 is 500 away
        // and animates; one at x 600, z 400 is about 721 away and does not.
        const float distance = std::hypot(local.x - leader.x, local.z - leader.y);
        animation->SetEnabled(distance <= AnimationDistance);
    }
}

void GScene::DoCheckPetLogic()
{
    // The server's removal of the leader's pet already clears CurrentPetID; nothing is guessed here.
}

void GScene::Destroy()
{
    // Scripts are notified first, while the map object and grids still exist for their handlers.
    if (LuaSystem::BehaviourExecutor* executor = LuaSystem::BehaviourExecutor::Instance())
    {
        executor->OnMapDestroyed();
    }
    CollectGarbages();
    const WorldSeams& seams = WorldSeams::Get();
    if (seams.StopChaseTarget)
    {
        seams.StopChaseTarget();
    }
    // The session is cleared only if it still holds this scene, so a newer scene already stored
    // there is kept. Clearing it may release the last reference, so the code after it must not
    // touch members.
    if (SessionData::Scene().get() == this)
    {
        SessionData::SetScene(nullptr);
    }
    if (seams.ResetCombat)
    {
        seams.ResetCombat();
    }
}

// Releases what the load created and the shared state tied to the map. The references are tested
// first, so objects that are already gone are skipped.
void GScene::CollectGarbages()
{
    if (Stage::SceneObject* mapObject = m_MapObject.Get())
    {
        Stage::Destroy(*mapObject);
    }
    m_MapObject = nullptr;
    m_TerrainCollider = nullptr;
    if (LuaSystem::GUI::UIRectTransform* localMap = LuaSystem::API::LuaSystemAPI_GUI::MainFindUI("LocalMap"))
    {
        localMap->Destroy();
    }
    Engine::Managers::SpriteCache::Remove("Minimap");
    // Stopped on the host that started it, then both handles are reset so BackgroundRunning no
    // longer refers to the old routine.
    if (Stage::Component* host = m_BackgroundHost.Get())
    {
        host->StopRoutine(m_BackgroundRoutine);
    }
    m_BackgroundHost = nullptr;
    m_BackgroundRoutine = {};
    Logic::StoryBoardManager::Clear();
    Logic::ObjectManager::Clear();
    if (const auto& renderer = WorldSeams::Get().MapRenderer)
    {
        renderer->CollectGarbages();
    }
    Engine::Managers::ResourcesManager::CollectGarbages();
    // From here CanEnter and InSafeArea return false. Code that already holds the shared grid
    // keeps its own reference.
    NodeGrid = nullptr;
    LocalMapComponents.Clear();
    SessionData::ClearData();
    m_RenderQueue.Clear();
}

} // namespace Brannock::Game::Objects
