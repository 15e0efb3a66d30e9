#pragma once

namespace Stage
{
// Screen facts of the current World's device profile. Writes are recorded in `World::Device()`.
class Screen
{
public:
    static constexpr int NeverSleep = -1;

    static int Width();
    static int Height();
    static float Dpi();
    static float Brightness();
    static void SetBrightness(float brightness);
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
};
} // namespace Stage
