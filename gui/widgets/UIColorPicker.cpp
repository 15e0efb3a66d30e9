/*
 * Builds a colour picker widget and two palette widgets out of native scene components and
 * declares them to layouts and scripts. The picker looks for palettes among its child widgets and
 * gives their native components to the native picker, whose change callback finds the widget again
 * by ID and runs the script handler. Each palette builds its own handle node in `Init` and
 * registers it with the shared base, whose sprite, colour and alpha accessors all work on that one
 * handle. Palettes must be linked before a colour is set, so linking is repeated after parsing,
 * after copying and in `SetColor`.
 */
#include "gui/widgets/UIColorPicker.h"

#include "gui/WidgetKind.h"
#include "gui/native/UIColorPicker.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/WidgetSettings.h"
#include "script/executor/BehaviourExecutor.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RawImage.h"
#include "stage/canvas/Slider.h"
#include "stage/math/ColorUtility.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::LuaSystem::GUI
{
namespace Native = Engine::Utilities::Native::UI;

namespace
{
// The rectangle component is added before parenting because the parent link is set through it. The
// caller still has to set anchors and size.
Stage::RectTransform& AddChild(Stage::Transform& parent, const std::string& name)
{
    Stage::SceneObject& node = Stage::Scene::CreateObject(name);
    auto& rect = node.AddComponent<Stage::RectTransform>();
    rect.SetParent(&parent, false);
    return rect;
}

// Image and sprite binding must sit on the same node: `HandleImage` and the slider's target
// graphic both find the image by asking the binding for its sibling component.
Native::UISpriteImage& AddHandleImage(Stage::RectTransform& handle)
{
    handle.GetSceneObject().AddComponent<Stage::Image>();
    return handle.GetSceneObject().AddComponent<Native::UISpriteImage>();
}

// Gives null for a missing handle and also for a transform that is no rectangle, so callers need a
// single check.
Stage::RectTransform* RectOf(const Native::UISpriteImage* handle)
{
    return handle == nullptr ? nullptr : dynamic_cast<Stage::RectTransform*>(&handle->GetTransform());
}
} // namespace

// The picker.
UIColorPicker::UIColorPicker()
{
    Init();
}

UIColorPicker::UIColorPicker(const std::string& uiName) : UIRectTransform(uiName)
{
    Init();
}

void UIColorPicker::Init()
{
    auto& picker = NativeSceneNode()->AddComponent<Native::UIColorPicker>();
    // The callback holds the ID and not `this`, so a change reported after the widget is gone
    // finds nothing instead of a dangling pointer. The colour argument is unused; the script gets
    // the widget and can read `Color` from it.
    picker.OnValueChanged = [id = ID()](Stage::Color)
    {
        auto* widget = dynamic_cast<UIColorPicker*>(UIObject::Find(id));
        BehaviourExecutor* executor = BehaviourExecutor::Instance();
        // An unset and an empty handler both end here, which is what lets the copy step silence
        // the script by clearing the handler.
        if (widget != nullptr && executor != nullptr && widget->m_SelectHandler && !widget->m_SelectHandler->empty())
        {
            executor->ExecuteScriptFunction(*widget, *widget->m_SelectHandler, Base::WidgetValue{widget});
        }
    };
}

Native::UIColorPicker* UIColorPicker::NativeColorPicker() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Native::UIColorPicker>();
}

void UIColorPicker::LinkPalettes()
{
    Native::UIColorPicker* picker = NativeColorPicker();
    if (picker == nullptr)
    {
        return;
    }
    // Links are overwritten but not cleared: when no hue strip is among the children, the picker
    // keeps the hue link it had before. The same goes for the square.
    for (Base::UIObject* child : ChildWidgets())
    {
        if (const auto* square = dynamic_cast<const UIRGBColorPalette*>(child))
        {
            picker->RGBColorPalette = square->NativeRGBColorPalette();
        }
        else if (const auto* hue = dynamic_cast<const UIHSVColorPalette*>(child))
        {
            picker->HSVColorPalette = hue->NativeHSVColorPalette();
        }
    }
}

