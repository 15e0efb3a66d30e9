/*
 * Supplies the parts of CreatureView that differ for marks: which session map holds the record,
 * which monster model to load and which clip to play. The reference sprite leads to the GMark that
 * names the model.
 */
#include "world/creatures/Mark.h"

#include "data/session/SessionData.h"
#include "stage/scene/ComponentRegistry.h"
#include "world/npcs/GMark.h"

namespace Brannock::Game::Components
{
using Engine::Logic::SessionData;
using Renderers::MonsterRenderer;

void Mark::RegisterType()
{
    Stage::ComponentRegistry::Register<Mark>("Mark");
}

void Mark::CloneFrom(const Mark& original, Stage::CloneContext& context)
{
    (void)original;
    (void)context;
}

// Null when there is no sprite or when it is not a GMark, so callers must check.
std::shared_ptr<Objects::GMark> Mark::ReferenceObject() const
{
    return std::dynamic_pointer_cast<Objects::GMark>(ReferenceSprite());
}

bool Mark::HasRecord() const
{
    const auto sprite = ReferenceSprite();
    return sprite != nullptr && SessionData::Marks().contains(sprite->RoleID());
}

void Mark::RequestModel(std::function<void(Stage::SceneObject*)> onDone)
{
    const auto mark = ReferenceObject();
    // Without a renderer or a mark no load starts, and onDone is not called.
    if (MonsterRenderer* renderer = MonsterRenderer::Instance(); renderer != nullptr && mark != nullptr)
    {
        renderer->LoadMonster(mark->ResID(), std::move(onDone));
    }
}

float Mark::ClipLength(Action action) const
{
    (void)action;
    // Zero for whatever action is asked.
    return 0.0f;
}

void Mark::DoIdle()
{
    if (IsModelReady())
    {
        PlayClip(Action::Stand);
    }
}

} // namespace Brannock::Game::Components
