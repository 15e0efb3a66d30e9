/*
 * Turns a cubemap descriptor and its blob into a Cubemap. Parse does the checking and the
 * unpacking for both callbacks: Read wraps the result in a new named asset, while Restore puts it
 * into an asset that already exists.
 */
#include "stage/render/CubemapReader.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/render/Cubemap.h"
#include "stage/render/detail/Descriptor.h"

namespace Stage
{

namespace
{
constexpr std::uint64_t MaxFaceSize = 8192;

std::pair<int, std::vector<Color32>> Parse(const AssetReadContext& context)
{
    detail::Descriptor descriptor(context, "Cubemap", "cubemap");
    const std::uint64_t size = descriptor.Count(descriptor.Root, "size");
    if (size == 0 || size > MaxFaceSize)
    {
        descriptor.Fail("size must be 1.." + std::to_string(MaxFaceSize));
    }
    const std::string encoding = descriptor.Root.attribute("encoding").as_string("none");
    std::vector<Color32> pixels;
    if (encoding == "rgba8")
    {
        // Four bytes per pixel: size 2 gives 2 * 2 * 6 = 24 pixels, so the blob must hold exactly
        // 96 bytes. The limit on size keeps this product far inside 64 bits.
        const std::uint64_t count = size * size * Cubemap::FaceCount;
        if (descriptor.Blob.size() != count * 4)
        {
            descriptor.Fail("rgba8 data of " + std::to_string(descriptor.Blob.size()) + " bytes for six faces of " +
                            std::to_string(size));
        }
        pixels.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < pixels.size(); ++i)
        {
            const std::uint8_t* p = descriptor.Blob.data() + i * 4;
            pixels[i] = Color32{p[0], p[1], p[2], p[3]};
        }
    }
    else if (encoding != "none")
    {
        descriptor.Fail("unknown encoding \"" + encoding + "\"");
    }
    return {static_cast<int>(size), std::move(pixels)};
}
} // namespace

AssetReader CubemapReader::Make()
{
    AssetReader reader;
    reader.Read = [](const AssetReadContext& context)
    {
        auto [size, pixels] = Parse(context);
        auto cubemap = AssetRegistry::Create<Cubemap>();
        cubemap->SetName(std::string(context.ShortName));
        cubemap->Assign(size, std::move(pixels));
        return AssetReadResult{cubemap, {}};
    };
    // Refills the same object, so pointers to it stay valid. The cast is unchecked and relies on
    // being handed a Cubemap.
    reader.Restore = [](const AssetReadContext& context, Asset& existing)
    {
        auto [size, pixels] = Parse(context);
        static_cast<Cubemap&>(existing).Assign(size, std::move(pixels));
    };
    return reader;
}

} // namespace Stage
