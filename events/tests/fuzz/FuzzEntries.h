#pragma once

#include "testsupport/stage/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Brannock::Game::Network::Fuzz
{

// The event frame over one (command id, payload) pair: "<id>|<payload>", or a first byte that picks one of
// the handled commands followed by the payload. Aborts when a session record is left without its world
// object; returns 0 otherwise. Shared by the libFuzzer target and the corpus replay test.
int EventFrame(const std::uint8_t* data, std::size_t size);

// The seeds made in code (record payloads), beside the committed corpus.
Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target);

} // namespace Brannock::Game::Network::Fuzz
