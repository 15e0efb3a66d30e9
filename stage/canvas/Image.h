#pragma once

#include "stage/canvas/Graphic.h"
#include "stage/render/Sprite.h"

namespace Stage
{
enum class ImageType
{
    Simple,
    Sliced,
    Tiled,
    Filled,
};

enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360,
};

// A sprite drawn over the rect. Its preferred size is the sprite's pixel size x 100 / pixels per unit.
class Image : public Graphic
{
public:
    const AssetPtr<Stage::Sprite>& Sprite() const { return m_Sprite; }
    void SetSprite(AssetPtr<Stage::Sprite> sprite);
    ImageType Type() const { return m_Type; }
    void SetType(ImageType type) { m_Type = type; }
    Stage::FillMethod FillMethod() const { return m_FillMethod; }
    // The fill origin is kept across method changes.
    void SetFillMethod(Stage::FillMethod method) { m_FillMethod = method; }
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin) { m_FillOrigin = origin < 0 ? 0 : (origin > 3 ? 3 : origin); }
    float FillAmount() const { return m_FillAmount; }
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool value) { m_FillClockwise = value; }
    bool PreserveAspect() const { return m_PreserveAspect; }
    void SetPreserveAspect(bool value) { m_PreserveAspect = value; }

    // The sprite's size in canvas units (0 without a sprite).
    Vector2 PreferredSize() const;
    // Sizes the rect to the preferred size (keeping the anchors).
    void SetNativeSize();

    void Deserialize(const FieldReader& reader);
    void CloneFrom(const Image& original, CloneContext& context);

private:
    AssetPtr<Stage::Sprite> m_Sprite;
    ImageType m_Type = ImageType::Simple;
    Stage::FillMethod m_FillMethod = Stage::FillMethod::Radial360;
    int m_FillOrigin = 0;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    bool m_PreserveAspect = false;
};
} // namespace Stage
