/*
 * Fills a world-space text label from serialized fields or from another label. Each path runs the
 * base Renderer's part first and then handles the label's own fields.
 */
#include "stage/render/TextLabel3D.h"

#include "stage/asset/Asset.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{

void TextLabel3D::Deserialize(const FieldReader& reader)
{
    Renderer::Deserialize(reader);
    reader.ReadInto(reader.Text("text"), m_Text);
    reader.ReadInto(reader.Int("fontSize"), m_FontSize);
    reader.ReadInto(reader.Float("characterSize"), m_CharacterSize);
    reader.ReadInto(reader.ColorField("color"), m_Color);
    // Only 0 to 8 name an enumerator, so 4 gives MiddleCenter while 9 or a missing field keeps the
    // current anchor.
    if (auto anchor = reader.Int("anchor"); anchor && *anchor >= 0 && *anchor <= 8)
    {
        m_Anchor = static_cast<TextAnchor3D>(*anchor);
    }
    if (auto font = reader.AssetField("font"))
    {
        // No cast to a font type is made, so the asset is stored as it comes.
        m_Font = font;
    }
}

void TextLabel3D::CloneFrom(const TextLabel3D& original, CloneContext& context)
{
    Renderer::CloneFrom(original, context);
    m_Text = original.m_Text;
    m_FontSize = original.m_FontSize;
    m_CharacterSize = original.m_CharacterSize;
    m_Color = original.m_Color;
    m_Anchor = original.m_Anchor;
    m_Font = original.m_Font;
}

} // namespace Stage
