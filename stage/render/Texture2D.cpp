/*
 * Stores, reads and replaces the pixels of a 2D texture in one row-major array. The array may be
 * empty while the size is not: reads then give clear pixels and warn once, and the first write
 * inside the texture allocates the array. Assign replaces size and pixels together, and LoadImage
 * goes through it once decoding succeeds. ReadPixels writes through SetPixel, so it shares its
 * clipping and allocation.
 */
#include "stage/render/Texture2D.h"

#include "stage/core/Console.h"
#include "stage/render/Graphics.h"
#include "stage/render/ImageCodec.h"
#include "stage/render/RenderTexture.h"

namespace Stage
{

Texture2D::Texture2D(int width, int height)
{
    // One negative side empties both, so (-1, 8) gives a 0 x 0 texture.
    if (width < 0 || height < 0)
    {
        width = 0;
        height = 0;
    }
    SetSize(width, height);
    // Widening before the multiplication keeps large sizes from overflowing int.
    m_Pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Color32{});
}

void Texture2D::WarnNoPixels() const
{
    if (!m_WarnedNoPixels)
    {
        // The flag is mutable because const reads set it; Assign clears it, so new contents can
        // warn again.
        m_WarnedNoPixels = true;
        Console::LogWarning("Texture \"" + Name() + "\" has no pixel data; it reads as transparent black");
    }
}

Color Texture2D::GetPixel(int x, int y) const
{
    // A texture without area is checked first: it has no edge to clamp to, and it returns clear
    // without a warning.
    if (Width() == 0 || Height() == 0)
    {
        return Color::Clear();
    }
    if (m_Pixels.empty())
    {
        WarnNoPixels();
        return Color::Clear();
    }
    // Outside coordinates clamp to the edge.
    x = x < 0 ? 0 : (x >= Width() ? Width() - 1 : x);
    y = y < 0 ? 0 : (y >= Height() ? Height() - 1 : y);
    // Row offset plus column: in a texture 4 wide, (1, 2) is index 2 * 4 + 1 = 9, and x = 7 has
    // been clamped to 3.
    return m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)]
        .ToColor();
}

void Texture2D::SetPixel(int x, int y, Color color)
{
    // Unlike GetPixel, outside coordinates are dropped, not clamped, so a write past the border
    // can't smear the edge.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
    {
        return;
    }
    if (m_Pixels.empty())
    {
        m_Pixels.assign(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()), Color32{});
    }
    m_Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) + static_cast<std::size_t>(x)] =
        Color32(color);
}

std::vector<Color32> Texture2D::GetPixels32() const
{
    if (m_Pixels.empty() && Width() > 0 && Height() > 0)
    {
        WarnNoPixels();
        // Callers still get Width * Height entries, so they can index the result as usual.
        return std::vector<Color32>(static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()));
    }
    return m_Pixels;
}

void Texture2D::SetPixels32(std::span<const Color32> pixels)
{
    if (pixels.size() != static_cast<std::size_t>(Width()) * static_cast<std::size_t>(Height()))
    {
        Console::LogError("Texture2D::SetPixels32: " + std::to_string(pixels.size()) + " pixels given for a " +
                          std::to_string(Width()) + " x " + std::to_string(Height()) + " texture");
        return;
    }
    m_Pixels.assign(pixels.begin(), pixels.end());
}

void Texture2D::ReadPixels(Rect area, int x, int y)
{
    // The local pointer keeps the target alive for the whole copy.
    const AssetPtr<RenderTexture> source = RenderTexture::Active();
    // The casts drop fractions toward zero: a width of 3.9 copies 3 columns.
    const int fromX = static_cast<int>(area.x);
    const int fromY = static_cast<int>(area.y);
    const int width = static_cast<int>(area.width);
    const int height = static_cast<int>(area.height);
    const Color screen = source == nullptr ? Graphics::ScreenColor() : Color{};
    for (int row = 0; row < height; ++row)
    {
        for (int column = 0; column < width; ++column)
        {
            const Color pixel = source != nullptr ? source->GetPixel(fromX + column, fromY + row) : screen;
            SetPixel(x + column, y + row, pixel);
        }
    }
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes)
{
    // Decoding into a local leaves this texture untouched when it fails.
    ImageCodec::Image image;
    std::string error;
    if (!ImageCodec::Decode(bytes, image, error))
    {
        return false;
    }
    Assign(image.Width, image.Height, std::move(image.Pixels));
    return true;
}

void Texture2D::Assign(int width, int height, std::vector<Color32> pixels)
{
    SetSize(width, height);
    m_Pixels = std::move(pixels);
    m_WarnedNoPixels = false;
}

} // namespace Stage
