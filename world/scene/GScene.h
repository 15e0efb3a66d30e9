#pragma once

#include "data/session/GSceneBase.h"
#include "foundation/bundles/BundleLog.h"
#include "foundation/pathfinding/AStarPathFinder.h"
#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector2Int.h"
#include "stage/math/Vector3.h"
#include "stage/physics/Collider.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "stage/scene/Component.h"
#include "stage/scene/SceneObject.h"
#include "world/nav/LocalMapComponentData.h"
#include "world/nav/NodeGridData.h"
#include "world/spawn/SpawnQueue.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Brannock::Game::Objects
{
class GSprite;
class IObject;

// A map load that failed; the message is what the player is shown.
class MapLoadException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The current map: its walk grids and placement lists, the coordinate rules, ground height, and the
// life cycle: made when a map is entered, loaded over two frames (then the leader is placed and the
// server told), a background pass every 2 s, and the teardown before the next map. Held in
// SessionData::Scene.
class GScene final : public GSceneBase, public std::enable_shared_from_this<GScene>
{
public:
    static constexpr int CellSize = 32;
    static constexpr double BackgroundSeconds = 2.0;
    static constexpr float AnimationDistance = 700.0f;
    // Grids larger than this many cells on a side are refused as broken content.
    static constexpr int MaxGridSize = 4096;
    // The root scene objects that outlive a map change.
    static constexpr std::array<std::string_view, 8> KeptRootNames{
        "Camera Group", "Directional Light",    "Game Scripts", "Canvas",
        "EventSystem",  "AudioPlayer Template", "TCPGame",      "PlayZone"};
    static constexpr const char* LoadErrorTitle = "Lỗi tải bản đồ";
    static constexpr const char* SelectTargetDecorationPath = "Templates/Component/Select Target Decoration";

    // Destroys the leftover root objects and starts loading on the main-thread host; the caller
    // stores the scene in SessionData::Scene.
    [[nodiscard]] static std::shared_ptr<GScene> Create(std::int32_t mapID);
    // The scene in the session store, or null.
    [[nodiscard]] static std::shared_ptr<GScene> Current();
    // The item id of the leader's ridden mount (the mount-site item in the record's current mount slot),
    // or -1 while the leader walks or has no record.
    [[nodiscard]] static std::int32_t LeaderMount();

    [[nodiscard]] std::int32_t MapID() const { return m_MapID; }
    [[nodiscard]] bool IsReady() const { return m_IsReady; }

    // Reads the map's data bundle (grids, lists, area sounds) and builds the path finder. Throws
    // MapLoadException with the player's message for a broken terrain or grid.
    void LoadComponents(const Engine::Utilities::AssetBundlePtr& bundle, const std::string& resName);

    // Cells: floor division, so negative coordinates lie in negative cells (outside the grid).
    [[nodiscard]] static Stage::Vector2Int WorldToGridPosition(Stage::Vector2Int position);
    [[nodiscard]] static Stage::Vector2Int GridToWorldPosition(Stage::Vector2Int cell);
    [[nodiscard]] static Stage::Vector2 WorldToGridPosition(Stage::Vector2 position);
    [[nodiscard]] static Stage::Vector2 GridToWorldPosition(Stage::Vector2 cell);
    // The cell of a map position (floored).
    [[nodiscard]] static Stage::Vector2Int CellOf(Stage::Vector2 position);
    [[nodiscard]] bool CanEnter(Stage::Vector2 position) const;
    [[nodiscard]] bool InSafeArea(Stage::Vector2 position) const;
    // The ground under a world point (a down ray on the terrain layer from 5000 above), raised to the
    // map's lowest plane there; 0 where no ground is found.
    [[nodiscard]] float GetGroundHeight(Stage::Vector3 point) const;
    // The terrain point under a screen point, or (0, 0, 0).
    [[nodiscard]] Stage::Vector3 ScreenToPosition(Stage::Vector2 screenPoint) const;

    // Touch input. Reach and stop distances of the objects a tap walks the leader to.
    static constexpr float ClickReach = 100.0f;
    static constexpr float ClickStopDistance = 50.0f;
    static constexpr float WildPetClickReach = 600.0f;
    static constexpr float WildPetClickStopDistance = 550.0f;
    static constexpr std::int64_t JoyStickMoveIntervalMs = 100;
    static constexpr const char* HeldMessage = "Đang bị khống chế, không thể di chuyển.";

    // The world object a tapped scene object shows: the nearest of it and its ancestors that is a
    // world object's own scene object, else the id of a trailing " (ID: n)" in such a name.
    [[nodiscard]] static std::shared_ptr<IObject> FindObjectOf(const Stage::SceneObject* hit);
    // The world object a tap at the screen point reaches: the first that the game camera's ray through it
    // meets on the object layers; null on a miss.
    [[nodiscard]] static std::shared_ptr<IObject> ObjectTappedAt(Stage::Vector2 screenPosition);
    // The ground point a tap at the screen point reaches: the game camera's ray against the terrain objects
    // layer; nothing on a miss.
    [[nodiscard]] static std::optional<Stage::Vector3> GroundTappedAt(Stage::Vector2 screenPosition);
    // A tap on a world object: true when the object a tap there reaches (ObjectTappedAt) was selected.
    bool HandleClickOnObjects(Stage::Vector2 screenPosition);
    // A tap that hit the scene object: true when a world object was found and selected.
    bool HandleClickOnObjects(const Stage::SceneObject* hit);
    // The ground under a tap: the game camera's ray against the terrain objects layer. `position` is the
    // hit point, or (0, 0, 0) on a miss.
    bool HandleClickOnTerrainObjects(Stage::Vector2 screenPosition, Stage::Vector3& position) const;
    [[nodiscard]] std::shared_ptr<IObject> SelectedTarget() const { return m_SelectedTarget.lock(); }
    // Selects an object and starts what its kind does when tapped (null or the leader: no selection).
    void SelectTarget(const std::shared_ptr<IObject>& target);
    void ShowSelectTargetDecoration(const IObject& target);
    // Moves the decoration back under the map root and hides it.
    void HideSelectTargetDecoration();
    // Walks the leader to a map point.
    void HandleClickMove(Stage::Vector2Int position);
    // Walks the leader half a second ahead along the play zone's joystick, at most every 100 ms.
    void HandleJoyStickMove();
    [[nodiscard]] Stage::SceneObject* SelectTargetDecoration() const { return m_SelectTargetDecoration.Get(); }

    // The deferred spawning queue: records by id, at most MaxRenderEach spawned a pass. Nothing queues
    // records today; the server handlers call the spawners directly.
    static constexpr int MaxRenderEach = 1;
    static constexpr int RenderEveryFrames = 1;
    void QueueRender(std::int32_t roleID, SpawnQueue::Record record)
    {
        m_RenderQueue.QueueRender(roleID, std::move(record));
    }
    void RemoveQueueRender(std::int32_t roleID) { m_RenderQueue.RemoveQueueRender(roleID); }
    void ProcessRender() { m_RenderQueue.ProcessRender(MaxRenderEach); }
    [[nodiscard]] std::size_t RenderQueueCount() const { return m_RenderQueue.Count(); }

    // Tears the scene down; SessionData::Scene becomes null.
    void Destroy();
    void CollectGarbages();
    static void RemoveUnwantedObjectsWhenChangeScene();

    // The background steps.
    void DoSyncPosition();
    void DoVisionLogic();
    void DoCheckPetLogic();

    [[nodiscard]] Stage::SceneObject* MapObject() const { return m_MapObject.Get(); }
    [[nodiscard]] Stage::Collider* TerrainCollider() const { return m_TerrainCollider.Get(); }
    [[nodiscard]] bool BackgroundRunning() const { return m_BackgroundRoutine.IsRunning(); }

    // GSceneBase
    [[nodiscard]] std::optional<Stage::Vector2> LeaderPosition() const override;
    [[nodiscard]] const AreaSoundsData* AreaSounds() const override { return m_AreaSounds ? &*m_AreaSounds : nullptr; }
    [[nodiscard]] Components::Map* Map3DObject() const override;

    std::shared_ptr<Engine::Utilities::Algorithms::AStarPathFinder> PathFinder;
    std::shared_ptr<GSprite> Leader;
    std::shared_ptr<NodeGridData> NodeGrid;
    LocalMapComponentData LocalMapComponents;
    std::int32_t MapWidth = 0;
    std::int32_t MapHeight = 0;
    bool IsMovingWithJoyStick = false;

private:
    explicit GScene(std::int32_t mapID) : m_MapID(mapID) {}

    static Stage::Routine Load(std::weak_ptr<GScene> self);
    static Stage::Routine DoBackgroundWork(std::weak_ptr<GScene> self);
    // The second loading step; false after a failure has been shown.
    bool LoadNow();
    void ShowLoadError(const std::string& code);

    // The leader may be set walking by a tap or the joystick.
    [[nodiscard]] bool MovementAllowed() const;

    std::int32_t m_MapID = 0;
    bool m_IsReady = false;
    std::int64_t m_LastJoyStickMoveTicks = 0;
    std::optional<AreaSoundsData> m_AreaSounds;
    std::weak_ptr<IObject> m_SelectedTarget;
    Stage::Ref<Stage::SceneObject> m_MapObject;
    Stage::Ref<Stage::Collider> m_TerrainCollider;
    Stage::Ref<Stage::SceneObject> m_SelectTargetDecoration;
    Stage::Ref<Stage::Component> m_BackgroundHost;
    Stage::RoutineHandle m_BackgroundRoutine;
    SpawnQueue m_RenderQueue;
};

} // namespace Brannock::Game::Objects
