/*
 * Replays each fuzz target as a parameterised gtest case and tests the archive mutator separately.
 * The mutator test takes each made seed through twelve fixed mutation steps, gives every result to
 * the unpack entry, and counts how many results still open as archives. Nothing here is random:
 * the step number gives the mutator's seed and a fixed byte flip replaces libFuzzer's mutation.
 */
#include "foundation/tests/fuzz/FuzzEntries.h"
#include "testsupport/stage/CorpusReplay.h"

#include <zip.h>

#include <vector>

namespace
{

namespace Fuzz = Brannock::Engine::Utilities::Fuzz;
using Stage::Testing::Fuzz::CorpusReplay;
using Stage::Testing::Fuzz::Target;

INSTANTIATE_TEST_SUITE_P(Foundation, CorpusReplay,
                         ::testing::Values(Target{"zip_entry_names", &Fuzz::ZipEntryNames},
                                           Target{"zip_unpack", &Fuzz::ZipUnpack, &Fuzz::MadeSeeds},
                                           Target{"http_headers", &Fuzz::HttpHeaders},
                                           Target{"attributes_xml", &Fuzz::AttributeDefinitions},
                                           Target{"algebraic_expression", &Fuzz::AlgebraicExpression}),
                         &Stage::Testing::Fuzz::TargetName);

// A stand-in for libFuzzer's byte mutation: flips one byte.
std::size_t FlipOneByte(std::uint8_t* data, std::size_t size, std::size_t /*maxSize*/)
{
    if (size > 0)
    {
        // The index is always below size and the XOR mask is not zero, so exactly one byte
        // changes: for size 10 it is 73 % 10 = 3.
        data[(size * 7 + 3) % size] ^= 0x5A;
    }
    return size;
}

bool OpensAsArchive(const std::vector<std::uint8_t>& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_error_fini(&error);
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr);
    if (archive == nullptr)
    {
        // libzip takes over the source only when the open succeeds, so a failed open leaves it to
        // be freed here.
        zip_source_free(source);
        return false;
    }
    zip_discard(archive);
    return true;
}

// The unpacker's mutation keeps nearly every archive an archive (now and then it mutates the bytes as they
// stand), stays within the length it is given, and what it makes unpacks or is refused cleanly.
TEST(ZipMutator, KeepsArchivesWhole)
{
    constexpr std::size_t MaxSize = 65536;
    int mutated = 0;
    int whole = 0;
    for (const auto& seed : Fuzz::MadeSeeds("zip_unpack"))
    {
        for (unsigned step = 0; step < 12; ++step)
        {
            std::vector<std::uint8_t> bytes = seed.Bytes;
            // MutateZip writes in place, so the buffer has the full capacity while the length
            // passed is still the seed's.
            bytes.resize(MaxSize);
            bytes.resize(Fuzz::MutateZip(bytes.data(), seed.Bytes.size(), MaxSize, step * 7919 + 1, &FlipOneByte));
            ASSERT_LE(bytes.size(), MaxSize);
            ++mutated;
            whole += OpensAsArchive(bytes) ? 1 : 0;
            EXPECT_EQ(Fuzz::ZipUnpack(bytes.data(), bytes.size()), 0) << seed.Name << " step " << step;
        }
    }
    // Integer form of a 70 percent floor: with 228 mutations, at least 160 must open.
    EXPECT_GE(whole * 10, mutated * 7) << whole << " of " << mutated << " mutations are archives";
}

} // namespace
