#include "stage/scene/Layers.h"

#include "stage/core/Console.h"
#include "stage/detail/WorldState.h"

namespace Stage
{
int LayerTable::NameToLayer(std::string_view name) const
{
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
    static const std::string Empty;
    return layer >= 0 && layer < Count ? m_Names[layer] : Empty;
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
} // namespace Stage
