#include "script_api/api/game/GameRequests.h"

#include "data/session/SessionData.h"
#include "foundation/runtime/ClientState.h"
#include "net/TCPLogin.h"

#include <stdexcept>

namespace Brannock::LuaSystem::API::GameTable
{
GameRequests::GameRequests()
    : Send([](Cmd cmd, const Fields& fields)
           { return Game::Network::TCPGameEventProcessor::SendCommand(cmd, fields); }),
      CreateRole(
          [](const NewRole& role)
          {
              if (Engine::Network::TCPLogin* login = Engine::Network::TCPLogin::Instance())
              {
                  login->SendCreateRole(role.Name, role.Sex, role.AvartaID, role.FaceID, role.HairID, role.ClothID,
                                        role.ShoesID, role.CuffID);
              }
          })
{
}

GameRequests& GameRequests::Get()
{
    return Engine::Utilities::ClientState::Store<GameRequests>();
}

Game::Network::Data::RoleData& LeaderRecordOrFail()
{
    const auto& record = Engine::Logic::SessionData::RoleData();
    if (record == nullptr)
    {
        throw std::runtime_error("there is no leader record");
    }
    return *record;
}
} // namespace Brannock::LuaSystem::API::GameTable
