#pragma once

#include "stage/asset/Asset.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
class SceneObject;

enum class WrapMode
{
    Default,
    Once,
    Loop,
    PingPong,
    ClampForever,
};

struct Keyframe
{
    float Time = 0.0f;
    float Value = 0.0f;
};

// One animated value: an object below the sampled root by '/'-separated path ("" is the root) and a
// property: localPosition.x|y|z, localEulerAngles.x|y|z or localScale.x|y|z.
struct AnimationCurveBinding
{
    std::string Path;
    std::string Property;
    // By time; linear between keys, held outside them.
    std::vector<Keyframe> Keys;

    float Evaluate(float time) const;
};

// What one `SampleAnimation` did, for tests and the viewer.
struct SampleLogEntry
{
    std::string ClipName;
    float Time = 0.0f;
    // The frame of the World in which it was sampled.
    std::int64_t Frame = 0;
};

// The last samples taken on one root object and how many there were in all. A root keeps a log only once a
// test or a viewer asks for it (`Keep`, `KeepAll`): the samples of a root nobody watches cost nothing.
class SampleLog
{
public:
    static constexpr std::size_t Capacity = 64;

    // The log of that root (empty when it was never sampled while kept).
    static const SampleLog& Of(const SceneObject& root);
    // Keeps the log of that root from now on.
    static void Keep(const SceneObject& root);
    // Keeps the log of every root sampled from now on (a viewer), or only of those asked for.
    static void KeepAll(bool keep);
    // Appends one sample of `root` when its log is kept.
    static void Record(const SceneObject& root, const std::string& clipName, float time);

    // The kept entries, oldest first (at most Capacity).
    [[nodiscard]] std::size_t Size() const { return m_Entries.size(); }
    [[nodiscard]] const SampleLogEntry& At(std::size_t index) const
    {
        return m_Entries[(m_Oldest + index) % m_Entries.size()];
    }
    [[nodiscard]] const SampleLogEntry& Last() const { return At(Size() - 1); }
    [[nodiscard]] std::int64_t TotalCount() const { return m_TotalCount; }

    void Append(const std::string& clipName, float time, std::int64_t frame);

private:
    // A ring once full: the oldest entry is overwritten, nothing is shifted.
    std::vector<SampleLogEntry> m_Entries;
    std::size_t m_Oldest = 0;
    std::int64_t m_TotalCount = 0;
};

// A clip of transform curves with a length, a frame rate and a wrap mode.
class AnimationClip : public Asset
{
public:
    static constexpr AssetType StaticType = AssetType::AnimationClip;
    static constexpr bool MatchesType(AssetType type) { return type == StaticType; }

    static AssetPtr<AnimationClip> Create(std::string name, float length, float frameRate = 30.0f);

    AssetType Type() const override { return StaticType; }

    float Length() const { return m_Length; }
    void SetLength(float seconds) { m_Length = seconds < 0.0f ? 0.0f : seconds; }
    float FrameRate() const { return m_FrameRate; }
    void SetFrameRate(float rate) { m_FrameRate = rate; }
    Stage::WrapMode WrapMode() const { return m_WrapMode; }
    void SetWrapMode(Stage::WrapMode mode) { m_WrapMode = mode; }

    const std::vector<AnimationCurveBinding>& Curves() const { return m_Curves; }
    // Replaces the curve of the same path and property, or adds it. Unknown properties are refused with
    // an error line. Keys are sorted by time.
    void SetCurve(std::string path, std::string property, std::vector<Keyframe> keys);
    void ClearCurves();
    static bool IsKnownProperty(std::string_view property);
    // Changes whenever the curves change; never repeats across clips.
    std::uint64_t CurveStamp() const { return m_CurveStamp; }

    // Applies the curves at `time` (clamped to 0..Length) to the objects under `root` found by path
    // (missing paths are skipped) and appends to the root's sample log when it is kept. It finds the
    // objects anew at each call: a player that samples every frame goes through a `ClipBinding`.
    void SampleAnimation(SceneObject& root, float time) const;

protected:
    void OnReleasePayload() override;
    void OnKilled() override
    {
        OnReleasePayload();
        m_Length = 0.0f;
    }

private:
    float m_Length = 0.0f;
    float m_FrameRate = 30.0f;
    Stage::WrapMode m_WrapMode = Stage::WrapMode::Default;
    std::vector<AnimationCurveBinding> m_Curves;
    std::uint64_t m_CurveStamp = NextCurveStamp();

    static std::uint64_t NextCurveStamp();
};

} // namespace Stage
