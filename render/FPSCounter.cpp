/*
 * Publishes the component as the current instance and, on each update, divides the frames counted
 * since the previous update by the game time that passed.
 */
#include "render/FPSCounter.h"

#include "stage/time/Time.h"

namespace Brannock::Game::Renderers
{

void FPSCounter::Awake()
{
    s_Instance = this;
}

void FPSCounter::OnDestroy()
{
    // A later instance may have taken the pointer over, so only its present holder clears it.
    if (s_Instance == this)
    {
        s_Instance = nullptr;
    }
}

void FPSCounter::Update()
{
    const std::int64_t frameCount = Stage::Time::FrameCount();
    const double now = Stage::Time::GameTimeAsDouble();
    if (now > m_LastTouchTimer)
    {
        m_AvgFPS = static_cast<float>(static_cast<double>(frameCount - m_LastFrameCount) / (now - m_LastTouchTimer));
    }
    m_LastFrameCount = frameCount;
    m_LastTouchTimer = now;
}

} // namespace Brannock::Game::Renderers
