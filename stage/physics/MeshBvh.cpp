/*
 * Builds a binary tree of boxes over a mesh's triangles and walks it to find the nearest triangle
 * a ray meets. The constructor copies the usable triangles and their centres, and Build then
 * splits them recursively, reordering both arrays together so that each leaf owns a contiguous
 * run. Raycast uses SlabHit to skip whole subtrees and IntersectTriangle on the triangles of the
 * leaves it reaches. The tree keeps its own copy of the positions, so later changes to the mesh
 * need a new tree.
 */
#include "stage/physics/MeshBvh.h"

#include "stage/math/Mathf.h"

#include <algorithm>
#include <numeric>

namespace Stage
{

namespace
{
// The largest run that is tested directly instead of being split further.
constexpr std::uint32_t LeafSize = 4;

bool IntersectTriangle(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, Vector3 c, float& t)
{
    const Vector3 e1 = b - a;
    const Vector3 e2 = c - a;
    const Vector3 p = Vector3::Cross(direction, e2);
    const float det = Vector3::Dot(e1, p);
    // Either sign: two-sided.
    if (Mathf::Abs(det) < 1e-12f)
    {
        return false;
    }
    const float inverse = 1.0f / det;
    const Vector3 s = origin - a;
    // u and v are the weights of b and c at the hit point, and a gets 1 - u - v. The point is
    // inside when none of the three is negative, hence the u + v test below.
    const float u = Vector3::Dot(s, p) * inverse;
    if (u < 0.0f || u > 1.0f)
    {
        return false;
    }
    const Vector3 q = Vector3::Cross(s, e1);
    const float v = Vector3::Dot(direction, q) * inverse;
    if (v < 0.0f || u + v > 1.0f)
    {
        return false;
    }
    t = Vector3::Dot(e2, q) * inverse;
    return t >= 0.0f;
}
} // namespace

MeshBvh::MeshBvh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles)
{
    const auto vertexCount = static_cast<int>(vertices.size());
    // Stops at the last full triple, so one or two leftover indices are ignored.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3)
    {
        const int a = triangles[i];
        const int b = triangles[i + 1];
        const int c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount)
        {
            continue;
        }
        // i / 3 records the position in the mesh's own list, which survives both skipped triangles
        // and the reordering in Build: indices 6 to 8 are triangle 2.
        m_Triangles.push_back({vertices[static_cast<std::size_t>(a)], vertices[static_cast<std::size_t>(b)],
                               vertices[static_cast<std::size_t>(c)], static_cast<int>(i / 3)});
    }
    if (m_Triangles.empty())
    {
        return;
    }
    std::vector<Vector3> centres;
    centres.reserve(m_Triangles.size());
    for (const Triangle& tri : m_Triangles)
    {
        centres.push_back((tri.A + tri.B + tri.C) / 3.0f);
    }
    m_Nodes.reserve(m_Triangles.size() * 2);
    // The root must exist before Build, which fills in a node that is already allocated.
    m_Nodes.emplace_back();
    Build(0, 0, static_cast<std::uint32_t>(m_Triangles.size()), centres);
}

