/*
 * Ties each component class to the string that scene templates use for it. The strings are lookup
 * keys, so changing one here without changing the templates leaves those templates naming a
 * component that is not registered.
 */
#include "foundation/runtime/FoundationComponents.h"

#include "foundation/io/DownloadManager.h"
#include "foundation/runtime/LogServiceManager.h"
#include "foundation/runtime/MainThread.h"
#include "foundation/runtime/NativeBackgroundWorkerManager.h"
#include "stage/scene/ComponentRegistry.h"

namespace Brannock::Engine::Utilities
{

void FoundationComponents::Register()
{
    Stage::ComponentRegistry::Register<MainThread>("MainThread");
    Stage::ComponentRegistry::Register<LogServiceManager>("LogServiceManager");
    Stage::ComponentRegistry::Register<DownloadManager>("DownloadManager");
    Stage::ComponentRegistry::Register<NativeBackgroundWorkerManager>("NativeBackgroundWorkerManager");
}

} // namespace Brannock::Engine::Utilities
