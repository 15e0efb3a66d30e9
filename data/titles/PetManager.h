#pragma once

#include "data/titles/TitleTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include <cstdint>

namespace Brannock::Engine::Managers
{

// The text titles of pets.
class PetManager
{
public:
    PetManager() = delete;

    // Reads "PetTitles" without emptying the registry first.
    static void ReadData(const Utilities::AssetBundlePtr& bundle);

    [[nodiscard]] static const Templates::PetTitleData* GetTitle(std::int32_t id);
};

} // namespace Brannock::Engine::Managers
