#pragma once

#include <filesystem>
#include <string>

namespace Stage::Testing
{
// A fresh folder under the system's temporary directory, removed with everything in it on destruction.
class TempFolder
{
public:
    explicit TempFolder(const std::string& prefix = "stage-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::string String() const { return m_Path.string(); }

private:
    std::filesystem::path m_Path;
};
} // namespace Stage::Testing
