#pragma once

#include "stage/app/DeviceProfile.h"

#include <string>

namespace Stage
{
// The device facts of the desktop executable: the host's name and system, the mouse form, the given
// folders and screen, and a unique id generated once and kept in "device-id.txt" under the persistent
// data path (created when missing), so it stays the same from run to run.
DeviceProfile HostDeviceProfile(const std::string& persistentDataPath, const std::string& streamingAssetsPath,
                                int screenWidth = 1280, int screenHeight = 720, float dpi = 96.0f);

// The id kept under the folder; a fresh 32-digit lower-case hex id is written when there is none (or
// the stored one is malformed). Empty when the folder cannot be written.
std::string LoadOrCreateDeviceId(const std::string& persistentDataPath);
} // namespace Stage
