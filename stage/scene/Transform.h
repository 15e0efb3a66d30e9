#pragma once

#include "stage/math/Matrix4x4.h"
#include "stage/math/Quaternion.h"
#include "stage/math/Vector3.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Stage
{
enum class Space
{
    Self,
    World,
};

// Placement and hierarchy of a scene object. Left-handed, Y up, Z forward; angles in degrees; Euler
// angles apply Z, then X, then Y.
class Transform : public Component
{
public:
    Transform* Parent() const { return m_Parent; }
    // `keepWorld` false keeps the local values, true recomputes them so that the world position,
    // rotation and lossy scale stay. Appends last among the new parent's children (or the roots).
    // Parenting under a descendant, or between the scene and a template asset, is refused.
    void SetParent(Transform* parent, bool keepWorld);

    std::size_t ChildCount() const { return m_Children.size(); }
    Transform& GetChild(std::size_t index) const { return *m_Children[index]; }
    const std::vector<Transform*>& Children() const { return m_Children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // '/'-separated names matched exactly against direct children, inactive included.
    Transform* Find(std::string_view path) const;
    Transform& Root();
    bool IsChildOf(const Transform& other) const;

    Vector3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(Vector3 euler);

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(Vector3 euler);
    // The product of the local scales up the chain.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }

    const Matrix4x4& LocalToWorldMatrix() const;
    const Matrix4x4& WorldToLocalMatrix() const;
    // Changes whenever the world matrix may have changed.
    std::uint64_t Version() const { return m_Version; }
    // Changes whenever an object is added under this one, removed, renamed or moved among its siblings
    // (this one included), so what a path below it finds may have changed. Never repeats across
    // transforms.
    std::uint64_t HierarchyStamp() const { return m_HierarchyStamp; }

    Vector3 TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const { return WorldToLocalMatrix().MultiplyPoint3x4(point); }
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const { return Quaternion::Inverse(Rotation()) * direction; }
    Vector3 TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const { return WorldToLocalMatrix().MultiplyVector(vector); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up()) { LookAt(target.Position(), worldUp); }

    // Copies the local values (and, in derived kinds, their own settings).
    void CloneFrom(const Transform& original, CloneContext& context);

protected:
    // Derived kinds (rect transforms) hear about every change of the placement.
    virtual void OnTransformChanged() {}
    // Called by `SetParent` before the move, while the old parent is still the parent.
    virtual void OnParentChanging() {}
    // Called by `SetParent` after the move, before `OnTransformChanged`, with the form the caller asked for.
    virtual void OnParentChanged(bool keepWorld) { (void)keepWorld; }

private:
    friend struct detail::SceneRuntime;
    friend class SceneObject;

    // Gives this transform and every ancestor a new hierarchy stamp.
    void TouchHierarchy();
    void MarkWorldDirty();
    void Changed();
    void SetLocalRotationKeepingHint(Quaternion rotation);

    Transform* m_Parent = nullptr;
    std::vector<Transform*> m_Children;
    Vector3 m_LocalPosition = Vector3::Zero();
    Quaternion m_LocalRotation = Quaternion::Identity();
    Vector3 m_LocalScale = Vector3::One();
    // The last Euler angles written, normalised, valid while the rotation has not changed another way.
    Vector3 m_EulerHint = Vector3::Zero();
    bool m_HasEulerHint = false;

    mutable Matrix4x4 m_LocalToWorld = Matrix4x4::Identity();
    mutable Matrix4x4 m_WorldToLocal = Matrix4x4::Identity();
    mutable bool m_WorldDirty = true;
    mutable bool m_InverseDirty = true;
    std::uint64_t m_Version = 1;
    std::uint64_t m_HierarchyStamp = NextHierarchyStamp();

    static std::uint64_t NextHierarchyStamp();
};
} // namespace Stage
