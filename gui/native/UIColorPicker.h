#pragma once

#include "stage/asset/Asset.h"
#include "stage/canvas/PointerHandler.h"
#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector2.h"
#include "stage/scene/Component.h"

#include <functional>
#include <vector>

namespace Stage
{
class CloneContext;
class RawImage;
class RectTransform;
class Slider;
class Texture2D;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
class UISpriteImage;

// The colour maths of the picker: hexcone HSV and RGB conversion (hue in degrees, 0 <= H < 360;
// saturation and value 0 to 1) and the two palette textures.
struct UIColorPickerUtilities
{
    struct HSVColor
    {
        HSVColor(float h, float s, float v) : H(h), S(s), V(v) {}
        const float H;
        const float S;
        const float V;
    };

    // Alpha is always 1.
    [[nodiscard]] static Stage::Color HSVToRBG(float h, float s, float v);
    [[nodiscard]] static Stage::Color HSVToRBG(const HSVColor& color);
    // Channels 0 to 255, in the order red, blue, green.
    [[nodiscard]] static HSVColor RBGToHSV(float r, float b, float g);
    [[nodiscard]] static HSVColor ColorToHSV(Stage::Color color);
    // Hues 0 to 358 at full saturation and value, then hue 0 again: 360 colours.
    [[nodiscard]] static std::vector<Stage::Color> GenerateHSVSpectrum();
    // The spectrum, 360 x 1.
    [[nodiscard]] static Stage::AssetPtr<Stage::Texture2D> GenerateHSVTexture();
    // 255 x 255 of `main`'s hue: pixel (x, y) has saturation x / 255 and value y / 255.
    [[nodiscard]] static Stage::AssetPtr<Stage::Texture2D> GenerateRGBTexture(Stage::Color main);
};

// The hue strip: a whole-number slider from 0 to 359 over the spectrum.
class UIHSVColorPalette : public Stage::Component
{
public:
    std::function<void(float hue)> OnValueChanged;

    [[nodiscard]] float Value() const;
    void SetValue(float value);
    [[nodiscard]] Stage::Slider* Slider() const { return m_Slider.Get(); }
    [[nodiscard]] UISpriteImage* HandleSprite() const { return m_HandleSprite.Get(); }
    [[nodiscard]] const Stage::AssetPtr<Stage::Texture2D>& Texture() const { return m_Texture; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Stage::Ref<Stage::Slider> m_Slider;
    Stage::Ref<UISpriteImage> m_HandleSprite;
    Stage::Ref<Stage::RawImage> m_ImageBackground;
    Stage::AssetPtr<Stage::Texture2D> m_Texture;
};

// The saturation/value square, with a handle that a press, release or drag on the square moves.
class UIRGBColorPalette : public Stage::Component, public Stage::PointerHandler
{
public:
    std::function<void(Stage::Vector2 value)> OnValueChanged;

    // A new square for the colour's hue.
    void SetColor(Stage::Color color);
    // The handle's position scaled to 0 to 255 on both axes (saturation x 255, value x 255).
    [[nodiscard]] Stage::Vector2 Value() const;
    void SetValue(Stage::Vector2 value);
    [[nodiscard]] UISpriteImage* Handle() const { return m_Handle.Get(); }
    [[nodiscard]] const Stage::AssetPtr<Stage::Texture2D>& Texture() const { return m_Texture; }

    void Awake() override;
    void OnDestroy() override;
    bool HandlesPointerEvent(Stage::PointerEventKind kind) const override;
    void OnPointerEvent(Stage::PointerEventKind kind, const Stage::PointerEvent& event) override;

private:
    Stage::Ref<UISpriteImage> m_Handle;
    Stage::Ref<Stage::RawImage> m_ImageBackground;
    Stage::Ref<Stage::RectTransform> m_HandleRect;
    Stage::Ref<Stage::RectTransform> m_Rect;
    Stage::AssetPtr<Stage::Texture2D> m_Texture;
};

// Links a hue strip and a square and holds the selected colour. Either palette may be missing: the
// picker then works with the one it has.
class UIColorPicker : public Stage::Component
{
public:
    Stage::Ref<UIRGBColorPalette> RGBColorPalette;
    Stage::Ref<UIHSVColorPalette> HSVColorPalette;
    std::function<void(Stage::Color color)> OnValueChanged;

    [[nodiscard]] Stage::Color Color() const { return m_SelectedColor; }
    // Moves the palettes to the colour (alpha kept) and reports it.
    void SetColor(Stage::Color color);

    void Start() override;

private:
    void HueChanged(float hue);
    void SquareChanged(Stage::Vector2 value);

    bool m_SliderValueChangeLock = false;
    Stage::Color m_SelectedColor = Stage::Color(0, 0, 0, 0);
};
} // namespace Brannock::Engine::Utilities::Native::UI
