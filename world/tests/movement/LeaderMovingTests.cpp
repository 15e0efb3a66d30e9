/*
 * Checks how the leader walks and chases a target, by giving orders to LeaderMovingManager,
 * stepping time and reading the commands that the test's sender recorded. In those lists 8 is a
 * walk with its path, 9 the stop and 36 a skill used on a target. A chase looks at its target
 * again as time runs, so the tests move, kill or destroy the target and then step far enough for
 * the next check. The walk and the chase are separate: a chase can end while the leader still
 * walks its path.
 */
#include "world/movement/LeaderMovingManager.h"
#include "world/tests/WorldTestSupport.h"

namespace WorldTesting
{
namespace
{
using Brannock::Game::Logic::LeaderMovingManager;
using Brannock::Game::Logic::StoryBoardManager;
using Brannock::Game::Objects::GRole;
using Stage::Vector2;
using Stage::Vector2Int;
using Cmds = std::vector<int>;

class LeaderMovingTest : public LeaderSceneTest
{
protected:
    void TearDown() override
    {
        // The chase is static state and would outlive the test, so it is stopped here, before the
        // base class takes down the scene it refers to.
        LeaderMovingManager::StopChaseTarget();
        LeaderSceneTest::TearDown();
    }
};

TEST_F(LeaderMovingTest, AWalkSendsItsPathAndItsEndSendsTheStop)
{
    int completed = 0;
    // The second argument runs on arrival and the third when the walk is refused or cancelled;
    // either may be null.
    LeaderMovingManager::MoveTo(
        {250, 90}, [&completed] { ++completed; }, nullptr, false);
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{8}));
    EXPECT_EQ(m_Sender->Commands[0].Paths.back(), (Vector2Int{250, 90}));
    EXPECT_TRUE(m_Leader->IsMoving());
    ASSERT_TRUE(StepUntil([&completed] { return completed == 1; }, 600));
    // The stop is sent on arrival, after the path, so the order of the two numbers matters.
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{8, 9}));
    EXPECT_EQ(m_Leader->Position(), (Vector2{250.0f, 90.0f}));

    // A walk replaced by one without a path tells the server the leader stopped.
    LeaderMovingManager::MoveTo({100, 200}, nullptr, nullptr, false);
    ASSERT_TRUE(m_Leader->IsMoving());
    m_Sender->Commands.clear();
    // The point (768, 768) has no path. The old walk still ends and sends its stop, but the cancel
    // action of the new order must not run, hence the FAIL inside it.
    LeaderMovingManager::MoveTo(
        {24 * 32, 24 * 32}, nullptr, [] { FAIL() << "no cancel without a path"; }, false);
    EXPECT_FALSE(m_Leader->IsMoving());
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{9}));
    // Standing, a point without a path sends nothing.
    m_Sender->Commands.clear();
    // The same order as before, but the leader now stands, so there is no walk to end and no stop
    // to send.
    LeaderMovingManager::MoveTo({24 * 32, 24 * 32}, nullptr, nullptr, false);
    EXPECT_TRUE(m_Sender->Commands.empty());

    // StopMove always sends the stop.
    LeaderMovingManager::StopMove();
    // The leader was already standing, and the command goes out all the same.
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{9}));
}

