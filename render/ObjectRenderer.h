#pragma once

#include "foundation/bundles/AssetBundleUtils.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pugi
{
class xml_node;
}

namespace Brannock::Game::Renderers
{

// Per-model settings read from the Config document "ModelParameters": a scale in percent, the name-plate
// offset and the preview camera. Every look-up falls back to the "Default" entry; without one, the
// built-in defaults (scale 100, zero offsets) answer, after one logged error at reading.
class ObjectRenderer
{
public:
    static constexpr std::string_view DocumentName = "ModelParameters";
    static constexpr std::string_view DefaultModel = "Default";
    static constexpr std::int32_t BuiltInScalePercent = 100;

    struct ModelParameterData
    {
        std::string Name;
        std::int32_t ScaleP = BuiltInScalePercent;
        Stage::Vector2 UIHeaderOffset;
        Stage::Vector3 PreviewCameraPosition;
        Stage::Vector3 PreviewCameraRotation;

        // One "Model" element; a missing attribute or a number that is no integer throws.
        static ModelParameterData Parse(const pugi::xml_node& element);
    };

    ObjectRenderer() = delete;

    // Empties the table and reads the document, later entries replacing earlier ones of the same name.
    // A malformed element throws, keeping the entries read before it.
    static void ReadData(const Engine::Utilities::AssetBundlePtr& bundle);

    [[nodiscard]] static std::int32_t GetModelScalePercent(std::string_view modelName);
    [[nodiscard]] static Stage::Vector2 GetModelUIHeaderOffset(std::string_view modelName);
    [[nodiscard]] static Stage::Vector3 GetModelPreviewCameraPosition(std::string_view modelName);
    [[nodiscard]] static Stage::Vector3 GetModelPreviewCameraRotation(std::string_view modelName);

    // The model's own entry, or null.
    [[nodiscard]] static const ModelParameterData* GetModelParameter(std::string_view modelName);
    // The "Default" scale as a factor: the world scale of skill effects and jumps.
    [[nodiscard]] static float WorldScale() { return static_cast<float>(GetModelScalePercent(DefaultModel)) / 100.0f; }
};

} // namespace Brannock::Game::Renderers
