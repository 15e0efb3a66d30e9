/*
 * Runs the event frame entry under the CorpusReplay suite, with MadeSeeds as its source of seeds
 * and TargetName giving the test names.
 */
#include "events/tests/fuzz/FuzzEntries.h"
#include "testsupport/stage/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::Game::Network::Fuzz;
using Stage::Testing::Fuzz::CorpusReplay;
using Stage::Testing::Fuzz::Target;

INSTANTIATE_TEST_SUITE_P(Events, CorpusReplay,
                         ::testing::Values(Target{"event_frame", &Fuzz::EventFrame, &Fuzz::MadeSeeds}),
                         &Stage::Testing::Fuzz::TargetName);

} // namespace
