// The views of fixed and walking NPCs on the sample models, made through the spawner: the model and its
// stand, the plate, the run asked for before the model, the special stand while standing and the leave
// when the record goes.

#include "data/records/GC_MovingNPCData.h"
#include "data/records/GC_NPCData.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "render/creatures/MonsterRenderer.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/npcs/GMovingNPC.h"
#include "world/npcs/GNPC.h"
#include "world/objects/ObjectManager.h"
#include "world/plates/UINPCHeader.h"
#include "world/spawn/Spawner.h"
#include "world/tests/ViewTestSupport.h"
#include "world/views/NPC.h"

#include <gtest/gtest.h>

namespace WorldTesting
{
namespace
{
using namespace Brannock::Game::Components;
using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Objects::GMovingNPC;
using Brannock::Game::Objects::GNPC;
using Brannock::Game::Objects::Spawner;
using Brannock::Game::Renderers::MonsterRenderer;
namespace Data = Brannock::Game::Network::Data;

// An NPC template on the fox model, whose special stand lasts 4 s; 5001 is the elder of the sample.
constexpr int Fox = 5101;
constexpr int Elder = 5001;

// Sets up the sample scene with a monster renderer and small config files of its own, then spawns
// NPCs through the session's record tables, as the views read and follow those records.
class NPCViewTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_Scene = SampleScene();
        m_Services->AddComponent<MonsterRenderer>();
        // With asynchronous loading off the tests can rely on the model being there after a single
        // frame.
        GameSetting::SetUseAsyncLoad(false);
        Stage::Testing::BundleBuilder config("Config");
        config.Text("Config/Monsters.xml", "<Monsters/>");
        // The ID has to stay equal to Fox, because the tests spawn records whose ResID is that
        // constant.
        config.Text("Config/NPCs.xml", "<NPCs><NPC ID='5101' Name='Cáo' ResName='Fox_1' Avarta=''/></NPCs>");
        config.Text("Config/Pets.xml", "<Pets/>");
        MonsterRenderer::ReadData(config.Load());
        NPC::InstallCreators();
    }

    // The record is written into the session's table first and the NPC is spawned from that entry,
    // so a test can later erase the id to make the NPC leave. The result is null if the spawner
    // returns nothing or an object of another type.
    std::shared_ptr<GNPC> SpawnNPC(int id, int resID)
    {
        auto& record = SessionData::NPCs()[id];
        record.RoleID = id;
        record.ResID = resID;
        record.Name = "Trưởng thôn";
        record.Title = "Làng Tân Thủ";
        // Shown on the plate as NPCTaskState::AssignTask, which the plate test checks.
        record.TaskState = 1;
        record.PosX = 300;
        record.PosY = 300;
        return std::dynamic_pointer_cast<GNPC>(Spawner::LoadNPC(record));
    }

    std::shared_ptr<GMovingNPC> SpawnMovingNPC(int id, int resID)
    {
        auto& record = SessionData::MovingNPCs()[id];
        record.RoleID = id;
        record.ResID = resID;
        record.Name = "Tiêu sư";
        record.PosX = 320;
        record.PosY = 300;
        return std::dynamic_pointer_cast<GMovingNPC>(Spawner::LoadMovingNPC(record));
    }

    // Gives null both when the object has lost its scene object and when the component is not on
    // it. The pointer is not owning, so it must not be used after the scene object is destroyed.
    template <class View> static View* ViewOf(const Brannock::Game::Objects::IObject& object)
    {
        Stage::SceneObject* scene = object.Object3D().Get();
        return scene != nullptr ? scene->GetComponent<View>() : nullptr;
    }

    std::shared_ptr<GScene> m_Scene;
};

