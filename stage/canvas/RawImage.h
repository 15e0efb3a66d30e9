/*
 * Stores a texture pointer and a UV rectangle as plain values; the setters replace them without
 * telling anything else.
 */
#pragma once

#include "stage/canvas/Graphic.h"
#include "stage/math/Rect.h"
#include "stage/render/Texture.h"

namespace Stage
{
class FieldReader;

// A texture drawn over the rect, through the UV rectangle.
class RawImage : public Graphic
{
public:
    const AssetPtr<Stage::Texture>& Texture() const { return m_Texture; }
    void SetTexture(AssetPtr<Stage::Texture> texture) { m_Texture = std::move(texture); }
    Rect UvRect() const { return m_UvRect; }
    void SetUvRect(Rect rect) { m_UvRect = rect; }

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const RawImage& original, CloneContext& context);

private:
    AssetPtr<Stage::Texture> m_Texture;
    // The default takes in the whole texture: origin 0, 0 with width and height 1.
    Rect m_UvRect{0.0f, 0.0f, 1.0f, 1.0f};
};
} // namespace Stage
