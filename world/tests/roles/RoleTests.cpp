#include "data/records/DBItemData.h"
#include "data/session/Global.h"
#include "foundation/runtime/DateTimeUtils.h"
#include "world/tests/WorldTestSupport.h"
#include "world/tests/combat/CombatSupport.h"

#include <stdexcept>

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Network::Data::RoleData;
using Brannock::Game::Objects::GRole;
using Brannock::Game::Objects::TeamRank;
using Log = std::vector<std::string>;

constexpr int LeaderID = 1001;
constexpr int OtherID = 2002;
constexpr int LeaderLayer = 10;

class RoleTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Stage::Layers::SetLayerName(LeaderLayer, "Leader");
        auto leader = std::make_shared<RoleData>();
        leader->RoleID = LeaderID;
        leader->RoleName = "Tiêu Phong";
        leader->CurrentHP = 80;
        leader->MaxHP = 100;
        leader->MaxMP = 300;
        leader->TeamID = -1;
        leader->CurrentTitleID = 77;
        SessionData::SetRoleData(leader);
    }

    std::shared_ptr<GRole> Make(int roleID)
    {
        m_Views[roleID] = std::make_shared<RecordingRoleView>("Role " + std::to_string(roleID));
        return GSprite::Create<GRole>(roleID, m_Views[roleID]);
    }
    RoleData& Other(int roleID = OtherID)
    {
        RoleData& record = SessionData::OtherRoles()[roleID];
        record.RoleID = roleID;
        record.CurrentHP = 50;
        record.MaxHP = 50;
        return record;
    }
    Log& ViewLog(int roleID) { return m_Views.at(roleID)->Log; }

    std::map<int, std::shared_ptr<RecordingRoleView>> m_Views;
};

TEST_F(RoleTest, ConstructionPushesTheRecordToTheViewInOrder)
{
    LoadSampleNameColors();
    auto leader = Make(LeaderID);
    EXPECT_EQ(ViewLog(LeaderID),
              (Log{"UpdateHP 80/100", "SetName Tiêu Phong", "SetTemporaryTitle ", "SetGuildTitle ", "SetTeamRank 0",
                   "SetPKValue 0", "SetStallName ", "SetAnimatedTitle 0", "SetAlliesIconBorder 0 0", "SetSponsorTitle ",
                   "SetTitle ", // title 77 is not in the table
                   "SetNameColor 0 255 0 255", "SetHPBarColor 0 255 0 255"}))
        << "the leader's colours";
    Other(2003).CombatRelationship = 1;
    Make(2003);
    const Log& dangerous = ViewLog(2003);
    EXPECT_EQ(Log(dangerous.end() - 2, dangerous.end()), (Log{"SetNameColor 255 0 0 255", "SetHPBarColor 255 0 0 255"}))
        << "a dangerous player";
    EXPECT_EQ(m_Views[LeaderID]->Role.lock(), leader);
    EXPECT_EQ(leader->Object3D().Get(), m_Views[LeaderID]->Object().Get());
    EXPECT_EQ(Brannock::Game::Logic::ObjectManager::FindSprite(LeaderID), leader);
    // Only the leader has a queue: its first tick starts the idle record.
    leader->QueueActionTick();
    EXPECT_TRUE(leader->LastActionOver());
    auto other = Make(OtherID);
    other->QueueActionTick();
    EXPECT_FALSE(other->LastActionOver());
}

