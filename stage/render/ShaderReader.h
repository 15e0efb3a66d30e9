#pragma once

#include "stage/bundle/AssetReaders.h"

namespace Stage
{

// Reads shader entries: <Shader name> with <Property name type default/> (types Color, Vector, Float,
// Range, Int, Texture). The shader is named by its declared name (the entry's short name without one).
struct ShaderReader
{
    static AssetReader Make();
};

} // namespace Stage