std::string UIColorPicker::Color() const
{
    const Native::UIColorPicker* picker = NativeColorPicker();
    return picker == nullptr ? "#000000" : WidgetSettings::ColorText(picker->Color());
}

void UIColorPicker::SetColor(const std::string& value)
{
    Native::UIColorPicker* picker = NativeColorPicker();
    Stage::Color color;
    // The text is parsed before anything is touched, so a bad text leaves both the links and the
    // current colour as they were.
    if (picker != nullptr && Stage::ColorUtility::TryParseHtmlString(value, color))
    {
        // Children may have been added since the last link. Linking first lets the new colour
        // reach the palettes that are there now.
        LinkPalettes();
        picker->SetColor(color);
    }
}

void UIColorPicker::DeclareKind()
{
    using P = UIColorPicker;
    using V = LayoutValues;
    // The step after parsing links the palettes even when the layout gives no `Color`, the other
    // path that would have done it.
    WidgetKind<P>("UIColorPicker", "ColorPicker", "ColorPicker")
        .ScriptProperty<&P::Color, &P::SetColor>("Color")
        .LayoutProperty<&P::SetColor, &V::ReadText>("Color")
        .ScriptProperty<&P::SelectHandler, &P::SetSelectHandler>("SelectHandler")
        .LayoutProperty<&P::SetSelectHandler, &V::ReadText>("SelectHandler")
        .AfterParse([](P& picker, const pugi::xml_node&) { picker.LinkPalettes(); })
        // The copy takes the source's colour before its handler, so nothing reaches the script.
        .AfterCopy(
            [](P& clone, const P& src)
            {
                // The clone has to point at its own palette children before it takes the colour,
                // or they would not follow it.
                clone.LinkPalettes();
                // With the handler null, the change callback stops at its handler check while
                // `SetColor` runs below.
                clone.SetSelectHandler(std::nullopt);
                if (const Native::UIColorPicker* source = src.NativeColorPicker())
                {
                    if (Native::UIColorPicker* picker = clone.NativeColorPicker())
                    {
                        // The native colour is passed on directly, because the text from `Color`
                        // has six digits and would lose the alpha.
                        picker->SetColor(source->Color());
                    }
                }
                clone.SetSelectHandler(src.SelectHandler());
            })
        .Add();
}

// The palettes' handle.
void UIColorPalette::SetHandle(Native::UISpriteImage& handle)
{
    // The base builds no handle of its own. Each derived `Init` passes one in, and the accessors
    // below depend on it.
    m_Handle = &handle;
}

Stage::Image* UIColorPalette::HandleImage() const
{
    const Native::UISpriteImage* handle = m_Handle.Get();
    return handle == nullptr ? nullptr : handle->GetComponent<Stage::Image>();
}

// Declares a local `handle` in the calling method and leaves that method early when there is none.
// Setters pass an empty argument, which becomes a plain `return;`, while text getters pass `{}`
// for an empty string.
#define CLIENT_HANDLE_OR(fallback)                                                                                     \
    Native::UISpriteImage* handle = m_Handle.Get();                                                                    \
    if (handle == nullptr)                                                                                             \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

std::string UIColorPalette::HandleAssetBundle() const
{
    CLIENT_HANDLE_OR({})
    return handle->BundleDir();
}
void UIColorPalette::SetHandleAssetBundle(const std::string& value)
{
    CLIENT_HANDLE_OR()
    handle->SetBundleDir(value);
}
std::string UIColorPalette::HandleAtlas() const
{
    CLIENT_HANDLE_OR({})
    return handle->AtlasName();
}
void UIColorPalette::SetHandleAtlas(const std::string& value)
{
    CLIENT_HANDLE_OR()
    handle->SetAtlasName(value);
}
std::string UIColorPalette::HandleSprite() const
{
    CLIENT_HANDLE_OR({})
    return handle->SpriteName();
}
void UIColorPalette::SetHandleSprite(const std::string& value)
{
    CLIENT_HANDLE_OR()
    handle->SetSpriteName(value);
}
// Called by both palettes' parse steps, once the bundle, atlas and sprite names from the layout
// are in place.
void UIColorPalette::Load()
{
    CLIENT_HANDLE_OR()
    handle->Load();
}
#undef CLIENT_HANDLE_OR

