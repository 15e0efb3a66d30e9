#pragma once

#include "gui/UIRectTransform.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Stage
{
class RawImage;
}

namespace Brannock::LuaSystem::GUI
{
// A widget that shows a texture decoded from Base64 image data (PNG or JPEG). The data and the size
// wait for `Load`, which replaces the texture the widget made before.
class UIRawImage : public UIRectTransform
{
public:
    UIRawImage();
    explicit UIRawImage(const std::string& uiName);

    [[nodiscard]] Stage::RawImage* NativeImage() const;
    [[nodiscard]] std::int32_t TextureWidth() const { return m_TextureWidth; }
    void SetTextureWidth(std::int32_t value) { m_TextureWidth = value; }
    [[nodiscard]] std::int32_t TextureHeight() const { return m_TextureHeight; }
    void SetTextureHeight(std::int32_t value) { m_TextureHeight = value; }
    [[nodiscard]] const std::optional<std::string>& Data() const { return m_Data; }
    void SetData(const std::optional<std::string>& value) { m_Data = value; }
    // Shows the texture of `Data`. Data that is not Base64 or no decodable image logs a warning and
    // leaves the widget without a texture.
    void Load();
    void Destroy() override;

    static void DeclareKind();

private:
    void DropTexture();

    std::int32_t m_TextureWidth = 0;
    std::int32_t m_TextureHeight = 0;
    std::optional<std::string> m_Data;
};
} // namespace Brannock::LuaSystem::GUI
