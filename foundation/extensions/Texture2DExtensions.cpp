#include "foundation/extensions/Texture2DExtensions.h"

#include "stage/render/Graphics.h"
#include "stage/render/RenderTexture.h"
#include "stage/render/Texture2D.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Brannock::Engine::Utilities::Extensions
{
Stage::Vector3 Texture2DExtensions::DiffTo(Stage::Color srcColor, Stage::Color dstColor)
{
    return {dstColor.r - srcColor.r, dstColor.g - srcColor.g, dstColor.b - srcColor.b};
}

bool Texture2DExtensions::IsCloseTo(Stage::Color srcColor, Stage::Color dstColor, float threshold)
{
    const Stage::Vector3 d = DiffTo(srcColor, dstColor);
    return d.x * d.x + d.y * d.y + d.z * d.z <= threshold * threshold;
}

Stage::Vector3Int Texture2DExtensions::DiffTo32(Stage::Color32 srcColor, Stage::Color32 dstColor)
{
    return {dstColor.r - srcColor.r, dstColor.g - srcColor.g, dstColor.b - srcColor.b};
}

bool Texture2DExtensions::IsCloseTo32(Stage::Color32 srcColor, Stage::Color32 dstColor, int threshold)
{
    const Stage::Vector3Int d = DiffTo32(srcColor, dstColor);
    return d.x * d.x + d.y * d.y + d.z * d.z <= threshold * threshold;
}

Stage::AssetPtr<Stage::Texture2D> Texture2DExtensions::ReplaceColor(const Stage::Texture2D& texture,
                                                                    Stage::Color fromColor, Stage::Color toColor,
                                                                    float threshold)
{
    auto out = std::make_shared<Stage::Texture2D>(texture.Width(), texture.Height());
    for (int y = 0; y < texture.Height(); ++y)
    {
        for (int x = 0; x < texture.Width(); ++x)
        {
            Stage::Color pixel = texture.GetPixel(x, y);
            if (IsCloseTo(fromColor, pixel, threshold))
            {
                pixel = Stage::Color(toColor.r + (pixel.r - fromColor.r), toColor.g + (pixel.g - fromColor.g),
                                     toColor.b + (pixel.b - fromColor.b), toColor.a);
            }
            out->SetPixel(x, y, pixel);
        }
    }
    out->Apply();
    return out;
}

Stage::AssetPtr<Stage::Texture2D> Texture2DExtensions::ReplaceColor32(const Stage::Texture2D& texture,
                                                                      Stage::Color32 fromColor, Stage::Color32 toColor,
                                                                      float threshold)
{
    const int t = static_cast<int>(threshold * 255.0f);
    const auto channel = [](int to, int pixel, int from)
    { return static_cast<std::uint8_t>(std::clamp(to + (pixel - from), 0, 255)); };
    std::vector<Stage::Color32> pixels = texture.GetPixels32();
    for (Stage::Color32& pixel : pixels)
    {
        if (IsCloseTo32(fromColor, pixel, t))
        {
            pixel = Stage::Color32(channel(toColor.r, pixel.r, fromColor.r), channel(toColor.g, pixel.g, fromColor.g),
                                   channel(toColor.b, pixel.b, fromColor.b), toColor.a);
        }
    }
    auto out = std::make_shared<Stage::Texture2D>(texture.Width(), texture.Height());
    out->SetPixels32(pixels);
    out->Apply();
    return out;
}

Stage::AssetPtr<Stage::Texture2D> Texture2DExtensions::Duplicate(const Stage::AssetPtr<Stage::Texture2D>& source)
{
    const int width = source->Width();
    const int height = source->Height();
    const Stage::AssetPtr<Stage::RenderTexture> target = Stage::RenderTexture::GetTemporary(width, height, 0);
    Stage::Graphics::Blit(source, target);
    const Stage::AssetPtr<Stage::RenderTexture> previous = Stage::RenderTexture::Active();
    Stage::RenderTexture::SetActive(target);
    auto copy = std::make_shared<Stage::Texture2D>(width, height);
    copy->ReadPixels(Stage::Rect(0, 0, static_cast<float>(target->Width()), static_cast<float>(target->Height())), 0,
                     0);
    copy->Apply();
    Stage::RenderTexture::SetActive(previous);
    Stage::RenderTexture::ReleaseTemporary(target);
    return copy;
}
} // namespace Brannock::Engine::Utilities::Extensions
