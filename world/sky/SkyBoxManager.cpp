/*
 * Lights the scene by the time of day. Start launches a routine that samples the clock at a fixed
 * interval, and Refresh takes the same step at once; each sample turns the time into a day factor,
 * blends the two stored colours by it and writes the result to the light and the sky material,
 * skipping whichever is not set. The world reaches the living component through a small forwarding
 * seam.
 */
#include "world/sky/SkyBoxManager.h"

#include "stage/routine/Awaitables.h"
#include "stage/routine/Routine.h"

#include <algorithm>
#include <memory>

namespace Brannock::Game::Components
{

namespace
{
// Looks the component up on each call, so it can be installed before Awake and holds no pointer
// after OnDestroy. Colours sent while no sky box lives are dropped.
class LiveSkyBox final : public Objects::ISkyBox
{
public:
    void SetMapColors(Stage::Color dayColor, Stage::Color nightColor) override
    {
        if (SkyBoxManager* sky = SkyBoxManager::Instance())
        {
            sky->SetMapColors(dayColor, nightColor);
        }
    }
};
} // namespace

void SkyBoxManager::InstallMapColors()
{
    Objects::WorldSeams::Get().SkyBox = std::make_shared<LiveSkyBox>();
}

void SkyBoxManager::Awake()
{
    s_Instance = this;
}

void SkyBoxManager::Start()
{
    StartRoutine(Cycle(), "SkyBoxManager.Cycle");
}

void SkyBoxManager::OnDestroy()
{
    // A texture found here implies a material, hence no second null check. It is detached first,
    // so the material does not keep a destroyed cube map.
    if (const Stage::AssetPtr<Stage::Cubemap> texture = SkyBoxTexture())
    {
        SkyBoxMaterial->SetTexture("_Tex", nullptr);
        Stage::DestroyImmediate(texture, true);
    }
    // If a newer component has already taken the slot in Awake, it stays registered.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

Stage::AssetPtr<Stage::Cubemap> SkyBoxManager::SkyBoxTexture() const
{
    return SkyBoxMaterial != nullptr ? std::dynamic_pointer_cast<Stage::Cubemap>(SkyBoxMaterial->GetTexture("_Tex"))
                                     : nullptr;
}

void SkyBoxManager::SetSkyBoxTexture(Stage::AssetPtr<Stage::Cubemap> texture)
{
    if (SkyBoxMaterial != nullptr)
    {
        SkyBoxMaterial->SetTexture("_Tex", std::move(texture));
    }
}

void SkyBoxManager::Refresh()
{
    SamplerCycle();
}

void SkyBoxManager::SetMapColors(Stage::Color dayColor, Stage::Color nightColor)
{
    // Both colours are stored before the refresh, so no sample mixes the old and new pair.
    m_DayColor = dayColor;
    m_NightColor = nightColor;
    Refresh();
}

Stage::Routine SkyBoxManager::Cycle()
{
    for (;;)
    {
        SamplerCycle();
        co_await Stage::WaitForSeconds{CycleSeconds};
    }
}

float SkyBoxManager::DayFactor(int hour, int minute, int second)
{
    // The ramps run over the four hours around 06:00 and 18:00, so the light changes without a jump:
    // 0 at 04:00, 0.5 at 06:00, 1 at 08:00; 1 at 16:00, 0.5 at 18:00, 0 at 20:00.
    const int secs = hour * 3600 + minute * 60 + second;
    if (hour >= 8 && hour < 16)
    {
        return 1.0f;
    }
    if (hour < 4 || hour >= 20)
    {
        return 0.0f;
    }
    if (hour < 8)
    {
        // 14400 is four hours in seconds, both the start and the length of this ramp: 05:00 gives
        // (18000 - 14400) / 14400 = 0.25.
        return static_cast<float>(secs - 14400) / 14400.0f;
    }
    // Only 16:00 to 20:00 is left here: 19:00 gives 1 - (68400 - 57600) / 14400 = 0.25.
    return 1.0f - static_cast<float>(secs - 57600) / 14400.0f;
}

void SkyBoxManager::SamplerCycle()
{
    const Stage::DateTimeParts now = Clock ? Clock() : Stage::WallClock::Now();
    const float t = DayFactor(now.Hour, now.Minute, now.Second);
    const float k = std::clamp(t, 0.0f, 1.0f);
    const Stage::Color color{
        m_NightColor.r + (m_DayColor.r - m_NightColor.r) * k, m_NightColor.g + (m_DayColor.g - m_NightColor.g) * k,
        m_NightColor.b + (m_DayColor.b - m_NightColor.b) * k, m_NightColor.a + (m_DayColor.a - m_NightColor.a) * k};
    if (Stage::Light* light = Light.Get())
    {
        light->SetColor(color);
    }
    if (SkyBoxMaterial != nullptr)
    {
        SkyBoxMaterial->SetColor("_Tint", color);
        SkyBoxMaterial->SetFloat("_Rotation", t * 360.0f);
    }
}

} // namespace Brannock::Game::Components
