/*
 * Reads a texture entry in two steps: the descriptor is parsed and checked into a TextureInfo,
 * then the pixels are decoded against it. Three callbacks share these steps. Read makes the
 * texture and its sprites, Restore refills a texture that already exists, and SubAssetNames lists
 * the sprite names without decoding the image. Each callback parses the descriptor afresh, and
 * errors leave as BundleError.
 */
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
// Bounds each side before any pixel count is worked out. At the limit, 16384 x 16384 is 268435456
// pixels, or 1 GiB as rgba8.
constexpr int MaxDescribedDimension = 16384;

// One row of the sprite table. Area is in texture pixels, while Pivot is a fraction of that area;
// the initial values stand when the attributes are absent.
struct SpriteInfo
{
    std::string Name;
    Rect Area;
    Vector2 Pivot{0.5f, 0.5f};
    float PixelsPerUnit = 100.0f;
    Vector4 Border;
};

struct TextureInfo
{
    int Width = 0;
    int Height = 0;
    std::string Encoding;
    bool Readable = true;
    std::vector<SpriteInfo> Sprites;
    // A view and not a copy, so the payload must stay alive for as long as this struct is used.
    std::span<const std::uint8_t> Blob;
};

[[noreturn]] void Fail(const std::string& what)
{
    throw BundleError("texture descriptor: " + what);
}

// Checks the descriptor as a whole before returning, so the code after it can rely on positive
// sizes, a known encoding and sprites that lie inside the texture.
TextureInfo ParseDescriptor(const AssetReadContext& context)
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
    TextureInfo info;
    auto width = InvariantText::ParseInt(root.attribute("width").value());
    auto height = InvariantText::ParseInt(root.attribute("height").value());
    // A missing width or height reads as empty text, which ParseInt refuses, so both attributes
    // are required.
    if (!width || !height || *width <= 0 || *height <= 0 || *width > MaxDescribedDimension ||
        *height > MaxDescribedDimension)
    {
        Fail("width and height must be 1.." + std::to_string(MaxDescribedDimension));
    }
    info.Width = *width;
    info.Height = *height;
    // An absent encoding counts as "none". The comparison is exact, so "PNG" is refused.
    info.Encoding = root.attribute("encoding").as_string("none");
    if (info.Encoding != "png" && info.Encoding != "jpeg" && info.Encoding != "rgba8" && info.Encoding != "none")
    {
        Fail("unknown encoding \"" + info.Encoding + "\"");
    }
    if (pugi::xml_attribute readable = root.attribute("readable"))
    {
        auto value = InvariantText::ParseBool(readable.value());
        if (!value)
        {
            Fail("readable must be true or false");
        }
        info.Readable = *value;
    }
    for (pugi::xml_node node : root.children("Sprite"))
    {
        SpriteInfo sprite;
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
        // The four values arrive as a Vector4, so its z and w are the width and height here.
        sprite.Area = Rect{rect->x, rect->y, rect->z, rect->w};
        // Touching the far edge is allowed: in a texture 64 wide, x 32 with width 32 ends at 64
        // and passes, while x 33 ends at 65 and fails. NaN cannot slip through these comparisons,
        // as the parser takes finite values only.
        if (sprite.Area.x < 0 || sprite.Area.y < 0 || sprite.Area.width <= 0 || sprite.Area.height <= 0 ||
            sprite.Area.XMax() > static_cast<float>(info.Width) || sprite.Area.YMax() > static_cast<float>(info.Height))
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
        info.Sprites.push_back(std::move(sprite));
    }
    info.Blob = described.Blob;
    return info;
}

std::vector<Color32> DecodePixels(const TextureInfo& info)
{
    // No pixels are made and the blob is not looked at, though the descriptor's width and height
    // still go to the texture.
    if (info.Encoding == "none")
    {
        return {};
    }
    // Widened before multiplying, so the product is not formed in int.
    const std::size_t count = static_cast<std::size_t>(info.Width) * static_cast<std::size_t>(info.Height);
    if (info.Encoding == "rgba8")
    {
        // The size must match exactly, which also keeps the loop below within the blob: 2 x 2
        // pixels need 16 bytes, and pixel 1 takes bytes 4 to 7. Row order is kept as stored.
        if (info.Blob.size() != count * 4)
        {
            Fail("rgba8 data of " + std::to_string(info.Blob.size()) + " bytes for " + std::to_string(info.Width) +
                 " x " + std::to_string(info.Height));
        }
        std::vector<Color32> pixels(count);
        for (std::size_t i = 0; i < count; ++i)
        {
            pixels[i] = Color32{info.Blob[i * 4], info.Blob[i * 4 + 1], info.Blob[i * 4 + 2], info.Blob[i * 4 + 3]};
        }
        return pixels;
    }
    ImageCodec::Image image;
    std::string error;
    // png and jpeg share this path; the decoder is given just the bytes, not the encoding name.
    if (!ImageCodec::Decode(info.Blob, image, error))
    {
        Fail(error);
    }
    // Sprite rects were checked against the descriptor's size, so an image of another size would
    // make those checks meaningless.
    if (image.Width != info.Width || image.Height != info.Height)
    {
        Fail("image is " + std::to_string(image.Width) + " x " + std::to_string(image.Height) +
             " but the descriptor says " + std::to_string(info.Width) + " x " + std::to_string(info.Height));
    }
    // Pixels is a member of a local, which a plain return would copy, hence the explicit move.
    return std::move(image.Pixels);
}

// Must stay in step with Read: the same order, and the same single sprite when the table is empty.
// A change to one needs the same change in the other.
std::vector<SubAssetName> SpriteNames(const TextureInfo& info, std::string_view textureName)
{
    std::vector<SubAssetName> names;
    if (info.Sprites.empty())
    {
        names.push_back({AssetType::Sprite, std::string(textureName)});
    }
    for (const SpriteInfo& sprite : info.Sprites)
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
        TextureInfo info = ParseDescriptor(context);
        auto texture = AssetRegistry::Create<Texture2D>();
        texture->SetName(std::string(context.ShortName));
        texture->Assign(info.Width, info.Height, DecodePixels(info));
        texture->SetReadable(info.Readable);
        AssetReadResult result{texture, {}};
        if (info.Sprites.empty())
        {
            auto sprite =
                Sprite::Create(texture, Rect{0, 0, static_cast<float>(info.Width), static_cast<float>(info.Height)});
            result.SubAssets.push_back(sprite);
        }
        // Runs zero times when the table is empty, so the covering sprite above and the described
        // ones never occur together.
        for (const SpriteInfo& s : info.Sprites)
        {
            auto sprite = Sprite::Create(texture, s.Area, s.Pivot, s.PixelsPerUnit, s.Border);
            sprite->SetName(s.Name);
            result.SubAssets.push_back(sprite);
        }
        return result;
    };
    // Refills the given object in place, so references to it stay valid. Sprites and the readable
    // flag are left as they are. The cast is unchecked: the caller must pass a Texture2D.
    reader.Restore = [](const AssetReadContext& context, Asset& existing)
    {
        TextureInfo info = ParseDescriptor(context);
        // The pixels are decoded before Assign is entered, so a decoding error leaves the existing
        // texture's contents untouched.
        static_cast<Texture2D&>(existing).Assign(info.Width, info.Height, DecodePixels(info));
    };
    // Parses and checks the whole descriptor, so a malformed one throws here just as it does in
    // Read.
    reader.SubAssetNames = [](const AssetReadContext& context)
    { return SpriteNames(ParseDescriptor(context), context.ShortName); };
    reader.SubAssetTypes = {AssetType::Sprite};
    return reader;
}

} // namespace Stage