// The view and its plate exist as soon as the spawner returns, while the model comes only with the
// next frame; the checks before and after the frame step hold that order.
TEST_F(NPCViewTest, AnNPCStandsOnItsModelWithItsPlate)
{
    const auto npc = SpawnNPC(61, Elder);
    ASSERT_NE(npc, nullptr);
    NPC* view = ViewOf<NPC>(*npc);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ReferenceSprite(), npc);
    auto* plate = dynamic_cast<UINPCHeader*>(view->Plate());
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->Name(), "Trưởng thôn");
    EXPECT_EQ(plate->TaskState(), UINPCHeader::NPCTaskState::AssignTask);
    EXPECT_FALSE(view->IsModelReady());

    Stepper().Frame();
    ASSERT_TRUE(view->IsModelReady());
    EXPECT_TRUE(npc->DoneLoadingModel);
    Stage::Transform* model = npc->Object3D().Get()->GetTransform().Find("Model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->GetSceneObject().Layer(), Brannock::Engine::Logic::Global::NPCLayer());
    EXPECT_EQ(view->PlayingClip(), "Action_NormalStand");
    // The stand does not re-arm itself.
    EXPECT_FALSE(view->BackToIdlePending());
}

TEST_F(NPCViewTest, AWalkingNPCToldToRunBeforeItsModelRunsOnceTheModelArrives)
{
    const auto walker = SpawnMovingNPC(62, Fox);
    ASSERT_NE(walker, nullptr);
    MovingNPC* view = ViewOf<MovingNPC>(*walker);
    ASSERT_NE(view, nullptr);
    walker->DoRun();
    // No model can play the clip yet, so the order is only remembered here, and the frame that
    // brings the model carries it out.
    EXPECT_EQ(view->AwaitingAction(), CreatureView::LocalAwaitingAction::Run);
    Stepper().Frame();
    EXPECT_EQ(view->PlayingClip(), "Action_Run");
    walker->RoleObject3D()->DoIdle();
    EXPECT_EQ(view->PlayingClip(), "Action_NormalStand");
    EXPECT_EQ(view->AwaitingAction(), CreatureView::LocalAwaitingAction::Idle);
}

TEST_F(NPCViewTest, AStandingNPCPlaysItsSpecialStandFifteenToThirtySecondsAfterItsLastIdle)
{
    const auto npc = SpawnNPC(63, Fox);
    ASSERT_NE(npc, nullptr);
    NPC* view = ViewOf<NPC>(*npc);
    Stepper().Frame();
    ASSERT_EQ(view->PlayingClip(), "Action_NormalStand");
    const auto first = view->LastChangeIdleActionTicks();
    Stepper().For(14.5);
    EXPECT_EQ(view->PlayingClip(), "Action_NormalStand");
    Stepper().For(16.0);
    // The ticks are milliseconds, so 15000 is the 15 s minimum. The time of the change is compared
    // and not the clip, since the special stand may already be over: begun at 16 s, it ends at 20
    // s.
    EXPECT_GE(view->LastChangeIdleActionTicks() - first, 15000);
    // Back to the stand after the special stand's 4 s.
    Stepper().For(4.5);
    EXPECT_EQ(view->PlayingClip(), "Action_NormalStand");
}

TEST_F(NPCViewTest, NPCsWhoseRecordHasGoneLeaveWithinASecond)
{
    const auto npc = SpawnNPC(64, Elder);
    const auto walker = SpawnMovingNPC(65, Elder);
    ASSERT_TRUE(npc && walker);
    Stepper().Frame();
    // Only the records are erased and no object is told, so the NPCs have to notice the loss
    // themselves during the second that follows.
    SessionData::NPCs().erase(64);
    SessionData::MovingNPCs().erase(65);
    Stepper().For(1.0);
    EXPECT_EQ(Brannock::Game::Logic::ObjectManager::Find(64), nullptr);
    EXPECT_EQ(Brannock::Game::Logic::ObjectManager::Find(65), nullptr);
    // The test still holds the shared pointer, so the NPC object itself lives on; what must be
    // gone is its scene object.
    EXPECT_EQ(npc->Object3D().Get(), nullptr);
}

} // namespace
} // namespace WorldTesting
