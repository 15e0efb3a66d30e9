/*
 * Keeps the names of layers 0 to 31 and translates both ways between name and number. LayerTable
 * does the work on its own array; each static Layers function fetches the current World's state
 * and forwards to the table there, so results follow whichever World is current.
 */
#include "stage/scene/Layers.h"

#include "stage/core/Console.h"
#include "stage/detail/WorldState.h"

namespace Stage
{
int LayerTable::NameToLayer(std::string_view name) const
{
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty())
    {
        return -1;
    }
    for (int i = 0; i < Count; ++i)
    {
        if (m_Names[i] == name)
        {
            return i;
        }
    }
    return -1;
}

const std::string& LayerTable::LayerToName(int layer) const
{
    // The function returns a reference, so the fallback has to outlive the call.
    static const std::string s_Empty;
    return layer >= 0 && layer < Count ? m_Names[layer] : s_Empty;
}

void LayerTable::SetLayerName(int layer, std::string name)
{
    if (layer < 0 || layer >= Count)
    {
        Console::LogError("Layer " + std::to_string(layer) + " is out of range 0-31");
        return;
    }
    m_Names[layer] = std::move(name);
}

void LayerTable::Install(std::span<const LayerName> rows)
{
    m_Names = {};
    m_Names[0] = "Default";
    for (const LayerName& row : rows)
    {
        // A row may repeat its own layer: {3, "A"} twice passes, while {4, "A"} after {3, "A"} is
        // refused and leaves layer 4 as it was.
        const int existing = NameToLayer(row.Name);
        if (existing >= 0 && existing != row.Layer)
        {
            Console::LogError("Layer name \"" + std::string(row.Name) + "\" is already layer " +
                              std::to_string(existing));
            continue;
        }
        SetLayerName(row.Layer, std::string(row.Name));
    }
}

int Layers::NameToLayer(std::string_view name)
{
    return detail::CurrentState().Layers.NameToLayer(name);
}

std::string Layers::LayerToName(int layer)
{
    return detail::CurrentState().Layers.LayerToName(layer);
}

void Layers::SetLayerName(int layer, std::string name)
{
    detail::CurrentState().Layers.SetLayerName(layer, std::move(name));
}

void Layers::Install(std::span<const LayerName> rows)
{
    detail::CurrentState().Layers.Install(rows);
}
} // namespace Stage