TEST_F(LeaderMovingTest, RefusalsWhileDeadBusyOrInAStall)
{
    // Walks and Cancels are separate because a refusal can be silent: in a stall the leader
    // neither walks nor runs the cancel action.
    struct Case
    {
        const char* Name;
        std::function<void(GRole&)> Prepare;
        bool Walks;
        bool Cancels;
    };
    const std::vector<Case> cases{
        {"dead", [](GRole& r) { r.SetHP(0); }, false, true},
        {"busy in a skill",
         [](GRole& r)
         {
             // The tick is called by hand because this test steps no frames; it puts the queued
             // action into effect before MoveTo is tried.
             r.QueueAction({.ActionID = 14, .BusySec = 5, .DurationSec = 5});
             r.QueueActionTick();
         },
         false, true},
        {"busy in a jump, steered by the joystick",
         [this](GRole& r)
         {
             r.QueueAction({.ActionID = 9, .BusySec = 5, .DurationSec = 5});
             r.QueueActionTick();
             // This flag is all that differs from the tapped jump below: the same action lets a
             // joystick walk through and refuses a tap.
             m_Scene->IsMovingWithJoyStick = true;
         },
         true, false},
        {"busy in a jump, tapped",
         [](GRole& r)
         {
             r.QueueAction({.ActionID = 9, .BusySec = 5, .DurationSec = 5});
             r.QueueActionTick();
         },
         false, true},
        {"held", [](GRole& r) { r.AddState(Brannock::Game::Objects::StateType::Immobile, 3); }, false, true},
        {"in a stall", [](GRole& r) { r.SetStallName("Sạp hàng"); }, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        // One leader serves all cases, so whatever an earlier case changed is undone first.
        // Without this the HP of 0 from the dead case would go on refusing the walks after it.
        m_Leader->ClearAllActions();
        m_Leader->SetHP(100);
        m_Leader->SetStallName("");
        m_Leader->RemoveState(Brannock::Game::Objects::StateType::Immobile, 3);
        m_Scene->IsMovingWithJoyStick = false;
        // The joystick case leaves the leader walking, and IsMoving would then be true in the next
        // case, which expects a refusal.
        StoryBoardManager::Remove(*m_Leader, false, false);
        m_Sender->Commands.clear();
        c.Prepare(*m_Leader);
        bool cancelled = false;
        LeaderMovingManager::MoveTo(
            {250, 90}, nullptr, [&cancelled] { cancelled = true; }, false);
        EXPECT_EQ(m_Leader->IsMoving(), c.Walks);
        EXPECT_EQ(m_Sender->Cmds(), c.Walks ? Cmds{8} : Cmds{});
        EXPECT_EQ(cancelled, c.Cancels);
    }
}

TEST_F(LeaderMovingTest, ASkillChaseFollowsTheTargetAndUsesTheSkillInRange)
{
    // Within the radius: the skill at once, no path, no chase left.
    auto target = MakeSprite(55, "Target");
    target->SetPosition({130.0f, 200.0f});
    // The arguments after the target are the radius 50, a flag and the skill 7, which comes back
    // as SkillID in the command.
    LeaderMovingManager::ChaseTarget(target, 50, false, 7);
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{36}));
    EXPECT_EQ(m_Sender->Commands[0].SkillID, 7);
    EXPECT_EQ(m_Sender->Commands[0].TargetID, 55);
    // The id -1 means that no chase is running.
    EXPECT_EQ(LeaderMovingManager::CurrentChaseTargetID(), -1);

    // Beyond it: a path at once, then a new one only when the target moved on more than 10 units.
    m_Sender->Commands.clear();
    target->SetPosition({250.0f, 90.0f});
    LeaderMovingManager::ChaseTarget(target, 50, false, 7);
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{8}));
    EXPECT_EQ(LeaderMovingManager::CurrentChaseTargetID(), 55);
    LeaderMovingManager::ChaseTarget(target, 50, false, 7);
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{8})) << "the same target: the chase goes on";
    // From (250, 90) to (260, 110) is about 22 units, more than the 10 that call for a new path.
    target->SetPosition({260.0f, 110.0f});
    Stepper().For(0.21);
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{8, 8}));
    // Long enough for further checks. The target has not moved since the second path was made, so
    // no third one follows.
    Stepper().For(0.41);
    EXPECT_EQ(m_Sender->Cmds(), (Cmds{8, 8})) << "followed from where it stands now";
    ASSERT_TRUE(StepUntil([this] { return !m_Sender->Commands.empty() && m_Sender->Commands.back().Cmd == 36; }, 600));
    // The skill may be sent anywhere inside the radius, so the distance is bounded rather than
    // exact.
    EXPECT_LE((m_Leader->Position() - target->Position()).Magnitude(), 50.0f);
    EXPECT_EQ(m_Sender->Commands.back().TargetID, 55);
    EXPECT_EQ(LeaderMovingManager::CurrentChaseTargetID(), -1);
}