// The state lives in the image's raycast flag and not in a field, so a palette without a handle
// image reads as not interactable.
bool UIColorPalette::Interactable() const
{
    const Stage::Image* image = HandleImage();
    return image != nullptr && image->RaycastTarget();
}
void UIColorPalette::SetInteractable(bool value)
{
    if (Stage::Image* image = HandleImage())
    {
        image->SetRaycastTarget(value);
    }
}
float UIColorPalette::HandleAlpha() const
{
    return WidgetSettings::AlphaOf(HandleImage());
}
void UIColorPalette::SetHandleAlpha(float value)
{
    WidgetSettings::SetAlphaOf(HandleImage(), value);
}
std::string UIColorPalette::HandleColor() const
{
    return WidgetSettings::ColorOf(HandleImage());
}
// Replaces the image's whole colour, alpha included. A text that does not parse changes nothing.
void UIColorPalette::SetHandleColor(const std::string& value)
{
    Stage::Color color;
    Stage::Image* image = HandleImage();
    if (image != nullptr && Stage::ColorUtility::TryParseHtmlString(value, color))
    {
        image->SetColor(color);
    }
}

void UIColorPalette::DeclareKind()
{
    using P = UIColorPalette;
    using V = LayoutValues;
    // `HandleAlpha` follows `HandleColor` because writing the colour also writes the alpha; in
    // this order the alpha is the last word.
    WidgetKind<P>("UIColorPalette", "RectTransform")
        .Property<&P::HandleAssetBundle, &P::SetHandleAssetBundle, &V::ReadText>("HandleAssetBundle")
        .Property<&P::HandleAtlas, &P::SetHandleAtlas, &V::ReadText>("HandleAtlas")
        .Property<&P::HandleSprite, &P::SetHandleSprite, &V::ReadText>("HandleSprite")
        .Property<&P::Interactable, &P::SetInteractable, &V::ReadBool>("Interactable")
        .Property<&P::HandleColor, &P::SetHandleColor, &V::ReadText>("HandleColor")
        .Property<&P::HandleAlpha, &P::SetHandleAlpha, &V::ReadFloat>("HandleAlpha")
        .Members([](Binding::Class<P>& type) { type.Method<&P::Load>("Load"); })
        .Add();
}

// The hue strip.
UIHSVColorPalette::UIHSVColorPalette()
{
    Init();
}

UIHSVColorPalette::UIHSVColorPalette(const std::string& uiName) : UIColorPalette(uiName)
{
    Init();
}

// Runs from the constructors and dereferences the scene node unchecked, so the base constructor
// must have created it already.
void UIHSVColorPalette::Init()
{
    Stage::SceneObject& node = *NativeSceneNode();
    node.AddComponent<Stage::RawImage>();
    auto& slider = node.AddComponent<Stage::Slider>();
    Stage::RectTransform& area = AddChild(node.GetTransform(), "Handle Slide Area");
    area.SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(1, 1));
    // The anchors span the whole parent, so this size is added to the parent's: a strip 200 wide
    // gets a slide area 201 wide.
    area.SetSizeDelta(Stage::Vector2(1, 1));
    Stage::RectTransform& handle = AddChild(area, "Handle");
    // Both x anchors are 0, so the handle's width is the plain 30 below, while its height follows
    // the area.
    handle.SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(0, 1));
    handle.SetSizeDelta(Stage::Vector2(30, 20));
    Native::UISpriteImage& binding = AddHandleImage(handle);
    SetHandle(binding);
    slider.SetHandleRect(&handle);
    slider.SetTargetGraphic(binding.GetComponent<Stage::Image>());
    slider.SetDirection(Stage::SliderDirection::LeftToRight);
    // Added last, when the image and the fully set up slider are already in place on the same
    // node.
    node.AddComponent<Native::UIHSVColorPalette>();
}

