/*
 * Holds one non-owning pointer to the play zone in the client state store; it is null until set,
 * and setting null clears it again.
 */
#include "gui/widgets/PlayZoneJoyStick.h"

#include "foundation/runtime/ClientState.h"

namespace Brannock::LuaSystem::GUI
{
namespace
{
struct PlayZoneSeam
{
    IPlayZoneJoyStick* Zone = nullptr;
};
} // namespace

IPlayZoneJoyStick* PlayZoneJoyStick::PlayZone()
{
    return Engine::Utilities::ClientState::Store<PlayZoneSeam>().Zone;
}

void PlayZoneJoyStick::SetPlayZone(IPlayZoneJoyStick* playZone)
{
    Engine::Utilities::ClientState::Store<PlayZoneSeam>().Zone = playZone;
}
} // namespace Brannock::LuaSystem::GUI
