/*
 * Loads and clones a drawn texture and its UV rectangle, after the fields it shares with other
 * graphics.
 */
#include "stage/canvas/RawImage.h"

#include "stage/scene/FieldReader.h"

namespace Stage
{
void RawImage::Deserialize(const FieldReader& reader)
{
    ReadGraphicFields(reader);
    if (reader.Has("texture"))
    {
        // An asset that is not a texture casts to null and clears the old one.
        m_Texture = std::dynamic_pointer_cast<Stage::Texture>(reader.AssetField("texture"));
    }
    if (auto uv = reader.Vector4Field("uvRect"))
    {
        m_UvRect = {uv->x, uv->y, uv->z, uv->w};
    }
}

void RawImage::CloneFrom(const RawImage& original, CloneContext& context)
{
    (void)context;
    CopyGraphicFields(original);
    m_Texture = original.m_Texture;
    m_UvRect = original.m_UvRect;
}
} // namespace Stage
