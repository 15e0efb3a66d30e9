/*
 * Hands three fuzz targets to CorpusReplay as test parameters, each pairing a name with its entry
 * function; MadeSeeds serves all three and chooses the seeds by that name.
 */
#include "script/tests/fuzz/FuzzEntries.h"
#include "testsupport/stage/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::LuaSystem::Fuzz;
using Stage::Testing::Fuzz::CorpusReplay;
using Stage::Testing::Fuzz::Target;

INSTANTIATE_TEST_SUITE_P(Script, CorpusReplay,
                         ::testing::Values(Target{"from_lua_string", &Fuzz::FromLuaString, &Fuzz::MadeSeeds},
                                           Target{"lua_json", &Fuzz::LuaJson, &Fuzz::MadeSeeds},
                                           Target{"xml_element", &Fuzz::XmlElement, &Fuzz::MadeSeeds}),
                         &Stage::Testing::Fuzz::TargetName);

} // namespace
