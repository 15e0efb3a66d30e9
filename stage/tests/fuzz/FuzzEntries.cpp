#include "stage/tests/fuzz/FuzzEntries.h"

#include "stage/bundle/Bundle.h"
#include "stage/bundle/BundleError.h"
#include "stage/bundle/BundleFormat.h"
#include "stage/bundle/BundlePacker.h"
#include "stage/bundle/BundleReader.h"
#include "stage/bundle/BundleWriter.h"
#include "stage/render/ImageCodec.h"
#include "testsupport/stage/BundleBuilder.h"
#include "testsupport/stage/TestJpeg.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Stage::Fuzz
{
namespace
{

using Testing::Fuzz::Check;
using Testing::Fuzz::FuzzWorld;
using Testing::Fuzz::Seeds;
using Testing::Fuzz::View;
using Bytes = std::vector<std::uint8_t>;

// The readable test data packed as the build packs it.
Bytes Packed(const char* folder, bool deflate)
{
    BundlePacker::Options options;
    options.Deflate = deflate;
    return BundlePacker::Pack(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "tests" / "data" / folder, options).Bytes;
}

// The render test assets (textures, meshes, materials, clips, a template), which fuzzed entries may name.
const std::vector<std::pair<BundleEntry, Bytes>>& Companions()
{
    static const auto s_Entries = []
    {
        const Bytes file = Packed("render", false);
        std::vector<std::pair<BundleEntry, Bytes>> entries;
        for (const BundleEntry& entry : BundleReader::ReadTable(file).Entries)
        {
            entries.emplace_back(entry, BundleReader::ReadPayload(file, entry));
        }
        return entries;
    }();
    return s_Entries;
}

constexpr std::string_view InputPath = "Fuzz/Input";

// The input as the stored payload of an entry of the type, loaded with its sub-assets.
int ReadAsset(AssetType type, const std::uint8_t* data, std::size_t size)
{
    const auto input = FuzzWorld::Instance().Input();
    BundleWriter writer("fuzz");
    for (const auto& [entry, payload] : Companions())
    {
        writer.AddEntry(entry.Path, entry.Type, payload);
    }
    writer.AddEntry(std::string(InputPath), type, Bytes(data, data + size));
    const std::shared_ptr<Bundle> bundle = Bundle::LoadFromMemory(writer.Build());
    Check(bundle != nullptr, "a written bundle opens");
    for (const AssetPtr<Asset>& asset : bundle->LoadAssetWithSubAssets(InputPath, AssetType::None))
    {
        Check(asset != nullptr, "loaded assets are not null");
    }
    bundle->Unload(true);
    return 0;
}

// Payloads of the type found in the packed test data, and the extra ones given.
Seeds PayloadSeeds(AssetType type, const std::map<std::string, Bytes>& extra = {})
{
    Seeds seeds;
    for (const char* folder : {"basic", "render"})
    {
        const Bytes file = Packed(folder, false);
        for (const BundleEntry& entry : BundleReader::ReadTable(file).Entries)
        {
            if (entry.Type == type)
            {
                std::string name = entry.Path;
                std::replace(name.begin(), name.end(), '/', '_');
                seeds.push_back({std::move(name), BundleReader::ReadPayload(file, entry)});
            }
        }
    }
    for (const auto& [name, payload] : extra)
    {
        seeds.push_back({name, payload});
    }
    return seeds;
}

Bytes Described(std::string_view descriptor, const Bytes& blob = {})
{
    return BundleFormat::MakeDescribedPayload(descriptor, blob);
}

std::vector<Color32> Gradient(int width, int height)
{
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            pixels.push_back(Color32(static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 40), 128,
                                     static_cast<std::uint8_t>(255 - x)));
        }
    }
    return pixels;
}

Bytes Png(int width, int height)
{
    return ImageCodec::EncodePng(width, height, Gradient(width, height));
}

