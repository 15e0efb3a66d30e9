#pragma once

#include <string>

namespace Stage::Testing
{
// A fresh folder under the system's temporary directory, removed with everything in it on destruction.
class TempFolder
{
public:
    explicit TempFolder(const std::string& prefix = "client-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_Path; }
    // Path() + "/" + relative.
    std::string operator/(const std::string& relative) const { return m_Path + "/" + relative; }

    // Writes a file under the folder, creating its parent folders.
    void Write(const std::string& relative, const std::string& content) const;
    bool Exists(const std::string& relative) const;
    // The file's content, or "" when it does not exist.
    std::string Read(const std::string& relative) const;

private:
    std::string m_Path;
};
} // namespace Stage::Testing
