// The libFuzzer entry of one fuzz target; CLIENT_FUZZ_ENTRY names the entry function it drives. Without it
// (in the corpus replay test) this file is empty.
#ifdef CLIENT_FUZZ_ENTRY
#include "serialization/tests/fuzz/FuzzEntries.h"
#include "testsupport/stage/FuzzSupport.h"

// Lets the inputs grow to the target's maximum length (CLIENT_FUZZ_MAX_LEN).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    Stage::Testing::Fuzz::DefaultMaxLength(argc, argv, CLIENT_FUZZ_MAX_LEN);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Brannock::Tools::Fuzz::CLIENT_FUZZ_ENTRY(data, size);
}
#endif
