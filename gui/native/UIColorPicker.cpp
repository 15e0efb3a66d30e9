/*
 * Lets a user choose a colour with a hue strip and a square of saturation and value. The utilities
 * convert colours and paint the textures, each palette owns its texture and reports changes
 * through its OnValueChanged, and UIColorPicker joins both reports into one selected colour. Units
 * differ on the way: hue is in degrees, saturation and value run from 0 to 1, and the square
 * reports 0 to 255 on both axes. A lock in the picker keeps changes made by code from coming back
 * as user input.
 */
#include "gui/native/UIColorPicker.h"

#include "gui/native/UISpriteImage.h"
#include "stage/asset/AssetRegistry.h"
#include "stage/canvas/RawImage.h"
#include "stage/canvas/RectTransform.h"
#include "stage/canvas/RectUtility.h"
#include "stage/canvas/Slider.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Brannock::Engine::Utilities::Native::UI
{
using Utilities = UIColorPickerUtilities;

// Expects h from 0 to 360 and s and v from 0 to 1. The hue falls into one of six sectors of 60
// degrees, and f is the position inside it. For h = 90, s = 1, v = 1 the sector is 1.5, so i = 1,
// f = 0.5 and q = 0.5, giving red 0.5, green 1, blue 0.
Stage::Color UIColorPickerUtilities::HSVToRBG(float h, float s, float v)
{
    if (s == 0.0f)
    {
        return Stage::Color(v, v, v, 1.0f);
    }
    // 360 is folded onto 0. As sector 6 it would land in the default case with f = 0 and come out
    // magenta instead of red.
    const float sector = h == 360.0f ? 0.0f : h / 60.0f;
    const int i = static_cast<int>(std::trunc(sector));
    const float f = sector - static_cast<float>(i);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (i)
    {
    case 0:
        return Stage::Color(v, t, p, 1.0f);
    case 1:
        return Stage::Color(q, v, p, 1.0f);
    case 2:
        return Stage::Color(p, v, t, 1.0f);
    case 3:
        return Stage::Color(p, q, v, 1.0f);
    case 4:
        return Stage::Color(t, p, v, 1.0f);
    default:
        return Stage::Color(v, p, q, 1.0f);
    }
}

Stage::Color UIColorPickerUtilities::HSVToRBG(const HSVColor& color)
{
    return HSVToRBG(color.H, color.S, color.V);
}

// Mind the parameter order: blue comes before green. Channels are expected from 0 to 255. Red 200,
// green 100, blue 150 give d = 100, s = 0.5 and h = -0.5 * 60 = -30, which wraps to 330; v is 200
// / 255, about 0.78.
UIColorPickerUtilities::HSVColor UIColorPickerUtilities::RBGToHSV(float r, float b, float g)
{
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    const float d = max - min;
    const float s = max == 0.0f ? 0.0f : d / max;
    float h = 0.0f;
    // Saturation is 0 exactly when d is 0 here, so greys and black skip the divisions by d and get
    // hue 0.
    if (s != 0.0f)
    {
        if (r == max)
        {
            h = (g - b) / d;
        }
        else if (g == max)
        {
            h = 2.0f + (b - r) / d;
        }
        else
        {
            h = 4.0f + (r - g) / d;
        }
        h *= 60.0f;
        if (h < 0.0f)
        {
            h += 360.0f;
        }
    }
    return HSVColor(h, s, max / 255.0f);
}

UIColorPickerUtilities::HSVColor UIColorPickerUtilities::ColorToHSV(Stage::Color color)
{
    return RBGToHSV(255.0f * color.r, 255.0f * color.b, 255.0f * color.g);
}

// Entry i holds hue i up to 358; the last entry is hue 0 again, so the strip is red at both ends.
std::vector<Stage::Color> UIColorPickerUtilities::GenerateHSVSpectrum()
{
    std::vector<Stage::Color> colors;
    colors.reserve(360);
    for (int i = 0; i < 359; ++i)
    {
        colors.push_back(HSVToRBG(static_cast<float>(i), 1.0f, 1.0f));
    }
    colors.push_back(HSVToRBG(0.0f, 1.0f, 1.0f));
    return colors;
}

Stage::AssetPtr<Stage::Texture2D> UIColorPickerUtilities::GenerateHSVTexture()
{
    const std::vector<Stage::Color> colors = GenerateHSVSpectrum();
    auto texture = Stage::AssetRegistry::Create<Stage::Texture2D>(static_cast<int>(colors.size()), 1);
    for (std::size_t i = 0; i < colors.size(); ++i)
    {
        texture->SetPixel(static_cast<int>(i), 0, colors[i]);
    }
    texture->Apply();
    return texture;
}

// Uses just the hue of `main`. Saturation grows with x and value with y, so row 0 is black and
// column 0 runs through the greys. Each call computes 255 * 255 = 65025 pixels.
Stage::AssetPtr<Stage::Texture2D> UIColorPickerUtilities::GenerateRGBTexture(Stage::Color main)
{
    constexpr int Size = 255;
    const float hue = ColorToHSV(main).H;
    auto texture = Stage::AssetRegistry::Create<Stage::Texture2D>(Size, Size);
    for (int y = 0; y < Size; ++y)
    {
        for (int x = 0; x < Size; ++x)
        {
            texture->SetPixel(x, y, HSVToRBG(hue, static_cast<float>(x) / 255.0f, static_cast<float>(y) / 255.0f));
        }
    }
    texture->Apply();
    return texture;
}

namespace
{
void DestroyTexture(Stage::AssetPtr<Stage::Texture2D>& texture)
{
    if (texture != nullptr)
    {
        Stage::DestroyImmediate(texture, true);
        // Clearing the caller's pointer makes a second call do nothing.
        texture = nullptr;
    }
}
} // namespace

// The hue strip.
void UIHSVColorPalette::Awake()
{
    m_Slider = GetComponent<Stage::Slider>();
    m_ImageBackground = GetComponent<Stage::RawImage>();
    m_Texture = Utilities::GenerateHSVTexture();
    if (Stage::RawImage* image = m_ImageBackground.Get())
    {
        image->SetTexture(m_Texture);
    }
    if (Stage::Slider* slider = m_Slider.Get())
    {
        if (Stage::RectTransform* handle = slider->HandleRect().Get())
        {
            m_HandleSprite = handle->GetSceneObject().GetComponent<UISpriteImage>();
        }
        // Whole steps from 0 to 359 match the 360 columns of the strip's texture one to one.
        slider->SetWholeNumbers(true);
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(359.0f);
        slider->SetValueWithoutNotify(0.0f);
    }
}

void UIHSVColorPalette::Start()
{
    if (Stage::Slider* slider = m_Slider.Get())
    {
        // The slider keeps this callback, so it holds a Ref and checks it rather than using a bare
        // `this`. OnValueChanged is looked up at call time and may be assigned after Start.
        const Stage::Ref<UIHSVColorPalette> self(this);
        slider->OnValueChanged().Add(
            [self](float value)
            {
                UIHSVColorPalette* palette = self.Get();
                if (palette != nullptr && palette->OnValueChanged)
                {
                    palette->OnValueChanged(value);
                }
            });
    }
}

void UIHSVColorPalette::OnDestroy()
{
    DestroyTexture(m_Texture);
}

float UIHSVColorPalette::Value() const
{
    const Stage::Slider* slider = m_Slider.Get();
    return slider == nullptr ? 0.0f : slider->Value();
}

void UIHSVColorPalette::SetValue(float value)
{
    if (Stage::Slider* slider = m_Slider.Get())
    {
        // Goes through the notifying setter, unlike Awake, which is why UIColorPicker::SetColor
        // takes its lock around this call.
        slider->SetValue(value);
    }
}

// The square.
void UIRGBColorPalette::Awake()
{
    m_Rect = dynamic_cast<Stage::RectTransform*>(&GetTransform());
    m_ImageBackground = GetComponent<Stage::RawImage>();
    if (GetTransform().ChildCount() > 0)
    {
        Stage::Transform& handle = GetTransform().GetChild(0);
        m_Handle = handle.GetSceneObject().GetComponent<UISpriteImage>();
        m_HandleRect = dynamic_cast<Stage::RectTransform*>(&handle);
    }
}

void UIRGBColorPalette::OnDestroy()
{
    DestroyTexture(m_Texture);
}

// Repaints the square for the colour's hue and leaves the handle where it is. The former texture
// is destroyed first, since each call creates a new one.
void UIRGBColorPalette::SetColor(Stage::Color color)
{
    DestroyTexture(m_Texture);
    m_Texture = Utilities::GenerateRGBTexture(color);
    if (Stage::RawImage* image = m_ImageBackground.Get())
    {
        image->SetTexture(m_Texture);
    }
}

Stage::Vector2 UIRGBColorPalette::Value() const
{
    const Stage::RectTransform* rect = m_Rect.Get();
    const Stage::RectTransform* handle = m_HandleRect.Get();
    if (rect == nullptr || handle == nullptr)
    {
        return {};
    }
    const Stage::Vector2 size = rect->Rect().Size();
    const Stage::Vector2 at = handle->AnchoredPosition();
    // In a square 200 wide, a handle at x = 50 gives 50 / 200 * 255 = 63.75. An axis without
    // extent reads as 0 instead of dividing by zero.
    return Stage::Vector2(size.x == 0.0f ? 0.0f : at.x / size.x * 255.0f,
                          size.y == 0.0f ? 0.0f : at.y / size.y * 255.0f);
}

// The inverse of Value: 63.75 in a width of 200 puts the handle back at 50. It raises no
// OnValueChanged.
void UIRGBColorPalette::SetValue(Stage::Vector2 value)
{
    const Stage::RectTransform* rect = m_Rect.Get();
    Stage::RectTransform* handle = m_HandleRect.Get();
    if (rect == nullptr || handle == nullptr)
    {
        return;
    }
    const Stage::Vector2 size = rect->Rect().Size();
    handle->SetAnchoredPosition(Stage::Vector2(value.x * size.x / 255.0f, value.y * size.y / 255.0f));
}

bool UIRGBColorPalette::HandlesPointerEvent(Stage::PointerEventKind kind) const
{
    return kind == Stage::PointerEventKind::PointerClick || kind == Stage::PointerEventKind::Drag;
}

void UIRGBColorPalette::OnPointerEvent(Stage::PointerEventKind, const Stage::PointerEvent& event)
{
    const Stage::RectTransform* rect = m_Rect.Get();
    Stage::RectTransform* handle = m_HandleRect.Get();
    Stage::Vector2 local;
    if (rect == nullptr || handle == nullptr ||
        !Stage::RectUtility::ScreenPointToLocalPointInRectangle(*rect, event.Position, nullptr, &local))
    {
        return;
    }
    const Stage::Vector2 size = rect->Rect().Size();
    // A drag beyond the edge keeps the handle on it: with a width of 200, x = 230 becomes 200 and
    // reports 255. This counts on local coordinates starting at 0 in the corner the handle is
    // anchored to.
    handle->SetAnchoredPosition(Stage::Vector2(std::clamp(local.x, 0.0f, size.x), std::clamp(local.y, 0.0f, size.y)));
    if (OnValueChanged)
    {
        OnValueChanged(Value());
    }
}

// The picker.
void UIColorPicker::Start()
{
    // Assigns the palettes' callbacks, replacing any set before. Until this has run, moving a
    // palette does not reach the picker.
    const Stage::Ref<UIColorPicker> self(this);
    if (UIHSVColorPalette* hue = HSVColorPalette.Get())
    {
        hue->OnValueChanged = [self](float value)
        {
            if (UIColorPicker* picker = self.Get())
            {
                picker->HueChanged(value);
            }
        };
    }
    if (UIRGBColorPalette* square = RGBColorPalette.Get())
    {
        square->OnValueChanged = [self](Stage::Vector2 value)
        {
            if (UIColorPicker* picker = self.Get())
            {
                picker->SquareChanged(value);
            }
        };
    }
}

void UIColorPicker::SetColor(Stage::Color color)
{
    // Without the lock, setting the hue would run HueChanged, which would repaint the square and
    // raise OnValueChanged with the new hue but the old saturation and value.
    m_SliderValueChangeLock = true;
    const Utilities::HSVColor hsv = Utilities::ColorToHSV(color);
    if (UIHSVColorPalette* hue = HSVColorPalette.Get())
    {
        hue->SetValue(hsv.H);
    }
    if (UIRGBColorPalette* square = RGBColorPalette.Get())
    {
        square->SetColor(color);
        square->SetValue(Stage::Vector2(255.0f * hsv.S, 255.0f * hsv.V));
    }
    m_SliderValueChangeLock = false;
    // The colour is stored as given, alpha included, not rebuilt from the palettes. Listeners hear
    // of it once, after both palettes are set.
    m_SelectedColor = color;
    if (OnValueChanged)
    {
        OnValueChanged(m_SelectedColor);
    }
}

void UIColorPicker::HueChanged(float hue)
{
    if (m_SliderValueChangeLock)
    {
        return;
    }
    Stage::Vector2 value;
    if (UIRGBColorPalette* square = RGBColorPalette.Get())
    {
        // The square is repainted for the new hue while its handle stays put, so saturation and
        // value carry over.
        square->SetColor(Utilities::HSVToRBG(hue, 1.0f, 1.0f));
        value = square->Value();
    }
    else
    {
        // Without a square the colour keeps its saturation and value.
        const Utilities::HSVColor current = Utilities::ColorToHSV(m_SelectedColor);
        value = Stage::Vector2(255.0f * current.S, 255.0f * current.V);
    }
    // Hue 120 with the handle at (255, 127.5) gives s = 1 and v = 0.5, a green of 0.5. The result
    // has alpha 1, whatever the alpha of the colour before.
    m_SelectedColor = Utilities::HSVToRBG(hue, value.x / 255.0f, value.y / 255.0f);
    if (OnValueChanged)
    {
        OnValueChanged(m_SelectedColor);
    }
}

void UIColorPicker::SquareChanged(Stage::Vector2 value)
{
    if (m_SliderValueChangeLock)
    {
        return;
    }
    const UIHSVColorPalette* hue = HSVColorPalette.Get();
    // The hue comes from the strip and not from the selected colour, because a grey or black
    // colour converts back to hue 0 and would lose the user's choice. The square needs no
    // repainting as its hue is unchanged.
    m_SelectedColor = Utilities::HSVToRBG(hue == nullptr ? 0.0f : hue->Value(), value.x / 255.0f, value.y / 255.0f);
    if (OnValueChanged)
    {
        OnValueChanged(m_SelectedColor);
    }
}
} // namespace Brannock::Engine::Utilities::Native::UI
