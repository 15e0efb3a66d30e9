/*
 * Stores each transform's placement relative to its parent and derives world values on demand.
 * Setters write the local fields and then call Changed, which marks the matrices of the whole
 * subtree stale; the matrix getters rebuild them on the next read, ancestors first. SetParent
 * moves an object between child lists or the roots, optionally recomputes its local values, and
 * then updates its active state. Separately, hierarchy stamps tell holders of looked-up paths that
 * names or links may have changed.
 */
#include "stage/scene/Transform.h"

#include "stage/core/Console.h"
#include "stage/detail/SceneRuntime.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fmt/format.h>

namespace Stage
{
namespace
{
float NormalizeAngle(float angle)
{
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f)
    {
        a += 360.0f;
    }
    if (a >= 360.0f - 1e-4f)
    {
        a = 0.0f;
    }
    return a;
}

Vector3 NormalizeEuler(Vector3 euler)
{
    return {NormalizeAngle(euler.x), NormalizeAngle(euler.y), NormalizeAngle(euler.z)};
}

// Leaves the value undivided when the divisor is zero, so a parent flattened on one axis does not
// put infinity or NaN into the local scale.
float SafeDivide(float value, float by)
{
    return by == 0.0f ? value : value / by;
}
} // namespace

std::uint64_t Transform::NextHierarchyStamp()
{
    // Process-wide so that a stamp never repeats, not even on a transform made where another one was.
    static std::atomic<std::uint64_t> s_Stamps{0};
    // Relaxed order is enough because only the uniqueness of the number matters. The first stamp
    // handed out is 1.
    return s_Stamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Transform::TouchHierarchy()
{
    // Ancestors are included because a path searched from any of them may pass through this
    // transform.
    for (Transform* transform = this; transform != nullptr; transform = transform->m_Parent)
    {
        transform->m_HierarchyStamp = NextHierarchyStamp();
    }
}

// Recurses even into children that are already stale, because their version must still rise for
// anyone comparing it.
void Transform::MarkWorldDirty()
{
    m_WorldDirty = true;
    m_InverseDirty = true;
    ++m_Version;
    for (Transform* child : m_Children)
    {
        child->MarkWorldDirty();
    }
}

// Descendants are only marked stale; OnTransformChanged runs for this transform alone.
void Transform::Changed()
{
    MarkWorldDirty();
    OnTransformChanged();
}

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    SceneObject& object = GetSceneObject();
    if (parent == m_Parent)
    {
        return;
    }
    if (parent != nullptr)
    {
        // Only an object with children can be asked to move under its own descendant.
        if (parent == this || (!m_Children.empty() && parent->IsChildOf(*this)))
        {
            Console::LogError(fmt::format("Cannot parent {} under its own descendant {}", object.Path(),
                                          parent->GetSceneObject().Path()));
            return;
        }
        if (parent->GetSceneObject().IsAsset() != object.IsAsset())
        {
            Console::LogError(fmt::format("Cannot parent {} under {}: one is a template asset", object.Path(),
                                          parent->GetSceneObject().Path()));
            return;
        }
    }
    detail::WorldState& state = detail::CurrentState();
    detail::CallGuard guard(state);
    // The world values depend on the old parent, so they are read before the object is detached.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    OnParentChanging();

    detail::SceneRuntime::DetachFromParent(state, object);
    detail::SceneRuntime::AttachToParent(state, object, parent);
    if (keepWorld)
    {
        if (parent == nullptr)
        {
            m_LocalPosition = worldPosition;
            m_LocalRotation = worldRotation;
            m_LocalScale = worldScale;
        }
        else
        {
            // Expresses the old world placement in the new parent's space. With an unrotated,
            // unscaled parent at x = 10, an object at world x = 12 gets local x = 2.
            m_LocalPosition = parent->WorldToLocalMatrix().MultiplyPoint3x4(worldPosition);
            m_LocalRotation = Quaternion::Inverse(parent->Rotation()) * worldRotation;
            const Vector3 parentScale = parent->LossyScale();
            // A world scale of 6 under a parent scale of 2 gives a local scale of 3.
            m_LocalScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                            SafeDivide(worldScale.z, parentScale.z)};
        }
        // The local rotation was just rewritten, so the remembered angles no longer describe it.
        // Without keepWorld the rotation is untouched and the hint stays valid.
        m_HasEulerHint = false;
    }
    OnParentChanged(keepWorld);
    Changed();

    // Moving can switch the object on or off through its new ancestors; a root has none, so it
    // counts as having an active parent.
    const bool parentActive = parent == nullptr || parent->GetSceneObject().ActiveInHierarchy();
    std::vector<SceneObject*> changed;
    detail::SceneRuntime::RecomputeActive(object, parentActive, changed);
    if (object.IsAsset() || changed.empty())
    {
        return;
    }
    // The object's new state decides the direction for everything collected in changed. Template
    // objects have returned above, since they get no hooks.
    if (object.ActiveInHierarchy())
    {
        detail::SceneRuntime::Activate(changed);
    }
    else
    {
        detail::SceneRuntime::Deactivate(changed);
    }
}