void MeshBvh::Build(std::uint32_t node, std::uint32_t first, std::uint32_t count, std::vector<Vector3>& centres)
{
    // Starts on a vertex of the first triangle, so count must be at least 1.
    Bounds box(m_Triangles[first].A, Vector3::Zero());
    for (std::uint32_t i = first; i < first + count; ++i)
    {
        box.Encapsulate(m_Triangles[i].A);
        box.Encapsulate(m_Triangles[i].B);
        box.Encapsulate(m_Triangles[i].C);
    }
    m_Nodes[node].Box = box;
    if (count <= LeafSize)
    {
        m_Nodes[node].First = first;
        m_Nodes[node].Count = count;
        return;
    }
    // Split at the median of the centres along the box's longest axis.
    const Vector3 size = box.size;
    // Ties go to x first, then y.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), first);
    const std::uint32_t half = count / 2;
    // Only partitions around the median, which is cheaper than a full sort. Splitting by count
    // also keeps both halves non-empty when the centres coincide: 5 triangles become 2 and 3.
    std::nth_element(order.begin(), order.begin() + half, order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return centres[a][axis] < centres[b][axis]; });
    std::vector<Triangle> triangles;
    std::vector<Vector3> movedCentres;
    triangles.reserve(count);
    movedCentres.reserve(count);
    for (std::uint32_t i : order)
    {
        triangles.push_back(m_Triangles[i]);
        movedCentres.push_back(centres[i]);
    }
    // Triangles and centres must move together, because the recursive calls look both up by the
    // same index.
    std::copy(triangles.begin(), triangles.end(), m_Triangles.begin() + first);
    std::copy(movedCentres.begin(), movedCentres.end(), centres.begin() + first);

    // The two children are allocated side by side before recursing, so one index is enough to find
    // both. Nodes are addressed by index because emplace_back may move the array.
    const auto left = static_cast<std::uint32_t>(m_Nodes.size());
    m_Nodes.emplace_back();
    m_Nodes.emplace_back();
    m_Nodes[node].First = left;
    m_Nodes[node].Count = 0;
    Build(left, first, half, centres);
    Build(left + 1, first + half, count - half, centres);
}

bool MeshBvh::SlabHit(const Bounds& box, Vector3 origin, Vector3 inverse, float maxT)
{
    const Vector3 lo = box.Min();
    const Vector3 hi = box.Max();
    float tMin = 0.0f;
    float tMax = maxT;
    for (int axis = 0; axis < 3; ++axis)
    {
        float t1 = (lo[axis] - origin[axis]) * inverse[axis];
        float t2 = (hi[axis] - origin[axis]) * inverse[axis];
        if (t1 > t2)
        {
            std::swap(t1, t2);
        }
        // NaN (0 x infinity on a face) keeps the range.
        tMin = t1 > tMin ? t1 : tMin;
        tMax = t2 < tMax ? t2 : tMax;
        if (tMin > tMax)
        {
            return false;
        }
    }
    return true;
}

bool MeshBvh::Raycast(Vector3 origin, Vector3 direction, float maxT, float& t, int& triangle, Vector3& normal) const
{
    if (m_Nodes.empty())
    {
        return false;
    }
    // A zero component gives an infinite inverse, which SlabHit turns into an unbounded range when
    // the origin lies between the two faces.
    const Vector3 inverse{1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z};
    float best = maxT;
    bool found = false;
    std::vector<std::uint32_t> stack{0};
    while (!stack.empty())
    {
        const Node& node = m_Nodes[stack.back()];
        stack.pop_back();
        // Passing best instead of maxT prunes boxes that begin beyond the nearest hit so far.
        if (!SlabHit(node.Box, origin, inverse, best))
        {
            continue;
        }
        if (node.Count == 0)
        {
            stack.push_back(node.First);
            stack.push_back(node.First + 1);
            continue;
        }
        for (std::uint32_t i = node.First; i < node.First + node.Count; ++i)
        {
            const Triangle& tri = m_Triangles[i];
            float candidate = 0.0f;
            // On equal distance the lower mesh index wins, so the result does not depend on the
            // order in which the tree is walked. The first hit may lie exactly at maxT.
            if (IntersectTriangle(origin, direction, tri.A, tri.B, tri.C, candidate) && candidate <= best &&
                (!found || candidate < best || tri.Index < triangle))
            {
                best = candidate;
                found = true;
                triangle = tri.Index;
                normal = Vector3::Cross(tri.B - tri.A, tri.C - tri.A);
            }
        }
    }
    // t is written only on a hit, so the caller's value stays as it was after a miss.
    if (found)
    {
        t = best;
    }
    return found;
}

} // namespace Stage
