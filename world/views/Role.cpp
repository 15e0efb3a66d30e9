/*
 * Drives a role's look in the scene: its name plate, model, mount, animations, sounds, leaps and
 * invisibility. The world object calls in through RoleViewLink; Start loads the model and begins a
 * pass once a second. An action asked for before the model has come is noted in m_AwaitingAction,
 * and OnModelArrived replays it. A plain action runs BeginAction and then Request, whose callback
 * ends in PlayAnimation, while a leap runs a routine of its own over three clips. Callbacks that
 * may come late hold a Ref or weak pointer and look the view up again before they touch it.
 */
#include "world/views/Role.h"

#include "data/items/ItemData.h"
#include "data/items/ItemManager.h"
#include "data/progression/FactionManager.h"
#include "data/progression/ProgressionTemplates.h"
#include "data/records/DBItemData.h"
#include "data/records/RoleData.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "data/sound/AudioPlayerBase.h"
#include "data/sound/SoundManager.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/math/Math2DUtils.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "foundation/runtime/RandomUtils.h"
#include "render/AnimationPlayer.h"
#include "render/ObjectRenderer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/physics/BoxCollider.h"
#include "stage/render/Renderer.h"
#include "stage/render/SkinnedMeshRenderer.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "stage/time/Time.h"
#include "world/combat/CombatManager.h"
#include "world/objects/ObjectManager.h"
#include "world/plates/CheckSpread.h"
#include "world/plates/UIRoleHeader.h"
#include "world/roles/GRole.h"
#include "world/scene/GScene.h"
#include "world/spawn/RoleModels.h"
#include "world/spawn/Spawner.h"
#include "world/zone/PlayZone.h"

#include <cmath>

namespace Brannock::Game::Objects
{
namespace
{

using Engine::Logic::Global;
using Engine::Logic::SessionData;
using Engine::Templates::WeaponType;
using Engine::Utilities::DateTimeUtils;
using Renderers::RoleRenderer;

// Action set IDs handed to the role renderer for clips, lengths and sounds. DoJump is given its ID
// by the caller; the Jump here serves a replayed jump and a leap without enough actions.
constexpr std::int32_t Stand = 0;
constexpr std::int32_t Stand2 = 1;
constexpr std::int32_t Run = 4;
constexpr std::int32_t Sit = 5;
constexpr std::int32_t Jump = 9;
constexpr std::int32_t StandAttack = 14;
constexpr std::int32_t Wound = 23;
constexpr std::int32_t Die = 24;
constexpr std::int32_t InvisibleWalk = 53;
// Used for two sizes: the "Header" child made when the plate's template is missing, and the model
// on foot in OnModelArrived. Changing it changes both.
constexpr float HeaderScale = 0.39f;

struct HeaderFactoryStore
{
    RoleHeaders::Factory Factory;
};

// Forwards the world object's calls to the view while it lives.
class RoleViewLink final : public IRoleView
{
public:
    explicit RoleViewLink(Role& role) : m_Role(Stage::Ref<Role>::From(role)) {}

    Stage::Ref<Stage::SceneObject> Object() const override
    {
        Role* role = m_Role.Get();
        return role != nullptr ? Stage::Ref<Stage::SceneObject>::From(role->GetSceneObject())
                               : Stage::Ref<Stage::SceneObject>();
    }
    void SetReferenceObject(const std::weak_ptr<GRole>& role) override
    {
        // Record, SexOf and IsLeader all go through this field and give null or defaults until it
        // is set. It has to be set before Start, where LoadModel gives up without a role.
        With([&](Role& view) { view.ReferenceObject = role; });
    }
    void UpdateHP(std::int32_t hp, std::int32_t maxHP) override
    {
        With([&](Role& v) { v.UpdateHP(hp, maxHP); });
    }
    void SetName(const std::string& name) override
    {
        With([&](Role& v) { v.SetName(name); });
    }
    void SetTemporaryTitle(const std::string& title) override
    {
        With([&](Role& v) { v.SetTemporaryTitle(title); });
    }
    void SetGuildTitle(const std::string& title) override
    {
        With([&](Role& v) { v.SetGuildTitle(title); });
    }
    void SetTeamRank(TeamRank rank) override
    {
        With([&](Role& v) { v.SetTeamRank(rank); });
    }
    void SetPKValue(std::int32_t value) override
    {
        With([&](Role& v) { v.SetPKValue(value); });
    }
    void SetStallName(const std::string& name) override
    {
        With([&](Role& v) { v.SetStallName(name); });
    }
    void SetAnimatedTitle(std::int32_t titleID) override
    {
        With([&](Role& v) { v.SetAnimatedTitle(titleID); });
    }
    void SetAlliesIconBorder(std::int32_t icon, std::int32_t border) override
    {
        With([&](Role& v) { v.SetAlliesIconBorder(icon, border); });
    }
    void SetSponsorTitle(const std::string& title) override
    {
        With([&](Role& v) { v.SetSponsorTitle(title); });
    }
    void SetTitle(const std::string& title) override
    {
        With([&](Role& v) { v.SetTitle(title); });
    }
    void SetInvisible(bool invisible) override
    {
        With([&](Role& v) { v.SetInvisible(invisible); });
    }
    void DisplayChat(const std::string& message) override
    {
        With([&](Role& v) { v.DisplayChat(message); });
    }
    void DoIdle() override
    {
        With([](Role& v) { v.DoIdle(); });
    }
    void DoRun() override
    {
        With([](Role& v) { v.DoRun(); });
    }
    float DoSit() override
    {
        Role* role = m_Role.Get();
        return role != nullptr ? role->DoSit() : 0.0f;
    }
    float DoWound() override
    {
        Role* role = m_Role.Get();
        return role != nullptr ? role->DoWound() : 0.0f;
    }
    void DoDeath() override
    {
        With([](Role& v) { v.DoDeath(); });
    }
    void SetNameColor(Stage::Color color) override
    {
        With([&](Role& v) { v.SetNameColor(color); });
    }
    void SetHPBarColor(Stage::Color color) override
    {
        With([&](Role& v) { v.SetHPBarColor(color); });
    }
    float DoJump(std::int32_t actionID) override
    {
        Role* role = m_Role.Get();
        return role != nullptr ? role->DoJump(actionID) : 0.0f;
    }
    void DoLeap(float duration) override
    {
        With([&](Role& v) { v.DoLeap(duration); });
    }
    void StopLeap() override
    {
        With([](Role& v) { v.StopLeap(); });
    }
    float DoAction(std::int32_t actionID, std::int32_t targetID, bool allowDeathTarget, float fixedAnimationDuration,
                   bool loop) override
    {
        Role* role = m_Role.Get();
        return role != nullptr ? role->DoAction(actionID, targetID, allowDeathTarget, fixedAnimationDuration, loop)
                               : 0.0f;
    }

private:
    // Looks the view up on each call and drops the call when it is gone. Methods with a result
    // can't use it, so they do the same lookup themselves and answer 0 or an empty Ref.
    template <class F> void With(F&& call) const
    {
        if (Role* role = m_Role.Get())
        {
            call(*role);
        }
    }

