/*
 * Answers the static device, application and screen getters from the DeviceProfile held by the
 * current World's Device, fetched again on each call. A setter changes that profile first and then
 * appends the new value as text to the same Device's write list. Changing the profile directly
 * through Profile() therefore leaves no record. Quit requests go to the World instead, and opened
 * URLs to a list of their own.
 */
#include "stage/app/Device.h"

#include "stage/app/Application.h"
#include "stage/app/Screen.h"
#include "stage/detail/WorldState.h"

#include <fmt/format.h>

namespace Stage
{
namespace
{
Device& CurrentDevice()
{
    return detail::CurrentState().DeviceInstance;
}

DeviceProfile& CurrentProfile()
{
    return CurrentDevice().Profile();
}
} // namespace

Stage::PointerForm Device::PointerForm()
{
    return CurrentProfile().Pointer;
}

std::string Device::OsFamily()
{
    return CurrentProfile().OsFamily;
}

std::string Device::Model()
{
    return CurrentProfile().Model;
}

std::string Device::Name()
{
    return CurrentProfile().Name;
}

std::string Device::OperatingSystem()
{
    return CurrentProfile().OperatingSystem;
}

std::string Device::UniqueId()
{
    return CurrentProfile().UniqueId;
}

float Device::BatteryLevel()
{
    return CurrentProfile().BatteryLevel;
}

std::string Device::LastWrite(const std::string& name) const
{
    // Searches from the newest entry, because repeated writes are all kept: after TargetFrameRate
    // 30 and then 60, "60" is met first.
    for (auto it = m_Writes.rbegin(); it != m_Writes.rend(); ++it)
    {
        if (it->Name == name)
        {
            return it->Value;
        }
    }
    // A value recorded as empty text looks the same to the caller as no write at all.
    return {};
}

void Device::Record(std::string name, std::string value)
{
    m_Writes.push_back(RecordedWrite{std::move(name), std::move(value)});
}

void Device::RecordOpenedUrl(std::string url)
{
    m_OpenedUrls.push_back(std::move(url));
}

std::string Application::PersistentDataPath()
{
    return CurrentProfile().PersistentDataPath;
}

std::string Application::StreamingAssetsPath()
{
    return CurrentProfile().StreamingAssetsPath;
}

NetworkReachability Application::Reachability()
{
    return CurrentProfile().Reachability;
}

int Application::TargetFrameRate()
{
    return CurrentProfile().TargetFrameRate;
}

void Application::SetTargetFrameRate(int frameRate)
{
    CurrentProfile().TargetFrameRate = frameRate;
    CurrentDevice().Record("TargetFrameRate", std::to_string(frameRate));
}

bool Application::RunInBackground()
{
    return CurrentProfile().RunInBackground;
}

void Application::SetRunInBackground(bool run)
{
    CurrentProfile().RunInBackground = run;
    // Recorded as the words "true" or "false", not 1 or 0, so a lookup with LastWrite has to
    // compare against those words.
    CurrentDevice().Record("RunInBackground", run ? "true" : "false");
}

void Application::Quit()
{
    World::Current().RequestQuit();
}

bool Application::IsQuitRequested()
{
    return World::Current().IsQuitRequested();
}

void Application::OpenUrl(std::string url)
{
    CurrentDevice().RecordOpenedUrl(std::move(url));
}

int Screen::Width()
{
    return CurrentProfile().ScreenWidth;
}

int Screen::Height()
{
    return CurrentProfile().ScreenHeight;
}

float Screen::Dpi()
{
    return CurrentProfile().Dpi;
}

float Screen::Brightness()
{
    return CurrentProfile().Brightness;
}

void Screen::SetBrightness(float brightness)
{
    CurrentProfile().Brightness = brightness;
    // fmt writes the shortest text that reads back as the same float: 0.5 is recorded as "0.5",
    // where std::to_string would give "0.500000".
    CurrentDevice().Record("Brightness", fmt::format("{}", brightness));
}

int Screen::SleepTimeout()
{
    return CurrentProfile().SleepTimeout;
}

void Screen::SetSleepTimeout(int timeout)
{
    CurrentProfile().SleepTimeout = timeout;
    CurrentDevice().Record("SleepTimeout", std::to_string(timeout));
}
} // namespace Stage
