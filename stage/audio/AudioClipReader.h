#pragma once

#include "stage/bundle/AssetReaders.h"

namespace Stage
{

// Reads audio clip entries: <AudioClip frequency channels frames encoding> (pcm8, pcm16, float32 or
// silent) followed by the interleaved samples (none for silent).
struct AudioClipReader
{
    static AssetReader Make();
};

} // namespace Stage
