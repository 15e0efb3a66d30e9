/*
 * Specialises the reflection trait RecordTraits for each template type, pairing the type's name
 * with a compile-time list of its members. Generic code can then walk a template without knowing
 * its type, and a field left out of the list stays out of its reach. Small nested records are
 * described ahead of the larger ones that hold them, and everything is constexpr, so nothing has
 * to be registered at run time. A field added to or renamed in a template struct needs the same
 * change here.
 */
#pragma once

// Member descriptions of the quest, title, repute, alliance icon, book, faction, life-ability and wing templates, so
// the Game table hands them to the scripts as tables.

#include "data/appearance/CharTemplates.h"
#include "data/creatures/CreatureTemplates.h"
#include "data/progression/ProgressionTemplates.h"
#include "data/tasks/TaskData.h"
#include "data/titles/TitleTemplates.h"
#include "foundation/reflection/Member.h"

// Use it at global scope, because it specialises a trait by its full name from outside that
// namespace. The alias T lets each CLIENT_MEMBER refer to the type without spelling it out. Name
// is the argument as written, so a nested type gives "TaskData::TaskNPCData". The semicolon after
// each use closes the struct.
#define CLIENT_TEMPLATE_TABLE(Type, ...)                                                                               \
    template <> struct Brannock::Engine::Reflection::RecordTraits<::Brannock::Engine::Templates::Type>                 \
    {                                                                                                                  \
        using T = ::Brannock::Engine::Templates::Type;                                                                 \
        static constexpr std::string_view Name = #Type;                                                                \
        static constexpr auto Members = MakeMembers(__VA_ARGS__);                                                      \
    }

