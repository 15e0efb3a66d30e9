#pragma once

#include "stage/scene/Component.h"

#include <cstdint>

namespace Brannock::Game::Renderers
{

// The measured frame rate: frames since the last measurement over the engine time since then, taken
// every frame. A frame whose engine time did not move keeps the last rate. A start-scene singleton.
class FPSCounter : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;

    [[nodiscard]] static FPSCounter* Instance() { return s_Instance; }

    [[nodiscard]] std::int32_t FPS() const { return static_cast<std::int32_t>(m_AvgFPS); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline FPSCounter* s_Instance = nullptr;

    std::int64_t m_LastFrameCount = 0;
    double m_LastTouchTimer = 0.0;
    float m_AvgFPS = 0.0f;
};

} // namespace Brannock::Game::Renderers
