#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace Stage
{
// One row of a project's layer table.
struct LayerName
{
    int Layer = 0;
    std::string_view Name;
};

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
    // Replaces the whole table with the given rows; layers not listed are unnamed, except layer 0, which
    // stays "Default" unless a row names it. A row out of range or repeating a name already installed is
    // refused with an error line, so every installed name maps to one layer.
    void Install(std::span<const LayerName> rows);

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
    static void Install(std::span<const LayerName> rows);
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
