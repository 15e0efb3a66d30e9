#pragma once

#include "foundation/bundles/BundleLog.h"
#include "stage/routine/Routine.h"

#include <memory>
#include <string>

namespace Brannock::Engine::Utilities
{

// Opens a scrambled bundle as a routine: fetch the "file://" address into memory, unscramble,
// open asynchronously. Create it with AssetBundleUtils::LoadWithCryptoAsync, run Load() as a routine,
// then take AssetBundle (null on failure).
class AssetBundleLoadWithCryptoAsyncRoutine : public std::enable_shared_from_this<AssetBundleLoadWithCryptoAsyncRoutine>
{
public:
    explicit AssetBundleLoadWithCryptoAsyncRoutine(std::string fileDir) : FileDir(std::move(fileDir)) {}

    // The relative path; replaced by the address it is read from once Load() runs.
    std::string FileDir;
    AssetBundlePtr AssetBundle;
    bool Completed = false;

    Stage::Routine Load() { return Run(shared_from_this()); }

private:
    static Stage::Routine Run(std::shared_ptr<AssetBundleLoadWithCryptoAsyncRoutine> self);
};

} // namespace Brannock::Engine::Utilities
