/*
 * Shows a picture looked up by name in the sprite caches. Load does the work: it finds the sprite,
 * puts it on the canvas image and, for pixel-perfect widgets, fits the node to it. It runs once
 * after a layout is parsed, and scripts can call it again.
 */
#include "gui/widgets/UICachedImage.h"

#include "data/cache/SpriteCache.h"
#include "data/cache/SpriteCacheManager.h"
#include "gui/WidgetKind.h"
#include "gui/widgets/ImageLook.h"
#include "stage/canvas/Image.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::LuaSystem::GUI
{
UICachedImage::UICachedImage()
{
    NativeSceneNode()->AddComponent<Stage::Image>();
}

UICachedImage::UICachedImage(const std::string& uiName) : UIRectTransform(uiName)
{
    NativeSceneNode()->AddComponent<Stage::Image>();
}

Stage::Image* UICachedImage::NativeImage() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::Image>();
}

void UICachedImage::Load()
{
    Stage::Image* image = NativeImage();
    if (image == nullptr)
    {
        return;
    }
    // Stays null for an empty name or when neither cache has the sprite, and is still written
    // below, so an old picture is cleared.
    Stage::AssetPtr<Stage::Sprite> sprite;
    if (!m_Sprite.empty())
    {
        sprite = Engine::Managers::SpriteCache::GetSprite(m_Sprite);
        if (sprite == nullptr)
        {
            // The second cache is asked only when the first has no such sprite.
            sprite = Engine::Managers::SpriteCacheManager::GetSprite(m_Sprite);
        }
    }
    image->SetSprite(sprite);
    if (sprite != nullptr && m_PixelPerfect)
    {
        const Stage::Rect rect = sprite->Rect();
        // The sprite's own size becomes the node's size and the scale is applied on top: a 64 x 32
        // sprite with scale 2 gives size 64 x 32, drawn at twice that. Without a sprite the node
        // keeps its size.
        SetSize(Math::Vector2(rect.width, rect.height));
        SetScale(Math::Vector3(m_SpriteScale, m_SpriteScale, m_SpriteScale));
    }
}

void UICachedImage::DeclareKind()
{
    using C = UICachedImage;
    using V = LayoutValues;
    WidgetKind<C> kind("UICachedImage", "CachedImage", "CachedImage");
    kind.Property<&C::Sprite, &C::SetSprite, &V::ReadText>("Sprite")
        .Property<&C::PixelPerfect, &C::SetPixelPerfect, &V::ReadBool>("PixelPerfect")
        .Property<&C::SpriteScale, &C::SetSpriteScale, &V::ReadFloat>("SpriteScale")
        .Property<&ImageLook::Interactable<C>, &ImageLook::SetInteractable<C>, &V::ReadBool>("Interactable");
    // Loading waits until parsing ends, since it needs the sprite name, the pixel-perfect flag and
    // the scale together.
    ImageLook::DeclareColorAndFill(kind, "FillMode")
        .AfterParse([](C& image, const pugi::xml_node&) { image.Load(); })
        .Members([](Binding::Class<C>& type) { type.Method<&C::Load>("Load"); })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
