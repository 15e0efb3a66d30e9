#pragma once

#include "stage/core/Ref.h"
#include "stage/math/Color.h"
#include "stage/render/Cubemap.h"
#include "stage/render/Light.h"
#include "stage/render/Material.h"
#include "stage/scene/Component.h"
#include "stage/time/WallClock.h"
#include "world/scene/WorldSeams.h"

#include <functional>

namespace Brannock::Game::Components
{

// The day and night light: blends the scene light's colour and the sky's tint between the night and
// the day colour by the local time of day, and turns the sky as the day goes on; every 10 s of game
// time and at once on Refresh. Each map and login scenery brings its own pair of colours. A start-scene
// singleton.
class SkyBoxManager : public Stage::Component, public Objects::ISkyBox
{
public:
    static constexpr double CycleSeconds = 10.0;

    // Set by the start scene.
    Stage::Ref<Stage::Light> Light;
    Stage::AssetPtr<Stage::Material> SkyBoxMaterial;
    // The local time of day; the World's wall clock unless a test gives another.
    std::function<Stage::DateTimeParts()> Clock;

    [[nodiscard]] static SkyBoxManager* Instance() { return s_Instance; }

    [[nodiscard]] Stage::Color DayColor() const { return m_DayColor; }
    void SetDayColor(Stage::Color color) { m_DayColor = color; }
    [[nodiscard]] Stage::Color NightColor() const { return m_NightColor; }
    void SetNightColor(Stage::Color color) { m_NightColor = color; }
    // The material's "_Tex" when it is a cube map.
    [[nodiscard]] Stage::AssetPtr<Stage::Cubemap> SkyBoxTexture() const;
    void SetSkyBoxTexture(Stage::AssetPtr<Stage::Cubemap> texture);

    // Runs the cycle step once.
    void Refresh();
    // The map's (or the login scenery's) colours, applied at once.
    void SetMapColors(Stage::Color dayColor, Stage::Color nightColor) override;

    // Fills the scene's sky seam (WorldSeams::SkyBox) with the sky box alive at each call, so a map's
    // colours reach it as the map loads.
    static void InstallMapColors();

    // The day factor at a time of day: 0 at night, 1 by day, ramps from 04:00 to 08:00 and back from
    // 16:00 to 20:00.
    [[nodiscard]] static float DayFactor(int hour, int minute, int second);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Stage::Routine Cycle();
    void SamplerCycle();

    static inline SkyBoxManager* s_Instance = nullptr;

    Stage::Color m_DayColor = Stage::Color::White();
    Stage::Color m_NightColor{0.2f, 0.2f, 0.3f, 1.0f};
};

} // namespace Brannock::Game::Components
