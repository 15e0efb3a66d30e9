#pragma once

#include "testsupport/stage/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Brannock::LuaSystem::GUI::Fuzz
{

// One fuzz input each; abort (through a failed check) when an invariant breaks, return 0 otherwise.
// Shared by the libFuzzer targets and the corpus replay test.
// A layout document parsed into a widget under a 200 x 100 parent (UIRectTransform::Parse).
int Layout(const std::uint8_t* data, std::size_t size);
// A text through every value form of layout attributes.
int LayoutValueForms(const std::uint8_t* data, std::size_t size);

// The seeds of a target made in code, beside its committed corpus (none here).
Stage::Testing::Fuzz::Seeds MadeSeeds(std::string_view target);

} // namespace Brannock::LuaSystem::GUI::Fuzz
