/*
 * Carries out clears and copies on the CPU. Clears go to the active render texture, or to a single
 * remembered colour that stands for the screen; both that colour and the clear counter live in the
 * shared RenderState. Blit samples its source pixel by pixel, with a shortcut for sources of one
 * colour.
 */
#include "stage/render/Graphics.h"

#include "stage/render/RenderTexture.h"
#include "stage/render/Texture2D.h"
#include "stage/render/detail/RenderState.h"

namespace Stage
{

namespace
{
// Shrinking width 4 to 2 reads columns 1 and 3 (0.5 * 4 / 2 = 1, 1.5 * 4 / 2 = 3); growing 2 to 4
// reads 0, 0, 1, 1.
Color SampleNearest(const Texture& source, int x, int y, int width, int height)
{
    // The source pixel whose centre is nearest to the destination pixel's centre.
    const int sx = static_cast<int>((static_cast<float>(x) + 0.5f) * static_cast<float>(source.Width()) /
                                    static_cast<float>(width));
    const int sy = static_cast<int>((static_cast<float>(y) + 0.5f) * static_cast<float>(source.Height()) /
                                    static_cast<float>(height));
    if (const auto* render = dynamic_cast<const RenderTexture*>(&source))
    {
        return render->GetPixel(sx, sy);
    }
    if (const auto* plain = dynamic_cast<const Texture2D*>(&source))
    {
        return plain->GetPixel(sx, sy);
    }
    // Other texture kinds, such as a Cubemap, read as clear.
    return Color::Clear();
}
} // namespace

void Graphics::ClearActive(bool clearDepth, bool clearColor, Color color)
{
    (void)clearDepth;
    auto& state = detail::RenderState::Current();
    // Counted before the flags are looked at, so a call that clears nothing still adds one.
    ++state.ClearCount;
    if (!clearColor)
    {
        return;
    }
    if (state.Active != nullptr)
    {
        state.Active->Fill(color);
    }
    else
    {
        state.ScreenColor = color;
    }
}

void Graphics::Blit(const AssetPtr<Texture>& source, const AssetPtr<RenderTexture>& destination)
{
    if (source == nullptr || source->Width() == 0 || source->Height() == 0)
    {
        return;
    }
    if (destination == nullptr)
    {
        // A 1 x 1 destination puts the sample in the middle: width 5 gives 0.5 * 5 = 2.5, column
        // 2.
        detail::RenderState::Current().ScreenColor = SampleNearest(*source, 0, 0, 1, 1);
        return;
    }
    const int width = destination->Width();
    const int height = destination->Height();
    if (width == 0 || height == 0)
    {
        return;
    }
    // A uniform source looks the same at any size, so one Fill replaces the per-pixel copy.
    if (const auto* render = dynamic_cast<const RenderTexture*>(source.get()); render != nullptr && render->IsUniform())
    {
        destination->Fill(render->FillColor());
        return;
    }
    // Read everything first: the source may be the destination.
    std::vector<Color> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                SampleNearest(*source, x, y, width, height);
        }
    }
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            destination->SetPixel(
                x, y,
                pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]);
        }
    }
}

Color Graphics::ScreenColor()
{
    return detail::RenderState::Current().ScreenColor;
}

int Graphics::ClearCount()
{
    return detail::RenderState::Current().ClearCount;
}

} // namespace Stage
