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

// The last samples taken on one root object and how many there were in all.
struct SampleLog
{
    static constexpr std::size_t Capacity = 64;

    std::vector<SampleLogEntry> Entries;
    std::int64_t TotalCount = 0;

    // The log of that root (empty when it was never sampled).
    static const SampleLog& Of(const SceneObject& root);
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
    void ClearCurves() { m_Curves.clear(); }
    static bool IsKnownProperty(std::string_view property);

    // Applies the curves at `time` (clamped to 0..Length) to the objects under `root` found by path
    // (missing paths are skipped) and appends to the root's sample log.
    void SampleAnimation(SceneObject& root, float time) const;

protected:
    void OnReleasePayload() override { std::vector<AnimationCurveBinding>().swap(m_Curves); }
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
};

} // namespace Stage
