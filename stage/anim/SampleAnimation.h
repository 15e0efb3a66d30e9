#pragma once

#include "stage/anim/AnimationClip.h"

namespace Stage
{
// Samples the clip onto the object and the objects under it at `time` (see AnimationClip).
inline void SampleAnimation(const AnimationClip& clip, SceneObject& root, float time)
{
    clip.SampleAnimation(root, time);
}
} // namespace Stage
