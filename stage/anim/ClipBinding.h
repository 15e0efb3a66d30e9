#pragma once

#include "stage/core/Ref.h"

#include <cstdint>
#include <vector>

namespace Stage
{
class AnimationClip;
class SceneObject;
class Transform;

// A clip's curves bound to the objects under one root: the object of each curve path is found once, and
// found again only when another clip or root is sampled, the clip's curves change or the hierarchy under
// the root changes (an object added, removed, renamed or reordered). Sampling through a bound binding
// allocates nothing. A player keeps one per clip it samples.
class ClipBinding
{
public:
    // As `AnimationClip::SampleAnimation`: the curves at `time` (clamped to 0..Length) onto the objects under
    // `root` (missing paths skipped), then the root's sample log when it is kept.
    void Sample(const AnimationClip& clip, SceneObject& root, float time);
    // How many times the objects were found, for tests.
    [[nodiscard]] std::int64_t Binds() const { return m_Binds; }

private:
    enum class Property : std::uint8_t
    {
        Position,
        Euler,
        Scale,
    };
    // One curve of a target: its index in the clip and what it drives.
    struct Channel
    {
        std::uint32_t Curve = 0;
        Property Kind = Property::Position;
        std::uint8_t Axis = 0;
    };
    // One object the clip moves and its curves, `ChannelCount` channels from `FirstChannel`.
    struct Target
    {
        Ref<Transform> Object;
        std::uint32_t FirstChannel = 0;
        std::uint32_t ChannelCount = 0;
        bool Position = false;
        bool Euler = false;
        bool Scale = false;
    };

    [[nodiscard]] bool IsBoundTo(const AnimationClip& clip, const SceneObject& root) const;
    void Bind(const AnimationClip& clip, SceneObject& root);

    const AnimationClip* m_Clip = nullptr;
    std::uint64_t m_CurveStamp = 0;
    Ref<SceneObject> m_Root;
    std::uint64_t m_HierarchyStamp = 0;
    std::vector<Target> m_Targets;
    std::vector<Channel> m_Channels;
    std::int64_t m_Binds = 0;
};

} // namespace Stage
