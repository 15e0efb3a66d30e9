#pragma once

#include "stage/asset/Asset.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace Stage
{
class AudioClip;
}

namespace Brannock::Engine::Utilities::Extensions
{
// Audio clips to and from 8-bit samples centred on 127.
class AudioClipExtensions
{
public:
    // Where clips come from: (lenSamples, channels, frequency, threeD) -> a clip of lenSamples / channels
    // frames. The rendering layer's raw-clip pool replaces the default, which makes a new clip.
    using ClipSource =
        std::function<Stage::AssetPtr<Stage::AudioClip>(int lenSamples, int channels, int frequency, bool threeD)>;
    static void SetClipSource(ClipSource source);

    // One byte per sample, interleaved: clamp(round-half-even(s * 128) + 127, 0, 255).
    static std::vector<std::uint8_t> AudioClipToBytes(const Stage::AudioClip& clip);
    // A clip of data.size() / channels frames holding (b - 127) / 128 * gain per byte; null for fewer
    // than one channel.
    static Stage::AssetPtr<Stage::AudioClip> BytesToAudioClip(std::span<const std::uint8_t> data, int channels,
                                                              int frequency, bool threedimensional, float gain);
};
} // namespace Brannock::Engine::Utilities::Extensions
