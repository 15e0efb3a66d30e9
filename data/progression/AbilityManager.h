#pragma once

#include "data/progression/ProgressionTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include <cstdint>

namespace Brannock::Engine::Managers
{

// The life abilities and their recipes. Look-ups give null (-1 for the experience) for an absent key.
class AbilityManager
{
public:
    AbilityManager() = delete;

    // Empties the abilities and reads "Abilities", then empties the recipes and reads "AbilityRecipes".
    // A failure throws TemplateException; what was stored before it stays.
    static void ReadData(const Utilities::AssetBundlePtr& bundle);

    [[nodiscard]] static const Templates::AbilityData* GetAbilityData(std::int32_t id);
    [[nodiscard]] static const Templates::AbilityRecipeData* GetRecipeData(std::int32_t id);
    // The experience the ability needs at that level; -1 when the ability or the level is absent.
    [[nodiscard]] static std::int32_t GetAbilityLevelUpExp(std::int32_t id, std::int32_t level);
};

} // namespace Brannock::Engine::Managers
