/*
 * Says which network commands carry record payloads, once as a constexpr table to search by value
 * and once as compile-time types. Code that holds a command id, connection and direction gets a
 * row from FindCommandRecord, whose Shape and Record tell how the payload is laid out. Code that
 * knows the id while compiling names CommandPayloadType and gets the C++ type directly. Both views
 * cover the same 27 ids, but nothing here checks one against the other, so a command must be
 * added, removed or reshaped in both.
 */
#pragma once

#include "data/protocol/KeyValue.h"
#include "data/records/CreateRoleData.h"
#include "data/records/DBAbilityData.h"
#include "data/records/DBBookData.h"
#include "data/records/DBBuffData.h"
#include "data/records/DBGroupSkillCooldown.h"
#include "data/records/DBItemData.h"
#include "data/records/DBTaskData.h"
#include "data/records/G2C_TeamData.h"
#include "data/records/GC_CaptchaData.h"
#include "data/records/GC_DBPetData.h"
#include "data/records/GC_NewObjects.h"
#include "data/records/GC_ObjectLoadAlreadyData.h"
#include "data/records/GC_WrapItemPackData.h"
#include "data/records/RoleData.h"
#include "data/records/RoleDataMini.h"
#include "data/records/RoleDataPortable.h"
#include "data/records/RoleSyncPosition.h"
#include "data/records/RoleUpdateVision_Player.h"
#include "data/records/SpriteChat.h"
#include "data/records/SwitchServerData.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

// Part of the lookup key. Commands 3 and 4 are the Login rows, so asking for 3 with Game finds
// nothing.
enum class PayloadConnection : uint8_t
{
    Login,
    Game,
};

// Also part of the lookup key. The Sent rows are 4 and 11; asking for 4 with Received gives null
// although the id is listed.
enum class PayloadDirection : uint8_t
{
    Received,
    Sent,
};

// Each shape has one matching form in CommandPayload: Record is a shared_ptr to the record, List a
// vector of such pointers, Pair a KeyValue around one pointer, and PairOfList a KeyValue around
// the vector. A row and its specialization must agree on this.
enum class PayloadShape : uint8_t
{
    Record,     // the record itself
    List,       // field 1 repeated, one record each
    Pair,       // int32 key in field 1, the record in field 2
    PairOfList, // int32 key in field 1, field 2 repeated, one record each
};

// One command whose payload is made of records (command ids are the game server command numbers).
struct CommandRecord
{
    // No id occurs twice in the table, yet the lookups still compare connection and direction as
    // well.
    int32_t Command;
    std::string_view CommandName;
    PayloadConnection Connection;
    PayloadDirection Direction;
    PayloadShape Shape;
    // The bare type name without its namespace, such as DBAbilityData for a type in
    // Engine::Network::Data. A nested type is written with a dot: RoleDataMini.EquipDataMini is
    // RoleDataMini::EquipDataMini in C++.
    std::string_view Record;
};

