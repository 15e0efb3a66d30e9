#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/math/Vector3.h"
#include "stage/render/Material.h"
#include "stage/render/Mesh.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Stage
{
class MeshRenderer;
class MeshFilter;
} // namespace Stage

namespace Brannock::Game::Renderers
{

// The swing trail of a weapon: a ribbon swept by two anchors ("Lower", "Upper") over the last
// FrameLength frames, drawn by the "Trail" child while Enabled. The buffer is fixed: each frame writes
// 12 points (the quad between the last and the current anchor segment, both windings) over the oldest.
// Switching Enabled off clears the mesh; switching it on restarts the ribbon at the anchors.
class WeaponTrailRenderer : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::LateUpdate;
    static constexpr std::int32_t TotalVertices = 12;

    std::int32_t FrameLength = 4;
    bool Enabled = false;
    Stage::Color Color = Stage::Color::White();
    float Alpha = 0.15f;

    [[nodiscard]] Stage::AssetPtr<Stage::Material> Material() const;
    void SetMaterial(Stage::AssetPtr<Stage::Material> material);
    [[nodiscard]] Stage::Vector3 LowerPosition() const;
    void SetLowerPosition(Stage::Vector3 position);
    [[nodiscard]] Stage::Vector3 UpperPosition() const;
    void SetUpperPosition(Stage::Vector3 position);

    // The ribbon's mesh and the index of the next point to write (tests).
    [[nodiscard]] const Stage::AssetPtr<Stage::Mesh>& TrailMesh() const { return m_Mesh; }
    [[nodiscard]] std::int32_t FrameCount() const { return m_FrameCount; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ClearMesh();

    Stage::AssetPtr<Stage::Mesh> m_Mesh;
    std::vector<Stage::Vector3> m_Vertices;
    std::vector<int> m_Triangles;
    std::int32_t m_FrameCount = 0;
    Stage::Ref<Stage::SceneObject> m_Lower;
    Stage::Ref<Stage::SceneObject> m_Upper;
    Stage::Vector3 m_LastLowerPosition;
    Stage::Vector3 m_LastUpperPosition;
    Stage::Ref<Stage::SceneObject> m_Trail;
    Stage::Ref<Stage::MeshRenderer> m_TrailMeshRenderer;
    Stage::Ref<Stage::MeshFilter> m_TrailMeshFilter;
    bool m_LastEnabled = false;
    bool m_Started = false;
};

} // namespace Brannock::Game::Renderers
