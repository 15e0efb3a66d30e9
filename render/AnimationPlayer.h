#pragma once

#include "stage/Fwd.h"
#include "stage/anim/AnimationClip.h"
#include "stage/anim/ClipBinding.h"
#include "stage/routine/Routine.h"
#include "stage/routine/RoutineHandle.h"
#include "stage/scene/Component.h"

#include <functional>

namespace Stage
{
class Camera;
}

namespace Brannock::Game::Components
{

// Plays one clip on its model by sampling it by hand, stretched over a duration, optionally looping,
// with a callback after every step. A model the game camera does not see steps twice a second without
// sampling; with the far-objects option on, models 400, 600 and 1000 units or more from the leader
// step every 0.05, 0.075 and 0.125 s. The elapsed time advances by the nominal waits, so a throttled
// playback keeps its overall duration.
class AnimationPlayer : public Stage::Component
{
public:
    using Action = std::function<void()>;
    // The engine camera of the game camera, which the world supplies; the main camera until then.
    using CameraLookup = std::function<Stage::Camera*()>;

    static constexpr float CulledStep = 0.5f;
    static constexpr float NearStep = 0.05f;
    static constexpr float MiddleStep = 0.075f;
    static constexpr float FarStep = 0.125f;

    void PrepareParameters(Stage::AssetPtr<Stage::AnimationClip> clip, float duration, bool loop, Action onTick);
    // Plays the prepared parameters; without them it logs an error and leaves any playback running.
    void Play();
    // Stops a running playback and starts this one from elapsed time 0 (the first sample is taken at once).
    void Play(Stage::AssetPtr<Stage::AnimationClip> clip, float duration, bool loop, Action onTick);
    // Stops without calling OnCompleted.
    void Stop();
    void Pause() { m_IsPausing = true; }
    void Resume() { m_IsPausing = false; }

    [[nodiscard]] bool IsPlaying() const { return m_IsPlaying; }
    [[nodiscard]] bool IsPausing() const { return m_IsPausing; }
    [[nodiscard]] const Stage::AssetPtr<Stage::AnimationClip>& Clip() const { return m_Clip; }
    [[nodiscard]] float Duration() const { return m_Duration; }
    [[nodiscard]] bool Loop() const { return m_Loop; }
    // Called when a non-looping playback reaches its duration, and when the clip has gone.
    void SetOnCompleted(Action onCompleted) { m_OnCompleted = std::move(onCompleted); }

    static void SetCameraLookup(CameraLookup lookup);
    [[nodiscard]] static bool HasCameraLookup();

    // An effect template's player carries its parameters as fields: "clip" (a clip of the bundle),
    // "duration" (seconds, the clip's length when absent) and "loop"; with a clip they count as
    // prepared, so that Play() plays them.
    void Deserialize(const Stage::FieldReader& reader);
    // Copies the parameters, prepared or not.
    void CloneFrom(const AnimationPlayer& original, Stage::CloneContext& context);

private:
    Stage::Routine DoPlay();
    void Complete();

    Action m_OnCompleted;
    Stage::RoutineHandle m_PlayRoutine;
    bool m_IsPlaying = false;
    bool m_IsPausing = false;
    Stage::AssetPtr<Stage::AnimationClip> m_Clip;
    float m_Duration = 0.0f;
    bool m_Loop = false;
    Action m_OnTick;
    bool m_PreparedParameters = false;
    // The clip's curves bound to the model's bones, found again only when the clip or the model changes.
    Stage::ClipBinding m_Binding;
};

} // namespace Brannock::Game::Components
