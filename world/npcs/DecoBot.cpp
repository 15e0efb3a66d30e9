/*
 * Builds the visible figure of a bot from its session record and keeps it animated until that
 * record disappears. Start requests the model through a shared loader, whose callback attaches the
 * result to the bot or its mount, indexes its bones and replays whichever stand or sit was asked
 * for meanwhile. A routine then checks the record once a second and now and then swaps the main
 * idle for a second one, which returns by itself after one clip length. Model and clips both
 * arrive through callbacks, so each callback looks the view up again before touching it. The
 * readiness flag decides whether an action plays now or is only remembered.
 */
#include "world/npcs/DecoBot.h"

#include "data/items/ItemManager.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "foundation/extensions/TransformExtensions.h"
#include "foundation/runtime/ClientState.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "foundation/runtime/RandomUtils.h"
#include "render/AnimationPlayer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/anim/ClipPlayer.h"
#include "stage/physics/BoxCollider.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/ComponentRegistry.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "world/npcs/GDecoBot.h"
#include "world/plates/UIDecoBotHeader.h"

namespace Brannock::Game::Components
{
using Engine::Logic::SessionData;
using Engine::Utilities::DateTimeUtils;
using Engine::Utilities::Extensions::TransformExtensions;
using Network::Data::RoleData;
using Renderers::RoleRenderer;

namespace
{
// Keeps the loader in client state rather than in a bot, so one SetModelLoader call serves each
// bot that loads later.
struct DecoBotModelStore
{
    DecoBot::ModelLoader Loader;
};

constexpr std::int32_t StandSet = 0;
constexpr std::int32_t Stand2Set = 1;
constexpr std::int32_t Sit2Set = 6;

// Walks depth first and includes the root itself. When two objects share a name, the one visited
// later replaces the earlier one, so a lookup by name yields the last in child order.
void CollectBones(Stage::Transform& root, std::map<std::string, Stage::Ref<Stage::SceneObject>>& bones)
{
    bones.insert_or_assign(root.GetSceneObject().Name(), Stage::Ref<Stage::SceneObject>(&root.GetSceneObject()));
    for (Stage::Transform* child : root.Children())
    {
        CollectBones(*child, bones);
    }
}

// The record of a role id: the leader's, another player's, else a deco bot's.
const RoleData* RoleRecordOf(std::int32_t id)
{
    // The order of the lookups decides which record wins if an id occurs in more than one place.
    // The result points into session data and is not owned, so use it at once and do not store it.
    if (const auto& leader = SessionData::RoleData(); leader != nullptr && leader->RoleID == id)
    {
        return leader.get();
    }
    if (const auto found = SessionData::OtherRoles().find(id); found != SessionData::OtherRoles().end())
    {
        return &found->second;
    }
    const auto found = SessionData::DecoBots().find(id);
    return found == SessionData::DecoBots().end() ? nullptr : &found->second;
}
} // namespace

// A LoadModel call made before a loader is set ends without a model, and nothing in this class
// repeats it.
void DecoBot::SetModelLoader(ModelLoader loader)
{
    Engine::Utilities::ClientState::Store<DecoBotModelStore>().Loader = std::move(loader);
}

void DecoBot::RegisterType()
{
    Stage::ComponentRegistry::Register<DecoBot>("DecoBot");
}

// Carries over only the mount's visual id. The bot reference, model, plate and loading flags are
// not taken from the original.
void DecoBot::CloneFrom(const DecoBot& original, Stage::CloneContext& context)
{
    (void)context;
    MountVisualID = original.MountVisualID;
}

UIDecoBotHeader* DecoBot::Plate() const
{
    return m_UIHeader.Get();
}

AnimationPlayer* DecoBot::Player() const
{
    return m_AnimationPlayer.Get();
}

// ---- Creation and frames ----

void DecoBot::Awake()
{
    Stage::SceneObject& collider = Stage::Scene::CreateObject("Collider");
    collider.SetLayer(GetSceneObject().Layer());
    collider.GetTransform().SetParent(&GetTransform(), false);
    auto& box = collider.AddComponent<Stage::BoxCollider>();
    // With a height of 150 centred at 75, the box reaches from 0 to 150 above the bot's origin, so
    // the origin lies at its feet. Sideways it covers -25 to 25.
    box.SetCenter({0, 75, 0});
    box.SetSize({50, 150, 50});
    // If no plate comes back, the reference stays empty and the plate setters below do nothing.
    if (auto* plate = UIHeader::Create<UIDecoBotHeader>(GetSceneObject(), "UIDecoBotHeader"))
    {
        m_UIHeader = Stage::Ref<UIDecoBotHeader>(plate);
    }
}

void DecoBot::Start()
{
    LoadModel();
    (void)StartRoutine(DoTick(), "DoTick");
    if (UIDecoBotHeader* plate = Plate())
    {
        // The owner is whatever SetReferenceObject has stored by now, so the reference has to be
        // set before Start runs.
        plate->SetOwner(ReferenceObject());
    }
}

void DecoBot::OnDestroy()
{
    RoleRenderer::DestroyRole(m_Model.Get());
}

Stage::Routine DecoBot::DoTick()
{
    for (;;)
    {
        // Record is also null when the bot object itself is gone, hence the second check before
        // Destroy. Removing the session record is thus enough to take a bot out of the scene, at
        // the latest on the next pass.
        if (Record() == nullptr)
        {
            if (const auto bot = ReferenceObject())
            {
                bot->Destroy();
            }
        }
        DoIdleSubAction();
        Stage::WaitForSeconds wait{1.0};
        co_await wait;
    }
}

// Looks only among deco bots, unlike the wider search GetWeaponType uses. Null means either that
// the bot object has expired or that its record was removed.
const RoleData* DecoBot::Record() const
{
    const auto bot = ReferenceObject();
    if (bot == nullptr)
    {
        return nullptr;
    }
    const auto found = SessionData::DecoBots().find(bot->RoleID());
    return found == SessionData::DecoBots().end() ? nullptr : &found->second;
}

// ---- The model ----

void DecoBot::LoadModel()
{
    // A riding bot waits for its mount; a request in flight is not made twice.
    if (!MountLoadAlready || m_IsLoadingModel)
    {
        return;
    }
    // Both flags change before the loader is called, because it may answer at once and OnModel
    // sets them again. Setting them afterwards would overwrite a finished load.
    m_IsLoadingModel = true;
    m_IsModelReady = false;
    const auto bot = ReferenceObject();
    if (bot != nullptr)
    {
        bot->DoneLoadingModel = false;
    }
    const RoleData* record = Record();
    const ModelLoader& loader = Engine::Utilities::ClientState::Store<DecoBotModelStore>().Loader;
    if (record == nullptr || !loader)
    {
        // Lowering the flag here lets a later LoadModel try again; left raised, it would block
        // each further request.
        m_IsLoadingModel = false;
        return;
    }
    std::int32_t mountItemID = -1;
    const auto& leader = SessionData::RoleData();
    if (record->IsRiding && record->Items)
    {
        for (const auto& [key, item] : *record->Items)
        {
            if (item != nullptr && item->Site == 2 && leader != nullptr && item->Position == leader->CurrentMountSlot)
            {
                mountItemID = item->ItemID;
                break;
            }
        }
    }
    // The model may arrive on a later frame, when this view no longer exists. In that case nobody
    // else takes the model, so the callback destroys it.
    const Stage::Ref<DecoBot> self(this);
    loader(*record, mountItemID,
           [self](Stage::SceneObject* model)
           {
               DecoBot* view = self.Get();
               if (view == nullptr || view->IsPendingDestroy())
               {
                   if (model != nullptr)
                   {
                       Stage::Destroy(*model);
                   }
                   return;
               }
               view->OnModel(model);
           });
}

void DecoBot::OnModel(Stage::SceneObject* model)
{
    // Cleared before the checks, so a failed load can be requested again. The record is looked up
    // afresh because it may have been removed while the model was loading.
    m_IsLoadingModel = false;
    const RoleData* record = Record();
    if (model == nullptr || record == nullptr)
    {
        return;
    }
    Stage::Transform* mountTransform = record->IsRiding ? GetTransform().Find("Mount") : nullptr;
    Stage::SceneObject* mount = mountTransform == nullptr ? nullptr : &mountTransform->GetSceneObject();
    Stage::Transform* seat =
        mount == nullptr ? nullptr : TransformExtensions::FindChild(mount->GetTransform(), "Rider Container", true);
    // Both the mount and its seat are needed. A riding bot that lacks either is placed directly on
    // its own transform, like one on foot.
    if (mount != nullptr && seat != nullptr)
    {
        mount->SetActive(true);
        mount->GetTransform().SetLocalPosition({0, 0, 0});
        m_MountAnimationPlayer = Stage::Ref<Stage::ClipPlayer>(mount->GetComponentInChildren<Stage::ClipPlayer>(true));
        model->GetTransform().SetParent(seat, false);
        model->GetTransform().SetLocalEulerAngles({0, 0, 0});
        // In the seat the model keeps scale one and takes its size from the mount's hierarchy; on
        // foot it is reduced to 0.39, so a model 200 units tall stands 78 high.
        model->GetTransform().SetLocalScale(Stage::Vector3::One());
    }
    else
    {
        model->GetTransform().SetParent(&GetTransform(), false);
        model->GetTransform().SetLocalScale(Stage::Vector3::One() * 0.39f);
    }
    model->GetTransform().SetLocalPosition({0, 0, 0});
    model->SetLayer(Engine::Logic::Global::OtherRolesLayer());
    m_Model = Stage::Ref<Stage::SceneObject>(model);
    Stage::Transform* body = model->GetTransform().Find("Body");
    m_ModelRoot =
        body == nullptr ? Stage::Ref<Stage::SceneObject>() : Stage::Ref<Stage::SceneObject>(&body->GetSceneObject());
    m_AnimationPlayer = Stage::Ref<AnimationPlayer>(model->GetComponent<AnimationPlayer>());
    // Drops the names of any earlier model. The new index starts at the model's first child, so
    // the model object itself cannot be found by name.
    m_Bones.clear();
    if (model->GetTransform().ChildCount() > 0)
    {
        CollectBones(model->GetTransform().GetChild(0), m_Bones);
    }
    m_IsModelReady = true;
    // As for a role: the effects that wait for the model (buffs among them) may now attach.
    const auto bot = ReferenceObject();
    if (bot != nullptr)
    {
        bot->DoneLoadingModel = true;
    }
    // Has to follow the readiness flag, since DoIdle and DoSit return without playing while it is
    // false.
    DoAwaitingAction();
    if (bot != nullptr && record->Buffs)
    {
        for (const auto& [id, buff] : *record->Buffs)
        {
            // The map key stands in for the buff id when the entry holds no buff.
            bot->DisplayBuff(buff != nullptr ? buff->ID : id);
        }
    }
}

// Null covers both an unknown name and a bone that no longer exists.
Stage::SceneObject* DecoBot::GetBone(const std::string& name) const
{
    const auto found = m_Bones.find(name);
    return found == m_Bones.end() ? nullptr : found->second.Get();
}

std::int32_t DecoBot::GetWeaponType() const
{
    const auto bot = ReferenceObject();
    const RoleData* record = bot == nullptr ? nullptr : RoleRecordOf(bot->RoleID());
    if (record == nullptr || !record->Items)
    {
        return -1;
    }
    for (const auto& [key, item] : *record->Items)
    {
        // The first item at site 0, position 0 settles the answer: if it has no equip data the
        // result is -1, and no further items are tried.
        if (item != nullptr && item->Site == 0 && item->Position == 0)
        {
            const auto* data = Engine::Managers::ItemManager::GetItemData(item->ItemID);
            return data == nullptr || !data->EquipData ? -1 : data->EquipData->Type;
        }
    }
    return -1;
}

// ---- Actions ----

void DecoBot::StopBackToMainIdle()
{
    StopRoutine(m_BackToMainIdleActionRoutine);
    m_BackToMainIdleActionRoutine = {};
}

// Cancels a scheduled return to the main idle, which would otherwise cut into the action now
// starting, and restarts the clock that spaces out the idle changes.
void DecoBot::StartAction()
{
    StopBackToMainIdle();
    m_LastChangeIdleActionTicks = DateTimeUtils::NowTicks();
}

void DecoBot::Play(std::int32_t actionSetID, bool loop, bool withMount, std::function<void(float length)> then)
{
    RoleRenderer* renderer = RoleRenderer::Instance();
    const auto bot = ReferenceObject();
    if (renderer == nullptr || bot == nullptr)
    {
        return;
    }
    const Stage::Ref<DecoBot> self(this);
    renderer->GetAnimation(
        actionSetID, static_cast<Entities::Sex>(bot->Sex()),
        static_cast<Engine::Templates::WeaponType>(GetWeaponType()), MountVisualID,
        [self, actionSetID, loop, withMount, then](Stage::AssetPtr<Stage::AnimationClip> clip,
                                                   const std::optional<std::string>& mountClip, bool hideWeapon)
        {
            DecoBot* view = self.Get();
            if (view == nullptr || !clip)
            {
                return;
            }
            // Without the mount an empty clip name is passed, which leaves the mount's current
            // animation alone. The -1 asks for the clip's own length.
            view->PlayAnimation(actionSetID, clip, hideWeapon, false,
                                withMount ? mountClip.value_or("") : std::string(), -1.0f, loop, nullptr);
            // Runs only when a clip was found, so a failed request schedules no follow-up.
            if (then)
            {
                then(clip->Length());
            }
        });
}

void DecoBot::PlayAnimation(std::int32_t actionID, Stage::AssetPtr<Stage::AnimationClip> roleAnimation, bool hideWeapon,
                            bool activeWeaponTrail, const std::string& mountAnimationName, float fixedAnimationDuration,
                            bool loop, std::function<void()> onTick)
{
    (void)actionID;
    AnimationPlayer* player = m_AnimationPlayer.Get();
    const auto bot = ReferenceObject();
    if (!roleAnimation || IsPendingDestroy() || player == nullptr || bot == nullptr)
    {
        return;
    }
    // Exactly -1 means the clip's own length; another value replaces it, so a 2 second clip given
    // 3 is played with length 3.
    const float length = fixedAnimationDuration == -1.0f ? roleAnimation->Length() : fixedAnimationDuration;
    RoleRenderer::SetWeaponVisible(GetSceneObject(), static_cast<Entities::Sex>(bot->Sex()), !hideWeapon,
                                   activeWeaponTrail);
    player->Play(roleAnimation, length, loop, std::move(onTick));
    if (Stage::ClipPlayer* mount = m_MountAnimationPlayer.Get(); mount != nullptr && !mountAnimationName.empty())
    {
        (void)mount->Play(mountAnimationName);
    }
}

void DecoBot::DoIdle()
{
    // Stored before the readiness check, so a request made during loading is carried out by
    // OnModel later. DoSit works the same way.
    m_AwaitingAction = LocalAwaitingAction::Idle;
    if (!m_IsModelReady)
    {
        return;
    }
    StartAction();
    Play(StandSet, true, true);
}

void DecoBot::DoSit()
{
    m_AwaitingAction = LocalAwaitingAction::Sit;
    if (!m_IsModelReady)
    {
        return;
    }
    StartAction();
    Play(Sit2Set, false, false);
}

void DecoBot::DoAwaitingAction()
{
    if (m_AwaitingAction == LocalAwaitingAction::Sit)
    {
        DoSit();
    }
    else
    {
        DoIdle();
    }
}

void DecoBot::DoIdleSubAction()
{
    const auto bot = ReferenceObject();
    // A bot whose current action is not 0 keeps its animation and its remembered action.
    if (bot == nullptr || bot->CurrentAction != 0)
    {
        return;
    }
    m_AwaitingAction = LocalAwaitingAction::Idle;
    if (!m_IsModelReady)
    {
        return;
    }
    // The threshold is drawn anew on each pass. With 20000 ticks elapsed, a draw of 18000 starts
    // the second idle while 25000 waits for another pass; below 15000 elapsed no draw can succeed.
    const int wait =
        Engine::Utilities::RandomUtils::GetRandomNumber(ChangeIdleActionForEveryTicks, ChangeIdleActionMaxTicks);
    if (DateTimeUtils::NowTicks() - m_LastChangeIdleActionTicks < wait)
    {
        return;
    }
    StartAction();
    const Stage::Ref<DecoBot> self(this);
    Play(Stand2Set, true, true,
         [self](float length)
         {
             if (DecoBot* view = self.Get())
             {
                 // The clip loops, so this timer is what ends it: a clip of 4 seconds leads back
                 // to the main idle 4 seconds after it began.
                 view->m_BackToMainIdleActionRoutine =
                     view->StartRoutine(view->BackToMainIdle(length), "BackToMainIdle");
             }
         });
}

Stage::Routine DecoBot::BackToMainIdle(float delaySec)
{
    Stage::WaitForSeconds wait{delaySec};
    co_await wait;
    DoIdle();
}

// ---- Plate ----

void DecoBot::SetUIHeaderOffset(Stage::Vector2 offset)
{
    if (UIDecoBotHeader* plate = Plate())
    {
        plate->SetOffset(offset);
    }
}

// Without a plate the text is dropped, not kept for later; the other plate setters behave alike.
void DecoBot::SetName(const std::string& name)
{
    if (UIDecoBotHeader* plate = Plate())
    {
        plate->SetName(name);
    }
}

void DecoBot::SetTitle(const std::string& title)
{
    if (UIDecoBotHeader* plate = Plate())
    {
        plate->SetTitle(title);
    }
}

void DecoBot::SetStallName(const std::string& stallName)
{
    if (UIDecoBotHeader* plate = Plate())
    {
        plate->SetStallName(stallName);
    }
}

void DecoBot::DisplayChat(const std::string& message)
{
    if (UIDecoBotHeader* plate = Plate())
    {
        plate->DisplayChat(message);
    }
}

} // namespace Brannock::Game::Components
