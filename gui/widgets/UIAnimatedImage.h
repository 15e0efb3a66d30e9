#pragma once

#include "gui/widgets/UIImage.h"

#include <string>
#include <vector>

namespace Brannock::Engine::Utilities::Native::UI
{
class UIAnimatedSprite;
}

namespace Brannock::LuaSystem::GUI
{
// An image that plays a frame animation over its sprite list. The bundle, atlas, pixel-perfect sizing
// and scale go to both the animation and the image's binding; when a run stops the image shows its own
// sprite again, hidden until the next Play.
class UIAnimatedImage : public UIImage
{
public:
    UIAnimatedImage();
    explicit UIAnimatedImage(const std::string& uiName);

    [[nodiscard]] Engine::Utilities::Native::UI::UIAnimatedSprite* AnimatedSprite() const;

    // Milliseconds (the animation's seconds x 1000, truncated).
    [[nodiscard]] int Duration() const;
    void SetDuration(int milliseconds);
    [[nodiscard]] std::vector<std::string> Sprites() const;
    void SetSprites(const std::vector<std::string>& names);
    void SetSpritesFromScript(const Binding::LuaRef& names);
    // The clone's step: the source's sprite list itself, shared.
    void ShareSprites(const UIAnimatedImage& src);
    [[nodiscard]] bool AutoPlay() const;
    void SetAutoPlay(bool value);
    [[nodiscard]] bool Loop() const;
    void SetLoop(bool value);
    void Play();
    void Stop();

    [[nodiscard]] std::string AssetBundle() const override;
    void SetAssetBundle(const std::string& value) override;
    [[nodiscard]] std::string Atlas() const override;
    void SetAtlas(const std::string& value) override;
    void SetSprite(const std::string& value) override;
    [[nodiscard]] bool PixelPerfect() const override;
    void SetPixelPerfect(bool value) override;
    [[nodiscard]] float SpriteScale() const override;
    void SetSpriteScale(float value) override;

    static void DeclareKind();

private:
    void Init();

    std::string m_OriginSprite;
};
} // namespace Brannock::LuaSystem::GUI
