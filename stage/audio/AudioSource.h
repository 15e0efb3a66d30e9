#pragma once

#include "stage/audio/AudioLog.h"
#include "stage/render/detail/Simulation.h"
#include "stage/scene/Component.h"

#include <cstdint>

namespace Stage
{
class AudioClip;

// Plays a clip on the logical playback clock: the position is the unscaled time since the start,
// minus the delay and the paused spans, wrapped for a looping source. Nothing is heard; every start,
// stop, pause, end and clip change goes to `AudioLog::Current()`.
class AudioSource : public Component, public detail::Simulated
{
public:
    const AssetPtr<AudioClip>& Clip() const { return m_Clip; }
    void SetClip(AssetPtr<AudioClip> clip);
    float Volume() const { return m_Volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop) { m_Loop = loop; }
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute) { m_Mute = mute; }
    float PanStereo() const { return m_PanStereo; }
    // Clamped to -1..1.
    void SetPanStereo(float pan);
    // Plays the clip when the source becomes enabled on an active object.
    bool PlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_PlayOnAwake = play; }

    // From the start. Refused with a warning on an inactive object, a disabled source or without a clip.
    void Play();
    void PlayDelayed(float seconds);
    void Stop();
    void Pause();
    void UnPause();
    // From `Play` (a pending delay included) until `Stop`, or for a non-looping source until the
    // position reaches the clip's length; false while paused.
    bool IsPlaying() const;
    bool IsPaused() const { return m_State == State::Paused; }
    // The playback position in seconds (0 while stopped or delayed).
    float Time() const;
    // Moves the position of a playing or paused source.
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    void Simulate() override;
    // Fields "clip", "volume", "loop", "mute", "panStereo", "playOnAwake".
    void Deserialize(const FieldReader& reader);
    void CloneFrom(const AudioSource& original, CloneContext& context);

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused,
    };

    void Start(double delay);
    void Record(AudioEventKind kind) const;
    // Seconds played since the start, not wrapped; negative during the delay.
    double RawPosition() const;
    double ClipLength() const;

    AssetPtr<AudioClip> m_Clip;
    float m_Volume = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    float m_PanStereo = 0.0f;
    bool m_PlayOnAwake = false;

    State m_State = State::Stopped;
    // Unscaled microseconds.
    std::int64_t m_StartTime = 0;
    std::int64_t m_Delay = 0;
    std::int64_t m_PausedTotal = 0;
    std::int64_t m_PauseStart = 0;
};

} // namespace Stage
