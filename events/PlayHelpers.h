#pragma once

// Small pieces the handlers share: the leader, the seams' role hooks, and the record-list commands whose
// empty payload is an empty list.

#include "data/session/SessionData.h"
#include "events/EventSeams.h"
#include "net/DataHelper.h"
#include "net/LuaEventType.h"
#include "net/TCPCmdHandler.h"
#include "world/objects/GSprite.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/travel/AutoPathManager.h"

#include <fmt/format.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace Brannock::Game::Network::Play
{
using Engine::Network::LuaEventType;

// An enum's wire value.
constexpr std::int32_t Code(auto value)
{
    return static_cast<std::int32_t>(value);
}

// The collection, made empty first when the record has none.
template <class Map> Map& Filled(std::optional<Map>& map)
{
    if (!map)
    {
        map.emplace();
    }
    return *map;
}

// The leader's record; throws when the session has none, before anything changes.
inline Data::RoleData& Leader(const char* what)
{
    const auto& role = Engine::Logic::SessionData::RoleData();
    if (role == nullptr)
    {
        throw std::runtime_error(fmt::format("{0} needs the leader's role, and there is none", what));
    }
    return *role;
}

inline bool IsLeaderID(std::int32_t id)
{
    const auto& role = Engine::Logic::SessionData::RoleData();
    return role != nullptr && role->RoleID == id;
}

// The current scene's leader (as a T), or null.
template <class T = Objects::GSprite> std::shared_ptr<T> SceneLeader()
{
    const std::shared_ptr<Objects::GScene> scene = Objects::GScene::Current();
    return scene ? std::dynamic_pointer_cast<T>(scene->Leader) : nullptr;
}

// The scene guard: a map is shown and has its leader.
inline bool SceneShown()
{
    const std::shared_ptr<Objects::GScene> scene = Objects::GScene::Current();
    return scene != nullptr && scene->Leader != nullptr;
}

// Shows the buff's effects on the object: the seam's hook, else the sprite's own.
inline void DisplayBuff(Objects::GSprite& sprite, std::int32_t buffID)
{
    if (const auto& display = EventSeams::Get().DisplayBuff)
    {
        display(sprite, buffID);
        return;
    }
    sprite.DisplayBuff(buffID);
}

// Plays a custom action on the role, without target or sound: the seam's hook, else the role's own.
inline void PlayAction(Objects::GRole& role, std::int32_t actionID)
{
    if (const auto& custom = EventSeams::Get().DoCustomAction)
    {
        custom(role, actionID, -1, "", false);
    }
    else
    {
        role.DoCustomAction(actionID, -1, "", false);
    }
}

// Stops the leader's automatic travel: the seam's hook, else the play zone's auto-path, when there is one.
inline void StopAutoPath()
{
    if (const auto& stop = EventSeams::Get().StopAutoPath)
    {
        stop();
    }
    else if (Logic::AutoPathManager* autoPath = Logic::AutoPathManager::Instance())
    {
        autoPath->StopAutoPath();
    }
}

// A list command: an empty payload is an empty list; one that does not decode changes nothing (the switch
// logs the failure).
template <Engine::Network::TCPGameServerCmds Cmd, class Handler> void SetListHandler(Handler handler)
{
    using Type = Engine::Network::TCPCmdHandler::RecordOf<Cmd>;
    Engine::Network::TCPCmdHandler::SetHandler(
        Cmd,
        [handler](std::span<const std::uint8_t> data)
        {
            if (data.empty())
            {
                handler(Type{});
                return;
            }
            auto decoded = Server::Tools::DataHelper::DecodeObject<Type>(data, 0, static_cast<int>(data.size()));
            if (decoded.Failure || !decoded.Value)
            {
                throw std::invalid_argument(
                    fmt::format("the list does not decode{0}", decoded.Failure ? ": " + decoded.Failure->Message : ""));
            }
            handler(*decoded.Value);
        });
}

} // namespace Brannock::Game::Network::Play
