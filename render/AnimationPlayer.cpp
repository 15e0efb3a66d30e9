/*
 * Plays an animation clip on a scene object through a routine that samples a pose, waits and
 * advances its own clock. Play starts DoPlay, Stop cancels it without a completion call, and
 * Complete ends it from inside and reports it. Each step checks whether the camera sees the
 * object's layer and how far the leader is, and waits longer for unseen or distant objects, so
 * they cost less while their time runs on at the same rate.
 */
#include "render/AnimationPlayer.h"

#include "data/session/GSceneBase.h"
#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "data/settings/GameSetting.h"
#include "foundation/runtime/BKDebug.h"
#include "foundation/runtime/ClientState.h"
#include "stage/render/Camera.h"
#include "stage/routine/Awaitables.h"
#include "stage/scene/FieldReader.h"
#include "stage/scene/SceneObject.h"
#include "stage/scene/Transform.h"
#include "stage/time/Time.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace Brannock::Game::Components
{
namespace
{

// Kept in ClientState's store and not in the component, so one lookup serves all players.
struct CameraSeam
{
    AnimationPlayer::CameraLookup Lookup;
};

Stage::Camera* GameCamera()
{
    const auto& lookup = Engine::Utilities::ClientState::Store<CameraSeam>().Lookup;
    // A lookup that returns null is taken at its word; the main camera is the fallback only when
    // no lookup is set.
    return lookup ? lookup() : Stage::Camera::Main();
}

} // namespace

void AnimationPlayer::SetCameraLookup(CameraLookup lookup)
{
    Engine::Utilities::ClientState::Store<CameraSeam>().Lookup = std::move(lookup);
}

bool AnimationPlayer::HasCameraLookup()
{
    return static_cast<bool>(Engine::Utilities::ClientState::Store<CameraSeam>().Lookup);
}

void AnimationPlayer::PrepareParameters(Stage::AssetPtr<Stage::AnimationClip> clip, float duration, bool loop,
                                        Action onTick)
{
    m_Clip = std::move(clip);
    m_Duration = duration;
    m_Loop = loop;
    m_OnTick = std::move(onTick);
    m_PreparedParameters = true;
}

void AnimationPlayer::Play()
{
    if (!m_PreparedParameters)
    {
        Engine::Utilities::BKDebug::LogError("Animation can not be played because the prepared parameters is empty!");
        return;
    }
    // Ends a playback still under way, so two routines never pose the same object.
    Stop();
    m_IsPlaying = true;
    m_PlayRoutine = StartRoutine(DoPlay(), "AnimationPlayer");
}

// Replaces the prepared values but leaves m_PreparedParameters alone, so Play() without arguments
// still refuses if nothing was prepared before.
void AnimationPlayer::Play(Stage::AssetPtr<Stage::AnimationClip> clip, float duration, bool loop, Action onTick)
{
    Stop();
    m_Clip = std::move(clip);
    m_Duration = duration;
    m_Loop = loop;
    m_OnTick = std::move(onTick);
    m_IsPlaying = true;
    m_PlayRoutine = StartRoutine(DoPlay(), "AnimationPlayer");
}

void AnimationPlayer::Stop()
{
    StopRoutine(m_PlayRoutine);
    m_PlayRoutine = {};
    m_IsPlaying = false;
}

void AnimationPlayer::Complete()
{
    // DoPlay calls this just before it returns, so the handle is dropped, not stopped. State is
    // cleared ahead of the callback; a Play made from there would otherwise have its new handle
    // wiped.
    m_IsPlaying = false;
    m_PlayRoutine = {};
    if (m_OnCompleted)
    {
        // A copy: the callback may set another one or start another playback.
        const Action onCompleted = m_OnCompleted;
        onCompleted();
    }
}

Stage::Routine AnimationPlayer::DoPlay()
{
    const float length = Stage::IsAlive(m_Clip) ? m_Clip->Length() : 0.0f;
    double elapsed = 0.0;
    // The camera and the layer are taken once; whether the camera's mask holds the layer is decided at
    // every step, so a model comes into view (or leaves it) as the mask changes. Without a camera every
    // model counts as seen.
    const Stage::Ref<Stage::Camera> camera(GameCamera());
    const int layer = GetSceneObject().Layer();
    const bool previewLayer = layer == Engine::Logic::Global::ModelPreviewLayer();
    // The leader is taken once; its position is read at every step.
    const std::weak_ptr<Objects::GSceneBase> scene = Engine::Logic::SessionData::Scene();
    // Decided once: if there is no leader when playback starts, distance never slows this run. The
    // weak pointer keeps the animation from holding the scene alive.
    const bool hasLeader = !scene.expired() && scene.lock()->LeaderPosition().has_value();
    const auto isSeen = [&camera, layer, previewLayer]
    {
        const Stage::Camera* current = camera.Get();
        if (previewLayer || current == nullptr)
        {
            return true;
        }
        // The mask has one bit per layer: layer 8 is seen when bit 256 is set.
        return (static_cast<unsigned>(current->CullingMask()) & (1u << static_cast<unsigned>(layer))) != 0u;
    };

    while (true)
    {
        // A paused player yields each frame without adding to elapsed, so it resumes from the same
        // pose.
        if (m_IsPausing)
        {
            co_await Stage::NextFrame{};
            continue;
        }
        // Checked on every pass because the clip may go away during a wait; even a looping
        // playback then completes.
        if (!Stage::IsAlive(m_Clip))
        {
            Complete();
            co_return;
        }
        float step = 0.0f;
        if (isSeen())
        {
            // A duration of zero or less shows the end pose.
            const double fraction = m_Duration > 0.0f ? std::min(elapsed / m_Duration, 1.0) : 1.0;
            // The clip is stretched to the duration: a 2 s clip played over 1 s is sampled at 0.5
            // s when elapsed is 0.25.
            m_Binding.Sample(*m_Clip, GetSceneObject(), static_cast<float>(length * fraction));
            if (m_OnTick)
            {
                m_OnTick();
            }
            std::optional<Stage::Vector2> leader;
            if (hasLeader && Engine::Logic::GameSetting::OptimizeFarAwayObjects())
            {
                if (const auto current = scene.lock())
                {
                    leader = current->LeaderPosition();
                }
            }
            if (leader)
            {
                const Stage::Vector3 position = GetTransform().Position();
                // The leader's y is matched with the object's z and height is ignored. A leader at
                // (0, 0) and an object at x 300, z 400 are 500 apart, which gives NearStep.
                const float distance = std::hypot(leader->x - position.x, leader->y - position.z);
                step = distance >= 1000.0f  ? FarStep
                       : distance >= 600.0f ? MiddleStep
                       : distance >= 400.0f ? NearStep
                                            : 0.0f;
            }
        }
        else
        {
            // An unseen object skips the pose but still ticks, at the slower CulledStep pace.
            if (m_OnTick)
            {
                m_OnTick();
            }
            step = CulledStep;
        }
        if (step > 0.0f)
        {
            co_await Stage::WaitForSeconds{step};
            // Adding the time waited keeps the speed right: fewer poses are shown, not slower
            // ones.
            elapsed += step;
        }
        else
        {
            co_await Stage::NextFrame{};
            elapsed += Stage::Time::DeltaTime();
        }
        if (elapsed >= m_Duration)
        {
            if (!m_Loop)
            {
                Complete();
                co_return;
            }
            // Overshoot is dropped: 1.03 s into a 1 s loop, the next pass starts at 0, not 0.03.
            elapsed = 0.0;
        }
    }
}

// Callbacks and the running routine stay with the original, so a clone has to be started on its
// own.
void AnimationPlayer::CloneFrom(const AnimationPlayer& original, Stage::CloneContext& context)
{
    (void)context;
    m_Clip = original.m_Clip;
    m_Duration = original.m_Duration;
    m_Loop = original.m_Loop;
    m_PreparedParameters = original.m_PreparedParameters;
}

void AnimationPlayer::Deserialize(const Stage::FieldReader& reader)
{
    auto clip = std::dynamic_pointer_cast<Stage::AnimationClip>(reader.AssetField("clip"));
    if (!clip)
    {
        // Without a clip nothing is prepared, and a later Play() logs its error.
        return;
    }
    // The default is the clip's own length, which plays it at its natural speed.
    const float duration = reader.Float("duration").value_or(clip->Length());
    const bool loop = reader.Bool("loop").value_or(false);
    PrepareParameters(std::move(clip), duration, loop, {});
}

} // namespace Brannock::Game::Components
