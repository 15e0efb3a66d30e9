// Deco bots with their view (a stand-in for the role model assembly, the sample skeleton's clips), NPCs
// and walking NPCs over a recording view.

#include "render/AnimationPlayer.h"
#include "render/roles/RoleRenderer.h"
#include "stage/scene/Transform.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/npcs/GDecoBot.h"
#include "world/npcs/GMovingNPC.h"
#include "world/npcs/GNPC.h"
#include "world/npcs/NPCKinds.h"
#include "world/plates/UIDecoBotHeader.h"
#include "world/spawn/SpawnKinds.h"
#include "world/tests/ViewTestSupport.h"

namespace WorldTesting
{
namespace
{
using namespace Brannock::Game::Components;
using Brannock::Engine::Logic::GameSetting;
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Objects::GDecoBot;
using Brannock::Game::Objects::GMovingNPC;
using Brannock::Game::Objects::GNPC;
using Brannock::Game::Renderers::RoleRenderer;

// Stages deco bots whose models come from a stub loader instead of the real assembly. SetUp
// prepares clips and loader, SpawnBot builds a bot in the state before its first frame, and the
// tests then advance time and read the playing clip by name.
class DecoBotTest : public ViewTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the services object used below belongs to it.
        ViewTest::SetUp();
        m_Scene = SampleScene();
        GameSetting::SetUseAsyncLoad(false);
        m_Services->AddComponent<RoleRenderer>();
        RoleRenderer::ReadData(Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Config.native3d"));
        // The man stands with the sample idle clip and sits with the sample attack clip.
        Stage::Testing::BundleBuilder actions("ActionConfig");
        // Standing and sitting are given differently named clips on purpose, so the clip name
        // alone tells which of the two a bot is doing.
        actions.Text("NanZhuJiao.xml",
                     "<ActionSets>"
                     "<Action ID='0' HideWeapon='false'><W WeaponType='-1' Name='Idle_LongBlade'/></Action>"
                     "<Action ID='6' HideWeapon='true'><W WeaponType='-1' Name='Attack_LongBlade'/></Action>"
                     "</ActionSets>");
        RoleRenderer::ReadActionSets(actions.Load());
        // The role model assembly: a model with its body and animation player, at once.
        DecoBot::SetModelLoader(
            [this](const Brannock::Game::Network::Data::RoleData& record, std::int32_t mountItemID,
                   std::function<void(Stage::SceneObject*)> onDone)
            {
                // The loader captures this, so it may run only while the fixture is alive. The two
                // lists grow together: entry i of both belongs to the same request.
                m_Requests.push_back(record.RoleID);
                m_MountItems.push_back(mountItemID);
                Stage::SceneObject& model = Stage::Scene::CreateObject("Model");
                model.AddComponent<AnimationPlayer>();
                Stage::SceneObject& skeleton = Stage::Scene::CreateObject("Skeleton");
                skeleton.GetTransform().SetParent(&model.GetTransform(), false);
                Stage::SceneObject& hand = Stage::Scene::CreateObject("Bip01 R Hand");
                // The hand sits two levels below the model, so the bone lookup in the tests has to
                // search deeper than the direct children.
                hand.GetTransform().SetParent(&skeleton.GetTransform(), false);
                Stage::SceneObject& body = Stage::Scene::CreateObject("Body");
                body.GetTransform().SetParent(&model.GetTransform(), false);
                // The callback runs before the loader returns, so a view that asks for its model
                // has it by the end of the same call.
                onDone(&model);
            });
    }

