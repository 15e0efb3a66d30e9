/*
 * Joins an engine slider to a background image, a fill and a handle, and reports value changes to
 * a script function. `Init` builds an "Area" node holding the two sprite parts, hands their rects
 * to the slider and listens for changes. The range, value, direction and interactable flag live in
 * the engine slider and are whole numbers or names on this side; sprites, colours and handle
 * geometry live in the parts, reached through references that are checked before use. Asset
 * bundle, atlas and `Load` go to the background first and then to both parts, so that the three
 * are set up from the same source.
 */
#include "gui/widgets/UISlider.h"

#include "gui/WidgetKind.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/WidgetSettings.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/Slider.h"
#include "stage/scene/SceneObject.h"

#include <array>
#include <cmath>
#include <utility>

namespace Brannock::LuaSystem::GUI
{
using Engine::Utilities::Native::UI::UISpriteImage;

namespace
{
// Serves both the getter and the setter of the direction, so a name added here works both ways.
constexpr std::array<std::pair<std::string_view, Stage::SliderDirection>, 4> Directions{{
    {"LeftToRight", Stage::SliderDirection::LeftToRight},
    {"RightToLeft", Stage::SliderDirection::RightToLeft},
    {"BottomToTop", Stage::SliderDirection::BottomToTop},
    {"TopToBottom", Stage::SliderDirection::TopToBottom},
}};

// A part of the slider: an image with its binding, hidden until it gets a sprite.
UISpriteImage& AddSpritePart(Stage::RectTransform& area, const char* name)
{
    Stage::RectTransform& rect = WidgetSettings::AddPart(area.GetSceneObject(), name);
    Stage::SceneObject& node = rect.GetSceneObject();
    node.AddComponent<Stage::Image>();
    auto& binding = node.AddComponent<UISpriteImage>();
    // A part without a sprite stays invisible through its alpha; `SetPartSprite` raises it once a
    // name is given.
    binding.SetAlpha(0.0f);
    return binding;
}

std::string SpriteNameOf(const UISpriteImage* image)
{
    return image == nullptr ? std::string() : image->SpriteName();
}

void SetPartSprite(UISpriteImage* image, const std::optional<std::string>& name)
{
    if (image == nullptr)
    {
        return;
    }
    // Hiding leaves the stored name alone, so the getter can still return a sprite name while the
    // part is invisible.
    if (!name || name->empty())
    {
        image->SetAlpha(0.0f);
        return;
    }
    image->SetAlpha(1.0f);
    image->SetSpriteName(*name);
}

// The sprite binding sits on the same node as the part's rect, so its transform is that rect. Null
// in gives null out, which lets callers pass a reference's target without checking it first.
Stage::RectTransform* RectOf(const UISpriteImage* image)
{
    return image == nullptr ? nullptr : dynamic_cast<Stage::RectTransform*>(&image->GetTransform());
}

// Cuts toward zero and does not round: 7.9 becomes 7 and -7.9 becomes -7.
int Truncated(float value)
{
    return static_cast<int>(std::trunc(value));
}

} // namespace

UISlider::UISlider()
{
    Init();
}

UISlider::UISlider(const std::string& uiName) : UIImage(uiName)
{
    Init();
}

// Both constructors run this once, after the base has made the scene node. The order inside
// matters: the parts must exist before the slider can refer to them.
void UISlider::Init()
{
    Stage::SceneObject& node = *NativeSceneNode();
    auto& slider = node.AddComponent<Stage::Slider>();
    Stage::ColorBlock colors = slider.Colors();
    // The same white for every state, so hovering, pressing or disabling the slider does not tint
    // the handle, which is its target graphic.
    colors.Normal = colors.Highlighted = colors.Pressed = colors.Selected = colors.Disabled = Stage::Color::White();
    slider.SetColors(colors);
    Stage::RectTransform& area = WidgetSettings::AddPart(node, "Area");
    // Kept because `Padding` and `SetPadding` work on this node, which holds both parts; insetting
    // it moves the fill and the handle together.
    m_Area = &area;
    UISpriteImage& fill = AddSpritePart(area, "Fill");
    UISpriteImage& handle = AddSpritePart(area, "Handle");
    m_Fill = &fill;
    m_Handle = &handle;
    // From here on the slider drives the two rects: the fill shows how far the value has come and
    // the handle marks its place.
    slider.SetFillRect(Stage::Ref<Stage::RectTransform>(RectOf(&fill)));
    slider.SetHandleRect(Stage::Ref<Stage::RectTransform>(RectOf(&handle)));
    slider.SetTargetGraphic(Stage::Ref<Stage::Graphic>(handle.GetComponent<Stage::Image>()));
    // Whole numbers and the range are set before the value, so the starting value is applied under
    // the final rules.
    slider.SetWholeNumbers(true);
    slider.SetMinValue(0.0f);
    slider.SetMaxValue(100.0f);
    slider.SetValue(0.0f);
    // Added after the starting value is set, so building the slider reports no change. The id
    // stands in for a pointer to the widget: when no slider is found under it, the event is
    // ignored.
    const int id = ID();
    slider.OnValueChanged().Add(
        [id](float value)
        {
            if (auto* widget = dynamic_cast<UISlider*>(UIObject::Find(id)))
            {
                widget->ValueChanged(value);
            }
        });
}

// The handler name is read at each event, so a new name takes effect from the next change on.
// Without a name or without an executor the change still shows on screen, but no script is called.
// The script receives the widget first and then the value as an int.
void UISlider::ValueChanged(float value)
{
    BehaviourExecutor* executor = BehaviourExecutor::Instance();
    if (!m_ValueChangeHandler.empty() && executor != nullptr)
    {
        executor->ExecuteScriptFunction(*this, m_ValueChangeHandler, Base::WidgetValue{this}, Truncated(value));
    }
}

Stage::Slider* UISlider::NativeSlider() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::Slider>();
}

