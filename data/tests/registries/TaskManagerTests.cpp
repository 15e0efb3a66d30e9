/*
 * Reads tasks into TaskManager and checks the stored values, their order, the searches and the
 * choice of tasks a leader can receive. ParseTask hands single elements to TaskData::Parse without
 * the registry, which lets the parse tests pin down what is refused and which value is read first.
 * The registry is not emptied by a read: a task with a known ID replaces the earlier one in its
 * place, and a read that fails midway keeps the tasks stored before the failure.
 */
#include "data/tasks/TaskManager.h"
#include "data/templates/TemplateException.h"
#include "data/tests/SampleConfig.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

namespace
{

using Brannock::Engine::Managers::TaskManager;
using Brannock::Engine::Templates::TaskData;
using Brannock::Engine::Utilities::TemplateException;
using Ints = std::vector<std::int32_t>;

using TaskManagerTest = DataTests::SampleConfigTest;

// The document ends with this function, so the returned task must own its values. Exceptions from
// Parse pass through to the caller. EXPECT_TRUE is used because ASSERT_TRUE does not compile in a
// function that returns a value.
TaskData ParseTask(const char* xml)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml));
    return TaskData::Parse(document.document_element());
}

// Keeps the order of the tasks, so comparing the result checks both which tasks are there and how
// they are sorted.
Ints IDs(const std::vector<const TaskData*>& tasks)
{
    Ints ids;
    for (const TaskData* task : tasks)
    {
        ids.push_back(task->ID);
    }
    return ids;
}

TEST_F(TaskManagerTest, ReadsTheSampleTasks)
{
    TaskManager::ReadData(Config());

    const TaskData* first = TaskManager::GetTaskData(1);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->OfferNPC.has_value());
    EXPECT_EQ(first->OfferNPC->NPCID, 5001); // the first <OfferNPC>
    EXPECT_EQ(first->OfferDialog, "");       // never read
    EXPECT_EQ(first->DeliveryData->Items.size(), 1u);
    EXPECT_EQ(first->AwardExp, 100);
    EXPECT_EQ(first->AwardMoney, 50);
    EXPECT_EQ(first->AwardGuildMoney, 0);
    ASSERT_EQ(first->SelectableAwardItems.size(), 2u);
    EXPECT_EQ(first->SelectableAwardItems[1].ItemID, 102);
    EXPECT_EQ(first->AwardPets, (Ints{3001}));
    EXPECT_EQ(first->AwardSkills, (Ints{1001}));

    const TaskData* third = TaskManager::GetTaskData(3);
    ASSERT_TRUE(third->UseItemData.has_value());
    EXPECT_EQ(third->UseItemData->MapID, -1);
    EXPECT_EQ(third->UseItemData->PosX, -1);
    EXPECT_EQ(third->UseItemData->PosY, -1);
    EXPECT_EQ(third->EnterAreaData->EnterAreas[0].EnterDialog, "");
    EXPECT_EQ(third->TransferNPCData->MovePaths[0].Talk, "");
    EXPECT_EQ(TaskManager::GetTaskData(5)->UseItemData->PosY, 250);
    EXPECT_TRUE(TaskManager::GetTaskData(5)->CollectItemData->Items.empty());

    // A task without children: nothing but zeros and empty lists.
    const TaskData* empty = TaskManager::GetTaskData(6);
    // The members convert to bool by presence, so one expectation covers all four: a single one
    // that is set makes it fail.
    EXPECT_FALSE(empty->OfferNPC || empty->DeliveryData || empty->UseItemData || empty->CompleteNPC);
    EXPECT_TRUE(empty->FixedAwardItems.empty() && empty->RequirePreviousTaskGroups.empty());
    EXPECT_EQ(empty->AwardExp + empty->AwardMoney + empty->AwardGuildExp, 0);

    // The later task 4 replaces the earlier one in its place.
    EXPECT_EQ(TaskManager::GetTaskData(4)->Name, "Trống (bản mới)");
    EXPECT_EQ(IDs(TaskManager::FindAllTasks([](const TaskData&) { return true; })), (Ints{1, 2, 3, 4, 5, 6}));
    // Tasks 2 and 6 both ask for more than level 10, and the search returns the first in registry
    // order.
    EXPECT_EQ(TaskManager::FindTask([](const TaskData& task) { return task.RequireLevel > 10; })->ID, 2);
    EXPECT_TRUE(TaskManager::FindAllTasks([](const TaskData&) { return false; }).empty());
    EXPECT_EQ(TaskManager::GetTaskData(99), nullptr);

    // The registry is not emptied: a second read keeps the order and the templates.
    TaskManager::ReadData(Config());
    // Six and not twelve: tasks read again take their old places instead of being added.
    EXPECT_EQ(TaskManager::FindAllTasks([](const TaskData&) { return true; }).size(), 6u);
}

