/*
 * Stores interleaved float samples with their format, an empty buffer standing for silence of the
 * stated length. Offsets count frames and are multiplied by the channel count to index samples,
 * and copies in both directions stop at the clip's end. Releasing the payload drops the buffer but
 * keeps the format, so a released clip that is still alive reads as zeros.
 */
#include "stage/audio/AudioClip.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/core/Console.h"

#include <algorithm>

namespace Stage
{

AssetPtr<AudioClip> AudioClip::Create(std::string name, int samples, int channels, int frequency, bool threeD,
                                      bool stream)
{
    // Zero samples is accepted and gives a clip of length 0.
    if (samples < 0 || channels <= 0 || frequency <= 0)
    {
        Console::LogError("AudioClip::Create \"" + name + "\": invalid format (" + std::to_string(samples) +
                          " samples, " + std::to_string(channels) + " channels, " + std::to_string(frequency) + " Hz)");
        return nullptr;
    }
    auto clip = AssetRegistry::Create<AudioClip>();
    clip->SetName(std::move(name));
    clip->m_Samples = samples;
    clip->m_Channels = channels;
    clip->m_Frequency = frequency;
    clip->m_ThreeD = threeD;
    clip->m_Stream = stream;
    return clip;
}

float AudioClip::Length() const
{
    // Dividing as double keeps large sample counts exact: 44100 samples at 22050 Hz give 2
    // seconds. A clip with no format yet has frequency 0 and returns 0.
    return m_Frequency > 0 ? static_cast<float>(static_cast<double>(m_Samples) / m_Frequency) : 0.0f;
}

AudioDataLoadState AudioClip::LoadState() const
{
    return HasPayload() ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded;
}

bool AudioClip::GetData(std::span<float> out, int offsetFrames) const
{
    if (!IsAlive() || offsetFrames < 0)
    {
        return false;
    }
    const std::size_t total = static_cast<std::size_t>(m_Samples) * static_cast<std::size_t>(m_Channels);
    // Clamping keeps total - from from wrapping below zero. With 100 stereo frames total is 200:
    // offset 90 starts at 180 and leaves 20 samples, offset 150 starts at 200 and leaves none.
    const std::size_t from =
        std::min(total, static_cast<std::size_t>(offsetFrames) * static_cast<std::size_t>(m_Channels));
    // Elements of out past this count are left untouched, and the call still returns true.
    const std::size_t count = std::min(out.size(), total - from);
    if (m_Data.empty())
    {
        std::fill_n(out.begin(), count, 0.0f);
    }
    else
    {
        std::copy_n(m_Data.begin() + static_cast<std::ptrdiff_t>(from), count, out.begin());
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetFrames)
{
    if (!IsAlive() || offsetFrames < 0)
    {
        return false;
    }
    const std::size_t total = static_cast<std::size_t>(m_Samples) * static_cast<std::size_t>(m_Channels);
    if (m_Data.empty())
    {
        // Allocates the full length as zeros, so a partial write leaves the rest silent.
        m_Data.assign(total, 0.0f);
    }
    const std::size_t from =
        std::min(total, static_cast<std::size_t>(offsetFrames) * static_cast<std::size_t>(m_Channels));
    const std::size_t count = std::min(data.size(), total - from);
    std::copy_n(data.begin(), count, m_Data.begin() + static_cast<std::ptrdiff_t>(from));
    return true;
}

void AudioClip::Assign(int samples, int channels, int frequency, std::vector<float> data)
{
    m_Samples = samples;
    m_Channels = channels;
    m_Frequency = frequency;
    // Non-empty data must hold samples * channels values, since GetData and SetData index by that
    // product.
    m_Data = std::move(data);
}

void AudioClip::OnReleasePayload()
{
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity.
    std::vector<float>().swap(m_Data);
}

void AudioClip::OnKilled()
{
    // Kill skips the hook for a payload already released, so this also drops samples set since
    // then.
    OnReleasePayload();
    m_Samples = 0;
}

} // namespace Stage
