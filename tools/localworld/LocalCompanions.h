#pragma once

#include <mutex>
#include <set>

namespace LocalWorld
{

// What the game server keeps of the leader's companions and marks (LocalCompanions.cpp): the buffs it gave
// the leader, which the leader may ask to remove, whether the leader's pet was shown and whether the summoned
// puppet is out.
struct LocalCompanions
{
    static constexpr int PuppetID = 8001;
    // A second pet the server can give (the pet list's own pet is LocalInventory::PetID).
    static constexpr int NewPetID = 8;

    std::mutex Mutex;
    std::set<int> GivenBuffs;
    bool PetShown = false;
    bool PuppetOut = false;
};

} // namespace LocalWorld
