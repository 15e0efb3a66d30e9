#pragma once

#include "stage/asset/AssetType.h"
#include "stage/bundle/BundleWriter.h"
#include "stage/math/Color32.h"
#include "stage/math/Rect.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Stage
{
class Bundle;
}

namespace Stage::Testing
{

// Small bundles built next to the assertions that use them, with the writer the packer uses.
class BundleBuilder
{
public:
    struct SpriteInfo
    {
        std::string Name;
        Stage::Rect Area;
        Stage::Vector2 Pivot{0.5f, 0.5f};
        float PixelsPerUnit = 100.0f;
    };

    explicit BundleBuilder(std::string name = "test") : m_Writer(std::move(name)) {}

    BundleBuilder& Text(std::string path, std::string_view text);
    BundleBuilder& Bytes(std::string path, const std::vector<std::uint8_t>& bytes);
    // A texture without pixels (encoding "none").
    BundleBuilder& Texture(std::string path, int width, int height, const std::vector<SpriteInfo>& sprites = {});
    // A PNG texture of one colour.
    BundleBuilder& PngTexture(std::string path, int width, int height, Stage::Color32 fill,
                              const std::vector<SpriteInfo>& sprites = {});
    // A template from its <Prefab> XML.
    BundleBuilder& Prefab(std::string path, std::string_view xml);
    // Any type with a descriptor and blob, as stored.
    BundleBuilder& Described(std::string path, Stage::AssetType type, std::string_view descriptor,
                             const std::vector<std::uint8_t>& blob = {});
    BundleBuilder& Deflate(bool deflate = true);

    std::vector<std::uint8_t> Build() const;
    // Build() opened as a bundle.
    std::shared_ptr<Stage::Bundle> Load() const;

    static std::string TextureDescriptor(int width, int height, const std::string& encoding,
                                         const std::vector<SpriteInfo>& sprites);

private:
    Stage::BundleWriter m_Writer;
};

} // namespace Stage::Testing
