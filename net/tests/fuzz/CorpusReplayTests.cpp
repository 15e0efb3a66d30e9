/*
 * Registers four fuzz entry points with the shared replay suite, so that their inputs run as
 * ordinary tests.
 */
#include "net/tests/fuzz/FuzzEntries.h"
#include "testsupport/stage/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::Engine::Network::Fuzz;
using Stage::Testing::Fuzz::CorpusReplay;
using Stage::Testing::Fuzz::Target;

// MadeSeeds compares its argument with these spellings and returns no seeds for one it does not
// know, so a target must be renamed in both places.
INSTANTIATE_TEST_SUITE_P(Net, CorpusReplay,
                         ::testing::Values(Target{"frame_cutter", &Fuzz::FrameCutter, &Fuzz::MadeSeeds},
                                           Target{"bytes_to_object", &Fuzz::BytesToObject, &Fuzz::MadeSeeds},
                                           Target{"account_xml", &Fuzz::SavedAccount},
                                           Target{"sdk_records", &Fuzz::SdkRecords, &Fuzz::MadeSeeds}),
                         &Stage::Testing::Fuzz::TargetName);

} // namespace
