#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Brannock::Engine::Utilities
{

// The steps of the configuration load, in the order they run, one step per frame. A document that
// needs another is read after it. A failing step ends the load: no later step runs and the records
// stored before the failure stay.
enum class TemplateLoadStep : std::int32_t
{
    RendererTemplates,    // the renderers' templates and action sets
    DefaultChar,          // GameData.LoadDefaultChar
    MapRendererTemplates, // the map and gather-point renderers' templates
    SkillsBooksFactionsItems,
    MagicAttributes, // the attribute definitions of "MagicAtrributes"
    Tasks,
    AutoPath,
    GemTemplates, // the effect renderer's gem templates
    SoundsAbilitiesNameColorsPetsRepute,
};

struct TemplateLoadEntry
{
    TemplateLoadStep Step;
    // The readers of the step, in the order they run.
    std::string_view Readers;
};

inline constexpr std::array<TemplateLoadEntry, 9> TemplateLoadOrder{{
    {TemplateLoadStep::RendererTemplates, "renderer templates and action sets"},
    {TemplateLoadStep::DefaultChar, "GameData.LoadDefaultChar"},
    {TemplateLoadStep::MapRendererTemplates, "map and gather-point renderer templates"},
    {TemplateLoadStep::SkillsBooksFactionsItems, "SkillManager, BookManager, FactionManager, ItemManager"},
    {TemplateLoadStep::MagicAttributes, "PropertyDefine (MagicAtrributes)"},
    {TemplateLoadStep::Tasks, "TaskManager"},
    {TemplateLoadStep::AutoPath, "auto-path data"},
    {TemplateLoadStep::GemTemplates, "gem templates"},
    {TemplateLoadStep::SoundsAbilitiesNameColorsPetsRepute,
     "SoundManager, AbilityManager, NameColorManager, PetManager, ReputeManager, AnimatedTitleManager"},
}};

} // namespace Brannock::Engine::Utilities
