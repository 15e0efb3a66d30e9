/*
 * Stores shader values by name for both materials and per-renderer overrides. MaterialValues keeps
 * vectors, floats and textures in separate maps, so the same name can hold one value of each kind
 * without conflict. MaterialPropertyBlock wraps such a set and forwards to it, adding getters with
 * fixed defaults. Callers that must tell unset from zero go through Values() and the Find methods.
 */
#pragma once

#include "stage/Fwd.h"
#include "stage/math/Color.h"
#include "stage/math/Vector4.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Stage
{
class Texture;

// Values set by name: colours and vectors share one kind (as drawn), ints are kept as floats.
class MaterialValues
{
public:
    // Shares a map with SetVector, so for one name the later of the two calls wins.
    void SetColor(std::string_view name, Color value) { m_Vectors[std::string(name)] = value.ToVector4(); }
    void SetVector(std::string_view name, Vector4 value) { m_Vectors[std::string(name)] = value; }
    void SetFloat(std::string_view name, float value) { m_Floats[std::string(name)] = value; }
    // A float holds whole numbers exactly up to 16777216; larger ints may come back rounded.
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetTexture(std::string_view name, AssetPtr<Texture> value)
    {
        m_Textures[std::string(name)] = std::move(value);
    }

    std::optional<Vector4> FindVector(std::string_view name) const;
    std::optional<float> FindFloat(std::string_view name) const;
    // Present (possibly null) when set.
    std::optional<AssetPtr<Texture>> FindTexture(std::string_view name) const;
    // True if the name is set in at least one of the three kinds.
    bool Has(std::string_view name) const;

    // A texture entry holding null still makes the set non-empty.
    bool IsEmpty() const { return m_Vectors.empty() && m_Floats.empty() && m_Textures.empty(); }
    void Clear();

    // Lets an owner report its texture references; entries may be null.
    const std::map<std::string, AssetPtr<Texture>, std::less<>>& Textures() const { return m_Textures; }

private:
    // The transparent comparator std::less<> lets the lookups search by string_view without
    // building a std::string; only the setters build a key.
    std::map<std::string, Vector4, std::less<>> m_Vectors;
    std::map<std::string, float, std::less<>> m_Floats;
    std::map<std::string, AssetPtr<Texture>, std::less<>> m_Textures;
};

// Per-renderer values drawn over the material's, without copying the material.
class MaterialPropertyBlock
{
public:
    void SetColor(std::string_view name, Color value) { m_Values.SetColor(name, value); }
    void SetVector(std::string_view name, Vector4 value) { m_Values.SetVector(name, value); }
    void SetFloat(std::string_view name, float value) { m_Values.SetFloat(name, value); }
    void SetInt(std::string_view name, int value) { m_Values.SetInt(name, value); }
    void SetTexture(std::string_view name, AssetPtr<Texture> value) { m_Values.SetTexture(name, std::move(value)); }

    // Unset values read as 0, (0, 0, 0, 0) or null.
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const;
    AssetPtr<Texture> GetTexture(std::string_view name) const;

    bool IsEmpty() const { return m_Values.IsEmpty(); }
    void Clear() { m_Values.Clear(); }
    const MaterialValues& Values() const { return m_Values; }

private:
    MaterialValues m_Values;
};

} // namespace Stage
