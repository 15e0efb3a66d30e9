#pragma once

#include "stage/math/Color.h"

#include <string>

namespace Brannock::Engine::Managers
{

// The colour of names, titles or HP bars of one colour type on the name plates.
struct NameColorData
{
    std::string Type;
    Stage::Color Color;
    // The colour attribute's text as the document has it.
    std::string HexColor;
};

} // namespace Brannock::Engine::Managers
