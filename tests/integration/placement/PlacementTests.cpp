// Where things stand when a player enters the map: the in-game screen's frames put their anchored children
// where the layout says, whatever the frames' pivots, and no world object is ever seen at the map's origin
// while it waits for the server to place it.

#include "stage/canvas/RectTransform.h"
#include "stage/scene/Scene.h"
#include "stage/time/Time.h"
#include "tests/integration/support/LocalWorldFixture.h"
#include "tools/localworld/LocalGameServer.h"
#include "world/objects/GSprite.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Brannock::App::Testing
{
namespace
{
using Game::Logic::ObjectManager;
using Game::Objects::GScene;
using Game::Objects::GSprite;

class PlacementTest : public IntegrationTesting::LocalWorldFixture
{
protected:
    struct Box
    {
        float Left, Bottom, Right, Top;
    };
    // The screen rectangle of the node at `path` under the live in-game screen.
    static Box BoxOf(const std::string& path)
    {
        Stage::SceneObject* screen = Stage::Scene::FindObject("MainUI");
        const Stage::Transform* node = screen == nullptr ? nullptr : screen->GetTransform().Find(path);
        const auto* rect = dynamic_cast<const Stage::RectTransform*>(node);
        if (rect == nullptr)
        {
            ADD_FAILURE() << "no rect " << path << " in MainUI";
            return {};
        }
        const auto corners = rect->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    }
};

TEST_F(PlacementTest, TheInGameScreensAnchoredChildrenSitInTheirFramesWhateverTheFramesPivot)
{
    EnterTheGame();
    // The leader's frame: pivot at its top left, 16 px in from the screen's top left corner.
    const Box frame = BoxOf("LeaderFrame");
    EXPECT_NEAR(frame.Left, 16.0f, 0.01f);
    EXPECT_NEAR(frame.Top, 720.0f - 16.0f, 0.01f);
    // The name line stretches along the frame's top edge.
    const Box name = BoxOf("LeaderFrame/LeaderName");
    EXPECT_NEAR(name.Left, frame.Left, 0.01f);
    EXPECT_NEAR(name.Right, frame.Right, 0.01f);
    EXPECT_NEAR(name.Top, frame.Top, 0.01f);
    EXPECT_NEAR((name.Left + name.Right) / 2.0f, 176.0f, 0.01f);
    EXPECT_NEAR((name.Bottom + name.Top) / 2.0f, 688.0f, 0.01f) << "on the screen, under its top edge";
    // The target frame's mark: at its middle left, the frame's pivot at its top centre.
    const Box target = BoxOf("TargetFrame");
    const Box mark = BoxOf("TargetFrame/TargetMark");
    EXPECT_NEAR(mark.Left, target.Left, 0.01f);
    EXPECT_NEAR((mark.Bottom + mark.Top) / 2.0f, (target.Bottom + target.Top) / 2.0f, 0.01f);
}

TEST_F(PlacementTest, NoWorldObjectIsSeenAtTheMapsOriginWhileItWaitsToBePlaced)
{
    std::vector<std::string> atOrigin;
    StartStayingPlayer();
    const bool placed = Play(
        [&]
        {
            const std::shared_ptr<GScene> scene = GScene::Current();
            if (scene == nullptr || !scene->IsReady())
            {
                return false;
            }
            for (const std::shared_ptr<GSprite>& sprite :
                 ObjectManager::FindSprites([](const GSprite&) { return true; }))
            {
                const Stage::SceneObject* object = sprite->Object3D().Get();
                if (object == nullptr)
                {
                    continue;
                }
                const Stage::Vector3 at = object->GetTransform().Position();
                if (std::abs(at.x) < 1.0f && std::abs(at.z) < 1.0f)
                {
                    atOrigin.push_back(object->Name() + " at frame " + std::to_string(Stage::Time::FrameCount()));
                }
            }
            const auto wolf = ObjectManager::FindSprite(LocalWorld::LocalGameServer::FirstMonsterID);
            return StandsInGame() && wolf != nullptr && wolf->LoadAlready;
        });
    ASSERT_TRUE(placed) << Said() << ConsoleText();
    EXPECT_TRUE(atOrigin.empty()) << atOrigin.front();
}

} // namespace
} // namespace Brannock::App::Testing
