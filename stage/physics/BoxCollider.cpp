/*
 * Intersects a local-space ray with an axis-aligned box by clipping it against one pair of faces
 * per axis, and loads and copies the box's settings. Collider::Raycast maps the world ray into
 * local space, calls RaycastLocal, and then applies the distance limit and turns the local normal
 * back to world space.
 */
#include "stage/physics/BoxCollider.h"

#include "stage/math/Mathf.h"
#include "stage/scene/FieldReader.h"

#include <utility>

namespace Stage
{

bool BoxCollider::RaycastLocal(Vector3 origin, Vector3 direction, float maxDistance, float& t, Vector3& normal,
                               int& triangle) const
{
    (void)maxDistance;
    // A box has no triangles, and -1 is what RaycastHit uses to say so.
    triangle = -1;
    const Stage::Bounds box(m_Center, m_Size);
    const Vector3 lo = box.Min();
    const Vector3 hi = box.Max();
    // A ray that starts inside (or on) the box does not hit it.
    if (origin.x > lo.x && origin.x < hi.x && origin.y > lo.y && origin.y < hi.y && origin.z > lo.z && origin.z < hi.z)
    {
        return false;
    }
    // The ray is inside the box between the latest entry and the earliest exit over the three
    // axes. For a box from -0.5 to 0.5, origin (0, 0, -3) and direction (0, 0, 1), x and y are
    // parallel and within range, z gives 2.5 and 3.5, so t is 2.5 and the normal (0, 0, -1).
    float tEnter = Mathf::NegativeInfinity;
    float tExit = Mathf::Infinity;
    int entryAxis = -1;
    float entrySign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float o = origin[axis];
        const float d = direction[axis];
        if (Mathf::Abs(d) < 1e-12f)
        {
            // A ray parallel to this pair of faces either misses for its whole length or is not
            // limited by them; skipping the axis also avoids dividing by almost zero.
            if (o < lo[axis] || o > hi[axis])
            {
                return false;
            }
            continue;
        }
        float t1 = (lo[axis] - o) / d;
        float t2 = (hi[axis] - o) / d;
        // Entering through the low face faces -axis, through the high face +axis.
        float sign = -1.0f;
        if (t1 > t2)
        {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > tEnter)
        {
            tEnter = t1;
            entryAxis = axis;
            entrySign = sign;
        }
        tExit = Mathf::Min(tExit, t2);
    }
    // No entry axis means that the direction was near zero on each axis. Entry after exit means
    // that the ray passes beside the box, and a negative entry lies behind the origin.
    if (entryAxis < 0 || tEnter > tExit || tEnter < 0.0f)
    {
        return false;
    }
    t = tEnter;
    normal = Vector3::Zero();
    normal[entryAxis] = entrySign;
    return true;
}

void BoxCollider::Deserialize(const FieldReader& reader)
{
    reader.ReadInto(reader.Vector3Field("center"), m_Center);
    reader.ReadInto(reader.Vector3Field("size"), m_Size);
    // An absent field leaves the current enabled state alone.
    if (auto enabled = reader.Bool("enabled"))
    {
        SetEnabled(*enabled);
    }
}

void BoxCollider::CloneFrom(const BoxCollider& original, CloneContext& context)
{
    (void)context;
    m_Center = original.m_Center;
    m_Size = original.m_Size;
}

} // namespace Stage
