/*
 * Resets the two pieces of asset state that are kept outside any World.
 */
#include "stage/core/ProcessState.h"

#include "stage/asset/detail/AssetState.h"
#include "stage/bundle/AssetReaders.h"

namespace Stage
{
void ProcessState::Reset()
{
    AssetReaders::Reset();
    detail::ResetWorldlessAssetState();
}
} // namespace Stage
