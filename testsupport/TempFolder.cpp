/*
 * Gives a test a directory of its own under the system's temporary folder, created on construction
 * and removed with its contents on destruction. Write, Exists and Read take paths relative to it.
 * Only failing to create the directory is thrown from here as an error of its own.
 */
#include "testsupport/TempFolder.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace TestSupport
{

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    static std::atomic<int> s_Counter{0};
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        // The process id separates test processes and the counter separates folders within one:
        // process 42 starts with "client-test-42-0".
        fs::path candidate = base / ("client-test-" + std::to_string(::getpid()) + "-" + std::to_string(s_Counter++));
        std::error_code error;
        // False also when the directory already exists, so a leftover is never adopted; the next
        // number is tried.
        if (fs::create_directory(candidate, error))
        {
            m_Path = candidate.string();
            return;
        }
    }
    throw std::runtime_error("Cannot create a temporary folder");
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // The `error_code` overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(m_Path, error);
}

void TempFolder::Write(const std::string& relative, const std::string& content) const
{
    const fs::path path = fs::path(m_Path) / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

bool TempFolder::Exists(const std::string& relative) const
{
    std::error_code error;
    return fs::exists(fs::path(m_Path) / relative, error);
}

std::string TempFolder::Read(const std::string& relative) const
{
    std::ifstream in(fs::path(m_Path) / relative, std::ios::binary);
    if (!in)
    {
        // A file that cannot be opened reads the same as an empty one; Exists tells them apart.
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace TestSupport
