// The libFuzzer entry of one fuzz target; CLIENT_FUZZ_ENTRY names the entry function it drives. Without it
// (in the corpus replay test) this file is empty.
#ifdef CLIENT_FUZZ_ENTRY
#include "events/tests/fuzz/FuzzEntries.h"

CLIENT_FUZZ_MAIN(Brannock::Game::Network::Fuzz::CLIENT_FUZZ_ENTRY, Brannock::Game::Network::Fuzz::MadeSeeds,
                 CLIENT_FUZZ_NAME)
#endif
