#pragma once

#include "data/titles/TitleTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include <cstdint>
#include <vector>

namespace Brannock::Engine::Managers
{

// Animated titles of roles and pets, and the ally icons and borders. Lists are in the order in which
// each key was first stored.
class AnimatedTitleManager
{
public:
    AnimatedTitleManager() = delete;

    // Empties and reads, in order: the role titles ("AnimatedTitles"), the pet titles by savvy
    // ("PetAnimatedTitles"), and the ally icons then borders ("AllyTitles", icons in a first pass).
    static void ReadData(const Utilities::AssetBundlePtr& bundle);

    [[nodiscard]] static const Templates::AnimatedTitle* GetTitle(std::int32_t id);
    [[nodiscard]] static const Templates::PetAnimatedTitleData* GetPetTitle(std::int32_t savvy);
    [[nodiscard]] static const Templates::AllyIconData* GetAllyIconData(std::int32_t id);
    [[nodiscard]] static const Templates::AllyIconBorderData* GetAllyBorderData(std::int32_t id);
    [[nodiscard]] static std::vector<const Templates::AllyIconData*> GetAllAllyIcons();
    [[nodiscard]] static std::vector<const Templates::AllyIconBorderData*> GetAllAllyBorders();
};

} // namespace Brannock::Engine::Managers