    Stage::Ref<Role> m_Role;
};

// The role's real plate.
class RoleHeaderPlate final : public IRoleHeader
{
public:
    // Adapts the plate component to IRoleHeader without owning it; once the component is
    // destroyed, calls do nothing.
    explicit RoleHeaderPlate(Components::UIRoleHeader& plate)
        : m_Plate(Stage::Ref<Components::UIRoleHeader>::From(plate))
    {
    }

    void SetOwner(const std::weak_ptr<GSprite>& owner) override
    {
        With([&](auto& p) { p.SetOwner(owner.lock()); });
    }
    void SetOffset(Stage::Vector2 offset) override
    {
        With([&](auto& p) { p.SetOffset(offset); });
    }
    void SetName(const std::string& name) override
    {
        With([&](auto& p) { p.SetName(name); });
    }
    void SetTitle(const std::string& title) override
    {
        With([&](auto& p) { p.SetTitle(title); });
    }
    void SetSponsorTitle(const std::string& title) override
    {
        With([&](auto& p) { p.SetSponsorTitle(title); });
    }
    void SetTempTitle(const std::string& title) override
    {
        With([&](auto& p) { p.SetTempTitle(title); });
    }
    void SetGuildTitle(const std::string& title) override
    {
        With([&](auto& p) { p.SetGuildTitle(title); });
    }
    void SetAllyData(std::int32_t borderID, std::int32_t iconID) override
    {
        With([&](auto& p) { p.SetAllyData(borderID, iconID); });
    }
    void UpdateHP(std::int32_t hp, std::int32_t maxHP) override
    {
        With([&](auto& p) { p.UpdateHP(hp, maxHP); });
    }
    void SetNameColor(Stage::Color color) override
    {
        With([&](auto& p) { p.SetNameColor(color); });
    }
    void SetHPBarColor(Stage::Color color) override
    {
        With([&](auto& p) { p.SetHPBarColor(color); });
    }
    void SetHPBarSize(Stage::Vector2 size) override
    {
        With([&](auto& p) { p.SetHPBarSize(size); });
    }
    void SetPKValue(std::int32_t value) override
    {
        With([&](auto& p) { p.SetPKValue(value); });
    }
    void SetTeamRank(TeamRank rank) override
    {
        With([&](auto& p) { p.SetTeamRank(rank); });
    }
    void SetStallName(const std::string& name) override
    {
        With([&](auto& p) { p.SetStallName(name); });
    }
    void DisplayChat(const std::string& message) override
    {
        With([&](auto& p) { p.DisplayChat(message); });
    }
    void SetAnimatedTitleID(std::int32_t id) override
    {
        With([&](auto& p) { p.SetAnimatedTitleID(id); });
    }

private:
    template <class F> void With(F&& call) const
    {
        if (Components::UIRoleHeader* plate = m_Plate.Get())
        {
            call(*plate);
        }
    }

