#pragma once

#include "data/progression/ProgressionTemplates.h"
#include "foundation/bundles/AssetBundleUtils.h"

#include <cstdint>

namespace Brannock::Engine::Managers
{

// The skill books and what each book level costs.
class BookManager
{
public:
    BookManager() = delete;

    // Empties the books and reads "Books", then replaces the cost table with "BookLevelUpCost". A failure
    // throws TemplateException; what was stored before it stays.
    static void ReadData(const Utilities::AssetBundlePtr& bundle);

    [[nodiscard]] static const Templates::BookData* GetBookData(std::int32_t id);
    // The book's cost table (by its Type), then the row of that level; null when any is absent.
    [[nodiscard]] static const Templates::BookLevelUpCostData::CostData* GetBookLevelUpCostData(std::int32_t id,
                                                                                                std::int32_t level);
};

} // namespace Brannock::Engine::Managers
