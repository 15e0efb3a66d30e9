#pragma once

// Small pieces the inventory, appearance and social handlers share: the leader, script events, and the
// record-list commands whose empty payload is an empty list.

#include "data/session/SessionData.h"
#include "net/DataHelper.h"
#include "net/LuaEventType.h"
#include "net/TCPCmdHandler.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"

#include <fmt/format.h>

#include <memory>
#include <span>
#include <stdexcept>
#include <string>

namespace Brannock::Game::Network::Play
{
using Engine::Network::LuaEventType;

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

// The current scene's leader as a role, or null.
inline std::shared_ptr<Objects::GRole> SceneLeader()
{
    const std::shared_ptr<Objects::GScene> scene = Objects::GScene::Current();
    return scene ? std::dynamic_pointer_cast<Objects::GRole>(scene->Leader) : nullptr;
}

// The scene guard: a map is shown and has its leader.
inline bool SceneShown()
{
    const std::shared_ptr<Objects::GScene> scene = Objects::GScene::Current();
    return scene != nullptr && scene->Leader != nullptr;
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
