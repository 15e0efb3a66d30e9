#pragma once

// The corpus replay of a subsystem's fuzz targets under any compiler: each entry runs on the files of its
// seed corpus and on its seeds made in code, and must come back normally. Included by one test file of
// each subsystem (it defines the replay test).

#include "testsupport/stage/FuzzSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace Stage::Testing::Fuzz
{

using MadeSeeds = Seeds (*)(std::string_view target);

// `sourceDir` is the subsystem's source folder (CLIENT_TEST_SOURCE_DIR); the corpus is fuzz/corpus/<target>,
// `made` gives the seeds made in code.
inline void ReplayCorpus(const std::filesystem::path& sourceDir, const std::string& target, Entry entry,
                         MadeSeeds made = nullptr)
{
    namespace fs = std::filesystem;
    const fs::path dir = sourceDir / "fuzz" / "corpus" / target;
    std::size_t count = 0;
    if (fs::is_directory(dir))
    {
        for (const auto& file : fs::directory_iterator(dir))
        {
            std::ifstream in(file.path(), std::ios::binary);
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
            EXPECT_EQ(entry(bytes.data(), bytes.size()), 0) << file.path();
            ++count;
        }
    }
    for (const Seed& seed : made != nullptr ? made(target) : Seeds{})
    {
        EXPECT_EQ(entry(seed.Bytes.data(), seed.Bytes.size()), 0) << target << " seed " << seed.Name;
        ++count;
    }
    EXPECT_GT(count, 0U) << "no seed for " << target << " (" << dir << ")";
}

// One replay test per target of a subsystem: its CorpusReplayTests.cpp instantiates CorpusReplay with its
// targets, named by TargetName.
struct Target
{
    const char* Name;
    Entry Run;
    MadeSeeds Made = nullptr;
};

class CorpusReplay : public ::testing::TestWithParam<Target>
{
};

TEST_P(CorpusReplay, RunsEverySeed)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, GetParam().Name, GetParam().Run, GetParam().Made);
}

inline void PrintTo(const Target& target, std::ostream* out)
{
    *out << target.Name;
}

inline std::string TargetName(const ::testing::TestParamInfo<Target>& target)
{
    return target.param.Name;
}

} // namespace Stage::Testing::Fuzz
