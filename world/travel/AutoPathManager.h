#pragma once

#include "stage/math/Vector2Int.h"
#include "stage/routine/Routine.h"
#include "stage/scene/Component.h"
#include "world/nav/PathFinder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Brannock::Game::Logic
{

// Takes the leader to a point on any map by itself: plans the chain of maps, walks on each map to the
// transfer towards the next one (a portal it simply steps on, or an NPC or item transfer where it asks
// the server to change the map), and on the last map walks to the goal and runs the completion action.
// A loop checks once a second. The play zone adds it to its own object, so it lives as long as the zone.
class AutoPathManager : public Stage::Component
{
public:
    enum class AutoPathType
    {
        PortalOnly = 0,
        Common = 1,
        UsingTeleportItem = 2,
    };

    static constexpr double CheckSeconds = 1.0;
    // Closer than this (map units) the leader is at a transfer point or at the goal.
    static constexpr float ArriveDistance = 10.0f;
    static constexpr const char* NoPathMessage = "Không tìm thấy đường đi, hãy thử lại!";

    [[nodiscard]] static AutoPathManager* Instance() { return s_Instance; }

    std::function<void()> FinishMoveByPaths;

    // Travel to the point on that map. On the current map a point with a coordinate of 0 or less does
    // nothing; to another map (-1, -1) stands for the map itself.
    void StartAutoPath(std::int32_t toMapCode, std::int32_t toPosX, std::int32_t toPosY);
    // Forgets the chain and the completion action.
    void StopAutoPath();

    [[nodiscard]] const std::optional<std::vector<std::int32_t>>& CurrentPaths() const { return m_CurrentPaths; }
    [[nodiscard]] AutoPathType PathType() const { return m_AutoPathType; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum class CheckResult
    {
        Wait,
        AtGoalMap,
    };

    Stage::Routine Loop();
    CheckResult Check();
    void FinishOrWalkToGoal();
    void WalkToTransfer(const PathFinder::NodeData& edge, Stage::Vector2 leader);
    // Asks the server to change the map over the edge, unless the same request went less than a check
    // ago (the arrival's request and the next check's would otherwise go together).
    void RequestChangeMap(const PathFinder::NodeData& edge);

    static inline AutoPathManager* s_Instance = nullptr;

    std::optional<std::vector<std::int32_t>> m_CurrentPaths;
    Stage::Vector2Int m_DestPos{-1, -1};
    AutoPathType m_AutoPathType = AutoPathType::Common;
    // The last change-map request's edge and game time: the same request goes at most once a check.
    std::optional<PathFinder::NodeData> m_LastRequest;
    std::int64_t m_LastRequestMicros = 0;
};

} // namespace Brannock::Game::Logic
