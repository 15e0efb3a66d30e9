/*
 * Starts a walking NPC's run once, setting the shared CurrentAction before telling the view.
 */
#include "world/npcs/GMovingNPC.h"

namespace Brannock::Game::Objects
{

void GMovingNPC::DoRun()
{
    if (CurrentAction == 2)
    {
        return;
    }
    CurrentAction = 2;
    if (RoleObject3D() != nullptr)
    {
        RoleObject3D()->DoRun();
    }
}

} // namespace Brannock::Game::Objects