int Transform::GetSiblingIndex() const
{
    const std::vector<Transform*>* siblings = nullptr;
    // Declared outside the branch because siblings may point to it until the search is done.
    std::vector<Transform*> roots;
    if (m_Parent != nullptr)
    {
        siblings = &m_Parent->m_Children;
    }
    else
    {
        const detail::WorldState& state = detail::CurrentState();
        for (SceneObject* root : GetSceneObject().IsAsset() ? state.TemplateRoots : state.Roots)
        {
            roots.push_back(&root->GetTransform());
        }
        siblings = &roots;
    }
    auto it = std::find(siblings->begin(), siblings->end(), this);
    return it == siblings->end() ? 0 : static_cast<int>(it - siblings->begin());
}

// The index counts positions after the item has been taken out. Moving A to 1 in A, B, C leaves B,
// C and then gives B, A, C; an index of 5 is clamped to 2 and puts A last. Negative values mean
// first.
void Transform::SetSiblingIndex(int index)
{
    auto move = [index](auto& list, auto* item)
    {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end())
        {
            return;
        }
        list.erase(it);
        const auto clamped = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(list.size()));
        list.insert(list.begin() + clamped, item);
    };
    if (m_Parent != nullptr)
    {
        move(m_Parent->m_Children, this);
        // Among children with equal names, Find takes the first, so a new order can change what a
        // path leads to.
        m_Parent->TouchHierarchy();
    }
    else
    {
        detail::WorldState& state = detail::CurrentState();
        move(GetSceneObject().IsAsset() ? state.TemplateRoots : state.Roots, &GetSceneObject());
    }
    OnTransformChanged();
}

void Transform::SetAsLastSibling()
{
    // Any index beyond the list is clamped to its end.
    SetSiblingIndex(1 << 30);
}

// Descends one name at a time and takes the first child that matches, without trying a later
// namesake if the rest of the path fails. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->m_Children)
        {
            if (child->GetSceneObject().Name() == name)
            {
                next = child;
                break;
            }
        }
        if (next == nullptr)
        {
            return nullptr;
        }
        current = next;
        // For "A/B" this leaves "B". For "A/" it leaves an empty path, so the loop ends and A is
        // returned.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform& Transform::Root()
{
    Transform* current = this;
    while (current->m_Parent != nullptr)
    {
        current = current->m_Parent;
    }
    return *current;
}

bool Transform::IsChildOf(const Transform& other) const
{
    for (const Transform* current = this; current != nullptr; current = current->m_Parent)
    {
        if (current == &other)
        {
            return true;
        }
    }
    return false;
}

void Transform::SetLocalPosition(Vector3 position)
{
    m_LocalPosition = position;
    Changed();
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    m_LocalRotation = rotation;
    m_HasEulerHint = false;
    Changed();
}

void Transform::SetLocalRotationKeepingHint(Quaternion rotation)
{
    m_LocalRotation = rotation;
    Changed();
}

void Transform::SetLocalScale(Vector3 scale)
{
    m_LocalScale = scale;
    Changed();
}

Vector3 Transform::LocalEulerAngles() const
{
    // Many Euler triples describe one rotation, so the written angles are preferred over a triple
    // recovered from the quaternion.
    return m_HasEulerHint ? m_EulerHint : m_LocalRotation.EulerAngles();
}

