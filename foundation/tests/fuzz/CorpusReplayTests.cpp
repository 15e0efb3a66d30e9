#include "foundation/tests/fuzz/FuzzEntries.h"
#include "testsupport/fuzz/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::Engine::Utilities::Fuzz;
using Stage::Testing::Fuzz::ReplayCorpus;

TEST(FuzzCorpus, ZipEntryNames)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "zip_entry_names", &Fuzz::ZipEntryNames);
}

TEST(FuzzCorpus, ZipUnpack)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "zip_unpack", &Fuzz::ZipUnpack, &Fuzz::MadeSeeds);
}

TEST(FuzzCorpus, HttpHeaders)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "http_headers", &Fuzz::HttpHeaders);
}

TEST(FuzzCorpus, AttributeDefinitions)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "attributes_xml", &Fuzz::AttributeDefinitions);
}

TEST(FuzzCorpus, AlgebraicExpression)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "algebraic_expression", &Fuzz::AlgebraicExpression);
}

} // namespace
