#pragma once

#include "stage/math/Color32.h"
#include "stage/render/Texture.h"

#include <vector>

namespace Stage
{

// Six square faces (+X, -X, +Y, -Y, +Z, -Z); pixels are optional.
class Cubemap : public Texture
{
public:
    static constexpr AssetType StaticType = AssetType::Cubemap;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }
    static constexpr int FaceCount = 6;

    Cubemap() = default;
    explicit Cubemap(int size);

    AssetType Type() const override { return StaticType; }

    int FaceSize() const { return Width(); }
    bool HasPixelData() const { return !m_Pixels.empty(); }
    // (0, 0, 0, 0) without pixels or outside the face.
    Color GetPixel(int face, int x, int y) const;
    void SetPixel(int face, int x, int y, Color color);

    // For readers: the size and, optionally, the faces' pixels one after the other (bottom row first).
    void Assign(int size, std::vector<Color32> pixels);

protected:
    void OnReleasePayload() override { std::vector<Color32>().swap(m_Pixels); }

private:
    std::vector<Color32> m_Pixels;
};

} // namespace Stage