TEST_F(RoleTest, PropertiesReadAndWriteTheRoleRecord)
{
    auto leader = Make(LeaderID);
    RoleData& record = Other();
    record.MaxMP = 999;
    record.CombatRelationship = 2;
    record.TeamID = 5;
    record.TeamLeaderRoleID = OtherID;
    auto other = Make(OtherID);
    const auto& mine = *SessionData::RoleData();

    // Maxima and strike points: the leader's from its record, another role's fixed.
    EXPECT_EQ(leader->MaxMP(), 300);
    EXPECT_EQ(other->MaxMP(), 100);
    EXPECT_EQ(other->MaxRage(), 100);
    other->SetMaxMP(5);
    other->SetStrikePoint(3);
    leader->SetStrikePoint(4);
    EXPECT_EQ(record.MaxMP, 999);
    EXPECT_EQ(other->StrikePoint(), 0);
    EXPECT_EQ(leader->StrikePoint(), 4);
    // Combat relationship: the leader is always at peace.
    leader->SetCombatRelationship(2);
    EXPECT_EQ(leader->CombatRelationship(), 0);
    EXPECT_EQ(other->CombatRelationship(), 2);
    // Team rank from the team and its leader.
    EXPECT_EQ(other->TeamRank(), TeamRank::Leader);
    record.TeamLeaderRoleID = LeaderID;
    EXPECT_EQ(other->TeamRank(), TeamRank::Member);
    EXPECT_EQ(leader->TeamRank(), TeamRank::None);
    // Setters write the record and push to the view where the view shows it.
    m_Views[OtherID]->Log.clear();
    other->SetName("A Tử");
    other->SetPKValue(12);
    other->SetCurrentTitleID(4242);
    other->SetInvisible(true);
    other->SetPosition({12.7f, -3.9f});
    other->SetHP(7);
    EXPECT_EQ(record.RoleName, "A Tử");
    EXPECT_EQ(other->GSprite::Name(), "A Tử");
    EXPECT_EQ(record.PKValue, 12);
    EXPECT_TRUE(record.IsInvisibility);
    EXPECT_EQ(record.PosX, 12);
    EXPECT_EQ(record.PosY, -3) << "truncated toward zero";
    EXPECT_EQ(other->GSprite::HP(), 7);
    EXPECT_EQ(ViewLog(OtherID), (Log{"SetName A Tử", "SetPKValue 12", "SetTitle ", "Invisible"}));
    EXPECT_EQ(mine.RoleID, LeaderID);

    // A role whose record has vanished reads as dead and nameless with the defaults.
    SessionData::OtherRoles().erase(OtherID);
    m_Views[OtherID]->Log.clear();
    EXPECT_TRUE(other->IsDeath());
    EXPECT_EQ(other->Name(), "");
    EXPECT_EQ(other->Level(), 0);
    EXPECT_EQ(other->FactionID(), -1);
    EXPECT_EQ(other->HairColor(), "#000000");
    EXPECT_EQ(other->MaxMP(), 0);
    other->SetInvisible(true);
    other->SetPKValue(3);
    EXPECT_EQ(ViewLog(OtherID), (Log{"SetPKValue 3"})) << "invisibility needs the role's own record";

    // Without the leader's record the position setter does nothing at all.
    SessionData::SetRoleData(nullptr);
    const Stage::Vector2 before = other->Position();
    other->SetPosition({400.0f, 400.0f});
    EXPECT_EQ(other->Position(), before);
}

TEST_F(RoleTest, DestroyingAnotherRoleDropsItsRecordUnlessKept)
{
    Other(OtherID);
    Other(OtherID + 1);
    auto dropped = Make(OtherID);
    auto kept = Make(OtherID + 1);
    kept->RemoveFromSessionData = false;
    dropped->Destroy();
    kept->Destroy();
    EXPECT_FALSE(SessionData::OtherRoles().contains(OtherID));
    EXPECT_TRUE(SessionData::OtherRoles().contains(OtherID + 1));
    EXPECT_EQ(Brannock::Game::Logic::ObjectManager::FindSprite(OtherID), nullptr);
}

