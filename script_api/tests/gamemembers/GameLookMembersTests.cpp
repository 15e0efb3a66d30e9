// The Game table's look, wing, role-creation, camera and device members read and driven by scripts over
// the sample role catalogues, the leader's record, the stage camera and the stage device.
#include "render/roles/RoleRenderer.h"
#include "script_api/api/LuaSystemAPI_Game.h"
#include "script_api/api/game/GameLookMembers.h"
#include "script_api/tests/gamemembers/GameMembersFixture.h"
#include "stage/app/Device.h"
#include "stage/render/Camera.h"
#include "stage/scene/Scene.h"
#include "stage/scene/Transform.h"
#include "world/camera/MainCamera.h"

namespace
{
using Brannock::LuaSystem::API::GameTable::NewRole;
using GameMembersTesting::LuaSystemManager;
using GameMembersTesting::SessionData;

// Start installs only the look members here; the last test swaps that table for the fully
// installed one.
class GameLookMembersTest : public GameMembersTesting::GameMembersTest
{
protected:
    void SetUp() override
    {
        GameMembersTest::SetUp();
        Brannock::Game::Renderers::RoleRenderer::ReadData(GameMembersTesting::SampleConfig());
        // Stands in for the sender of a role-creation request: each NewRole field is written out
        // beside its own label, so two swapped ids show up as a wrong text instead of passing as a
        // list of numbers.
        Requests().CreateRole = [this](const NewRole& role)
        {
            m_Roles.push_back(role.Name + " sex " + std::to_string(role.Sex) + " avatar " +
                              std::to_string(role.AvartaID) + " face " + std::to_string(role.FaceID) + " hair " +
                              std::to_string(role.HairID) + " cloth " + std::to_string(role.ClothID) + " shoes " +
                              std::to_string(role.ShoesID) + " cuff " + std::to_string(role.CuffID));
        };
        Start({[](auto& table) { Brannock::LuaSystem::API::GameTable::AddLookMembers(table); }});
    }
    static Brannock::LuaSystem::API::GameTable::GameRequests& Requests()
    {
        return Brannock::LuaSystem::API::GameTable::GameRequests::Get();
    }
    // The world camera rig with its camera, as the start scene holds it.
    Stage::Camera& Rig()
    {
        // Two objects, because MainCamera sits on the parent and the lens on its child. The child
        // is attached before the components are added, and one frame is stepped so that the rig
        // has run once before a script touches it. Until a test calls this there is no main
        // camera.
        Stage::SceneObject& rig = Stage::Scene::CreateObject("Main Camera");
        Stage::SceneObject& camera = Stage::Scene::CreateObject("Camera");
        camera.GetTransform().SetParent(&rig.GetTransform(), false);
        Stage::Camera& lens = camera.AddComponent<Stage::Camera>();
        rig.AddComponent<Brannock::Game::Components::MainCamera>();
        Stepper().Frames(1);
        return lens;
    }

