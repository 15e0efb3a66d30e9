/*
 * Checks that LoadImage takes over the size and pixels of a good PNG, and that bytes it refuses
 * leave the texture as it was.
 */
#include "stage/render/ImageCodec.h"
#include "stage/render/Texture2D.h"
#include "testsupport/stage/WorldFixture.h"

using namespace Stage;

namespace
{
class TextureTest : public Testing::WorldFixture
{
};

std::vector<std::uint8_t> Png(int width, int height, Color32 fill)
{
    std::vector<Color32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    return ImageCodec::EncodePng(width, height, pixels);
}
} // namespace

TEST_F(TextureTest, LoadImageReplacesOrKeepsEverything)
{
    Texture2D texture(2, 2);
    EXPECT_EQ(texture.GetPixel(1, 1), Color::Clear());
    // Three pixels per row, so (x, y) is element y * 3 + x: (1, 0) is element 1, green, and (2, 1)
    // is element 5, {5, 6, 7, 8}.
    std::vector<Color32> pixels = {{255, 0, 0, 255},     {0, 255, 0, 255}, {0, 0, 255, 255},
                                   {255, 255, 255, 255}, {1, 2, 3, 4},     {5, 6, 7, 8}};
    // Rows go bottom first both ways.
    ASSERT_TRUE(texture.LoadImage(ImageCodec::EncodePng(3, 2, pixels)));
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_EQ(Color32(texture.GetPixel(1, 0)), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(Color32(texture.GetPixel(2, 1)), (Color32{5, 6, 7, 8}));

    std::vector<std::uint8_t> tooWide = Png(4096, 1, Color32{});
    // The width follows the 8-byte signature and the chunk's 4-byte length and 4-byte type, at
    // offsets 16 to 19. Changing the last byte turns 0x1000 into 0x1010.
    tooWide[16 + 3] = 0x10; // IHDR width (big-endian) 4096 -> 4112
    std::vector<std::uint8_t> truncated = Png(8, 8, Color32{9, 9, 9, 255});
    truncated.resize(truncated.size() / 2);
    const std::vector<std::vector<std::uint8_t>> refused = {
        {},        {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, tooWide,
        truncated, std::vector<std::uint8_t>(ImageCodec::MaxInputBytes + 1, 0),
    };
    for (const auto& bytes : refused)
    {
        EXPECT_FALSE(texture.LoadImage(bytes)) << bytes.size();
        // The loop reuses one texture, so each refusal must leave the first image intact.
        EXPECT_EQ(texture.Width(), 3);
        EXPECT_EQ(Color32(texture.GetPixel(2, 1)), (Color32{5, 6, 7, 8}));
    }
}
