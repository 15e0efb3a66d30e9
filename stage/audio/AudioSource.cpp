/*
 * Simulates playback without sound. A source stores no position: it keeps its start time, delay
 * and paused time in integer microseconds, and RawPosition derives the position from them and the
 * clock. Play, Stop, Pause and UnPause move m_State between its three values, and Record logs the
 * changes. Simulate notices when a non-looping clip has run out, which needs the source to be
 * joined to the simulation between OnEnable and OnDisable.
 */
#include "stage/audio/AudioSource.h"

#include "stage/audio/AudioClip.h"
#include "stage/core/Console.h"
#include "stage/detail/WorldState.h"
#include "stage/math/Mathf.h"
#include "stage/scene/FieldReader.h"
#include "stage/time/Time.h"

#include <cmath>

namespace Stage
{

namespace
{
// Unscaled time in microseconds, so that positions are exact multiples of the frame steps.
std::int64_t NowMicros()
{
    return detail::CurrentState().UnscaledTimeMicros;
}

// Rounds to the nearest microsecond, since truncation could lose one when a decimal fraction falls
// just below its exact value.
std::int64_t ToMicros(double seconds)
{
    return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}
} // namespace

// The event copies the path, clip name, volume and loop flag, so later changes to the source do
// not alter what was logged.
void AudioSource::Record(AudioEventKind kind) const
{
    AudioEvent event;
    event.Frame = Time::FrameCount();
    event.Time = static_cast<double>(NowMicros()) / 1e6;
    event.ObjectPath = GetSceneObject().Path();
    event.ClipName = m_Clip != nullptr ? m_Clip->Name() : std::string();
    event.Volume = m_Volume;
    event.Loop = m_Loop;
    event.Kind = kind;
    AudioLog::Current().Append(std::move(event));
}

// The state and the start time are left alone, so a playing source carries its position over into
// the new clip. Setting the same clip again logs nothing.
void AudioSource::SetClip(AssetPtr<AudioClip> clip)
{
    if (clip == m_Clip)
    {
        return;
    }
    m_Clip = std::move(clip);
    if (!GetSceneObject().IsAsset())
    {
        Record(AudioEventKind::ClipChange);
    }
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = Mathf::Clamp01(volume);
}

void AudioSource::SetPanStereo(float pan)
{
    m_PanStereo = Mathf::Clamp(pan, -1.0f, 1.0f);
}

// Without a clip this is 0, which makes a non-looping source count as finished once its delay is
// over.
double AudioSource::ClipLength() const
{
    return m_Clip != nullptr && m_Clip->Frequency() > 0
               ? static_cast<double>(m_Clip->Samples()) / static_cast<double>(m_Clip->Frequency())
               : 0.0;
}

// While paused, the clock is read as the moment the pause began, which freezes the result. Started
// at 10 s with a delay of 1 s and 2 s of finished pauses, the position at 15 s is 15 - 10 - 1 - 2
// = 2 s.
double AudioSource::RawPosition() const
{
    if (m_State == State::Stopped)
    {
        return 0.0;
    }
    const std::int64_t now = m_State == State::Paused ? m_PauseStart : NowMicros();
    return static_cast<double>(now - m_StartTime - m_Delay - m_PausedTotal) / 1e6;
}

void AudioSource::Start(double delay)
{
    const SceneObject& object = GetSceneObject();
    if (!object.ActiveInHierarchy() || object.IsAsset() || !Enabled())
    {
        Console::LogWarning("Can not play a disabled audio source on " + object.Path());
        return;
    }
    if (m_Clip == nullptr)
    {
        Console::LogWarning("Audio source on " + object.Path() + " has no clip to play");
        return;
    }
    // Restarting a playing or paused source logs a Stop first, so each Start follows a closed
    // playback.
    if (m_State != State::Stopped)
    {
        Record(AudioEventKind::Stop);
    }
    m_State = State::Playing;
    m_StartTime = NowMicros();
    m_Delay = delay > 0.0 ? ToMicros(delay) : 0;
    m_PausedTotal = 0;
    m_PauseStart = 0;
    Record(AudioEventKind::Start);
}

void AudioSource::Play()
{
    Start(0.0);
}

void AudioSource::PlayDelayed(float seconds)
{
    Start(static_cast<double>(seconds));
}

void AudioSource::Stop()
{
    if (m_State == State::Stopped)
    {
        return;
    }
    m_State = State::Stopped;
    Record(AudioEventKind::Stop);
}

void AudioSource::Pause()
{
    if (m_State != State::Playing)
    {
        return;
    }
    m_State = State::Paused;
    m_PauseStart = NowMicros();
    Record(AudioEventKind::Pause);
}

void AudioSource::UnPause()
{
    if (m_State != State::Paused)
    {
        return;
    }
    // Only finished pauses are added here; RawPosition handles the current one through
    // m_PauseStart.
    m_PausedTotal += NowMicros() - m_PauseStart;
    m_State = State::Playing;
    Record(AudioEventKind::Resume);
}

bool AudioSource::IsPlaying() const
{
    if (m_State != State::Playing)
    {
        return false;
    }
    // The position is negative during the delay, so a delayed start already counts as playing.
    return m_Loop || RawPosition() < ClipLength();
}

float AudioSource::Time() const
{
    const double position = RawPosition();
    const double length = ClipLength();
    if (position <= 0.0 || length <= 0.0)
    {
        return 0.0f;
    }
    // A looping position of 7.5 s in a 3 s clip reads as 1.5 s.
    if (m_Loop)
    {
        return static_cast<float>(std::fmod(position, length));
    }
    return static_cast<float>(position < length ? position : length);
}

// At position 2 s, asking for 5 s moves the start 3 s into the past. This works while paused too,
// as both readings use the same frozen clock.
void AudioSource::SetTime(float seconds)
{
    if (m_State == State::Stopped)
    {
        return;
    }
    // Shift the start so that the position becomes `seconds` now.
    m_StartTime += ToMicros(RawPosition() - static_cast<double>(seconds < 0.0f ? 0.0f : seconds));
}

void AudioSource::OnEnable()
{
    detail::SimulationState::Join(*this);
    if (m_PlayOnAwake && m_Clip != nullptr)
    {
        Play();
    }
}

// Disabling ends a paused playback as well; enabling again does not resume it.
void AudioSource::OnDisable()
{
    Stop();
    detail::SimulationState::Leave(*this);
}

void AudioSource::Simulate()
{
    if (m_State == State::Playing && !m_Loop && RawPosition() >= ClipLength())
    {
        m_State = State::Stopped;
        Record(AudioEventKind::End);
    }
}

void AudioSource::Deserialize(const FieldReader& reader)
{
    // An absent field or an asset of another kind keeps the present clip. The direct assignment
    // avoids logging a ClipChange.
    if (auto clip = std::dynamic_pointer_cast<AudioClip>(reader.AssetField("clip")))
    {
        m_Clip = clip;
    }
    if (auto volume = reader.Float("volume"))
    {
        SetVolume(*volume);
    }
    reader.ReadInto(reader.Bool("loop"), m_Loop);
    reader.ReadInto(reader.Bool("mute"), m_Mute);
    if (auto pan = reader.Float("panStereo"))
    {
        SetPanStereo(*pan);
    }
    reader.ReadInto(reader.Bool("playOnAwake"), m_PlayOnAwake);
}

// Copies the settings but not the playback state, so a fresh clone is stopped. The clip itself is
// shared.
void AudioSource::CloneFrom(const AudioSource& original, CloneContext& context)
{
    (void)context;
    m_Clip = original.m_Clip;
    m_Volume = original.m_Volume;
    m_Loop = original.m_Loop;
    m_Mute = original.m_Mute;
    m_PanStereo = original.m_PanStereo;
    m_PlayOnAwake = original.m_PlayOnAwake;
}

} // namespace Stage
