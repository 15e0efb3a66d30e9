#include "world/creatures/CreatureColors.h"

#include "data/templates/NameColorManager.h"

namespace Brannock::Game::Objects
{

// Until the combat rules give the relationship, every creature shows the default colours.
Stage::Color CreatureColors::NameColor(const GSprite* sprite)
{
    return sprite == nullptr ? Stage::Color(0, 0, 0, 0) : Engine::Managers::NameColorManager::GetColor("Default");
}

Stage::Color CreatureColors::HPBarColor(const GSprite* sprite)
{
    return sprite == nullptr ? Stage::Color(0, 0, 0, 0) : Engine::Managers::NameColorManager::GetColor("DefaultHPBar");
}

} // namespace Brannock::Game::Objects
