/*
 * Shows a gather point: Awake makes the plate, and Start asks GrowPointRenderer for the model and
 * begins the record check of FixedObjectView.
 */
#include "world/views/GrowPoint.h"

#include "data/records/GC_GrowPointData.h"
#include "data/session/SessionData.h"
#include "render/creatures/GrowPointRenderer.h"
#include "world/fixed/GGrowPoint.h"

namespace Brannock::Game::Components
{

void GrowPoint::Awake()
{
    m_UIHeader = UIHeader::Create<UIGrowPointHeader>(GetSceneObject(), PlateTemplate);
}

void GrowPoint::Start()
{
    LoadModel();
    StartCheck();
}

bool GrowPoint::HasRecord(std::int32_t roleID) const
{
    return Engine::Logic::SessionData::GrowPoints().count(roleID) != 0;
}

void GrowPoint::LoadModel()
{
    const auto point = std::dynamic_pointer_cast<Objects::GGrowPoint>(ReferenceObject());
    Renderers::GrowPointRenderer* renderer = Renderers::GrowPointRenderer::Instance();
    // Without a world object, a renderer or a record nothing is asked for, and the view keeps its
    // plate but gets no model.
    if (!point || renderer == nullptr || !HasRecord(point->RoleID()))
    {
        return;
    }
    renderer->Load(point->ResID(), ModelCallback("Model"));
}

} // namespace Brannock::Game::Components
