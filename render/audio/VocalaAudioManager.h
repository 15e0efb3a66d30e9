#pragma once

#include "stage/Fwd.h"
#include "stage/audio/AudioClip.h"
#include "stage/audio/AudioSource.h"
#include "stage/math/Vector3.h"

#include <cstdint>

namespace Brannock::Game::Components
{

// Pools of audio sources (each on its own hidden object) and of sound clips kept for reuse, for recorded
// voice.
class VocalaAudioManager
{
public:
    VocalaAudioManager() = delete;

    // A pooled clip with that channel count and lenSamples / channels samples (taken out of the pool),
    // else a new clip named "clip".
    static Stage::AssetPtr<Stage::AudioClip> GetOrCreateAudioClip(int lenSamples, int channels, int frequency,
                                                                  bool threeD);
    // Plays the clip on a free pooled source at the position after `delay` milliseconds; the source's
    // previous clip goes to the clip pool (or is destroyed); with `calcPan` the stereo pan follows the
    // sound's side of the main camera.
    static Stage::AudioSource* PlayClipAtPoint(const Stage::AssetPtr<Stage::AudioClip>& clip, Stage::Vector3 position,
                                               std::uint64_t delay, bool calcPan, bool usePooledClips);
    // A pooled source that is not playing, or a new one.
    static Stage::AudioSource& GetAudioSource();
    static Stage::AudioSource* FindInactiveAudioFromPool();
    static void StopAll();
    static void PoolAudioClip(Stage::AssetPtr<Stage::AudioClip> clip);

    [[nodiscard]] static std::size_t PooledClipCount();
    [[nodiscard]] static std::size_t PooledSourceCount();
};

// Conversions between clips and one byte per sample.
class AudioClipExtensions
{
public:
    AudioClipExtensions() = delete;

    // Each sample and channel: sample x 128 rounded half to even, plus 127, within 0..255.
    static std::vector<std::uint8_t> AudioClipToBytes(const Stage::AudioClip& clip);
    // A clip from the voice pool whose samples are (b - 127) / 128 x gain.
    static Stage::AssetPtr<Stage::AudioClip> BytesToAudioClip(const std::vector<std::uint8_t>& data, int channels,
                                                              int frequency, bool threeD, float gain);
};

} // namespace Brannock::Game::Components
