/*
 * Keeps the task templates in a registry held by ClientState and answers lookups by ID, by
 * predicate and by what a leader can take. ReadData fills the registry, and the other methods only
 * read it. They return raw pointers that the registry owns, so a caller must not delete them or
 * keep them past the replacement of a template.
 */
#include "data/tasks/TaskManager.h"

#include "data/templates/InsertionOrderedMap.h"
#include "data/templates/TemplateRecords.h"
#include "foundation/runtime/ClientState.h"

#include <algorithm>
#include <memory>

namespace Brannock::Engine::Managers
{
namespace
{

using Templates::TaskData;

struct TaskStore
{
    // Growing the map moves the shared pointers but not the TaskData they point to, so storing
    // further IDs leaves earlier results of GetTaskData valid.
    Utilities::InsertionOrderedMap<std::int32_t, std::shared_ptr<const TaskData>> Tasks;
};

auto& Tasks()
{
    return Utilities::ClientState::Store<TaskStore>().Tasks;
}

bool Contains(const std::vector<std::int32_t>& values, std::int32_t value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

void TaskManager::ReadData(const Utilities::AssetBundlePtr& bundle)
{
    Utilities::ReadRecords<TaskData>(bundle, "Tasks", "Task", Tasks(), [](const TaskData& task) { return task.ID; });
}

const TaskData* TaskManager::GetTaskData(std::int32_t taskID)
{
    // Find returns a pointer to the stored shared pointer, hence the second step to reach the
    // record; an unknown ID gives null.
    const auto* task = Tasks().Find(taskID);
    return task != nullptr ? task->get() : nullptr;
}

const TaskData* TaskManager::FindTask(const Predicate& predicate)
{
    for (const auto& [id, task] : Tasks())
    {
        if (predicate(*task))
        {
            return task.get();
        }
    }
    return nullptr;
}

std::vector<const TaskData*> TaskManager::FindAllTasks(const Predicate& predicate)
{
    std::vector<const TaskData*> found;
    for (const auto& [id, task] : Tasks())
    {
        if (predicate(*task))
        {
            found.push_back(task.get());
        }
    }
    return found;
}

std::vector<std::int32_t> TaskManager::GetCanReceiveTasks(const LeaderTasks& leader)
{
    std::vector<const TaskData*> tasks = FindAllTasks(
        [&leader](const TaskData& task)
        {
            // Completion is checked by group, but progress by task ID. At leader level 10, a
            // RequireLevel of 20 passes and 21 does not. all_of is true for an empty list, so a
            // task without required groups passes that test.
            return !Contains(leader.CompletedTaskGroups, task.GroupID) && !Contains(leader.TasksInProgress, task.ID) &&
                   (task.FactionID == -1 || task.FactionID == leader.FactionID) &&
                   task.RequireLevel <= leader.Level + 10 &&
                   std::all_of(task.RequirePreviousTaskGroups.begin(), task.RequirePreviousTaskGroups.end(),
                               [&leader](std::int32_t group) { return Contains(leader.CompletedTaskGroups, group); });
        });
    // The stable sort keeps registry order among tasks of equal RequireLevel.
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const TaskData* a, const TaskData* b) { return a->RequireLevel < b->RequireLevel; });
    std::vector<std::int32_t> ids;
    ids.reserve(tasks.size());
    for (const TaskData* task : tasks)
    {
        ids.push_back(task->ID);
    }
    return ids;
}

} // namespace Brannock::Engine::Managers
