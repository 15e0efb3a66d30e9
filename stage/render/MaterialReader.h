#pragma once

#include "stage/bundle/AssetReaders.h"

namespace Stage
{

// Reads material entries: <Material shader> with <Color name value/>, <Float name value/>,
// <Int name value/>, <Vector name value/> and <Texture name ref/> ("@name" of the same bundle,
// "res:path" a built-in resource). The shader is found by its declared name in the same bundle, then
// among the built-in resources; an unknown one gets a placeholder of that name and one warning.
struct MaterialReader
{
    static AssetReader Make();
};

} // namespace Stage
