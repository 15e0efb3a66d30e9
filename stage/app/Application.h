#pragma once

#include "stage/app/DeviceProfile.h"

#include <string>

namespace Stage
{
// Application facts and requests, on the current World. Writes are recorded in `World::Device()`.
class Application
{
public:
    static std::string PersistentDataPath();
    static std::string StreamingAssetsPath();
    static NetworkReachability Reachability();
    static int TargetFrameRate();
    static void SetTargetFrameRate(int frameRate);
    static bool RunInBackground();
    static void SetRunInBackground(bool run);
    // Records the request; the quit sequence runs at the end of the current frame.
    static void Quit();
    static bool IsQuitRequested();
    static void OpenUrl(std::string url);
};
} // namespace Stage
