/*
 * Reads the mask's single setting from its serialized field.
 */
#include "stage/canvas/Mask.h"

#include "stage/scene/FieldReader.h"

namespace Stage
{
void Mask::Deserialize(const FieldReader& reader)
{
    reader.ReadInto(reader.Bool("showMaskGraphic"), m_ShowMaskGraphic);
}
} // namespace Stage
