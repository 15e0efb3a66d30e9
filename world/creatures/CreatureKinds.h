#pragma once

namespace Brannock::Game::Objects
{

// Fills the spawner's creators of monsters, pets, wild pets, marks and puppets (emptied again with
// ClientState::ResetAll): each adds the kind's view to the prepared scene object and makes the world
// object; monsters, pets and wild pets then idle.
struct CreatureKinds
{
    static void Install();
};

} // namespace Brannock::Game::Objects