TEST_F(RoleTest, TheLeadersQueueOnTheSteppedClock)
{
    Stepper().SetStep(0.1);
    auto leader = Make(LeaderID);
    Log& view = ViewLog(LeaderID);
    view.clear();
    // Idle: never busy, always over, nothing played again.
    for (int frame = 0; frame < 3; ++frame)
    {
        leader->QueueActionTick();
        Stepper().Frame();
    }
    EXPECT_FALSE(leader->IsBusy());
    EXPECT_TRUE(leader->LastActionOver());
    EXPECT_EQ(leader->CurrentAction, 0);
    EXPECT_TRUE(view.empty());

    // A sit is busy for its clip and then kept; a wound waits behind it and stands the leader up.
    m_Views[LeaderID]->SitSeconds = 1.0f;
    m_Views[LeaderID]->WoundSeconds = 0.5f;
    leader->DoSit();
    leader->QueueActionTick();
    EXPECT_EQ(leader->CurrentAction, 5);
    EXPECT_TRUE(leader->IsBusy());
    Stepper().For(1.0);
    leader->QueueActionTick();
    EXPECT_FALSE(leader->IsBusy());
    EXPECT_EQ(leader->CurrentAction, 5) << "the finished sit stays current";
    leader->DoWound();
    leader->QueueActionTick();
    EXPECT_EQ(leader->CurrentAction, 23);
    EXPECT_FALSE(leader->IsBusy()) << "a wound is never busy";
    EXPECT_FALSE(leader->LastActionOver());
    Stepper().For(0.5);
    leader->QueueActionTick(); // the wound's completion idles, then the default record starts
    EXPECT_EQ(leader->CurrentAction, 0);
    EXPECT_EQ(view, (Log{"sit", "wound", "idle"}));

    // A failing completion is logged and the queue goes on.
    leader->QueueAction({.ActionID = 14, .BusySec = 0, .DurationSec = 0, .OnCompleted = [] {
                             throw std::runtime_error("broken completion");
                         }});
    leader->QueueActionTick();
    leader->QueueActionTick();
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "broken completion"), 1u);
    EXPECT_TRUE(leader->LastActionOver());

    // Death never ends until a revival clears it.
    leader->DoDeath();
    leader->QueueActionTick();
    Stepper().For(10.0);
    leader->QueueActionTick();
    EXPECT_EQ(leader->CurrentAction, 24);
    EXPECT_FALSE(leader->LastActionOver());
    EXPECT_EQ(view.back(), "death");
    EXPECT_EQ(SessionData::RoleData()->CurrentHP, 0);
}

TEST_F(RoleTest, TheDeathOfTheLastTargetIdlesTheLeaderHalfASecondLater)
{
    Stepper().SetStep(0.1);
    auto leader = Make(LeaderID);
    leader->DoRun();
    leader->QueueActionTick();
    EXPECT_EQ(leader->CurrentAction, 4);
    leader->SetLastTargetID(55);
    leader->OnObjectDeath(56);
    EXPECT_EQ(leader->LastTargetID(), 55) << "another object's death leaves the leader alone";
    leader->OnObjectDeath(55);
    EXPECT_EQ(leader->LastTargetID(), -1);
    Stepper().For(0.4);
    EXPECT_EQ(leader->CurrentAction, 4);
    Stepper().For(0.2);
    EXPECT_EQ(leader->CurrentAction, 0);
    EXPECT_EQ(ViewLog(LeaderID).back(), "idle");

    // A new target picked meanwhile keeps the leader at work.
    leader->DoRun();
    leader->QueueActionTick();
    leader->SetLastTargetID(57);
    leader->OnObjectDeath(57);
    leader->SetLastTargetID(58);
    Stepper().For(1.0);
    EXPECT_EQ(leader->CurrentAction, 4);
    // So does a running chase.
    leader->SetLastTargetID(59);
    leader->OnObjectDeath(59);
    Brannock::Game::Logic::LeaderMovingManager::SetCurrentChaseTargetID(77);
    Stepper().For(1.0);
    EXPECT_EQ(leader->CurrentAction, 4);
    Brannock::Game::Logic::LeaderMovingManager::SetCurrentChaseTargetID(-1);
}

