#pragma once

#include "testsupport/stage/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Brannock::Engine::Utilities::DataFuzz
{

// One fuzz input each; abort (through a failed check) when an invariant breaks, return 0 otherwise.
// Shared by the libFuzzer targets and the corpus replay test.
// A text through every reading rule of templates.
int TemplateRules(const std::uint8_t* data, std::size_t size);
// A template document of the Config bundle, read by a registry.
int TemplateDocument(const std::uint8_t* data, std::size_t size);

// The seeds of a target made in code, beside its committed corpus (none here).
Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target);

} // namespace Brannock::Engine::Utilities::DataFuzz