// Settings of the engine slider; a widget whose node is gone reads defaults and ignores writes.
#define CLIENT_SLIDER_OR(fallback)                                                                                     \
    Stage::Slider* slider = NativeSlider();                                                                            \
    if (slider == nullptr)                                                                                             \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

// The macro declares the local `slider` used by the line after it and leaves the method with the
// fallback when there is none. Getters pass their fallback, setters pass nothing, which turns it
// into a plain `return;`.
int UISlider::MinValue() const
{
    CLIENT_SLIDER_OR(0)
    return Truncated(slider->MinValue());
}
void UISlider::SetMinValue(int value)
{
    CLIENT_SLIDER_OR()
    slider->SetMinValue(static_cast<float>(value));
}
int UISlider::MaxValue() const
{
    CLIENT_SLIDER_OR(0)
    return Truncated(slider->MaxValue());
}
void UISlider::SetMaxValue(int value)
{
    CLIENT_SLIDER_OR()
    slider->SetMaxValue(static_cast<float>(value));
}
int UISlider::Value() const
{
    CLIENT_SLIDER_OR(0)
    return Truncated(slider->Value());
}
// Goes through the engine slider, so a value set from code can reach `ValueChanged` just as
// dragging does.
void UISlider::SetValue(int value)
{
    CLIENT_SLIDER_OR()
    slider->SetValue(static_cast<float>(value));
}
std::string UISlider::Direction() const
{
    CLIENT_SLIDER_OR({})
    for (const auto& [name, direction] : Directions)
    {
        if (direction == slider->Direction())
        {
            return std::string(name);
        }
    }
    return {};
}
// A name that is not in the table matches no entry and leaves the direction as it was. The
// comparison is exact, including case.
void UISlider::SetDirection(const std::string& name)
{
    CLIENT_SLIDER_OR()
    for (const auto& [each, direction] : Directions)
    {
        if (each == name)
        {
            slider->SetDirection(direction);
        }
    }
}
// Overrides the image's version so that the flag is that of the slider, which is what reacts to
// input.
bool UISlider::Interactable() const
{
    CLIENT_SLIDER_OR(false)
    return slider->Interactable();
}
void UISlider::SetInteractable(bool value)
{
    CLIENT_SLIDER_OR()
    slider->SetInteractable(value);
}
#undef CLIENT_SLIDER_OR

