/*
 * Checks what a tap does, from finding the world object behind a tapped scene object to selecting
 * it and acting on it. Selecting a target within reach sends its action at once; beyond reach the
 * leader first walks, so the recorded commands are the path (8), the stop (9) and then the action,
 * 87 for a stall and 27 for the other kinds. The leader and the scene are shared by all cases of a
 * table, so the loops put them back before each case. Where nothing should be sent, the tests also
 * check that the selection still changed.
 */
#include "world/movement/LeaderMovingManager.h"
#include "world/scene/ITapTarget.h"
#include "world/tests/WorldTestSupport.h"

namespace WorldTesting
{
namespace
{
using Brannock::Engine::Logic::SessionData;
using Brannock::Game::Logic::StoryBoardManager;
using Brannock::Game::Network::Data::RoleData;
using Brannock::Game::Objects::GRole;
using Stage::Vector2;
using Stage::Vector2Int;
using Cmds = std::vector<int>;
using TapKind = Brannock::Game::Objects::ITapTarget::Kind;

// An object that a tap walks the leader to and clicks.
template <class Base> class Tappable : public Base, public Brannock::Game::Objects::ITapTarget
{
public:
    using Kind = Brannock::Game::Objects::ITapTarget::Kind;
    // Hands the id and the scene object on to Base, so that a sprite and a static object can both
    // be given a tap kind, which then stays fixed.
    Tappable(int roleID, Stage::Ref<Stage::SceneObject> object, Kind kind) : Base(roleID, object), m_Kind(kind) {}
    Kind TapKind() const override { return m_Kind; }

private:
    Kind m_Kind;
};

class TouchInputTest : public LeaderSceneTest
{
protected:
    // Another role with a stall, at the point.
    std::shared_ptr<GRole> Stall(int roleID, Vector2 at)
    {
        // The record is filled before the role is created under the same id, as it is the one
        // place here that says the role has a stall.
        RoleData& record = SessionData::OtherRoles()[roleID];
        record.RoleID = roleID;
        record.CurrentHP = 10;
        record.StallName = "Sạp hàng";
        auto role = GSprite::Create<GRole>(roleID, std::make_shared<RecordingRoleView>("Stall"));
        role->SetPosition(at);
        return role;
    }
};

TEST_F(TouchInputTest, ATapFindsTheObjectItsSceneObjectShowsNotAnIdInAName)
{
    // Holds the id 42 so that a lookup misled by the names below would find a real object, and the
    // wrong one.
    auto impostor = MakeSprite(42, "Kẻ mạo danh");
    // A player who named itself after another object's id.
    auto player = GSprite::Create<TestSprite>(7, NewObject("X (ID: 42) (ID: 7)"));
    Stage::SceneObject& part = Stage::Scene::CreateObject("Body (ID: 42)");
    // The part's own name ends in 42, but its parent is the player's object, and that decides the
    // owner.
    part.GetTransform().SetParent(&player->Object3D()->GetTransform(), false);
    EXPECT_EQ(GScene::FindObjectOf(&part), player) << "a part of a model belongs to its world object";
    EXPECT_EQ(GScene::FindObjectOf(player->Object3D().Get()), player);

    // A scene object that is nobody's own: only a trailing id counts, and only one that fits.
    const std::vector<std::pair<std::string, int>> names{
        {"X (ID: 42) (ID: 7)", 7}, {"X (ID: 42) tail", 0}, {"(ID: 99999999999)", 0}, {"(ID: 2147483648)", 0},
        {"(ID: -7)", 0},           {"(ID: )", 0},          {"Loose (ID: 42)", 42},
    };
    // An expected 0 stands for nothing found. Objects 7 and 42 both exist, so "(ID: 42) tail"
    // fails for its form and not for want of an object; 2147483648 is one more than a 32-bit int
    // holds.
    for (const auto& [name, id] : names)
    {
        SCOPED_TRACE(name);
        Stage::SceneObject& loose = Stage::Scene::CreateObject(name);
        const auto found = GScene::FindObjectOf(&loose);
        EXPECT_EQ(found == nullptr ? 0 : found->RoleID(), id);
    }
    EXPECT_EQ(GScene::FindObjectOf(nullptr), nullptr);

    // A tap selects; a tap on the leader clears the selection.
    EXPECT_TRUE(m_Scene->HandleClickOnObjects(&part));
    EXPECT_EQ(m_Scene->SelectedTarget(), player);
    // Clearing the selection counts as a handled tap too, so the call returns true.
    EXPECT_TRUE(m_Scene->HandleClickOnObjects(m_Leader->Object3D().Get()));
    EXPECT_EQ(m_Scene->SelectedTarget(), nullptr);
    EXPECT_TRUE(m_Sender->Commands.empty()) << "a plain object is only selected";
    (void)impostor;
}

TEST_F(TouchInputTest, ATappedStallOpensWithinReachOrAfterTheWalk)
{
    struct Case
    {
        const char* Name;
        Vector2 At;
        // The commands recorded right after the selection, before any time is stepped.
        Cmds AtOnce;
    };
    // The leader stands at (100, 200), so the first stall is 80 units away and the second 150. For
    // the second, 50 units back from (100, 350) gives the goal (100, 300).
    const std::vector<Case> cases{
        {"within 100", {180.0f, 200.0f}, Cmds{87}},
        {"beyond 100", {100.0f, 350.0f}, Cmds{8}},
    };
    int id = 3000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        StoryBoardManager::Remove(*m_Leader, false, false);
        m_Leader->SetPosition({100.0f, 200.0f});
        m_Sender->Commands.clear();
        auto stall = Stall(++id, c.At);
        m_Scene->SelectTarget(stall);
        EXPECT_EQ(m_Scene->SelectedTarget(), stall);
        EXPECT_EQ(m_Sender->Cmds(), c.AtOnce);
        if (c.AtOnce == Cmds{8})
        {
            // The goal: 50 units from the stall on the line towards the leader, truncated.
            EXPECT_EQ(Brannock::Game::Logic::LeaderMovingManager::MoveDestination(), (Vector2Int{100, 300}));
            ASSERT_TRUE(StepUntil([this] { return !m_Leader->IsMoving(); }, 600));
            // The stall is opened after the stop, once the leader has arrived.
            EXPECT_EQ(m_Sender->Cmds(), (Cmds{8, 9, 87}));
        }
        // By now the newest command is the 87 in both cases, and the id, new for each stall, shows
        // that it is meant for this one.
        EXPECT_EQ(m_Sender->Commands.back().TargetID, id);
    }

