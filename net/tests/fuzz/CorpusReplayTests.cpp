#include "net/tests/fuzz/FuzzEntries.h"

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

void Replay(const char* target, int (*entry)(const std::uint8_t*, std::size_t))
{
    const fs::path dir = CorpusDir(target);
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    bool any = false;
    for (const auto& file : fs::directory_iterator(dir))
    {
        std::ifstream in(file.path(), std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(entry(bytes.data(), bytes.size()), 0) << file.path();
        any = true;
    }
    EXPECT_TRUE(any) << "empty corpus " << dir;
}

TEST(FuzzCorpus, FrameCutter)
{
    Replay("frame_cutter", &Brannock::Engine::Network::Fuzz::FrameCutter);
}

TEST(FuzzCorpus, BytesToObject)
{
    Replay("bytes_to_object", &Brannock::Engine::Network::Fuzz::BytesToObject);
}

} // namespace
