#include "serialization/tests/fuzz/FuzzEntries.h"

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

std::vector<std::uint8_t> Load(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Replay(const char* target, int (*entry)(const std::uint8_t*, std::size_t))
{
    const fs::path dir = CorpusDir(target);
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    bool any = false;
    for (const auto& file : fs::directory_iterator(dir))
    {
        const std::vector<std::uint8_t> bytes = Load(file.path());
        EXPECT_EQ(entry(bytes.data(), bytes.size()), 0) << file.path();
        any = true;
    }
    EXPECT_TRUE(any) << "empty corpus " << dir;
}

TEST(FuzzCorpus, BinaryReader)
{
    Replay("binary_reader", &Brannock::Tools::Fuzz::BinaryReader);
}

TEST(FuzzCorpus, XMLReader)
{
    Replay("xml_reader", &Brannock::Tools::Fuzz::XMLReader);
}

// The well-formed seeds read, so the fuzzers start past the first error, and the nesting seeds sit at
// the nesting limit on both sides of it.
TEST(FuzzCorpus, GoodSeedsRead)
{
    for (const char* name : {"record.bin", "empty_node.bin", "one_child.bin"})
    {
        const auto bytes = Load(CorpusDir("binary_reader") / name);
        EXPECT_TRUE(Brannock::Tools::Fuzz::BinaryReads(bytes.data(), bytes.size())) << name;
    }
    for (const char* name : {"full.xml", "minimal.xml", "nested.xml", "nested_198.xml", "nested_199.xml"})
    {
        const auto bytes = Load(CorpusDir("xml_reader") / name);
        EXPECT_TRUE(Brannock::Tools::Fuzz::XMLReads(bytes.data(), bytes.size())) << name;
    }
    // A chain of 199 records is the deepest that reads; its written form holds each record's <At><Where/></At>,
    // two levels below the record, so it nests past the limit and the writer refuses it, while the chain of 198
    // is the deepest that writes (and, through the fuzz entry, reads back). 200 records do not read.
    const auto writes = Load(CorpusDir("xml_reader") / "nested_198.xml");
    EXPECT_TRUE(Brannock::Tools::Fuzz::XMLWrites(writes.data(), writes.size()));
    const auto refused = Load(CorpusDir("xml_reader") / "nested_199.xml");
    EXPECT_FALSE(Brannock::Tools::Fuzz::XMLWrites(refused.data(), refused.size()));
    const auto past = Load(CorpusDir("xml_reader") / "nested_200.xml");
    EXPECT_FALSE(Brannock::Tools::Fuzz::XMLReads(past.data(), past.size()));
}

} // namespace