// Every command that carries records; all others carry text or the script packet.
inline constexpr std::array<CommandRecord, 27> CommandRecords{
    {{3, "CMD_ROLE_LIST", PayloadConnection::Login, PayloadDirection::Received, PayloadShape::List, "RoleDataPortable"},
     {4, "CMD_CREATE_ROLE", PayloadConnection::Login, PayloadDirection::Sent, PayloadShape::Record, "CreateRoleData"},
     {5, "CMD_INIT_GAME", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Pair, "RoleData"},
     {11, "CMD_ROLE_SYNC_POSITION", PayloadConnection::Game, PayloadDirection::Sent, PayloadShape::Record,
      "RoleSyncPosition"},
     {12, "CMD_UPDATE_VISION_PLAYERS", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record,
      "RoleUpdateVision_Player"},
     {17, "CMD_NEW_OBJECTS", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record,
      "GC_NewObjects"},
     {19, "CMD_OBJECT_LOAD_ALREADY", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record,
      "GC_ObjectLoadAlreadyData"},
     {20, "CMD_ADD_ITEM", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record, "DBItemData"},
     {22, "CMD_UPDATE_ITEM", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record, "DBItemData"},
     {26, "CMD_UPDATE_ITEMS_LIST", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::List,
      "DBItemData"},
     {30, "CMD_UPDATE_BOOK", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record, "DBBookData"},
     {34, "CMD_REFRESH__GROUP_SKILLS_LIST", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::List,
      "DBGroupSkillCooldown"},
     {45, "CMD_ADD_BUFF", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Pair, "DBBuffData"},
     {46, "CMD_UPDATE_BUFF", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record, "DBBuffData"},
     {48, "CMD_ITEM_PACK", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record,
      "GC_WrapItemPackData"},
     {51, "CMD_ASSIGN_TASK", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record, "DBTaskData"},
     {53, "CMD_UPDATE_TASK", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record, "DBTaskData"},
     {55, "CMD_ADD_PET", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record, "GC_DBPetData"},
     {56, "CMD_UPDATE_PET", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record, "GC_DBPetData"},
     {58, "CMD_GET_PET_LIST", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::List, "GC_DBPetData"},
     {61, "CMD_OTHER_UPDATE_EQUIP", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::PairOfList,
      "RoleDataMini.EquipDataMini"},
     {69, "CMD_ADD_ABILITY", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record,
      "DBAbilityData"},
     {70, "CMD_UPDATE_ABILITY", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record,
      "DBAbilityData"},
     {72, "CMD_UPDATE_TEAMDATA", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record,
      "G2C_TeamData"},
     {89, "CMD_CHAT_DATA", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record, "SpriteChat"},
     {96, "CMD_CAPTCHA", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record, "GC_CaptchaData"},
     {101, "CMD_SWITCH_SERVER", PayloadConnection::Game, PayloadDirection::Received, PayloadShape::Record,
      "SwitchServerData"}}};

// The row of a command travelling on the connection in the direction; null when that payload is no record.
constexpr const CommandRecord* FindCommandRecord(int32_t command, PayloadConnection connection,
                                                 PayloadDirection direction)
{
    // A linear scan over the whole array. If the array size were raised without adding a row, the
    // spare slot would be zeroed and would match command 0 with Login and Received.
    for (const auto& row : CommandRecords)
    {
        // All three parts must match: 5 with Game and Received stops at the third row (RoleData,
        // Pair), while 5 with Game and Sent passes every row.
        if (row.Command == command && row.Connection == connection && row.Direction == direction)
        {
            // The loop variable is a reference, so this is the address of the table entry itself
            // and stays valid for the whole program. A loop by value would return a dangling
            // pointer.
            return &row;
        }
    }
    // Callers must test for null before they read Shape or Record.
    return nullptr;
}

// Whether a row exists, answered without comparing pointers (a pointer comparison is not a constant
// expression under the sanitizers' instrumentation).
constexpr bool HasCommandRecord(int32_t command, PayloadConnection connection, PayloadDirection direction)
{
    // Repeats the condition of FindCommandRecord instead of calling it, so a change to the lookup
    // key has to be made in both loops.
    for (const auto& row : CommandRecords)
    {
        if (row.Command == command && row.Connection == connection && row.Direction == direction)
        {
            return true;
        }
    }
    return false;
}

// The payload type of a command: CommandPayload<5>::Type is KeyValue<std::shared_ptr<RoleData>>.
template <int32_t Command> struct CommandPayload;

// The specializations select on the id alone, without connection or direction. An id that carried
// different records on two routes could not be told apart here.
template <> struct CommandPayload<3> // CMD_ROLE_LIST
{
    using Type = std::vector<std::shared_ptr<RoleDataPortable>>;
};

template <> struct CommandPayload<4> // CMD_CREATE_ROLE
{
    using Type = std::shared_ptr<CreateRoleData>;
};

template <> struct CommandPayload<5> // CMD_INIT_GAME
{
    using Type = KeyValue<std::shared_ptr<RoleData>>;
};

template <> struct CommandPayload<11> // CMD_ROLE_SYNC_POSITION
{
    using Type = std::shared_ptr<RoleSyncPosition>;
};

template <> struct CommandPayload<12> // CMD_UPDATE_VISION_PLAYERS
{
    using Type = std::shared_ptr<RoleUpdateVision_Player>;
};

