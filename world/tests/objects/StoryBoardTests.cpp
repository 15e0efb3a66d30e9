/*
 * Tests walks along a list of points: their pace, their end, their completion and cancel actions,
 * and the destination kept for the leader. A walk is started with Add, which takes the first step
 * at once, and then moves on frame by frame until it completes or is removed, replaced or cleared.
 * The sprite's Log holds its run and idle actions in order, so the tests read from it how a walk
 * began and ended.
 */
#include "world/movement/LeaderMovingManager.h"
#include "world/tests/WorldTestSupport.h"

#include <cmath>
#include <stdexcept>

namespace WorldTesting
{
namespace
{
using Brannock::Game::Logic::LeaderMovingManager;
using Brannock::Game::Logic::StoryBoardManager;
using Stage::Vector2;
using Stage::Vector2Int;
using Paths = std::vector<Vector2Int>;

class StoryBoardTest : public WorldTest
{
protected:
    // The speed is in units per second: 100 with a step of 0.1 s moves the sprite 10 units a
    // frame.
    std::shared_ptr<TestSprite> Walker(int id, Vector2 at, int speed)
    {
        auto sprite = MakeSprite(id);
        sprite->SetPosition(at);
        sprite->SetMoveSpeed(speed);
        return sprite;
    }
};

TEST_F(StoryBoardTest, WalksAtMoveSpeedAndEndsExactlyOnTheLastPoint)
{
    Stepper().SetStep(0.1);
    auto sprite = Walker(1, {0.0f, 0.0f}, 100);
    int completed = 0;
    StoryBoardManager::Add(
        *sprite, Paths{{0, 25}, {30, 25}}, [&completed] { ++completed; }, nullptr);
    // The first step runs inside Add, with this frame's time (none yet).
    EXPECT_TRUE(sprite->IsMoving());
    EXPECT_EQ(sprite->Log, (std::vector<std::string>{"run"}));
    EXPECT_EQ(sprite->Direction(), 0) << "facing +y";
    Stepper().Frame();
    EXPECT_NEAR(sprite->Position().y, 10.0f, 1e-4f) << "10 units in 0.1 s";
    Stepper().Frame();
    EXPECT_NEAR(sprite->Position().y, 20.0f, 1e-4f);
    // Only 5 units are left to the corner. The other 5 of this frame are dropped and not carried
    // into the next segment, which is why x is 10 and not 15 one frame later.
    Stepper().Frame(); // 10 more would pass (0, 25): placed on it
    EXPECT_EQ(sprite->Position(), (Vector2{0.0f, 25.0f}));
    Stepper().Frame(); // the next segment turns the sprite to +x
    EXPECT_NEAR(sprite->Position().x, 10.0f, 1e-4f);
    EXPECT_EQ(sprite->Direction(), 90) << "minus the counter-clockwise angle from +y to +x";
    Stepper().Frames(2);
    EXPECT_EQ(sprite->Position(), (Vector2{30.0f, 25.0f}));
    EXPECT_EQ(completed, 0);
    // Arriving and completing are separate: the sprite already stood on the last point a frame
    // ago, and it takes one more step to run the completion and go idle.
    Stepper().Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(sprite->IsMoving());
    EXPECT_EQ(sprite->Log, (std::vector<std::string>{"run", "idle"}));
    EXPECT_EQ(sprite->Position(), (Vector2{30.0f, 25.0f}));
}

TEST_F(StoryBoardTest, ACompletionThatStartsANewWalkKeepsItRunningAndStoppable)
{
    Stepper().SetStep(0.1);
    auto sprite = Walker(1, {0.0f, 0.0f}, 100);
    int cancelled = 0;
    bool secondDone = false;
    StoryBoardManager::Add(
        *sprite, Paths{{0, 10}},
        [&]
        {
            // Runs inside the old walk's completion, so ending the old walk must not remove the
            // new one of the same sprite. The first frame reaches (0, 10); the second completes
            // the walk and gets here.
            StoryBoardManager::Add(
                *sprite, Paths{{0, 100}}, [&secondDone] { secondDone = true; }, [&cancelled] { ++cancelled; });
        },
        nullptr);
    Stepper().Frames(2);
    EXPECT_TRUE(sprite->IsMoving()) << "the new walk survives the end of the old one";
    EXPECT_EQ(sprite->Log, (std::vector<std::string>{"run", "run"})) << "no idle between the walks";
    const float y = sprite->Position().y;
    Stepper().Frame();
    EXPECT_GT(sprite->Position().y, y) << "and it moves on";
    StoryBoardManager::Remove(*sprite, true, true);
    EXPECT_FALSE(sprite->IsMoving());
    EXPECT_EQ(cancelled, 1);
    const Vector2 stopped = sprite->Position();
    Stepper().Frames(5);
    EXPECT_EQ(sprite->Position(), stopped);
    EXPECT_FALSE(secondDone);
}

TEST_F(StoryBoardTest, ShortEmptyAndReplacedWalks)
{
    auto sprite = Walker(1, {10.0f, 10.0f}, 100);
    int actions = 0;
    // One counter serves completion and cancel actions alike, so an unchanged count shows that
    // neither ran.
    const auto count = [&actions] { ++actions; };
    // Within 1 unit of a single point: done inside Add.
    StoryBoardManager::Add(*sprite, Paths{{11, 10}}, count, nullptr);
    EXPECT_FALSE(sprite->IsMoving());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(sprite->Position(), (Vector2{11.0f, 10.0f}));
    EXPECT_EQ(sprite->Log, (std::vector<std::string>{"run", "idle"}));
    // An empty list: nothing runs.
    StoryBoardManager::Add(*sprite, Paths{}, count, count);
    EXPECT_FALSE(sprite->IsMoving());
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(sprite->Log.size(), 2u);
    // Replacing a walk runs neither of the old actions; a null list only stops the old one.
    StoryBoardManager::Add(*sprite, Paths{{500, 10}}, count, count);
    StoryBoardManager::Add(*sprite, Paths{{10, 500}}, count, count);
    StoryBoardManager::Add(*sprite, nullptr, count, count);
    EXPECT_FALSE(sprite->IsMoving());
    EXPECT_EQ(actions, 1);
    // A throwing completion is logged and the walk still ends.
    StoryBoardManager::Add(
        *sprite, Paths{{11, 11}}, [] { throw std::runtime_error("bad completion"); }, nullptr);
    // The sprite is still at (11, 10), since no frame has passed, so (11, 11) is 1 unit away and
    // this walk also ends inside Add.
    EXPECT_FALSE(sprite->IsMoving());
    EXPECT_EQ(CountContaining(Stage::LogType::Exception, "bad completion"), 1u);
    // A busy player role keeps its action; a dead owner just stops.
    sprite->PlayerRole = true;
    sprite->SetIsBusy(true);
    sprite->Log.clear();
    StoryBoardManager::Add(*sprite, Paths{{11, 12}}, nullptr, nullptr);
    EXPECT_EQ(sprite->Log, (std::vector<std::string>{"run"}));
    sprite->SetIsDeath(true);
    StoryBoardManager::Add(*sprite, Paths{{300, 300}}, count, count);
    EXPECT_FALSE(sprite->IsMoving());
    EXPECT_EQ(actions, 1);
}

TEST_F(StoryBoardTest, TheLeadersDestinationAndGridWalks)
{
    auto scene = SampleScene();
    auto leader = Walker(1001, {100.0f, 200.0f}, 200);
    scene->Leader = leader;
    // The destination kept is the last point of the list, not the next one to reach.
    StoryBoardManager::Add(*leader, Paths{{100, 300}, {300, 300}}, nullptr, nullptr);
    EXPECT_EQ(LeaderMovingManager::MoveDestination(), (Vector2Int{300, 300}));
    StoryBoardManager::Remove(*leader, false, false);
    EXPECT_EQ(LeaderMovingManager::MoveDestination(), (Vector2Int{0, 0}));
    // A value set by hand shows that Remove clears the destination only when it really ends a
    // walk.
    LeaderMovingManager::SetMoveDestination({5, 5});
    StoryBoardManager::Remove(*leader, false, false);
    EXPECT_EQ(LeaderMovingManager::MoveDestination(), (Vector2Int{5, 5})) << "nothing to remove";

    // A grid walk around the block beside the spawn ends on the point itself.
    bool arrived = false;
    StoryBoardManager::Add(
        *leader, Vector2Int{250, 90}, [&arrived] { arrived = true; }, nullptr);
    ASSERT_TRUE(leader->IsMoving());
    EXPECT_EQ(LeaderMovingManager::MoveDestination(), (Vector2Int{250, 90}));
    // The length of the route is not fixed here, so the walk is stepped until it completes, with
    // 600 as the bound that keeps a stuck walk from hanging the test.
    ASSERT_TRUE(StepUntil([&arrived] { return arrived; }, 600));
    EXPECT_EQ(leader->Position(), (Vector2{250.0f, 90.0f}));
    EXPECT_EQ(LeaderMovingManager::MoveDestination(), (Vector2Int{0, 0}));

    // No path (into the island): only the cancel action.
    bool cancelled = false;
    // 24 * 32 = 768, so the goal is (768, 768). The cancel action has run by the time Add returns,
    // and no walk is started.
    StoryBoardManager::Add(*leader, Vector2Int{24 * 32, 24 * 32}, nullptr, [&cancelled] { cancelled = true; });
    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(leader->IsMoving());

    // Clear stops every walk and runs nothing.
    auto other = Walker(2, {100.0f, 100.0f}, 100);
    // Either action would fail the test, and the frames stepped after Clear would catch one that
    // ran late.
    StoryBoardManager::AddWithoutPathFinding(
        *other, {900, 900}, [] { FAIL(); }, [] { FAIL(); });
    StoryBoardManager::Clear();
    EXPECT_FALSE(other->IsMoving());
    Stepper().Frames(3);
}

} // namespace
} // namespace WorldTesting
