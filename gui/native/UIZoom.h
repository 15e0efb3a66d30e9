#pragma once

#include "stage/scene/Component.h"

namespace Brannock::Engine::Utilities::Native::UI
{
// The "Zoom" animation's settings and play state (the animation itself comes with the widget
// animations).
class UIZoom : public Stage::Component
{
public:
    float Duration = 1.0f;
    bool Loop = false;
    float ZoomScale = 1.0f;
    bool AutoPlay = true;

    void Play() { m_Playing = true; }
    void Stop() { m_Playing = false; }
    [[nodiscard]] bool IsPlaying() const { return m_Playing; }
    void Start() override
    {
        if (AutoPlay)
        {
            Play();
        }
    }
    void CloneFrom(const UIZoom& original, Stage::CloneContext&)
    {
        Duration = original.Duration;
        Loop = original.Loop;
        ZoomScale = original.ZoomScale;
        AutoPlay = original.AutoPlay;
    }

private:
    bool m_Playing = false;
};
} // namespace Brannock::Engine::Utilities::Native::UI
