#include "script/tests/fuzz/FuzzEntries.h"
#include "testsupport/fuzz/CorpusReplay.h"

namespace
{

namespace Fuzz = Brannock::LuaSystem::Fuzz;
using Stage::Testing::Fuzz::ReplayCorpus;

TEST(FuzzCorpus, FromLuaString)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "from_lua_string", &Fuzz::FromLuaString);
}

TEST(FuzzCorpus, LuaJson)
{
    ReplayCorpus(CLIENT_TEST_SOURCE_DIR, "lua_json", &Fuzz::LuaJson);
}

} // namespace
