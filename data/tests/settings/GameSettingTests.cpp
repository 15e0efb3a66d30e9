/*
 * Feeds underscore-separated settings texts through the leader's role record into GameSetting and
 * checks both the parsed values and their effect on a real stage camera. Reload stores a role in
 * SessionData and asks GameSetting to reload; GameSetting then reaches the camera through the
 * registered MainCameraBase instance. View range ends up as the far clip plane, the hide switches
 * as missing bits in the culling mask, and the pitch lock as a levelled rotation. Layer numbers,
 * session and settings are static, so the fixture resets them around each test.
 */
#include "data/settings/GameSetting.h"

#include "data/records/RoleData.h"
#include "data/session/Global.h"
#include "data/session/MainCameraBase.h"
#include "data/session/SessionData.h"
#include "foundation/runtime/ClientState.h"
#include "stage/math/Quaternion.h"
#include "stage/render/Camera.h"
#include "stage/scene/Layers.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using namespace Brannock::Engine::Logic;
using Brannock::Engine::Utilities::ClientState;
using Brannock::Game::Components::MainCameraBase;

// The game camera seam over a stage camera.
class StageMainCamera final : public MainCameraBase
{
public:
    // Registers itself as the game camera for as long as it lives, which is how GameSetting finds
    // it without being handed a pointer. The destructor withdraws the registration.
    explicit StageMainCamera(Stage::Camera& camera) : m_Camera(camera) { SetInstance(this); }
    ~StageMainCamera() override { ClearInstance(this); }

    void SetFarClipPlane(float distance) override { m_Camera.SetFarClipPlane(distance); }
    void SetCullingMask(std::int32_t mask) override { m_Camera.SetCullingMask(mask); }
    Stage::Quaternion LocalRotation() const override { return m_Camera.GetTransform().LocalRotation(); }
    void SetLocalRotation(const Stage::Quaternion& rotation) override
    {
        m_Camera.GetTransform().SetLocalRotation(rotation);
    }

private:
    // Not owned: the stage camera must outlive this object.
    Stage::Camera& m_Camera;
};

// Layer numbers unlike their order; "Shadow" is not in the engine table.
constexpr int UI = 5, Terrain = 8, SceneNode = 9, Preview = 10, Leader = 11, Others = 12, NPC = 13, Pet = 14,
              MapFx = 20, EquipFx = 21, SkillFx = 22, ObjectFx = 31;

std::uint32_t Bits(std::initializer_list<int> layers)
{
    std::uint32_t mask = 0;
    for (const int layer : layers)
    {
        // The shift is done on an unsigned 1 because Object Fx sits at 31, the top bit of the
        // mask.
        mask |= 1U << layer;
    }
    return mask;
}

// Provides a fresh world with named layers and one registered camera for each test. The order of
// the steps matters in both directions, as the camera needs the world and the layer numbers need
// the table.
class GameSettingTest : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        ClientState::ResetAll();
        SessionData::Reset();
        const std::pair<int, const char*> layers[] = {{UI, "UI"},
                                                      {Terrain, "Terrain Objects"},
                                                      {SceneNode, "Game Objects"},
                                                      {Preview, "Model Previews"},
                                                      {Leader, "Leader"},
                                                      {Others, "Other Roles"},
                                                      {NPC, "NPC"},
                                                      {Pet, "Pet"},
                                                      {MapFx, "Map Fx"},
                                                      {EquipFx, "Equip Fx"},
                                                      {SkillFx, "Skill Fx"},
                                                      {ObjectFx, "Object Fx"}};
        for (const auto& [number, name] : layers)
        {
            Stage::Layers::SetLayerName(number, name);
        }
        // Comes after the names are set, so that the numbers are looked up in this table and not
        // kept from an earlier one.
        Global::Reset();
        Stage::SceneObject& object = Stage::Scene::CreateObject("Main Camera");
        m_Camera = &object.AddComponent<Stage::Camera>();
        m_MainCamera = std::make_unique<StageMainCamera>(*m_Camera);
    }
    void TearDown() override
    {
        // Goes first, while the stage camera it refers to still exists; the world that holds that
        // camera is torn down last.
        m_MainCamera.reset();
        SessionData::Reset();
        Global::Reset();
        ClientState::ResetAll();
        WorldFixture::TearDown();
    }

    // Takes the route the settings take in the game code: a new role record replaces the old one,
    // and the reload reads the text from there. An empty optional stands for a role that has no
    // settings text at all.
    static void Reload(std::optional<std::string> text)
    {
        auto role = std::make_shared<Brannock::Game::Network::Data::RoleData>();
        role->SystemSettings = std::move(text);
        SessionData::SetRoleData(role);
        GameSetting::ReloadGameSettings();
    }

    // Compares as unsigned, since the mask is signed and bit 31 would make it negative.
    std::uint32_t Mask() const { return static_cast<std::uint32_t>(m_Camera->CullingMask()); }

    Stage::Camera* m_Camera = nullptr;
    std::unique_ptr<StageMainCamera> m_MainCamera;
};

