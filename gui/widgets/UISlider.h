#pragma once

#include "foundation/math/Vector2.h"
#include "foundation/math/Vector4.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/UIImage.h"
#include "stage/canvas/RectTransform.h"
#include "stage/core/Ref.h"

#include <optional>
#include <string>

namespace Stage
{
class RectTransform;
class Slider;
} // namespace Stage

namespace Brannock::LuaSystem::GUI
{
// A whole-number slider (0 to 100 by default) over an image, with a fill and a handle sprite. Each
// change of the value calls `ValueChangeHandler` with the widget and the new value.
class UISlider : public UIImage
{
public:
    UISlider();
    explicit UISlider(const std::string& uiName);

    [[nodiscard]] Stage::Slider* NativeSlider() const;

    [[nodiscard]] int MinValue() const;
    void SetMinValue(int value);
    [[nodiscard]] int MaxValue() const;
    void SetMaxValue(int value);
    [[nodiscard]] int Value() const;
    void SetValue(int value);
    [[nodiscard]] std::string Direction() const;
    void SetDirection(const std::string& name);
    [[nodiscard]] std::string FillSprite() const;
    // Empty or nil hides the fill (alpha 0) and keeps the old name; otherwise alpha 1 and the new name,
    // shown at the next Load.
    void SetFillSprite(const std::optional<std::string>& name);
    [[nodiscard]] std::string HandleSprite() const;
    void SetHandleSprite(const std::optional<std::string>& name);
    [[nodiscard]] std::string FillColor() const;
    void SetFillColor(const std::string& value);
    [[nodiscard]] std::string HandleColor() const;
    void SetHandleColor(const std::string& value);
    [[nodiscard]] Math::Vector4 Padding() const;
    void SetPadding(const Math::Vector4& insets);
    [[nodiscard]] Math::Vector2 HandlePivot() const;
    void SetHandlePivot(const Math::Vector2& pivot);
    [[nodiscard]] Math::Vector2 HandleHorizontalPadding() const;
    void SetHandleHorizontalPadding(const Math::Vector2& insets);
    [[nodiscard]] int HandleWidth() const;
    void SetHandleWidth(int width);
    [[nodiscard]] const std::string& ValueChangeHandler() const { return m_ValueChangeHandler; }
    void SetValueChangeHandler(const std::string& name) { m_ValueChangeHandler = name; }

    [[nodiscard]] bool Interactable() const override;
    void SetInteractable(bool value) override;
    void SetAssetBundle(const std::string& value) override;
    void SetAtlas(const std::string& value) override;
    // Loads the background, fill and handle sprites.
    void Load() override;

    [[nodiscard]] Engine::Utilities::Native::UI::UISpriteImage* FillImage() const { return m_Fill.Get(); }
    [[nodiscard]] Engine::Utilities::Native::UI::UISpriteImage* HandleImage() const { return m_Handle.Get(); }

    static void DeclareKind();

private:
    void Init();
    void ValueChanged(float value);

    Stage::Ref<Stage::RectTransform> m_Area;
    Stage::Ref<Engine::Utilities::Native::UI::UISpriteImage> m_Fill;
    Stage::Ref<Engine::Utilities::Native::UI::UISpriteImage> m_Handle;
    std::string m_ValueChangeHandler;
};
} // namespace Brannock::LuaSystem::GUI
