/*
 * Loads, clones and measures a sprite renderer. Both Deserialize and CloneFrom run the base
 * Renderer's part first, then their own fields. The local box comes straight from the sprite, so
 * changing the sprite changes the box without any cached state to refresh.
 */
#include "stage/render/SpriteRenderer.h"

#include "stage/render/Sprite.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{

Bounds SpriteRenderer::LocalBounds() const
{
    // Without a sprite the box is a default-constructed one.
    return m_Sprite != nullptr ? m_Sprite->Bounds() : Stage::Bounds{};
}

void SpriteRenderer::Deserialize(const FieldReader& reader)
{
    Renderer::Deserialize(reader);
    // An absent asset or one of another kind fails the cast and leaves the current sprite in
    // place.
    if (auto sprite = std::dynamic_pointer_cast<Stage::Sprite>(reader.AssetField("sprite")))
    {
        m_Sprite = sprite;
    }
    reader.ReadInto(reader.ColorField("color"), m_Color);
    reader.ReadInto(reader.Bool("flipX"), m_FlipX);
    reader.ReadInto(reader.Bool("flipY"), m_FlipY);
}

void SpriteRenderer::CloneFrom(const SpriteRenderer& original, CloneContext& context)
{
    Renderer::CloneFrom(original, context);
    // The clone shares the sprite asset; only the pointer is copied.
    m_Sprite = original.m_Sprite;
    m_Color = original.m_Color;
    m_FlipX = original.m_FlipX;
    m_FlipY = original.m_FlipY;
}

} // namespace Stage
