#pragma once

#include "gui/UIRectTransform.h"

#include <string>

namespace Stage
{
class Image;
}

namespace Brannock::LuaSystem::GUI
{
// A widget that shows an icon of the icon caches (the temporary sprites first, then the icon
// bundles). The icon name and the sizing wait for `Load`.
class UICachedImage : public UIRectTransform
{
public:
    UICachedImage();
    explicit UICachedImage(const std::string& uiName);

    [[nodiscard]] Stage::Image* NativeImage() const;
    [[nodiscard]] const std::string& Sprite() const { return m_Sprite; }
    void SetSprite(const std::string& value) { m_Sprite = value; }
    [[nodiscard]] bool PixelPerfect() const { return m_PixelPerfect; }
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    [[nodiscard]] float SpriteScale() const { return m_SpriteScale; }
    void SetSpriteScale(float value) { m_SpriteScale = value; }
    // Shows the icon; pixel-perfect sizes the rectangle to the icon and scales the widget instead.
    void Load();

    static void DeclareKind();

private:
    std::string m_Sprite;
    bool m_PixelPerfect = false;
    float m_SpriteScale = 1.0f;
};
} // namespace Brannock::LuaSystem::GUI
