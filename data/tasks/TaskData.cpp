#include "data/tasks/TaskData.h"

#include "data/templates/TemplateReader.h"
#include "data/templates/TemplateRecords.h"

#include <pugixml.hpp>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::ReadFirst;
using Utilities::ReadList;
using Utilities::TemplateReader;

std::int32_t Int(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::Int(element, name);
}

// An award element's Value, or 0 without the element.
std::int32_t Award(const pugi::xml_node& task, const char* element)
{
    const pugi::xml_node award = task.child(element);
    return award ? Int(award, "Value") : 0;
}

// The attribute `name` of every child `element`, in document order.
std::vector<std::int32_t> ChildIDs(const pugi::xml_node& task, const char* element, const char* name)
{
    std::vector<std::int32_t> ids;
    for (const pugi::xml_node& child : task.children(element))
    {
        ids.push_back(Int(child, name));
    }
    return ids;
}

} // namespace

using T = TaskData;

T::TaskNPCData T::TaskNPCData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "MapID"), Int(e, "NPCID")};
}

T::TaskDeliveryData::DeliveryItemData T::TaskDeliveryData::DeliveryItemData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "ItemID"), Int(e, "Quantity")};
}

T::TaskDeliveryData T::TaskDeliveryData::Parse(const pugi::xml_node& e)
{
    TaskDeliveryData data;
    data.MapID = Int(e, "MapID");
    data.NPCID = Int(e, "NPCID");
    data.Items = ReadList<DeliveryItemData>(e, "Item");
    return data;
}

T::TaskKillMonsterData::KillMonsterData T::TaskKillMonsterData::KillMonsterData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "MonsterID"), Int(e, "Count")};
}

T::TaskKillMonsterData T::TaskKillMonsterData::Parse(const pugi::xml_node& e)
{
    TaskKillMonsterData data;
    data.MapID = Int(e, "MapID");
    data.Monsters = ReadList<KillMonsterData>(e, "Monster");
    return data;
}

T::TaskLootItemFromMonsterData::LootMonsterData
T::TaskLootItemFromMonsterData::LootMonsterData::Parse(const pugi::xml_node& e)
{
    LootMonsterData data;
    data.MonsterID = Int(e, "MonsterID");
    data.ItemID = Int(e, "ItemID");
    data.Rate = Int(e, "Rate");
    data.Quantity = Int(e, "Quantity");
    return data;
}

T::TaskLootItemFromMonsterData T::TaskLootItemFromMonsterData::Parse(const pugi::xml_node& e)
{
    TaskLootItemFromMonsterData data;
    data.MapID = Int(e, "MapID");
    data.Monsters = ReadList<LootMonsterData>(e, "Monster");
    return data;
}

T::TaskCollectItemData::CollectItemData T::TaskCollectItemData::CollectItemData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "ItemID"), Int(e, "Quantity")};
}

T::TaskCollectItemData T::TaskCollectItemData::Parse(const pugi::xml_node& e)
{
    return {ReadList<CollectItemData>(e, "Item")};
}

T::TaskEnterAreaData::EnterAreaData T::TaskEnterAreaData::EnterAreaData::Parse(const pugi::xml_node& e)
{
    EnterAreaData data;
    data.PosX = Int(e, "PosX");
    data.PosY = Int(e, "PosY");
    data.Radius = Int(e, "Radius");
    data.Name = TemplateReader::Text(e, "Name");
    return data;
}

T::TaskEnterAreaData T::TaskEnterAreaData::Parse(const pugi::xml_node& e)
{
    TaskEnterAreaData data;
    data.MapID = Int(e, "MapID");
    data.EnterAreas = ReadList<EnterAreaData>(e, "Area");
    return data;
}

T::TaskTransferNPCData::MovePathData T::TaskTransferNPCData::MovePathData::Parse(const pugi::xml_node& e)
{
    MovePathData data;
    data.PosX = Int(e, "PosX");
    data.PosY = Int(e, "PosY");
    data.Delay = Int(e, "Delay");
    return data;
}

