#pragma once

#include "stage/Fwd.h"
#include "stage/canvas/RectTransform.h"
#include "stage/math/Color.h"
#include "stage/scene/Component.h"

namespace Stage
{
class Material;

// Base of everything a canvas would draw. What would be drawn is `Color() * TintColor()`. A graphic
// with `RaycastTarget` on takes pointer hits over its rect, also when fully transparent.
class Graphic : public Component
{
public:
    using RequiredComponents = ComponentList<RectTransform>;

    Stage::Color Color() const { return m_Color; }
    virtual void SetColor(Stage::Color color) { m_Color = color; }
    bool RaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool value) { m_RaycastTarget = value; }
    // Null: the default canvas material.
    const AssetPtr<Stage::Material>& Material() const { return m_Material; }
    void SetMaterial(AssetPtr<Stage::Material> material) { m_Material = std::move(material); }
    const AssetPtr<Stage::Material>& MaterialForRendering() const { return m_Material; }
    // Set by a selectable's transition.
    Stage::Color TintColor() const { return m_Tint; }
    void SetTintColor(Stage::Color tint) { m_Tint = tint; }
    Stage::Color DrawnColor() const { return m_Color * m_Tint; }

    RectTransform& GetRectTransform() const { return static_cast<RectTransform&>(GetTransform()); }

    void OnEnable() override;
    void OnDisable() override;

protected:
    void ReadGraphicFields(const FieldReader& reader);
    void CopyGraphicFields(const Graphic& original);

private:
    Stage::Color m_Color = Stage::Color::White();
    Stage::Color m_Tint = Stage::Color::White();
    bool m_RaycastTarget = true;
    AssetPtr<Stage::Material> m_Material;
};
} // namespace Stage