TEST_F(TaskManagerTest, CanReceiveTasksChecksFiveConditionsAndSortsByLevel)
{
    TaskManager::ReadData(Config());
    TaskManager::LeaderTasks leader;
    leader.Level = 10;
    leader.FactionID = 1;
    // Task 2 needs group 1; 5 is another faction's; 6 asks level 50 > 10 + 10.
    EXPECT_EQ(TaskManager::GetCanReceiveTasks(leader), (Ints{4, 1, 3}));

    // Completing group 1 opens task 2, which needs it, and task 1 drops out of the result. Task 3
    // is in progress and is not offered again.
    leader.CompletedTaskGroups = {1};
    leader.TasksInProgress = {3};
    // Task 4 stands before 2, and earlier before 1, because the result is sorted by required level
    // and not by ID.
    EXPECT_EQ(TaskManager::GetCanReceiveTasks(leader), (Ints{4, 2}));

    leader.Level = 4; // 15 is now beyond 4 + 10
    EXPECT_EQ(TaskManager::GetCanReceiveTasks(leader), (Ints{4}));
}

TEST(TaskParse, RefusesMissingAndBrokenValues)
{
    // Holds valid values for the attributes of a task, so that in the loop below only the body can
    // be the cause of a refusal.
    const char* head =
        R"(ID="1" TaskType="0" TaskRule="0" GroupID="1" FactionID="-1" Name="a" RequireLevel="1" NextTaskID="0" CopySceneScriptID="0")";
    for (const std::string& body : {
             std::string("<AwardExp/>"),
             std::string(R"(<UseItem ItemID="1" Quantity="1" MapID=""/>)"),
             std::string(R"(<Delivery MapID="1" NPCID="1"><Item ItemID="1"/></Delivery>)"),
             std::string(R"(<RequireTask/>)"),
         })
    {
        const std::string xml = std::string("<Task ") + head + ">" + body + "</Task>";
        EXPECT_THROW((void)ParseTask(xml.c_str()), TemplateException) << xml;
    }
    EXPECT_THROW((void)ParseTask(R"(<Task ID="1" TaskType="0"/>)"), TemplateException);
    // The other attributes are the valid ones from `head`, so the ID alone is at fault: 3000000000
    // is above the int32 limit of 2147483647 and must be refused, not wrapped to -1294967296.
    EXPECT_THROW(
        (void)ParseTask(
            R"(<Task ID="3000000000" TaskType="0" TaskRule="0" GroupID="1" FactionID="-1" Name="a" RequireLevel="1" NextTaskID="0" CopySceneScriptID="0"/>)"),
        TemplateException);
}

TEST(TaskParse, ReadsTheScriptIDAfterTheRecordsAndAwards)
{
    // Without CopySceneScriptID and with a broken part before or after it in the reading order: the
    // failure names what is read first.
    const char* head =
        R"(ID="1" TaskType="0" TaskRule="0" GroupID="1" FactionID="-1" Name="a" RequireLevel="1" NextTaskID="0")";
    // `head` lacks CopySceneScriptID, so all four cases must throw, and only the name in the
    // message differs. LevelUp and AwardGuildMoney are read before the script ID and are named
    // themselves; AwardSkill is read after it, so its own fault is never reached.
    const struct
    {
        const char* Body;
        const char* Named;
    } cases[] = {
        {R"(<LevelUp/>)", "Level"},
        {R"(<AwardGuildMoney/>)", "Value"},
        {R"(<AwardSkill/>)", "CopySceneScriptID"},
        {"", "CopySceneScriptID"},
    };
    for (const auto& c : cases)
    {
        const std::string xml = std::string("<Task ") + head + ">" + c.Body + "</Task>";
        try
        {
            (void)ParseTask(xml.c_str());
            // Reached only when Parse accepted the element, which is a failure in itself.
            ADD_FAILURE() << xml;
        }
        catch (const TemplateException& failure)
        {
            const std::string message = failure.what();
            EXPECT_NE(message.find(c.Named), std::string::npos) << xml << ": " << message;
            // Where an earlier part is at fault, the message must also be silent about the script
            // ID, which proves that reading stopped before it.
            if (std::string(c.Named) != "CopySceneScriptID")
            {
                EXPECT_EQ(message.find("CopySceneScriptID"), std::string::npos) << xml << ": " << message;
            }
        }
    }
}

TEST_F(TaskManagerTest, ABrokenTaskLeavesTheEarlierOnes)
{
    // The first task is valid and the second has a RequireLevel that is not a number, so the read
    // fails after one task has been stored.
    const auto bundle = ConfigWith({{"Tasks/Tasks.xml", R"(<Tasks>
        <Task ID="1" TaskType="0" TaskRule="0" GroupID="1" FactionID="-1" Name="a" RequireLevel="1" NextTaskID="0" CopySceneScriptID="0"/>
        <Task ID="2" TaskType="0" TaskRule="0" GroupID="1" FactionID="-1" Name="b" RequireLevel="x" NextTaskID="0" CopySceneScriptID="0"/>
    </Tasks>)"}});
    EXPECT_THROW(TaskManager::ReadData(bundle), TemplateException);
    EXPECT_NE(TaskManager::GetTaskData(1), nullptr);
    // Since a read does not empty the registry, this holds only when no earlier read has left a
    // task 2 in it.
    EXPECT_EQ(TaskManager::GetTaskData(2), nullptr);
}

} // namespace
