/*
 * Builds sprite-drawing and clipping widgets by attaching native components to the scene node that
 * the base widget provides. Sprite settings are not kept in the widget: each getter and setter
 * looks up the sprite binding on the node and forwards to it, so a value set before `Load` waits
 * there until `Load` is called. Shaped kinds add a material on top, taken from a store that their
 * instances share, and the rounded border works on a private copy instead. The `DeclareKind`
 * functions register each kind with its layout tag and properties, and a parsed image ends by
 * running its load step.
 */
#include "gui/widgets/UIImage.h"

#include "foundation/runtime/ClientState.h"
#include "gui/WidgetKind.h"
#include "gui/native/UISpriteImage.h"
#include "gui/widgets/ImageLook.h"
#include "stage/asset/BuiltinResources.h"
#include "stage/canvas/Image.h"
#include "stage/canvas/Mask.h"
#include "stage/canvas/RectMask.h"
#include "stage/render/Material.h"
#include "stage/scene/SceneObject.h"

namespace Brannock::LuaSystem::GUI
{
using Engine::Utilities::Native::UI::UISpriteImage;

namespace
{
// The built-in materials of the shaped images, each loaded once and shared by every widget of its kind.
struct ImageMaterials
{
    Stage::AssetPtr<Stage::Material> Circle;
    Stage::AssetPtr<Stage::Material> RoundedBorder;
    Stage::AssetPtr<Stage::Material> CircleMask;
};

// Picks one field of the stored `ImageMaterials` through a member pointer and fills it on first
// use. The path is read only while that field is empty, so callers of the same slot must pass the
// same path. A load that yields null leaves the slot empty, and the next call tries again.
const Stage::AssetPtr<Stage::Material>& Shared(Stage::AssetPtr<Stage::Material> ImageMaterials::*slot, const char* path)
{
    Stage::AssetPtr<Stage::Material>& material = Engine::Utilities::ClientState::Store<ImageMaterials>().*slot;
    if (material == nullptr)
    {
        material = Stage::BuiltinResources::Load<Stage::Material>(path);
    }
    return material;
}

// The image goes on before the binding, so the node already has its `Stage::Image` when
// `UISpriteImage` is added.
void AddSpriteImage(Stage::SceneObject& node)
{
    node.AddComponent<Stage::Image>();
    node.AddComponent<UISpriteImage>();
}

// A missing image is skipped, but a null material is still handed to the image.
void UseMaterial(Stage::Image* image, const Stage::AssetPtr<Stage::Material>& material)
{
    if (image != nullptr)
    {
        image->SetMaterial(material);
    }
}

// The base of every sprite-image kind: its image step of the parse ends with the kind's Load.
void LoadAfterParse(UIImage& image, const pugi::xml_node&)
{
    // This is a virtual call, so a derived kind's own `FinishImageParse` or `Load` runs here even
    // though the parameter is a `UIImage`.
    image.FinishImageParse();
}
} // namespace

UIImage::UIImage()
{
    AddSpriteImage(*NativeSceneNode());
}

UIImage::UIImage(const std::string& uiName) : UIRectTransform(uiName)
{
    AddSpriteImage(*NativeSceneNode());
}

// Looked up on every call rather than cached, so no pointer is left dangling in the widget once
// the node is gone. Callers must expect null.
Stage::Image* UIImage::NativeImage() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::Image>();
}

UISpriteImage* UIImage::SpriteImage() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<UISpriteImage>();
}

// Every sprite setting lives in the binding; a widget whose node is gone reads defaults.
#define CLIENT_SPRITE_OR(fallback)                                                                                     \
    UISpriteImage* binding = SpriteImage();                                                                            \
    if (binding == nullptr)                                                                                            \
    {                                                                                                                  \
        return fallback;                                                                                               \
    }

