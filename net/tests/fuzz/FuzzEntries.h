#pragma once

#include <cstddef>
#include <cstdint>

namespace Brannock::Engine::Network::Fuzz
{

// One fuzz input each; abort (through a failed check) when an invariant breaks, return 0 otherwise.
// Shared by the libFuzzer targets and the corpus replay test.
int FrameCutter(const std::uint8_t* data, std::size_t size);
int BytesToObject(const std::uint8_t* data, std::size_t size);

} // namespace Brannock::Engine::Network::Fuzz
