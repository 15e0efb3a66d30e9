/*
 * Holds the sprite and fill settings of a canvas image and derives its size from the sprite.
 * PreferredSize feeds SetNativeSize, and a new sprite marks the layout dirty when the rect takes
 * part in one. Loading clamps the enum values and sends the fill origin and amount through their
 * clamping setters.
 */
#include "stage/canvas/Image.h"

#include "stage/math/Mathf.h"
#include "stage/scene/FieldReader.h"

namespace Stage
{
void Image::SetSprite(AssetPtr<Stage::Sprite> sprite)
{
    // Setting the same sprite again returns before the dirty mark, so it costs no layout work.
    if (sprite == m_Sprite)
    {
        return;
    }
    m_Sprite = std::move(sprite);
    if (GetRectTransform().TakesPartInLayout())
    {
        GetRectTransform().MarkLayoutDirty();
    }
}

void Image::SetFillAmount(float amount)
{
    m_FillAmount = Mathf::Clamp01(amount);
}

Vector2 Image::PreferredSize() const
{
    if (!IsAlive(m_Sprite) || m_Sprite->PixelsPerUnit() <= 0.0f)
    {
        return {};
    }
    // A 64 pixel wide sprite at 200 pixels per unit gives scale 0.5 and a width of 32.
    const float scale = 100.0f / m_Sprite->PixelsPerUnit();
    return {m_Sprite->Rect().width * scale, m_Sprite->Rect().height * scale};
}

void Image::SetNativeSize()
{
    if (!IsAlive(m_Sprite))
    {
        return;
    }
    RectTransform& rect = GetRectTransform();
    const Vector2 anchorSpan =
        Vector2::Scale(rect.AnchorMax() - rect.AnchorMin(), RectTransform::ParentRectOf(rect.Parent()).Size());
    // The size delta adds to the anchor span, so the span is taken off first: 100 preferred
    // between anchors 300 apart gives -200.
    rect.SetSizeDelta(PreferredSize() - anchorSpan);
}

void Image::Deserialize(const FieldReader& reader)
{
    ReadGraphicFields(reader);
    if (reader.Has("sprite"))
    {
        // A field that is present but holds no sprite leaves m_Sprite null.
        m_Sprite = std::dynamic_pointer_cast<Stage::Sprite>(reader.AssetField("sprite"));
    }
    if (auto type = reader.Int("type"))
    {
        m_Type = static_cast<ImageType>(Mathf::Clamp(*type, 0, 3));
    }
    if (auto method = reader.Int("fillMethod"))
    {
        m_FillMethod = static_cast<Stage::FillMethod>(Mathf::Clamp(*method, 0, 4));
    }
    if (auto origin = reader.Int("fillOrigin"))
    {
        SetFillOrigin(*origin);
    }
    if (auto amount = reader.Float("fillAmount"))
    {
        SetFillAmount(*amount);
    }
    reader.ReadInto(reader.Bool("fillClockwise"), m_FillClockwise);
    reader.ReadInto(reader.Bool("preserveAspect"), m_PreserveAspect);
}

void Image::CloneFrom(const Image& original, CloneContext& context)
{
    (void)context;
    CopyGraphicFields(original);
    m_Sprite = original.m_Sprite;
    m_Type = original.m_Type;
    m_FillMethod = original.m_FillMethod;
    m_FillOrigin = original.m_FillOrigin;
    m_FillAmount = original.m_FillAmount;
    m_FillClockwise = original.m_FillClockwise;
    m_PreserveAspect = original.m_PreserveAspect;
}
} // namespace Stage
