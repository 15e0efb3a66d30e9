/*
 * Turns a stored audio entry into a clip with float samples. Parse checks the header's counts
 * against the sample bytes and converts them into a plain ClipData. Both functions of the reader
 * start with Parse: Read builds a new clip from the result, Restore puts it into a clip that
 * exists already. Parse runs before either touches a clip, so an entry that makes it throw leaves
 * the existing clip as it was.
 */
#include "stage/audio/AudioClipReader.h"

#include "stage/asset/AssetRegistry.h"
#include "stage/audio/AudioClip.h"
#include "stage/render/detail/Descriptor.h"

#include <limits>

namespace Stage
{

namespace
{
struct ClipData
{
    int Frames = 0;
    int Channels = 0;
    int Frequency = 0;
    // Interleaved; stays empty for a silent clip even when Frames is not zero.
    std::vector<float> Samples;
};

ClipData Parse(const AssetReadContext& context)
{
    detail::Descriptor descriptor(context, "AudioClip", "audio clip");
    const pugi::xml_node root = descriptor.Root;
    const std::uint64_t frequency = descriptor.Count(root, "frequency");
    const std::uint64_t channels = descriptor.Count(root, "channels");
    const std::uint64_t frames = descriptor.Count(root, "frames");
    if (frequency == 0 || channels == 0 || channels > 16)
    {
        descriptor.Fail("frequency must be positive and channels 1-16");
    }
    // With at most 16 channels and 4 bytes per sample, this limit keeps the byte count below 2^37,
    // so the products further down cannot wrap.
    if (frames > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
    {
        descriptor.Fail("too many frames");
    }
    // A missing attribute counts as silent.
    const std::string encoding = root.attribute("encoding").as_string("silent");
    ClipData clip;
    clip.Frames = static_cast<int>(frames);
    clip.Channels = static_cast<int>(channels);
    clip.Frequency = static_cast<int>(frequency);
    const std::uint64_t count = frames * channels;
    std::uint64_t width = 0;
    if (encoding == "pcm8")
    {
        width = 1;
    }
    else if (encoding == "pcm16")
    {
        width = 2;
    }
    else if (encoding == "float32")
    {
        width = 4;
    }
    else if (encoding != "silent")
    {
        descriptor.Fail("unknown encoding \"" + encoding + "\"");
    }
    // A silent entry keeps its frame count; its blob is not looked at.
    if (width == 0)
    {
        return clip;
    }
    // The size must match exactly, which also bounds the indexing in the loop: 100 stereo frames
    // of pcm16 need 100 * 2 * 2 = 400 bytes.
    if (descriptor.Blob.size() != count * width)
    {
        descriptor.Fail(std::to_string(descriptor.Blob.size()) + " bytes of samples for " + std::to_string(frames) +
                        " frames of " + std::to_string(channels) + " channels");
    }
    const auto& blob = descriptor.Blob;
    clip.Samples.resize(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < clip.Samples.size(); ++i)
    {
        if (width == 1)
        {
            // Unsigned 8-bit, 128 is silence.
            clip.Samples[i] = (static_cast<float>(blob[i]) - 128.0f) / 128.0f;
        }
        else if (width == 2)
        {
            // Low byte first; the cast to a signed type restores the sign. Bytes 00 C0 give
            // 0xC000, which is -16384 and so -0.5.
            const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(blob[i * 2]) |
                                                         (static_cast<std::uint16_t>(blob[i * 2 + 1]) << 8));
            clip.Samples[i] = static_cast<float>(value) / 32768.0f;
        }
        else
        {
            clip.Samples[i] = detail::FloatAt(blob, i);
        }
    }
    return clip;
}
} // namespace

AssetReader AudioClipReader::Make()
{
    AssetReader reader;
    reader.Read = [](const AssetReadContext& context)
    {
        ClipData data = Parse(context);
        auto clip =
            AudioClip::Create(std::string(context.ShortName), data.Frames, data.Channels, data.Frequency, false);
        clip->Assign(data.Frames, data.Channels, data.Frequency, std::move(data.Samples));
        return AssetReadResult{clip, {}};
    };
    reader.Restore = [](const AssetReadContext& context, Asset& existing)
    {
        ClipData data = Parse(context);
        static_cast<AudioClip&>(existing).Assign(data.Frames, data.Channels, data.Frequency, std::move(data.Samples));
    };
    return reader;
}

} // namespace Stage