TEST_F(LeaderMovingTest, AChaseEndsOnceThoughItsWalkGoesOn)
{
    // The target comes into range while the leader still walks the chase's path: the skill is sent at
    // the check and not again when the walk arrives.
    auto target = MakeSprite(58, "Target");
    target->SetPosition({250.0f, 90.0f});
    LeaderMovingManager::ChaseTarget(target, 50, false, 7);
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{8}));
    target->SetPosition({150.0f, 180.0f});
    // Waits for the skill to be the newest command, which catches the moment before the end of the
    // walk adds its stop.
    ASSERT_TRUE(StepUntil([this] { return m_Sender->Cmds().back() == 36; }, 600));
    ASSERT_TRUE(m_Leader->IsMoving()) << "the walk goes on";
    ASSERT_TRUE(StepUntil([this] { return !m_Leader->IsMoving(); }, 600));
    int skills = 0;
    // Counts over the whole list, because a second skill sent on arrival would be followed or
    // preceded by the stop.
    for (const auto& sent : m_Sender->Commands)
    {
        skills += sent.Cmd == 36 ? 1 : 0;
    }
    EXPECT_EQ(skills, 1);

    // With actions: the completion runs once in range, and neither runs again at the walk's end.
    int completed = 0;
    int cancelled = 0;
    target->SetPosition({250.0f, 90.0f});
    LeaderMovingManager::ChaseTarget(
        target, 30, false, [&completed] { ++completed; }, [&cancelled] { ++cancelled; });
    // 60 units to the side of the leader with a radius of 30, so the completion cannot run until
    // the gap has been walked down.
    target->SetPosition({m_Leader->Position().x + 60.0f, m_Leader->Position().y});
    ASSERT_TRUE(StepUntil([&completed] { return completed == 1; }, 600));
    ASSERT_TRUE(StepUntil([this] { return !m_Leader->IsMoving(); }, 600));
    // Checked again after the walk has ended: arrival must not run the completion a second time.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(LeaderMovingTest, AChaseThatGaveUpDoesNotAttackADeadTargetOnArrival)
{
    auto target = MakeSprite(56, "Target");
    target->SetPosition({250.0f, 90.0f});
    LeaderMovingManager::ChaseTarget(target, 20, false, 7);
    ASSERT_EQ(m_Sender->Cmds(), (Cmds{8}));
    target->SetIsDeath(true);
    Stepper().For(0.21);
    EXPECT_EQ(LeaderMovingManager::CurrentChaseTargetID(), -1) << "the chase gave up";
    EXPECT_TRUE(m_Leader->IsMoving()) << "the leader walks on";
    ASSERT_TRUE(StepUntil([this] { return !m_Leader->IsMoving(); }, 600));
    // Looks through the whole list, since a skill sent on arrival need not be the last command.
    for (const auto& sent : m_Sender->Commands)
    {
        EXPECT_NE(sent.Cmd, 36);
    }

    // A chase with actions: the completion runs in range, the cancel when it gives up.
    int completed = 0;
    int cancelled = 0;
    auto near = MakeSprite(57, "Near");
    // The distance is 0, so the completion runs inside ChaseTarget itself, before any time is
    // stepped.
    near->SetPosition(m_Leader->Position());
    LeaderMovingManager::ChaseTarget(
        near, 30, false, [&completed] { ++completed; }, [&cancelled] { ++cancelled; });
    EXPECT_EQ(completed, 1);
    near->SetPosition({100.0f, 200.0f});
    LeaderMovingManager::ChaseTarget(
        near, 30, false, [&completed] { ++completed; }, [&cancelled] { ++cancelled; });
    // The chase loses its target while running; the next check runs the cancel action once and
    // clears the chase id.
    near->Destroy();
    Stepper().For(0.21);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(LeaderMovingManager::CurrentChaseTargetID(), -1);
}

} // namespace
} // namespace WorldTesting
