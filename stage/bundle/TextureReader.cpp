#include "stage/bundle/TextureReader.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/bundle/InvariantText.h"
#include "stage/render/ImageCodec.h"
#include "stage/render/Sprite.h"

#include <pugixml.hpp>

namespace Stage
{

namespace
{
constexpr int MaxDescribedDimension = 16384;

struct SpriteSpec
{
    std::string Name;
    Rect Area;
    Vector2 Pivot{0.5f, 0.5f};
    float PixelsPerUnit = 100.0f;
    Vector4 Border;
};

struct TextureSpec
{
    int Width = 0;
    int Height = 0;
    std::string Encoding;
    bool Readable = true;
    std::vector<SpriteSpec> Sprites;
    std::span<const std::uint8_t> Blob;
};

[[noreturn]] void Fail(const std::string& what)
{
    throw BundleError("texture descriptor: " + what);
}

TextureSpec ParseSpec(const AssetReadContext& context)
{
    auto described = BundleFormat::SplitDescribedPayload(context.Payload);
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(described.Descriptor.data(), described.Descriptor.size());
    if (!parsed)
    {
        Fail(std::string("XML error: ") + parsed.description() + " at byte " + std::to_string(parsed.offset));
    }
    pugi::xml_node root = doc.child("Texture");
    if (!root)
    {
        Fail("root element is not <Texture>");
    }
    TextureSpec spec;
    auto width = InvariantText::ParseInt(root.attribute("width").value());
    auto height = InvariantText::ParseInt(root.attribute("height").value());
    if (!width || !height || *width <= 0 || *height <= 0 || *width > MaxDescribedDimension ||
        *height > MaxDescribedDimension)
    {
        Fail("width and height must be 1.." + std::to_string(MaxDescribedDimension));
    }
    spec.Width = *width;
    spec.Height = *height;
    spec.Encoding = root.attribute("encoding").as_string("none");
    if (spec.Encoding != "png" && spec.Encoding != "jpeg" && spec.Encoding != "rgba8" && spec.Encoding != "none")
    {
        Fail("unknown encoding \"" + spec.Encoding + "\"");
    }
    if (pugi::xml_attribute readable = root.attribute("readable"))
    {
        auto value = InvariantText::ParseBool(readable.value());
        if (!value)
        {
            Fail("readable must be true or false");
        }
        spec.Readable = *value;
    }
    for (pugi::xml_node node : root.children("Sprite"))
    {
        SpriteSpec sprite;
        sprite.Name = node.attribute("name").value();
        if (sprite.Name.empty())
        {
            Fail("sprite without a name");
        }
        auto rect = InvariantText::ParseVector4(node.attribute("rect").value());
        if (!rect)
        {
            Fail("sprite \"" + sprite.Name + "\" needs rect=\"x,y,w,h\"");
        }
        sprite.Area = Rect{rect->x, rect->y, rect->z, rect->w};
        if (sprite.Area.x < 0 || sprite.Area.y < 0 || sprite.Area.width <= 0 || sprite.Area.height <= 0 ||
            sprite.Area.XMax() > static_cast<float>(spec.Width) || sprite.Area.YMax() > static_cast<float>(spec.Height))
        {
            Fail("sprite \"" + sprite.Name + "\" rect outside the texture");
        }
        if (pugi::xml_attribute pivot = node.attribute("pivot"))
        {
            auto value = InvariantText::ParseVector2(pivot.value());
            if (!value)
            {
                Fail("sprite \"" + sprite.Name + "\" pivot must be \"px,py\"");
            }
            sprite.Pivot = *value;
        }
        if (pugi::xml_attribute ppu = node.attribute("ppu"))
        {
            auto value = InvariantText::ParseFloat(ppu.value());
            if (!value || *value <= 0.0f)
            {
                Fail("sprite \"" + sprite.Name + "\" ppu must be positive");
            }
            sprite.PixelsPerUnit = *value;
        }
        if (pugi::xml_attribute border = node.attribute("border"))
        {
            auto value = InvariantText::ParseVector4(border.value());
            if (!value)
            {
                Fail("sprite \"" + sprite.Name + "\" border must be \"l,b,r,t\"");
            }
            sprite.Border = *value;
        }
        spec.Sprites.push_back(std::move(sprite));
    }
    spec.Blob = described.Blob;
    return spec;
}

std::vector<Color32> DecodePixels(const TextureSpec& spec)
{
    if (spec.Encoding == "none")
    {
        return {};
    }
    const std::size_t count = static_cast<std::size_t>(spec.Width) * static_cast<std::size_t>(spec.Height);
    if (spec.Encoding == "rgba8")
    {
        if (spec.Blob.size() != count * 4)
        {
            Fail("rgba8 data of " + std::to_string(spec.Blob.size()) + " bytes for " + std::to_string(spec.Width) +
                 " x " + std::to_string(spec.Height));
        }
        std::vector<Color32> pixels(count);
        for (std::size_t i = 0; i < count; ++i)
        {
            pixels[i] = Color32{spec.Blob[i * 4], spec.Blob[i * 4 + 1], spec.Blob[i * 4 + 2], spec.Blob[i * 4 + 3]};
        }
        return pixels;
    }
    ImageCodec::Image image;
    std::string error;
    if (!ImageCodec::Decode(spec.Blob, image, error))
    {
        Fail(error);
    }
    if (image.Width != spec.Width || image.Height != spec.Height)
    {
        Fail("image is " + std::to_string(image.Width) + " x " + std::to_string(image.Height) +
             " but the descriptor says " + std::to_string(spec.Width) + " x " + std::to_string(spec.Height));
    }
    return std::move(image.Pixels);
}

std::vector<SubAssetName> SpriteNames(const TextureSpec& spec, std::string_view textureName)
{
    std::vector<SubAssetName> names;
    if (spec.Sprites.empty())
    {
        names.push_back({AssetType::Sprite, std::string(textureName)});
    }
    for (const SpriteSpec& sprite : spec.Sprites)
    {
        names.push_back({AssetType::Sprite, sprite.Name});
    }
    return names;
}
} // namespace

AssetReader TextureReader::Make()
{
    AssetReader reader;
    reader.Read = [](const AssetReadContext& context)
    {
        TextureSpec spec = ParseSpec(context);
        auto texture = AssetRegistry::Create<Texture2D>();
        texture->SetName(std::string(context.ShortName));
        texture->Assign(spec.Width, spec.Height, DecodePixels(spec));
        texture->SetReadable(spec.Readable);
        AssetReadResult result{texture, {}};
        if (spec.Sprites.empty())
        {
            auto sprite =
                Sprite::Create(texture, Rect{0, 0, static_cast<float>(spec.Width), static_cast<float>(spec.Height)});
            result.SubAssets.push_back(sprite);
        }
        for (const SpriteSpec& s : spec.Sprites)
        {
            auto sprite = Sprite::Create(texture, s.Area, s.Pivot, s.PixelsPerUnit, s.Border);
            sprite->SetName(s.Name);
            result.SubAssets.push_back(sprite);
        }
        return result;
    };
    reader.Restore = [](const AssetReadContext& context, Asset& existing)
    {
        TextureSpec spec = ParseSpec(context);
        static_cast<Texture2D&>(existing).Assign(spec.Width, spec.Height, DecodePixels(spec));
    };
    reader.SubAssetNames = [](const AssetReadContext& context)
    { return SpriteNames(ParseSpec(context), context.ShortName); };
    reader.SubAssetTypes = {AssetType::Sprite};
    return reader;
}

} // namespace Stage
