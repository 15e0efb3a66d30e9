// map-grid-pack SOURCE_DIR OUTPUT_DIR
// Stages a map bundle's readable sources for packing: every file is copied, except "NAME.grid.txt",
// which becomes the byte grid "NAME.bytes". A grid text holds one line per cell row y (the first line
// is y = 0) and one character per cell column x: '.' is 0, '#' is 1, '0'-'9' their value; lines
// starting with ';' are comments. The bytes are laid out column after column (offset x * H + y), the
// order in which the client reads a map's grids.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
bool Decode(char c, std::uint8_t& value)
{
    if (c == '.')
    {
        value = 0;
        return true;
    }
    if (c == '#')
    {
        value = 1;
        return true;
    }
    if (c >= '0' && c <= '9')
    {
        value = static_cast<std::uint8_t>(c - '0');
        return true;
    }
    return false;
}

bool PackGrid(const fs::path& source, const fs::path& target)
{
    std::ifstream in(source);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (line.empty() || line.front() == ';')
        {
            continue;
        }
        if (!rows.empty() && line.size() != rows.front().size())
        {
            std::cerr << source << ": row " << rows.size() << " has " << line.size() << " cells instead of "
                      << rows.front().size() << "\n";
            return false;
        }
        rows.push_back(line);
    }
    if (rows.empty())
    {
        std::cerr << source << ": no cells\n";
        return false;
    }
    const std::size_t width = rows.front().size();
    const std::size_t height = rows.size();
    std::vector<char> bytes(width * height);
    for (std::size_t y = 0; y < height; ++y)
    {
        for (std::size_t x = 0; x < width; ++x)
        {
            std::uint8_t value = 0;
            if (!Decode(rows[y][x], value))
            {
                std::cerr << source << ": unknown cell '" << rows[y][x] << "' at (" << x << ", " << y << ")\n";
                return false;
            }
            bytes[x * height + y] = static_cast<char>(value);
        }
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: map-grid-pack SOURCE_DIR OUTPUT_DIR\n";
        return 2;
    }
    const fs::path source = argv[1];
    const fs::path output = argv[2];
    std::error_code error;
    fs::remove_all(output, error);
    fs::create_directories(output);
    const std::string suffix = ".grid.txt";
    for (const auto& entry : fs::recursive_directory_iterator(source))
    {
        if (!entry.is_regular_file())
        {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), source);
        fs::create_directories((output / relative).parent_path());
        const std::string name = relative.filename().string();
        if (name.size() > suffix.size() && name.ends_with(suffix))
        {
            const fs::path target =
                output / relative.parent_path() / (name.substr(0, name.size() - suffix.size()) + ".bytes");
            if (!PackGrid(entry.path(), target))
            {
                return 1;
            }
        }
        else
        {
            fs::copy_file(entry.path(), output / relative, fs::copy_options::overwrite_existing);
        }
    }
    return 0;
}
