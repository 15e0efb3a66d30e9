#pragma once

#include "stage/bundle/AssetReaders.h"

namespace Stage
{

// Reads cubemap entries: <Cubemap size encoding> (none, or rgba8 with the six faces' pixels).
struct CubemapReader
{
    static AssetReader Make();
};

} // namespace Stage