    // Builds a bot in dependency order: session record, scene object, view, sprite, then the first
    // action. The model is not there yet when this returns; the view asks for it on a later frame.
    std::shared_ptr<GDecoBot> SpawnBot(int id, const std::string& stallName, bool riding = false)
    {
        // An existing record is reused and just the fields below are overwritten, so a test can
        // put buffs on it before calling this.
        auto& record = SessionData::DecoBots()[id];
        record.RoleID = id;
        record.RoleName = "Người bán";
        record.TemporaryTitle = "Chủ sạp";
        record.StallName = stallName;
        record.Sex = 1;
        record.IsRiding = riding;
        Stage::SceneObject& object = Stage::Scene::CreateObject("Người bán (ID: " + std::to_string(id) + ")");
        if (riding)
        {
            Stage::SceneObject& mount = Stage::Scene::CreateObject("Mount");
            mount.GetTransform().SetParent(&object.GetTransform(), false);
            // The mount starts inactive, which lets the riding test see that seating the rider
            // switches it on.
            mount.SetActive(false);
            Stage::SceneObject& seat = Stage::Scene::CreateObject("Rider Container");
            seat.GetTransform().SetParent(&mount.GetTransform(), false);
        }
        auto& view = object.AddComponent<DecoBot>();
        // Has to be set before the first frame, because the view requests its model there unless
        // it is waiting for a mount.
        view.MountLoadAlready = !riding;
        auto bot = GSprite::Create<GDecoBot>(id, &view);
        // An empty stall name means a standing bot, any other a seated one. Either action is
        // requested before there is a model to play it.
        if (stallName.empty())
        {
            bot->DoIdle(true);
        }
        else
        {
            bot->DoSit();
        }
        return bot;
    }

    // Gives an empty string while there is no player or no clip, so a check made too early fails
    // as a mismatch instead of dereferencing null.
    static std::string Clip(const DecoBot& view)
    {
        const AnimationPlayer* player = view.Player();
        return player == nullptr || !player->Clip() ? std::string() : player->Clip()->Name();
    }

