/*
 * Builds an on-screen joystick from scene parts and exposes their settings to scripts and layouts.
 * Init registers the widget with the play zone, makes its node a transparent touch area, and nests
 * a handle sprite inside a background sprite; the floating joystick component then gets both
 * rectangles. Settings are stored in the two sprite bindings, their rectangles and the alpha
 * component, not in the widget, and each accessor tolerates a missing part. Load and the layout's
 * parse step load the sprites, and Destroy takes the widget back out of the play zone.
 */
#include "gui/widgets/UIJoyStick.h"

#include "gui/WidgetKind.h"
#include "gui/native/UIChangeAlphaOnTouch.h"
#include "gui/native/UIFloatingJoystick.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/PlayZoneJoyStick.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/RectTransform.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::LuaSystem::GUI
{
using Engine::Utilities::Native::UI::UIChangeAlphaOnTouch;
using Engine::Utilities::Native::UI::UIFloatingJoystick;
using Engine::Utilities::Native::UI::UISpriteImage;

namespace
{
// A point-anchored part with an image and its sprite binding.
UISpriteImage& AddSpritePart(Stage::Transform& parent, const char* name, Stage::Vector2 anchor)
{
    Stage::SceneObject& node = Stage::Scene::CreateObject(name);
    auto& rect = node.AddComponent<Stage::RectTransform>();
    rect.SetParent(&parent, false);
    // Both anchors sit on one point, so the part does not stretch with its parent and SizeDelta is
    // its own size. SizeOf and SetSizeOf depend on this.
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(Stage::Vector2(0.5f, 0.5f));
    rect.SetAnchoredPosition(Stage::Vector2());
    node.AddComponent<Stage::Image>();
    return node.AddComponent<UISpriteImage>();
}

// Passes null through, and also gives null when the transform is not a rectangle, so the helpers
// below need just one test.
Stage::RectTransform* RectOf(const UISpriteImage* image)
{
    return image == nullptr ? nullptr : dynamic_cast<Stage::RectTransform*>(&image->GetTransform());
}

// A missing part reads as size (0, 0), the same as a part that really has no size.
Math::Vector2 SizeOf(const UISpriteImage* image)
{
    const Stage::RectTransform* rect = RectOf(image);
    return rect == nullptr ? Math::Vector2() : Math::Vector2::FromNative(rect->SizeDelta());
}

void SetSizeOf(const UISpriteImage* image, const Math::Vector2& size)
{
    if (Stage::RectTransform* rect = RectOf(image))
    {
        rect->SetSizeDelta(size.ToNative());
    }
}
} // namespace

UIJoyStick::UIJoyStick()
{
    Init();
}

UIJoyStick::UIJoyStick(const std::string& uiName) : UIRectTransform(uiName)
{
    Init();
}

// The order matters: the background must exist before the handle can be parented to it, and each
// rectangle before the joystick component receives it.
void UIJoyStick::Init()
{
    // The play zone is optional. It holds a single joystick, so a newly built one takes the place
    // of an earlier one. Until the component is added further down, Direction() gives (0, 0).
    if (IPlayZoneJoyStick* playZone = PlayZoneJoyStick::PlayZone())
    {
        playZone->SetJoyStick(this);
    }
    Stage::SceneObject& node = *NativeSceneNode();
    auto& area = node.AddComponent<Stage::Image>();
    // Only the alpha is cleared. The image stays on the node because it gives the touch area
    // something to be hit, although it draws nothing.
    Stage::Color clear = area.Color();
    clear.a = 0.0f;
    area.SetColor(clear);
    // Anchored to the (0, 0) corner of the touch area with its pivot in the centre, so
    // BackgroundPosition is the distance from that corner to the middle of the background.
    UISpriteImage& background = AddSpritePart(node.GetTransform(), "Background", Stage::Vector2(0.0f, 0.0f));
    m_Background = &background;
    auto& alpha = node.AddComponent<UIChangeAlphaOnTouch>();
    // Leaves the node's own image out of the dimming; otherwise the invisible touch area would be
    // given an alpha of 0.3 to 1.
    alpha.IncludeSelf = false;
    alpha.SetMinAlpha(0.3f);
    alpha.SetMaxAlpha(1.0f);
    auto& joystick = node.AddComponent<UIFloatingJoystick>();
    joystick.HandleRange = 1.0f;
    joystick.DeadZone = 0.0f;
    joystick.Axes = UIFloatingJoystick::AxisOptions::Both;
    joystick.SetBackground(RectOf(&background));
    // A child of the background, centred on it, so it moves along when the background moves.
    UISpriteImage& handle = AddSpritePart(background.GetTransform(), "Handle", Stage::Vector2(0.5f, 0.5f));
    m_Handle = &handle;
    joystick.SetHandle(RectOf(&handle));
}

// Clears the play zone only while it still points at this widget. If joystick A is replaced by B
// and A is destroyed afterwards, B stays registered. The entry is cleared before the base class
// destroys the widget, so the play zone is not left with a pointer to it.
void UIJoyStick::Destroy()
{
    if (IPlayZoneJoyStick* playZone = PlayZoneJoyStick::PlayZone(); playZone != nullptr && playZone->JoyStick() == this)
    {
        playZone->SetJoyStick(nullptr);
    }
    UIRectTransform::Destroy();
}

UIFloatingJoystick* UIJoyStick::NativeJoyStick() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<UIFloatingJoystick>();
}