Native::UIHSVColorPalette* UIHSVColorPalette::NativeHSVColorPalette() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Native::UIHSVColorPalette>();
}

float UIHSVColorPalette::HandleWidth() const
{
    const Stage::RectTransform* handle = RectOf(UIHandleSpriteImage());
    return handle == nullptr ? 0.0f : handle->SizeDelta().x;
}

// Keeps the other dimension: a width of 40 on a fresh handle turns (30, 20) into (40, 20).
void UIHSVColorPalette::SetHandleWidth(float value)
{
    if (Stage::RectTransform* handle = RectOf(UIHandleSpriteImage()))
    {
        handle->SetSizeDelta(Stage::Vector2(value, handle->SizeDelta().y));
    }
}

void UIHSVColorPalette::DeclareKind()
{
    using P = UIHSVColorPalette;
    WidgetKind<P, UIColorPalette>("UIHSVColorPalette", "HSVColorPalette", "HSVColorPalette")
        .Property<&P::HandleWidth, &P::SetHandleWidth, &LayoutValues::ReadFloat>("HandleWidth")
        .AfterParse([](P& palette, const pugi::xml_node&) { palette.Load(); })
        .Add();
}

// The square.
UIRGBColorPalette::UIRGBColorPalette()
{
    Init();
}

UIRGBColorPalette::UIRGBColorPalette(const std::string& uiName) : UIColorPalette(uiName)
{
    Init();
}

// The image and the native palette sit on the child area and not on the widget's own node. That is
// why the component is remembered in `m_Palette` and not looked up as in the hue strip.
void UIRGBColorPalette::Init()
{
    Stage::RectTransform& area = AddChild(NativeSceneNode()->GetTransform(), "RGB Palette Area");
    area.SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(1, 1));
    area.SetPivot(Stage::Vector2(0, 0));
    area.SetSizeDelta(Stage::Vector2(0, 0));
    area.SetAnchoredPosition(Stage::Vector2(0, 0));
    area.GetSceneObject().AddComponent<Stage::RawImage>();
    Stage::RectTransform& handle = AddChild(area, "Handle");
    // The area's pivot and the handle's anchors share the corner (0, 0), so the handle's position
    // is measured from that corner. The centred pivot makes it the position of the handle's
    // middle.
    handle.SetAnchors(Stage::Vector2(0, 0), Stage::Vector2(0, 0));
    handle.SetPivot(Stage::Vector2(0.5f, 0.5f));
    SetHandle(AddHandleImage(handle));
    m_Palette = &area.GetSceneObject().AddComponent<Native::UIRGBColorPalette>();
}

Native::UIRGBColorPalette* UIRGBColorPalette::NativeRGBColorPalette() const
{
    return m_Palette.Get();
}

float UIRGBColorPalette::HandleRadius() const
{
    const Stage::RectTransform* handle = RectOf(UIHandleSpriteImage());
    return handle == nullptr ? 0.0f : handle->SizeDelta().x;
}

// The value is the full side of the handle's rectangle, not half of it: 16 gives a handle of 16 by
// 16, and the getter reads back 16.
void UIRGBColorPalette::SetHandleRadius(float value)
{
    if (Stage::RectTransform* handle = RectOf(UIHandleSpriteImage()))
    {
        handle->SetSizeDelta(Stage::Vector2(value, value));
    }
}

void UIRGBColorPalette::DeclareKind()
{
    using P = UIRGBColorPalette;
    // Loading waits until parsing is done, so the order of the handle attributes in the layout
    // does not matter.
    WidgetKind<P, UIColorPalette>("UIRGBColorPalette", "RGBColorPalette", "RGBColorPalette")
        .Property<&P::HandleRadius, &P::SetHandleRadius, &LayoutValues::ReadFloat>("HandleRadius")
        .AfterParse([](P& palette, const pugi::xml_node&) { palette.Load(); })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
