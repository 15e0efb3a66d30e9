#include "world/objects/GSprite.h"

#include "data/skills/SkillManager.h"
#include "data/sound/AudioPlayerBase.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "foundation/runtime/MainThread.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/time/Time.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/WorldSeams.h"

#include <exception>

namespace Brannock::Game::Objects
{
using Engine::Utilities::BKDebug;
using Engine::Utilities::DateTimeUtils;
using Engine::Utilities::MainThread;
using Logic::StoryBoardManager;

namespace
{
// Runs one step of work; a failure is logged and the caller goes on.
template <class F> void Step(F&& step)
{
    try
    {
        step();
    }
    catch (const std::exception& exception)
    {
        BKDebug::LogException(exception);
    }
}
} // namespace

GSprite::GSprite(std::int32_t roleID, Stage::Ref<Stage::SceneObject> object3D) : IObject(object3D), m_RoleID(roleID) {}

void GSprite::Register()
{
    Logic::ObjectManager::Add(std::static_pointer_cast<GSprite>(shared_from_this()));
    const auto& effects = WorldSeams::Get().Effects;
    if (Stage::SceneObject* object = Object3D().Get(); object != nullptr && effects != nullptr)
    {
        effects->MakeShadow(*object);
    }
}

void GSprite::DoIdle(bool force)
{
    (void)force;
}

void GSprite::DoRun() {}

void GSprite::DoWound()
{
    LastBeHurtTicks = DateTimeUtils::NowTicks();
}

void GSprite::DoDeath()
{
    StoryBoardManager::Remove(*this, false, false);
}

void GSprite::DoSkill(std::int32_t skillID, std::int32_t targetID)
{
    (void)targetID;
    if (Engine::Managers::SkillManager::GetSkillData(skillID) == nullptr)
    {
        return;
    }
    LastUseSkillTicks = DateTimeUtils::NowTicks();
}

void GSprite::DoDragToPosition(float posX, float posY, std::int32_t animationTime)
{
    if (m_DragRoutine != -1)
    {
        StopRoutine(m_DragRoutine);
        m_DragRoutine = -1;
    }
    if (animationTime <= 0)
    {
        SetPosition({posX, posY});
        return;
    }
    SetIsBusy(true);
    m_DragRoutine = StartRoutine(Drag(weak_from_this(), posX, posY, animationTime));
}

Stage::Routine GSprite::Drag(std::weak_ptr<IObject> self, float posX, float posY, std::int32_t animationTime)
{
    Stage::Vector2 start;
    if (const auto sprite = self.lock())
    {
        start = sprite->Position();
    }
    const Stage::Vector2 direction{posX - start.x, posY - start.y};
    double t = 0.0;
    Stage::NextFrame frame;
    co_await frame;
    for (;;)
    {
        t += Stage::Time::DeltaTime();
        const auto sprite = std::static_pointer_cast<GSprite>(self.lock());
        if (sprite == nullptr)
        {
            co_return;
        }
        const double ms = t * 1000.0;
        if (ms > animationTime)
        {
            sprite->SetPosition({posX, posY});
            sprite->SetIsBusy(false);
            sprite->m_DragRoutine = -1;
            co_return;
        }
        const auto k = static_cast<float>(ms / animationTime);
        sprite->SetPosition({start.x + direction.x * k, start.y + direction.y * k});
        Stage::NextFrame next;
        co_await next;
    }
}

void GSprite::Destroy()
{
    // The movement goes first, without idling a sprite that is about to be destroyed.
    StoryBoardManager::Remove(*this, false, true);
    Logic::ObjectManager::Remove(*this);
}

void GSprite::OnDestroy()
{
    Step([this] { RemoveAllCustomActionSounds(); });
    Step(
        [this]
        {
            const auto& effects = WorldSeams::Get().Effects;
            if (Stage::SceneObject* object = Object3D().Get(); object != nullptr && effects != nullptr)
            {
                effects->DestroyAllChainingLines(*object);
            }
        });
    // The selection decoration hangs under the selected object: it moves back before the object goes.
    Step([this] { ReleaseSelection(); });
    Step([this] { DestroyObject3D(); });
    Step([this] { StopAllRoutines(); });
}

bool GSprite::IsMoving() const
{
    return StoryBoardManager::HasStoryBoard(*this);
}

void GSprite::AddState(StateType state, std::int32_t buffID)
{
    m_States[state].insert(buffID);
}

void GSprite::RemoveState(StateType state, std::int32_t buffID)
{
    if (const auto found = m_States.find(state); found != m_States.end())
    {
        found->second.erase(buffID);
    }
}

bool GSprite::HasState(StateType state) const
{
    const auto found = m_States.find(state);
    return found != m_States.end() && !found->second.empty();
}

bool GSprite::CanMove() const
{
    return m_DragRoutine == -1 && !HasState(StateType::Encircle) && !HasState(StateType::Incapacitate) &&
           !HasState(StateType::Sleep) && !HasState(StateType::Immobile) && !HasState(StateType::Paralyse);
}

bool GSprite::CanPositiveMove() const
{
    return CanMove() && !HasState(StateType::Blind);
}

bool GSprite::CanUseSkill() const
{
    return CanUseItem() && !HasState(StateType::Silence);
}

bool GSprite::CanUseItem() const
{
    return !HasState(StateType::Encircle) && !HasState(StateType::Incapacitate) && !HasState(StateType::Sleep) &&
           !HasState(StateType::Paralyse) && !HasState(StateType::Blind);
}

void GSprite::AddCustomActionSound(Stage::Ref<Components::AudioPlayerBase> player)
{
    m_CustomActionSounds.push_back(player);
}

void GSprite::RemoveAllCustomActionSounds()
{
    const auto players = std::move(m_CustomActionSounds);
    m_CustomActionSounds.clear();
    for (const auto& player : players)
    {
        if (Components::AudioPlayerBase* live = player.Get())
        {
            Stage::Destroy(live->GetSceneObject());
        }
    }
}

Stage::Routine GSprite::RunRoutine(std::weak_ptr<IObject> self, std::int32_t id, Stage::Routine handler)
{
    co_await handler;
    if (const auto sprite = std::static_pointer_cast<GSprite>(self.lock()))
    {
        sprite->m_Routines.erase(id);
    }
}

std::int32_t GSprite::StartRoutine(Stage::Routine handler)
{
    const std::int32_t id = m_RoutineAutoIDPool.Take();
    MainThread* host = MainThread::Instance();
    if (host == nullptr)
    {
        BKDebug::LogError("GSprite: no MainThread to run the routine on");
        return id;
    }
    Stage::RoutineHandle handle = host->StartRoutine(RunRoutine(weak_from_this(), id, std::move(handler)));
    if (handle.IsRunning())
    {
        m_Routines[id] = handle;
    }
    return id;
}

void GSprite::StopRoutine(std::int32_t id)
{
    const auto found = m_Routines.find(id);
    if (found == m_Routines.end())
    {
        return;
    }
    const Stage::RoutineHandle handle = found->second;
    m_Routines.erase(found);
    if (MainThread* host = MainThread::Instance())
    {
        host->StopRoutine(handle);
    }
}

void GSprite::StopAllRoutines()
{
    std::vector<std::int32_t> ids;
    for (const auto& [id, handle] : m_Routines)
    {
        ids.push_back(id);
    }
    for (const std::int32_t id : ids)
    {
        StopRoutine(id);
    }
    m_Routines.clear();
}

Stage::Routine GSprite::Delay(double delay, std::function<void()> work)
{
    Stage::WaitForSeconds wait{delay};
    co_await wait;
    if (work)
    {
        Step(work);
    }
}

std::int32_t GSprite::ExecuteDelay(double delay, std::function<void()> work)
{
    return StartRoutine(Delay(delay, std::move(work)));
}

} // namespace Brannock::Game::Objects