void Transform::SetLocalEulerAngles(Vector3 euler)
{
    m_EulerHint = NormalizeEuler(euler);
    m_HasEulerHint = true;
    // SetLocalRotation would clear the hint just stored. After writing (0, 450, 0), the angles
    // read back as (0, 90, 0).
    SetLocalRotationKeepingHint(Quaternion::Euler(euler));
}

Vector3 Transform::Position() const
{
    return LocalToWorldMatrix().GetPosition();
}

void Transform::SetPosition(Vector3 position)
{
    m_LocalPosition = m_Parent == nullptr ? position : m_Parent->WorldToLocalMatrix().MultiplyPoint3x4(position);
    Changed();
}

// Multiplies the rotations up the parent chain on each call instead of extracting them from the
// cached matrix, which also contains scale.
Quaternion Transform::Rotation() const
{
    return m_Parent == nullptr ? m_LocalRotation : m_Parent->Rotation() * m_LocalRotation;
}

void Transform::SetRotation(Quaternion rotation)
{
    SetLocalRotation(m_Parent == nullptr ? rotation : Quaternion::Inverse(m_Parent->Rotation()) * rotation);
}

Vector3 Transform::EulerAngles() const
{
    return m_Parent == nullptr ? LocalEulerAngles() : Rotation().EulerAngles();
}

void Transform::SetEulerAngles(Vector3 euler)
{
    if (m_Parent == nullptr)
    {
        SetLocalEulerAngles(euler);
        return;
    }
    SetRotation(Quaternion::Euler(euler));
}

// Multiplies axis by axis and ignores rotations, so under a rotated, unevenly scaled parent it
// only approximates the scaling in the world matrix.
Vector3 Transform::LossyScale() const
{
    return m_Parent == nullptr ? m_LocalScale : Vector3::Scale(m_Parent->LossyScale(), m_LocalScale);
}

const Matrix4x4& Transform::LocalToWorldMatrix() const
{
    if (m_WorldDirty)
    {
        const Matrix4x4 local = Matrix4x4::TRS(m_LocalPosition, m_LocalRotation, m_LocalScale);
        m_LocalToWorld = m_Parent == nullptr ? local : m_Parent->LocalToWorldMatrix() * local;
        m_WorldDirty = false;
        // The inverse was computed from the previous matrix, so it has to be rebuilt as well.
        m_InverseDirty = true;
    }
    return m_LocalToWorld;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const
{
    // Must come before the test below, because refreshing the forward matrix can mark the inverse
    // stale.
    const Matrix4x4& forward = LocalToWorldMatrix();
    if (m_InverseDirty)
    {
        m_WorldToLocal = forward.Inverse();
        m_InverseDirty = false;
    }
    return m_WorldToLocal;
}

void Transform::Translate(Vector3 delta, Space space)
{
    // TransformDirection rotates without scaling, so a Self delta of length 2 moves the object 2
    // world units along its own axes.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space)
{
    const Quaternion turn = Quaternion::Euler(euler);
    if (space == Space::Self)
    {
        // Multiplying on the right turns about the object's own axes; the World branch multiplies
        // on the left of the world rotation to turn about the world axes.
        SetLocalRotation(m_LocalRotation * turn);
    }
    else
    {
        SetRotation(turn * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space space)
{
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self)
    {
        SetLocalRotation(m_LocalRotation * turn);
    }
    else
    {
        SetRotation(turn * Rotation());
    }
}

void Transform::LookAt(Vector3 target, Vector3 worldUp)
{
    const Vector3 forward = target - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is left alone.
    if (forward.SqrMagnitude() < 1e-12f)
    {
        return;
    }
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::CloneFrom(const Transform& original, CloneContext& context)
{
    (void)context;
    m_LocalPosition = original.m_LocalPosition;
    m_LocalRotation = original.m_LocalRotation;
    m_LocalScale = original.m_LocalScale;
    m_EulerHint = original.m_EulerHint;
    m_HasEulerHint = original.m_HasEulerHint;
    // Parent and children are not copied, only the placement. OnTransformChanged is not called
    // here, unlike in the setters.
    MarkWorldDirty();
}
} // namespace Stage
