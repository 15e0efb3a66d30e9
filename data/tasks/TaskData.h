/*
 * Defines the plain record that holds one task template, with a nested type for each kind of child
 * element that carries more than a single number. Each type has a static Parse that turns one XML
 * element into a value, and TaskData::Parse combines them. Objectives and NPCs are optionals,
 * repeated children are vectors, and simple awards are integers that stay 0 when absent. The
 * records own their strings and lists, so they do not depend on the XML document once parsed.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pugi
{
// A forward declaration is enough because Parse takes the node by reference; files that include
// this header need not include pugixml.
class xml_node;
}

namespace Brannock::Engine::Templates
{

// A quest template ("Tasks", <Task>): who offers and takes it back, its objectives and its rewards.
struct TaskData
{
    // One type for both ends of a task, OfferNPC and CompleteNPC. Parse fills it by position, so
    // reordering these fields means changing Parse too.
    struct TaskNPCData
    {
        std::int32_t MapID = 0;
        std::int32_t NPCID = 0;
        static TaskNPCData Parse(const pugi::xml_node& element);
    };

    // Several items can belong to one delivery, all sharing the MapID and NPCID of the outer
    // record.
    struct TaskDeliveryData
    {
        struct DeliveryItemData
        {
            std::int32_t ItemID = 0;
            std::int32_t Quantity = 0;
            static DeliveryItemData Parse(const pugi::xml_node& element);
        };
        std::int32_t MapID = 0;
        std::int32_t NPCID = 0;
        std::vector<DeliveryItemData> Items;
        static TaskDeliveryData Parse(const pugi::xml_node& element);
    };

    struct TaskKillMonsterData
    {
        // Filled by position in Parse: the monster first, then the count.
        struct KillMonsterData
        {
            std::int32_t MonsterID = 0;
            std::int32_t Count = 0;
            static KillMonsterData Parse(const pugi::xml_node& element);
        };
        std::int32_t MapID = 0;
        std::vector<KillMonsterData> Monsters;
        static TaskKillMonsterData Parse(const pugi::xml_node& element);
    };

    // Each entry pairs a monster with an item, so the same item can be listed under several
    // monsters with its own Rate and Quantity.
    struct TaskLootItemFromMonsterData
    {
        struct LootMonsterData
        {
            std::int32_t MonsterID = 0;
            std::int32_t ItemID = 0;
            std::int32_t Rate = 0;
            std::int32_t Quantity = 0;
            static LootMonsterData Parse(const pugi::xml_node& element);
        };
        std::int32_t MapID = 0;
        std::vector<LootMonsterData> Monsters;
        static TaskLootItemFromMonsterData Parse(const pugi::xml_node& element);
    };

    // Carries no map, unlike the kill and loot objectives; the item list is its whole content.
    struct TaskCollectItemData
    {
        struct CollectItemData
        {
            std::int32_t ItemID = 0;
            std::int32_t Quantity = 0;
            static CollectItemData Parse(const pugi::xml_node& element);
        };
        std::vector<CollectItemData> Items;
        static TaskCollectItemData Parse(const pugi::xml_node& element);
    };

    struct TaskEnterAreaData
    {
        // One area, given by a position, a radius and a name. The map stands in the enclosing
        // record, so the position means nothing without it.
        struct EnterAreaData
        {
            std::int32_t PosX = 0;
            std::int32_t PosY = 0;
            std::int32_t Radius = 0;
            std::string Name;
            std::string EnterDialog;  // never read
            std::string EnterMessage; // never read
            static EnterAreaData Parse(const pugi::xml_node& element);
        };
        std::int32_t MapID = 0;
        std::vector<EnterAreaData> EnterAreas;
        static TaskEnterAreaData Parse(const pugi::xml_node& element);
    };

    // The NPC and its map are stored once, with the stops in MovePaths.
    struct TaskTransferNPCData
    {
        struct MovePathData
        {
            std::int32_t PosX = 0;
            std::int32_t PosY = 0;
            std::int32_t Delay = 0;
            std::string Talk; // never read
            static MovePathData Parse(const pugi::xml_node& element);
        };
        std::int32_t MapID = 0;
        std::int32_t NPCID = 0;
        std::vector<MovePathData> MovePaths;
        static TaskTransferNPCData Parse(const pugi::xml_node& element);
    };

    // Wraps a single number in its own type so that the optional in TaskData can show whether the
    // objective exists at all, even when the number is 0. The pet and faction records below do the
    // same.
    struct TaskLevelUpData
    {
        std::int32_t Level = 0;
        static TaskLevelUpData Parse(const pugi::xml_node& element);
    };

    struct TaskCapturePetData
    {
        std::int32_t PetID = 0;
        static TaskCapturePetData Parse(const pugi::xml_node& element);
    };

    struct TaskJoinFactionData
    {
        std::int32_t FactionID = 0;
        static TaskJoinFactionData Parse(const pugi::xml_node& element);
    };

    struct TaskCallFightPetData
    {
        std::int32_t PetID = 0;
        static TaskCallFightPetData Parse(const pugi::xml_node& element);
    };

    // MapID, PosX and PosY are -1 when the document leaves them out.
    struct TaskUseItemData
    {
        std::int32_t ItemID = 0;
        std::int32_t Quantity = 0;
        std::int32_t MapID = -1;
        std::int32_t PosX = -1;
        std::int32_t PosY = -1;
        static TaskUseItemData Parse(const pugi::xml_node& element);
    };

    // Has the same shape as AwardItemData but stands for an objective, not a reward; keeping the
    // types apart stops one from being assigned to the other.
    struct TaskCraftItemData
    {
        std::int32_t ItemID = 0;
        std::int32_t Quantity = 0;
        static TaskCraftItemData Parse(const pugi::xml_node& element);
    };

    // Element type of both FixedAwardItems and SelectableAwardItems.
    struct AwardItemData
    {
        std::int32_t ItemID = 0;
        std::int32_t Quantity = 0;
        static AwardItemData Parse(const pugi::xml_node& element);
    };

    // Key of the template in TaskManager's registry.
    std::int32_t ID = 0;
    std::int32_t TaskType = 0;
    std::int32_t TaskRule = 0;
    // Completion is tested by group: once the leader has completed this group, GetCanReceiveTasks
    // drops every task that shares the number.
    std::int32_t GroupID = 0;
    std::int32_t FactionID = 0; // -1: any faction
    std::string Name;
    std::string OfferDialog;    // never read
    std::string CompleteDialog; // never read
    // Compared with the leader's level plus 10, so a task is listed up to ten levels early. It
    // also sets the order of that list.
    std::int32_t RequireLevel = 0;
    // Group numbers that must all be completed before the task is listed; an empty list sets no
    // condition.
    std::vector<std::int32_t> RequirePreviousTaskGroups;
    std::int32_t NextTaskID = 0;
    // Empty when the task has no such child element. The optionals are independent of each other,
    // so a task may have several objectives set or none.
    std::optional<TaskNPCData> OfferNPC;
    std::optional<TaskDeliveryData> DeliveryData;
    std::optional<TaskKillMonsterData> KillMonsterData;
    std::optional<TaskLootItemFromMonsterData> LootItemFromMonsterData;
    std::optional<TaskCollectItemData> CollectItemData;
    std::optional<TaskEnterAreaData> EnterAreaData;
    std::optional<TaskTransferNPCData> TransferNPCData;
    std::optional<TaskLevelUpData> LevelUpData;
    std::optional<TaskCapturePetData> CapturePetData;
    std::optional<TaskJoinFactionData> JoinFactionData;
    std::optional<TaskCallFightPetData> CallFightPetData;
    std::optional<TaskUseItemData> UseItemData;
    std::optional<TaskCraftItemData> CraftItemData;
    std::optional<TaskNPCData> CompleteNPC;
    std::vector<AwardItemData> FixedAwardItems;
    std::vector<AwardItemData> SelectableAwardItems;
    // Plain IDs, one per AwardPet element; a repeated element repeats the ID. AwardSkills is
    // filled the same way.
    std::vector<std::int32_t> AwardPets;
    std::vector<std::int32_t> AwardSkills;
    std::int32_t AwardExp = 0;
    std::int32_t AwardMoney = 0;
    std::int32_t AwardBoundMoney = 0;
    std::int32_t AwardFactionPoint = 0;
    std::int32_t AwardGuildExp = 0;
    std::int32_t AwardGuildDedication = 0;
    std::int32_t AwardGuildMoney = 0;
    std::int32_t CopySceneScriptID = 0;

    // Expects the task element itself, not the document root. Changing a field here means changing
    // the matching read in this function.
    static TaskData Parse(const pugi::xml_node& element);
};

} // namespace Brannock::Engine::Templates
