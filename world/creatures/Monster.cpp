/*
 * Fits CreatureView to monsters by naming the session map, model and clip times to use, and
 * forwards the public actions to shared helpers. Models and clip times go by ResID(), which is
 * read through the reference sprite, so GMonster::AfterCreate has to set that sprite first. Once
 * the model is there, OnModelReady catches up on the awaiting action and the buffs, while TickPass
 * does the regular upkeep.
 */
#include "world/creatures/Monster.h"

#include "data/session/SessionData.h"
#include "render/creatures/MonsterRenderer.h"
#include "stage/scene/ComponentRegistry.h"
#include "world/creatures/GMonster.h"
#include "world/plates/UIMonsterHeader.h"

namespace Brannock::Game::Components
{
using Engine::Logic::SessionData;
using Renderers::MonsterRenderer;

void Monster::RegisterType()
{
    Stage::ComponentRegistry::Register<Monster>("Monster");
}

void Monster::CloneFrom(const Monster& original, Stage::CloneContext& context)
{
    (void)original;
    (void)context;
}

std::shared_ptr<Objects::GMonster> Monster::ReferenceObject() const
{
    return std::dynamic_pointer_cast<Objects::GMonster>(ReferenceSprite());
}

std::int32_t Monster::ResID() const
{
    const auto monster = ReferenceObject();
    // The ID falls back to 0 when no GMonster stands behind the view.
    return monster == nullptr ? 0 : monster->ResID();
}

bool Monster::HasRecord() const
{
    const auto sprite = ReferenceSprite();
    return sprite != nullptr && SessionData::Monsters().contains(sprite->RoleID());
}

void Monster::RequestModel(std::function<void(Stage::SceneObject*)> onDone)
{
    // Without a renderer nothing is loaded and onDone is not called.
    if (MonsterRenderer* renderer = MonsterRenderer::Instance())
    {
        renderer->LoadMonster(ResID(), std::move(onDone));
    }
}

float Monster::ClipLength(Action action) const
{
    return MonsterRenderer::GetMonsterAnimationTime(ResID(), action);
}

void Monster::OnModelReady()
{
    DoAwaitingAction();
    const auto sprite = ReferenceSprite();
    const auto found =
        sprite == nullptr ? SessionData::Monsters().end() : SessionData::Monsters().find(sprite->RoleID());
    // With no sprite, found is end(), so this test also guards the use of sprite in the loop. The
    // buff list is optional and is tested before it is dereferenced.
    if (found != SessionData::Monsters().end() && found->second.Buffs)
    {
        // DisplayBuff must not change this list while the loop walks it.
        for (const std::int32_t id : *found->second.Buffs)
        {
            sprite->DisplayBuff(id);
        }
    }
}

void Monster::TickPass()
{
    // The pass goes on after this call, so the idle and colour steps must cope with a monster
    // whose record has gone.
    DestroyIfRecordGone();
    DoIdleSubAction();
    UpdateColors();
}

// ---- Actions ----

void Monster::DoIdle()
{
    IdleAndRearm();
}

void Monster::DoRun()
{
    Run();
}

float Monster::DoAttack()
{
    return PlayOnce(Action::Attack);
}

float Monster::DoSpecialAttack()
{
    return PlayOnce(Action::Attack2);
}

float Monster::DoWound()
{
    return PlayOnce(Action::Wound);
}

void Monster::DoDeath()
{
    Death();
}

void Monster::DoAwaitingAction()
{
    ReplayAwaitingAction();
}

void Monster::DoIdleSubAction()
{
    IdleVarietyOfReference();
}

void Monster::SetTitle(const std::string& title)
{
    // The cast gives null when there is no plate or it is of another kind, and the call then does
    // nothing; GMonster::SetTitle has already put the text in the record.
    if (auto* plate = dynamic_cast<UIMonsterHeader*>(Plate()))
    {
        plate->SetTitle(title);
    }
}

void Monster::SetTemporaryTitle(const std::string& title)
{
    if (auto* plate = dynamic_cast<UIMonsterHeader*>(Plate()))
    {
        plate->SetTempTitle(title);
    }
}

} // namespace Brannock::Game::Components
