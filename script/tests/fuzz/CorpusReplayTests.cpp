#include "script/tests/fuzz/FuzzEntries.h"
#include "testsupport/stage/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::LuaSystem::Fuzz;
using Stage::Testing::Fuzz::CorpusReplay;
using Stage::Testing::Fuzz::Target;

INSTANTIATE_TEST_SUITE_P(Script, CorpusReplay,
                         ::testing::Values(Target{"from_lua_string", &Fuzz::FromLuaString},
                                           Target{"lua_json", &Fuzz::LuaJson}),
                         &Stage::Testing::Fuzz::TargetName);

} // namespace
