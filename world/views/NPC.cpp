/*
 * Builds and drives the views of fixed and walking NPCs. InstallCreators gives the spawner two
 * functions that add the view to a scene object, make the world object with a link to it, and ask
 * for the idle. The world object then calls the view through NPCViewLink. Model loading, clip
 * lengths and the stand are shared by both kinds; MovingNPC overrides ResID, so the shared code
 * asks for the right template, and adds the run.
 */
#include "world/views/NPC.h"

#include "data/records/GC_MovingNPCData.h"
#include "data/records/GC_NPCData.h"
#include "data/session/SessionData.h"
#include "render/creatures/MonsterRenderer.h"
#include "stage/core/Ref.h"
#include "world/npcs/GMovingNPC.h"
#include "world/npcs/GNPC.h"
#include "world/npcs/INPCView.h"
#include "world/plates/UIMovingNPCHeader.h"
#include "world/plates/UINPCHeader.h"
#include "world/spawn/SpawnKinds.h"

namespace Brannock::Game::Components
{
namespace
{

using Engine::Logic::SessionData;
using Renderers::MonsterRenderer;

// The world object's handle on the view: calls reach the view while it exists and do nothing after.
template <class View> class NPCViewLink final : public Objects::INPCView
{
public:
    explicit NPCViewLink(View& view) : m_View(Stage::Ref<View>::From(view)) {}

    [[nodiscard]] Stage::Ref<Stage::SceneObject> Object() const override
    {
        View* view = m_View.Get();
        return view != nullptr ? Stage::Ref<Stage::SceneObject>::From(view->GetSceneObject())
                               : Stage::Ref<Stage::SceneObject>();
    }
    void SetReferenceObject(const std::weak_ptr<Objects::GSprite>& npc) override
    {
        if (View* view = m_View.Get())
        {
            view->SetReferenceSprite(npc);
        }
    }
    void SetName(const std::string& name) override
    {
        if (View* view = m_View.Get())
        {
            view->SetName(name);
        }
    }
    void SetTitle(const std::string& title) override
    {
        if (View* view = m_View.Get())
        {
            view->SetTitle(title);
        }
    }
    void SetTaskState(std::int32_t state) override
    {
        if (View* view = m_View.Get())
        {
            view->SetTaskState(state);
        }
    }
    void SetUIHeaderOffset(Stage::Vector2 offset) override
    {
        if (View* view = m_View.Get())
        {
            view->SetUIHeaderOffset(offset);
        }
    }
    void DisplayChat(const std::string& message) override
    {
        if (View* view = m_View.Get())
        {
            view->DisplayChat(message);
        }
    }
    void DoIdle() override
    {
        if (View* view = m_View.Get())
        {
            view->DoIdle();
        }
    }
    void DoRun() override
    {
        // One template serves both views, but only MovingNPC has DoRun. The test is made at
        // compile time, so for NPC the body is left out and a run request does nothing.
        if constexpr (requires(View & v) { v.DoRun(); })
        {
            if (View* view = m_View.Get())
            {
                view->DoRun();
            }
        }
    }

private:
    Stage::Ref<View> m_View;
};

} // namespace

// ---- NPC ----

void NPC::InstallCreators()
{
    namespace Data = Network::Data;
    Objects::SpawnKinds& kinds = Objects::SpawnKinds::Get();
    kinds.NPC = [](Stage::SceneObject& object, const Data::GC_NPCData& record) -> std::shared_ptr<Objects::IObject>
    {
        // The view comes first because the world object is given the link to it.
        auto& view = object.AddComponent<NPC>();
        auto npc = Objects::GSprite::Create<Objects::GNPC>(record.RoleID, record.ResID, LinkTo(view));
        view.DoIdle();
        return npc;
    };
    kinds.MovingNPC = [](Stage::SceneObject& object,
                         const Data::GC_MovingNPCData& record) -> std::shared_ptr<Objects::IObject>
    {
        auto& view = object.AddComponent<MovingNPC>();
        auto npc = Objects::GSprite::Create<Objects::GMovingNPC>(record.RoleID, record.ResID, MovingNPC::LinkTo(view));
        // While the model is still to come, this notes the idle for DoAwaitingAction to replay.
        view.DoIdle();
        return npc;
    };
}

std::shared_ptr<Objects::INPCView> NPC::LinkTo(NPC& view)
{
    return std::make_shared<NPCViewLink<NPC>>(view);
}

// Gives 0 without a world object of this kind; RequestModel and ClipLength pass the result on as
// it is.
std::int32_t NPC::ResID() const
{
    const auto npc = std::dynamic_pointer_cast<Objects::GNPC>(ReferenceSprite());
    return npc != nullptr ? npc->ResID() : 0;
}

bool NPC::HasRecord() const
{
    const auto sprite = ReferenceSprite();
    return sprite != nullptr && SessionData::NPCs().contains(sprite->RoleID());
}

void NPC::RequestModel(std::function<void(Stage::SceneObject*)> onDone)
{
    // Without a renderer onDone isn't called, so this request brings no model.
    if (MonsterRenderer* renderer = MonsterRenderer::Instance())
    {
        renderer->LoadNPC(ResID(), std::move(onDone));
    }
}

float NPC::ClipLength(Action action) const
{
    return MonsterRenderer::GetNPCAnimationTime(ResID(), action);
}

void NPC::TickPass()
{
    DestroyIfRecordGone();
    DoIdleSubAction();
}

void NPC::DoIdle()
{
    // A call before the model has come does nothing and isn't noted; OnModelReady calls DoIdle
    // again, so the NPC still gets its stand.
    if (IsModelReady())
    {
        StartAction(Action::Stand);
    }
}

void NPC::DoIdleSubAction()
{
    IdleVarietyOfReference();
}

// Tries both plate kinds, since a walking NPC inherits this method and has a UIMovingNPCHeader;
// with neither plate the title is dropped.
void NPC::SetTitle(const std::string& title)
{
    if (auto* plate = dynamic_cast<UINPCHeader*>(Plate()))
    {
        plate->SetTitle(title);
    }
    else if (auto* moving = dynamic_cast<UIMovingNPCHeader*>(Plate()))
    {
        moving->SetTitle(title);
    }
}

void NPC::SetTaskState(std::int32_t state)
{
    // A plate that fails this cast has no task sign to set, so the call is dropped.
    if (auto* plate = dynamic_cast<UINPCHeader*>(Plate()))
    {
        plate->SetTaskState(static_cast<UINPCHeader::NPCTaskState>(state));
    }
}

// ---- MovingNPC ----

std::shared_ptr<Objects::INPCView> MovingNPC::LinkTo(MovingNPC& view)
{
    return std::make_shared<NPCViewLink<MovingNPC>>(view);
}

std::int32_t MovingNPC::ResID() const
{
    const auto npc = std::dynamic_pointer_cast<Objects::GMovingNPC>(ReferenceSprite());
    return npc != nullptr ? npc->ResID() : 0;
}

bool MovingNPC::HasRecord() const
{
    const auto sprite = ReferenceSprite();
    return sprite != nullptr && SessionData::MovingNPCs().contains(sprite->RoleID());
}

void MovingNPC::DoIdle()
{
    // Noted before the model test in NPC::DoIdle, so a call made too early isn't lost. The base is
    // named outright: a plain DoIdle() would call this override again without end.
    SetAwaitingAction(LocalAwaitingAction::Idle);
    NPC::DoIdle();
}

void MovingNPC::DoRun()
{
    Run();
}

void MovingNPC::DoAwaitingAction()
{
    // A wish other than Run ends in the stand.
    if (AwaitingAction() == LocalAwaitingAction::Run)
    {
        DoRun();
        return;
    }
    DoIdle();
}

} // namespace Brannock::Game::Components
