#include "stage/canvas/Graphic.h"

#include "stage/scene/FieldReader.h"

#if __has_include("stage/render/Material.h")
#include "stage/render/Material.h"
#define STAGE_CANVAS_HAS_MATERIAL 1
#endif

namespace Stage
{
void Graphic::OnEnable()
{
    GetRectTransform().MarkLayoutDirty();
}

void Graphic::OnDisable()
{
    GetRectTransform().MarkLayoutDirty();
}

void Graphic::ReadGraphicFields(const FieldReader& reader)
{
    reader.ReadInto(reader.ColorField("color"), m_Color);
    reader.ReadInto(reader.Bool("raycastTarget"), m_RaycastTarget);
#ifdef STAGE_CANVAS_HAS_MATERIAL
    if (reader.Has("material"))
    {
        m_Material = std::dynamic_pointer_cast<Stage::Material>(reader.AssetField("material"));
    }
#endif
}

void Graphic::CopyGraphicFields(const Graphic& original)
{
    m_Color = original.m_Color;
    m_Tint = original.m_Tint;
    m_RaycastTarget = original.m_RaycastTarget;
    m_Material = original.m_Material;
}
} // namespace Stage
