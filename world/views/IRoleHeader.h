#pragma once

#include "stage/math/Color.h"
#include "stage/math/Vector2.h"
#include "world/roles/RoleEnums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Stage
{
class SceneObject;
}

namespace Brannock::Game::Objects
{
class GSprite;

// What the role view hands to its name plate: the role's UIRoleHeader, or a recording plate that keeps
// the last value of each member when the plate's template is missing (or a test's factory gives one).
class IRoleHeader
{
public:
    virtual ~IRoleHeader() = default;
    virtual void SetOwner(const std::weak_ptr<GSprite>& owner) = 0;
    virtual void SetOffset(Stage::Vector2 offset) = 0;
    virtual void SetName(const std::string& name) = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetSponsorTitle(const std::string& title) = 0;
    virtual void SetTempTitle(const std::string& title) = 0;
    virtual void SetGuildTitle(const std::string& title) = 0;
    virtual void SetAllyData(std::int32_t borderID, std::int32_t iconID) = 0;
    // The bar shows hp / maxHP.
    virtual void UpdateHP(std::int32_t hp, std::int32_t maxHP) = 0;
    virtual void SetNameColor(Stage::Color color) = 0;
    virtual void SetHPBarColor(Stage::Color color) = 0;
    virtual void SetHPBarSize(Stage::Vector2 size) = 0;
    virtual void SetPKValue(std::int32_t value) = 0;
    virtual void SetTeamRank(TeamRank rank) = 0;
    virtual void SetStallName(const std::string& name) = 0;
    virtual void DisplayChat(const std::string& message) = 0;
    virtual void SetAnimatedTitleID(std::int32_t id) = 0;
};

// The plate that keeps what it was given (the stand-in until the real plates exist, and tests).
class RecordingRoleHeader : public IRoleHeader
{
public:
    std::weak_ptr<GSprite> Owner;
    Stage::Vector2 Offset;
    std::string Name, Title, SponsorTitle, TempTitle, GuildTitle, StallName;
    std::int32_t AllyBorderID = 0, AllyIconID = 0, PKValue = 0, AnimatedTitleID = -1;
    float HPBar = 1.0f;
    Stage::Color NameColor = Stage::Color::White(), HPBarColor = Stage::Color::White();
    Stage::Vector2 HPBarSize;
    Objects::TeamRank TeamRank = Objects::TeamRank::None;
    std::vector<std::string> Chats;

    void SetOwner(const std::weak_ptr<GSprite>& owner) override { Owner = owner; }
    void SetOffset(Stage::Vector2 offset) override { Offset = offset; }
    void SetName(const std::string& name) override { Name = name; }
    void SetTitle(const std::string& title) override { Title = title; }
    void SetSponsorTitle(const std::string& title) override { SponsorTitle = title; }
    void SetTempTitle(const std::string& title) override { TempTitle = title; }
    void SetGuildTitle(const std::string& title) override { GuildTitle = title; }
    void SetAllyData(std::int32_t borderID, std::int32_t iconID) override
    {
        AllyBorderID = borderID;
        AllyIconID = iconID;
    }
    void UpdateHP(std::int32_t hp, std::int32_t maxHP) override
    {
        HPBar = maxHP > 0 ? static_cast<float>(hp) / static_cast<float>(maxHP) : 0.0f;
    }
    void SetNameColor(Stage::Color color) override { NameColor = color; }
    void SetHPBarColor(Stage::Color color) override { HPBarColor = color; }
    void SetHPBarSize(Stage::Vector2 size) override { HPBarSize = size; }
    void SetPKValue(std::int32_t value) override { PKValue = value; }
    void SetTeamRank(Objects::TeamRank rank) override { TeamRank = rank; }
    void SetStallName(const std::string& name) override { StallName = name; }
    void DisplayChat(const std::string& message) override { Chats.push_back(message); }
    void SetAnimatedTitleID(std::int32_t id) override { AnimatedTitleID = id; }
};

// Makes a role's plate under a new "Header" child of its object: the factory's when one is set (a
// client-state store: reset with ResetAll), else the UIRoleHeader template's, else a recording plate.
class RoleHeaders
{
public:
    using Factory = std::function<std::shared_ptr<IRoleHeader>(Stage::SceneObject& object)>;

    RoleHeaders() = delete;
    static void SetFactory(Factory factory);
    static std::shared_ptr<IRoleHeader> Create(Stage::SceneObject& object);
};

} // namespace Brannock::Game::Objects
