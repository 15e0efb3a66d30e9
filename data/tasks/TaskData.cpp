/*
 * Builds a TaskData record from one XML element, reading the element's own attributes directly and
 * its child elements through a small index. TaskData::Parse drives the work: it fills the scalar
 * fields, sorts the children once with TaskChildren, then asks that index for objectives, rewards
 * and ID lists. Each nested Parse handles one element and hands its inner lists to ReadList. The
 * index holds node handles rather than copies, so the XML document has to stay loaded until
 * TaskData::Parse returns.
 */
#include "data/tasks/TaskData.h"

#include "data/templates/TemplateReader.h"
#include "data/templates/TemplateRecords.h"

#include <pugixml.hpp>

#include <array>
#include <string_view>

namespace Brannock::Engine::Templates
{
namespace
{

using Utilities::ReadList;
using Utilities::TemplateReader;

// Shortens the two-argument read used by nearly every field here. Fields that need their own
// fallback call TemplateReader::Int directly with a third argument, as TaskUseItemData::Parse
// does.
std::int32_t Int(const pugi::xml_node& element, const char* name)
{
    return TemplateReader::Int(element, name);
}

// The children of a <Task>, sorted by name in one pass: the first child of each single element and the
// first of each repeated one, whose later namesakes are its next siblings of that name (document order).
struct TaskChildren
{
    // The values double as indexes into Names and Firsts, so the enum is unscoped and starts at 0.
    // A new element needs an enumerator before Count and its name at the same position in Names; a
    // shifted entry would compile and hand one element's node to another's parser.
    enum Single : std::size_t
    {
        OfferNPC,
        Delivery,
        KillMonster,
        LootItemFromMonster,
        CollectItem,
        EnterArea,
        TransferNPC,
        CompleteNPC,
        LevelUp,
        CapturePet,
        JoinFaction,
        CallFightPet,
        UseItem,
        CraftItem,
        AwardExp,
        AwardMoney,
        AwardBoundMoney,
        AwardFactionPoint,
        AwardGuildExp,
        AwardGuildDedication,
        AwardGuildMoney,
        RequireTask,
        FixedAwardItem,
        SelectableAwardItem,
        AwardPet,
        AwardSkill,
        // Size of both arrays and the bound of the search in Sort, not an element. It has to stay
        // last and must not be passed to First, Award or ForEach, where it would index one past
        // the end.
        Count,
    };
    using Repeated = Single;

    // Matched exactly, including case, against the element names. The views cover whole string
    // literals, which are null-terminated; ForEach relies on that when it passes data() on as a C
    // string.
    static constexpr std::array<std::string_view, Count> Names{
        "OfferNPC",        "Delivery",          "KillMonster",    "LootItemFromMonster",
        "CollectItem",     "EnterArea",         "TransferNPC",    "CompleteNPC",
        "LevelUp",         "CapturePet",        "JoinFaction",    "CallFightPet",
        "UseItem",         "CraftItem",         "AwardExp",       "AwardMoney",
        "AwardBoundMoney", "AwardFactionPoint", "AwardGuildExp",  "AwardGuildDedication",
        "AwardGuildMoney", "RequireTask",       "FixedAwardItem", "SelectableAwardItem",
        "AwardPet",        "AwardSkill"};

    // A default-constructed xml_node is null and tests false, so a slot that was never filled
    // means that the task has no such child.
    std::array<pugi::xml_node, Count> Firsts;

    explicit TaskChildren(const pugi::xml_node& task)
    {
        // Looks at direct children only, so an element nested deeper, such as an Item inside
        // Delivery, is never mistaken for a child of the task.
        for (const pugi::xml_node& child : task.children())
        {
            // Comments and text between the elements are nodes too; they are passed over here.
            if (child.type() == pugi::node_element)
            {
                Sort(child);
            }
        }
    }

