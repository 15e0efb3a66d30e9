#include "testsupport/stage/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace Stage::Testing
{
namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix)
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr)
    {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    m_Path = buffer.data();
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(m_Path, ignored);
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
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace Stage::Testing
