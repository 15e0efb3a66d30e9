#pragma once

#include "foundation/math/Vector2.h"
#include "gui/UIRectTransform.h"
#include "stage/core/Ref.h"
#include "stage/math/Vector2.h"

#include <string>

namespace Brannock::Engine::Utilities::Native::UI
{
class UIChangeAlphaOnTouch;
class UIFloatingJoystick;
class UISpriteImage;
} // namespace Brannock::Engine::Utilities::Native::UI

namespace Brannock::LuaSystem::GUI
{
// The on-screen joystick that moves the leader: a floating joystick over an invisible touch area, with
// a background and a handle sprite dimmed to `MinAlpha` at rest. A new one registers with the play zone
// (when there is one); the play zone reads its `Direction()` every frame.
class UIJoyStick : public UIRectTransform
{
public:
    UIJoyStick();
    explicit UIJoyStick(const std::string& uiName);

    [[nodiscard]] Engine::Utilities::Native::UI::UIFloatingJoystick* NativeJoyStick() const;
    [[nodiscard]] Engine::Utilities::Native::UI::UIChangeAlphaOnTouch* ChangeAlphaOnTouch() const;
    [[nodiscard]] Engine::Utilities::Native::UI::UISpriteImage* BackgroundImage() const { return m_Background.Get(); }
    [[nodiscard]] Engine::Utilities::Native::UI::UISpriteImage* HandleImage() const { return m_Handle.Get(); }
    // The joystick's direction: each component in [-1, 1], length at most 1, (0, 0) untouched.
    [[nodiscard]] Stage::Vector2 Direction() const;

    [[nodiscard]] std::string AssetBundle() const;
    void SetAssetBundle(const std::string& value);
    [[nodiscard]] std::string Atlas() const;
    void SetAtlas(const std::string& value);
    [[nodiscard]] std::string BackgroundSprite() const;
    void SetBackgroundSprite(const std::string& value);
    [[nodiscard]] std::string HandleSprite() const;
    void SetHandleSprite(const std::string& value);
    [[nodiscard]] bool PixelPerfect() const;
    void SetPixelPerfect(bool value);
    [[nodiscard]] Math::Vector2 BackgroundSize() const;
    void SetBackgroundSize(const Math::Vector2& value);
    [[nodiscard]] Math::Vector2 HandleSize() const;
    void SetHandleSize(const Math::Vector2& value);
    [[nodiscard]] Math::Vector2 BackgroundPosition() const;
    void SetBackgroundPosition(const Math::Vector2& value);
    [[nodiscard]] float MinAlpha() const;
    void SetMinAlpha(float value);
    [[nodiscard]] float MaxAlpha() const;
    void SetMaxAlpha(float value);
    // Loads the handle's sprite, then the background's.
    void Load();
    // Leaves the play zone, then destroys the widget.
    void Destroy() override;

    static void DeclareKind();

private:
    void Init();

    Stage::Ref<Engine::Utilities::Native::UI::UISpriteImage> m_Handle;
    Stage::Ref<Engine::Utilities::Native::UI::UISpriteImage> m_Background;
};
} // namespace Brannock::LuaSystem::GUI
