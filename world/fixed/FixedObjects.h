#pragma once

namespace Brannock::Game::Objects
{

// The fixed world objects' way into the spawner: gather points, item packs, portals and traps.
class FixedObjects
{
public:
    FixedObjects() = delete;

    // Fills the spawner's creators of the four kinds (SpawnKinds).
    static void Install();
};

} // namespace Brannock::Game::Objects