    // A busy leader only selects.
    m_Sender->Commands.clear();
    m_Leader->ClearAllActions();
    m_Leader->QueueAction({.ActionID = 14, .BusySec = 5, .DurationSec = 5});
    m_Leader->QueueActionTick();
    // 80 units away and so within reach: that nothing is sent comes from the busy leader and not
    // from the distance.
    auto busy = Stall(++id, {180.0f, 200.0f});
    m_Scene->SelectTarget(busy);
    EXPECT_EQ(m_Scene->SelectedTarget(), busy);
    EXPECT_TRUE(m_Sender->Commands.empty());
}

TEST_F(TouchInputTest, ATapOnTheGroundWalksTheLeaderUnlessTheMapChanges)
{
    SessionData::SetWaitingChangeMap(true);
    m_Scene->HandleClickMove({250, 90});
    EXPECT_TRUE(m_Sender->Commands.empty());
    // The second tap is the same as the first, so the flag alone accounts for the difference.
    SessionData::SetWaitingChangeMap(false);
    m_Scene->HandleClickMove({250, 90});
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{8}));
    ASSERT_TRUE(StepUntil([this] { return !m_Leader->IsMoving(); }, 600));
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{8, 9}));
    EXPECT_EQ(m_Leader->Position(), (Vector2{250.0f, 90.0f}));
}