std::string UIImage::AssetBundle() const
{
    CLIENT_SPRITE_OR({})
    return binding->BundleDir();
}
void UIImage::SetAssetBundle(const std::string& value)
{
    // The empty argument turns the macro's exit into a bare `return;`, so without a binding the
    // write is dropped silently.
    CLIENT_SPRITE_OR()
    binding->SetBundleDir(value);
}
std::string UIImage::Atlas() const
{
    CLIENT_SPRITE_OR({})
    return binding->AtlasName();
}
void UIImage::SetAtlas(const std::string& value)
{
    CLIENT_SPRITE_OR()
    binding->SetAtlasName(value);
}
std::string UIImage::Sprite() const
{
    CLIENT_SPRITE_OR({})
    return binding->SpriteName();
}
void UIImage::SetSprite(const std::string& value)
{
    CLIENT_SPRITE_OR()
    binding->SetSpriteName(value);
}
bool UIImage::PixelPerfect() const
{
    CLIENT_SPRITE_OR(false)
    return binding->PixelPerfect();
}
void UIImage::SetPixelPerfect(bool value)
{
    CLIENT_SPRITE_OR()
    binding->SetPixelPerfect(value);
}
float UIImage::SpriteScale() const
{
    // Without a binding the scale reads as 1, the neutral factor, rather than 0.
    CLIENT_SPRITE_OR(1.0f)
    return binding->Scale();
}
void UIImage::SetSpriteScale(float value)
{
    CLIENT_SPRITE_OR()
    binding->SetScale(value);
}
void UIImage::Load()
{
    CLIENT_SPRITE_OR()
    binding->Load();
}
#undef CLIENT_SPRITE_OR

bool UIImage::Interactable() const
{
    return ImageLook::Interactable(*this);
}

void UIImage::SetInteractable(bool value)
{
    ImageLook::SetInteractable(*this, value);
}

void UIImage::DeclareKind()
{
    using I = UIImage;
    using V = LayoutValues;
    WidgetKind<I> kind("UIImage", "Image", "Image");
    // The accessors are virtual, and a call through a member pointer still dispatches to the
    // override. A derived kind such as the drop-down therefore gets its own `AssetBundle` and
    // `Atlas` behaviour from this one declaration.
    kind.Property<&I::AssetBundle, &I::SetAssetBundle, &V::ReadText>("AssetBundle")
        .Property<&I::Atlas, &I::SetAtlas, &V::ReadText>("Atlas")
        .Property<&I::Sprite, &I::SetSprite, &V::ReadText>("Sprite")
        .Property<&I::PixelPerfect, &I::SetPixelPerfect, &V::ReadBool>("PixelPerfect")
        .Property<&I::SpriteScale, &I::SetSpriteScale, &V::ReadFloat>("SpriteScale")
        .Property<&I::Interactable, &I::SetInteractable, &V::ReadBool>("Interactable");
    // The load hook is registered as an after-parse step because the sprite names, pixel-perfect
    // flag and scale take effect only at `Load`; running it before they are read would show the
    // sprite with stale settings.
    ImageLook::DeclareColorAndFill(kind, "EnableFill")
        .AfterParse(&LoadAfterParse)
        .Members([](Binding::Class<I>& type) { type.Method<&I::Load>("Load"); })
        .Add();
}

UICircleImage::UICircleImage()
{
    // The `UIImage` constructor has already added the image, so `NativeImage` finds it here.
    UseMaterial(NativeImage(), Shared(&ImageMaterials::Circle, "Components/UI/UICircleImage"));
}

UICircleImage::UICircleImage(const std::string& uiName) : UIImage(uiName)
{
    UseMaterial(NativeImage(), Shared(&ImageMaterials::Circle, "Components/UI/UICircleImage"));
}

void UICircleImage::DeclareKind()
{
    WidgetKind<UICircleImage, UIImage>("UICircleImage", "CircleImage", "CircleImage").Add();
}

UIRoundedBorderImage::UIRoundedBorderImage()
{
    Init();
}

