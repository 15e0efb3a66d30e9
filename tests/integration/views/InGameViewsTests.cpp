// The views of the running client over the real start scene and the sample content, in game against the
// local world: a riding role's mount with its effects, a ridden role preview that seats its rider inside
// its container and leaves nothing behind.

#include "app/tests/ClientFixture.h"
#include "data/records/RoleData.h"
#include "data/session/SessionData.h"
#include "gui/widgets/ModelPreviews.h"
#include "net/TCPGameServerCmds.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "tools/localworld/LocalGameServer.h"
#include "tools/localworld/LocalInventory.h"
#include "world/scene/GScene.h"
#include "world/zone/PlayZone.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace Brannock::App::Testing
{
namespace
{
using Engine::Logic::SessionData;
using LocalWorld::LocalGameServer;

// Path from the mount's own node down to its seat. Both the rider's container and the glow effect
// are looked up beneath it, so a change in the mount model's bones breaks both tests here.
constexpr const char* Saddle = "Bone_Root/Bone_Saddle";

// Drives the client's screens through their Lua handlers into the game, then judges the result by
// node names and paths in the scene: Root finds an object's node by its id, Under walks down from
// it, and RootNames lists the top level for a before-and-after comparison.
class InGameViewsTest : public ClientFixture
{
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        // The account must be known to the local server before EnterGame logs in with the same
        // name and password. The copy kept here supplies the role id for the role screen.
        m_Account = m_Local.State.AddAccount("tester", "tester123", 1);
    }

    // Through login, the server and the role screen into the game, until the map is ready with every object
    // of the server's world in view.
    void EnterGame()
    {
        Start(RecordingPlayer);
        // Each screen is awaited before its handler is called: while its entry is still nil,
        // indexing it would be a Lua error instead of a click.
        ASSERT_TRUE(Settle([this] { return Lua("type(screens.Login)") == "table"; }));
        Lua("screens.Login.onLogin('tester', 'tester123', true)");
        ASSERT_TRUE(Settle([this] { return Lua("type(screens.PlayNow)") == "table"; }));
        Lua("screens.PlayNow.onPlay()");
        ASSERT_TRUE(Settle([this] { return Lua("type(screens.SelectRole)") == "table"; }));
        // `at(0)` throws when the account has no role, so the account added in SetUp has to come
        // with one.
        Lua("screens.SelectRole.onEnter(" + std::to_string(m_Account.Roles.at(0).RoleID) + ")");
        ASSERT_TRUE(Settle(
            []
            {
                const auto scene = Game::Objects::GScene::Current();
                if (scene == nullptr || !scene->IsReady())
                {
                    return false;
                }
                // Every object the server shows on entering, which may come in several reads.
                return std::ranges::all_of(
                    std::initializer_list<int>{LocalGameServer::OtherRoleID, LocalGameServer::FirstMonsterID,
                                               LocalGameServer::SecondMonsterID, LocalGameServer::NpcID,
                                               LocalGameServer::PortalID},
                    [](int id) { return Root(id) != nullptr; });
            }));
    }

    // The world object's scene object, "{name} (ID: {id})" at the root.
    static Stage::SceneObject* Root(int id)
    {
        // The leading space and the "(ID: " keep one id from matching the tail of another: " (ID:
        // 12)" does not end "Wolf (ID: 112)".
        const std::string suffix = " (ID: " + std::to_string(id) + ")";
        for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
        {
            const std::string& name = root->Name();
            // The size check has to precede the subtraction, which would wrap around for a name
            // shorter than the suffix and make `compare` throw. A node already marked for
            // destruction is passed over, so an object on its way out does not count as present.
            if (!root->IsPendingDestroy() && name.size() >= suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            {
                return root;
            }
        }
        return nullptr;
    }

    // Follows a slash-separated path that starts below `root`, without root's own name. A null
    // root gives null, so calls can be nested inside a wait while the object has not been spawned
    // yet.
    static Stage::SceneObject* Under(Stage::SceneObject* root, const std::string& path)
    {
        Stage::Transform* found = root != nullptr ? root->GetTransform().Find(path) : nullptr;
        return found != nullptr ? &found->GetSceneObject() : nullptr;
    }

    // Keeps the scene's order and repeated names, so two lists are equal only if the same roots
    // stand in the same order.
    static std::vector<std::string> RootNames()
    {
        std::vector<std::string> names;
        for (Stage::SceneObject* root : Stage::Scene::GetRootObjects())
        {
            if (!root->IsPendingDestroy())
            {
                names.push_back(root->Name());
            }
        }
        return names;
    }

    LocalWorld::Account m_Account;
};

TEST_F(InGameViewsTest, ARidingRolesMountCarriesItsEffectOnTheSaddle)
{
    // A failed ASSERT inside EnterGame only returns from EnterGame; this wrapper ends the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    // The other role mounts the horse (item 107, mount 1, the sample's "Mount_Horse").
    m_Local.Game.SendToPlayers(static_cast<int>(Engine::Network::TCPGameServerCmds::CMD_TOGGLE_RIDE),
                               std::to_string(LocalGameServer::OtherRoleID) +
                                   ":1:" + std::to_string(LocalWorld::LocalInventory::MountTemplateID));
    ASSERT_TRUE(Settle(
        []
        {
            Stage::SceneObject* mount = Under(Root(LocalGameServer::OtherRoleID), "Mount");
            // An active mount is not enough: the role's model must also have been put under the
            // saddle's container.
            return mount != nullptr && mount->ActiveSelf() &&
                   Under(mount, std::string(Saddle) + "/Rider Container/Model") != nullptr;
        }))
        << "the role rides, seated on the saddle";
    Stage::SceneObject* mount = Under(Root(LocalGameServer::OtherRoleID), "Mount");
    // The effect gets a wait of its own, with a limit of 200, because the wait above does not ask
    // for it.
    EXPECT_TRUE(Settle([mount] { return Under(mount, std::string(Saddle) + "/Fx_HorseGlow") != nullptr; }, 200))
        << "the mount's effect hangs on its saddle";
    // Checked last, so that whatever was logged while the rider and the effect were being attached
    // is counted.
    EXPECT_EQ(CountContaining(Stage::LogType::Log, "Bone not found"), 0u);
}

TEST_F(InGameViewsTest, ARiddenRolePreviewSeatsItsRiderInsideItsContainerAndLeavesNothingBehind)
{
    ASSERT_NO_FATAL_FAILURE(EnterGame());
    auto* builders = LuaSystem::GUI::ModelPreviews::Builders();
    ASSERT_NE(builders, nullptr) << "the start scene fills the previewers' builders";
    ASSERT_NE(SessionData::RoleData(), nullptr);
    // Taken once the game is entered, so the world's own roots are in both lists and cancel out.
    const std::vector<std::string> before = RootNames();

    Stage::Ref<Stage::SceneObject> node;
    // The callback may run in a later frame and writes to the local `node`, hence the wait that
    // follows.
    builders->CreateRole(*SessionData::RoleData(), LocalWorld::LocalInventory::MountTemplateID,
                         [&node](LuaSystem::GUI::IModelPreview& preview) { node = Stage::Ref(preview.Node()); });
    ASSERT_TRUE(Settle([&node] { return node.Get() != nullptr; }));
    Stage::SceneObject* container = node.Get();
    EXPECT_EQ(container->Name(), "Preview res");
    Stage::SceneObject* rider = Under(container, "Mount/" + std::string(Saddle) + "/Rider Container/Model");
    ASSERT_NE(rider, nullptr) << "the rider sits in the mount's seat inside the container";
    EXPECT_TRUE(Settle([container] { return Under(container, "Mount/" + std::string(Saddle) + "/Fx_HorseGlow"); }))
        << "the preview's mount carries its effect";
    std::vector<std::string> during = RootNames();
    // Only the "Model" roots are counted, since the preview may add other roots while it lives. A
    // rider left outside the container would raise the count by one.
    EXPECT_EQ(std::count(during.begin(), during.end(), "Model"), std::count(before.begin(), before.end(), "Model"))
        << "no loose rider at the root";

    Stage::Destroy(*container);
    // Destruction is carried out by the frame, not by the call, so one has to pass before the
    // roots are compared.
    Stepper().Frame();
    EXPECT_EQ(RootNames(), before) << "the preview went whole, its rider, mount and camera with it";
}

} // namespace
} // namespace Brannock::App::Testing
