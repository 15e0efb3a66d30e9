/*
 * Sweeps a ribbon mesh behind two moving anchor objects. Awake builds the anchors and the object
 * that draws the mesh, Start sizes the buffers and samples the anchors, and LateUpdate does
 * nothing until Start has run. Points are stored in world space and converted to local space on
 * every enabled frame, so older parts of the ribbon stay where they were swept while the owner
 * moves on.
 */
#include "render/lines/WeaponTrailRenderer.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/render/MaterialPropertyBlock.h"
#include "stage/render/MeshFilter.h"
#include "stage/render/MeshRenderer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

namespace Brannock::Game::Renderers
{
namespace
{

// The child starts at its parent's origin, so an anchor sits on the owner until a position setter
// moves it.
Stage::SceneObject& NewChild(Stage::SceneObject& parent, std::string name)
{
    Stage::SceneObject& child = Stage::Scene::CreateObject(std::move(name));
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    child.GetTransform().SetLocalPosition(Stage::Vector3());
    return child;
}

Stage::Vector3 WorldPosition(const Stage::Ref<Stage::SceneObject>& anchor)
{
    const Stage::SceneObject* object = anchor.Get();
    return object != nullptr ? object->GetTransform().Position() : Stage::Vector3();
}

} // namespace

void WeaponTrailRenderer::Awake()
{
    Stage::SceneObject& owner = GetSceneObject();
    // The anchors exist from here on. Before Awake the position setters find an empty ref and drop
    // the value, and SetMaterial does the same.
    m_Lower = Stage::Ref<Stage::SceneObject>::From(NewChild(owner, "Lower"));
    m_Upper = Stage::Ref<Stage::SceneObject>::From(NewChild(owner, "Upper"));
    Stage::SceneObject& trail = NewChild(owner, "Trail");
    m_Trail = Stage::Ref<Stage::SceneObject>::From(trail);
    auto& filter = trail.AddComponent<Stage::MeshFilter>();
    auto& renderer = trail.AddComponent<Stage::MeshRenderer>();
    m_Mesh = Stage::AssetRegistry::Create<Stage::Mesh>();
    // The filter and m_Mesh share one mesh, so later writes through m_Mesh show without setting
    // the filter again.
    filter.SetSharedMesh(m_Mesh);
    m_TrailMeshFilter = Stage::Ref<Stage::MeshFilter>::From(filter);
    m_TrailMeshRenderer = Stage::Ref<Stage::MeshRenderer>::From(renderer);
}

Stage::AssetPtr<Stage::Material> WeaponTrailRenderer::Material() const
{
    const Stage::MeshRenderer* renderer = m_TrailMeshRenderer.Get();
    return renderer != nullptr ? renderer->SharedMaterial() : nullptr;
}

void WeaponTrailRenderer::SetMaterial(Stage::AssetPtr<Stage::Material> material)
{
    if (Stage::MeshRenderer* renderer = m_TrailMeshRenderer.Get())
    {
        renderer->SetSharedMaterial(std::move(material));
    }
}

Stage::Vector3 WeaponTrailRenderer::LowerPosition() const
{
    const Stage::SceneObject* lower = m_Lower.Get();
    // Anchor positions are exchanged relative to the owner, whereas the ribbon itself is built
    // from their world positions.
    return lower != nullptr ? lower->GetTransform().LocalPosition() : Stage::Vector3();
}

void WeaponTrailRenderer::SetLowerPosition(Stage::Vector3 position)
{
    if (Stage::SceneObject* lower = m_Lower.Get())
    {
        lower->GetTransform().SetLocalPosition(position);
    }
}

Stage::Vector3 WeaponTrailRenderer::UpperPosition() const
{
    const Stage::SceneObject* upper = m_Upper.Get();
    return upper != nullptr ? upper->GetTransform().LocalPosition() : Stage::Vector3();
}

void WeaponTrailRenderer::SetUpperPosition(Stage::Vector3 position)
{
    if (Stage::SceneObject* upper = m_Upper.Get())
    {
        upper->GetTransform().SetLocalPosition(position);
    }
}

void WeaponTrailRenderer::Start()
{
    // Color and Alpha are passed to the renderer only here; changing them after Start has no
    // effect on the trail.
    if (Stage::MeshRenderer* renderer = m_TrailMeshRenderer.Get())
    {
        Stage::MaterialPropertyBlock block;
        block.SetColor("_BlendColor", Color);
        block.SetFloat("_Alpha", Alpha);
        renderer->SetPropertyBlock(block);
    }
    // With FrameLength 4 this is 4 * 12 = 48 points. Zero or a negative length gives empty
    // buffers, and LateUpdate then returns at once.
    const std::size_t size = static_cast<std::size_t>(FrameLength > 0 ? FrameLength : 0) * TotalVertices;
    m_Vertices.assign(size, Stage::Vector3());
    // Unwritten slots all point at vertex 0, which makes triangles without area, so the unused
    // part of the buffer draws nothing.
    m_Triangles.assign(size, 0);
    m_LastLowerPosition = WorldPosition(m_Lower);
    m_LastUpperPosition = WorldPosition(m_Upper);
    m_LastEnabled = Enabled;
    m_Started = true;
}

void WeaponTrailRenderer::ClearMesh()
{
    if (m_Mesh)
    {
        m_Mesh->Clear();
    }
}

void WeaponTrailRenderer::LateUpdate()
{
    if (!m_Started || m_Vertices.empty())
    {
        return;
    }
    if (Enabled)
    {
        if (!m_LastEnabled)
        {
            m_FrameCount = 0;
            ClearMesh();
            // The anchors are sampled afresh so that the first new quad does not stretch from
            // where they were when the trail was switched off.
            m_LastLowerPosition = WorldPosition(m_Lower);
            m_LastUpperPosition = WorldPosition(m_Upper);
        }
        // Wraps the write position: with FrameLength 4 it runs 0, 12, 24, 36, and at 48 returns to
        // 0, over the oldest quad.
        if (m_FrameCount >= FrameLength * TotalVertices)
        {
            m_FrameCount = 0;
        }
        const Stage::Vector3 l = WorldPosition(m_Lower);
        const Stage::Vector3 u = WorldPosition(m_Upper);
        const Stage::Vector3 lp = m_LastLowerPosition;
        const Stage::Vector3 up = m_LastUpperPosition;
        // The triangles (l, u, up) and (up, l, lp) fill the quad; (l, up, u) and (up, lp, l) are
        // the same two in reverse order, so the ribbon has a face on both sides.
        const Stage::Vector3 points[TotalVertices] = {l, u, up, l, up, u, up, l, lp, up, lp, l};
        for (std::int32_t i = 0; i < TotalVertices; ++i)
        {
            m_Vertices[static_cast<std::size_t>(m_FrameCount + i)] = points[i];
            // Vertices are not shared, so each index equals its own slot: with m_FrameCount at 12,
            // slots 12 to 23 hold 12 to 23.
            m_Triangles[static_cast<std::size_t>(m_FrameCount + i)] = m_FrameCount + i;
        }
        std::vector<Stage::Vector3> local;
        local.reserve(m_Vertices.size());
        const Stage::Transform& space = GetTransform();
        // The whole buffer is converted, not just the new points, because the owner's movement
        // changes the local position of every older point too.
        for (const Stage::Vector3& point : m_Vertices)
        {
            local.push_back(space.InverseTransformPoint(point));
        }
        if (m_Mesh)
        {
            // Vertices go first, as the triangle indices refer to them. The converted copy is
            // handed over and m_Vertices keeps the world points.
            m_Mesh->SetVertices(std::move(local));
            m_Mesh->SetTriangles(m_Triangles);
        }
        // The current segment becomes the next quad's starting edge, which keeps the ribbon
        // without gaps between frames.
        m_LastLowerPosition = l;
        m_LastUpperPosition = u;
        m_FrameCount += TotalVertices;
    }
    else if (m_LastEnabled)
    {
        // Runs once, on the frame that sees the switch go off; later disabled frames do nothing.
        ClearMesh();
        m_FrameCount = 0;
    }
    m_LastEnabled = Enabled;
}

void WeaponTrailRenderer::OnDestroy()
{
    m_Vertices.clear();
    m_Triangles.clear();
    if (Stage::SceneObject* trail = m_Trail.Get())
    {
        Stage::Destroy(*trail);
    }
    m_Mesh.reset();
}

} // namespace Brannock::Game::Renderers