TEST_F(RoleTest, AnotherRolesBusyTimeIsKeptInMillisecondsAndItIdlesByItself)
{
    Stepper().SetStep(0.1);
    Other();
    auto other = Make(OtherID);
    Log& view = ViewLog(OtherID);
    view.clear();
    // A 1.6 s sit keeps it busy for 1600 ms (not cut to one second); a forced idle inside it does nothing.
    m_Views[OtherID]->SitSeconds = 1.6f;
    other->DoSit();
    const auto start = Brannock::Engine::Utilities::DateTimeUtils::NowTicks();
    EXPECT_EQ(other->OtherRoleLastBusyUntils() - start, 1600);
    EXPECT_TRUE(other->IsBusy());
    EXPECT_TRUE(other->LastActionOver());
    other->DoIdle(true);
    EXPECT_EQ(other->CurrentAction, 5);
    Stepper().For(1.5);
    EXPECT_TRUE(other->IsBusy());
    Stepper().For(0.2);
    EXPECT_FALSE(other->IsBusy());
    other->DoIdle(false);
    EXPECT_EQ(view, (Log{"sit", "idle"}));

    // A wound plays at once and idles after its clip.
    m_Views[OtherID]->WoundSeconds = 0.8f;
    other->DoWound();
    EXPECT_EQ(other->CurrentAction, 23);
    EXPECT_TRUE(other->IsBusy()) << "0.8 s count as 800 ms";
    Stepper().For(0.9);
    EXPECT_EQ(other->CurrentAction, 0);
    EXPECT_EQ(view, (Log{"sit", "idle", "wound", "idle"}));

    // Left showing its run without moving, it stands at the next registry tick but one.
    other->DoRun();
    EXPECT_EQ(view.back(), "run");
    Stepper().For(1.1);
    EXPECT_EQ(other->CurrentAction, 0);
    EXPECT_EQ(view.back(), "idle");
}

TEST_F(RoleTest, SkillsRunAsTimedRecordsAndOtherRolesKeepMilliseconds)
{
    using Brannock::Engine::Utilities::DateTimeUtils;
    LoadCombatTemplates();
    SessionData::RoleData()->FactionID = 1;
    auto leader = Make(LeaderID);
    auto& view = *m_Views[LeaderID];
    leader->QueueActionTick();
    view.Log.clear();

    // Slash: one missile of 800 ms; busy for 700 ms, over after 800 ms.
    leader->DoSkill(Slash, 500);
    EXPECT_TRUE(view.Log.empty()) << "the leader plays at the next tick";
    leader->QueueActionTick();
    EXPECT_EQ(view.Log, (Log{"action 10 at 500"}));
    EXPECT_EQ(leader->CurrentAction, 10);
    EXPECT_EQ(leader->LastTargetID(), 500);
    EXPECT_TRUE(leader->IsBusy());
    Stepper().SetStep(0.35);
    Stepper().Frames(2);
    EXPECT_FALSE(leader->IsBusy());
    EXPECT_FALSE(leader->LastActionOver());
    Stepper().Frame();
    EXPECT_TRUE(leader->LastActionOver());

    // A basic faction skill while skills await is remembered for auto-F1 and plays nothing.
    leader->QueueActionTick();
    leader->QueueUseSkill(Bolt);
    view.Log.clear();
    leader->DoSkill(Basic, 500);
    leader->QueueActionTick();
    EXPECT_EQ(SessionData::RoleData()->LastF1SkillID, Basic);
    EXPECT_EQ(leader->AwaitingSkills(), (std::deque<std::int32_t>{Bolt}));
    EXPECT_EQ(std::count(view.Log.begin(), view.Log.end(), "action 10 at 500"), 0);

    // Another role: a 0.8 s jump keeps it busy for 800 ms (not cut to whole seconds), then it idles.
    Other();
    auto other = Make(OtherID);
    auto& otherView = *m_Views[OtherID];
    const auto start = DateTimeUtils::NowTicks();
    other->DoJump(10);
    EXPECT_EQ(otherView.Log.back(), "jump 10");
    EXPECT_EQ(other->CurrentAction, 9);
    EXPECT_EQ(other->OtherRoleLastBusyUntils() - start, 800);
    other->DoRun();
    EXPECT_EQ(otherView.Log.back(), "jump 10") << "the jump is not cut short";
    other->DoJump(9);
    EXPECT_EQ(otherView.Log.back(), "jump 10") << "already jumping";
    Stepper().SetStep(0.1);
    Stepper().Frames(9);
    EXPECT_EQ(otherView.Log.back(), "idle");
    // Its skill is busy for the animation less 100 ms.
    other->DoSkill(Slash, 500);
    EXPECT_EQ(other->OtherRoleLastBusyUntils() - DateTimeUtils::NowTicks(), 700);
    // A drag ends a leap's flight first.
    other->DoDragToPosition(120.0f, 200.0f, 0);
    EXPECT_EQ(otherView.Log.back(), "stop leap");
}

