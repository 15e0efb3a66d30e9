/*
 * Declares a collider shaped as a centre and size in local space, which the object's transform
 * places in the world. The base class drives the ray query and calls RaycastLocal for the shape
 * test.
 */
#pragma once

#include "stage/physics/Collider.h"

namespace Stage
{

// A box in the object's local space.
class BoxCollider : public Collider
{
public:
    Vector3 Center() const { return m_Center; }
    void SetCenter(Vector3 center) { m_Center = center; }
    Vector3 Size() const { return m_Size; }
    void SetSize(Vector3 size) { m_Size = size; }

    // Encloses the transformed corners, so for a rotated box it is larger than the box itself.
    Stage::Bounds Bounds() const override { return WorldBoxOf({m_Center, m_Size}); }

    // Fields "center", "size", "enabled".
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const BoxCollider& original, CloneContext& context);

protected:
    bool RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance, float& t, Vector3& normal,
                      int& triangle) const override;

private:
    Vector3 m_Center = Vector3::Zero();
    // With the default centre this spans -0.5 to 0.5 on each axis.
    Vector3 m_Size = Vector3::One();
};

} // namespace Stage
