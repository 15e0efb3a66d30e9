#pragma once

#include <string>

namespace Stage
{
enum class PointerForm
{
    Mouse,
    Touch,
};

enum class NetworkReachability
{
    NotReachable,
    ViaCarrierData,
    ViaLocalArea,
};

// The facts of the device the client runs on. The executable fills them from the host and its
// configuration; tests set them through `World::Device().Profile()`.
struct DeviceProfile
{
    std::string PersistentDataPath;
    std::string StreamingAssetsPath;
    PointerForm Pointer = PointerForm::Touch;
    // Lower-case platform token.
    std::string OsFamily = "android";
    std::string Model = "Stage Test Device";
    std::string Name = "stage";
    std::string OperatingSystem = "Stage OS 1.0";
    std::string UniqueId = "0123456789abcdef0123456789abcdef";
    float BatteryLevel = -1.0f;
    NetworkReachability Reachability = NetworkReachability::ViaLocalArea;
    int TargetFrameRate = -1;
    bool RunInBackground = false;
    int ScreenWidth = 1280;
    int ScreenHeight = 720;
    float Dpi = 160.0f;
    float Brightness = 1.0f;
    int SleepTimeout = 0;
};
} // namespace Stage