    // One line per CreateRole request, in call order.
    std::vector<std::string> m_Roles;
};

TEST_F(GameLookMembersTest, CreateRoleHandsTheLooksOnByMeaning)
{
    // The script's order differs from the record's: after name and sex come hair 10, face 20,
    // avatar 30, cloth 40, cuff 50 and shoes 60. Distinct values make any mix-up visible.
    ASSERT_EQ(Run("Game.CreateRole('A', 1, 10, 20, 30, 40, 50, 60)"), "ok");
    EXPECT_EQ(m_Roles, (std::vector<std::string>{"A sex 1 avatar 30 face 20 hair 10 cloth 40 shoes 60 cuff 50"}));
}

TEST_F(GameLookMembersTest, CatalogueListsAndWings)
{
    EXPECT_EQ(Value("Game.GetAvartaList(0)['11']"), "Avarta_Woman_1");
    EXPECT_EQ(Value("Game.GetAvartaList(0)[11]"), "nil"); // text keys
    EXPECT_EQ(Sequence("Game.GetHairList(1)"), "1 2");
    EXPECT_EQ(Value("Game.GetRoleAvartaIcon(2)"), "Avarta_Man_2");
    // An unknown avatar gives an empty text, not nil and not an error.
    EXPECT_EQ(Value("Game.GetRoleAvartaIcon(999)"), "");

    // The flag decides what counts as active: 5 and 7 are listed, while 6 stays in CurrentWings as
    // false instead of being missing.
    SessionData::RoleData()->Wings = std::map<std::int32_t, bool>{{5, true}, {6, false}, {7, true}};
    EXPECT_EQ(Sequence("Game.CurrentActiveWings"), "5 7");
    EXPECT_EQ(Value("Game.CurrentWings[6]"), "false");
    EXPECT_EQ(Value("Game.GetWingData(1).Name"), "Cánh Phượng");
    // An unknown wing raises a script error, whose message comes back in Value's text.
    EXPECT_NE(Value("Game.GetWingData(999)").find("no wing template"), std::string::npos);
    EXPECT_EQ(Value("Game.FindWings(function(w) return w.Level == 2 end)[1].ID"), "2");
    EXPECT_EQ(Value("#Game.GetAllWings() >= 2"), "true");

    SessionData::SetRoleData(nullptr);
    EXPECT_NE(Value("Game.CurrentActiveWings").find("no leader record"), std::string::npos);
}

TEST_F(GameLookMembersTest, AppearanceWingAndCaptchaRequests)
{
    ASSERT_EQ(Run("Game.SendGetAppearanceData() Game.SendChangeHair(3) Game.SendAddHairColor('#ff0000') "
                  "Game.SendToggleActiveFashionState() Game.SendTakeOutWing(5) Game.SendSetWings(5, 7) "
                  "Game.SendSetWeaponVisual(44) Game.SendAnswerCaptcha('abc')"),
              "ok");
    // Requests are compared in call order. Several share a command id and differ by the number
    // that opens the text, as in "98 2:5" and "98 3:5:7". A request without text still leaves the
    // blank after its id, hence "62 ".
    EXPECT_EQ(m_Sent, (std::vector<std::string>{"60 12:", "60 9:3", "60 2:#ff0000", "62 ", "98 2:5", "98 3:5:7",
                                                "104 44", "96 abc"}));
}

TEST_F(GameLookMembersTest, TheCameraMembersDriveTheStageCamera)
{
    EXPECT_NE(Value("Game.CameraFieldOfView").find("no main camera"), std::string::npos);
    Stage::Camera& lens = Rig();
    // Kept to show that the assignment below leaves the lens angle alone.
    const float angle = lens.FieldOfView();
    ASSERT_EQ(Run("Game.CameraFieldOfView = 200"), "ok");
    EXPECT_FLOAT_EQ(lens.FarClipPlane(), 200.0f);
    EXPECT_FLOAT_EQ(lens.FieldOfView(), angle); // the view distance, not the angle
    EXPECT_EQ(Value("Game.CameraFieldOfView"), "200");

    ASSERT_EQ(Run("Game.CameraRotation = Math.Vector3(30, 90, 0)"), "ok");
    EXPECT_NEAR(lens.GetTransform().Rotation().EulerAngles().y, 90.0f, 1e-3);
    // The angles pass through a rotation and may come back as 29.9999, so the script rounds before
    // comparing.
    EXPECT_EQ(Value("math.floor(Game.CameraRotation.X + 0.5)"), "30");

    ASSERT_EQ(Run("Game.CameraPosition = Math.Vector3(1, 2, 3)"), "ok");
    EXPECT_EQ(Value("Game.CameraPosition.Z"), "3");
}

TEST_F(GameLookMembersTest, DeviceFacts)
{
    EXPECT_EQ(Value("Game.CoreVersion"), "95");
    EXPECT_EQ(Value("Game.OSName"), "Android");
    Stage::DeviceProfile& profile = GetWorld().Device().Profile();
    // The percentage is cut, not rounded: 0.456 gives 45, not 46.
    profile.BatteryLevel = 0.456f;
    EXPECT_EQ(Value("Game.BatteryPercent"), "45");
    // A negative level is passed on as -1 and not scaled to -100.
    profile.BatteryLevel = -1.0f;
    EXPECT_EQ(Value("Game.BatteryPercent"), "-1");
    profile.BatteryLevel = 1.0f;
    EXPECT_EQ(Value("Game.BatteryPercent"), "100");
    // This fixture starts no login scenery, so the preview call must fail with a message.
    EXPECT_NE(Value("Game.LoadLoginRolePreviewModel('a', {}, nil)").find("no login map"), std::string::npos);
}
} // namespace

namespace
{
TEST_F(GameLookMembersTest, TheInstalledGameTableHoldsTheseGroups)
{
    // Drops the table that SetUp installed, so that the members found below can only come from
    // Install.
    LuaSystemManager::Shutdown();
    Brannock::LuaSystem::API::LuaSystemAPI_Game::Install(Brannock::LuaSystem::API::GameHooks{});
    Stage::Testing::BundleBuilder bundle("Interface");
    // A minimal start script is enough, as the checks only read the Game table.
    bundle.Text("Scripts/Global.lua", "calls = {}\n");
    LuaSystemManager::LoadFromAssetBundle(bundle.Load());
    EXPECT_EQ(Value("Game.CoreVersion"), "95");
    EXPECT_EQ(Value("Game.GetItemType(424242)"), "Undefined");
    EXPECT_EQ(Value("Game.GetMagiAttributeID('magic_replenish_hp')"), "63");
    // Checks only that the member is present; it is not called.
    EXPECT_EQ(Value("type(Game.IsRoleBusy)"), "function");
}
} // namespace
