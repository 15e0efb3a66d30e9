#pragma once

#include "data/progression/ProgressionTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include <cstdint>
#include <vector>

namespace Brannock::Engine::Managers
{

// The factions: their books, faction skills, first quick-skill bar, blink skill and leap actions.
class FactionManager
{
public:
    FactionManager() = delete;

    // Empties the registry and reads "Factions". A failure throws TemplateException; the factions stored
    // before it stay.
    static void ReadData(const Utilities::AssetBundlePtr& bundle);

    [[nodiscard]] static const Templates::FactionData* GetFactionData(std::int32_t id);
    // Every faction, in the order in which its id was first read.
    [[nodiscard]] static std::vector<const Templates::FactionData*> GetFactions();
    // Whether the faction exists and its F1Skills hold the skill.
    [[nodiscard]] static bool IsFactionSkill(std::int32_t factionID, std::int32_t skillID);
};

} // namespace Brannock::Engine::Managers
