// The census over the real start scene: every seam, hook and start-scene component of the table holds
// once the scene has run a frame, and the in-game rows hold once the headless player stands in the map.

#include "tests/integration/census/SeamCensus.h"
#include "tests/integration/support/LocalWorldFixture.h"

#include <gtest/gtest.h>

namespace Brannock::App::Testing
{
namespace
{
class SeamCensusTest : public IntegrationTesting::LocalWorldFixture
{
};

TEST_F(SeamCensusTest, TheStartSceneFillsEverySeamAndTheGameTheRest)
{
    StartStayingPlayer();
    GetWorld().Step(1.0 / 60.0);
    EXPECT_EQ(Census::Empty(CensusPhase::Start), std::vector<std::string>{}) << "empty in the start scene";

    ASSERT_TRUE(Settle(
        []
        {
            const auto scene = Game::Objects::GScene::Current();
            return scene != nullptr && scene->IsReady() && scene->Leader != nullptr;
        },
        5000000))
        << Said() << ConsoleText();
    EXPECT_EQ(Census::Empty(CensusPhase::InGame), std::vector<std::string>{}) << "empty in the game";
    EXPECT_EQ(Census::Empty(CensusPhase::Start), std::vector<std::string>{}) << "emptied on the way in";
}

} // namespace
} // namespace Brannock::App::Testing
