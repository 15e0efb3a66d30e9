/*
 * Holds the sprite, tint and flip flags of a renderer as plain recorded values. The setters only
 * store, and the protected LocalBounds override lets the base class obtain the box.
 */
#pragma once

#include "stage/math/Color.h"
#include "stage/render/Renderer.h"

namespace Stage
{
class Sprite;

// Draws a sprite in the world; its box is the sprite's bounds placed by the object.
class SpriteRenderer : public Renderer
{
public:
    // The accessor has the same name as the class it returns, so inside this class the type must
    // be written Stage::Sprite; the same holds for Stage::Color.
    const AssetPtr<Stage::Sprite>& Sprite() const { return m_Sprite; }
    // Null is accepted; LocalBounds handles it.
    void SetSprite(AssetPtr<Stage::Sprite> sprite) { m_Sprite = std::move(sprite); }
    Stage::Color Color() const { return m_Color; }
    void SetColor(Stage::Color color) { m_Color = color; }
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const SpriteRenderer& original, CloneContext& context);

protected:
    Stage::Bounds LocalBounds() const override;

private:
    AssetPtr<Stage::Sprite> m_Sprite;
    Stage::Color m_Color = Stage::Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
};

} // namespace Stage
