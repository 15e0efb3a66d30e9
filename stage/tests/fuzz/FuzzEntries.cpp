/*
 * Feeds arbitrary bytes to the bundle reader, the image decoder and the asset loaders and checks
 * what must hold whatever the input is. The asset entries go through ReadAsset, which wraps the
 * bytes as one payload in a well-formed bundle, so that the damage sits in the payload and not in
 * the container. BundleContainer takes the bytes as the container itself, and ImageDecode skips
 * bundles altogether. MadeSeeds supplies starting inputs by target name, from the packed test data
 * and from hand-built cases at the edges of the limits.
 */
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
using Testing::Fuzz::Seed;
using Testing::Fuzz::Seeds;
using Testing::Fuzz::View;
using Bytes = std::vector<std::uint8_t>;

// The readable test data packed as the build packs it.
Bytes Packed(const char* folder, bool deflate)
{
    // The folder is looked up under tests/data in the source tree, so the seeds need that tree at
    // run time.
    BundlePacker::Options options;
    options.Deflate = deflate;
    return BundlePacker::Pack(std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "tests" / "data" / folder, options).Bytes;
}

// The render test assets (textures, meshes, materials, clips, a template), which fuzzed entries may name.
const std::vector<std::pair<BundleEntry, Bytes>>& Companions()
{
    // Packed once, on the first call, and then reused: ReadAsset needs these entries for each
    // input, and packing the folder every time would be slow.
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

// Shared by the writer and the loader in ReadAsset, which must agree on the path.
constexpr std::string_view InputPath = "Fuzz/Input";

// The input as the stored payload of an entry of the type, loaded with its sub-assets.
int ReadAsset(AssetType type, const std::uint8_t* data, std::size_t size)
{
    // Held in a local so that it lives until the asset has been loaded and the bundle unloaded.
    const auto input = FuzzWorld::Instance().Input();
    BundleWriter writer("fuzz");
    // Added so that a fuzzed prefab or material which names one of these assets can find it, and
    // the input gets past its references.
    for (const auto& [entry, payload] : Companions())
    {
        writer.AddEntry(entry.Path, entry.Type, payload);
    }
    // The bytes go in unchanged, while the writer builds a correct table around them. That is why
    // the bundle must open whatever the payload holds.
    writer.AddEntry(std::string(InputPath), type, Bytes(data, data + size));
    const std::shared_ptr<Bundle> bundle = Bundle::LoadFromMemory(writer.Build());
    Check(bundle != nullptr, "a written bundle opens");
    // An input that is refused may give an empty list; what is ruled out is a null entry in it.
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
        // Packed without deflate; the seeds take the payload as ReadPayload returns it.
        const Bytes file = Packed(folder, false);
        for (const BundleEntry& entry : BundleReader::ReadTable(file).Entries)
        {
            if (entry.Type == type)
            {
                std::string name = entry.Path;
                // Turns an entry path such as "Fonts/Main.font" into "Fonts_Main.font", so a seed
                // name has no slashes.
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

// Pixels come row by row. The casts wrap at 256, so for x = 7 the red value is 280 - 256 = 24, and
// images wider than a few pixels repeat the ramp.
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

// The samples come from a formula that wraps at 256, so the same arguments describe the same
// picture each time. Index 40 in row 0 gives 280 - 256 = 24.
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
    constexpr int Max = ImageCodec::MaxDimension;
    // A small image followed by filler, one byte past the input limit.
    Bytes tooLarge = Png(1, 1);
    // The image at the front is complete, so the length of the input is the one thing that goes
    // past a limit.
    tooLarge.resize(ImageCodec::MaxInputBytes + 1, 0);
    return {{"png_1x1", Png(1, 1)},
            {"png_5x3", Png(5, 3)},
            {"jpeg_grey_8x8", Jpeg(8, 8, 1, false)},
            {"jpeg_colour_9x7", Jpeg(9, 7, 3, false)},
            {"jpeg_progressive_16x16", Jpeg(16, 16, 3, true)},
            // Sizes at the dimension limit and one past it, each way.
            {"png_wide_at_limit", Png(Max, 1)},
            {"png_wide_past_limit", Png(Max + 1, 1)},
            {"png_tall_at_limit", Png(1, Max)},
            {"png_tall_past_limit", Png(1, Max + 1)},
            {"jpeg_wide_at_limit", Jpeg(Max, 8, 1, false)},
            {"jpeg_wide_past_limit", Jpeg(Max + 1, 8, 1, false)},
            {"jpeg_tall_past_limit", Jpeg(8, Max + 1, 1, true)},
            {"png_past_input_limit", std::move(tooLarge)}};
}

// One entry of a container written field by field, so its claims may be any value.
struct RawEntry
{
    std::string Path;
    AssetType Type = AssetType::TextAsset;
    std::uint8_t Flags = 0;
    Bytes Stored;
    // Written to the table as given and never compared with Stored, so an entry can claim a size
    // it does not have.
    std::uint64_t RawSize = 0;
    std::uint32_t Crc = 0;
};

// Writes the lowest byte first: 0x0102 in two bytes becomes 02 01. Bits above the given size are
// dropped without notice, and the size may not exceed 8, as the shift would then reach the width
// of the value.
void PutLe(Bytes& bytes, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
    {
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A container of the entries in the layout of BundleFormat, claiming `count` entries.
Bytes RawBundle(const std::vector<RawEntry>& entries, std::uint32_t count)
{
    // Worked out before the table is written, because the entries must already hold payload
    // offsets that lie behind it. The 2 stands for the zero field that opens the table.
    std::size_t tableSize = 2;
    for (const RawEntry& entry : entries)
    {
        tableSize += entry.Path.size() + BundleFormat::FixedEntrySize;
    }
    // Rounds up to the next multiple of the alignment and leaves exact multiples alone. With an
    // alignment of 16, 33 becomes 48 / 16 * 16 = 48 and 32 stays 32.
    const auto align = [](std::size_t at) {
        return (at + BundleFormat::PayloadAlignment - 1) / BundleFormat::PayloadAlignment *
               BundleFormat::PayloadAlignment;
    };
    Bytes table;
    PutLe(table, 0, 2);
    std::size_t at = align(BundleFormat::HeaderSize + tableSize);
    std::vector<std::size_t> offsets;
    for (const RawEntry& entry : entries)
    {
        // Beside the path, the fields of an entry take 2 + 1 + 1 + 2 + 8 + 8 + 8 + 4 = 34 bytes.
        // FixedEntrySize has to match that sum, or the offsets computed above would be off.
        PutLe(table, entry.Path.size(), 2);
        table.insert(table.end(), entry.Path.begin(), entry.Path.end());
        PutLe(table, static_cast<std::uint8_t>(entry.Type), 1);
        PutLe(table, entry.Flags, 1);
        PutLe(table, 0, 2);
        PutLe(table, at, 8);
        PutLe(table, entry.Stored.size(), 8);
        PutLe(table, entry.RawSize, 8);
        PutLe(table, entry.Crc, 4);
        // Remembered for the second pass, which places each payload exactly where its table entry
        // says it is.
        offsets.push_back(at);
        at = align(at + entry.Stored.size());
    }
    Bytes file(BundleFormat::Magic, BundleFormat::Magic + 4);
    PutLe(file, BundleFormat::Version, 2);
    PutLe(file, 0, 2);
    // The claimed count stands in the header, outside the bytes covered by the table's checksum. A
    // false count therefore leaves the checksum right, and the reader has to judge the count
    // itself.
    PutLe(file, count, 4);
    PutLe(file, table.size(), 4);
    PutLe(file, BundleFormat::HeaderSize, 8);
    // Taken after the table is complete, since any later change to it would break the checksum.
    PutLe(file, BundleFormat::Crc32(table), 4);
    PutLe(file, 0, 4);
    file.insert(file.end(), table.begin(), table.end());
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // Fills the gap before the payload with zeros. Offsets rise and are rounded up, so this
        // lengthens the file and never cuts off bytes already written.
        file.resize(offsets[i], 0);
        file.insert(file.end(), entries[i].Stored.begin(), entries[i].Stored.end());
    }
    return file;
}

// The honest form, which claims as many entries as it holds.
Bytes RawBundle(const std::vector<RawEntry>& entries)
{
    return RawBundle(entries, static_cast<std::uint32_t>(entries.size()));
}

// Size and checksum are true here, so a seed built from it tests the path or the entry count and
// nothing else.
RawEntry TextEntry(std::string path, std::string_view text)
{
    const Bytes bytes(text.begin(), text.end());
    return {std::move(path), AssetType::TextAsset, 0, bytes, bytes.size(), BundleFormat::Crc32(bytes)};
}

// A text entry stored deflated (as the writer deflates it) that claims `rawSize` bytes.
RawEntry DeflatedEntry(std::string path, std::uint64_t rawSize)
{
    // A run of one repeated character shrinks well, which gives the writer good reason to store it
    // deflated.
    const std::string text(4096, 'z');
    BundleWriter writer;
    writer.SetDeflate(true);
    writer.AddText("t", text);
    const Bytes file = writer.Build();
    const BundleEntry written = BundleReader::ReadTable(file).Entries.at(0);
    // Fails at once if the writer stored the text plainly, because the flag set below would then
    // be false.
    Check((written.Flags & BundleFormat::EntryDeflated) != 0, "a seed entry is deflated");
    // Cuts the deflated bytes out of the finished file by the offset and stored size in its table.
    // The checksum is taken over as well, so with a rawSize of 4096 the entry is entirely true.
    const auto from = file.begin() + static_cast<std::ptrdiff_t>(written.Offset);
    return {std::move(path),
            AssetType::TextAsset,
            BundleFormat::EntryDeflated,
            Bytes(from, from + static_cast<std::ptrdiff_t>(written.StoredSize)),
            rawSize,
            written.Crc};
}

// Containers that claim the limits of the format, at each limit and one past it: the entry count, the
// path length and the raw size of a payload.
Seeds BundleLimitSeeds()
{
    // The second path in path_at_limit drops four characters and gains the four of "Dir/". It has
    // the same full length but is a different path, so the two entries do not clash.
    const std::string longest(BundleFormat::MaxPathLength, 'p');
    return {
        {"count_at_limit", RawBundle({TextEntry("a.txt", "a")}, BundleFormat::MaxEntries)},
        {"count_past_limit", RawBundle({TextEntry("a.txt", "a")}, BundleFormat::MaxEntries + 1)},
        {"path_at_limit", RawBundle({TextEntry(longest, "p"), TextEntry("Dir/" + longest.substr(4), "q")})},
        {"path_past_limit", RawBundle({TextEntry(longest + "p", "p")})},
        {"raw_size_as_stored", RawBundle({DeflatedEntry("z.txt", 4096)})},
        {"raw_size_at_limit", RawBundle({DeflatedEntry("z.txt", BundleFormat::MaxRawSize)})},
        {"raw_size_past_limit", RawBundle({DeflatedEntry("z.txt", BundleFormat::MaxRawSize + 1)})},
    };
}

Seeds BundleSeeds()
{
    BundleWriter small("small");
    small.AddText("Config/SafeArea.txt", "0,0,0,0");
    small.AddDescribed("Fonts/Main.font", AssetType::Font, "<Font advance=\"0.5\"/>");
    Seeds seeds{{"basic", Packed("basic", false)},
                {"basic_deflated", Packed("basic", true)},
                {"render_deflated", Packed("render", true)},
                {"small", small.Build()}};
    // The returned list lives until the loop ends, so its seeds can be moved out one by one.
    for (Seed& seed : BundleLimitSeeds())
    {
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

// Four bytes for each pixel, from a pattern that wraps at 256: byte 9 is 279 - 256 = 23. Sound
// seeds use it as plain sample data too.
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

// Reads the input twice, once with BundleReader and once with Bundle, and requires both to agree
// on whether it is a container. A BundleError is a proper answer to bad input, whereas any other
// exception leaves the function.
int BundleContainer(const std::uint8_t* data, std::size_t size)
{
    const auto input = FuzzWorld::Instance().Input();
    const std::span<const std::uint8_t> file = View(data, size);
    bool tableReads = false;
    try
    {
        const BundleTable table = BundleReader::ReadTable(file);
        // Set before the payloads are read, because a damaged payload must not count as a table
        // that failed to read.
        tableReads = true;
        for (const BundleEntry& entry : table.Entries)
        {
            Check(BundleFormat::IsValidPath(entry.Path), "a listed path is valid", entry.Path);
            Check(IsStoredAssetType(static_cast<std::uint8_t>(entry.Type)), "a listed type is stored", entry.Path);
            // The inner try limits a bad payload to its own entry, so the entries after it are
            // still checked.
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
    // Works on its own copy of the input, apart from the view used above.
    const std::shared_ptr<Bundle> bundle = Bundle::LoadFromMemory(Bytes(data, data + size));
    Check((bundle != nullptr) == tableReads, "a bundle opens exactly when its table reads");
    if (bundle)
    {
        (void)bundle->GetAllAssetNames();
        // Runs even when some payloads were refused above: a bundle with a good table opens, and
        // loading from it must cope with the bad entries.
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
    // Probed before decoding so that the two can be compared. The rule goes one way: what decodes
    // must probe, but an image may probe and still be refused by the decoder.
    const bool probed = ImageCodec::Probe(bytes, width, height, probeError);
    ImageCodec::Image image;
    std::string error;
    if (!ImageCodec::Decode(bytes, image, error))
    {
        // Refusing an input is a normal result here, provided the caller gets a reason.
        Check(!error.empty(), "a refused image says why");
        return 0;
    }
    Check(probed, "an image that decodes probes", probeError);
    Check(image.Width == width && image.Height == height, "decode and probe agree on the size");
    Check(image.Width > 0 && image.Height > 0 && image.Width <= ImageCodec::MaxDimension &&
              image.Height <= ImageCodec::MaxDimension,
          "a decoded size is within the limits");
    // The sides are widened before they are multiplied, so the product is not computed in int.
    Check(image.Pixels.size() == static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height),
          "a decoded image has one pixel per point");
    return 0;
}

// This entry and the eight after it differ in the asset type alone; the work and the checks are in
// ReadAsset.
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

// Finds the maker by name and runs it on each call. The table holds functions and not finished
// seeds, so asking for one target does not build the large inputs of another.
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
                 // Opens all the objects before closing any, so they nest: two levels give an
                 // object inside an object, not two side by side.
                 return Described("<Prefab>" + Testing::Fuzz::Repeated("<Object name=\"o\">", levels) +
                                  Testing::Fuzz::Repeated("</Object>", levels) + "</Prefab>");
             };
             return PayloadSeeds(AssetType::Prefab,
                                 {{"at_limit", chain(256)}, {"past_limit", chain(257)}, {"past_limit_2", chain(258)}});
         }},
        {"texture",
         []
         {
             // Descriptor and data agree in size for the image seeds, so the ones past a limit are
             // wrong in their size and not in their form. The "none" cases carry no pixels, which
             // lets them claim huge sizes in a few bytes.
             return PayloadSeeds(
                 AssetType::Texture2D,
                 {{"png", Described(BundleBuilder::TextureDescriptor(5, 3, "png", {}), Png(5, 3))},
                  {"jpeg", Described(BundleBuilder::TextureDescriptor(8, 8, "jpeg", {{"All", {0, 0, 8, 8}}}),
                                     Jpeg(8, 8, 3, false))},
                  {"rgba8", Described(BundleBuilder::TextureDescriptor(2, 2, "rgba8", {}), Rgba(4))},
                  // The described size at its limit (16,384) and one past it; the pixels at the image limit.
                  {"none_at_limit", Described(BundleBuilder::TextureDescriptor(16384, 16384, "none", {}))},
                  {"none_past_limit", Described(BundleBuilder::TextureDescriptor(16385, 1, "none", {}))},
                  {"png_at_limit", Described(BundleBuilder::TextureDescriptor(4096, 1, "png", {}), Png(4096, 1))},
                  {"png_past_limit", Described(BundleBuilder::TextureDescriptor(4097, 1, "png", {}), Png(4097, 1))}});
         }},
        {"mesh", [] { return PayloadSeeds(AssetType::Mesh); }},
        {"shader", [] { return PayloadSeeds(AssetType::Shader); }},
        {"material", [] { return PayloadSeeds(AssetType::Material); }},
        {"animation_clip", [] { return PayloadSeeds(AssetType::AnimationClip); }},
        {"audio_clip",
         []
         {
             // The data lengths fit the descriptors: 3 frames of 2 channels at 2 bytes make 12,
             // the size of Rgba(3), and 4 frames of one channel at 1 byte make the 4 bytes listed.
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
             // The second seed leaves out both attributes, so the loader meets a font element with
             // nothing set.
             return PayloadSeeds(AssetType::Font, {{"metrics", Described(R"(<Font advance="0.5" lineHeight="1.2"/>)")},
                                                   {"defaults", Described("<Font/>")}});
         }},
        {"cubemap",
         []
         {
             // Six faces of 2 by 2 pixels make 24 pixels, or 96 bytes at four bytes each.
             return PayloadSeeds(AssetType::Cubemap,
                                 {{"none", Described(R"(<Cubemap size="4" encoding="none"/>)")},
                                  {"rgba8", Described(R"(<Cubemap size="2" encoding="rgba8"/>)", Rgba(6 * 2 * 2))}});
         }},
    };
    const auto found = s_Makers.find(target);
    // An unknown name gives an empty list and not an error, so a misspelt target runs without made
    // seeds.
    return found != s_Makers.end() ? found->second() : Seeds{};
}

} // namespace Stage::Fuzz