    Stage::Ref<Components::UIRoleHeader> m_Plate;
};

// The item in the leader's chosen mount slot (site Mount, position CurrentMountSlot); -1 without one.
std::int32_t LeaderMountItemID(const Network::Data::RoleData& record)
{
    if (!record.Items)
    {
        return -1;
    }
    for (const auto& [key, item] : *record.Items)
    {
        (void)key;
        // With CurrentMountSlot 1, an item at site 2, position 1 matches; one at site 0, position
        // 1 doesn't. Map entries may be null and are passed over.
        if (item && item->Site == 2 && item->Position == record.CurrentMountSlot)
        {
            return item->ItemID;
        }
    }
    return -1;
}

} // namespace

// ---- Plates ----

void RoleHeaders::SetFactory(Factory factory)
{
    Engine::Utilities::ClientState::Store<HeaderFactoryStore>().Factory = std::move(factory);
}

std::shared_ptr<IRoleHeader> RoleHeaders::Create(Stage::SceneObject& object)
{
    const Factory& factory = Engine::Utilities::ClientState::Store<HeaderFactoryStore>().Factory;
    // An unset factory and one that returns null both fall through to the template, so a factory
    // can decline single objects.
    if (std::shared_ptr<IRoleHeader> plate = factory ? factory(object) : nullptr)
    {
        return plate;
    }
    if (auto* plate = Components::UIHeader::Create<Components::UIRoleHeader>(object, "UIRoleHeader"))
    {
        return std::make_shared<RoleHeaderPlate>(*plate);
    }
    // Without the plate's template the role keeps its values in a recording plate.
    if (object.GetTransform().Find("Header") == nullptr)
    {
        Stage::SceneObject& header = Stage::Scene::CreateObject("Header");
        header.GetTransform().SetParent(&object.GetTransform(), false);
        header.GetTransform().SetLocalScale(Stage::Vector3(HeaderScale, HeaderScale, HeaderScale));
    }
    // Create thus always returns a plate, which Role's plate forwarders rely on, as they don't
    // test m_UIHeader.
    return std::make_shared<RecordingRoleHeader>();
}

std::shared_ptr<IRoleView> Role::LinkTo(Role& role)
{
    return std::make_shared<RoleViewLink>(role);
}

// ---- Life ----

void Role::Awake()
{
    Stage::SceneObject& owner = GetSceneObject();
    Stage::SceneObject& collider = Stage::Scene::CreateObject("Collider");
    collider.GetTransform().SetParent(&owner.GetTransform(), false);
    collider.SetLayer(owner.Layer());
    auto& box = collider.AddComponent<Stage::BoxCollider>();
    // Centre 75 with height 150 spans 0 to 150 above the object's origin, so the box rests on the
    // origin; change the two together.
    box.SetCenter(Stage::Vector3(0.0f, 75.0f, 0.0f));
    box.SetSize(Stage::Vector3(50.0f, 150.0f, 50.0f));
    m_UIHeader = RoleHeaders::Create(owner);
}

void Role::Start()
{
    // Needs ReferenceObject: without it LoadModel returns at once, and Tick neither removes the
    // role nor colours its plate.
    LoadModel();
    m_TickRoutine = StartRoutine(Tick(), "Tick");
    if (m_UIHeader)
    {
        m_UIHeader->SetOwner(ReferenceObject);
    }
}

void Role::OnDestroy()
{
    // PlayAnimation ends the last action's looping players when the next action begins. After this
    // view has gone no next one comes, so they are ended here. Players without a loop aren't in
    // the list; they are set to destroy themselves when they stop.
    for (const auto& player : m_LastActionLoopAudioPlayers)
    {
        if (Components::AudioPlayerBase* audio = player.Get())
        {
            audio->Destroy();
        }
    }
    m_LastActionLoopAudioPlayers.clear();
    RoleRenderer::DestroyRole(ModelObject());
}

// Finds the record by role ID: the leader's in RoleData, another role's in OtherRoles, null if
// neither holds it. The result points into the session's own data, so look it up again after a
// wait or in a callback, as OnModelArrived does, instead of keeping it.
Network::Data::RoleData* Role::Record() const
{
    const std::shared_ptr<GRole> role = ReferenceObject.lock();
    if (!role)
    {
        return nullptr;
    }
    const auto& leader = SessionData::RoleData();
    if (leader && leader->RoleID == role->RoleID())
    {
        return leader.get();
    }
    auto& others = SessionData::OtherRoles();
    const auto found = others.find(role->RoleID());
    return found == others.end() ? nullptr : &found->second;
}

Entities::Sex Role::SexOf() const
{
    const std::shared_ptr<GRole> role = ReferenceObject.lock();
    return static_cast<Entities::Sex>(role ? role->Sex() : 0);
}

bool Role::IsLeader() const
{
    const std::shared_ptr<GRole> role = ReferenceObject.lock();
    return role && role->IsLeader();
}

// Only the body is remembered, so the model's root is reached as its parent. Null before a model
// has come and for a model without a "Body"; SetModelHeight then does nothing.
Stage::SceneObject* Role::ModelObject() const
{
    Stage::SceneObject* body = m_ModelRoot.Get();
    return body != nullptr ? body->ParentObject() : nullptr;
}

// ---- Model ----

void Role::LoadModel()
{
    // A call while a load is under way is dropped, not queued. OnModelArrived clears the flag both
    // when it succeeds and when it gives up, which opens the way for the next load.
    if (!MountLoadAlready || m_IsLoadingModel)
    {
        return;
    }
    const std::shared_ptr<GRole> role = ReferenceObject.lock();
    Network::Data::RoleData* record = Record();
    // Without a record there is nothing to build; a later request may try again.
    if (!role || record == nullptr)
    {
        return;
    }
    // Set before the request, so that OnModelArrived can clear it even if the model comes during
    // the call. While m_IsModelReady is false, actions are noted but not played.
    m_IsLoadingModel = true;
    m_IsModelReady = false;
    role->DoneLoadingModel = false;
    // The leader rides the mount of its chosen slot; another role the one it wears (never the leader's slot).
    std::int32_t mountItemID = -1;
    if (record->IsRiding)
    {
        mountItemID = role->IsLeader() ? LeaderMountItemID(*record) : Spawner::OtherRoleMountItemID(*record);
    }
    // The load may end after the view has gone or is about to go; the arriving model then has no
    // taker and is destroyed in the callback.
    const auto self = Stage::Ref<Role>::From(*this);
    RoleModels::LoadRoleModel(*record, mountItemID,
                              [self](Stage::SceneObject* model)
                              {
                                  Role* view = self.Get();
                                  if (view == nullptr || view->IsPendingDestroy())
                                  {
                                      if (model != nullptr)
                                      {
                                          Stage::Destroy(*model);
                                      }
                                      return;
                                  }
                                  view->OnModelArrived(model);
                              });
}

// Finishes a load in a fixed order: place the model, remember its body, player and bones, set the
// layers, then mark it ready and replay the waiting action. The action, buffs and invisibility
// come last because they work on the references gathered before them.
void Role::OnModelArrived(Stage::SceneObject* model)
{
    const std::shared_ptr<GRole> role = ReferenceObject.lock();
    Network::Data::RoleData* record = Record();
    if (model == nullptr || !role || record == nullptr)
    {
        // m_IsModelReady stays false here, so actions go on being noted until a later load
        // succeeds.
        m_IsLoadingModel = false;
        return;
    }
    Stage::Transform& owner = GetTransform();
    Stage::Transform* mount = record->IsRiding ? owner.Find("Mount") : nullptr;
    Stage::Transform* seat = nullptr;
    if (mount != nullptr)
    {
        mount->GetSceneObject().SetActive(true);
        mount->SetLocalPosition(Stage::Vector3());
        m_MountAnimationPlayer =
            Stage::Ref<Stage::Component>(mount->GetSceneObject().GetComponentInChildren<Stage::ClipPlayer>(true));
        seat = Engine::Utilities::Extensions::TransformExtensions::FindChild(*mount, "Rider Container", true);
    }
    Stage::Transform& placed = model->GetTransform();
    if (seat != nullptr)
    {
        placed.SetParent(seat, false);
        placed.SetLocalEulerAngles(Stage::Vector3());
        // Scale one relative to the seat, so the rider takes on whatever scale the mount has; on
        // foot the model gets HeaderScale instead.
        placed.SetLocalScale(Stage::Vector3::One());
    }
    else
    {
        // On foot, also when the mount could not be made.
        placed.SetParent(&owner, false);
        placed.SetLocalScale(Stage::Vector3(HeaderScale, HeaderScale, HeaderScale));
    }
    placed.SetLocalPosition(Stage::Vector3());
    // A negative layer leaves the model's layer as it is. The leader passes here too and gets its
    // own layer further down, so that step has to stay after this one.
    if (Global::OtherRolesLayer() >= 0)
    {
        model->SetLayer(Global::OtherRolesLayer());
    }
    Stage::Transform* body = placed.Find("Body");
    m_ModelRoot = body != nullptr ? Stage::Ref<Stage::SceneObject>::From(body->GetSceneObject())
                                  : Stage::Ref<Stage::SceneObject>();
    m_AnimationPlayer = Stage::Ref<Components::AnimationPlayer>(model->GetComponent<Components::AnimationPlayer>());
    m_Bones.clear();
    if (model->ChildObjectCount() > 0)
    {
        // Walks the model's first child depth first, parent before children. A name met twice
        // keeps the last node: with "Hand" under "Left" and then under "Right", GetBone("Hand")
        // gives the one under "Right". The lambda is passed to itself because it can't call itself
        // by name.
        const auto enter = [this](Stage::SceneObject& node, auto& self) -> void
        {
            m_Bones.insert_or_assign(node.Name(), Stage::Ref<Stage::SceneObject>::From(node));
            for (std::size_t i = 0; i < node.ChildObjectCount(); ++i)
            {
                self(node.ChildObject(i), self);
            }
        };
        enter(model->ChildObject(0), enter);
    }
    if (IsLeader() && Global::LeaderLayer() >= 0)
    {
        if (Stage::SceneObject* bodyObject = m_ModelRoot.Get())
        {
            for (Stage::Renderer* renderer : bodyObject->GetComponentsInChildren<Stage::Renderer>(true))
            {
                if (renderer->GetSceneObject().Layer() == Global::EquipFxLayer())
                {
                    continue;
                }
                renderer->GetSceneObject().SetLayer(Global::LeaderLayer());
                if (auto* skinned = dynamic_cast<Stage::SkinnedMeshRenderer*>(renderer))
                {
                    skinned->SetUpdateWhenOffscreen(true);
                }
            }
        }
        model->SetLayer(Global::LeaderLayer());
    }
    // Has to be true before DoAwaitingAction, since the actions it calls play nothing while it is
    // false.
    m_IsModelReady = true;
    role->DoneLoadingModel = true;
    DoAwaitingAction();
    // The buffs in force waited for the model.
    if (record->Buffs)
    {
        for (const auto& [id, buff] : *record->Buffs)
        {
            role->DisplayBuff(buff != nullptr ? buff->ID : id);
        }
    }
    if (record->IsInvisibility)
    {
        SetInvisible(true);
    }
    // Cleared last, so that a LoadModel reached from the replayed action or a buff above is
    // dropped instead of starting a second load in the middle of this one.
    m_IsLoadingModel = false;
}

// Null for an unknown name and also for a bone whose object has been destroyed since, as the map
// holds Refs.
Stage::SceneObject* Role::GetBone(std::string_view name) const
{
    const auto found = m_Bones.find(name);
    return found == m_Bones.end() ? nullptr : found->second.Get();
}

// Chooses the weapon in two steps: the item at site 0, position 0, then, with ActiveWeaponVisual
// on, the item whose ID is CurrentWeaponVisualDBID. If that item isn't among Items, the first
// choice stays. The type goes into the clip, length and sound lookups, and missing data gives
// None.
WeaponType Role::GetWeaponType() const
{
    const Network::Data::RoleData* record = Record();
    if (record == nullptr || !record->Items)
    {
        return WeaponType::None;
    }
    const Network::Data::DBItemData* weapon = nullptr;
    for (const auto& [key, item] : *record->Items)
    {
        (void)key;
        if (item && item->Site == 0 && item->Position == 0)
        {
            weapon = item.get();
            break;
        }
    }
    if (record->ActiveWeaponVisual && record->CurrentWeaponVisualDBID != -1)
    {
        for (const auto& [key, item] : *record->Items)
        {
            (void)key;
            if (item && item->ID == record->CurrentWeaponVisualDBID)
            {
                weapon = item.get();
                break;
            }
        }
    }
    if (weapon == nullptr)
    {
        return WeaponType::None;
    }
    const auto* data = Engine::Managers::ItemManager::GetItemData(weapon->ItemID);
    if (data == nullptr || !data->EquipData)
    {
        return WeaponType::None;
    }
    return static_cast<WeaponType>(data->EquipData->Type);
}

// ---- Actions ----

void Role::StopBackToIdle()
{
    // Cancels the return to the main stand planned by DoIdleSubAction; left running, it would call
    // DoIdle in the middle of the new action.
    if (m_BackToMainIdleActionRoutine.IsRunning())
    {
        StopRoutine(m_BackToMainIdleActionRoutine);
    }
    m_BackToMainIdleActionRoutine = {};
}

// Clears what the last action left behind: a leap in flight, a raised model, a planned return to
// idle. BackToGround is needed besides StopLeap because StopLeap lowers the model only while a
// leap runs, and a jump raises it without m_FlyRoutine. The new time stamp puts off the next
// change of stand.
void Role::BeginAction()
{
    StopLeap();
    BackToGround();
    StopBackToIdle();
    m_LastChangeIdleActionTicks = DateTimeUtils::NowTicks();
}

// Asks for the clip that fits the action and the present sex, weapon and mount, and plays it when
// it comes. A duration of -1 means the clip's own length. `played` runs after PlayAnimation, and
// only when there is a clip.
void Role::Request(std::int32_t actionSetID, bool loop, bool passMountClip, bool trail, float duration,
                   std::function<void()> onTick,
                   std::function<void(const Stage::AssetPtr<Stage::AnimationClip>&)> played)
{
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    const auto self = Stage::Ref<Role>::From(*this);
    roles->GetAnimation(actionSetID, SexOf(), GetWeaponType(), MountVisualID,
                        [self, actionSetID, loop, passMountClip, trail, duration, onTick = std::move(onTick),
                         played = std::move(played)](Stage::AssetPtr<Stage::AnimationClip> clip,
                                                     const std::optional<std::string>& mountClip, bool hideWeapon)
                        {
                            Role* view = self.Get();
                            if (view == nullptr)
                            {
                                return;
                            }
                            // An empty mount clip name makes PlayAnimation leave the mount's
                            // animation as it is; a sit or a death gets that by passing
                            // passMountClip false.
                            view->PlayAnimation(actionSetID, clip, hideWeapon, trail,
                                                passMountClip ? mountClip.value_or("") : std::string(), duration, loop,
                                                onTick);
                            if (played && clip)
                            {
                                played(clip);
                            }
                        });
}

// Turns into the fighting stand while the last skill used or hurt taken lies less than
// IdleAttackDurationAfterUsingSkills ticks back. The wish is noted before the model test, so an
// early call is replayed; DoIdleAttack overwrites it with its own.
void Role::DoIdle()
{
    m_AwaitingAction = LocalAwaitingAction::Idle;
    if (const std::shared_ptr<GRole> role = ReferenceObject.lock())
    {
        const std::int64_t now = DateTimeUtils::NowTicks();
        if (now - role->LastUseSkillTicks < IdleAttackDurationAfterUsingSkills ||
            now - role->LastBeHurtTicks < IdleAttackDurationAfterUsingSkills)
        {
            DoIdleAttack();
            return;
        }
    }
    if (!m_IsModelReady)
    {
        return;
    }
    BeginAction();
    Request(Stand, true, true, false, -1.0f);
}

void Role::DoIdleAttack()
{
    m_AwaitingAction = LocalAwaitingAction::IdleAttack;
    if (!m_IsModelReady)
    {
        return;
    }
    BeginAction();
    Request(StandAttack, true, true, false, -1.0f);
}

void Role::DoRun()
{
    m_AwaitingAction = LocalAwaitingAction::Run;
    if (!m_IsModelReady)
    {
        return;
    }
    BeginAction();
    const std::shared_ptr<GRole> role = ReferenceObject.lock();
    const bool invisible = role && role->Invisible() && MountVisualID < 1;
    Request(invisible ? InvisibleWalk : Run, true, true, false, -1.0f);
}

// With a mount visual (an ID other than -1) the wound is skipped: the running action goes on and 0
// is returned. The wound itself isn't noted; a call before the model has come leaves Idle to be
// replayed.
float Role::DoWound()
{
    if (MountVisualID != -1)
    {
        return 0.0f;
    }
    m_AwaitingAction = LocalAwaitingAction::Idle;
    if (m_IsModelReady)
    {
        BeginAction();
        Request(Wound, true, true, false, -1.0f);
    }
    return RoleRenderer::GetAnimationTime(Wound, SexOf(), GetWeaponType(), MountVisualID);
}

void Role::DoDeath()
{
    m_AwaitingAction = LocalAwaitingAction::Death;
    if (!m_IsModelReady)
    {
        return;
    }
    BeginAction();
    Request(Die, false, false, false, -1.0f);
}

float Role::DoSit()
{
    m_AwaitingAction = LocalAwaitingAction::Sit;
    if (m_IsModelReady)
    {
        BeginAction();
        Request(Sit, false, false, false, -1.0f);
    }
    // The length is returned even when the model isn't there yet, so the caller can time the
    // action without the view having played it.
    return RoleRenderer::GetAnimationTime(Sit, SexOf(), GetWeaponType(), MountVisualID);
}

float Role::ModelHeightPeak() const
{
    // At a WorldScale of 0.5 the peak is 100.
    return Renderers::ObjectRenderer::WorldScale() * 200.0f;
}

// Moves the model and not the role's own object, so the collider and the plate stay where they are
// during a jump. x and z are set to 0, the same as OnModelArrived leaves them.
void Role::SetModelHeight(float height)
{
    if (Stage::SceneObject* model = ModelObject())
    {
        model->GetTransform().SetLocalPosition(Stage::Vector3(0.0f, height, 0.0f));
    }
}

namespace
{
// The arc of a jump or leap: up to the peak at half time, down to the ground at the end.
float ArcHeight(float t, float half, float peak)
{
    // Keeps the division below from dividing by zero for a clip or leap without length.
    if (half <= 0.0f)
    {
        return 0.0f;
    }
    // With half 0.5 and peak 200, t 0.25 gives 0.25 / 0.5 * 200 = 100, t 0.5 gives 200, t 0.75
    // gives (1 - 0.5) * 200 = 100 and t 1 gives 0. Past twice the half the height would turn
    // negative, so both callers limit t first.
    return t <= half ? t / half * peak : (1.0f - (t - half) / half) * peak;
}
} // namespace

// Goes round Request because the arc's timing depends on the clip's length, known only in the
// callback. roleAction isn't stored, so a jump replayed after a late model uses the Jump set.
float Role::DoJump(std::int32_t roleAction)
{
    m_AwaitingAction = LocalAwaitingAction::Jump;
    if (m_IsModelReady)
    {
        BeginAction();
        RoleRenderer* roles = RoleRenderer::Instance();
        if (roles != nullptr)
        {
            const auto self = Stage::Ref<Role>::From(*this);
            roles->GetAnimation(roleAction, SexOf(), GetWeaponType(), MountVisualID,
                                [self, roleAction](Stage::AssetPtr<Stage::AnimationClip> clip,
                                                   const std::optional<std::string>& mountClip, bool hide)
                                {
                                    Role* view = self.Get();
                                    if (view == nullptr || !clip)
                                    {
                                        return;
                                    }
                                    const float length = clip->Length();
                                    const float peak = view->ModelHeightPeak();
                                    // Shared so that the time carries over from tick to tick: a
                                    // float captured by value couldn't be changed in this lambda,
                                    // which isn't mutable.
                                    auto elapsed = std::make_shared<float>(0.0f);
                                    view->PlayAnimation(
                                        roleAction, clip, hide, false, mountClip.value_or(""), -1.0f, false,
                                        [self, elapsed, length, peak]
                                        {
                                            Role* jumper = self.Get();
                                            if (jumper == nullptr)
                                            {
                                                return;
                                            }
                                            *elapsed = std::min(*elapsed + Stage::Time::DeltaTime(), length);
                                            jumper->SetModelHeight(ArcHeight(*elapsed, length / 2.0f, peak));
                                        });
                                });
        }
    }
    return RoleRenderer::GetAnimationTime(roleAction, SexOf(), GetWeaponType(), MountVisualID);
}

// Plays the given action set and, with a known target, keeps the role turned to it on the player's
// ticks. Before the model has come only Idle is noted, so the action isn't played late.
float Role::DoAction(std::int32_t actionID, std::int32_t targetID, bool allowDeathTarget, float fixedAnimationDuration,
                     bool loop)
{
    m_AwaitingAction = LocalAwaitingAction::Idle;
    if (m_IsModelReady)
    {
        BeginAction();
        std::function<void()> face;
        if (const std::shared_ptr<IObject> target = Logic::ObjectManager::Find(targetID))
        {
            // Weak on both sides, as the ticks may go on after the target or the role has gone and
            // mustn't keep either alive.
            const std::weak_ptr<IObject> weakTarget = target;
            const std::weak_ptr<GRole> weakSelf = ReferenceObject;
            face = [weakTarget, weakSelf, allowDeathTarget]
            {
                const std::shared_ptr<IObject> aim = weakTarget.lock();
                const std::shared_ptr<GRole> self = weakSelf.lock();
                if (!self || !GScene::Current())
                {
                    return;
                }
                const auto* sprite = dynamic_cast<const GSprite*>(aim.get());
                // A target that is gone, has no scene object or is a dead sprite ends the turning;
                // allowDeathTarget lifts only the last of these.
                if (!aim || aim->Object3D().Get() == nullptr ||
                    (sprite != nullptr && sprite->IsDeath() && !allowDeathTarget))
                {
                    // The leader's progress bar ends when its target is gone or dead.
                    if (self->IsLeader() && Logic::PlayZone::HasProgress())
                    {
                        if (Logic::PlayZone* zone = Logic::PlayZone::Instance())
                        {
                            zone->StopProgress(true);
                        }
                    }
                    return;
                }
                // Measured like a walk's facing (from up to the way), so that an action faces the
                // target the way walking towards it would.
                const float angle = Engine::Utilities::Math2DUtils::GetAngle360BetweenVectors(
                    Stage::Vector2(0.0f, 1.0f), aim->Position() - self->Position(), Stage::Vector2(0.0f, 0.0f));
                // The cast cuts the fraction off: 359.7 becomes 359.
                self->SetDirection(static_cast<std::int32_t>(angle));
            };
        }
        Request(actionID, loop, true, true, fixedAnimationDuration, std::move(face));
        if (fixedAnimationDuration != -1.0f)
        {
            return fixedAnimationDuration;
        }
    }
    return RoleRenderer::GetAnimationTime(actionID, SexOf(), GetWeaponType(), MountVisualID);
}

// The common end of the actions: ends the last action's looping sounds, shows or hides the weapon,
// starts the role's and the mount's clips, then the new sounds. A null clip changes nothing, so
// the running action and its sounds go on.
void Role::PlayAnimation(std::int32_t actionID, Stage::AssetPtr<Stage::AnimationClip> roleAnimation, bool hideWeapon,
                         bool activeWeaponTrail, const std::string& mountAnimationName, float fixedAnimationDuration,
                         bool loop, std::function<void()> onTick)
{
    if (!roleAnimation)
    {
        return;
    }
    for (const auto& player : m_LastActionLoopAudioPlayers)
    {
        if (Components::AudioPlayerBase* audio = player.Get())
        {
            audio->Destroy();
        }
    }
    m_LastActionLoopAudioPlayers.clear();
    // Tested after the loops have been ended, so a view about to go starts nothing new and leaves
    // no loop running either.
    if (IsPendingDestroy())
    {
        return;
    }
    // -1 is an exact mark, not a measured time: with -1 a clip of 1.2 s is given 1.2 s, with 0.8
    // it is given 0.8 s.
    const float length = fixedAnimationDuration == -1.0f ? roleAnimation->Length() : fixedAnimationDuration;
    const Entities::Sex sex = SexOf();
    RoleRenderer::SetWeaponVisible(GetSceneObject(), sex, !hideWeapon, activeWeaponTrail);
    if (Components::AnimationPlayer* player = m_AnimationPlayer.Get())
    {
        player->Play(roleAnimation, length, loop, std::move(onTick));
    }
    if (!mountAnimationName.empty())
    {
        if (auto* mount = dynamic_cast<Stage::ClipPlayer*>(m_MountAnimationPlayer.Get()))
        {
            mount->Play(mountAnimationName);
        }
    }
    const auto* sounds = RoleRenderer::GetActionSetSounds(sex, GetWeaponType(), actionID, MountVisualID);
    if (sounds == nullptr)
    {
        return;
    }
    for (const auto& sound : *sounds)
    {
        auto* audio = Engine::Managers::SoundManager::LoadFromCache(sound.SoundName);
        if (audio == nullptr)
        {
            continue;
        }
        audio->SetLoop(loop);
        // A looping sound goes into the list that the next PlayAnimation or OnDestroy clears. A
        // sound played once removes itself after it stops and needs no entry.
        if (loop)
        {
            audio->SetLimitTime(-1.0f);
            audio->SetMaxLifeTime(-1.0f);
            m_LastActionLoopAudioPlayers.push_back(Stage::Ref<Components::AudioPlayerBase>::From(*audio));
        }
        else
        {
            audio->SetDestroyAfterStop(true);
        }
        audio->SetDelay(sound.Delay);
        audio->Play();
    }
}

// Called from Tick. While CurrentAction is 0 it puts the model back on the ground, then, when the
// stand has lasted long enough, plays Stand2 and plans the return to Stand.
void Role::DoIdleSubAction()
{
    const std::shared_ptr<GRole> role = ReferenceObject.lock();
    if (!role || role->CurrentAction != 0 || !m_IsModelReady)
    {
        return;
    }
    StopLeap();
    BackToGround();
    const std::int64_t now = DateTimeUtils::NowTicks();
    // A new limit between one and two periods is drawn on each pass, so the change can come after
    // one period and is certain after two, and roles don't all change in step.
    if (now - m_LastChangeIdleActionTicks < Engine::Utilities::RandomUtils::GetRandomNumber(
                                                ChangeIdleActionForEveryTicks, 2 * ChangeIdleActionForEveryTicks))
    {
        return;
    }
    m_LastChangeIdleActionTicks = now;
    StopBackToIdle();
    const auto self = Stage::Ref<Role>::From(*this);
    Request(Stand2, true, true, false, -1.0f, {},
            [self](const Stage::AssetPtr<Stage::AnimationClip>& clip)
            {
                if (Role* view = self.Get())
                {
                    // Started from the callback because the wait is the clip's length; without a
                    // clip no return is planned.
                    view->m_BackToMainIdleActionRoutine =
                        view->StartRoutine(view->BackToMainIdle(clip->Length()), "BackToMainIdle");
                }
            });
}

Stage::Routine Role::BackToMainIdle(float seconds)
{
    co_await Stage::WaitForSeconds{seconds};
    // Cleared before DoIdle, which reaches StopBackToIdle through BeginAction and would otherwise
    // stop the very routine running here.
    m_BackToMainIdleActionRoutine = {};
    DoIdle();
}

// ---- Leap ----

void Role::DoLeap(float duration)
{
    m_AwaitingAction = LocalAwaitingAction::Leap;
    // Kept so that DoAwaitingAction can replay the leap with the same duration once the model has
    // come.
    m_AwaitingActionTime = duration;
    if (!m_IsModelReady)
    {
        return;
    }
    if (m_FlyRoutine.IsRunning())
    {
        StopRoutine(m_FlyRoutine);
    }
    m_FlyRoutine = {};
    BackToGround();
    StopBackToIdle();
    m_LastChangeIdleActionTicks = DateTimeUtils::NowTicks();
    const std::shared_ptr<GRole> role = ReferenceObject.lock();
    const auto* faction = Engine::Managers::FactionManager::GetFactionData(role ? role->FactionID() : -1);
    if (faction == nullptr)
    {
        // Stands in both for a missing role, looked up as -1 above, and for a faction without
        // data.
        faction = Engine::Managers::FactionManager::GetFactionData(9);
    }
    // Without a full set of three leap actions the role jumps instead.
    if (faction == nullptr || faction->LeapActions.size() < 3)
    {
        DoJump(Jump);
        return;
    }
    RoleRenderer* roles = RoleRenderer::Instance();
    if (roles == nullptr)
    {
        return;
    }
    const std::vector<std::int32_t> actions(faction->LeapActions.begin(), faction->LeapActions.begin() + 3);
    // The three clips are asked for one by one and may come in any order. Each goes into its own
    // slot and raises the shared count: if they come as 2, 0, 1, the count reaches 3 with clip 1,
    // and the leap starts with the slots in order. A single null clip means no leap.
    auto clips = std::make_shared<std::vector<Stage::AssetPtr<Stage::AnimationClip>>>(3);
    auto count = std::make_shared<int>(0);
    const auto self = Stage::Ref<Role>::From(*this);
    const Entities::Sex sex = SexOf();
    const WeaponType weapon = GetWeaponType();
    for (int i = 0; i < 3; ++i)
    {
        roles->GetAnimation(actions[static_cast<std::size_t>(i)], sex, weapon, MountVisualID,
                            [self, clips, count, i, duration, actions](Stage::AssetPtr<Stage::AnimationClip> clip,
                                                                       const std::optional<std::string>&, bool)
                            {
                                (*clips)[static_cast<std::size_t>(i)] = clip;
                                Role* view = self.Get();
                                if (++*count < 3 || view == nullptr || !(*clips)[0] || !(*clips)[1] || !(*clips)[2])
                                {
                                    return;
                                }
                                view->BackToGround();
                                view->m_FlyRoutine = view->StartRoutine(
                                    view->Fly(duration, actions, (*clips)[0], (*clips)[1], (*clips)[2]), "Fly");
                            });
    }
}

// Moves the model along the arc while stepping through begin, flight and landing. t counts the
// whole leap and sets the height; p counts the present phase. Parameters are taken by value
// because the routine goes on after the caller's variables have gone. Clips are played without
// BeginAction, which would stop this routine.
Stage::Routine Role::Fly(float duration, std::vector<std::int32_t> actions, Stage::AssetPtr<Stage::AnimationClip> begin,
                         Stage::AssetPtr<Stage::AnimationClip> flight, Stage::AssetPtr<Stage::AnimationClip> landing)
{
    float b = begin->Length();
    float e = landing->Length();
    // The flight gets what begin and landing leave: a duration of 1.0 with clips of 0.3 and 0.2
    // leaves 0.5. A duration of 0.4 would leave -0.1, so begin and landing count as 0.2 each and
    // phase 2 is left out.
    const float f = duration - b - e;
    if (f < 0.0f)
    {
        b = duration / 2.0f;
        e = duration / 2.0f;
    }
    float t = 0.0f;
    float p = 0.0f;
    const float peak = ModelHeightPeak();
    const float half = duration / 2.0f;
    int phase = 0;
    bool first = true;
    while (true)
    {
        // The first pass runs at t 0 and adds no time, since DeltaTime then covers a frame from
        // before the leap.
        if (!first)
        {
            t += Stage::Time::DeltaTime();
            p += Stage::Time::DeltaTime();
        }
        first = false;
        // The leap ends here by its whole time or below by the landing's, whichever comes first.
        // Both ways lower the model and clear the handle.
        if (t > duration)
        {
            BackToGround();
            m_FlyRoutine = {};
            co_return;
        }
        SetModelHeight(ArcHeight(std::min(t, duration), half, peak));
        if (phase == 0)
        {
            p = 0.0f;
            PlayAnimation(actions[0], begin, false, true, {}, b, false, {});
            phase = 1;
        }
        else if (phase == 1 && p >= b)
        {
            p = 0.0f;
            if (f <= 0.0f)
            {
                phase = 3;
            }
            else
            {
                phase = 2;
                // Loops at its own length, because the flight phase may last longer than the clip.
                PlayAnimation(actions[1], flight, false, true, {}, -1.0f, true, {});
            }
        }
        else if (phase == 2 && p >= f)
        {
            p = 0.0f;
            phase = 3;
            PlayAnimation(actions[2], landing, false, true, {}, e, true, {});
        }
        if (phase == 3 && p >= e)
        {
            BackToGround();
            m_FlyRoutine = {};
            co_return;
        }
        co_await Stage::NextFrame{};
    }
}

void Role::StopLeap()
{
    if (m_FlyRoutine.IsRunning())
    {
        StopRoutine(m_FlyRoutine);
        m_FlyRoutine = {};
        BackToGround();
    }
}

void Role::BackToGround()
{
    SetModelHeight(0.0f);
}

// Repeats the last noted wish through the same methods, which now pass their model test. Wounds
// and DoAction calls were noted as Idle, so they end in a stand instead of being played late.
void Role::DoAwaitingAction()
{
    switch (m_AwaitingAction)
    {
    case LocalAwaitingAction::Idle:
        DoIdle();
        break;
    case LocalAwaitingAction::IdleAttack:
        DoIdleAttack();
        break;
    case LocalAwaitingAction::Run:
        DoRun();
        break;
    case LocalAwaitingAction::Death:
        DoDeath();
        break;
    case LocalAwaitingAction::Sit:
        DoSit();
        break;
    case LocalAwaitingAction::Jump:
        DoJump(Jump);
        break;
    case LocalAwaitingAction::Leap:
        DoLeap(m_AwaitingActionTime);
        break;
    }
}

// ---- Looks ----

void Role::SetInvisible(bool isInvisible)
{
    // Set even without a body; OnModelArrived calls this again for a role whose record says it is
    // invisible.
    m_InvisibleBlock.SetFloat("_Alpha", isInvisible ? 0.5f : 1.0f);
    m_HasInvisibleBlock = true;
    Stage::SceneObject* body = m_ModelRoot.Get();
    if (body == nullptr)
    {
        return;
    }
    for (Stage::Renderer* renderer : body->GetComponentsInChildren<Stage::Renderer>(true))
    {
        // A renderer with a block of its own has only its _Alpha changed, by reading the block and
        // setting it again; the shared block would replace its other values.
        if (renderer->HasPropertyBlock())
        {
            Stage::MaterialPropertyBlock own;
            renderer->GetPropertyBlock(own);
            own.SetFloat("_Alpha", isInvisible ? 0.5f : 1.0f);
            renderer->SetPropertyBlock(own);
        }
        else
        {
            renderer->SetPropertyBlock(m_InvisibleBlock);
        }
    }
}

// Each pass checks the record first, then the stand and the plate's colours. Nothing is done while
// the session has no leader record, so other roles aren't removed just because that data is
// absent.
Stage::Routine Role::Tick()
{
    // The first pass at once; the second spread within the second, so that a crowd does not tick together.
    double wait = Components::CheckSpread::SecondPassDelay(Components::CheckSpread::Next(), 1.0);
    while (true)
    {
        if (SessionData::RoleData())
        {
            const std::shared_ptr<GRole> role = ReferenceObject.lock();
            // The leader is left out because its record is RoleData, not an entry in OtherRoles.
            if (role && !role->IsLeader() &&
                SessionData::OtherRoles().find(role->RoleID()) == SessionData::OtherRoles().end())
            {
                role->Destroy();
                co_return;
            }
            DoIdleSubAction();
            if (role)
            {
                SetNameColor(Logic::CombatManager::GetNameColor(role.get()));
                SetHPBarColor(Logic::CombatManager::GetHPBarColor(role.get()));
            }
        }
        // The role pointer's scope has ended by now, so the routine doesn't keep the role alive
        // while it waits.
        co_await Stage::WaitForSeconds{wait};
        wait = 1.0;
    }
}

// ---- Plate forwarders ----

void Role::SetUIHeaderOffset(Stage::Vector2 offset)
{
    // This and the forwarders below use m_UIHeader without a test, so Awake has to have run before
    // they are called.
    m_UIHeader->SetOffset(offset);
}
void Role::SetName(const std::string& name)
{
    m_UIHeader->SetName(name);
}
void Role::SetTitle(const std::string& title)
{
    m_UIHeader->SetTitle(title);
}
void Role::SetSponsorTitle(const std::string& title)
{
    m_UIHeader->SetSponsorTitle(title);
}
void Role::SetTemporaryTitle(const std::string& title)
{
    m_UIHeader->SetTempTitle(title);
}
void Role::SetGuildTitle(const std::string& title)
{
    m_UIHeader->SetGuildTitle(title);
}
// Takes the icon first, while SetAllyData takes the border first, so the two are swapped here.
// Both are plain integers, and the compiler wouldn't notice a mix-up.
void Role::SetAlliesIconBorder(std::int32_t iconID, std::int32_t borderID)
{
    m_UIHeader->SetAllyData(borderID, iconID);
}
void Role::UpdateHP(std::int32_t hp, std::int32_t hpMax)
{
    m_UIHeader->UpdateHP(hp, hpMax);
}
void Role::SetNameColor(Stage::Color color)
{
    m_UIHeader->SetNameColor(color);
}
void Role::SetHPBarColor(Stage::Color color)
{
    m_UIHeader->SetHPBarColor(color);
}
void Role::SetHPBarSize(Stage::Vector2 size)
{
    m_UIHeader->SetHPBarSize(size);
}
void Role::SetPKValue(std::int32_t value)
{
    m_UIHeader->SetPKValue(value);
}
void Role::SetTeamRank(TeamRank rank)
{
    m_UIHeader->SetTeamRank(rank);
}
void Role::SetStallName(const std::string& name)
{
    m_UIHeader->SetStallName(name);
}
void Role::DisplayChat(const std::string& message)
{
    m_UIHeader->DisplayChat(message);
}
void Role::SetAnimatedTitle(std::int32_t id)
{
    m_UIHeader->SetAnimatedTitleID(id);
}

} // namespace Brannock::Game::Objects
