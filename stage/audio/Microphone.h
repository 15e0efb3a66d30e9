#pragma once

#include "stage/Fwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace Stage
{
class AudioClip;

// An inert stand-in: there are no devices and nothing is captured.
class Microphone
{
public:
    static std::vector<std::string> Devices() { return {}; }
    // A silent mono clip of the asked length (null for a non-positive length or frequency).
    static AssetPtr<AudioClip> Start(std::string_view deviceName, bool loop, int lengthSeconds, int frequency);
    static void End(std::string_view deviceName) { (void)deviceName; }
    static bool IsRecording(std::string_view deviceName)
    {
        (void)deviceName;
        return false;
    }
    static int GetPosition(std::string_view deviceName)
    {
        (void)deviceName;
        return 0;
    }
    // Zero for both: any frequency.
    static void GetDeviceCaps(std::string_view deviceName, int& minFrequency, int& maxFrequency)
    {
        (void)deviceName;
        minFrequency = 0;
        maxFrequency = 0;
    }
};

} // namespace Stage