Bytes Jpeg(int width, int height, int components, bool progressive)
{
    return Testing::MakeJpeg(
        {.Width = width,
         .Height = height,
         .Components = components,
         .Progressive = progressive,
         .Quality = 75,
         .Fill = [](std::size_t index, unsigned row) { return static_cast<std::uint8_t>(index * 7 + row * 13); }});
}

Seeds ImageSeeds()
{
    return {{"png_1x1", Png(1, 1)},
            {"png_5x3", Png(5, 3)},
            {"jpeg_grey_8x8", Jpeg(8, 8, 1, false)},
            {"jpeg_colour_9x7", Jpeg(9, 7, 3, false)},
            {"jpeg_progressive_16x16", Jpeg(16, 16, 3, true)}};
}

Seeds BundleSeeds()
{
    BundleWriter small("small");
    small.AddText("Config/SafeArea.txt", "0,0,0,0");
    small.AddDescribed("Fonts/Main.font", AssetType::Font, "<Font advance=\"0.5\"/>");
    return {{"basic", Packed("basic", false)},
            {"basic_deflated", Packed("basic", true)},
            {"render_deflated", Packed("render", true)},
            {"small", small.Build()}};
}

Bytes Rgba(std::size_t pixels)
{
    Bytes bytes(pixels * 4);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        bytes[i] = static_cast<std::uint8_t>(i * 31);
    }
    return bytes;
}

} // namespace

int BundleContainer(const std::uint8_t* data, std::size_t size)
{
    const auto input = FuzzWorld::Instance().Input();
    const std::span<const std::uint8_t> file = View(data, size);
    bool tableReads = false;
    try
    {
        const BundleTable table = BundleReader::ReadTable(file);
        tableReads = true;
        for (const BundleEntry& entry : table.Entries)
        {
            Check(BundleFormat::IsValidPath(entry.Path), "a listed path is valid", entry.Path);
            Check(IsStoredAssetType(static_cast<std::uint8_t>(entry.Type)), "a listed type is stored", entry.Path);
            try
            {
                const Bytes payload = BundleReader::ReadPayload(file, entry);
                Check(payload.size() == entry.RawSize, "a payload has its raw size", entry.Path);
            }
            catch (const BundleError&)
            {
            }
        }
    }
    catch (const BundleError&)
    {
    }
    const std::shared_ptr<Bundle> bundle = Bundle::LoadFromMemory(Bytes(data, data + size));
    Check((bundle != nullptr) == tableReads, "a bundle opens exactly when its table reads");
    if (bundle)
    {
        (void)bundle->GetAllAssetNames();
        for (const AssetPtr<Asset>& asset : bundle->LoadAllAssets(AssetType::None))
        {
            Check(asset != nullptr, "loaded assets are not null");
        }
        bundle->Unload(true);
    }
    return 0;
}

int ImageDecode(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes = View(data, size);
    int width = 0;
    int height = 0;
    std::string probeError;
    const bool probed = ImageCodec::Probe(bytes, width, height, probeError);
    ImageCodec::Image image;
    std::string error;
    if (!ImageCodec::Decode(bytes, image, error))
    {
        Check(!error.empty(), "a refused image says why");
        return 0;
    }
    Check(probed, "an image that decodes probes", probeError);
    Check(image.Width == width && image.Height == height, "decode and probe agree on the size");
    Check(image.Width > 0 && image.Height > 0 && image.Width <= ImageCodec::MaxDimension &&
              image.Height <= ImageCodec::MaxDimension,
          "a decoded size is within the limits");
    Check(image.Pixels.size() == static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height),
          "a decoded image has one pixel per point");
    return 0;
}

int PrefabAsset(const std::uint8_t* data, std::size_t size)
{
    return ReadAsset(AssetType::Prefab, data, size);
}

int TextureAsset(const std::uint8_t* data, std::size_t size)
{
    return ReadAsset(AssetType::Texture2D, data, size);
}

