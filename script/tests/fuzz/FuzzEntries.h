#pragma once

#include "testsupport/stage/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Brannock::LuaSystem::Fuzz
{

// One fuzz input each; abort (through a failed check) when an invariant breaks, return 0 otherwise.
// Shared by the libFuzzer targets and the corpus replay test.
int FromLuaString(const std::uint8_t* data, std::size_t size);
// The scripts' json module: parse, then serialize and parse again.
int LuaJson(const std::uint8_t* data, std::size_t size);

// The scripts' XML: System.ParseXML, LuaXElement and a Config bundle's ReadXML and ReadText.
int XmlElement(const std::uint8_t* data, std::size_t size);

// The seeds of a target made in code, beside its committed corpus: inputs at and past the depth limits.
Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target);

} // namespace Brannock::LuaSystem::Fuzz
