#pragma once

#include "data/appearance/CharTemplates.h"
#include "data/records/DBBuffData.h"
#include "data/records/RoleData.h"
#include "data/skills/SkillData.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector2Int.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct lua_State;

namespace Brannock::LuaSystem::Records
{

// The view records the scripts see the game through (besides LuaItemData). Live views read their source
// at every member read; snapshots copy their values when built. Member names are the scripts' contract.

// A value in 100ths of its maximum, the product in 64 bits, truncated; 0 for a maximum of 0 or less.
[[nodiscard]] std::int32_t Percent(std::int64_t value, std::int64_t maximum);

// A live view of a role record; it keeps the record it was built over.
class LuaPlayerData
{
public:
    explicit LuaPlayerData(std::shared_ptr<Game::Network::Data::RoleData> roleData) : m_RoleData(std::move(roleData)) {}
    virtual ~LuaPlayerData() = default;

    [[nodiscard]] const Game::Network::Data::RoleData& Record() const { return *m_RoleData; }
    [[nodiscard]] Game::Network::Data::RoleData& Record() { return *m_RoleData; }
    [[nodiscard]] const std::shared_ptr<Game::Network::Data::RoleData>& Shared() const { return m_RoleData; }

    [[nodiscard]] Math::Vector2Int Position() const;

private:
    std::shared_ptr<Game::Network::Data::RoleData> m_RoleData;
};

// The leader's view; its settable members write the record and nothing else.
class LuaLeaderData : public LuaPlayerData
{
public:
    using LuaPlayerData::LuaPlayerData;
    // True without a scene or a scene leader; else the scene leader's death.
    [[nodiscard]] static bool IsDeath();
};

// A snapshot of one active buff.
class LuaBuffData
{
public:
    LuaBuffData() = default;
    explicit LuaBuffData(const Game::Network::Data::DBBuffData& buff);
    // -1 for an endless buff; a real-time buff's milliseconds left (negative once over); else its length.
    [[nodiscard]] static std::int64_t DurationTickOf(const Game::Network::Data::DBBuffData& buff,
                                                     std::int64_t nowMilliseconds);

    std::int32_t BuffID = 0;
    std::int64_t DurationTick = 0;
    std::int32_t Stack = 0;
    std::int32_t Level = 0;
};

// One object a world query found.
class LuaMapObjectData
{
public:
    virtual ~LuaMapObjectData() = default;
    std::int32_t RoleID = 0;
    std::optional<std::string> Name;
    std::optional<std::string> Type;
    std::optional<Math::Vector2> Position;
};

// A moving object or item pack; six members look the object up by id at every read.
class LuaMapSpriteData : public LuaMapObjectData
{
public:
    std::int32_t ResID = -1;
    std::int32_t FactionID = 0;
    std::int32_t Level = 0;
    std::int64_t CreateTime = -1;

    [[nodiscard]] bool IsDeath() const;
    [[nodiscard]] std::int32_t AvartaID() const;
    [[nodiscard]] std::int32_t HP() const;
    [[nodiscard]] std::int32_t MaxHP() const;
    [[nodiscard]] std::string GuildName() const;
    [[nodiscard]] std::int32_t TeamRank() const;
    [[nodiscard]] float Distance(const Math::Vector2& b) const;

    // The name in a guild title: what lies between the first ']' and the last '-', trimmed; the whole
    // title when there is no such part.
    [[nodiscard]] static std::string GuildNameOf(const std::string& guildTitle);
};

// The current map's selected target, read at every member read.
class SelectedTargetData
{
public:
    [[nodiscard]] static std::int32_t RoleID();
    [[nodiscard]] static std::int32_t Type();
    [[nodiscard]] static std::int32_t MonsterBelongState();
    [[nodiscard]] static std::string Avarta();
    [[nodiscard]] static std::string Name();
    [[nodiscard]] static std::int32_t Level();
    [[nodiscard]] static std::int32_t TeamID();
    [[nodiscard]] static std::int32_t GuildID();
    [[nodiscard]] static std::int32_t AlliesID();
    [[nodiscard]] static bool IsAlliesHost();
    [[nodiscard]] static std::int32_t GuildRank();
    [[nodiscard]] static std::int32_t TeamLeaderRoleID();
    [[nodiscard]] static std::int32_t FactionID();
    [[nodiscard]] static std::int32_t HPPercent();
    [[nodiscard]] static std::int32_t MPPercent();
    [[nodiscard]] static std::int32_t RagePercent();

    // The portrait that takes the place of an empty one.
    static constexpr const char* DefaultAvarta = "FightNPCHeader2_25";
};

// The leader's current pet, read at every member read. Fails (a script error) without a leader record.
class LuaPetData
{
public:
    [[nodiscard]] static std::int32_t RoleID();
    [[nodiscard]] static std::string Name();
    [[nodiscard]] static std::int32_t Level();
    [[nodiscard]] static std::string Avarta();
    [[nodiscard]] static std::int32_t HPPercent();
    [[nodiscard]] static std::int32_t HP();
    [[nodiscard]] static std::int32_t MaxHP();
    [[nodiscard]] static std::int32_t Exp();
    [[nodiscard]] static std::int32_t MaxExp();
};

class DeviceInfo
{
public:
    std::optional<std::string> Version;
    std::int32_t FPS = 0;
    std::int32_t Ping = 0;
};

class LuaDBSkillData
{
public:
    std::int32_t SkillID = 0;
};

// A copy of a skill template.
class LuaSkillData
{
public:
    explicit LuaSkillData(const Engine::Templates::SkillData& skill);
    std::int32_t ID = 0;
    std::optional<std::string> Name;
    std::optional<std::string> Icon;
    std::int32_t Type = 0;
    std::int32_t Style = 0;
    std::int32_t FactionID = 0;
    std::int32_t BookID = 0;
    std::int32_t RequireLevel = 0;
    bool RequireWeapon = false;
    bool IsDamageSkill = false;
    std::int32_t CastRange = 0;
    std::int32_t AttackRadius = 0;
    std::int32_t ProgressTime = 0;
};

// A copy of a wing template; read-only for the scripts.
class LuaWingData
{
public:
    LuaWingData() = default;
    explicit LuaWingData(const Engine::Templates::CharWing& wing);
    std::int32_t ID = 0;
    std::optional<std::string> Type;
    std::int32_t NextID = 0;
    std::optional<std::string> Name;
    std::int32_t Level = 0;
};

// Registers the classes with every interpreter made from now on.
void InstallViewRecords();
void RegisterViewRecords(lua_State* L);

} // namespace Brannock::LuaSystem::Records