CLIENT_TEMPLATE_TABLE(TaskData::TaskNPCData, CLIENT_MEMBER(T, MapID, 0), CLIENT_MEMBER(T, NPCID, 0));
// The entry type comes before TaskDeliveryData, whose Items are described by it. The same order
// holds for the other list-carrying task records below.
CLIENT_TEMPLATE_TABLE(TaskData::TaskDeliveryData::DeliveryItemData, CLIENT_MEMBER(T, ItemID, 0),
                      CLIENT_MEMBER(T, Quantity, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskDeliveryData, CLIENT_MEMBER(T, MapID, 0), CLIENT_MEMBER(T, NPCID, 0),
                      CLIENT_MEMBER(T, Items, 0));
// An entry has only the monster and its count. The map is on the enclosing record, so all monsters
// of one objective share a single MapID.
CLIENT_TEMPLATE_TABLE(TaskData::TaskKillMonsterData::KillMonsterData, CLIENT_MEMBER(T, MonsterID, 0),
                      CLIENT_MEMBER(T, Count, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskKillMonsterData, CLIENT_MEMBER(T, MapID, 0), CLIENT_MEMBER(T, Monsters, 0));
// Each entry ties one monster to one item, with its own rate and quantity, so an item dropped by
// two monsters needs two entries.
CLIENT_TEMPLATE_TABLE(TaskData::TaskLootItemFromMonsterData::LootMonsterData, CLIENT_MEMBER(T, MonsterID, 0),
                      CLIENT_MEMBER(T, ItemID, 0), CLIENT_MEMBER(T, Rate, 0), CLIENT_MEMBER(T, Quantity, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskLootItemFromMonsterData, CLIENT_MEMBER(T, MapID, 0), CLIENT_MEMBER(T, Monsters, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskCollectItemData::CollectItemData, CLIENT_MEMBER(T, ItemID, 0),
                      CLIENT_MEMBER(T, Quantity, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskCollectItemData, CLIENT_MEMBER(T, Items, 0));
// Position, radius and name belong to each area, while the map is given once on the enclosing
// record.
CLIENT_TEMPLATE_TABLE(TaskData::TaskEnterAreaData::EnterAreaData, CLIENT_MEMBER(T, PosX, 0), CLIENT_MEMBER(T, PosY, 0),
                      CLIENT_MEMBER(T, Radius, 0), CLIENT_MEMBER(T, Name, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskEnterAreaData, CLIENT_MEMBER(T, MapID, 0), CLIENT_MEMBER(T, EnterAreas, 0));
// A path point holds just a position and a delay; the NPC and the map apply to the whole path and
// are listed on TaskTransferNPCData.
CLIENT_TEMPLATE_TABLE(TaskData::TaskTransferNPCData::MovePathData, CLIENT_MEMBER(T, PosX, 0), CLIENT_MEMBER(T, PosY, 0),
                      CLIENT_MEMBER(T, Delay, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskTransferNPCData, CLIENT_MEMBER(T, MapID, 0), CLIENT_MEMBER(T, NPCID, 0),
                      CLIENT_MEMBER(T, MovePaths, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskLevelUpData, CLIENT_MEMBER(T, Level, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskCapturePetData, CLIENT_MEMBER(T, PetID, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskJoinFactionData, CLIENT_MEMBER(T, FactionID, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskCallFightPetData, CLIENT_MEMBER(T, PetID, 0));
// Unlike the area objective, this one has a single map and point directly in the record, with no
// list to walk.
CLIENT_TEMPLATE_TABLE(TaskData::TaskUseItemData, CLIENT_MEMBER(T, ItemID, 0), CLIENT_MEMBER(T, Quantity, 0),
                      CLIENT_MEMBER(T, MapID, 0), CLIENT_MEMBER(T, PosX, 0), CLIENT_MEMBER(T, PosY, 0));
CLIENT_TEMPLATE_TABLE(TaskData::TaskCraftItemData, CLIENT_MEMBER(T, ItemID, 0), CLIENT_MEMBER(T, Quantity, 0));
CLIENT_TEMPLATE_TABLE(TaskData::AwardItemData, CLIENT_MEMBER(T, ItemID, 0), CLIENT_MEMBER(T, Quantity, 0));
// The list is the same for every task, so the objective members from KillMonsterData to
// CraftItemData stand side by side whatever the TaskType. Each of them is a record with its own
// description above; a new kind of objective needs both that description and a member here.
CLIENT_TEMPLATE_TABLE(TaskData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, TaskType, 0), CLIENT_MEMBER(T, TaskRule, 0),
                      CLIENT_MEMBER(T, GroupID, 0), CLIENT_MEMBER(T, FactionID, 0), CLIENT_MEMBER(T, Name, 0),
                      CLIENT_MEMBER(T, RequireLevel, 0), CLIENT_MEMBER(T, RequirePreviousTaskGroups, 0),
                      CLIENT_MEMBER(T, NextTaskID, 0), CLIENT_MEMBER(T, OfferNPC, 0), CLIENT_MEMBER(T, DeliveryData, 0),
                      CLIENT_MEMBER(T, KillMonsterData, 0), CLIENT_MEMBER(T, LootItemFromMonsterData, 0),
                      CLIENT_MEMBER(T, CollectItemData, 0), CLIENT_MEMBER(T, EnterAreaData, 0),
                      CLIENT_MEMBER(T, TransferNPCData, 0), CLIENT_MEMBER(T, LevelUpData, 0),
                      CLIENT_MEMBER(T, CapturePetData, 0), CLIENT_MEMBER(T, JoinFactionData, 0),
                      CLIENT_MEMBER(T, CallFightPetData, 0), CLIENT_MEMBER(T, UseItemData, 0),
                      CLIENT_MEMBER(T, CraftItemData, 0), CLIENT_MEMBER(T, CompleteNPC, 0),
                      CLIENT_MEMBER(T, FixedAwardItems, 0), CLIENT_MEMBER(T, SelectableAwardItems, 0),
                      CLIENT_MEMBER(T, AwardPets, 0), CLIENT_MEMBER(T, AwardSkills, 0), CLIENT_MEMBER(T, AwardExp, 0),
                      CLIENT_MEMBER(T, AwardMoney, 0), CLIENT_MEMBER(T, AwardBoundMoney, 0),
                      CLIENT_MEMBER(T, AwardFactionPoint, 0), CLIENT_MEMBER(T, AwardGuildExp, 0),
                      CLIENT_MEMBER(T, AwardGuildDedication, 0), CLIENT_MEMBER(T, AwardGuildMoney, 0),
                      CLIENT_MEMBER(T, CopySceneScriptID, 0));

CLIENT_TEMPLATE_TABLE(AnimatedTitle, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, Name, 0),
                      CLIENT_MEMBER(T, Description, 0), CLIENT_MEMBER(T, Bundle, 0), CLIENT_MEMBER(T, Atlas, 0),
                      CLIENT_MEMBER(T, Scale, 0), CLIENT_MEMBER(T, Duration, 0), CLIENT_MEMBER(T, ExpireHours, 0),
                      CLIENT_MEMBER(T, Sprites, 0));
CLIENT_TEMPLATE_TABLE(AllyIconData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, AssetBundle, 0),
                      CLIENT_MEMBER(T, Atlas, 0), CLIENT_MEMBER(T, Sprite, 0), CLIENT_MEMBER(T, Level, 0),
                      CLIENT_MEMBER(T, Cost, 0), CLIENT_MEMBER(T, Visible, 0));
// Differs from AllyIconData in what a script can read: a border has several Sprites and an
// AnimationDuration, but no single Sprite and no Visible.
CLIENT_TEMPLATE_TABLE(AllyIconBorderData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, AssetBundle, 0),
                      CLIENT_MEMBER(T, Atlas, 0), CLIENT_MEMBER(T, Sprites, 0), CLIENT_MEMBER(T, AnimationDuration, 0),
                      CLIENT_MEMBER(T, Level, 0), CLIENT_MEMBER(T, Cost, 0));
CLIENT_TEMPLATE_TABLE(ReputeData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, Name, 0), CLIENT_MEMBER(T, MaxPoints, 0));
// This record has no art members; those are on AnimatedTitle. The lifetime is called DurationHours
// here but ExpireHours there, so code handling both kinds must read a different member for each.
CLIENT_TEMPLATE_TABLE(TitleData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, GroupID, 0), CLIENT_MEMBER(T, ReputeID, 0),
                      CLIENT_MEMBER(T, Points, 0), CLIENT_MEMBER(T, Sex, 0), CLIENT_MEMBER(T, Name, 0),
                      CLIENT_MEMBER(T, Description, 0), CLIENT_MEMBER(T, DurationHours, 0));

CLIENT_TEMPLATE_TABLE(BookData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, Type, 0), CLIENT_MEMBER(T, FactionID, 0),
                      CLIENT_MEMBER(T, RequireLevel, 0), CLIENT_MEMBER(T, Name, 0), CLIENT_MEMBER(T, Icon, 0),
                      CLIENT_MEMBER(T, Description, 0), CLIENT_MEMBER(T, CanDirectlyStudy, 0),
                      CLIENT_MEMBER(T, Order, 0));
// Only the cost of one level is described. The enclosing BookLevelUpCostData has no entry in this
// list, so these traits cover the single rows and not their holder.
CLIENT_TEMPLATE_TABLE(BookLevelUpCostData::CostData, CLIENT_MEMBER(T, Level, 0), CLIENT_MEMBER(T, Money, 0),
                      CLIENT_MEMBER(T, Exp, 0));
// One row of the experience list that AbilityData carries as LevelUpExps, hence its place before
// that type.
CLIENT_TEMPLATE_TABLE(AbilityData::AbilityLevelUpExpData, CLIENT_MEMBER(T, Level, 0), CLIENT_MEMBER(T, RequireExp, 0));
CLIENT_TEMPLATE_TABLE(AbilityData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, Name, 0), CLIENT_MEMBER(T, Icon, 0),
                      CLIENT_MEMBER(T, ActionID, 0), CLIENT_MEMBER(T, SoundName, 0), CLIENT_MEMBER(T, Description, 0),
                      CLIENT_MEMBER(T, LevelUpExps, 0));
CLIENT_TEMPLATE_TABLE(AbilityRecipeData::AbilityMaterialData, CLIENT_MEMBER(T, GroupID, 0), CLIENT_MEMBER(T, ItemID, 0),
                      CLIENT_MEMBER(T, Quantity, 0), CLIENT_MEMBER(T, Quality, 0));
// The member is CanDirectStudy here but CanDirectlyStudy on BookData. Each has to match the field
// of its struct, so the two spellings cannot be exchanged.
CLIENT_TEMPLATE_TABLE(AbilityRecipeData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, CanDirectStudy, 0),
                      CLIENT_MEMBER(T, AbilityID, 0), CLIENT_MEMBER(T, Name, 0),
                      CLIENT_MEMBER(T, RequireAbilityLevel, 0), CLIENT_MEMBER(T, GatherPointCost, 0),
                      CLIENT_MEMBER(T, MakePointCost, 0), CLIENT_MEMBER(T, ExpEarn, 0), CLIENT_MEMBER(T, Materials, 0),
                      CLIENT_MEMBER(T, ProductItemID, 0), CLIENT_MEMBER(T, ProgressTime, 0));
// Books are listed by id only, so a reader has to look up the BookData separately.
CLIENT_TEMPLATE_TABLE(FactionData, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, Name, 0), CLIENT_MEMBER(T, BookIDs, 0),
                      CLIENT_MEMBER(T, Series, 0), CLIENT_MEMBER(T, InitQuickSkills, 0), CLIENT_MEMBER(T, F1Skills, 0),
                      CLIENT_MEMBER(T, BlinkSkill, 0), CLIENT_MEMBER(T, LeapActions, 0));

// New descriptions go above the #undef that follows, which keeps the short macro from reaching the
// files that include this header.
CLIENT_TEMPLATE_TABLE(CharWing, CLIENT_MEMBER(T, ID, 0), CLIENT_MEMBER(T, NextID, 0), CLIENT_MEMBER(T, Name, 0),
                      CLIENT_MEMBER(T, Type, 0), CLIENT_MEMBER(T, Level, 0), CLIENT_MEMBER(T, Model, 0),
                      CLIENT_MEMBER(T, UseAdditiveShader, 0), CLIENT_MEMBER(T, Alpha, 0));

#undef CLIENT_TEMPLATE_TABLE
