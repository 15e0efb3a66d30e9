#pragma once

#include "foundation/bundles/BundleLog.h"
#include "stage/routine/Routine.h"

#include <memory>
#include <string>

namespace Brannock::Engine::Utilities
{

// Opens a plain (not scrambled) bundle file as a routine.
class AssetBundleLoadAsyncRoutine : public std::enable_shared_from_this<AssetBundleLoadAsyncRoutine>
{
public:
    explicit AssetBundleLoadAsyncRoutine(std::string fileDir) : FileDir(std::move(fileDir)) {}

    // The relative path; replaced by the resolved path once Load() runs.
    std::string FileDir;
    AssetBundlePtr AssetBundle;
    bool Completed = false;

    Stage::Routine Load() { return Run(shared_from_this()); }

private:
    static Stage::Routine Run(std::shared_ptr<AssetBundleLoadAsyncRoutine> self);
};

} // namespace Brannock::Engine::Utilities
