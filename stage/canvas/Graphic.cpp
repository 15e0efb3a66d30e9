/*
 * Marks the layout dirty when a graphic that takes part in it is switched on or off, and gives
 * derived graphics shared loading and copying of the base fields.
 */
#include "stage/canvas/Graphic.h"

#include "stage/scene/FieldReader.h"

#include "stage/render/Material.h"

namespace Stage
{
void Graphic::OnEnable()
{
    if (GetRectTransform().TakesPartInLayout())
    {
        GetRectTransform().MarkLayoutDirty();
    }
}

void Graphic::OnDisable()
{
    if (GetRectTransform().TakesPartInLayout())
    {
        GetRectTransform().MarkLayoutDirty();
    }
}

void Graphic::ReadGraphicFields(const FieldReader& reader)
{
    reader.ReadInto(reader.ColorField("color"), m_Color);
    reader.ReadInto(reader.Bool("raycastTarget"), m_RaycastTarget);
    // An absent field keeps the current material. One that holds another asset type sets null.
    if (reader.Has("material"))
    {
        m_Material = std::dynamic_pointer_cast<Stage::Material>(reader.AssetField("material"));
    }
}

void Graphic::CopyGraphicFields(const Graphic& original)
{
    m_Color = original.m_Color;
    m_Tint = original.m_Tint;
    m_RaycastTarget = original.m_RaycastTarget;
    m_Material = original.m_Material;
}
} // namespace Stage