    std::shared_ptr<GScene> m_Scene;
    std::vector<int> m_Requests;
    std::vector<int> m_MountItems;
};

TEST_F(DecoBotTest, ABotAskedToSitBeforeItsModelSitsOnceTheModelArrives)
{
    InstallSkillEffects();
    auto buff = std::make_shared<Brannock::Game::Network::Data::DBBuffData>();
    buff->ID = 1004; // the sample's buff with one buff effect
    // The buff has to be in the record before the bot is spawned, since the bot shows the buffs it
    // finds there once its model arrives. emplace() starts a new buff list, which is then keyed by
    // buff ID.
    SessionData::DecoBots()[9001].Buffs.emplace()[buff->ID] = buff;
    auto bot = SpawnBot(9001, "Sạp vũ khí");
    DecoBot& view = *bot->RoleObject3D();
    EXPECT_TRUE(bot->BuffFxs().empty());
    EXPECT_FALSE(view.IsModelReady());
    // With no model to play it on, the request to sit is kept here until the model is ready.
    EXPECT_EQ(view.AwaitingAction(), DecoBot::LocalAwaitingAction::Sit);
    // One frame is enough: the view asks for its model and the stub loader answers within the
    // call.
    Stepper().Frame();
    ASSERT_TRUE(view.IsModelReady());
    EXPECT_TRUE(bot->DoneLoadingModel) << "effects waiting for the model may attach";
    ASSERT_EQ(bot->BuffFxs().size(), 1u) << "the buffs in force are shown with the model";
    EXPECT_EQ(bot->BuffFxs().at(1004).size(), 1u);
    EXPECT_EQ(Clip(view), "Attack_LongBlade") << "the seat of action set 6";
    EXPECT_FALSE(view.Player()->Loop());
    EXPECT_NE(view.GetBone("Bip01 R Hand"), nullptr);
    // A bot on foot has its model scaled to 0.39, while the mounted one in the next test keeps a
    // scale of one.
    EXPECT_EQ(view.Model()->GetTransform().LocalScale(), Stage::Vector3::One() * 0.39f);
    EXPECT_EQ(view.Model()->Layer(), Brannock::Engine::Logic::Global::OtherRolesLayer());
    // A seated bot shows no idle variety.
    Stepper().For(31.0);
    EXPECT_EQ(Clip(view), "Attack_LongBlade");
    EXPECT_EQ(view.Plate()->StallName(), "Sạp vũ khí");
    EXPECT_TRUE(view.Plate()->IsShown("UIStall"));
}

TEST_F(DecoBotTest, ARidingBotWaitsForItsMountAndIsSeatedOnIt)
{
    auto bot = SpawnBot(9002, "Sạp ngựa", true);
    DecoBot& view = *bot->RoleObject3D();
    // These frames would have loaded a bot on foot, so the empty request list shows that the
    // unfinished mount is what holds the model back.
    Stepper().Frames(2);
    EXPECT_TRUE(m_Requests.empty()) << "no model before the mount";
    EXPECT_FALSE(view.IsModelReady());
    // The mount has arrived.
    view.MountLoadAlready = true;
    // Called directly instead of waiting for a frame; as the loader answers at once, the model can
    // be checked on the next line.
    view.LoadModel();
    ASSERT_TRUE(view.IsModelReady());
    // A single entry also shows that the frames spent waiting did not leave a second request
    // behind.
    EXPECT_EQ(m_Requests, (std::vector<int>{9002}));
    EXPECT_EQ(m_MountItems, (std::vector<int>{-1})) << "the bot wears no mount item";
    Stage::Transform* mount = view.GetTransform().Find("Mount");
    ASSERT_NE(mount, nullptr);
    EXPECT_TRUE(mount->GetSceneObject().ActiveSelf());
    // The rider hangs under the mount's container and not directly under the bot, so it moves with
    // the mount.
    EXPECT_EQ(view.Model()->GetTransform().Parent()->GetSceneObject().Name(), "Rider Container");
    EXPECT_EQ(view.Model()->GetTransform().LocalScale(), Stage::Vector3::One());
    EXPECT_EQ(Clip(view), "Attack_LongBlade");
}

TEST_F(DecoBotTest, ABotStandsReadsItsDefaultsAndLeavesWithItsRecord)
{
    auto bot = SpawnBot(9003, "");
    Stepper().Frame();
    EXPECT_EQ(Clip(*bot->RoleObject3D()), "Idle_LongBlade");
    EXPECT_TRUE(bot->RoleObject3D()->Player()->Loop());
    UIDecoBotHeader& plate = *bot->RoleObject3D()->Plate();
    EXPECT_EQ(plate.Name(), "Người bán");
    EXPECT_EQ(plate.TextOf("UIText_Title"), "Chủ sạp");
    EXPECT_EQ(plate.Offset(), Stage::Vector2(0, 210)) << "the Default model's offset";
    // Name and title reach the record only.
    bot->SetName("Người khác");
    bot->SetTitle("Khác");
    EXPECT_EQ(SessionData::DecoBots()[9003].RoleName, "Người khác");
    EXPECT_EQ(plate.Name(), "Người bán");
    EXPECT_EQ(plate.TextOf("UIText_Title"), "Chủ sạp");

    // The bot outlives its record here. Its getters then answer -1, and it takes itself off the
    // object list as time passes.
    SessionData::DecoBots().erase(9003);
    EXPECT_EQ(bot->Sex(), -1);
    EXPECT_EQ(bot->Level(), -1);
    EXPECT_EQ(bot->FactionID(), -1);
    Stepper().For(1.0);
    // The local pointer still keeps the bot alive, so a null result means that it was
    // unregistered, not merely that it was freed.
    EXPECT_EQ(Brannock::Game::Logic::ObjectManager::Find(9003), nullptr);
}

TEST_F(DecoBotTest, TheSpawnCreatorAppliesTheLookAndSeatsABotWithAStallName)
{
    // Install fills in the spawn hooks, so it has to run before they are read; the next check
    // stops the test if either is empty.
    Brannock::Game::Objects::NPCKinds::Install();
    const auto& kind = Brannock::Game::Objects::SpawnKinds::Get().DecoBot;
    ASSERT_TRUE(kind.Create && kind.AfterPlaced);
    for (const char* stallName : {"Sạp", ""})
    {
        // The two rounds use separate IDs so that the second bot doesn't meet the first one's
        // record.
        const int id = *stallName != 0 ? 9004 : 9005;
        auto& record = SessionData::DecoBots()[id];
        record.RoleID = id;
        record.StallName = stallName;
        record.Sex = 1;
        Stage::SceneObject& object = Stage::Scene::CreateObject("Người bán (ID: " + std::to_string(id) + ")");
        const auto made = kind.Create(object, record, {{5, 120}, 7});
        // The creator returns a base pointer, and the cast yields null if it made some other kind
        // of object.
        const auto bot = std::dynamic_pointer_cast<GDecoBot>(made);
        ASSERT_NE(bot, nullptr);
        kind.AfterPlaced(*bot, record);
        // 5 is the seated action and 0 the idle one. These are not the IDs of the action config,
        // where the seat is set 6.
        EXPECT_EQ(bot->CurrentAction, *stallName != 0 ? 5 : 0);
        EXPECT_EQ(bot->RoleObject3D()->MountVisualID, 7);
        // The offset passed to Create wins over the (0, 210) that a bot gets from the Default
        // model.
        EXPECT_EQ(bot->RoleObject3D()->Plate()->Offset(), Stage::Vector2(5, 120));
    }
}

// The NPC view: records what the NPC asks of it.
class RecordingNPCView : public Brannock::Game::Objects::INPCView
{
public:
    RecordingNPCView() : m_Object(&Stage::Scene::CreateObject("NPC")) {}
    Stage::Ref<Stage::SceneObject> Object() const override { return m_Object; }
    // Held weakly because the NPC is given shared ownership of its view; a strong pointer back
    // could keep both alive for good.
    void SetReferenceObject(const std::weak_ptr<GSprite>& npc) override { NPC = npc; }
    void SetName(const std::string& name) override { Log.push_back("SetName " + name); }
    void SetTitle(const std::string& title) override { Log.push_back("SetTitle " + title); }
    void SetTaskState(std::int32_t state) override { Log.push_back("SetTaskState " + std::to_string(state)); }
    void SetUIHeaderOffset(Stage::Vector2 offset) override
    {
        // Just the vertical part is logged, cut to a whole number, so an expected entry reads like
        // "SetUIHeaderOffset 190".
        Log.push_back("SetUIHeaderOffset " + std::to_string(static_cast<int>(offset.y)));
    }
    void DisplayChat(const std::string& message) override { Log.push_back("Chat " + message); }
    void DoIdle() override { Log.push_back("idle"); }
    void DoRun() override { Log.push_back("run"); }

