/*
 * Drives the visible side of a creature: it makes the plate on Awake, asks for the model on Start,
 * hangs the model under the view when it arrives and plays clips on it by action. An action asked
 * for before the model is ready is only remembered in m_AwaitingAction, from which
 * ReplayAwaitingAction can start it later. A single routine handle holds the pending return to
 * idle, and StartAction cancels it before the next clip. The world object is held weakly and
 * looked up at each use, so it may be gone while the view remains.
 */
#include "world/creatures/CreatureView.h"

#include "data/session/Global.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "foundation/runtime/RandomUtils.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/render/Renderer.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/combat/CombatManager.h"
#include "world/objects/GSprite.h"
#include "world/plates/CheckSpread.h"
#include "world/plates/UIHeader.h"

#include <vector>

namespace Brannock::Game::Components
{
using Engine::Utilities::DateTimeUtils;

namespace
{
// The active transforms of the model, the root first.
void CollectActive(Stage::Transform& transform, std::vector<Stage::Transform*>& out)
{
    // An inactive object ends the walk at this point, so its whole subtree is left out,
    // active-looking children included.
    if (!transform.GetSceneObject().ActiveInHierarchy())
    {
        return;
    }
    out.push_back(&transform);
    for (Stage::Transform* child : transform.Children())
    {
        CollectActive(*child, out);
    }
}
} // namespace

// ---- Creation and frames ----

void CreatureView::Awake()
{
    if (UIHeader* plate = UIHeader::Create<UIHeader>(GetSceneObject(), PlateKind()))
    {
        m_UIHeader = Stage::Ref<UIHeader>(plate);
    }
}

void CreatureView::Start()
{
    LoadModel();
    if (HasTick())
    {
        (void)StartRoutine(DoTick(), "DoTick");
    }
}

Stage::Routine CreatureView::DoTick()
{
    // No wait comes before the first pass, so the plate and state are brought up to date without a
    // second's delay.
    TickPass();
    // The second pass spread within the second, so that a crowd that came into view together does not tick
    // in one frame.
    Stage::WaitForSeconds first{CheckSpread::SecondPassDelay(CheckSpread::Next(), 1.0)};
    co_await first;
    for (;;)
    {
        TickPass();
        Stage::WaitForSeconds wait{1.0};
        co_await wait;
    }
}

Stage::SceneObject* CreatureView::Model() const
{
    return m_Model.Get();
}

UIHeader* CreatureView::Plate() const
{
    return m_UIHeader.Get();
}

std::string CreatureView::PlayingClip() const
{
    const Stage::ClipPlayer* player = m_AnimationPlayer.Get();
    // m_PlayingClip keeps the last name asked for even after the clip has ended, so the player has
    // to confirm it.
    return player != nullptr && player->IsPlaying(m_PlayingClip) ? m_PlayingClip : std::string();
}

// ---- The model ----

void CreatureView::LoadModel()
{
    // Readiness is dropped before the record check, so a view without a record stays not ready and
    // its actions are only remembered.
    m_IsModelReady = false;
    if (const auto sprite = ReferenceSprite())
    {
        sprite->DoneLoadingModel = false;
    }
    if (!HasRecord())
    {
        return;
    }
    // The callback may run after the view is gone, so it holds a Ref and not a bare pointer. A
    // model that arrives too late has no parent to take it and is destroyed in the callback.
    const Stage::Ref<CreatureView> self(this);
    RequestModel(
        [self](Stage::SceneObject* model)
        {
            if (CreatureView* view = self.Get(); view != nullptr && !view->IsPendingDestroy())
            {
                view->OnModel(model);
            }
            else if (model != nullptr)
            {
                Stage::Destroy(*model);
            }
        });
}

void CreatureView::OnModel(Stage::SceneObject* model)
{
    // A failed load leaves the view not ready, and OnModelReady is not called.
    if (model == nullptr)
    {
        return;
    }
    const std::int32_t layer = ModelLayer();
    model->GetTransform().SetParent(&GetTransform(), false);
    model->SetName("Model");
    model->SetLayer(layer);
    std::vector<Stage::Transform*> transforms;
    // Collected after the model is parented, because activity in the hierarchy also depends on the
    // view's own object.
    CollectActive(model->GetTransform(), transforms);
    for (Stage::Transform* transform : transforms)
    {
        Stage::SceneObject& object = transform->GetSceneObject();
        if (object.GetComponent<Stage::Renderer>() != nullptr)
        {
            object.SetLayer(layer);
        }
        else if (KeepsBones())
        {
            // Objects without a renderer count as bones. When two share a name, the one visited
            // later replaces the earlier.
            m_Bones.insert_or_assign(object.Name(), Stage::Ref<Stage::Transform>(transform));
        }
    }
    m_Model = Stage::Ref<Stage::SceneObject>(model);
    m_AnimationPlayer = Stage::Ref<Stage::ClipPlayer>(model->GetComponent<Stage::ClipPlayer>());
    // Set before OnModelReady, so that an action replayed from that hook passes the readiness
    // checks and really plays.
    m_IsModelReady = true;
    if (const auto sprite = ReferenceSprite())
    {
        sprite->DoneLoadingModel = true;
    }
    OnModelReady();
}

std::int32_t CreatureView::ModelLayer() const
{
    return Engine::Logic::Global::NPCLayer();
}

Stage::Transform* CreatureView::Bone(const std::string& name) const
{
    const auto found = m_Bones.find(name);
    return found == m_Bones.end() ? nullptr : found->second.Get();
}

Stage::SceneObject* CreatureView::BoneObject(std::string_view name) const
{
    Stage::Transform* bone = Bone(std::string(name));
    return bone != nullptr ? &bone->GetSceneObject() : nullptr;
}

// ---- Actions ----

void CreatureView::PlayClip(Action action)
{
    if (Stage::ClipPlayer* player = m_AnimationPlayer.Get())
    {
        // The name changes only when there is a player, so PlayingClip does not report a clip that
        // was never started.
        m_PlayingClip = Renderers::MonsterRenderer::GetAnimationName(action);
        (void)player->Play(m_PlayingClip);
    }
}

void CreatureView::StartAction(Action action)
{
    // A return to idle left over from the previous clip would otherwise cut the new one short.
    StopChangeBackToMainIdleActionRoutine();
    m_LastChangeIdleActionTicks = DateTimeUtils::NowTicks();
    PlayClip(action);
}

void CreatureView::StopChangeBackToMainIdleActionRoutine()
{
    StopRoutine(m_BackToMainIdleActionRoutine);
    m_BackToMainIdleActionRoutine = {};
}

void CreatureView::StartBackToMainIdle(float delaySec)
{
    if (delaySec <= 0.0f)
    {
        return;
    }
    // This overwrites the handle without stopping an earlier routine, so callers stop the old one
    // first, as IdleVariety does directly and IdleAndRearm does through StartAction.
    m_BackToMainIdleActionRoutine = StartRoutine(DoBackToMainIdle(delaySec), "DoBackToMainIdle");
}

Stage::Routine CreatureView::DoBackToMainIdle(float delaySec)
{
    Stage::WaitForSeconds wait{delaySec};
    co_await wait;
    BackToIdle();
}

void CreatureView::IdleVariety(std::int32_t currentAction)
{
    if (currentAction != static_cast<std::int32_t>(Action::Stand))
    {
        return;
    }
    // Remembered before the readiness check, so a creature whose model comes late still knows it
    // should stand.
    m_AwaitingAction = LocalAwaitingAction::Idle;
    if (!m_IsModelReady)
    {
        return;
    }
    // The wait is drawn afresh on each call, in milliseconds. With 14000 elapsed no draw lets the
    // clip start; with 20000 elapsed it starts only if the draw is 20000 or less.
    const int wait =
        Engine::Utilities::RandomUtils::GetRandomNumber(ChangeIdleActionForEveryTicks, ChangeIdleActionMaxTicks);
    if (DateTimeUtils::NowTicks() - m_LastChangeIdleActionTicks < wait)
    {
        return;
    }
    m_LastChangeIdleActionTicks = DateTimeUtils::NowTicks();
    StopChangeBackToMainIdleActionRoutine();
    // PlayClip is enough here, since the stamp and the stop that StartAction would add have just
    // been done.
    PlayClip(Action::Stand2);
    StartBackToMainIdle(ClipLength(Action::Stand2));
}

void CreatureView::IdleAndRearm()
{
    SetAwaitingAction(LocalAwaitingAction::Idle);
    if (!IsModelReady())
    {
        return;
    }
    StartAction(Action::Stand);
    // The delay is the length of Stand2 although Stand is playing: if Stand2 lasts 2 s, BackToIdle
    // is called 2 s from now.
    StartBackToMainIdle(ClipLength(Action::Stand2));
}

void CreatureView::Run()
{
    SetAwaitingAction(LocalAwaitingAction::Run);
    if (IsModelReady())
    {
        StartAction(Action::Run);
    }
}

float CreatureView::PlayOnce(Action action)
{
    // Idle is remembered, not the clip itself, so an attack or wound missed during loading is not
    // replayed late. The 0 returned in that case tells the caller there is no clip to wait for.
    SetAwaitingAction(LocalAwaitingAction::Idle);
    if (!IsModelReady())
    {
        return 0.0f;
    }
    StartAction(action);
    return ClipLength(action);
}

void CreatureView::Death()
{
    // Remembered even without a model, so that a creature that dies while loading can still be
    // shown dead.
    SetAwaitingAction(LocalAwaitingAction::Death);
    if (IsModelReady())
    {
        StartAction(Action::Die);
    }
}

void CreatureView::ReplayAwaitingAction()
{
    switch (AwaitingAction())
    {
    case LocalAwaitingAction::Idle:
        BackToIdle();
        break;
    case LocalAwaitingAction::Run:
        Run();
        break;
    case LocalAwaitingAction::Death:
        Death();
        break;
    }
}

void CreatureView::IdleVarietyOfReference()
{
    const auto sprite = ReferenceSprite();
    IdleVariety(sprite == nullptr ? 0 : sprite->CurrentAction);
}

void CreatureView::DestroyIfRecordGone()
{
    if (HasRecord())
    {
        return;
    }
    // The world object is told to go, not the view; if it is already gone, nothing happens.
    if (const auto sprite = ReferenceSprite())
    {
        sprite->Destroy();
    }
}

void CreatureView::UpdateColors()
{
    // The shared pointer keeps the object alive across both colour calls. It may be empty, and
    // then both get null.
    const auto sprite = ReferenceSprite();
    SetNameColor(Logic::CombatManager::GetNameColor(sprite.get()));
    SetHPBarColor(Logic::CombatManager::GetHPBarColor(sprite.get()));
}

// ---- Plate ----

void CreatureView::SetName(const std::string& name)
{
    // Without a plate the call is dropped and not repeated later; the forwarders below do the
    // same.
    if (UIHeader* plate = Plate())
    {
        plate->SetName(name);
    }
}

void CreatureView::UpdateHP(std::int32_t hp, std::int32_t hpMax)
{
    if (UIHeader* plate = Plate())
    {
        plate->UpdateHP(hp, hpMax);
    }
}

void CreatureView::SetNameColor(Stage::Color color)
{
    if (UIHeader* plate = Plate())
    {
        plate->SetNameColor(color);
    }
}

void CreatureView::SetHPBarColor(Stage::Color color)
{
    if (UIHeader* plate = Plate())
    {
        plate->SetHPBarColor(color);
    }
}

void CreatureView::SetHPBarSize(Stage::Vector2 size)
{
    if (UIHeader* plate = Plate())
    {
        plate->SetHPBarSize(size);
    }
}

void CreatureView::SetUIHeaderOffset(Stage::Vector2 offset)
{
    if (UIHeader* plate = Plate())
    {
        plate->SetOffset(offset);
    }
}

void CreatureView::DisplayChat(const std::string& message)
{
    if (UIHeader* plate = Plate())
    {
        plate->DisplayChat(message);
    }
}

void CreatureView::SetInvisible(bool invisible)
{
    auto* renderer = GetSceneObject().GetComponentInChildren<Stage::Renderer>();
    if (renderer == nullptr)
    {
        return;
    }
    Stage::MaterialPropertyBlock block;
    // The current block is read first, so that writing it back changes only the alpha and keeps
    // the renderer's other properties.
    renderer->GetPropertyBlock(block);
    block.SetFloat("_Alpha", invisible ? 0.5f : 1.0f);
    renderer->SetPropertyBlock(block);
}

} // namespace Brannock::Game::Components
