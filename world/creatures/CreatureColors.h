#pragma once

#include "stage/math/Color.h"

namespace Brannock::Game::Objects
{
class GSprite;

// The name and HP-bar colours of a creature's plate, by its relationship to the leader; transparent
// black for none.
struct CreatureColors
{
    [[nodiscard]] static Stage::Color NameColor(const GSprite* sprite);
    [[nodiscard]] static Stage::Color HPBarColor(const GSprite* sprite);
};

} // namespace Brannock::Game::Objects
