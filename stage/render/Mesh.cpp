/*
 * Holds triangle geometry and keeps its bounds and version in step with changes to vertices and
 * triangles. SetTriangles checks indices against the current vertices, so vertices have to be set
 * first. Assign replaces everything without checks, for callers that have already validated their
 * data. Normals are recomputed only on request, from the stored triangles.
 */
#include "stage/render/Mesh.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/core/Console.h"

namespace Stage
{

AssetPtr<Mesh> Mesh::CopyOf(const Mesh& original)
{
    auto copy = AssetRegistry::Create<Mesh>();
    copy->SetName(original.Name() + " Instance");
    // Assign takes its vectors by value, so the copy owns its data and the original is untouched.
    // A "Cube" mesh yields "Cube Instance".
    copy->Assign(original.m_Vertices, original.m_Normals, original.m_Uv, original.m_Triangles);
    return copy;
}

void Mesh::Changed()
{
    // Users compare versions to notice a change, so the number only has to differ, not mean
    // anything.
    ++m_Version;
}

void Mesh::SetVertices(std::vector<Vector3> vertices)
{
    m_Vertices = std::move(vertices);
    RecalculateBounds();
    Changed();
}

void Mesh::SetTriangles(std::vector<int> triangles)
{
    // Both checks run before anything is stored, so a refused list leaves the previous triangles,
    // bounds and version in place.
    if (triangles.size() % 3 != 0)
    {
        Console::LogError("Mesh \"" + Name() + "\": triangle index count " + std::to_string(triangles.size()) +
                          " is not a multiple of 3");
        return;
    }
    for (int index : triangles)
    {
        // With 4 vertices, indices 0 to 3 pass and 4 is refused.
        if (index < 0 || index >= VertexCount())
        {
            Console::LogError("Mesh \"" + Name() + "\": triangle index " + std::to_string(index) +
                              " is out of range for " + std::to_string(VertexCount()) + " vertices");
            return;
        }
    }
    m_Triangles = std::move(triangles);
    RecalculateBounds();
    Changed();
}

void Mesh::RecalculateBounds()
{
    if (m_Vertices.empty())
    {
        m_Bounds = {};
        return;
    }
    // Starts from a real vertex, not zero, so the origin is not pulled into the box of a mesh that
    // lies away from it.
    Vector3 lo = m_Vertices.front();
    Vector3 hi = lo;
    for (const Vector3& v : m_Vertices)
    {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    m_Bounds.SetMinMax(lo, hi);
}

void Mesh::RecalculateNormals()
{
    std::vector<Vector3> normals(m_Vertices.size(), Vector3::Zero());
    // Adding 2 to i avoids the unsigned wrap that size() - 2 would give on an empty list. Six
    // indices are visited at i = 0 and 3.
    for (std::size_t i = 0; i + 2 < m_Triangles.size(); i += 3)
    {
        const auto a = static_cast<std::size_t>(m_Triangles[i]);
        const auto b = static_cast<std::size_t>(m_Triangles[i + 1]);
        const auto c = static_cast<std::size_t>(m_Triangles[i + 2]);
        // The cross product's length is twice the area, so the sum is area-weighted.
        const Vector3 face = Vector3::Cross(m_Vertices[b] - m_Vertices[a], m_Vertices[c] - m_Vertices[a]);
        // The face vector is added unnormalised, since its length is the weight; normalising waits
        // until the sums are complete.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals)
    {
        n = n.Normalized();
    }
    m_Normals = std::move(normals);
}

void Mesh::Clear()
{
    m_Vertices.clear();
    m_Normals.clear();
    m_Uv.clear();
    m_Triangles.clear();
    m_Bounds = {};
    Changed();
}

void Mesh::Assign(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Vector2> uv,
                  std::vector<int> triangles)
{
    m_Vertices = std::move(vertices);
    m_Normals = std::move(normals);
    m_Uv = std::move(uv);
    m_Triangles = std::move(triangles);
    RecalculateBounds();
    Changed();
}

void Mesh::OnReleasePayload()
{
    // Swapping with an empty temporary gives the memory back, whereas clear() would keep the
    // capacity.
    std::vector<Vector3>().swap(m_Vertices);
    std::vector<Vector3>().swap(m_Normals);
    std::vector<Vector2>().swap(m_Uv);
    std::vector<int>().swap(m_Triangles);
    Changed();
}

} // namespace Stage
