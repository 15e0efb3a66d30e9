#pragma once

#include "stage/math/Bounds.h"
#include "stage/math/Rect.h"
#include "stage/math/Vector4.h"
#include "stage/render/Texture2D.h"

namespace Stage
{

// A rectangle of a texture with a pivot, as drawn by images and sprite renderers.
class Sprite : public Asset
{
public:
    static constexpr AssetType StaticType = AssetType::Sprite;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }

    // `pivotNormalized` is relative to the rect (0.5, 0.5 = centre); border is left, bottom, right, top.
    static AssetPtr<Sprite> Create(AssetPtr<Texture2D> texture, Rect rect, Vector2 pivotNormalized = {0.5f, 0.5f},
                                   float pixelsPerUnit = 100.0f, Vector4 border = {});

    AssetType Type() const override { return StaticType; }

    const AssetPtr<Texture2D>& Texture() const { return m_Texture; }
    const Stage::Rect& Rect() const { return m_Rect; }
    // Pixels from the rect's lower-left corner.
    Vector2 Pivot() const { return {m_PivotNormalized.x * m_Rect.width, m_PivotNormalized.y * m_Rect.height}; }
    Vector2 PivotNormalized() const { return m_PivotNormalized; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector4 Border() const { return m_Border; }
    // Local box in world units (pixels / ppu) about the pivot.
    Stage::Bounds Bounds() const;

    void ForEachReference(const std::function<void(const Asset&)>& visit) const override;

protected:
    bool HasReleasablePayload() const override { return false; }

private:
    AssetPtr<Texture2D> m_Texture;
    Stage::Rect m_Rect;
    Vector2 m_PivotNormalized{0.5f, 0.5f};
    float m_PixelsPerUnit = 100.0f;
    Vector4 m_Border;
};

} // namespace Stage
