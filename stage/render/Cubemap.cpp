/*
 * Keeps the six faces of a cube texture in one flat vector, face after face and row after row. The
 * vector stays empty until Assign supplies pixels or SetPixel first writes inside a face, and
 * GetPixel answers with the clear colour until then.
 */
#include "stage/render/Cubemap.h"

namespace Stage
{

Cubemap::Cubemap(int size)
{
    SetSize(size < 0 ? 0 : size, size < 0 ? 0 : size);
}

Color Cubemap::GetPixel(int face, int x, int y) const
{
    const int size = FaceSize();
    if (m_Pixels.empty() || face < 0 || face >= FaceCount || x < 0 || y < 0 || x >= size || y >= size)
    {
        return Color::Clear();
    }
    const auto s = static_cast<std::size_t>(size);
    return m_Pixels[static_cast<std::size_t>(face) * s * s + static_cast<std::size_t>(y) * s +
                    static_cast<std::size_t>(x)]
        .ToColor();
}

void Cubemap::SetPixel(int face, int x, int y, Color color)
{
    const int size = FaceSize();
    if (face < 0 || face >= FaceCount || x < 0 || y < 0 || x >= size || y >= size)
    {
        return;
    }
    const auto s = static_cast<std::size_t>(size);
    if (m_Pixels.empty())
    {
        m_Pixels.assign(FaceCount * s * s, Color32{});
    }
    // For size 4, face 2, x 1, y 3 the index is 2 * 16 + 3 * 4 + 1 = 45.
    m_Pixels[static_cast<std::size_t>(face) * s * s + static_cast<std::size_t>(y) * s + static_cast<std::size_t>(x)] =
        Color32(color);
}

void Cubemap::Assign(int size, std::vector<Color32> pixels)
{
    SetSize(size, size);
    m_Pixels = std::move(pixels);
}

} // namespace Stage
