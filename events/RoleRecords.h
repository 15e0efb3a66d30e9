#pragma once

#include "data/records/GC_DecoBotData.h"
#include "data/records/RoleData.h"
#include "data/records/RoleDataMini.h"

namespace Brannock::Game::Network
{

// The role records, made whole without storing them: the handlers build every record of a command before
// they store the first (TCPGameEventProcessor::ToRoleData builds and stores one). Both throw
// std::invalid_argument for equipment they cannot read.
[[nodiscard]] Data::RoleData BuildOtherRole(const Data::RoleDataMini& rd);
[[nodiscard]] Data::RoleData BuildDecoBot(const Data::GC_DecoBotData& bot);

} // namespace Brannock::Game::Network
