/*
 * Looks up named anchor pairs in a constant table and applies them to a rect. `Apply` goes through
 * `Find`, which scans the table in order and compares whole names. The table is built at compile
 * time and nothing here writes to it, so lookups share no mutable state.
 */
#include "stage/canvas/AnchorPresets.h"

#include "stage/canvas/RectTransform.h"

#include <array>

namespace Stage
{
namespace
{
// Each row is name, minimum anchor, maximum anchor, with y = 1 at the top. Equal anchors make a
// point; anchors that differ on an axis stretch along it.
constexpr std::array<AnchorPreset, 16> Table{{
    {"TopLeft", {0.0f, 1.0f}, {0.0f, 1.0f}},
    {"TopCenter", {0.5f, 1.0f}, {0.5f, 1.0f}},
    {"TopRight", {1.0f, 1.0f}, {1.0f, 1.0f}},
    {"MiddleLeft", {0.0f, 0.5f}, {0.0f, 0.5f}},
    {"Center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"MiddleRight", {1.0f, 0.5f}, {1.0f, 0.5f}},
    {"BottomLeft", {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"BottomCenter", {0.5f, 0.0f}, {0.5f, 0.0f}},
    {"BottomRight", {1.0f, 0.0f}, {1.0f, 0.0f}},
    {"TopStretch", {0.0f, 1.0f}, {1.0f, 1.0f}},
    {"MiddleStretch", {0.0f, 0.5f}, {1.0f, 0.5f}},
    {"BottomStretch", {0.0f, 0.0f}, {1.0f, 0.0f}},
    {"StretchLeft", {0.0f, 0.0f}, {0.0f, 1.0f}},
    {"StretchCenter", {0.5f, 0.0f}, {0.5f, 1.0f}},
    {"StretchRight", {1.0f, 0.0f}, {1.0f, 1.0f}},
    {"Stretch", {0.0f, 0.0f}, {1.0f, 1.0f}},
}};
} // namespace

std::span<const AnchorPreset> AnchorPresets::All()
{
    return Table;
}

const AnchorPreset* AnchorPresets::Find(std::string_view name)
{
    for (const AnchorPreset& preset : Table)
    {
        if (preset.Name == name)
        {
            // Points into the static table, so the result stays valid for the whole run.
            return &preset;
        }
    }
    return nullptr;
}

bool AnchorPresets::Apply(RectTransform& rect, std::string_view name)
{
    const AnchorPreset* preset = Find(name);
    if (preset == nullptr)
    {
        return false;
    }
    rect.SetAnchors(preset->AnchorMin, preset->AnchorMax);
    return true;
}
} // namespace Stage
