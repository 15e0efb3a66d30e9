/*
 * Converts audio clips to 8-bit samples and back. Encoding reads the clip's samples in one block
 * and quantises each one. Decoding scales the bytes to floats, obtains a clip from the stored
 * source or, with none set, creates one, and fills it when it isn't null. The source lives in the
 * client's state, so it has to be set before the decode that should use it.
 */
#include "foundation/extensions/AudioClipExtensions.h"

#include "foundation/runtime/ClientState.h"
#include "stage/audio/AudioClip.h"
#include "stage/math/Mathf.h"

#include <algorithm>

namespace Brannock::Engine::Utilities::Extensions
{
namespace
{
struct ClipSourceStore
{
    // An empty function selects the default, so passing one to SetClipSource restores it.
    AudioClipExtensions::ClipSource Source;
};
} // namespace

void AudioClipExtensions::SetClipSource(ClipSource source)
{
    ClientState::Store<ClipSourceStore>().Source = std::move(source);
}

std::vector<std::uint8_t> AudioClipExtensions::AudioClipToBytes(const Stage::AudioClip& clip)
{
    std::vector<float> samples(static_cast<std::size_t>(clip.Samples()) * static_cast<std::size_t>(clip.Channels()));
    (void)clip.GetData(samples, 0);
    std::vector<std::uint8_t> out;
    out.reserve(samples.size());
    for (const float sample : samples)
    {
        const float scaled = sample * 128.0f;
        const double rounded = Stage::Mathf::RoundHalfEven(static_cast<double>(scaled));
        // Full scale 1.0 gives 128 + 127 = 255, while -1.0 gives -1 and is clamped to 0; without
        // the clamp that cast would be undefined.
        out.push_back(static_cast<std::uint8_t>(std::clamp(rounded + 127.0, 0.0, 255.0)));
    }
    return out;
}

Stage::AssetPtr<Stage::AudioClip> AudioClipExtensions::BytesToAudioClip(std::span<const std::uint8_t> data,
                                                                        int channels, int frequency,
                                                                        bool threedimensional, float gain)
{
    if (channels < 1)
    {
        // Returning here also keeps the division by channels below from dividing by zero.
        return nullptr;
    }
    std::vector<float> samples;
    samples.reserve(data.size());
    for (const std::uint8_t b : data)
    {
        samples.push_back((static_cast<float>(b) - 127.0f) * (1.0f / 128.0f) * gain);
    }
    // The source divides the sample count by the channel count; it gets the whole count.
    const int lenSamples = static_cast<int>(data.size());
    const ClipSource& source = ClientState::Store<ClipSourceStore>().Source;
    Stage::AssetPtr<Stage::AudioClip> clip =
        source ? source(lenSamples, channels, frequency, threedimensional)
               : Stage::AudioClip::Create("", lenSamples / channels, channels, frequency, threedimensional);
    if (clip)
    {
        (void)clip->SetData(samples, 0);
    }
    return clip;
}
} // namespace Brannock::Engine::Utilities::Extensions
