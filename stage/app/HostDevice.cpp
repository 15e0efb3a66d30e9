/*
 * Builds a desktop device profile from uname and the caller's paths and screen values, and keeps a
 * 32-digit hex id in a file. Building a profile can write to disk, since it creates the id when no
 * valid one is stored.
 */
#include "stage/app/HostDevice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <sys/utsname.h>
#include <system_error>

namespace Stage
{
namespace
{
constexpr const char* DeviceIdFile = "device-id.txt";

bool IsDeviceId(const std::string& text)
{
    // The cast matters because isxdigit is undefined for negative char values.
    return text.size() == 32 &&
           std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
} // namespace

std::string LoadOrCreateDeviceId(const std::string& persistentDataPath)
{
    const std::filesystem::path file = std::filesystem::path(persistentDataPath) / DeviceIdFile;
    {
        // The inner scope closes this reader before the same file is opened for writing below.
        std::ifstream in(file);
        std::string stored;
        // Only the first line counts. A line ending in a carriage return has 33 characters, so it
        // fails the check and the id is replaced.
        if (in && std::getline(in, stored) && IsDeviceId(stored))
        {
            return Lower(stored);
        }
    }
    std::random_device device;
    std::string id;
    static constexpr char Digits[] = "0123456789abcdef";
    for (int i = 0; i < 32; ++i)
    {
        // A draw of 26 gives 26 % 16 = 10, the digit 'a'.
        id += Digits[device() % 16];
    }
    std::error_code error;
    // The error is not examined here: a folder that could not be made shows up as a failed stream
    // below.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::trunc);
    out << id << '\n';
    // Closing flushes the buffer, so a failed write is visible in the stream state before the id
    // is returned.
    out.close();
    return out ? id : std::string();
}

DeviceProfile HostDeviceProfile(const std::string& persistentDataPath, const std::string& streamingAssetsPath,
                                int screenWidth, int screenHeight, float dpi)
{
    DeviceProfile profile;
    profile.PersistentDataPath = persistentDataPath;
    profile.StreamingAssetsPath = streamingAssetsPath;
    profile.Pointer = PointerForm::Mouse;
    utsname host{};
    if (uname(&host) == 0)
    {
        profile.OsFamily = Lower(host.sysname);
        profile.Name = host.nodename;
        profile.Model = std::string(host.machine) + " desktop";
        profile.OperatingSystem = std::string(host.sysname) + " " + host.release;
    }
    else
    {
        // Name and OperatingSystem keep their DeviceProfile defaults in this branch.
        profile.OsFamily = "linux";
        profile.Model = "desktop";
    }
    // Replaces the default id even when the result is empty.
    profile.UniqueId = LoadOrCreateDeviceId(persistentDataPath);
    profile.ScreenWidth = screenWidth;
    profile.ScreenHeight = screenHeight;
    profile.Dpi = dpi;
    profile.Brightness = 1.0f;
    return profile;
}
} // namespace Stage