    // Finds the slot by a linear search through Names. For example, a CraftItem child matches at
    // index 13, the value of the CraftItem enumerator. A name that is not in the table falls out
    // of the loop and is ignored.
    void Sort(const pugi::xml_node& child)
    {
        const std::string_view name = child.name();
        for (std::size_t i = 0; i < Count; ++i)
        {
            if (Names[i] == name)
            {
                // Only an empty slot is filled, so a second Delivery, for instance, has no effect.
                // For repeated elements the first must be kept, because ForEach walks forward from
                // it and would miss earlier ones.
                if (!Firsts[i])
                {
                    Firsts[i] = child;
                }
                return;
            }
        }
    }

    // Parses the kept element into an optional record. Absence gives nullopt instead of a zeroed
    // record, so callers can tell a missing objective from one whose attributes are 0.
    template <class Record> std::optional<Record> First(Single which) const
    {
        return Firsts[which] ? std::optional<Record>(Record::Parse(Firsts[which])) : std::nullopt;
    }

    // An award element's Value, or 0 without the element.
    std::int32_t Award(Single which) const { return Firsts[which] ? Int(Firsts[which], "Value") : 0; }

    // Every child of that name, in document order.
    template <class Visit> void ForEach(Repeated which, Visit visit) const
    {
        const char* name = Names[which].data();
        // next_sibling(name) returns a null node after the last namesake, which ends the loop;
        // with no such child the loop does not start. Other elements standing between two
        // namesakes are skipped.
        for (pugi::xml_node child = Firsts[which]; child; child = child.next_sibling(name))
        {
            visit(child);
        }
    }

    // Builds one record per element and keeps duplicates; the vector is empty when the element is
    // absent.
    template <class Record> std::vector<Record> All(Repeated which) const
    {
        std::vector<Record> records;
        ForEach(which, [&records](const pugi::xml_node& child) { records.push_back(Record::Parse(child)); });
        return records;
    }

    // For repeated elements of which a single number matters. Three RequireTask children with
    // GroupID 4, 7 and 4 give {4, 7, 4}.
    std::vector<std::int32_t> IDs(Repeated which, const char* attribute) const
    {
        std::vector<std::int32_t> ids;
        ForEach(which, [&ids, attribute](const pugi::xml_node& child) { ids.push_back(Int(child, attribute)); });
        return ids;
    }
};

} // namespace

using T = TaskData;

// Serves both the OfferNPC and the CompleteNPC element. The braces fill the fields by position, so
// the order here has to follow the declaration; two swapped integers would still compile.
T::TaskNPCData T::TaskNPCData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "MapID"), Int(e, "NPCID")};
}

T::TaskDeliveryData::DeliveryItemData T::TaskDeliveryData::DeliveryItemData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "ItemID"), Int(e, "Quantity")};
}

// MapID and NPCID are attributes of the Delivery element itself, while the items are nested in it
// under the name Item.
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

// The map is given once on the outer element and applies to the whole Monsters list.
T::TaskKillMonsterData T::TaskKillMonsterData::Parse(const pugi::xml_node& e)
{
    TaskKillMonsterData data;
    data.MapID = Int(e, "MapID");
    data.Monsters = ReadList<KillMonsterData>(e, "Monster");
    return data;
}

// Unlike the two-field records, this one is filled by name, so its four integers do not depend on
// the declaration order.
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

// The element contributes nothing but its list; the braces place that list in Items, the sole
// field.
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

// The outer element is EnterArea and its nested ones are Area, so one objective can carry several
// areas on the same map.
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

// The outer element names the map and the NPC; each MovePath inside it carries its own position
// and delay.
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
    // The explicit fallback keeps an omitted map or position distinct from one written as 0. The
    // three attributes are read independently, so any one of them can be -1 while the others are
    // set.
    data.MapID = TemplateReader::Int(e, "MapID", -1);
    data.PosX = TemplateReader::Int(e, "PosX", -1);
    data.PosY = TemplateReader::Int(e, "PosY", -1);
    return data;
}

