#pragma once

#include "stage/bundle/AssetReaders.h"

namespace Stage
{

// Reads animation clip entries: <AnimationClip length frameRate wrap> with <Curve path property>
// elements holding <Key t v/> keys.
struct AnimationClipReader
{
    static AssetReader Make();
};

} // namespace Stage
