#pragma once

#include "stage/asset/Asset.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace Stage
{

enum class AudioDataLoadState
{
    Unloaded,
    Loading,
    Loaded,
    Failed,
};

// Sound samples, interleaved floats, or a silent clip that has only its length. Nothing is played.
class AudioClip : public Asset
{
public:
    static constexpr AssetType StaticType = AssetType::AudioClip;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }

    // A silent clip of `samples` frames per channel. Negative or zero channel counts or frequencies
    // give null with an error line.
    static AssetPtr<AudioClip> Create(std::string name, int samples, int channels, int frequency, bool threeD,
                                      bool stream = false);

    AssetType Type() const override { return StaticType; }

    int Frequency() const { return m_Frequency; }
    int Channels() const { return m_Channels; }
    // Frames per channel.
    int Samples() const { return m_Samples; }
    float Length() const;
    bool ThreeD() const { return m_ThreeD; }
    bool Stream() const { return m_Stream; }
    AudioDataLoadState LoadState() const;
    bool HasSampleData() const { return !m_Data.empty(); }

    // Fills `out` with interleaved samples from frame `offsetFrames`, as much as fits in both; zeros
    // for a silent clip. False for a negative offset or a dead clip.
    bool GetData(std::span<float> out, int offsetFrames) const;
    // Writes interleaved samples from frame `offsetFrames`; what falls past the end is dropped.
    bool SetData(std::span<const float> data, int offsetFrames);

    // For readers: format and (optionally) the samples, interleaved, `samples * channels` of them.
    void Assign(int samples, int channels, int frequency, std::vector<float> data);

protected:
    void OnReleasePayload() override;
    void OnKilled() override;

private:
    int m_Frequency = 0;
    int m_Channels = 0;
    int m_Samples = 0;
    bool m_ThreeD = false;
    bool m_Stream = false;
    // Silent clips keep none; the first `SetData` makes the buffer.
    std::vector<float> m_Data;
};

} // namespace Stage