// Holds 23 pieces, numbered from 0 to 22. Volumes are percentages: piece 1 is 100 and gives 1.0,
// piece 2 is 50 and gives 0.5. Piece 5 is the view range, and a switch is on only when its piece
// is 1.
constexpr const char* WorkedExample = "0_100_50_1_0_5000_0_0_0_0_0_0_0_1_1_0_0_1_1_0_0_0_0";
// Leaves out the preview layer, which stays hidden whatever the settings say.
const std::uint32_t EveryShownLayer =
    Bits({UI, Terrain, SceneNode, Leader, Others, NPC, Pet, MapFx, EquipFx, SkillFx, ObjectFx});

// Shared by the tests that expect a fall back to the defaults, so a changed default is entered
// here once.
void ExpectDefaults(const GameSetting::Values& v)
{
    EXPECT_FLOAT_EQ(v.MusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(v.SoundVolume, 1.0f);
    EXPECT_TRUE(v.ShowHPBar);
    EXPECT_EQ(v.CameraViewRange, 5000);
    EXPECT_FALSE(v.HideSelf || v.HideOtherPlayers || v.HidePet || v.HideNPC || v.HideObjectFx || v.HideSkillFx ||
                 v.HideEquipFx || v.HideShadow);
    EXPECT_TRUE(v.EnableTouchMove);
    EXPECT_TRUE(v.EnableDoubleTouchQuickBlink);
    EXPECT_FALSE(v.LockCameraRotateXAxis);
    EXPECT_TRUE(v.OptimizeFarAwayObjects);
    EXPECT_TRUE(v.AutoHideFarAwayObjectsWhenLowFPS);
    EXPECT_FALSE(v.ActivelyChoosePositionForDirectionalSkills);
    EXPECT_FALSE(v.HideObjectTitle || v.HideObjectChat || v.HideName);
}

TEST_F(GameSettingTest, DefaultsTableAndTheScriptSwitches)
{
    ExpectDefaults(GameSetting::Current());
    EXPECT_TRUE(GameSetting::UseAsyncLoad());
    EXPECT_FALSE(GameSetting::SubmitMode());
    EXPECT_EQ(GameSetting::OptimizeRoleDistance, 400);

    // Restoring the defaults leaves the script switches and applies nothing.
    GameSetting::SetScriptSwitches(false, true);
    GameSetting::SetHideName(true);
    GameSetting::SetCameraViewRange(10);
    GameSetting::RestoreDefault();
    ExpectDefaults(GameSetting::Current());
    EXPECT_FALSE(GameSetting::UseAsyncLoad());
    EXPECT_TRUE(GameSetting::SubmitMode());
    // The far plane still has the value the stage camera started with. Neither the view range of
    // 10 nor the restored 5000 reached it, because applying is a separate step.
    EXPECT_FLOAT_EQ(m_Camera->FarClipPlane(), 1000.0f);
}

TEST_F(GameSettingTest, WorkedExampleAppliesToTheStageCamera)
{
    m_Camera->GetTransform().SetLocalRotation(Stage::Quaternion::Euler(30.0f, 45.0f, 0.0f));
    Reload(WorkedExample);
    const GameSetting::Values& v = GameSetting::Current();
    EXPECT_FLOAT_EQ(v.MusicVolume, 1.0f);
    EXPECT_FLOAT_EQ(v.SoundVolume, 0.5f);
    EXPECT_TRUE(v.ShowHPBar);
    EXPECT_EQ(v.CameraViewRange, 5000);
    EXPECT_TRUE(v.EnableTouchMove);
    EXPECT_TRUE(v.EnableDoubleTouchQuickBlink);
    EXPECT_TRUE(v.OptimizeFarAwayObjects);
    EXPECT_TRUE(v.AutoHideFarAwayObjectsWhenLowFPS);
    EXPECT_FALSE(v.LockCameraRotateXAxis || v.HideSkillFx || v.HideOtherPlayers || v.HideSelf || v.HidePet ||
                 v.HideNPC || v.HideObjectFx || v.HideEquipFx || v.HideShadow ||
                 v.ActivelyChoosePositionForDirectionalSkills || v.HideObjectTitle || v.HideObjectChat || v.HideName);

    EXPECT_FLOAT_EQ(m_Camera->FarClipPlane(), 5000.0f);
    // The model-preview layer never shows; the unknown shadow layer adds no bit.
    EXPECT_EQ(Mask(), EveryShownLayer);
    // Without the pitch lock the rotation is left alone.
    EXPECT_NEAR(m_Camera->GetTransform().LocalEulerAngles().x, 30.0f, 1e-3f);
}

TEST_F(GameSettingTest, HiddenLayersLeaveTheMaskAndTheLockLevelsTheCamera)
{
    // Gives the shadow layer a number, which the fixture leaves out. The reset below is needed
    // because the missing layer may already have been remembered as -1.
    Stage::Layers::SetLayerName(30, "Shadow");
    Global::Reset();
    m_Camera->GetTransform().SetLocalRotation(Stage::Quaternion::Euler(35.0f, 120.0f, 15.0f));
    // Read back from the quaternion and not typed as 120, so that both sides of the last check go
    // through the same conversion.
    const float yawBefore = m_Camera->GetTransform().LocalEulerAngles().y;
    // Pieces 0 and 16 are never read; piece 23 is ignored.
    Reload("x_30_70_2_1_-250_1_0_1_0_1_0_0_0_1_1_x_0_2_1_1_0_1_9");
    const GameSetting::Values& v = GameSetting::Current();
    EXPECT_FLOAT_EQ(v.MusicVolume, 0.3f);
    EXPECT_FLOAT_EQ(v.SoundVolume, 0.7f);
    EXPECT_FALSE(v.ShowHPBar); // 2 is not 1
    EXPECT_TRUE(v.HideSkillFx);
    // Negative ranges are neither refused nor clamped, and the far plane below receives the same
    // -250.
    EXPECT_EQ(v.CameraViewRange, -250);
    EXPECT_TRUE(v.HideOtherPlayers);
    EXPECT_TRUE(v.HidePet);
    EXPECT_TRUE(v.HideObjectFx);
    EXPECT_FALSE(v.EnableTouchMove);
    EXPECT_TRUE(v.EnableDoubleTouchQuickBlink);
    EXPECT_TRUE(v.LockCameraRotateXAxis);
    EXPECT_FALSE(v.OptimizeFarAwayObjects);
    // Piece 18 is 2, which reads as off just like a 0.
    EXPECT_FALSE(v.AutoHideFarAwayObjectsWhenLowFPS);
    EXPECT_TRUE(v.ActivelyChoosePositionForDirectionalSkills);
    EXPECT_TRUE(v.HideObjectTitle);
    EXPECT_FALSE(v.HideObjectChat);
    EXPECT_TRUE(v.HideName);

    EXPECT_FLOAT_EQ(m_Camera->FarClipPlane(), -250.0f);
    // Other Roles, Pet, Skill Fx and Object Fx are gone because their switches are on. Map Fx is
    // gone too, although no switch checked here bears its name. Bit 30 is the shadow layer,
    // present now that the name is known.
    EXPECT_EQ(Mask(), Bits({UI, Terrain, SceneNode, Leader, NPC, EquipFx, 30}));
    const Stage::Vector3 euler = m_Camera->GetTransform().LocalEulerAngles();
    // The lock takes away pitch and roll, 35 and 15 degrees before, and keeps the yaw.
    EXPECT_NEAR(euler.x, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 0.0f, 1e-3f);
    EXPECT_NEAR(euler.y, yawBefore, 1e-3f);
}

TEST_F(GameSettingTest, UnreadableTextsGiveTheDefaultsAndStillApply)
{
    // Cuts the example at its last underscore, which leaves 22 pieces, one too few.
    const std::string twentyTwo = std::string(WorkedExample).substr(0, std::string(WorkedExample).rfind('_'));
    const std::optional<std::string> texts[] = {
        std::nullopt,
        std::string(),
        twentyTwo,
        "0_100_50_1_0_50x0_0_0_0_0_0_0_0_1_1_0_0_1_1_0_0_0_0",   // a used piece that is no integer
        "0_100_50_1_0_5000_0_0_0_0_0_0_0_1_1_0_0_1_1_0_0_0_1.5", // even the last one
        "0_100_50_1_0__0_0_0_0_0_0_0_1_1_0_0_1_1_0_0_0_0",       // an empty used piece
    };
    for (const auto& text : texts)
    {
        // Sets the volumes, the range and the switches to something other than their defaults, so
        // that a reload which merely kept the old values would fail below.
        Reload("0_10_10_0_1_100_1_1_1_1_1_1_1_0_0_1_0_0_0_1_1_1_1");
        ASSERT_EQ(GameSetting::CameraViewRange(), 100);
        // Moves the plane away from 5000, so the later check proves that the defaults were applied
        // and not only stored.
        m_Camera->SetFarClipPlane(1.0f);
        Reload(text);
        // One bad piece throws the whole text away. The texts with 50 for the sound volume would
        // otherwise give 0.5 where the default of 1.0 is expected.
        ExpectDefaults(GameSetting::Current());
        EXPECT_FLOAT_EQ(m_Camera->FarClipPlane(), 5000.0f) << text.value_or("(null)");
        EXPECT_EQ(Mask(), EveryShownLayer) << text.value_or("(null)");
    }
    // A volume above 100 is not clamped.
    Reload("0_150_100_1_0_5000_0_0_0_0_0_0_0_1_1_0_0_1_1_0_0_0_0");
    EXPECT_FLOAT_EQ(GameSetting::MusicVolume(), 1.5f);
}

} // namespace
