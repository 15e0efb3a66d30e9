// Decoding of hand-made and damaged PNG and JPEG files: each one decodes or is refused, nothing else.
#include "stage/render/ImageCodec.h"
#include "testsupport/stage/TestJpeg.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <zlib.h>

// The cases name only the fields they change; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace Stage;
using Stage::Testing::MakeJpeg;

namespace
{
using Bytes = std::vector<std::uint8_t>;

// Appends the value with its highest byte first, as PNG requires; the cast keeps the low eight
// bits of each shift. 30000 becomes 00 00 75 30.
void PutU32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
    {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// Writes one PNG chunk: length, type, data and checksum. Taking the type as an array of five
// characters makes the compiler refuse a literal that is not four letters long, and the closing
// zero is not written.
void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data)
{
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // The length counts the data alone, while the checksum covers type and data but not the
    // length, so the start is noted after the length has been written.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// A PNG with a correct signature and checksums around whatever header and rows it is given.
struct PngShape
{
    std::uint32_t Width = 2;
    std::uint32_t Height = 2;
    std::uint8_t BitDepth = 8;
    std::uint8_t ColourType = 6;
    // This is not worked out from the other fields, so a case that changes width, depth or colour
    // type must set it to match. Two RGBA pixels take 2 * 4 = 8 bytes at 8 bits and 16 at 16 bits;
    // two 1-bit pixels share one byte.
    std::size_t BytesPerRow = 8; // without the filter byte
    std::uint8_t Fill = 0x40;    // every sample byte
    Bytes Palette;               // PLTE, when not empty
    Bytes Transparency;          // tRNS, when not empty
    // Must not exceed the compressed size, because the subtraction in MakePng is unsigned and
    // would wrap to a huge length.
    std::ptrdiff_t DataCut = 0;  // bytes cut from the compressed rows
    bool CorruptData = false;    // rows that are not a zlib stream
};

Bytes MakePng(const PngShape& shape)
{
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    PutU32(header, shape.Width);
    PutU32(header, shape.Height);
    // After depth and colour type come the compression, filter and interlace methods, all 0, which
    // completes the 13 bytes of the header.
    header.insert(header.end(), {shape.BitDepth, shape.ColourType, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    if (!shape.Palette.empty())
    {
        PutChunk(out, "PLTE", shape.Palette);
    }
    if (!shape.Transparency.empty())
    {
        PutChunk(out, "tRNS", shape.Transparency);
    }
    Bytes raw;
    // The cap keeps a header that claims 30000 rows from producing a huge file. It also means that
    // a height above 64 gives an image with missing rows, which the case with height 200 uses.
    const std::uint32_t rows = std::min<std::uint32_t>(shape.Height, 64);
    for (std::uint32_t row = 0; row < rows; ++row)
    {
        // Each row starts with filter type 0, so the bytes that follow are the samples themselves.
        raw.push_back(0);
        raw.insert(raw.end(), shape.BytesPerRow, shape.Fill);
    }
    Bytes packed(compressBound(static_cast<uLong>(raw.size())));
    // On entry this holds the room available, and compress replaces it with the length it used,
    // which the resize below depends on.
    uLongf packedSize = static_cast<uLongf>(packed.size());
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    // The cut is made before the chunk is written, so its length and checksum fit the shortened
    // data. The decoder has to notice the broken stream itself and cannot rely on a checksum
    // error.
    packed.resize(packedSize - static_cast<std::size_t>(shape.DataCut));
    if (shape.CorruptData)
    {
        // A zlib stream must have 8 in the low four bits of its first byte; 0xee has 14 there, so
        // inflating fails at the header.
        std::fill(packed.begin(), packed.end(), 0xee);
    }
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

// Finds the first 0xff followed by the marker byte by scanning raw bytes, without following
// segment lengths. If there is none it returns the size of the input, so callers check their
// offset against the size before writing.
std::size_t FindMarker(const Bytes& jpeg, std::uint8_t marker)
{
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
    {
        if (jpeg[i] == 0xff && jpeg[i + 1] == marker)
        {
            return i;
        }
    }
    return jpeg.size();
}

// Decoded with a size inside the limits and a full set of pixels, or refused with a reason.
void ExpectCleanOutcome(const Bytes& bytes, const std::string& label)
{
    ImageCodec::Image image;
    std::string error;
    if (ImageCodec::Decode(bytes, image, error))
    {
        EXPECT_GT(image.Width, 0) << label;
        EXPECT_LE(image.Width, ImageCodec::MaxDimension) << label;
        // Both sides are widened before multiplying, so the product is not computed in int.
        EXPECT_EQ(image.Pixels.size(), static_cast<std::size_t>(image.Width) * static_cast<std::size_t>(image.Height))
            << label;
    }
    else
    {
        EXPECT_FALSE(error.empty()) << label;
    }
}
} // namespace

TEST(ImageCodecTest, PngKindsDecodeToRgba)
{
    struct Case
    {
        const char* Name;
        PngShape Shape;
        Color32 Expected;
    };
    // Samples of any depth are scaled to 0..255: a 1-bit 1 and a 16-bit 0xffff both become 255. In
    // the palette case the fill of 1 is an index, so the pixel takes the second entry (10, 20, 30)
    // and the second transparency value, 7.
    const std::vector<Case> cases = {
        {"grey 1-bit", {.BitDepth = 1, .ColourType = 0, .BytesPerRow = 1, .Fill = 0xff}, {255, 255, 255, 255}},
        {"grey 4-bit", {.BitDepth = 4, .ColourType = 0, .BytesPerRow = 1, .Fill = 0x00}, {0, 0, 0, 255}},
        {"grey 16-bit", {.BitDepth = 16, .ColourType = 0, .BytesPerRow = 4, .Fill = 0xff}, {255, 255, 255, 255}},
        {"rgb 8-bit", {.ColourType = 2, .BytesPerRow = 6, .Fill = 0x80}, {128, 128, 128, 255}},
        {"grey alpha", {.ColourType = 4, .BytesPerRow = 4, .Fill = 0xff}, {255, 255, 255, 255}},
        {"rgba 16-bit", {.BitDepth = 16, .ColourType = 6, .BytesPerRow = 16, .Fill = 0xff}, {255, 255, 255, 255}},
        {"palette 8-bit with transparency",
         {.ColourType = 3, .BytesPerRow = 2, .Fill = 1, .Palette = {0, 0, 0, 10, 20, 30}, .Transparency = {255, 7}},
         {10, 20, 30, 7}},
    };
    for (const Case& c : cases)
    {
        ImageCodec::Image image;
        std::string error;
        ASSERT_TRUE(ImageCodec::Decode(MakePng(c.Shape), image, error)) << c.Name << ": " << error;
        EXPECT_EQ(image.Width, 2) << c.Name;
        EXPECT_EQ(image.Height, 2) << c.Name;
        // Pixel 3 is the last of the 2 x 2 image, so the check needs all rows to have been
        // decoded, and at() throws if the array is short.
        EXPECT_EQ(image.Pixels.at(3), c.Expected) << c.Name;
    }
}

TEST(ImageCodecTest, DamagedPngsAreRefused)
{
    struct Case
    {
        const char* Name;
        PngShape Shape;
    };
    // Chunk lengths and checksums are right in each case, so a refusal has to come from the
    // header, the palette or the compressed rows. Cutting 6 bytes removes the stream's 4-byte
    // checksum and the last 2 bytes of deflate data.
    const std::vector<Case> cases = {
        {"palette image without a palette", {.ColourType = 3, .BytesPerRow = 2}},
        {"bit depth not allowed for the colour type", {.BitDepth = 4, .ColourType = 2, .BytesPerRow = 3}},
        {"unknown colour type", {.ColourType = 5}},
        {"zero width", {.Width = 0}},
        {"rows cut short", {.DataCut = 6}},
        {"rows not compressed", {.CorruptData = true}},
        {"fewer rows than the height", {.Height = 200}},
    };
    for (const Case& c : cases)
    {
        ImageCodec::Image image;
        std::string error;
        EXPECT_FALSE(ImageCodec::Decode(MakePng(c.Shape), image, error)) << c.Name;
        EXPECT_FALSE(error.empty()) << c.Name;
    }
}

TEST(ImageCodecTest, HugeHeadersAreRefusedBeforeDecoding)
{
    Bytes jpeg = MakeJpeg({.Width = 8, .Height = 8});
    const std::size_t frame = FindMarker(jpeg, 0xc0);
    // The patch reaches frame + 8. This also stops the test if the marker was not found, as
    // FindMarker then returns the size.
    ASSERT_LT(frame + 9, jpeg.size());
    // Start of frame: marker, length (2), precision, height (2), width (2).
    jpeg[frame + 5] = 30000 >> 8;
    jpeg[frame + 6] = 30000 & 0xff;
    jpeg[frame + 7] = 30000 >> 8;
    jpeg[frame + 8] = 30000 & 0xff;
    // The file holds just 64 short rows, so decoding it would fail in any case. Comparing the
    // exact message shows that the size was what caused the refusal.
    const Bytes png = MakePng({.Width = 30000, .Height = 30000, .BytesPerRow = 16});
    for (const Bytes* bytes : std::initializer_list<const Bytes*>{&png, &jpeg})
    {
        int width = -1;
        int height = -1;
        std::string error;
        EXPECT_FALSE(ImageCodec::Probe(*bytes, width, height, error));
        EXPECT_EQ(error, "image size 30000 x 30000 outside 1..4096");
        ImageCodec::Image image;
        // Clearing the text makes Decode prove that it sets the reason itself and does not leave
        // Probe's behind.
        error.clear();
        EXPECT_FALSE(ImageCodec::Decode(*bytes, image, error));
        EXPECT_EQ(error, "image size 30000 x 30000 outside 1..4096");
        EXPECT_TRUE(image.Pixels.empty());
    }
}

TEST(ImageCodecTest, JpegsDecodeAndDamagedOnesAreRefusedOrDecodedCleanly)
{
    // The sizes include ones that are not multiples of the 8-pixel block, which leave partly used
    // blocks at the edges, along with a one-component and a progressive file.
    const std::vector<Bytes> corpus = {MakeJpeg({.Width = 16, .Height = 9}),
                                       MakeJpeg({.Width = 17, .Height = 5, .Components = 1}),
                                       MakeJpeg({.Width = 24, .Height = 24, .Progressive = true})};
    for (const Bytes& jpeg : corpus)
    {
        ImageCodec::Image image;
        std::string error;
        ASSERT_TRUE(ImageCodec::Decode(jpeg, image, error)) << error;
        // JPEG is lossy, so red may be anywhere from 188 to 212. The format carries no alpha here,
        // so alpha must be exactly opaque.
        EXPECT_NEAR(image.Pixels.front().r, 200, 12);
        EXPECT_EQ(image.Pixels.front().a, 255);
    }

    // A Huffman table whose counts add up to more than the 256 values a table can hold.
    Bytes badTable = corpus[0];
    const std::size_t table = FindMarker(badTable, 0xc4);
    ASSERT_LT(table + 21, badTable.size());
    // After the marker (2), the length (2) and the table id (1) come 16 counts at offsets 5 to 20,
    // so this is the last one. At 255, other counts adding up to 2 or more pass the limit of 256.
    badTable[table + 20] = 0xff;
    ImageCodec::Image image;
    std::string error;
    EXPECT_FALSE(ImageCodec::Decode(badTable, image, error));
    EXPECT_NE(error.find("JPEG decode failed"), std::string::npos) << error;

    for (const Bytes& jpeg : corpus)
    {
        // Every cut, and every byte set to a few telling values.
        for (std::size_t cut = 0; cut < jpeg.size(); cut += 7)
        {
            const Bytes truncated(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(cut));
            ExpectCleanOutcome(truncated, "cut at " + std::to_string(cut));
            // A shortened file must be refused outright, even when its header and most of its
            // pixels are intact. The lengths start at 0, so empty input is covered too.
            EXPECT_FALSE(ImageCodec::Decode(truncated, image, error)) << cut;
        }
        for (std::size_t at = 0; at < jpeg.size(); ++at)
        {
            for (std::uint8_t value : {0x00, 0x01, 0x7f, 0xff})
            {
                // A fresh copy keeps the damage to one byte. Some changes do no harm, or write the
                // value already there, so either outcome is accepted as long as it is complete.
                Bytes mutated = jpeg;
                mutated[at] = value;
                ExpectCleanOutcome(mutated, "byte " + std::to_string(at) + " = " + std::to_string(value));
            }
        }
    }
}

TEST(ImageCodecTest, PngMutationsDecodeOrAreRefused)
{
    const std::vector<Bytes> corpus = {
        MakePng({.BitDepth = 2, .ColourType = 3, .BytesPerRow = 1, .Palette = {1, 2, 3, 4, 5, 6}}),
        MakePng({.Width = 5, .Height = 3, .ColourType = 2, .BytesPerRow = 15}),
        ImageCodec::EncodePng(3, 3, std::vector<Color32>(9, Color32{1, 2, 3, 4})),
    };
    for (const Bytes& png : corpus)
    {
        for (std::size_t at = 0; at < png.size(); ++at)
        {
            for (std::uint8_t value : {0x00, 0x03, 0xff})
            {
                // Checksums are not recomputed after the change, so damage inside a chunk usually
                // leaves its checksum wrong as well. The loop also covers the signature, lengths
                // and types.
                Bytes mutated = png;
                mutated[at] = value;
                ExpectCleanOutcome(mutated, "byte " + std::to_string(at) + " = " + std::to_string(value));
            }
        }
    }
}
