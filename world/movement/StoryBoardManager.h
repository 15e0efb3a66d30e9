#pragma once

#include "stage/math/Vector2.h"
#include "stage/math/Vector2Int.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace Brannock::Game::Objects
{
class GSprite;
}

namespace Brannock::Game::Logic
{

// Moves sprites along waypoints on the ground plane, one movement per object id, one step per frame:
// the sprite advances by its move speed times the frame time, faces the segment, and at the end of the
// list stands exactly on the last waypoint. A start-scene component; the movements' routines run on it.
//
// When a walk ends, its entry goes and the leader's destination is cleared before the completion
// action runs, so an action that starts a new walk keeps it; the sprite idles only when no new walk
// was started meanwhile. A routine touches the entry of its id only while that entry is its own.
class StoryBoardManager : public Stage::Component
{
public:
    using GSprite = Objects::GSprite;
    using Paths = std::vector<Stage::Vector2Int>;
    using Action = std::function<void()>;

    struct StoryBoardData
    {
        std::weak_ptr<GSprite> Owner;
        std::deque<Stage::Vector2Int> Paths;
        Stage::RoutineHandle LogicRoutine;
        Action OnCompleted;
        Action OnCancelled;
    };

    [[nodiscard]] static StoryBoardManager* Instance();

    [[nodiscard]] static bool HasStoryBoard(const GSprite& owner);
    // Replaces the owner's movement with one along `paths` (null: the old one just stops). The first
    // step runs inside the call.
    static void Add(GSprite& owner, const Paths* paths, Action onMoveCompleted, Action onMoveCancelled);
    static void Add(GSprite& owner, const Paths& paths, Action onMoveCompleted, Action onMoveCancelled)
    {
        Add(owner, &paths, std::move(onMoveCompleted), std::move(onMoveCancelled));
    }
    // Along a grid path to the point; without one only onMoveCancelled runs.
    static void Add(GSprite& owner, Stage::Vector2Int toPos, Action onMoveCompleted, Action onMoveCancelled);
    // Straight to the point.
    static void AddWithoutPathFinding(GSprite& owner, Stage::Vector2Int toPos, Action onMoveCompleted,
                                      Action onMoveCancelled);
    static void Remove(GSprite& owner, bool doIdle, bool executeCallback);
    // Stops every movement; no action runs and nothing idles.
    static void Clear();
    // Runs the action; an exception it throws is logged.
    static void ExecuteAction(const Action& action);

    void Awake() override;
    void OnDestroy() override;

private:
    static bool IsLeader(const GSprite& owner);
    static std::int32_t FacingAngle(Stage::Vector2Int direction);
    // Drops the entry of the id when it is `data`.
    static bool RemoveOwn(std::int32_t id, const std::shared_ptr<StoryBoardData>& data);
    Stage::Routine RunStoryBoard(std::int32_t id, std::shared_ptr<StoryBoardData> data);
};

} // namespace Brannock::Game::Logic
