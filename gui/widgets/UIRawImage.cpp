#include "gui/widgets/UIRawImage.h"

#include "foundation/runtime/BKDebug.h"
#include "gui/WidgetKind.h"
#include "gui/widgets/ImageLook.h"
#include "stage/asset/AssetRegistry.h"
#include "stage/canvas/RawImage.h"
#include "stage/render/Texture2D.h"
#include "stage/scene/SceneObject.h"

#include <vector>

namespace Brannock::LuaSystem::GUI
{
namespace
{
int Base64Digit(char c)
{
    if (c >= 'A' && c <= 'Z')
    {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z')
    {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9')
    {
        return c - '0' + 52;
    }
    if (c == '+')
    {
        return 62;
    }
    if (c == '/')
    {
        return 63;
    }
    return -1;
}

// Standard padded Base64 (white space skipped); none for any other text.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text)
{
    std::string digits;
    for (const char c : text)
    {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
        {
            digits.push_back(c);
        }
    }
    if (digits.size() % 4 != 0)
    {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(digits.size() / 4 * 3);
    for (std::size_t i = 0; i < digits.size(); i += 4)
    {
        const bool last = i + 4 == digits.size();
        const int padding = (last && digits[i + 3] == '=') ? (digits[i + 2] == '=' ? 2 : 1) : 0;
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 4; ++k)
        {
            const int digit = k >= 4u - static_cast<std::size_t>(padding) ? 0 : Base64Digit(digits[i + k]);
            if (digit < 0)
            {
                return std::nullopt;
            }
            group = (group << 6) | static_cast<std::uint32_t>(digit);
        }
        bytes.push_back(static_cast<std::uint8_t>(group >> 16));
        if (padding < 2)
        {
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
        }
        if (padding < 1)
        {
            bytes.push_back(static_cast<std::uint8_t>(group));
        }
    }
    return bytes;
}
} // namespace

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
    const Stage::AssetPtr<Stage::Texture> texture = image->Texture();
    image->SetTexture(nullptr);
    Stage::DestroyImmediate(texture, true);
}

void UIRawImage::Load()
{
    DropTexture();
    Stage::RawImage* image = NativeImage();
    if (image == nullptr || !m_Data || m_Data->empty())
    {
        return;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = DecodeBase64(*m_Data);
    if (!bytes)
    {
        Engine::Utilities::BKDebug::LogWarning("The image data of {0} is not Base64; it shows no texture.", Name());
        return;
    }
    auto texture = Stage::AssetRegistry::Create<Stage::Texture2D>(m_TextureWidth, m_TextureHeight);
    if (!texture->LoadImage(*bytes))
    {
        Engine::Utilities::BKDebug::LogWarning("The image data of {0} is no PNG or JPEG image; it shows no texture.",
                                               Name());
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
