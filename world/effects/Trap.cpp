/*
 * Finds a trap's model by way of its data: the role id leads to the session record, the record's
 * SkillID to the skill, and the skill's first fly effect to the name to load. The loaded effect
 * arrives in a callback, which hangs it under the trap and then turns and scales its first child.
 * If a link in that chain is missing, LoadModel returns and the trap stays without a model.
 */
#include "world/effects/Trap.h"

#include "data/records/GC_TrapData.h"
#include "data/session/SessionData.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillFx.h"
#include "data/skills/SkillManager.h"
#include "foundation/runtime/BKDebug.h"
#include "render/FXRenderer.h"
#include "render/NativeHelper.h"
#include "stage/core/Ref.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/fixed/GTrap.h"

#include <string>

namespace Brannock::Game::Components
{

void Trap::LoadModel()
{
    const std::shared_ptr<Objects::GTrap> trap = ReferenceObject();
    if (!trap)
    {
        return;
    }
    const auto& traps = Engine::Logic::SessionData::Traps();
    const auto record = traps.find(trap->RoleID());
    if (record == traps.end())
    {
        return;
    }
    const auto* skill = Engine::Managers::SkillManager::GetSkillData(record->second.SkillID);
    Renderers::FXRenderer* factory = Renderers::FXRenderer::Instance();
    // The emptiness test must come before front() below, which is undefined on an empty container.
    if (skill == nullptr || skill->FlyFx.empty() || factory == nullptr)
    {
        return;
    }
    const std::string name = skill->FlyFx.front().FxName;
    // The callback may run after the trap is destroyed, so it holds a Ref to ask again instead of
    // a bare this; the name is captured by value for the same reason.
    const Stage::Ref<Trap> self = Stage::Ref<Trap>::From(*this);
    factory->LoadSkillFx(name,
                         [self, name](Stage::SceneObject* effect)
                         {
                             if (effect == nullptr)
                             {
                                 Engine::Utilities::BKDebug::LogError("SkillFx {0} not found.", name);
                                 return;
                             }
                             Trap* view = self.Get();
                             if (view == nullptr)
                             {
                                 // The trap went while its effect was made.
                                 Stage::Destroy(*effect);
                                 return;
                             }
                             effect->SetName(ModelName);
                             effect->GetTransform().SetParent(&view->GetTransform(), false);
                             // The effect needs at least one child: the turn and the scale go to
                             // that child, while the holder stays as it was attached.
                             Stage::Transform& first = effect->GetTransform().GetChild(0);
                             first.Rotate(Stage::Vector3(1.0f, 0.0f, 0.0f), -180.0f, Stage::Space::World);
                             // An effect without a template entry keeps the size it was loaded
                             // with.
                             if (const auto* fx = Engine::Managers::SkillManager::GetSkillFx(name))
                             {
                                 Renderers::NativeHelper::ResizeFx(first.GetSceneObject(),
                                                                   static_cast<float>(fx->ScaleP),
                                                                   Stage::ParticleSystemScalingMode::Local);
                             }
                         });
}

} // namespace Brannock::Game::Components
