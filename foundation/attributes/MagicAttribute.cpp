/*
 * Translates between attribute numbers and their names, using the runs from MagicAttributeRuns,
 * each a base number followed by consecutive names. Number to name scans the runs; name to number
 * goes through a hash index built on first use and kept for the life of the program. A later
 * change to the runs would therefore not reach the index or the cached count.
 */
#include "foundation/attributes/MagicAttribute.h"

#include <unordered_map>

namespace Brannock::Engine::Utilities
{
namespace
{

const std::unordered_map<std::string_view, std::int32_t>& NameIndex()
{
    static const std::unordered_map<std::string_view, std::int32_t> s_Index = []
    {
        std::unordered_map<std::string_view, std::int32_t> built;
        built.reserve(static_cast<std::size_t>(MagicAttributeCount()));
        for (const MagicAttributeRun& run : MagicAttributeRuns())
        {
            for (std::size_t i = 0; i < run.Names.size(); ++i)
            {
                // The keys only view the names, so the run tables must outlive this index. If a
                // name occurs twice, emplace keeps the first number.
                built.emplace(run.Names[i], run.Base + static_cast<std::int32_t>(i));
            }
        }
        return built;
    }();
    return s_Index;
}

} // namespace

int MagicAttributeCount()
{
    static const int s_Count = []
    {
        std::size_t total = 0;
        for (const MagicAttributeRun& run : MagicAttributeRuns())
        {
            total += run.Names.size();
        }
        return static_cast<int>(total);
    }();
    return s_Count;
}

std::string_view MagicAttributeName(MagicAttribute value)
{
    const auto number = static_cast<std::int64_t>(value);
    for (const MagicAttributeRun& run : MagicAttributeRuns())
    {
        // A run with base 100 and three names covers 100 to 102: 102 gives offset 2 and matches,
        // while 103 gives 3 and moves on to the next run. Working in 64 bits keeps the subtraction
        // from overflowing for extreme values.
        const std::int64_t offset = number - run.Base;
        if (offset >= 0 && offset < static_cast<std::int64_t>(run.Names.size()))
        {
            return run.Names[static_cast<std::size_t>(offset)];
        }
    }
    return {};
}

bool IsMagicAttributeDefined(MagicAttribute value)
{
    // An empty name doubles as the "not found" result, so a number listed with an empty name also
    // counts as undefined.
    return !MagicAttributeName(value).empty();
}

std::string ToString(MagicAttribute value)
{
    const std::string_view name = MagicAttributeName(value);
    if (!name.empty())
    {
        return std::string(name);
    }
    // MagicAttributeFromName looks up names only, so this numeric fallback is not meant to be read
    // back through it.
    return std::to_string(static_cast<std::int32_t>(value));
}

std::optional<MagicAttribute> MagicAttributeFromName(std::string_view name)
{
    const auto& index = NameIndex();
    const auto found = index.find(name);
    if (found == index.end())
    {
        return std::nullopt;
    }
    return static_cast<MagicAttribute>(found->second);
}

} // namespace Brannock::Engine::Utilities
