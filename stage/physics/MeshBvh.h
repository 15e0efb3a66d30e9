#pragma once

#include "stage/math/Bounds.h"
#include "stage/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Stage
{

// A bounding-volume tree over a mesh's triangles, for nearest-hit ray queries. Triangles are tested
// two-sided (winding ignored) with the Möller–Trumbore method.
class MeshBvh
{
public:
    MeshBvh() = default;
    // Triangles with an index out of range are skipped.
    MeshBvh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);

    bool IsEmpty() const { return m_Nodes.empty(); }

    // The nearest hit with 0 <= t <= maxT along origin + t * direction (direction need not be unit
    // length); gives the triangle index (of the mesh's list) and its face normal (not normalised).
    bool Raycast(Vector3 origin, Vector3 direction, float maxT, float& t, int& triangle, Vector3& normal) const;

private:
    struct Node
    {
        Bounds Box;
        // Leaves: first and count into m_Order; inner nodes: count 0, children at first and first + 1.
        std::uint32_t First = 0;
        std::uint32_t Count = 0;
    };
    struct Triangle
    {
        Vector3 A, B, C;
        int Index = 0;
    };

    void Build(std::uint32_t node, std::uint32_t first, std::uint32_t count, std::vector<Vector3>& centres);
    static bool SlabHit(const Bounds& box, Vector3 origin, Vector3 inverse, float maxT);

    std::vector<Node> m_Nodes;
    std::vector<Triangle> m_Triangles;
};

} // namespace Stage
