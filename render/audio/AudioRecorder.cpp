/*
 * Records from the microphone into a fixed buffer, trims it on stopping, and lets a second
 * component replay the clip or turn it into bytes. The recorder owns the clip; the combining
 * component reaches it through Result and tolerates an unset recorder or player. Until
 * StopRecording has run, the result is the untrimmed buffer, so stop before replaying or
 * converting.
 */
#include "render/audio/AudioRecorder.h"

#include "render/audio/AudioPlayer.h"
#include "render/audio/VocalaAudioManager.h"
#include "stage/audio/Microphone.h"
#include "stage/time/Time.h"

#include <algorithm>
#include <cmath>

namespace Brannock::Game::Components
{

void AudioRecorder::StartRecording()
{
    int minFrequency = 0;
    int maxFrequency = 0;
    Stage::Microphone::GetDeviceCaps("", minFrequency, maxFrequency);
    // The clip does not loop, so recording ends at the buffer's end instead of overwriting its
    // start.
    m_Recording = Stage::Microphone::Start("", false, BufferSeconds, Frequency);
    m_StartRecordingTime = Stage::Time::GameTimeAsDouble();
}

void AudioRecorder::StopRecording()
{
    // The microphone is ended even when no recording clip exists.
    Stage::Microphone::End("");
    if (!m_Recording)
    {
        return;
    }
    // At 44100 Hz, 2.5 s give 110250 samples; 12 s would give 529200 and are capped at the
    // buffer's 441000.
    const double seconds = Stage::Time::GameTimeAsDouble() - m_StartRecordingTime;
    // Past the buffer, the whole buffer is kept.
    const int samples = std::min(static_cast<int>(seconds * m_Recording->Frequency()), m_Recording->Samples());
    Stage::AssetPtr<Stage::AudioClip> kept = Stage::AudioClip::Create(
        m_Recording->Name(), samples, m_Recording->Channels(), m_Recording->Frequency(), false, false);
    // A sample count is per channel, so the data needs one value for each sample and channel.
    std::vector<float> data(static_cast<std::size_t>(samples) * static_cast<std::size_t>(m_Recording->Channels()));
    (void)m_Recording->GetData(data, 0);
    (void)kept->SetData(data, 0);
    m_Recording = std::move(kept);
}

void AudioRecorder::Release()
{
    if (m_Recording)
    {
        Stage::DestroyImmediate(m_Recording, true);
        m_Recording = nullptr;
    }
}

// Playback stops first, so the microphone does not pick it up.
void AudioRecorderAndPlayer::Record()
{
    if (m_Player != nullptr)
    {
        m_Player->Stop();
    }
    if (m_Recorder != nullptr)
    {
        m_Recorder->StartRecording();
    }
}

void AudioRecorderAndPlayer::StopRecording()
{
    if (m_Recorder != nullptr)
    {
        m_Recorder->StopRecording();
    }
}

Stage::AssetPtr<Stage::AudioClip> AudioRecorderAndPlayer::Result() const
{
    return m_Recorder != nullptr ? m_Recorder->Result() : nullptr;
}

void AudioRecorderAndPlayer::Play()
{
    const Stage::AssetPtr<Stage::AudioClip> result = Result();
    if (!result || m_Player == nullptr)
    {
        return;
    }
    m_Player->Stop();
    // The player shares the recorder's clip rather than getting a copy.
    m_Player->SetClip(result);
    m_Player->Play();
}

void AudioRecorderAndPlayer::Play(const std::vector<std::uint8_t>* soundData)
{
    if (soundData == nullptr || m_Player == nullptr)
    {
        return;
    }
    // Drops the previous clip and also the recorder's own recording, so Result is null after this
    // call.
    Release();
    m_Player->SetClip(AudioClipExtensions::BytesToAudioClip(*soundData, 1, AudioRecorder::Frequency, false, 1.0f));
    m_Player->Play();
}

// Leaves both components in place and without a clip, ready for another recording.
void AudioRecorderAndPlayer::Release()
{
    if (m_Recorder != nullptr)
    {
        m_Recorder->Release();
    }
    if (m_Player != nullptr)
    {
        m_Player->Stop();
        if (Stage::AssetPtr<Stage::AudioClip> clip = m_Player->Clip())
        {
            Stage::DestroyImmediate(clip, true);
        }
        m_Player->SetClip(nullptr);
    }
}

// An empty optional means there is no clip, as distinct from a clip that yields no bytes.
std::optional<std::vector<std::uint8_t>> AudioRecorderAndPlayer::ResultData() const
{
    const Stage::AssetPtr<Stage::AudioClip> result = Result();
    if (!result)
    {
        return std::nullopt;
    }
    return AudioClipExtensions::AudioClipToBytes(*result);
}

} // namespace Brannock::Game::Components
