#pragma once

#include "stage/app/DeviceProfile.h"

#include <string>
#include <vector>

namespace Stage
{
// A write the client made to the device (brightness, frame rate, sleep time-out...), kept for tests.
struct RecordedWrite
{
    std::string Name;
    std::string Value;
};

// Device facts. The static functions read the current World's profile; the World's instance holds the
// profile (`Profile()`, set by tests or the executable) and the record of writes.
class Device
{
public:
    static Stage::PointerForm PointerForm();
    static std::string OsFamily();
    static std::string Model();
    static std::string Name();
    static std::string OperatingSystem();
    static std::string UniqueId();
    // 0..1, -1 when unknown.
    static float BatteryLevel();

    explicit Device(DeviceProfile profile = {}) : m_Profile(std::move(profile)) {}

    DeviceProfile& Profile() { return m_Profile; }
    const DeviceProfile& Profile() const { return m_Profile; }
    const std::vector<RecordedWrite>& Writes() const { return m_Writes; }
    const std::vector<std::string>& OpenedUrls() const { return m_OpenedUrls; }
    // The last value written under `name`, or "" when none was.
    std::string LastWrite(const std::string& name) const;

    void Record(std::string name, std::string value);
    void RecordOpenedUrl(std::string url);

private:
    DeviceProfile m_Profile;
    std::vector<RecordedWrite> m_Writes;
    std::vector<std::string> m_OpenedUrls;
};
} // namespace Stage