// Reloads roles as the spawner would, with recording views, and records what it was asked.
class RoleReloader : public Brannock::Game::Objects::ILeaderLoader, public Brannock::Game::Objects::IRoleLoader
{
public:
    explicit RoleReloader(std::map<int, std::shared_ptr<RecordingRoleView>>& views) : m_Views(views) {}
    void LoadLeader(GScene& scene, std::int32_t mount) override
    {
        Mounts.push_back(mount);
        scene.Leader = Load(SessionData::RoleData()->RoleID);
    }
    void LoadOtherRole(GScene& scene, const RoleData& record) override
    {
        (void)scene;
        Loaded.push_back(record);
        Load(record.RoleID);
    }
    void LoadRoleWeapon(Stage::SceneObject& object, const RoleData* record) override
    {
        Parts.push_back("weapon " + object.Name() + (record == nullptr ? " without record" : ""));
    }
    void LoadRoleSoul(Stage::SceneObject& object, const RoleData* record) override
    {
        Parts.push_back("soul " + object.Name() + (record == nullptr ? " without record" : ""));
    }
    void LoadRoleWings(Stage::SceneObject& object, const RoleData* record) override
    {
        Parts.push_back("wings " + object.Name() + (record == nullptr ? " without record" : ""));
    }

    std::vector<int> Mounts;
    std::vector<RoleData> Loaded;
    std::vector<std::string> Parts;

private:
    std::shared_ptr<GRole> Load(int roleID)
    {
        m_Views[roleID] = std::make_shared<RecordingRoleView>("Role " + std::to_string(roleID));
        return GSprite::Create<GRole>(roleID, m_Views[roleID]);
    }
    std::map<int, std::shared_ptr<RecordingRoleView>>& m_Views;
};

std::shared_ptr<Brannock::Game::Network::Data::DBItemData> Item(int id, int itemID, int site, int position)
{
    auto item = std::make_shared<Brannock::Game::Network::Data::DBItemData>();
    item->ID = id;
    item->ItemID = itemID;
    item->Site = site;
    item->Position = position;
    return item;
}

TEST_F(RoleTest, RefreshesRebuildTheRoleAndADismountedRoleLosesItsMount)
{
    auto scene = SampleScene();
    auto reloader = std::make_shared<RoleReloader>(m_Views);
    WorldSeams::Get().Leader = reloader;
    WorldSeams::Get().Roles = reloader;

    // A riding leader reloads with the mount in its current slot.
    RoleData& mine = *SessionData::RoleData();
    mine.IsRiding = true;
    mine.CurrentMountSlot = 3;
    mine.Items.emplace();
    (*mine.Items)[1] = Item(1, 9001, 2, 1);
    (*mine.Items)[2] = Item(2, 9003, 2, 3);
    auto leader = Make(LeaderID);
    scene->Leader = leader;
    leader->SetDirection(90);
    leader->RefreshEquip();
    ASSERT_EQ(reloader->Mounts, (std::vector<int>{9003}));
    const auto newLeader = Brannock::Game::Logic::ObjectManager::FindSprite<GRole>(LeaderID);
    ASSERT_NE(newLeader, nullptr);
    EXPECT_NE(newLeader, leader);
    EXPECT_EQ(newLeader->Direction(), 90);
    EXPECT_EQ(SessionData::RoleData()->Items->size(), 2u) << "the leader's record stays whole";

    // Another role that got off its mount: the mount goes from the record wherever it was kept, so the
    // reload shows no mount and no mount plate offset; its other items stay.
    RoleData& other = Other();
    other.Items.emplace();
    (*other.Items)[11] = Item(11, 9101, 0, 8);
    (*other.Items)[12] = Item(12, 9102, 0, 2);
    (*other.Items)[13] = Item(13, 9103, 2, 0);
    auto role = Make(OtherID);
    role->CurrentAction = 4;
    role->RefreshEquip();
    ASSERT_EQ(reloader->Loaded.size(), 1u);
    ASSERT_TRUE(reloader->Loaded[0].Items.has_value());
    EXPECT_EQ(reloader->Loaded[0].Items->size(), 1u);
    EXPECT_TRUE(reloader->Loaded[0].Items->contains(12));
    EXPECT_TRUE(SessionData::OtherRoles().contains(OtherID)) << "the record outlives the rebuild";
    EXPECT_EQ(ViewLog(OtherID).back(), "run") << "a running role runs again";
    // One that still rides keeps its mount for the reload.
    SessionData::OtherRoles()[OtherID].IsRiding = true;
    (*SessionData::OtherRoles()[OtherID].Items)[11] = Item(11, 9101, 0, 8);
    Brannock::Game::Logic::ObjectManager::FindSprite<GRole>(OtherID)->RefreshEquip();
    EXPECT_EQ(reloader->Loaded.back().Items->size(), 2u);

    // The part refreshes rebuild one part and show the role's invisibility again; the leader's parts
    // move to the leader's layer.
    SessionData::OtherRoles()[OtherID].IsInvisibility = true;
    auto current = Brannock::Game::Logic::ObjectManager::FindSprite<GRole>(OtherID);
    ViewLog(OtherID).clear();
    current->RefreshWeapon();
    current->RefreshSoul();
    current->RefreshWings();
    EXPECT_EQ(reloader->Parts, (std::vector<std::string>{"weapon Role 2002", "soul Role 2002", "wings Role 2002"}));
    EXPECT_EQ(ViewLog(OtherID), (Log{"run", "Invisible", "Invisible", "Invisible"})) << "it was running";
    Stage::SceneObject& part = Stage::Scene::CreateObject("Blade");
    part.GetTransform().SetParent(&newLeader->Object3D()->GetTransform(), false);
    part.SetLayer(3);
    newLeader->RefreshWeapon();
    EXPECT_EQ(part.Layer(), Brannock::Engine::Logic::Global::LeaderLayer());
    scene->Leader = nullptr;
}