UIChangeAlphaOnTouch* UIJoyStick::ChangeAlphaOnTouch() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<UIChangeAlphaOnTouch>();
}

// Gives (0, 0) without a component, which reads the same as an untouched joystick, so a caller
// polling it needs no special case.
Stage::Vector2 UIJoyStick::Direction() const
{
    const UIFloatingJoystick* joystick = NativeJoyStick();
    return joystick == nullptr ? Stage::Vector2() : joystick->Direction();
}

// The bundle is written to both sprites but read from the background alone. The two agree unless
// one sprite was changed directly through BackgroundImage() or HandleImage().
std::string UIJoyStick::AssetBundle() const
{
    const UISpriteImage* background = m_Background.Get();
    return background == nullptr ? std::string() : background->BundleDir();
}
void UIJoyStick::SetAssetBundle(const std::string& value)
{
    for (UISpriteImage* part : {m_Background.Get(), m_Handle.Get()})
    {
        if (part != nullptr)
        {
            part->SetBundleDir(value);
        }
    }
}
std::string UIJoyStick::Atlas() const
{
    const UISpriteImage* background = m_Background.Get();
    return background == nullptr ? std::string() : background->AtlasName();
}
// Both sprites come from one atlas; only their sprite names are set separately.
void UIJoyStick::SetAtlas(const std::string& value)
{
    for (UISpriteImage* part : {m_Background.Get(), m_Handle.Get()})
    {
        if (part != nullptr)
        {
            part->SetAtlasName(value);
        }
    }
}
std::string UIJoyStick::BackgroundSprite() const
{
    const UISpriteImage* background = m_Background.Get();
    return background == nullptr ? std::string() : background->SpriteName();
}
void UIJoyStick::SetBackgroundSprite(const std::string& value)
{
    if (UISpriteImage* background = m_Background.Get())
    {
        background->SetSpriteName(value);
    }
}
std::string UIJoyStick::HandleSprite() const
{
    const UISpriteImage* handle = m_Handle.Get();
    return handle == nullptr ? std::string() : handle->SpriteName();
}
void UIJoyStick::SetHandleSprite(const std::string& value)
{
    if (UISpriteImage* handle = m_Handle.Get())
    {
        handle->SetSpriteName(value);
    }
}
// Read from and written to the background only; the handle keeps its own setting.
bool UIJoyStick::PixelPerfect() const
{
    const UISpriteImage* background = m_Background.Get();
    return background != nullptr && background->PixelPerfect();
}
void UIJoyStick::SetPixelPerfect(bool value)
{
    if (UISpriteImage* background = m_Background.Get())
    {
        background->SetPixelPerfect(value);
    }
}
Math::Vector2 UIJoyStick::BackgroundSize() const
{
    return SizeOf(m_Background.Get());
}
void UIJoyStick::SetBackgroundSize(const Math::Vector2& value)
{
    SetSizeOf(m_Background.Get(), value);
}
Math::Vector2 UIJoyStick::HandleSize() const
{
    return SizeOf(m_Handle.Get());
}
void UIJoyStick::SetHandleSize(const Math::Vector2& value)
{
    SetSizeOf(m_Handle.Get(), value);
}
Math::Vector2 UIJoyStick::BackgroundPosition() const
{
    const Stage::RectTransform* rect = RectOf(m_Background.Get());
    return rect == nullptr ? Math::Vector2() : Math::Vector2::FromNative(rect->AnchoredPosition());
}
void UIJoyStick::SetBackgroundPosition(const Math::Vector2& value)
{
    if (Stage::RectTransform* rect = RectOf(m_Background.Get()))
    {
        rect->SetAnchoredPosition(value.ToNative());
    }
}
// Without the alpha component this reads 0, not the 0.3 that Init sets.
float UIJoyStick::MinAlpha() const
{
    const UIChangeAlphaOnTouch* alpha = ChangeAlphaOnTouch();
    return alpha == nullptr ? 0.0f : alpha->MinAlpha();
}
void UIJoyStick::SetMinAlpha(float value)
{
    if (UIChangeAlphaOnTouch* alpha = ChangeAlphaOnTouch())
    {
        alpha->SetMinAlpha(value);
    }
}
float UIJoyStick::MaxAlpha() const
{
    const UIChangeAlphaOnTouch* alpha = ChangeAlphaOnTouch();
    return alpha == nullptr ? 0.0f : alpha->MaxAlpha();
}
// The value is passed on as given, with no check here that it lies in 0..1 or above the minimum.
void UIJoyStick::SetMaxAlpha(float value)
{
    if (UIChangeAlphaOnTouch* alpha = ChangeAlphaOnTouch())
    {
        alpha->SetMaxAlpha(value);
    }
}

