#pragma once

#include "stage/asset/Asset.h"
#include "stage/math/Bounds.h"
#include "stage/math/Vector2.h"
#include "stage/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace Stage
{

// Triangle geometry: vertices, one index list of triangles, optional normals and uv. The bounds
// follow every assignment of vertices or triangles.
class Mesh : public Asset
{
public:
    static constexpr AssetType StaticType = AssetType::Mesh;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }

    Mesh() = default;
    // A copy of the geometry and name (what `MeshFilter::Mesh()` makes).
    static AssetPtr<Mesh> CopyOf(const Mesh& original);

    AssetType Type() const override { return StaticType; }

    const std::vector<Vector3>& Vertices() const { return m_Vertices; }
    void SetVertices(std::vector<Vector3> vertices);
    const std::vector<int>& Triangles() const { return m_Triangles; }
    // Indices out of range or a count not divisible by 3 are refused with an error line.
    void SetTriangles(std::vector<int> triangles);
    const std::vector<Vector3>& Normals() const { return m_Normals; }
    void SetNormals(std::vector<Vector3> normals) { m_Normals = std::move(normals); }
    const std::vector<Vector2>& Uv() const { return m_Uv; }
    void SetUv(std::vector<Vector2> uv) { m_Uv = std::move(uv); }

    int VertexCount() const { return static_cast<int>(m_Vertices.size()); }
    const Stage::Bounds& Bounds() const { return m_Bounds; }
    void RecalculateBounds();
    // Area-weighted face normals summed per vertex, normalised.
    void RecalculateNormals();
    void Clear();

    // Changes with every change of the geometry (colliders rebuild their trees from it).
    std::uint64_t Version() const { return m_Version; }

    // For readers: everything at once, already checked.
    void Assign(std::vector<Vector3> vertices, std::vector<Vector3> normals, std::vector<Vector2> uv,
                std::vector<int> triangles);

protected:
    void OnReleasePayload() override;
    void OnKilled() override { OnReleasePayload(); }

private:
    void Changed();

    std::vector<Vector3> m_Vertices;
    std::vector<Vector3> m_Normals;
    std::vector<Vector2> m_Uv;
    std::vector<int> m_Triangles;
    Stage::Bounds m_Bounds;
    std::uint64_t m_Version = 1;
};

} // namespace Stage