std::string UISlider::FillSprite() const
{
    return SpriteNameOf(m_Fill.Get());
}
void UISlider::SetFillSprite(const std::optional<std::string>& name)
{
    SetPartSprite(m_Fill.Get(), name);
}
std::string UISlider::HandleSprite() const
{
    return SpriteNameOf(m_Handle.Get());
}
void UISlider::SetHandleSprite(const std::optional<std::string>& name)
{
    SetPartSprite(m_Handle.Get(), name);
}
std::string UISlider::FillColor() const
{
    const UISpriteImage* fill = m_Fill.Get();
    // A missing part is reported as the text of a default colour, so scripts get a string in
    // either case.
    return WidgetSettings::ColorText(fill == nullptr ? Stage::Color() : fill->Color());
}
void UISlider::SetFillColor(const std::string& value)
{
    if (UISpriteImage* fill = m_Fill.Get())
    {
        fill->SetColor(WidgetSettings::ParseColor(value));
    }
}
std::string UISlider::HandleColor() const
{
    const UISpriteImage* handle = m_Handle.Get();
    return WidgetSettings::ColorText(handle == nullptr ? Stage::Color() : handle->Color());
}
void UISlider::SetHandleColor(const std::string& value)
{
    if (UISpriteImage* handle = m_Handle.Get())
    {
        handle->SetColor(WidgetSettings::ParseColor(value));
    }
}

Math::Vector4 UISlider::Padding() const
{
    return WidgetSettings::Padding(m_Area.Get());
}
void UISlider::SetPadding(const Math::Vector4& insets)
{
    WidgetSettings::SetPadding(m_Area.Get(), insets);
}
Math::Vector2 UISlider::HandlePivot() const
{
    const Stage::RectTransform* rect = RectOf(m_Handle.Get());
    return rect == nullptr ? Math::Vector2() : Math::Vector2::FromNative(rect->Pivot());
}
// Takes the pivot of the handle's own rect, which is independent of the slider's value and range.
void UISlider::SetHandlePivot(const Math::Vector2& pivot)
{
    if (Stage::RectTransform* rect = RectOf(m_Handle.Get()))
    {
        rect->SetPivot(pivot.ToNative());
    }
}
Math::Vector2 UISlider::HandleHorizontalPadding() const
{
    const Stage::RectTransform* rect = RectOf(m_Handle.Get());
    // Despite the name, both numbers are insets on the y axis: X is measured from the upper edge
    // and Y from the lower one. The upper offset is negative when the edge lies inside, hence the
    // minus sign.
    return rect == nullptr ? Math::Vector2() : Math::Vector2(-rect->OffsetMax().y, rect->OffsetMin().y);
}
void UISlider::SetHandleHorizontalPadding(const Math::Vector2& insets)
{
    if (Stage::RectTransform* rect = RectOf(m_Handle.Get()))
    {
        // Insets of (4, 6) store -4 as the upper y offset and 6 as the lower one, and the getter
        // turns them back into (4, 6). The x offsets are written back unchanged, because they
        // belong to the handle's width and position.
        rect->SetOffsetMax(Stage::Vector2(rect->OffsetMax().x, -insets.X()));
        rect->SetOffsetMin(Stage::Vector2(rect->OffsetMin().x, insets.Y()));
    }
}
int UISlider::HandleWidth() const
{
    const Stage::RectTransform* rect = RectOf(m_Handle.Get());
    return rect == nullptr ? 0 : Truncated(rect->SizeDelta().x);
}
void UISlider::SetHandleWidth(int width)
{
    if (Stage::RectTransform* rect = RectOf(m_Handle.Get()))
    {
        // Only x is replaced; the y size is carried over so that the insets set by
        // `SetHandleHorizontalPadding` survive.
        rect->SetSizeDelta(Stage::Vector2(static_cast<float>(width), rect->SizeDelta().y));
    }
}

