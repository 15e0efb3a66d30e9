#pragma once

#include "data/tasks/TaskData.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Brannock::Engine::Managers
{

// The quest templates by task ID, walked in the order in which each ID was first stored.
class TaskManager
{
public:
    using Predicate = std::function<bool(const Templates::TaskData&)>;

    // What the leader brings to the test of which tasks it can take.
    struct LeaderTasks
    {
        std::vector<std::int32_t> CompletedTaskGroups;
        std::vector<std::int32_t> TasksInProgress;
        std::int32_t FactionID = 0;
        std::int32_t Level = 0;
    };

    TaskManager() = delete;

    // Reads "Tasks" without emptying the registry first; a later template of an ID replaces the earlier
    // one in its place. A failure throws TemplateException; templates stored before it stay.
    static void ReadData(const Utilities::AssetBundlePtr& bundle);

    [[nodiscard]] static const Templates::TaskData* GetTaskData(std::int32_t taskID);
    // The first template in registry order that passes, or null.
    [[nodiscard]] static const Templates::TaskData* FindTask(const Predicate& predicate);
    // Every template that passes, in registry order.
    [[nodiscard]] static std::vector<const Templates::TaskData*> FindAllTasks(const Predicate& predicate);

    // The IDs of the tasks the leader can take, lowest RequireLevel first: the group not completed, the
    // task not in progress, FactionID -1 or the leader's, RequireLevel at most the leader's level + 10,
    // and every required group completed.
    [[nodiscard]] static std::vector<std::int32_t> GetCanReceiveTasks(const LeaderTasks& leader);
};

} // namespace Brannock::Engine::Managers
