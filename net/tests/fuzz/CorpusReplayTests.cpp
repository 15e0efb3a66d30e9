#include "net/tests/fuzz/FuzzEntries.h"
#include "testsupport/fuzz/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::Engine::Network::Fuzz;
using Stage::Testing::Fuzz::ReplayCorpus;

TEST(FuzzCorpus, FrameCutter)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "frame_cutter", &Fuzz::FrameCutter);
}

TEST(FuzzCorpus, BytesToObject)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "bytes_to_object", &Fuzz::BytesToObject);
}

TEST(FuzzCorpus, SavedAccount)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "account_xml", &Fuzz::SavedAccount);
}

TEST(FuzzCorpus, SdkRecords)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "sdk_records", &Fuzz::SdkRecords, &Fuzz::MadeSeeds);
}

} // namespace
