#pragma once

#include <cstddef>
#include <cstdint>

namespace Brannock::LuaSystem::Fuzz
{

// One fuzz input each; abort (through a failed check) when an invariant breaks, return 0 otherwise.
// Shared by the libFuzzer targets and the corpus replay test.
int FromLuaString(const std::uint8_t* data, std::size_t size);

} // namespace Brannock::LuaSystem::Fuzz
