/*
 * Swaps the materials of the graphics beneath its object for copies whose depth test always
 * passes, then turns and rescales the object each frame to suit the camera. The copies sit in a
 * client-state store keyed by source material, so canvases with the same material share one.
 */
#include "render/input/WorldSpaceCanvas.h"

#include "foundation/runtime/ClientState.h"
#include "render/input/ViewSeams.h"
#include "stage/canvas/Graphic.h"
#include "stage/render/Camera.h"
#include "stage/render/Material.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"

#include <cmath>
#include <map>

namespace Brannock::Game::Renderers
{
namespace
{

// Interface material -> its copy that draws over the scene, shared by every such canvas.
struct CanvasMaterialStore
{
    std::map<const Stage::Material*, Stage::AssetPtr<Stage::Material>> Mappings;
};

} // namespace

void WorldSpaceCanvas::Start()
{
    auto& mappings = Engine::Utilities::ClientState::Store<CanvasMaterialStore>().Mappings;
    for (Stage::Graphic* graphic : GetSceneObject().GetComponentsInChildren<Stage::Graphic>(true))
    {
        const Stage::AssetPtr<Stage::Material>& source = graphic->MaterialForRendering();
        if (source == nullptr)
        {
            continue;
        }
        // A new key inserts an empty entry, and assigning through this reference fills it for
        // later graphics.
        Stage::AssetPtr<Stage::Material>& copy = mappings[source.get()];
        if (copy == nullptr)
        {
            copy = Stage::Material::CopyOf(*source);
            copy->SetInt(DepthTestProperty, DepthTestAlways);
        }
        graphic->SetMaterial(copy);
    }
}

void WorldSpaceCanvas::LateUpdate()
{
    const Stage::Camera* camera = ViewSeams::GameCamera();
    if (camera == nullptr)
    {
        return;
    }
    Stage::Transform& transform = GetTransform();
    const Stage::Transform& view = camera->GetTransform();
    // Looking along the camera's forward direction, not at the camera, keeps the canvas parallel
    // to the view plane even off centre.
    transform.LookAt(transform.Position() + view.Forward(), view.Up());
    float size = 0.0f;
    if (camera->Orthographic())
    {
        size = 2.0f * camera->OrthographicSize();
    }
    else
    {
        const float halfAngle = camera->FieldOfView() * 0.5f * 3.14159265358979f / 180.0f;
        // This is the visible height at the canvas's distance: 60 degrees at 10 units gives about
        // 11.55, and so a scale of about 0.029.
        size = 2.0f * std::tan(halfAngle) * (transform.Position() - view.Position()).Magnitude();
    }
    const float scale = ScaleFactor * size;
    transform.SetLocalScale({scale, scale, scale});
}

} // namespace Brannock::Game::Renderers
