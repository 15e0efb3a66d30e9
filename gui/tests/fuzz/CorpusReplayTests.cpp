/*
 * Runs both GUI fuzz entries as ordinary tests through the shared CorpusReplay suite; only the
 * layout target adds seeds made in code, through MadeSeeds.
 */
#include "gui/tests/fuzz/FuzzEntries.h"
#include "testsupport/stage/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::LuaSystem::GUI::Fuzz;
using Stage::Testing::Fuzz::CorpusReplay;
using Stage::Testing::Fuzz::Target;

INSTANTIATE_TEST_SUITE_P(Gui, CorpusReplay,
                         ::testing::Values(Target{"layout", &Fuzz::Layout, &Fuzz::MadeSeeds},
                                           Target{"layout_values", &Fuzz::LayoutValueForms}),
                         &Stage::Testing::Fuzz::TargetName);

} // namespace
