// The libFuzzer entry of one fuzz target; CLIENT_FUZZ_ENTRY names the entry function it drives. Without it
// (in the corpus replay test) this file is empty.
#ifdef CLIENT_FUZZ_ENTRY
#include "script/tests/fuzz/FuzzEntries.h"

CLIENT_FUZZ_MAIN(Brannock::LuaSystem::Fuzz::CLIENT_FUZZ_ENTRY, Brannock::LuaSystem::Fuzz::MadeSeeds, CLIENT_FUZZ_NAME)
#endif