TEST_F(RoleTest, PrecastsAndCustomActionsLoopUntilReplaced)
{
    using Brannock::Engine::Utilities::DateTimeUtils;
    LoadCombatTemplates();
    auto leader = Make(LeaderID);
    leader->QueueActionTick();
    ViewLog(LeaderID).clear();
    // The leader's precast plays only while a progress bar shows; its record is busy for the cast and
    // never ends by itself.
    leader->DoPrecastSkill(Precast, 500);
    leader->QueueActionTick();
    EXPECT_TRUE(ViewLog(LeaderID).empty()) << "no progress bar";
    EXPECT_EQ(leader->CurrentAction, 10) << "the record's cast number";
    EXPECT_TRUE(leader->IsBusy());
    Stepper().SetStep(0.5);
    Stepper().Frames(4);
    EXPECT_FALSE(leader->IsBusy());
    EXPECT_FALSE(leader->LastActionOver());
    leader->DoCustomAction(30, 5, "", false);
    leader->QueueActionTick();
    EXPECT_EQ(ViewLog(LeaderID), (Log{"action 30 at 5"}));

    // Another role plays the precast at once, loops it, and is busy for the cast's length.
    Other();
    auto other = Make(OtherID);
    other->DoPrecastSkill(Precast, 500);
    EXPECT_EQ(ViewLog(OtherID).back(), "action 13 at 500 loop");
    EXPECT_EQ(other->CurrentAction, 13);
    bool logged = false;
    for (const auto& message : GetWorld().Console().Messages())
    {
        logged = logged || message.Message == "Fx not found Fx_Missing";
    }
    EXPECT_TRUE(logged) << "a precast effect without its template is logged";
    EXPECT_EQ(other->PrecastFxCount(), 0u);
    EXPECT_EQ(other->OtherRoleLastBusyUntils() - DateTimeUtils::NowTicks(), 1500);
    Stepper().Frames(4);
    EXPECT_EQ(ViewLog(OtherID).back(), "idle");
    other->DoCustomProgressAction(31, 5, "");
    EXPECT_EQ(ViewLog(OtherID).back(), "action 31 at 5 loop");
    // A missing template ends the precast at once.
    other->DoPrecastSkill(999, 5);
    EXPECT_EQ(other->CurrentAction, 31);
}

} // namespace
} // namespace WorldTesting
