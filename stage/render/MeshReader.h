#pragma once

#include "stage/bundle/AssetReaders.h"

namespace Stage
{

// Reads mesh entries: <Mesh vertices triangles normals uv> (counts) followed by float32 vertices,
// normals and uv, then int32 triangle indices, little-endian.
struct MeshReader
{
    static AssetReader Make();
};

} // namespace Stage
