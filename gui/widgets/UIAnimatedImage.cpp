/*
 * Puts a frame animation component on the node of an ordinary sprite image and keeps the two in
 * step. Bundle, atlas, pixel-perfect and scale writes go to the base image first and then to the
 * animation, while reads come from the animation. The widget also remembers its own sprite name,
 * and the animation's stop callback uses it to put that sprite back. The animation is looked up on
 * the node at each use, so the accessors still work once the node is gone.
 */
#include "gui/widgets/UIAnimatedImage.h"

#include "gui/WidgetKind.h"
#include "gui/native/UIAnimatedSprite.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/WidgetSettings.h"
#include "stage/scene/SceneObject.h"

#include <cmath>

namespace Brannock::LuaSystem::GUI
{
using Engine::Utilities::Native::UI::UIAnimatedSprite;
using Engine::Utilities::Native::UI::UISpriteImage;

UIAnimatedImage::UIAnimatedImage()
{
    Init();
}

UIAnimatedImage::UIAnimatedImage(const std::string& uiName) : UIImage(uiName)
{
    Init();
}

// Runs from both constructors, after the base image has been built, so the node is there to take
// the component.
void UIAnimatedImage::Init()
{
    auto& animation = NativeSceneNode()->AddComponent<UIAnimatedSprite>();
    const int id = ID();
    // The callback captures the widget's id, not its pointer. If a run stops after the widget has
    // gone, the lookup gives null and nothing is touched.
    animation.OnStop = [id]
    {
        auto* widget = dynamic_cast<UIAnimatedImage*>(UIObject::Find(id));
        UISpriteImage* binding = widget == nullptr ? nullptr : widget->SpriteImage();
        if (binding != nullptr)
        {
            // The name goes straight to the binding, not through SetSprite, and Load then applies
            // it.
            binding->SetSpriteName(widget->m_OriginSprite);
            binding->Load();
        }
    };
}

UIAnimatedSprite* UIAnimatedImage::AnimatedSprite() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<UIAnimatedSprite>();
}

// The animation's settings; a widget whose node is gone reads defaults and ignores writes.
#define CLIENT_ANIMATION_OR(fallback)                                                                                  \
    UIAnimatedSprite* animation = AnimatedSprite();                                                                    \
    if (animation == nullptr)                                                                                          \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

int UIAnimatedImage::Duration() const
{
    // The cast drops the fraction: 0.25 seconds reads as 250, and 0.0166 seconds as 16.
    CLIENT_ANIMATION_OR(0)
    return static_cast<int>(std::trunc(animation->Duration * 1000.0f));
}
void UIAnimatedImage::SetDuration(int milliseconds)
{
    // The empty macro argument turns the early exit into a plain return. Dividing by a float keeps
    // the fraction, so 250 milliseconds are stored as 0.25 seconds.
    CLIENT_ANIMATION_OR()
    animation->Duration = static_cast<float>(milliseconds) / 1000.0f;
}
std::vector<std::string> UIAnimatedImage::Sprites() const
{
    CLIENT_ANIMATION_OR({})
    return animation->Names();
}
void UIAnimatedImage::SetSprites(const std::vector<std::string>& names)
{
    CLIENT_ANIMATION_OR()
    animation->SetSpriteNames(names);
}
void UIAnimatedImage::ShareSprites(const UIAnimatedImage& src)
{
    CLIENT_ANIMATION_OR()
    if (const UIAnimatedSprite* source = src.AnimatedSprite())
    {
        // Assigns the list object itself instead of going through SetSpriteNames, so clone and
        // source hold the same list. If the source has no animation, this widget keeps the list it
        // had.
        animation->SpriteNames = source->SpriteNames;
    }
}
void UIAnimatedImage::SetSpritesFromScript(const Binding::LuaRef& names)
{
    // A script value that yields no list is treated as an empty one, so it clears the frames.
    SetSprites(WidgetSettings::TextsOf(names).value_or(std::vector<std::string>{}));
}
bool UIAnimatedImage::AutoPlay() const
{
    CLIENT_ANIMATION_OR(false)
    return animation->AutoPlay;
}
void UIAnimatedImage::SetAutoPlay(bool value)
{
    CLIENT_ANIMATION_OR()
    animation->AutoPlay = value;
}
bool UIAnimatedImage::Loop() const
{
    CLIENT_ANIMATION_OR(false)
    return animation->Loop;
}
void UIAnimatedImage::SetLoop(bool value)
{
    CLIENT_ANIMATION_OR()
    animation->Loop = value;
}
void UIAnimatedImage::Play()
{
    CLIENT_ANIMATION_OR()
    animation->Play();
}
void UIAnimatedImage::Stop()
{
    CLIENT_ANIMATION_OR()
    animation->Stop();
}

