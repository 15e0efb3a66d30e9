// The libFuzzer entry of one fuzz target; CLIENT_FUZZ_ENTRY names the entry function it drives. Without it
// (in the corpus replay test) this file is empty.
#ifdef CLIENT_FUZZ_ENTRY
#include "stage/tests/fuzz/FuzzEntries.h"

CLIENT_FUZZ_MAIN(Stage::Fuzz::CLIENT_FUZZ_ENTRY, Stage::Fuzz::MadeSeeds, CLIENT_FUZZ_NAME)
#endif