    // Calls are kept as text in the order they arrive, so comparing the whole list checks order,
    // arguments and the absence of extra calls together.
    std::vector<std::string> Log;
    std::weak_ptr<GSprite> NPC;

private:
    Stage::Ref<Stage::SceneObject> m_Object;
};

TEST_F(ViewTest, NPCsFeedTheirViewAndKeepTheirTaskStateWithTheirRecord)
{
    auto& record = SessionData::NPCs()[5001];
    record.RoleID = 5001;
    record.Name = "Trưởng thôn";
    record.Title = "Làng";
    record.TaskState = 1;
    auto view = std::make_shared<RecordingNPCView>();
    auto npc = GSprite::Create<GNPC>(5001, 5001, view);
    EXPECT_EQ(view->Log, (std::vector<std::string>{"SetName Trưởng thôn", "SetTitle Làng", "SetTaskState 1",
                                                   "SetUIHeaderOffset 190"}));
    EXPECT_EQ(view->NPC.lock(), npc);
    // Emptied so that the next comparison covers just the calls made after creation.
    view->Log.clear();
    npc->DoIdle(false);
    EXPECT_TRUE(view->Log.empty()) << "an idle NPC plays nothing again";
    // Passing true replays the idle action even though the NPC is already idle; false, as above,
    // is dropped in that state.
    npc->DoIdle(true);
    npc->SetTaskState(3);
    EXPECT_EQ(view->Log, (std::vector<std::string>{"idle", "SetTaskState 3"}));
    SessionData::NPCs().erase(5001);
    npc->SetTaskState(2);
    EXPECT_EQ(view->Log.size(), 2u) << "without a record neither record nor view change";
    // The state lives in the record, so once that is erased the answer is 0, neither the 3 set
    // earlier nor the refused 2.
    EXPECT_EQ(npc->TaskState(), 0);

    auto& walker = SessionData::MovingNPCs()[5003];
    walker.RoleID = 5003;
    walker.Name = "Tiêu sư";
    auto walkerView = std::make_shared<RecordingNPCView>();
    auto moving = GSprite::Create<GMovingNPC>(5003, 5003, walkerView);
    walkerView->Log.clear();
    moving->DoRun();
    // The second run is dropped because the walker is already running, whereas DoIdle(false) takes
    // effect as it changes the action. That leaves one "run" and one "idle" in the log.
    moving->DoRun();
    moving->DoIdle(false);
    moving->DisplayChat("Lên đường!");
    EXPECT_EQ(walkerView->Log, (std::vector<std::string>{"run", "idle", "Chat Lên đường!"}));
    moving->Destroy();
    // Destroying a walking NPC removes its session record as well, so nothing has to erase it
    // separately.
    EXPECT_FALSE(SessionData::MovingNPCs().contains(5003));
}

} // namespace
} // namespace WorldTesting
