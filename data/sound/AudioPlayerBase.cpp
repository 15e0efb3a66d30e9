/*
 * Runs a pooled sound through delay, play and loop pause by comparing stored deadlines with the
 * audio clock on each Update. Play sets the life deadline and either waits or goes on to
 * StartPlay, which drives the audio source; Update then moves from phase to phase until Stop or
 * Destroy. Delay and life time are read in Play, so they must be set before it. Destroy restores
 * the defaults and hands the object back through SoundManager::ReturnAudioPlayer, after which a
 * caller must not use its pointer.
 */
#include "data/sound/AudioPlayerBase.h"

#include "data/sound/AudioClock.h"
#include "data/sound/SoundManager.h"
#include "stage/audio/AudioClip.h"

#include <utility>

namespace Brannock::Game::Components
{

void AudioPlayerBase::SetClip(Stage::AssetPtr<Stage::AudioClip> clip)
{
    m_Clip = std::move(clip);
}

float AudioPlayerBase::Volume() const
{
    const Stage::AudioSource* source = Source();
    return source != nullptr ? source->Volume() : 1.0f;
}

void AudioPlayerBase::SetVolume(float volume)
{
    if (Stage::AudioSource* source = Source())
    {
        source->SetVolume(volume);
    }
}

void AudioPlayerBase::Play()
{
    const std::int64_t now = AudioClock::NowMicros();
    m_LifeEnd.reset();
    if (m_MaxLifeTime != -1.0f)
    {
        m_LifeEnd = now + AudioClock::ToMicros(m_MaxLifeTime);
    }
    if (m_Delay > 0.0f)
    {
        m_Phase = Phase::Delaying;
        m_PhaseEnd = now + AudioClock::ToMicros(m_Delay);
        return;
    }
    StartPlay(now);
}

void AudioPlayerBase::StartPlay(std::int64_t now)
{
    if (!Stage::IsAlive(m_Clip))
    {
        Destroy();
        return;
    }
    Stage::AudioSource* source = Source();
    if (source == nullptr)
    {
        Destroy();
        return;
    }
    if (source->Clip() != m_Clip)
    {
        source->SetClip(m_Clip);
    }
    // Repeats come from the schedule; a source looping by itself would start the clip again while
    // a LimitTime longer than the clip still runs.
    source->SetLoop(false);
    source->Play();
    m_Phase = Phase::Playing;
    const float length = m_LimitTime == -1.0f ? m_Clip->Length() : m_LimitTime;
    m_PhaseEnd = now + AudioClock::ToMicros(length);
}

void AudioPlayerBase::Stop()
{
    m_Phase = Phase::Idle;
    if (Stage::AudioSource* source = Source())
    {
        source->Stop();
    }
    if (m_DestroyAfterStop)
    {
        Destroy();
    }
}

void AudioPlayerBase::Destroy()
{
    // The Destroyed callback below may call Destroy again; the flag turns that inner call into a
    // no-op.
    if (m_Destroying)
    {
        return;
    }
    m_Destroying = true;
    m_Phase = Phase::Idle;
    m_LifeEnd.reset();
    if (Stage::AudioSource* source = Source())
    {
        source->Stop();
        source->SetClip(nullptr);
        source->SetVolume(1.0f);
    }
    m_Clip = nullptr;
    m_Delay = 0.0f;
    m_Loop = false;
    m_LoopDelay = 0.0f;
    std::function<void()> destroyed = std::exchange(m_Destroyed, nullptr);
    if (destroyed)
    {
        destroyed();
    }
    m_DestroyAfterStop = false;
    m_LimitTime = -1.0f;
    m_MaxLifeTime = -1.0f;
    m_Destroying = false;
    // Comes last: the pool may hand the object out again, so no state of the player may be touched
    // afterwards.
    Engine::Managers::SoundManager::ReturnAudioPlayer(*this);
}

void AudioPlayerBase::Update()
{
    const std::int64_t now = AudioClock::NowMicros();
    // Checked before the phase, so the life time also ends a delayed, looping or already stopped
    // player.
    if (m_LifeEnd && now >= *m_LifeEnd)
    {
        Destroy();
        return;
    }
    switch (m_Phase)
    {
    case Phase::Idle:
        return;
    case Phase::Delaying:
    case Phase::WaitingLoop:
        if (now >= m_PhaseEnd)
        {
            // Starts from the deadline, not from the frame's time, so late frames don't add up: a
            // 2 s play due at 12.00 s and seen at 12.03 s still ends at 14.00 s.
            StartPlay(m_PhaseEnd);
        }
        return;
    case Phase::Playing:
        if (now < m_PhaseEnd)
        {
            return;
        }
        if (!m_Loop)
        {
            Stop();
            return;
        }
        if (m_LoopDelay > 0.0f)
        {
            if (Stage::AudioSource* source = Source())
            {
                source->Stop();
            }
            m_Phase = Phase::WaitingLoop;
            m_PhaseEnd += AudioClock::ToMicros(m_LoopDelay);
            return;
        }
        StartPlay(m_PhaseEnd);
        return;
    }
}

void AudioPlayerBase::OnDisable()
{
    // Parked players keep no schedule.
    m_Phase = Phase::Idle;
    m_LifeEnd.reset();
}

// The running schedule and the Destroyed callback are not copied, so a copy does not notify the
// original's owner.
void AudioPlayerBase::CloneFrom(const AudioPlayerBase& original, Stage::CloneContext& context)
{
    (void)context;
    m_Clip = original.m_Clip;
    m_Delay = original.m_Delay;
    m_Loop = original.m_Loop;
    m_LoopDelay = original.m_LoopDelay;
    m_LimitTime = original.m_LimitTime;
    m_MaxLifeTime = original.m_MaxLifeTime;
    m_DestroyAfterStop = original.m_DestroyAfterStop;
}

} // namespace Brannock::Game::Components