// The fill and the handle have sprite bindings of their own, so the base call does not reach them.
// Without this loop they would keep looking in the previous bundle.
void UISlider::SetAssetBundle(const std::string& value)
{
    UIImage::SetAssetBundle(value);
    for (UISpriteImage* part : {m_Fill.Get(), m_Handle.Get()})
    {
        if (part != nullptr)
        {
            part->SetBundleDir(value);
        }
    }
}

// Works like `SetAssetBundle`: the background and both parts share one atlas name, and a part that
// is gone is skipped.
void UISlider::SetAtlas(const std::string& value)
{
    UIImage::SetAtlas(value);
    for (UISpriteImage* part : {m_Fill.Get(), m_Handle.Get()})
    {
        if (part != nullptr)
        {
            part->SetAtlasName(value);
        }
    }
}

// Call this after the sprite names, bundle and atlas are set, since a new sprite name is shown
// only at the next load.
void UISlider::Load()
{
    UIImage::Load();
    for (UISpriteImage* part : {m_Fill.Get(), m_Handle.Get()})
    {
        if (part != nullptr)
        {
            part->Load();
        }
    }
}

// The kind builds on `UIImage`, so the background's properties come from there. `MinValue` and
// `MaxValue` stand before `Value` so that a clone sets the value against its own range and not the
// default 0 to 100: a source with range 0 to 500 and value 250 needs its maximum in place first.
// `Load` runs after parsing, when the sprite names from the layout are known.
void UISlider::DeclareKind()
{
    using S = UISlider;
    using V = LayoutValues;
    using W = WidgetSettings;
    // In the order the clone writes them: the value before the handler, so copying calls no script.
    WidgetKind<S, UIImage>("UISlider", "Slider", "Slider")
        .Property<&S::Padding, &S::SetPadding, &W::ReadPadding>("Padding")
        .Property<&S::FillSprite, &S::SetFillSprite, &V::ReadText>("FillSprite")
        .Property<&S::HandleSprite, &S::SetHandleSprite, &V::ReadText>("HandleSprite")
        .Property<&S::MinValue, &S::SetMinValue, &V::ReadInt>("MinValue")
        .Property<&S::MaxValue, &S::SetMaxValue, &V::ReadInt>("MaxValue")
        .Property<&S::Value, &S::SetValue, &V::ReadInt>("Value")
        .Property<&S::Direction, &S::SetDirection, &V::ReadText>("Direction")
        .Property<&S::ValueChangeHandler, &S::SetValueChangeHandler, &V::ReadText>("ValueChangeHandler")
        .Property<&S::HandlePivot, &S::SetHandlePivot, &V::ReadVector2>("HandlePivot")
        .Property<&S::HandleHorizontalPadding, &S::SetHandleHorizontalPadding, &WidgetSettings::ReadIntPair>(
            "HandleHorizontalPadding")
        .Property<&S::HandleWidth, &S::SetHandleWidth, &V::ReadInt>("HandleWidth")
        .ScriptProperty<&S::FillColor, &S::SetFillColor>("FillColor")
        .LayoutProperty<&S::SetFillColor, &V::ReadText>("FillColor")
        .ScriptProperty<&S::HandleColor, &S::SetHandleColor>("HandleColor")
        .LayoutProperty<&S::SetHandleColor, &V::ReadText>("HandleColor")
        .AfterParse([](S& slider, const pugi::xml_node&) { slider.Load(); })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
