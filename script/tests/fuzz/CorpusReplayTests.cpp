#include "script/tests/fuzz/FuzzEntries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// The seed corpus beside the fuzz targets, found from the subsystem's source folder.
fs::path CorpusDir(const char* target)
{
    return fs::path(CLIENT_TEST_SOURCE_DIR) / "fuzz" / "corpus" / target;
}

TEST(FuzzCorpus, FromLuaString)
{
    const fs::path dir = CorpusDir("from_lua_string");
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    bool any = false;
    for (const auto& file : fs::directory_iterator(dir))
    {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(Brannock::LuaSystem::Fuzz::FromLuaString(bytes.data(), bytes.size()), 0) << file.path();
        any = true;
    }
    EXPECT_TRUE(any) << "empty corpus " << dir;
}

} // namespace