template <> struct CommandPayload<17> // CMD_NEW_OBJECTS
{
    using Type = std::shared_ptr<GC_NewObjects>;
};

template <> struct CommandPayload<19> // CMD_OBJECT_LOAD_ALREADY
{
    using Type = std::shared_ptr<GC_ObjectLoadAlreadyData>;
};

template <> struct CommandPayload<20> // CMD_ADD_ITEM
{
    using Type = std::shared_ptr<DBItemData>;
};

template <> struct CommandPayload<22> // CMD_UPDATE_ITEM
{
    using Type = std::shared_ptr<DBItemData>;
};

// Same record as commands 20 and 22, but in a vector because the table row has the shape List.
template <> struct CommandPayload<26> // CMD_UPDATE_ITEMS_LIST
{
    using Type = std::vector<std::shared_ptr<DBItemData>>;
};

template <> struct CommandPayload<30> // CMD_UPDATE_BOOK
{
    using Type = std::shared_ptr<DBBookData>;
};

// This record lives in Engine::Network::Data, not in the Game namespace, so it needs the qualified
// name; the enclosing Brannock namespace makes Engine visible.
template <> struct CommandPayload<34> // CMD_REFRESH__GROUP_SKILLS_LIST
{
    using Type = std::vector<std::shared_ptr<Engine::Network::Data::DBGroupSkillCooldown>>;
};

// The buff comes with an int32 key beside it, while command 46 below carries the bare record. The
// two payload types are not interchangeable although both use DBBuffData.
template <> struct CommandPayload<45> // CMD_ADD_BUFF
{
    using Type = KeyValue<std::shared_ptr<DBBuffData>>;
};

template <> struct CommandPayload<46> // CMD_UPDATE_BUFF
{
    using Type = std::shared_ptr<DBBuffData>;
};

template <> struct CommandPayload<48> // CMD_ITEM_PACK
{
    using Type = std::shared_ptr<GC_WrapItemPackData>;
};

template <> struct CommandPayload<51> // CMD_ASSIGN_TASK
{
    using Type = std::shared_ptr<DBTaskData>;
};

template <> struct CommandPayload<53> // CMD_UPDATE_TASK
{
    using Type = std::shared_ptr<DBTaskData>;
};

template <> struct CommandPayload<55> // CMD_ADD_PET
{
    using Type = std::shared_ptr<GC_DBPetData>;
};

template <> struct CommandPayload<56> // CMD_UPDATE_PET
{
    using Type = std::shared_ptr<GC_DBPetData>;
};

template <> struct CommandPayload<58> // CMD_GET_PET_LIST
{
    using Type = std::vector<std::shared_ptr<GC_DBPetData>>;
};

// The one PairOfList command: a single KeyValue whose value is the whole vector, not a vector of
// KeyValue entries.
template <> struct CommandPayload<61> // CMD_OTHER_UPDATE_EQUIP
{
    using Type = KeyValue<std::vector<std::shared_ptr<RoleDataMini::EquipDataMini>>>;
};

template <> struct CommandPayload<69> // CMD_ADD_ABILITY
{
    using Type = std::shared_ptr<Engine::Network::Data::DBAbilityData>;
};

template <> struct CommandPayload<70> // CMD_UPDATE_ABILITY
{
    using Type = std::shared_ptr<Engine::Network::Data::DBAbilityData>;
};

template <> struct CommandPayload<72> // CMD_UPDATE_TEAMDATA
{
    using Type = std::shared_ptr<G2C_TeamData>;
};

template <> struct CommandPayload<89> // CMD_CHAT_DATA
{
    using Type = std::shared_ptr<SpriteChat>;
};

template <> struct CommandPayload<96> // CMD_CAPTCHA
{
    using Type = std::shared_ptr<GC_CaptchaData>;
};

template <> struct CommandPayload<101> // CMD_SWITCH_SERVER
{
    using Type = std::shared_ptr<SwitchServerData>;
};

// Spares the caller typename and ::Type. The primary template is declared but has no definition,
// so an id without a specialization, such as 6, fails to compile instead of yielding a wrong type.
template <int32_t Command> using CommandPayloadType = typename CommandPayload<Command>::Type;

} // namespace Brannock::Game::Network::Data
