#pragma once

#include "stage/core/Ref.h"
#include "stage/scene/Component.h"

#include <vector>

namespace Stage
{
class CloneContext;
class FieldReader;
class Image;
} // namespace Stage

namespace Brannock::Engine::Utilities::Native::UI
{
// Fades every canvas image on its node and the node's active descendants in and out: alpha 0 to 1 over
// half of `LifeCycle`, back to 0 over the other half, repeated while `Loop` is on. The images are
// gathered once, at the first frame; the fade runs only while the node is active.
class UIFlickerSprite : public Stage::Component
{
public:
    float LifeCycle = 0.5f;
    bool AutoPlay = true;
    bool Loop = true;

    // Starts the fade from its beginning (nothing while the node is inactive).
    void Play();
    // Stops the fade; the alpha stays where it was.
    void Stop();
    // Sets the alpha of every gathered image (nothing before the first frame).
    void ChangeAlpha(float alpha);
    [[nodiscard]] bool IsPlaying() const { return m_Fade.IsRunning(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Template settings: "_LifeCycle", "_AutoPlay", "_Loop".
    void Deserialize(const Stage::FieldReader& reader);
    void CloneFrom(const UIFlickerSprite& original, Stage::CloneContext& context);
    static void RegisterType();

private:
    Stage::Routine Cycle();
    Stage::Routine Fade(float from, float to, float duration);

    std::vector<Stage::Ref<Stage::Image>> m_Images;
    bool m_IsStarted = false;
    Stage::RoutineHandle m_Fade;
};
} // namespace Brannock::Engine::Utilities::Native::UI