TEST_F(TouchInputTest, TappedKindsAreClickedWithinTheirReachOrAfterTheWalk)
{
    struct Case
    {
        const char* Name;
        TapKind Kind;
        bool Sprite;
        Vector2 At;
        Cmds AtOnce;
        // Read only when AtOnce is the walk. The gather point at (100, 301) is 101 units away and
        // the goal lies 50 short of it, at y = 251. The wild pet at (800, 200) is 700 away and its
        // goal lies 550 short, at x = 250, while at 580 it is clicked at once.
        Vector2Int Goal;
    };
    // The leader stands at (100, 200).
    const std::vector<Case> cases{
        {"NPC within 100", TapKind::NPC, false, {190.0f, 200.0f}, Cmds{27}, {}},
        {"NPC beyond 100", TapKind::NPC, false, {100.0f, 350.0f}, Cmds{8}, {100, 300}},
        {"moving NPC", TapKind::MovingNPC, true, {150.0f, 200.0f}, Cmds{27}, {}},
        {"gather point beyond 100", TapKind::GrowPoint, false, {100.0f, 301.0f}, Cmds{8}, {100, 251}},
        {"deco bot", TapKind::DecoBot, true, {100.0f, 290.0f}, Cmds{27}, {}},
        {"item pack within 100", TapKind::ItemPack, false, {160.0f, 200.0f}, Cmds{27}, {}},
        {"item pack beyond 100", TapKind::ItemPack, false, {100.0f, 350.0f}, Cmds{8}, {100, 300}},
        {"wild pet at 580", TapKind::WildPet, true, {100.0f, 780.0f}, Cmds{27}, {}},
        {"wild pet at 700", TapKind::WildPet, true, {800.0f, 200.0f}, Cmds{8}, {250, 200}},
    };
    int id = 4000;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        StoryBoardManager::Remove(*m_Leader, false, false);
        m_Leader->SetPosition({100.0f, 200.0f});
        // Drops the target of the case before; otherwise the item pack cases, which expect no
        // selection, would find the old one.
        m_Scene->SelectTarget(nullptr);
        m_Sender->Commands.clear();
        std::shared_ptr<Brannock::Game::Objects::IObject> target;
        if (c.Sprite)
        {
            target = GSprite::Create<Tappable<TestSprite>>(++id, NewObject("Tap"), c.Kind);
        }
        else
        {
            target = GStaticObject::Create<Tappable<TestStatic>>(++id, NewObject("Tap"), c.Kind);
        }
        // The position has to be set before the selection, which decides between click and walk by
        // the distance.
        target->SetPosition(c.At);
        m_Scene->SelectTarget(target);
        EXPECT_EQ(m_Scene->SelectedTarget(), c.Kind == TapKind::ItemPack ? nullptr : target)
            << "item packs are never selected";
        EXPECT_EQ(m_Sender->Cmds(), c.AtOnce);
        if (c.AtOnce == Cmds{8})
        {
            EXPECT_EQ(Brannock::Game::Logic::LeaderMovingManager::MoveDestination(), c.Goal);
            ASSERT_TRUE(StepUntil([this] { return !m_Leader->IsMoving(); }, 2000));
            EXPECT_EQ(m_Sender->Cmds(), (Cmds{8, 9, 27})) << "the click follows the arrival";
        }
        EXPECT_EQ(m_Sender->Commands.back().TargetID, id);
    }

    // A rooted leader far from an NPC is told so and keeps the NPC selected.
    m_Sender->Commands.clear();
    m_Leader->AddState(Brannock::Game::Objects::StateType::Immobile, 1);
    auto far = GStaticObject::Create<Tappable<TestStatic>>(++id, NewObject("Far"), TapKind::NPC);
    // 200 units away, beyond the reach of 100, so a click needs a walk that the rooted leader
    // cannot make: neither 8 nor 27 is sent.
    far->SetPosition({100.0f, 400.0f});
    m_Scene->SelectTarget(far);
    EXPECT_EQ(m_Scene->SelectedTarget(), far);
    EXPECT_TRUE(m_Sender->Commands.empty());
}

} // namespace
} // namespace WorldTesting
