#pragma once

#include "stage/Fwd.h"
#include "stage/audio/AudioSource.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace Stage
{
class AudioClip;
class CloneContext;
} // namespace Stage

namespace Brannock::Game::Components
{

// A pooled sound: the engine audio source on its object, played by a schedule on the logical audio
// clock (AudioClock). Play waits Delay, plays the clip for LimitTime seconds (the clip's length when
// -1), then with Loop waits LoopDelay and plays again, else stops; MaxLifeTime (unless -1) destroys it.
// Destroy resets every setting and hands the player back to the sound manager's pool.
//
// The sound manager makes its players from this type unless the renderers install their own player
// (SoundManager::SetAudioPlayerType); a derived player may override Play, Stop and Destroy.
class AudioPlayerBase : public Stage::Component
{
public:
    static constexpr Stage::FrameHooks WantedHooks = Stage::FrameHooks::Update;
    using RequiredComponents = Stage::ComponentList<Stage::AudioSource>;

    [[nodiscard]] const Stage::AssetPtr<Stage::AudioClip>& Clip() const { return m_Clip; }
    void SetClip(Stage::AssetPtr<Stage::AudioClip> clip);
    [[nodiscard]] float Volume() const;
    void SetVolume(float volume);
    [[nodiscard]] float Delay() const { return m_Delay; }
    void SetDelay(float seconds) { m_Delay = seconds; }
    [[nodiscard]] bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    [[nodiscard]] float LoopDelay() const { return m_LoopDelay; }
    void SetLoopDelay(float seconds) { m_LoopDelay = seconds; }
    // Seconds of one play; -1 is the clip's length.
    [[nodiscard]] float LimitTime() const { return m_LimitTime; }
    void SetLimitTime(float seconds) { m_LimitTime = seconds; }
    // Seconds until the player destroys itself; -1 is never.
    [[nodiscard]] float MaxLifeTime() const { return m_MaxLifeTime; }
    void SetMaxLifeTime(float seconds) { m_MaxLifeTime = seconds; }
    [[nodiscard]] bool DestroyAfterStop() const { return m_DestroyAfterStop; }
    void SetDestroyAfterStop(bool destroy) { m_DestroyAfterStop = destroy; }
    // Called once when the player is destroyed, then cleared.
    void SetDestroyed(std::function<void()> destroyed) { m_Destroyed = std::move(destroyed); }

    // Restarts the schedule.
    virtual void Play();
    // Stops the source; with DestroyAfterStop also destroys the player.
    virtual void Stop();
    // Ends the schedule, resets every setting, calls Destroyed and returns the player to the pool.
    virtual void Destroy();

    // True from Play until the schedule ends (delays and pauses between loops included).
    [[nodiscard]] bool IsScheduled() const { return m_Phase != Phase::Idle; }
    [[nodiscard]] Stage::AudioSource* Source() const { return GetComponent<Stage::AudioSource>(); }

    void Update() override;
    void OnDisable() override;
    void CloneFrom(const AudioPlayerBase& original, Stage::CloneContext& context);

protected:
    // Ends the schedule and leaves the source as it is (a play in progress goes on).
    void EndSchedule() { m_Phase = Phase::Idle; }

private:
    enum class Phase
    {
        Idle,
        Delaying,
        Playing,
        WaitingLoop,
    };

    void StartPlay(std::int64_t now);

    Stage::AssetPtr<Stage::AudioClip> m_Clip;
    float m_Delay = 0.0f;
    bool m_Loop = false;
    float m_LoopDelay = 0.0f;
    float m_LimitTime = -1.0f;
    float m_MaxLifeTime = -1.0f;
    bool m_DestroyAfterStop = false;
    std::function<void()> m_Destroyed;

    Phase m_Phase = Phase::Idle;
    // Logical audio clock, microseconds.
    std::int64_t m_PhaseEnd = 0;
    std::optional<std::int64_t> m_LifeEnd;
    bool m_Destroying = false;
};

} // namespace Brannock::Game::Components
