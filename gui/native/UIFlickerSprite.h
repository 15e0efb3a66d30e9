#pragma once

#include "stage/scene/Component.h"

namespace Brannock::Engine::Utilities::Native::UI
{
// The "Flicker" animation's settings and play state (the animation itself comes with the widget
// animations).
class UIFlickerSprite : public Stage::Component
{
public:
    float LifeCycle = 1.0f;
    bool Loop = false;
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
    void CloneFrom(const UIFlickerSprite& original, Stage::CloneContext&)
    {
        LifeCycle = original.LifeCycle;
        Loop = original.Loop;
        AutoPlay = original.AutoPlay;
    }

private:
    bool m_Playing = false;
};
} // namespace Brannock::Engine::Utilities::Native::UI