// Either sprite is loaded even when the other is gone. Scripts can call this too, through the
// method registered in DeclareKind.
void UIJoyStick::Load()
{
    for (UISpriteImage* part : {m_Handle.Get(), m_Background.Get()})
    {
        if (part != nullptr)
        {
            part->Load();
        }
    }
}

// The sprites are loaded after parsing, when the bundle, atlas and sprite names from the layout
// have been applied; loading earlier could use an incomplete set of names.
void UIJoyStick::DeclareKind()
{
    using J = UIJoyStick;
    using V = LayoutValues;
    // In the order the clone writes them; the clone loads no sprite (the bindings load when enabled).
    WidgetKind<J>("UIJoyStick", "RectTransform", "JoyStick")
        .Property<&J::AssetBundle, &J::SetAssetBundle, &V::ReadText>("AssetBundle")
        .Property<&J::Atlas, &J::SetAtlas, &V::ReadText>("Atlas")
        .Property<&J::HandleSprite, &J::SetHandleSprite, &V::ReadText>("HandleSprite")
        .Property<&J::BackgroundSprite, &J::SetBackgroundSprite, &V::ReadText>("BackgroundSprite")
        .Property<&J::PixelPerfect, &J::SetPixelPerfect, &V::ReadBool>("PixelPerfect")
        .Property<&J::BackgroundSize, &J::SetBackgroundSize, &V::ReadVector2>("BackgroundSize")
        .Property<&J::HandleSize, &J::SetHandleSize, &V::ReadVector2>("HandleSize")
        .Property<&J::BackgroundPosition, &J::SetBackgroundPosition, &V::ReadVector2>("BackgroundPosition")
        .Property<&J::MinAlpha, &J::SetMinAlpha, &V::ReadFloat>("MinAlpha")
        .Property<&J::MaxAlpha, &J::SetMaxAlpha, &V::ReadFloat>("MaxAlpha")
        .AfterParse([](J& joystick, const pugi::xml_node&) { joystick.Load(); })
        .Members([](Binding::Class<J>& type) { type.Method<&J::Load>("Load"); })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
