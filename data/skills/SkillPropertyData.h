#pragma once

#include "foundation/attributes/MagicAttribute.h"
#include "foundation/attributes/PropertyDictionary.h"
#include "foundation/reflection/Member.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// A per-level attribute table of skills (element "Skill" of "SkillProperties"): one bag per level.
struct SkillPropertyData
{
    // One attribute of a table while it is read.
    struct PropertyData
    {
        struct ValueByLevel
        {
            std::int32_t Level = 0;
            std::array<std::int32_t, 3> Values{0, 0, 0};

            // Level, Value_1, Value_2, Value_3.
            static ValueByLevel Parse(const pugi::xml_node& element);
        };

        Utilities::MagicAttribute Attribute = Utilities::MagicAttribute::magic_undefined;
        std::vector<ValueByLevel> ValuesByLevels; // 15 entries, entry k holding level k + 1

        // Symbol and the "Data" rows, expanded to 15 levels; no row stands for one row {1, [1, -1, -1]}.
        static PropertyData Parse(const pugi::xml_node& element);

        // Expands sparse rows to 15 levels by linear interpolation (32-bit floats, truncated): entry 0 is
        // the lowest row; levels between two rows lie on their line, levels after the last row continue the
        // line of the last pair. A row other than the lowest outside levels 1 to 15 throws
        // TemplateException.
        static std::vector<ValueByLevel> MakeChildLevel(std::vector<ValueByLevel> rows);
    };

    std::string Name;
    std::vector<Utilities::PropertyDictionary> PropertyByLevels; // 15 bags, entry k holding level k + 1

    static SkillPropertyData Parse(const pugi::xml_node& element);
};

} // namespace Brannock::Engine::Templates

namespace Brannock::Engine::Reflection
{

// A table holds only its name and attribute bags of numbers: its copy shares nothing.
template <> struct CopiedByValue<Templates::SkillPropertyData> : std::true_type
{
};

} // namespace Brannock::Engine::Reflection
