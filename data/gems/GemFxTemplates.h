#pragma once

#include "foundation/bundles/AssetBundleUtils.h"

#include "stage/math/Color.h"
#include "stage/math/Vector3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi
{
class xml_node;
}

namespace Brannock::Engine::Templates
{

// The gem colours and the opacity by gem level ("GemColors").
struct GemFxColorData
{
    struct GemColorData
    {
        std::int32_t GemID = 0;
        Stage::Color NormalColor;
        Stage::Color SeriesColor;
        Stage::Color BrightColor;
        bool IsBright = false;
        bool IsSeries = false;
        bool UseAdditiveShader = false;
        static GemColorData Parse(const pugi::xml_node& element);
    };

    std::vector<std::int32_t> NormalAlphaThresholds;
    std::vector<std::int32_t> SeriesAlphaThresholds;
    std::vector<std::int32_t> BrightAlphaThresholds;
    std::map<std::int32_t, GemColorData> GemColors;

    // Given the document's root.
    static GemFxColorData Parse(const pugi::xml_node& root);

    // The alpha of a glow at gem level `level` (from 1): the level-th threshold divided by 255; any other
    // level takes the last threshold; an empty list gives 0.
    [[nodiscard]] static float AlphaForLevel(const std::vector<std::int32_t>& thresholds, std::int32_t level);
};

// The particle effects on each weapon model ("WeaponGemFxs"), by the model's resource name.
struct WeaponGemFxData
{
    struct WeaponFxData
    {
        struct FxData
        {
            float LifeTime = 0.0f;
            Stage::Vector3 Position;
            Stage::Vector3 Rotation;
            float Radius = 0.0f;
        };
        struct TrailData
        {
            Stage::Vector3 LowerPosition;
            Stage::Vector3 UpperPosition;
        };

        std::string ResName;
        std::vector<FxData> NormalFxs;
        std::vector<FxData> BrightFxs;
        std::optional<TrailData> Trail;
        static WeaponFxData Parse(const pugi::xml_node& element);
    };

    std::map<std::string, WeaponFxData, std::less<>> WeaponFxs;
    static WeaponGemFxData Parse(const pugi::xml_node& root);
};

// The particle effects on each costume ("ClothGemFxs"), by the costume's resource name.
struct ClothGemFxData
{
    static constexpr std::string_view DefaultCloth = "Default";

    struct ClothFxData
    {
        struct FxData
        {
            Stage::Vector3 Position;
            std::optional<std::string> ManBone;
            std::optional<std::string> WomanBone;
        };

        std::string ResName;
        std::vector<FxData> NormalFxs;
        std::vector<FxData> BrightFxs;
        static ClothFxData Parse(const pugi::xml_node& element);
    };

    std::map<std::string, ClothFxData, std::less<>> ClothFxs;
    static ClothGemFxData Parse(const pugi::xml_node& root);

    // The costume's effects, else those of "Default", else null.
    [[nodiscard]] const ClothFxData* Find(std::string_view resName) const;
};

// The effects of a gem on a weapon appearance ("WeaponVisualGemsFx"), in document order, duplicates kept.
struct WeaponVisualGemFxData
{
    struct GemFxData
    {
        struct FxData
        {
            std::string Name;
            std::string BoneName;
            Stage::Vector3 Position;
            Stage::Vector3 Rotation; // degrees
            bool Additive = false;
            float Scale = 0.0f;
        };
        struct TrailData
        {
            Stage::Vector3 LowerPosition;
            Stage::Vector3 UpperPosition;
        };

        std::int32_t GemID = 0;
        std::string ResName;
        std::vector<FxData> Fxs;
        TrailData Trail;
        static GemFxData Parse(const pugi::xml_node& element);
    };

    std::vector<GemFxData> GemFxs;
    static WeaponVisualGemFxData Parse(const pugi::xml_node& root);

    // The first entry of that appearance and gem, or null.
    [[nodiscard]] const GemFxData* Find(std::string_view resName, std::int32_t gemID) const;
    [[nodiscard]] bool HasResName(std::string_view resName) const;
};

// The effect renderer's gem tables: "GemColors", "WeaponGemFxs", "ClothGemFxs" and "WeaponVisualGemsFx",
// read in that order, each result replacing the table of its kind. A failing document leaves its table
// and the later ones as they were.
struct GemFxTables
{
    std::optional<GemFxColorData> Colors;
    std::optional<WeaponGemFxData> Weapons;
    std::optional<ClothGemFxData> Clothes;
    std::optional<WeaponVisualGemFxData> WeaponVisuals;

    void ReadData(const Utilities::AssetBundlePtr& config);
};

} // namespace Brannock::Engine::Templates
