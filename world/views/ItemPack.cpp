/*
 * Shows an item pack: Start asks GrowPointRenderer, the loader gather points use too, for the
 * model and begins the record check.
 */
#include "world/views/ItemPack.h"

#include "data/records/GC_ItemPackData.h"
#include "data/session/SessionData.h"
#include "render/creatures/GrowPointRenderer.h"
#include "world/fixed/GItemPack.h"

namespace Brannock::Game::Components
{

void ItemPack::Start()
{
    LoadModel();
    StartCheck();
}

bool ItemPack::HasRecord(std::int32_t roleID) const
{
    return Engine::Logic::SessionData::ItemPacks().count(roleID) != 0;
}

void ItemPack::LoadModel()
{
    const auto pack = std::dynamic_pointer_cast<Objects::GItemPack>(ReferenceObject());
    Renderers::GrowPointRenderer* renderer = Renderers::GrowPointRenderer::Instance();
    if (!pack || renderer == nullptr || !HasRecord(pack->RoleID()))
    {
        return;
    }
    // The null name makes KeepModel leave the model's name alone, where a gather point passes
    // "Model".
    renderer->Load(pack->ResID(), ModelCallback(nullptr));
}

} // namespace Brannock::Game::Components
