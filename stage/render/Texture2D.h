#pragma once

#include "stage/math/Color32.h"
#include "stage/math/Rect.h"
#include "stage/render/Texture.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Stage
{

// A 2D texture. Pixels are kept row by row from the bottom row up (origin bottom-left).
// A texture read from a bundle without pixel data has its size but reads as (0, 0, 0, 0), with one
// warning the first time.
class Texture2D : public Texture
{
public:
    static constexpr AssetType StaticType = AssetType::Texture2D;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }

    Texture2D() = default;
    // Filled with (0, 0, 0, 0).
    Texture2D(int width, int height);

    AssetType Type() const override { return StaticType; }

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    std::vector<Color32> GetPixels32() const;
    // Needs exactly Width * Height pixels; otherwise ignored with an error line.
    void SetPixels32(std::span<const Color32> pixels);
    void Apply() { ++m_ApplyCount; }
    int ApplyCount() const { return m_ApplyCount; }
    bool IsReadable() const { return m_Readable; }
    void SetReadable(bool readable) { m_Readable = readable; }
    // False when the texture has a size but no pixels (a descriptor-only texture or a released payload).
    bool HasPixelData() const { return !m_Pixels.empty() || Width() == 0 || Height() == 0; }

    // Copies the pixels of `area` of the active target (`RenderTexture::Active()`, or the screen's
    // uniform colour when null) into this texture with its lower-left corner at (x, y). Pixels outside
    // this texture are skipped.
    void ReadPixels(Rect area, int x, int y);

    // Decodes PNG or JPEG; on success replaces size and pixels, on failure changes nothing.
    bool LoadImage(std::span<const std::uint8_t> bytes);

    // For readers: size with pixels (bottom row first, Width * Height of them) or without (empty).
    void Assign(int width, int height, std::vector<Color32> pixels);

protected:
    void OnReleasePayload() override { std::vector<Color32>().swap(m_Pixels); }

private:
    void WarnNoPixels() const;

    std::vector<Color32> m_Pixels;
    int m_ApplyCount = 0;
    bool m_Readable = true;
    mutable bool m_WarnedNoPixels = false;
};

} // namespace Stage
