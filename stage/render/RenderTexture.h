#pragma once

#include "stage/math/Color.h"
#include "stage/render/Texture.h"

#include <vector>

namespace Stage
{

// An off-screen colour target. Its content is one uniform fill colour until a pixel operation (a blit
// or a per-pixel write) needs a buffer; reads give that colour everywhere until then.
class RenderTexture : public Texture
{
public:
    // Render textures are never stored in bundles.
    static constexpr bool MatchesType(AssetType) { return false; }

    RenderTexture(int width, int height, int depthBits = 24);

    AssetType Type() const override { return AssetType::None; }

    int Depth() const { return m_DepthBits; }
    bool Create();
    void Release();
    bool IsCreated() const { return m_Created; }

    // A pooled texture of that size, made when none is free; give it back with `ReleaseTemporary`.
    static AssetPtr<RenderTexture> GetTemporary(int width, int height, int depthBits = 0);
    static void ReleaseTemporary(const AssetPtr<RenderTexture>& texture);

    // The target that clears and pixel reads use; null is the screen.
    static AssetPtr<RenderTexture> Active();
    static void SetActive(AssetPtr<RenderTexture> texture);

    // Outside coordinates clamp to the edge.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);
    // True while the content is one colour (no per-pixel buffer).
    bool IsUniform() const { return m_Pixels.empty(); }
    Color FillColor() const { return m_Fill; }

protected:
    void OnReleasePayload() override { Release(); }
    void OnKilled() override;

private:
    int m_DepthBits = 24;
    bool m_Created = false;
    Color m_Fill = Color::Clear();
    std::vector<Color> m_Pixels;
};

} // namespace Stage
