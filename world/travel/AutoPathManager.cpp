/*
 * Carries the leader across maps by planning a chain of map ids and then working it off one check
 * at a time. StartAutoPath only stores the plan for another map; the loop begun in Start looks
 * each second at where the leader is and orders the next walk or change of map. No step waits for
 * its result: a later check reads the leader's map and position again, so a walk cut short is
 * simply ordered anew. The chain in m_CurrentPaths is the on-off switch, and without it the checks
 * do nothing.
 */
#include "world/travel/AutoPathManager.h"

#include "data/records/RoleData.h"
#include "data/session/SessionData.h"
#include "gui/UIFactory.h"
#include "stage/routine/Awaitables.h"
#include "stage/time/Time.h"
#include "world/movement/LeaderMovingManager.h"
#include "world/objects/GSprite.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"

#include <algorithm>
#include <cmath>

namespace Brannock::Game::Logic
{
namespace
{

using Engine::Logic::SessionData;
using Objects::GScene;
using Objects::WorldSeams;

float Distance(Stage::Vector2 a, Stage::Vector2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

Stage::Vector2 Point(std::int32_t x, std::int32_t y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

// The combat reset and the chase stop that come before every walk travel issues.
void StopFighting()
{
    if (const auto& reset = WorldSeams::Get().ResetCombat)
    {
        reset();
    }
    LeaderMovingManager::StopChaseTarget();
}

// Null when there is no scene or it has no leader. Code that runs after a wait or a walk asks
// again here, since the scene may have changed meanwhile.
std::shared_ptr<Objects::GSprite> CurrentLeader()
{
    const std::shared_ptr<GScene> scene = GScene::Current();
    return scene != nullptr ? scene->Leader : nullptr;
}

void SendChangeMap(const PathFinder::NodeData& edge)
{
    if (const auto& sender = WorldSeams::Get().Sender)
    {
        sender->SendAutoPathRequestChangeMap(edge.ToMapID, edge.ToPosX, edge.ToPosY);
    }
}

// Compares both ends of the edge but not its weight.
bool SameEdge(const PathFinder::NodeData& a, const PathFinder::NodeData& b)
{
    return a.FromMapID == b.FromMapID && a.ToMapID == b.ToMapID && a.FromPosX == b.FromPosX &&
           a.FromPosY == b.FromPosY && a.ToPosX == b.ToPosX && a.ToPosY == b.ToPosY;
}

} // namespace

void AutoPathManager::Awake()
{
    s_Instance = this;
}

void AutoPathManager::OnDestroy()
{
    // A newer manager may have taken the place in its Awake, and the older one's destruction must
    // not clear that.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

void AutoPathManager::Start()
{
    StartRoutine(Loop(), "AutoPathManager.Loop");
}

void AutoPathManager::StartAutoPath(std::int32_t toMapCode, std::int32_t toPosX, std::int32_t toPosY)
{
    const auto& role = SessionData::RoleData();
    if (role == nullptr)
    {
        return;
    }
    // On the same map no chain is planned: the walk starts at once and takes the completion action
    // with it.
    if (role->MapID == toMapCode)
    {
        if (toPosX <= 0 || toPosY <= 0)
        {
            return;
        }
        StopFighting();
        LeaderMovingManager::MoveTo({toPosX, toPosY}, FinishMoveByPaths, nullptr, false);
        return;
    }
    m_DestPos = {toPosX, toPosY};
    // The type is stored with the chain because Check must later look up edges under the same
    // rules the chain was planned with.
    if (role->IsTrader)
    {
        m_AutoPathType = AutoPathType::PortalOnly;
        m_CurrentPaths = PathFinder::FindPathWithPortalOnly(role->MapID, toMapCode);
    }
    else
    {
        m_AutoPathType = AutoPathType::Common;
        m_CurrentPaths = PathFinder::FindPathWithoutTeleportItem(role->MapID, toMapCode);
    }
}

void AutoPathManager::StopAutoPath()
{
    // An empty optional, unlike an empty list, means no travel. Check then waits, and a finish
    // already due after the loop's pause returns without acting.
    m_CurrentPaths.reset();
    FinishMoveByPaths = nullptr;
}

Stage::Routine AutoPathManager::Loop()
{
    for (;;)
    {
        if (Check() == CheckResult::AtGoalMap)
        {
            // On the goal map this wait adds to the one at the end of the round, so checks there
            // come two seconds apart.
            co_await Stage::WaitForSeconds{CheckSeconds};
            FinishOrWalkToGoal();
        }
        co_await Stage::WaitForSeconds{CheckSeconds};
    }
}

AutoPathManager::CheckResult AutoPathManager::Check()
{
    const auto& role = SessionData::RoleData();
    const std::shared_ptr<GScene> scene = GScene::Current();
    // While a map loads or the leader walks, the chain is kept and the next check tries again.
    // Waiting out a walk also keeps the loop from ordering the same one every second.
    if (role == nullptr || scene == nullptr || scene->Leader == nullptr || !scene->IsReady() || !m_CurrentPaths ||
        scene->Leader->IsMoving())
    {
        return CheckResult::Wait;
    }
    const std::vector<std::int32_t>& paths = *m_CurrentPaths;
    // Must come before the goal test: with no entries the index is -1 and size - 1 is -1 too,
    // which would pass for having arrived.
    if (paths.empty())
    {
        return CheckResult::Wait;
    }
    const auto found = std::find(paths.begin(), paths.end(), role->MapID);
    // For the chain {1, 2, 3}, map 2 has index 1 and the next map is 3, while map 3 has index 2,
    // the last, and is the goal. A map outside the chain gives -1, so index + 1 is 0 and the
    // leader heads for the chain's first map.
    const std::ptrdiff_t index = found == paths.end() ? -1 : found - paths.begin();
    if (index == static_cast<std::ptrdiff_t>(paths.size()) - 1)
    {
        return CheckResult::AtGoalMap;
    }
    const std::int32_t nextMap = paths[static_cast<std::size_t>(index + 1)];
    const Stage::Vector2 leader = scene->Leader->Position();
    std::optional<PathFinder::NodeData> edge;
    switch (m_AutoPathType)
    {
    case AutoPathType::PortalOnly:
        edge = PathFinder::GetPortalOnlyPath(role->MapID, leader, nextMap);
        break;
    case AutoPathType::UsingTeleportItem:
        edge = PathFinder::GetPathWithTeleportItem(role->MapID, leader, nextMap);
        break;
    case AutoPathType::Common:
        edge = PathFinder::GetCommonPath(role->MapID, leader, nextMap);
        break;
    }
    if (!edge)
    {
        LuaSystem::UIFactory::ShowNotification(NoPathMessage);
        // Ending the travel here shows the notice once; with the chain kept, it would come back at
        // every check.
        StopAutoPath();
        return CheckResult::Wait;
    }
    WalkToTransfer(*edge, leader);
    return CheckResult::Wait;
}

void AutoPathManager::WalkToTransfer(const PathFinder::NodeData& edge, Stage::Vector2 leader)
{
    const Stage::Vector2 transfer = Point(edge.FromPosX, edge.FromPosY);
    const bool near = Distance(leader, transfer) <= ArriveDistance;
    if (m_AutoPathType == AutoPathType::PortalOnly)
    {
        // Standing on the portal, the server moves the leader.
        if (!near)
        {
            StopFighting();
            LeaderMovingManager::MoveTo({edge.FromPosX, edge.FromPosY}, nullptr, nullptr, false);
        }
        return;
    }
    if (near)
    {
        // Checks go on until the map changes, so this may be reached every second;
        // RequestChangeMap holds back repeats.
        RequestChangeMap(edge);
        return;
    }
    StopFighting();
    // The action runs on arrival, long after this call has returned, so it holds a copy of the
    // edge and looks up the leader and the manager afresh.
    LeaderMovingManager::MoveTo(
        {edge.FromPosX, edge.FromPosY},
        [edge]
        {
            const auto arrived = CurrentLeader();
            // A portal needs no request, since stepping on it is enough. The distance is measured
            // again because the walk may have ended away from the transfer.
            if (edge.Weight == PathFinder::PortalWeight || arrived == nullptr ||
                Distance(arrived->Position(), Point(edge.FromPosX, edge.FromPosY)) > ArriveDistance)
            {
                return;
            }
            if (AutoPathManager* travel = Instance())
            {
                travel->RequestChangeMap(edge);
            }
            else
            {
                SendChangeMap(edge);
            }
        },
        nullptr, false);
}

void AutoPathManager::RequestChangeMap(const PathFinder::NodeData& edge)
{
    const std::int64_t now = Stage::Time::GameTimeMicros();
    // The limit is 1,000,000 microseconds of game time: the same edge again after 400,000 is
    // dropped, and after 1,000,000 it goes out. Another edge goes out at once, and so does the
    // first request, when nothing is stored yet.
    if (m_LastRequest && SameEdge(*m_LastRequest, edge) &&
        now - m_LastRequestMicros < static_cast<std::int64_t>(CheckSeconds * 1'000'000))
    {
        return;
    }
    m_LastRequest = edge;
    m_LastRequestMicros = now;
    SendChangeMap(edge);
}

void AutoPathManager::FinishOrWalkToGoal()
{
    // Travel stopped during the wait: nothing finishes.
    const std::shared_ptr<Objects::GSprite> leader = CurrentLeader();
    if (!m_CurrentPaths || leader == nullptr)
    {
        return;
    }
    const bool anywhere = m_DestPos.x == -1 && m_DestPos.y == -1;
    if (anywhere || Distance(leader->Position(), Point(m_DestPos.x, m_DestPos.y)) < ArriveDistance)
    {
        // Called through a copy, so that the action may replace FinishMoveByPaths or call
        // StopAutoPath without destroying the function being run.
        const std::function<void()> finish = FinishMoveByPaths;
        if (finish)
        {
            finish();
        }
        StopAutoPath();
        return;
    }
    StopFighting();
    // No completion action goes with this walk: once the leader stands still, a later round finds
    // it at the goal and finishes, or orders the walk again if it fell short.
    LeaderMovingManager::MoveTo(m_DestPos, nullptr, nullptr, false);
}

} // namespace Brannock::Game::Logic
