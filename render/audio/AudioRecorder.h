#pragma once

#include "stage/audio/AudioClip.h"
#include "stage/scene/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Brannock::Game::Components
{

class AudioPlayer;

// A microphone recording of at most 10 s at 44100 Hz, cut to the recorded part when it stops.
class AudioRecorder : public Stage::Component
{
public:
    static constexpr int BufferSeconds = 10;
    static constexpr int Frequency = 44100;

    void StartRecording();
    void StopRecording();
    // Destroys the result clip.
    void Release();
    [[nodiscard]] const Stage::AssetPtr<Stage::AudioClip>& Result() const { return m_Recording; }

private:
    Stage::AssetPtr<Stage::AudioClip> m_Recording;
    double m_StartRecordingTime = 0.0;
};

// Records, replays and converts a recording to one byte per sample. Its recorder and player are set on
// the object that carries it.
class AudioRecorderAndPlayer : public Stage::Component
{
public:
    void SetRecorder(AudioRecorder* recorder) { m_Recorder = recorder; }
    void SetPlayer(AudioPlayer* player) { m_Player = player; }

    void Record();
    void StopRecording();
    // Replays the recording (nothing without one).
    void Play();
    // Plays mono 44100 Hz bytes (nothing for none).
    void Play(const std::vector<std::uint8_t>* soundData);
    void Release();
    [[nodiscard]] Stage::AssetPtr<Stage::AudioClip> Result() const;
    // The recording as bytes; nothing without one.
    [[nodiscard]] std::optional<std::vector<std::uint8_t>> ResultData() const;

private:
    AudioRecorder* m_Recorder = nullptr;
    AudioPlayer* m_Player = nullptr;
};

} // namespace Brannock::Game::Components