T::TaskCraftItemData T::TaskCraftItemData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "ItemID"), Int(e, "Quantity")};
}

// Shared by FixedAwardItem and SelectableAwardItem; the difference lies only in which TaskData
// list receives the record.
T::AwardItemData T::AwardItemData::Parse(const pugi::xml_node& e)
{
    return {Int(e, "ItemID"), Int(e, "Quantity")};
}

TaskData TaskData::Parse(const pugi::xml_node& e)
{
    TaskData task;
    // TaskManager::ReadData uses this value as the registry key, so two templates with the same ID
    // end up as one entry.
    task.ID = Int(e, "ID");
    task.TaskType = Int(e, "TaskType");
    task.TaskRule = Int(e, "TaskRule");
    task.GroupID = Int(e, "GroupID");
    task.FactionID = Int(e, "FactionID");
    task.Name = TemplateReader::Text(e, "Name");
    task.RequireLevel = Int(e, "RequireLevel");
    task.NextTaskID = Int(e, "NextTaskID");

    // One pass over the children; the records are then read in their fixed order.
    using C = TaskChildren;
    // Has to be built before any First, Award, IDs or All call below, since they read only what
    // the constructor collected.
    const TaskChildren children(e);
    // The type argument selects the parser and the enumerator selects the element. Nothing ties
    // the two together at compile time, so both have to be changed as a pair.
    task.OfferNPC = children.First<TaskNPCData>(C::OfferNPC);
    task.DeliveryData = children.First<TaskDeliveryData>(C::Delivery);
    task.KillMonsterData = children.First<TaskKillMonsterData>(C::KillMonster);
    task.LootItemFromMonsterData = children.First<TaskLootItemFromMonsterData>(C::LootItemFromMonster);
    task.CollectItemData = children.First<TaskCollectItemData>(C::CollectItem);
    task.EnterAreaData = children.First<TaskEnterAreaData>(C::EnterArea);
    task.TransferNPCData = children.First<TaskTransferNPCData>(C::TransferNPC);
    task.CompleteNPC = children.First<TaskNPCData>(C::CompleteNPC);
    task.LevelUpData = children.First<TaskLevelUpData>(C::LevelUp);
    task.CapturePetData = children.First<TaskCapturePetData>(C::CapturePet);
    task.JoinFactionData = children.First<TaskJoinFactionData>(C::JoinFaction);
    task.CallFightPetData = children.First<TaskCallFightPetData>(C::CallFightPet);
    task.UseItemData = children.First<TaskUseItemData>(C::UseItem);
    task.CraftItemData = children.First<TaskCraftItemData>(C::CraftItem);

    // Each amount sits in the Value attribute of its own child: an AwardExp child with Value 500
    // sets AwardExp to 500.
    task.AwardExp = children.Award(C::AwardExp);
    task.AwardMoney = children.Award(C::AwardMoney);
    task.AwardBoundMoney = children.Award(C::AwardBoundMoney);
    task.AwardFactionPoint = children.Award(C::AwardFactionPoint);
    task.AwardGuildExp = children.Award(C::AwardGuildExp);
    task.AwardGuildDedication = children.Award(C::AwardGuildDedication);
    task.AwardGuildMoney = children.Award(C::AwardGuildMoney);
    // Comes from an attribute of the task element, not from a child like the awards around it.
    task.CopySceneScriptID = Int(e, "CopySceneScriptID");

    // Holds group numbers, not task IDs; TaskManager compares them with the leader's completed
    // groups.
    task.RequirePreviousTaskGroups = children.IDs(C::RequireTask, "GroupID");
    task.FixedAwardItems = children.All<AwardItemData>(C::FixedAwardItem);
    task.SelectableAwardItems = children.All<AwardItemData>(C::SelectableAwardItem);
    task.AwardPets = children.IDs(C::AwardPet, "PetID");
    task.AwardSkills = children.IDs(C::AwardSkill, "SkillID");
    return task;
}

} // namespace Brannock::Engine::Templates