int MeshAsset(const std::uint8_t* data, std::size_t size)
{
    return ReadAsset(AssetType::Mesh, data, size);
}

int ShaderAsset(const std::uint8_t* data, std::size_t size)
{
    return ReadAsset(AssetType::Shader, data, size);
}

int MaterialAsset(const std::uint8_t* data, std::size_t size)
{
    return ReadAsset(AssetType::Material, data, size);
}

int AnimationClipAsset(const std::uint8_t* data, std::size_t size)
{
    return ReadAsset(AssetType::AnimationClip, data, size);
}

int AudioClipAsset(const std::uint8_t* data, std::size_t size)
{
    return ReadAsset(AssetType::AudioClip, data, size);
}

int FontAsset(const std::uint8_t* data, std::size_t size)
{
    return ReadAsset(AssetType::Font, data, size);
}

int CubemapAsset(const std::uint8_t* data, std::size_t size)
{
    return ReadAsset(AssetType::Cubemap, data, size);
}

Seeds MadeSeeds(std::string_view target)
{
    using Testing::BundleBuilder;
    static const std::map<std::string_view, std::function<Seeds()>> s_Makers = {
        {"bundle", &BundleSeeds},
        {"image", &ImageSeeds},
        {"prefab",
         []
         {
             // Objects at and past the template reader's nesting limit (256 levels).
             const auto chain = [](std::size_t levels)
             {
                 return Described("<Prefab>" + Testing::Fuzz::Repeated("<Object name=\"o\">", levels) +
                                  Testing::Fuzz::Repeated("</Object>", levels) + "</Prefab>");
             };
             return PayloadSeeds(AssetType::Prefab,
                                 {{"at_limit", chain(256)}, {"past_limit", chain(257)}, {"past_limit_2", chain(258)}});
         }},
        {"texture",
         []
         {
             return PayloadSeeds(
                 AssetType::Texture2D,
                 {{"png", Described(BundleBuilder::TextureDescriptor(5, 3, "png", {}), Png(5, 3))},
                  {"jpeg", Described(BundleBuilder::TextureDescriptor(8, 8, "jpeg", {{"All", {0, 0, 8, 8}}}),
                                     Jpeg(8, 8, 3, false))},
                  {"rgba8", Described(BundleBuilder::TextureDescriptor(2, 2, "rgba8", {}), Rgba(4))}});
         }},
        {"mesh", [] { return PayloadSeeds(AssetType::Mesh); }},
        {"shader", [] { return PayloadSeeds(AssetType::Shader); }},
        {"material", [] { return PayloadSeeds(AssetType::Material); }},
        {"animation_clip", [] { return PayloadSeeds(AssetType::AnimationClip); }},
        {"audio_clip",
         []
         {
             return PayloadSeeds(
                 AssetType::AudioClip,
                 {{"pcm16",
                   Described(R"(<AudioClip frequency="8000" channels="2" frames="3" encoding="pcm16"/>)", Rgba(3))},
                  {"pcm8", Described(R"(<AudioClip frequency="11025" channels="1" frames="4" encoding="pcm8"/>)",
                                     Bytes{0, 64, 128, 255})}});
         }},
        {"font",
         []
         {
             return PayloadSeeds(AssetType::Font, {{"metrics", Described(R"(<Font advance="0.5" lineHeight="1.2"/>)")},
                                                   {"defaults", Described("<Font/>")}});
         }},
        {"cubemap",
         []
         {
             return PayloadSeeds(AssetType::Cubemap,
                                 {{"none", Described(R"(<Cubemap size="4" encoding="none"/>)")},
                                  {"rgba8", Described(R"(<Cubemap size="2" encoding="rgba8"/>)", Rgba(6 * 2 * 2))}});
         }},
    };
    const auto found = s_Makers.find(target);
    return found != s_Makers.end() ? found->second() : Seeds{};
}

} // namespace Stage::Fuzz
