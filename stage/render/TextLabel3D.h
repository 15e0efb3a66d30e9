/*
 * Records the text, sizes, colour, anchor and font of a label in the world. The setters store
 * their values without checking them, and the font is held through the general asset type, so this
 * header needs no font class.
 */
#pragma once

#include "stage/math/Color.h"
#include "stage/render/Renderer.h"

#include <string>

namespace Stage
{
class Asset;

// Deserialize casts a stored integer to this type, so the order is part of the data format. The
// value is row * 3 + column, counted from the upper left: 5 is row 1, column 2, MiddleRight. A new
// enumerator also needs the range check there widened.
enum class TextAnchor3D
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A text label placed in the world (floating combat texts).
class TextLabel3D : public Renderer
{
public:
    const std::string& Text() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    float CharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    Stage::Color Color() const { return m_Color; }
    void SetColor(Stage::Color color) { m_Color = color; }
    TextAnchor3D Anchor() const { return m_Anchor; }
    void SetAnchor(TextAnchor3D anchor) { m_Anchor = anchor; }
    // The font asset, of whatever kind the canvas provides.
    const AssetPtr<Asset>& Font() const { return m_Font; }
    void SetFont(AssetPtr<Asset> font) { m_Font = std::move(font); }

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const TextLabel3D& original, CloneContext& context);

private:
    std::string m_Text;
    int m_FontSize = 0;
    float m_CharacterSize = 1.0f;
    Stage::Color m_Color = Stage::Color::White();
    TextAnchor3D m_Anchor = TextAnchor3D::UpperLeft;
    AssetPtr<Asset> m_Font;
};

} // namespace Stage
