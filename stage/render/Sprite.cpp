/*
 * Builds sprites as registered assets and derives their local box from pixel measurements. Create
 * fills in the fields, and Bounds later divides the rect and pivot by the pixels-per-unit value
 * that Create kept positive. The texture is held as a shared reference, which ForEachReference
 * reports when present.
 */
#include "stage/render/Sprite.h"

#include "stage/asset/AssetRegistry.h"

namespace Stage
{

AssetPtr<Sprite> Sprite::Create(AssetPtr<Texture2D> texture, Stage::Rect rect, Vector2 pivotNormalized,
                                float pixelsPerUnit, Vector4 border)
{
    auto sprite = AssetRegistry::Create<Sprite>();
    sprite->m_Texture = std::move(texture);
    sprite->m_Rect = rect;
    sprite->m_PivotNormalized = pivotNormalized;
    // Bounds divides by this value, so zero, negative or NaN input falls back to 100.
    sprite->m_PixelsPerUnit = pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f;
    sprite->m_Border = border;
    if (sprite->m_Texture)
    {
        sprite->SetName(sprite->m_Texture->Name());
    }
    return sprite;
}

Stage::Bounds Sprite::Bounds() const
{
    Vector2 size{m_Rect.width / m_PixelsPerUnit, m_Rect.height / m_PixelsPerUnit};
    Vector2 pivot = Pivot() / m_PixelsPerUnit;
    // The pivot becomes the origin: a 100 x 50 rect at 100 pixels per unit with pivot (0, 0) has
    // size (1, 0.5) and centre (0.5, 0.25).
    Vector2 center = size * 0.5f - pivot;
    return {Vector3{center.x, center.y, 0.0f}, Vector3{size.x, size.y, 0.0f}};
}

void Sprite::ForEachReference(const std::function<void(const Asset&)>& visit) const
{
    if (m_Texture)
    {
        visit(*m_Texture);
    }
}

} // namespace Stage
