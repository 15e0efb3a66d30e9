#pragma once

namespace Brannock::Engine::Utilities
{

// Registers the foundation's start-scene components with the engine under their type names
// ("MainThread", "LogServiceManager", "DownloadManager", "NativeBackgroundWorkerManager"), so the
// start scene's template can name them. Safe to call more than once.
class FoundationComponents
{
public:
    static void Register();
};

} // namespace Brannock::Engine::Utilities
