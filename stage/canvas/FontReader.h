#pragma once

#include "stage/bundle/AssetReaders.h"

namespace Stage
{
// Reads font entries, whose descriptor is <Font advance="0.5" lineHeight="1.2"/> (both optional, positive,
// invariant text).
// Making the reader also registers the canvas components, so prefabs can carry them.
struct FontReader
{
    static AssetReader Make();
};
} // namespace Stage
