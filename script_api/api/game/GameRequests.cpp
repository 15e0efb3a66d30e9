/*
 * The default CreateRole looks the login connection up at each call, not at construction, so the
 * stored object can exist before any connection does. Get hands out one shared instance, so a
 * replaced CreateRole reaches later callers too.
 */
#include "script_api/api/game/GameRequests.h"

#include "foundation/runtime/ClientState.h"
#include "net/TCPLogin.h"

namespace Brannock::LuaSystem::API::GameTable
{
GameRequests::GameRequests()
    : CreateRole(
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
} // namespace Brannock::LuaSystem::API::GameTable
