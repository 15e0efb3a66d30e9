#pragma once

#include "data/titles/TitleTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace Brannock::Engine::Managers
{

// The reputations and the text titles they grant, in the order in which each ID was first stored.
class ReputeManager
{
public:
    using TitlePredicate = std::function<bool(const Templates::TitleData&)>;

    ReputeManager() = delete;

    // Reads "RoleReputes", then "RoleTitles", without emptying either map first.
    static void ReadData(const Utilities::AssetBundlePtr& bundle);

    [[nodiscard]] static const Templates::ReputeData* GetReputeData(std::int32_t id);
    [[nodiscard]] static const Templates::TitleData* GetTitleData(std::int32_t id);
    [[nodiscard]] static std::vector<const Templates::ReputeData*> GetAllReputes();
    [[nodiscard]] static std::vector<const Templates::TitleData*> GetAllTitles();
    [[nodiscard]] static const Templates::TitleData* FindTitle(const TitlePredicate& predicate);
    [[nodiscard]] static std::vector<const Templates::TitleData*> FindAllTitles(const TitlePredicate& predicate);
};

} // namespace Brannock::Engine::Managers