UIRoundedBorderImage::UIRoundedBorderImage(const std::string& uiName) : UIImage(uiName)
{
    Init();
}

// Copies the shared material so that a radius set on one widget does not reach the others: after
// `SetRadius(12)` on one border, a second border and the shared original keep their own value. If
// the shared material is null, `m_Material` stays null, `Radius` reads 0 and `SetRadius` does
// nothing.
void UIRoundedBorderImage::Init()
{
    const Stage::AssetPtr<Stage::Material>& shared =
        Shared(&ImageMaterials::RoundedBorder, "Components/UI/UIRoundedBorderImage");
    if (shared != nullptr)
    {
        m_Material = Stage::Material::CopyOf(*shared);
    }
    UseMaterial(NativeImage(), m_Material);
}

float UIRoundedBorderImage::Radius() const
{
    return m_Material == nullptr ? 0.0f : m_Material->GetFloat("_Radius");
}

void UIRoundedBorderImage::SetRadius(float value)
{
    if (m_Material != nullptr)
    {
        m_Material->SetFloat("_Radius", value);
    }
}

// The widget owns its material copy and must release it itself. The base teardown runs first,
// while the copy still exists. Clearing the pointer afterwards makes a second call skip the
// release and lets `Radius` fall back to 0.
void UIRoundedBorderImage::Destroy()
{
    UIImage::Destroy();
    if (m_Material != nullptr)
    {
        Stage::DestroyImmediate(m_Material, true);
        m_Material = nullptr;
    }
}

void UIRoundedBorderImage::DeclareKind()
{
    using R = UIRoundedBorderImage;
    WidgetKind<R, UIImage>("UIRoundedBorderImage", "RoundedBorderImage", "RoundedBorderImage")
        .Property<&R::Radius, &R::SetRadius, &LayoutValues::ReadFloat>("Radius")
        .Add();
}

UIMask::UIMask()
{
    // The base constructor has already put the image on this node, and the mask takes its shape
    // from that image.
    NativeSceneNode()->AddComponent<Stage::Mask>();
}

UIMask::UIMask(const std::string& uiName) : UIImage(uiName)
{
    NativeSceneNode()->AddComponent<Stage::Mask>();
}

void UIMask::DeclareKind()
{
    WidgetKind<UIMask, UIImage>("UIMask", "Image", "Mask").Add();
}

// Derives from `UIRectTransform`, not `UIImage`, so it adds its own image and has no sprite
// binding or sprite properties. The image gets its circle material before the mask is added.
UICircleMask::UICircleMask()
{
    Stage::SceneObject& node = *NativeSceneNode();
    UseMaterial(&node.AddComponent<Stage::Image>(), Shared(&ImageMaterials::CircleMask, "Components/UICircleMask"));
    node.AddComponent<Stage::Mask>();
}

UICircleMask::UICircleMask(const std::string& uiName) : UIRectTransform(uiName)
{
    Stage::SceneObject& node = *NativeSceneNode();
    UseMaterial(&node.AddComponent<Stage::Image>(), Shared(&ImageMaterials::CircleMask, "Components/UICircleMask"));
    node.AddComponent<Stage::Mask>();
}

Stage::Image* UICircleMask::NativeImage() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::Image>();
}

void UICircleMask::DeclareKind()
{
    WidgetKind<UICircleMask>("UICircleMask", "RectTransform", "CircleMask").Add();
}

// Needs no image or material, since the clipping area is the node's rectangle.
UIRectMask::UIRectMask()
{
    NativeSceneNode()->AddComponent<Stage::RectMask>();
}

UIRectMask::UIRectMask(const std::string& uiName) : UIRectTransform(uiName)
{
    NativeSceneNode()->AddComponent<Stage::RectMask>();
}

void UIRectMask::DeclareKind()
{
    WidgetKind<UIRectMask>("UIRectMask", "RectTransform", "RectMask").Add();
}
} // namespace Brannock::LuaSystem::GUI