T::TaskTransferNPCData T::TaskTransferNPCData::Parse(const pugi::xml_node& e)
{
    TaskTransferNPCData data;
    data.MapID = Int(e, "MapID");
    data.NPCID = Int(e, "NPCID");
    data.MovePaths = ReadList<MovePathData>(e, "MovePath");
    return data;
}

T::TaskLevelUpData T::TaskLevelUpData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "Level")};
}

T::TaskCapturePetData T::TaskCapturePetData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "PetID")};
}

T::TaskJoinFactionData T::TaskJoinFactionData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "FactionID")};
}

T::TaskCallFightPetData T::TaskCallFightPetData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "PetID")};
}

T::TaskUseItemData T::TaskUseItemData::Parse(const pugi::xml_node& e)
{
    TaskUseItemData data;
    data.ItemID = Int(e, "ItemID");
    data.Quantity = Int(e, "Quantity");
    data.MapID = TemplateReader::Int(e, "MapID", -1);
    data.PosX = TemplateReader::Int(e, "PosX", -1);
    data.PosY = TemplateReader::Int(e, "PosY", -1);
    return data;
}

T::TaskCraftItemData T::TaskCraftItemData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "ItemID"), Int(e, "Quantity")};
}

T::AwardItemData T::AwardItemData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "ItemID"), Int(e, "Quantity")};
}

TaskData TaskData::Parse(const pugi::xml_node& e)
{
    TaskData task;
    task.ID = Int(e, "ID");
    task.TaskType = Int(e, "TaskType");
    task.TaskRule = Int(e, "TaskRule");
    task.GroupID = Int(e, "GroupID");
    task.FactionID = Int(e, "FactionID");
    task.Name = TemplateReader::Text(e, "Name");
    task.RequireLevel = Int(e, "RequireLevel");
    task.NextTaskID = Int(e, "NextTaskID");

    task.OfferNPC = ReadFirst<TaskNPCData>(e, "OfferNPC");
    task.DeliveryData = ReadFirst<TaskDeliveryData>(e, "Delivery");
    task.KillMonsterData = ReadFirst<TaskKillMonsterData>(e, "KillMonster");
    task.LootItemFromMonsterData = ReadFirst<TaskLootItemFromMonsterData>(e, "LootItemFromMonster");
    task.CollectItemData = ReadFirst<TaskCollectItemData>(e, "CollectItem");
    task.EnterAreaData = ReadFirst<TaskEnterAreaData>(e, "EnterArea");
    task.TransferNPCData = ReadFirst<TaskTransferNPCData>(e, "TransferNPC");
    task.CompleteNPC = ReadFirst<TaskNPCData>(e, "CompleteNPC");
    task.LevelUpData = ReadFirst<TaskLevelUpData>(e, "LevelUp");
    task.CapturePetData = ReadFirst<TaskCapturePetData>(e, "CapturePet");
    task.JoinFactionData = ReadFirst<TaskJoinFactionData>(e, "JoinFaction");
    task.CallFightPetData = ReadFirst<TaskCallFightPetData>(e, "CallFightPet");
    task.UseItemData = ReadFirst<TaskUseItemData>(e, "UseItem");
    task.CraftItemData = ReadFirst<TaskCraftItemData>(e, "CraftItem");

    task.AwardExp = Award(e, "AwardExp");
    task.AwardMoney = Award(e, "AwardMoney");
    task.AwardBoundMoney = Award(e, "AwardBoundMoney");
    task.AwardFactionPoint = Award(e, "AwardFactionPoint");
    task.AwardGuildExp = Award(e, "AwardGuildExp");
    task.AwardGuildDedication = Award(e, "AwardGuildDedication");
    task.AwardGuildMoney = Award(e, "AwardGuildMoney");

    task.CopySceneScriptID = Int(e, "CopySceneScriptID");

    task.RequirePreviousTaskGroups = ChildIDs(e, "RequireTask", "GroupID");
    task.FixedAwardItems = ReadList<AwardItemData>(e, "FixedAwardItem");
    task.SelectableAwardItems = ReadList<AwardItemData>(e, "SelectableAwardItem");
    task.AwardPets = ChildIDs(e, "AwardPet", "PetID");
    task.AwardSkills = ChildIDs(e, "AwardSkill", "SkillID");
    return task;
}

} // namespace Brannock::Engine::Templates
