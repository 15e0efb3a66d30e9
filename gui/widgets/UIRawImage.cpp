/*
 * Turns Base64 text into a texture shown by the engine raw image on the widget's scene node. The
 * header's setters only store the text and the size; `Load` does the work in one pass: drop the
 * old texture, decode, check the size, create the texture, fill it and attach it. The widget
 * treats the texture on its node as its own, so `DropTexture` destroys it before a reload and
 * again when the widget is destroyed. A `Load` that fails therefore leaves an empty image, not the
 * previous picture.
 */
#include "gui/widgets/UIRawImage.h"

#include "foundation/crypto/BKCrypto.h"
#include "foundation/runtime/BKDebug.h"
#include "gui/WidgetKind.h"
#include "gui/widgets/ImageLook.h"
#include "stage/asset/AssetRegistry.h"
#include "stage/canvas/RawImage.h"
#include "stage/render/ImageCodec.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/SceneObject.h"

#include <vector>

namespace Brannock::LuaSystem::GUI
{

UIRawImage::UIRawImage()
{
    NativeSceneNode()->AddComponent<Stage::RawImage>();
}

UIRawImage::UIRawImage(const std::string& uiName) : UIRectTransform(uiName)
{
    NativeSceneNode()->AddComponent<Stage::RawImage>();
}

Stage::RawImage* UIRawImage::NativeImage() const
{
    const Stage::SceneObject* node = NativeSceneNode();
    return node == nullptr ? nullptr : node->GetComponent<Stage::RawImage>();
}

void UIRawImage::DropTexture()
{
    Stage::RawImage* image = NativeImage();
    if (image == nullptr || image->Texture() == nullptr)
    {
        return;
    }
    // Holds a reference of its own, because the next call takes the texture off the image and the
    // pointer is still needed to destroy it.
    const Stage::AssetPtr<Stage::Texture> texture = image->Texture();
    image->SetTexture(nullptr);
    Stage::DestroyImmediate(texture, true);
}

void UIRawImage::Load()
{
    DropTexture();
    Stage::RawImage* image = NativeImage();
    // Missing or empty data is no error: the old texture is already gone here, so clearing `Data`
    // and calling `Load` blanks the widget without a warning.
    if (image == nullptr || !m_Data || m_Data->empty())
    {
        return;
    }
    const std::optional<std::vector<std::uint8_t>> bytes =
        Engine::Utilities::BKCrypto::Base64Crypto::DecodeBytes(*m_Data);
    if (!bytes)
    {
        Engine::Utilities::BKDebug::LogWarning("The image data of {0} is not Base64; it shows no texture.", Name());
        return;
    }
    // The texture is allocated at the given size before the image replaces it: a size the decoder would
    // refuse is refused here, before any memory is taken for it.
    constexpr std::int32_t MaxSide = Stage::ImageCodec::MaxDimension;
    if (m_TextureWidth > MaxSide || m_TextureHeight > MaxSide)
    {
        Engine::Utilities::BKDebug::LogError(
            "The texture size {0} x {1} of {2} is above {3} x {3}; it shows no texture.", m_TextureWidth,
            m_TextureHeight, Name(), MaxSide);
        return;
    }
    auto texture = Stage::AssetRegistry::Create<Stage::Texture2D>(m_TextureWidth, m_TextureHeight);
    if (!texture->LoadImage(*bytes))
    {
        Engine::Utilities::BKDebug::LogWarning("The image data of {0} is no PNG or JPEG image; it shows no texture.",
                                               Name());
        // The image never received this texture, so a later `DropTexture` could not find it; it
        // has to be destroyed here.
        Stage::DestroyImmediate(texture, true);
        return;
    }
    texture->Apply();
    image->SetTexture(texture);
}

void UIRawImage::Destroy()
{
    // The texture goes with the widget; taken first, while the node still holds it.
    DropTexture();
    UIRectTransform::Destroy();
}

// `Load` waits for AfterParse because it needs the data and both sizes together. Scripts get it as
// a method too, since setting a property alone changes nothing on screen.
void UIRawImage::DeclareKind()
{
    using R = UIRawImage;
    using V = LayoutValues;
    WidgetKind<R> kind("UIRawImage", "RawImage", "RawImage");
    kind.Property<&ImageLook::Interactable<R>, &ImageLook::SetInteractable<R>, &V::ReadBool>("Interactable");
    ImageLook::DeclareColor(kind)
        .Property<&R::Data, &R::SetData, &V::ReadText>("Data")
        .Property<&R::TextureWidth, &R::SetTextureWidth, &V::ReadInt>("TextureWidth")
        .Property<&R::TextureHeight, &R::SetTextureHeight, &V::ReadInt>("TextureHeight")
        .AfterParse([](R& image, const pugi::xml_node&) { image.Load(); })
        .Members([](Binding::Class<R>& type) { type.Method<&R::Load>("Load"); })
        .Add();
}
} // namespace Brannock::LuaSystem::GUI
