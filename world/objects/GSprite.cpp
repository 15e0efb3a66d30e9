/*
 * Carries what world objects with a role id share: effects and their sounds, states that block
 * actions, drags, and routines that end with the object. DoSkill, DisplayBuff and
 * DisplayTemporaryFx send requests to LoadFx, whose callback hands the finished effect to PlaceFx,
 * which attaches it and records buff and temporary effects. Callbacks and routines hold the sprite
 * weakly, since it may go before they run. Entries leave their maps before the effects or sounds
 * in them are destroyed, because destruction calls back into the same maps. OnDestroy runs the
 * cleanups in order.
 */
#include "world/objects/GSprite.h"

#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "data/skills/SkillData.h"
#include "data/skills/SkillFx.h"
#include "data/skills/SkillManager.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/sound/SoundManager.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "foundation/runtime/MainThread.h"
#include "render/FXRenderer.h"
#include "render/NativeHelper.h"
#include "render/ObjectRenderer.h"
#include "stage/render/ParticleSystem.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "stage/time/Time.h"
#include "world/effects/Fx.h"
#include "world/movement/StoryBoardManager.h"
#include "world/objects/ObjectManager.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/scene/WorldSeams.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace Brannock::Game::Objects
{
using Engine::Managers::SkillManager;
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

// Needs a shared_ptr owner already, so it can't be called from a constructor. The shadow is
// optional: without a scene object or an effects seam the sprite is registered without one.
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

// Only the movement ends here; the sprite is not taken out of ObjectManager, as it is in Destroy.
void GSprite::DoDeath()
{
    StoryBoardManager::Remove(*this, false, false);
}

void GSprite::DoSkill(std::int32_t skillID, std::int32_t targetID)
{
    (void)targetID;
    const auto* skill = SkillManager::GetSkillData(skillID);
    if (skill == nullptr)
    {
        return;
    }
    // Stamped before the distance check, so a cast counts as used even when its effects are
    // skipped; an unknown skill leaves it untouched.
    LastUseSkillTicks = DateTimeUtils::NowTicks();
    if (SkipFarCast())
    {
        return;
    }
    for (const auto& entry : skill->CastFx)
    {
        if (SkillManager::GetSkillFx(entry.FxName) != nullptr)
        {
            LoadFx({FxUse::Cast, entry.FxName, entry.DelayTicks});
        }
    }
}

// Cast effects of sprites far from the leader are not shown while the frame rate is low.
bool GSprite::SkipFarCast() const
{
    if (!Engine::Logic::GameSetting::OptimizeFarAwayObjects())
    {
        return false;
    }
    const auto& views = WorldSeams::Get().Views;
    // Above 30 frames a second the effects are shown; at exactly 30 or fewer the checks go on to
    // the distance.
    if (views == nullptr || views->FPS() > 30)
    {
        return false;
    }
    const auto& leaderRecord = Engine::Logic::SessionData::RoleData();
    if (leaderRecord != nullptr && leaderRecord->RoleID == RoleID())
    {
        return false;
    }
    const std::shared_ptr<GScene> scene = GScene::Current();
    if (scene == nullptr || scene->Leader == nullptr)
    {
        return false;
    }
    // Exactly 400 counts as far: with the leader at (0, 0), a sprite at (240, 320) is 400 away and
    // is skipped.
    return Stage::Vector2::Distance(scene->Leader->Position(), Position()) >= 400.0f;
}

// ---- Effects ----

void GSprite::LoadFx(FxRequest request)
{
    Renderers::FXRenderer* factory = Renderers::FXRenderer::Instance();
    if (factory == nullptr)
    {
        return;
    }
    const std::weak_ptr<IObject> weak = weak_from_this();
    // Copied because request is moved into the callback in the same call; passing request.FxName
    // directly could hand over an emptied string.
    const std::string name = request.FxName;
    factory->LoadSkillFx(name,
                         [weak, request = std::move(request)](Stage::SceneObject* effect)
                         {
                             const auto self = std::static_pointer_cast<GSprite>(weak.lock());
                             if (self == nullptr || self->Object3D().Get() == nullptr)
                             {
                                 // The sprite went while its effect was made.
                                 if (effect != nullptr)
                                 {
                                     Stage::Destroy(*effect);
                                 }
                                 return;
                             }
                             const auto* record = SkillManager::GetSkillFx(request.FxName);
                             if (effect == nullptr || record == nullptr)
                             {
                                 BKDebug::LogError("SkillFx {0} not found.", request.FxName);
                                 if (effect != nullptr)
                                 {
                                     Stage::Destroy(*effect);
                                 }
                                 return;
                             }
                             self->PlaceFx(request, *effect, *record);
                         });
}

// Roles use the bone for their sex; other sprites use MonsterBone. A GDecoBot isn't a GRole, so it
// gets the monster bone although it has a Sex(). An unset bone gives an empty name.
std::string GSprite::FxBone(const Engine::Templates::SkillFx& record) const
{
    constexpr std::int32_t ManSex = 1;
    const auto* role = dynamic_cast<const GRole*>(this);
    const std::optional<std::string>& bone =
        role == nullptr ? record.MonsterBone : (role->Sex() == ManSex ? record.ManBone : record.WomanBone);
    return bone.value_or(std::string());
}

// Expects the sprite's scene object to exist, which LoadFx's callback checks just before calling.
// Cast effects are not recorded afterwards; buff effects go into a list per buff id and temporary
// ones into one slot per name.
void GSprite::PlaceFx(const FxRequest& request, Stage::SceneObject& effect, const Engine::Templates::SkillFx& record)
{
    if (request.Use == FxUse::Temporary)
    {
        // Two requests of one name were in flight at once: the first to arrive is the one shown.
        if (const auto found = m_TemporaryFxs.find(request.FxName);
            found != m_TemporaryFxs.end() && found->second.Get() != nullptr)
        {
            Stage::Destroy(effect);
            return;
        }
    }
    Stage::SceneObject& owner = *Object3D().Get();
    const Stage::Vector3 offset = record.Position * Renderers::ObjectRenderer::WorldScale();
    Stage::Transform& transform = effect.GetTransform();
    // A cast effect that doesn't follow is left at the point where the owner stood and stays there
    // when the owner moves. Others become children of the owner, and the same offset is then local
    // to it.
    if (request.Use == FxUse::Cast && !record.FollowTarget)
    {
        transform.SetParent(nullptr, false);
        transform.SetPosition(owner.GetTransform().Position() + offset);
    }
    else
    {
        transform.SetParent(&owner.GetTransform(), false);
        transform.SetLocalPosition(offset);
    }
    // Rotation and scaling go to the first child, not to the effect root, whose transform already
    // holds the placement; an effect without children skips this.
    if (transform.ChildCount() > 0)
    {
        Stage::Transform& particle = transform.GetChild(0);
        if (request.Use == FxUse::Cast)
        {
            particle.SetLocalEulerAngles({0.0f, -90.0f, 90.0f});
        }
        else if (request.Use == FxUse::Temporary)
        {
            particle.Rotate(Stage::Vector3(1.0f, 0.0f, 0.0f), -180.0f, Stage::Space::World);
        }
        Renderers::NativeHelper::ResizeFx(particle.GetSceneObject(), static_cast<float>(record.ScaleP),
                                          Stage::ParticleSystemScalingMode::Local);
        particle.GetSceneObject().SetActive(false);
    }

    auto& fx = effect.AddComponent<Components::Fx>();
    // A cast plays once even if its record says Loop.
    fx.Loop = request.Use != FxUse::Cast && record.Loop;
    fx.DelayTicks = request.Use == FxUse::Temporary ? 0 : request.DelayTicks;
    fx.BoneName = FxBone(record);
    // -1 means the request sets no lifetime; any other value, 0 included, is passed on.
    if (request.Use == FxUse::Temporary && request.MaxLifeTime != -1)
    {
        fx.SetMaxLifeTime(static_cast<float>(request.MaxLifeTime));
    }
    const std::weak_ptr<IObject> weak = weak_from_this();
    // Serves as an identity to compare and a map key in the callbacks, which don't read the
    // component's fields through it, as it is going away by then.
    const Components::Fx* shown = &fx;
    if (request.Use == FxUse::Buff)
    {
        const std::int32_t id = request.BuffID;
        fx.OnDestroyed = [weak, id, shown]
        {
            const auto self = std::static_pointer_cast<GSprite>(weak.lock());
            if (self == nullptr)
            {
                return;
            }
            // RemoveBuff erases the entry before it destroys the effects, so for a removal started
            // there this lookup normally finds nothing.
            const auto list = self->m_BuffFxs.find(id);
            if (list == self->m_BuffFxs.end())
            {
                return;
            }
            std::erase_if(list->second, [shown](const Stage::Ref<Components::Fx>& each)
                          { return each.Get() == nullptr || each.Get() == shown; });
        };
    }
    else if (request.Use == FxUse::Temporary)
    {
        const std::string name = request.FxName;
        fx.OnDestroyed = [weak, name, shown]
        {
            const auto self = std::static_pointer_cast<GSprite>(weak.lock());
            if (self == nullptr)
            {
                return;
            }
            // A newer effect of the same name may have taken the entry meanwhile: it stays.
            if (const auto found = self->m_TemporaryFxs.find(name);
                found != self->m_TemporaryFxs.end() && (found->second.Get() == nullptr || found->second.Get() == shown))
            {
                self->m_TemporaryFxs.erase(found);
            }
            // Runs even when the entry now belongs to another effect, since sounds are keyed by
            // effect and not by name.
            self->RemoveFxSound(*shown);
        };
    }
    fx.Play();

    Components::AudioPlayerBase* player =
        record.Sound.empty() ? nullptr : Engine::Managers::SoundManager::LoadFromCache(record.Sound);
    if (player != nullptr)
    {
        // A cast's player cleans itself up after one play and is not put in m_FxSounds, so
        // destroying the sprite doesn't stop it through that map. The others are tracked so that
        // the Remove methods can stop them.
        if (request.Use == FxUse::Cast)
        {
            player->SetLoop(false);
            player->SetDestroyAfterStop(true);
        }
        else
        {
            player->SetLoop(record.Loop);
        }
        if (request.Use != FxUse::Temporary)
        {
            // A DelayTicks of 1500 becomes a delay of 1.5. Temporary effects get none, matching
            // the 0 given to fx.DelayTicks above.
            player->SetDelay(static_cast<float>(request.DelayTicks) / 1000.0f);
        }
        player->Play();
        if (request.Use != FxUse::Cast)
        {
            AddFxSound(fx, *player);
        }
    }

    if (request.Use == FxUse::Buff)
    {
        m_BuffFxs[request.BuffID].emplace_back(&fx);
    }
    else if (request.Use == FxUse::Temporary)
    {
        m_TemporaryFxs[request.FxName] = Stage::Ref<Components::Fx>(&fx);
    }
}

// Does nothing until the model has loaded and keeps no note of the request, so an earlier call
// leaves no trace here.
void GSprite::DisplayBuff(std::int32_t id)
{
    if (!DoneLoadingModel)
    {
        return;
    }
    const auto* skill = SkillManager::GetSkillData(id);
    if (skill == nullptr || skill->BuffFx.empty())
    {
        return;
    }
    for (const auto& entry : skill->BuffFx)
    {
        if (SkillManager::GetSkillFx(entry.FxName) != nullptr)
        {
            FxRequest request{FxUse::Buff, entry.FxName, entry.DelayTicks};
            request.BuffID = id;
            LoadFx(std::move(request));
        }
    }
}

void GSprite::RemoveBuff(std::int32_t id)
{
    if (!DoneLoadingModel)
    {
        return;
    }
    const auto found = m_BuffFxs.find(id);
    if (found == m_BuffFxs.end())
    {
        return;
    }
    // The list is moved out and its entry erased first, because destroying an effect runs
    // OnDestroyed, which would otherwise erase from the list being walked here.
    const std::vector<Stage::Ref<Components::Fx>> shown = std::move(found->second);
    m_BuffFxs.erase(found);
    for (const Stage::Ref<Components::Fx>& each : shown)
    {
        if (Components::Fx* fx = each.Get())
        {
            RemoveFxSound(*fx);
            Stage::Destroy(fx->GetSceneObject());
        }
    }
}

void GSprite::RemoveAllBuffs()
{
    if (!DoneLoadingModel)
    {
        return;
    }
    std::vector<std::int32_t> ids;
    // The ids are copied first since RemoveBuff erases from m_BuffFxs, which would invalidate this
    // loop's iterator.
    for (const auto& [id, shown] : m_BuffFxs)
    {
        ids.push_back(id);
    }
    for (const std::int32_t id : ids)
    {
        RemoveBuff(id);
    }
    m_BuffFxs.clear();
}

void GSprite::DisplayTemporaryFx(const std::string& resName, std::int32_t overrideMaxLifeTime)
{
    // The entry is made only in PlaceFx, so a second call while the first effect still loads
    // passes this check; PlaceFx then drops the later arrival.
    if (m_TemporaryFxs.contains(resName) || SkillManager::GetSkillFx(resName) == nullptr)
    {
        return;
    }
    FxRequest request{FxUse::Temporary, resName};
    request.MaxLifeTime = overrideMaxLifeTime;
    LoadFx(std::move(request));
}

void GSprite::RemoveTemporaryFx(const std::string& resName)
{
    const auto found = m_TemporaryFxs.find(resName);
    if (found == m_TemporaryFxs.end())
    {
        return;
    }
    const Stage::Ref<Components::Fx> shown = found->second;
    m_TemporaryFxs.erase(found);
    if (Components::Fx* fx = shown.Get())
    {
        RemoveFxSound(*fx);
        fx->Destroy();
    }
}

void GSprite::RemoveAllTemporaryFxs()
{
    std::vector<std::string> names;
    for (const auto& [name, shown] : m_TemporaryFxs)
    {
        names.push_back(name);
    }
    for (const std::string& name : names)
    {
        RemoveTemporaryFx(name);
    }
}

void GSprite::AddFxSound(const Components::Fx& fx, Components::AudioPlayerBase& player)
{
    m_FxSounds[&fx] = Stage::Ref<Components::AudioPlayerBase>(&player);
    const std::weak_ptr<IObject> weak = weak_from_this();
    const Components::Fx* key = &fx;
    const Components::AudioPlayerBase* sound = &player;
    player.SetDestroyed(
        [weak, key, sound]
        {
            // The player ended on its own and goes back to the pool: it is no longer this effect's.
            const auto self = std::static_pointer_cast<GSprite>(weak.lock());
            if (self == nullptr)
            {
                return;
            }
            // Erased only if it still names this player: the key is a plain address, and the entry
            // may have been given another player since.
            if (const auto found = self->m_FxSounds.find(key);
                found != self->m_FxSounds.end() && found->second.Get() == sound)
            {
                self->m_FxSounds.erase(found);
            }
        });
}

void GSprite::RemoveFxSound(const Components::Fx& fx)
{
    const auto found = m_FxSounds.find(&fx);
    if (found == m_FxSounds.end())
    {
        return;
    }
    const Stage::Ref<Components::AudioPlayerBase> player = found->second;
    m_FxSounds.erase(found);
    if (Components::AudioPlayerBase* live = player.Get())
    {
        live->Destroy();
    }
}

// Sounds of effects that went on their own while their sound played on.
void GSprite::RemoveAllFxSounds()
{
    // Moved out so that the players' destroyed callbacks look in an empty map and not the one
    // being walked; clear() makes that certain, as a moved-from map need not be empty.
    const auto sounds = std::move(m_FxSounds);
    m_FxSounds.clear();
    for (const auto& [fx, player] : sounds)
    {
        if (Components::AudioPlayerBase* live = player.Get())
        {
            live->Destroy();
        }
    }
}

// A new drag replaces a running one. animationTime is in milliseconds; 0 or less jumps straight to
// the point, which also keeps Drag from dividing by 0. While m_DragRoutine is not -1, CanMove() is
// false.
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

// Moves in a straight line by elapsed time, not by frame count. From (100, 0) to (300, 0) in 500
// ms, 250 ms gives k = 0.5 and x = 200. The first frame past 500 ms sets the exact target, so the
// sprite doesn't overshoot.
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
    // Waiting a frame lets DoDragToPosition store the routine's id before the end of the drag can
    // reset m_DragRoutine to -1.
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

// Each cleanup runs in its own Step so that one that fails doesn't stop the rest. Effects go while
// the object they hang on still exists, and routines go last. Subclasses such as GRecordNPC call
// this first and erase their record afterwards.
void GSprite::OnDestroy()
{
    Step([this] { RemoveAllBuffs(); });
    Step([this] { RemoveAllTemporaryFxs(); });
    Step([this] { RemoveAllFxSounds(); });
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

// True when ObjectManager has a different sprite under this id; false if it has none or this one.
bool GSprite::IDTakenByNewer() const
{
    const std::shared_ptr<GSprite> holder = Logic::ObjectManager::FindSprite(m_RoleID);
    return holder != nullptr && holder.get() != this;
}

bool GSprite::IsMoving() const
{
    return StoryBoardManager::HasStoryBoard(*this);
}

// A state lasts as long as one buff id holds it: if buffs 7 and 9 both add Sleep, removing 7
// leaves it on and removing 9 ends it.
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

// A drag in progress blocks moves too. Blind doesn't count here; CanPositiveMove() adds it.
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

// Immobile is absent, so a sprite that it keeps from moving may still use items and skills;
// Silence is added by CanUseSkill() alone.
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

// Wraps the handler so that its id leaves m_Routines when it finishes; the weak pointer covers a
// sprite destroyed before then.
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
    // A handler that finishes inside StartRoutine has already had its id erased by RunRoutine, so
    // storing the handle then would leave a stale entry.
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
        // Step catches a failing work, so the routine still ends normally and RunRoutine can erase
        // its id.
        Step(work);
    }
}

std::int32_t GSprite::ExecuteDelay(double delay, std::function<void()> work)
{
    return StartRoutine(Delay(delay, std::move(work)));
}

} // namespace Brannock::Game::Objects
