#pragma once

#include <array>
#include <string>
#include <string_view>

namespace Stage
{
// The World's table of 32 layer names; layer 0 is "Default".
class LayerTable
{
public:
    static constexpr int Count = 32;

    LayerTable() { m_Names[0] = "Default"; }
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    // Out-of-range layers are refused with an error line.
    void SetLayerName(int layer, std::string name);

private:
    std::array<std::string, Count> m_Names;
};

// Static view of the current World's layer table.
class Layers
{
public:
    // The layer number, or -1 for an unknown name (exact comparison).
    static int NameToLayer(std::string_view name);
    // The name, or "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
};

class LayerMask
{
public:
    // ORs 1 << layer for the known names; unknown names are skipped.
    template <class... Names> static int GetMask(const Names&... names)
    {
        int mask = 0;
        ((mask |= MaskOf(std::string_view(names))), ...);
        return mask;
    }

private:
    static int MaskOf(std::string_view name)
    {
        int layer = Layers::NameToLayer(name);
        return layer < 0 ? 0 : static_cast<int>(1u << static_cast<unsigned>(layer));
    }
};
} // namespace Stage