std::string UIAnimatedImage::AssetBundle() const
{
    CLIENT_ANIMATION_OR({})
    return animation->BundleDir;
}
void UIAnimatedImage::SetAssetBundle(const std::string& value)
{
    // The base call must stay above the macro, which can return early; this way the image gets the
    // value even when there is no animation. The other paired setters keep the same order.
    UIImage::SetAssetBundle(value);
    CLIENT_ANIMATION_OR()
    animation->BundleDir = value;
}
std::string UIAnimatedImage::Atlas() const
{
    CLIENT_ANIMATION_OR({})
    return animation->AtlasName;
}
void UIAnimatedImage::SetAtlas(const std::string& value)
{
    UIImage::SetAtlas(value);
    CLIENT_ANIMATION_OR()
    animation->AtlasName = value;
}
void UIAnimatedImage::SetSprite(const std::string& value)
{
    UIImage::SetSprite(value);
    // This is the name the stop callback restores, so a sprite set during a run is the one shown
    // when that run ends.
    m_OriginSprite = value;
}
bool UIAnimatedImage::PixelPerfect() const
{
    CLIENT_ANIMATION_OR(false)
    return animation->PixelPerfect;
}
void UIAnimatedImage::SetPixelPerfect(bool value)
{
    UIImage::SetPixelPerfect(value);
    CLIENT_ANIMATION_OR()
    animation->PixelPerfect = value;
}
float UIAnimatedImage::SpriteScale() const
{
    CLIENT_ANIMATION_OR(1.0f)
    return animation->Scale;
}
void UIAnimatedImage::SetSpriteScale(float value)
{
    UIImage::SetSpriteScale(value);
    CLIENT_ANIMATION_OR()
    animation->Scale = value;
}
#undef CLIENT_ANIMATION_OR

// Sprites has three separate routes: scripts pass a list, layouts a semicolon-separated text, and
// clones share the source's list. The image is loaded only after parsing, when the sprite, bundle
// and atlas from the layout are all in place.
void UIAnimatedImage::DeclareKind()
{
    using A = UIAnimatedImage;
    using V = LayoutValues;
    // The clone takes the source's sprite list (the same list), then Duration, AutoPlay and Loop.
    WidgetKind<A, UIImage>("UIAnimatedImage", "Image", "AnimatedImage")
        .ScriptProperty<&A::Sprites, &A::SetSpritesFromScript>("Sprites")
        .LayoutProperty<&A::SetSprites, &WidgetSettings::ReadSemicolonList>("Sprites")
        .CopyStep<&A::ShareSprites>("Sprites")
        .Property<&A::Duration, &A::SetDuration, &V::ReadInt>("Duration")
        .Property<&A::AutoPlay, &A::SetAutoPlay, &V::ReadBool>("AutoPlay")
        .Property<&A::Loop, &A::SetLoop, &V::ReadBool>("Loop")
        .AfterParse([](A& image, const pugi::xml_node&) { image.Load(); })
        .Members(
            [](Binding::Class<A>& type)
            {
                type.Method<&A::Play>("Play");
                type.Method<&A::Stop>("Stop");
            })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
