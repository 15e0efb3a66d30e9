/*
 * Checks how the sky box blends a day and a night colour by the time of day and applies the result
 * to a light and a sky material. The tests set a fake clock, then either refresh directly, let the
 * ten-second cycle run or change the map's colours, and read the light and the material back.
 * Light and material must agree after every refresh. The last test covers what happens to the cube
 * map when the component goes.
 */
#include "foundation/bundles/AssetBundleUtils.h"
#include "stage/render/Cubemap.h"
#include "stage/render/Light.h"
#include "stage/render/Material.h"
#include "stage/scene/Scene.h"
#include "world/sky/SkyBoxManager.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

namespace
{

using Brannock::Game::Components::SkyBoxManager;
using WorldTesting::WorldSeams;

// The sky box over a light and a sky material, night (0, 0, 0.2, 1) and day (1, 1, 1, 1), on a clock the
// test sets.
class SkyBoxTest : public WorldTesting::WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Stage::SceneObject& object = Stage::Scene::CreateObject("Sky Box");
        m_Light = &object.AddComponent<Stage::Light>();
        m_Material = Stage::Material::Create(nullptr);
        m_Sky = &object.AddComponent<SkyBoxManager>();
        m_Sky->Light = Stage::Ref<Stage::Light>(m_Light);
        m_Sky->SkyBoxMaterial = m_Material;
        // Reads the field on each call, so a later At is seen at the next refresh without setting
        // the clock again.
        m_Sky->Clock = [this] { return m_Now; };
        m_Sky->SetDayColor({1.0f, 1.0f, 1.0f, 1.0f});
        m_Sky->SetNightColor({0.0f, 0.0f, 0.2f, 1.0f});
    }

    // Moves the clock only. The colours stay as they are until a refresh, a cycle or a change of
    // the map's colours.
    void At(int hour, int minute = 0, int second = 0)
    {
        m_Now.Hour = hour;
        m_Now.Minute = minute;
        m_Now.Second = second;
    }

    Stage::DateTimeParts m_Now;
    Stage::Light* m_Light = nullptr;
    Stage::AssetPtr<Stage::Material> m_Material;
    SkyBoxManager* m_Sky = nullptr;
};

TEST_F(SkyBoxTest, TheLightAndTheSkyFollowTheTimeOfDay)
{
    struct Case
    {
        int Hour;
        int Minute;
        float Red;
        float Rotation;
    };
    // Red equals the day's share, as it is 1 by day and 0 by night. It climbs from 4 to 8 and
    // falls from 16 to 20, and the rotation is 360 times the share: at 5:00, (5 - 4) / 4 = 0.25,
    // so 90 degrees.
    const Case cases[] = {
        {12, 0, 1.0f, 360.0f},
        {23, 0, 0.0f, 0.0f},
        {6, 0, 0.5f, 180.0f},
        {18, 0, 0.5f, 180.0f},
        // The ramps start and end where the day and the night are, so the light never jumps.
        {4, 0, 0.0f, 0.0f},
        {5, 0, 0.25f, 90.0f},
        {8, 0, 1.0f, 360.0f},
        {16, 0, 1.0f, 360.0f},
        {17, 0, 0.75f, 270.0f},
        {20, 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        At(c.Hour, c.Minute);
        m_Sky->Refresh();
        EXPECT_NEAR(m_Light->Color().r, c.Red, 1e-5) << c.Hour;
        // Blue runs from 0.2 at night to 1 by day: a share of 0.25 gives 0.4.
        EXPECT_NEAR(m_Light->Color().b, 0.2f + 0.8f * c.Red, 1e-5) << c.Hour;
        EXPECT_EQ(m_Material->GetColor("_Tint"), m_Light->Color()) << c.Hour;
        EXPECT_NEAR(m_Material->GetFloat("_Rotation"), c.Rotation, 1e-3) << c.Hour;
    }
    // Either side of each former jump differs by less than a second's worth.
    for (const int hour : {4, 8, 16, 20})
    {
        At(hour - 1, 59, 59);
        const float before = SkyBoxManager::DayFactor(hour - 1, 59, 59);
        // A ramp lasts four hours, so one second moves the factor by 1/14400, about 0.00007, well
        // inside the tolerance.
        EXPECT_NEAR(before, SkyBoxManager::DayFactor(hour, 0, 0), 1e-3f) << hour;
    }
}

TEST_F(SkyBoxTest, TheCycleRunsEveryTenSecondsAndAMapChangeAppliesAtOnce)
{
    At(12);
    Stepper().SetStep(1.0);
    Step(1.0);
    EXPECT_NEAR(m_Light->Color().r, 1.0f, 1e-5);
    At(23);
    // Five seconds after the clock went to 23:00 the noon colour is still there; the next five
    // complete the cycle and bring the night.
    Stepper().Frames(5);
    EXPECT_NEAR(m_Light->Color().r, 1.0f, 1e-5);
    Stepper().Frames(5);
    EXPECT_NEAR(m_Light->Color().r, 0.0f, 1e-5);
    // A new map's colours show without waiting for the cycle.
    m_Sky->SetMapColors({1.0f, 0.5f, 0.5f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f});
    EXPECT_NEAR(m_Light->Color().r, 0.1f, 1e-5);
    At(12);
    // The scene object owns the component, so the shared pointer gets a deleter that does nothing;
    // the default one would delete it a second time.
    WorldSeams::Get().SkyBox = std::shared_ptr<SkyBoxManager>(m_Sky, [](SkyBoxManager*) {});
    WorldSeams::Get().SkyBox->SetMapColors({1.0f, 0.5f, 0.5f, 1.0f}, {0.1f, 0.1f, 0.1f, 1.0f});
    // The colours are the same as before but the clock now says noon, so the day's green of 0.5
    // shows that the call reads the time anew.
    EXPECT_NEAR(m_Light->Color().g, 0.5f, 1e-5);
}

TEST_F(SkyBoxTest, TheSampleCubeMapIsTheSkyAndGoesWithTheComponent)
{
    const auto bundle = Brannock::Engine::Utilities::AssetBundleUtils::LoadWithCrypto("Interface/SkyBox.native3d");
    ASSERT_NE(bundle, nullptr);
    const auto cubemap = Brannock::Engine::Utilities::AssetBundleUtils::ReadAsset<Stage::Cubemap>(bundle, "SkyBox");
    ASSERT_NE(cubemap, nullptr);
    m_Sky->SetSkyBoxTexture(cubemap);
    EXPECT_EQ(m_Sky->SkyBoxTexture(), cubemap);
    Stage::DestroyImmediate(m_Sky->GetSceneObject());
    // The test still holds a pointer to the cube map, yet the asset is no longer alive: the
    // component destroys it when it goes. The material outlives the component and has to lose the
    // texture.
    EXPECT_FALSE(cubemap->IsAlive());
    EXPECT_EQ(m_Material->GetTexture("_Tex"), nullptr);
}

} // namespace
