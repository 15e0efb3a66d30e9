/*
 * Releases the three nullable lists of a position report while PosX, PosY and CurrentFPS keep
 * their values; a second call finds null lists and changes nothing.
 */
#include "data/records/RoleSyncPosition.h"

#include <algorithm>

namespace Brannock::Game::Network::Data
{

void RoleSyncPosition::Dispose()
{
    if (NearbyPetIDs)
    {
        NearbyPetIDs->clear();
        NearbyPetIDs.reset();
    }
    if (NearbyPlayerIDs)
    {
        NearbyPlayerIDs->clear();
        NearbyPlayerIDs.reset();
    }
    if (DynamicObsLabels)
    {
        std::fill(DynamicObsLabels->begin(), DynamicObsLabels->end(), uint8_t{0});
        DynamicObsLabels.reset();
    }
}

} // namespace Brannock::Game::Network::Data
