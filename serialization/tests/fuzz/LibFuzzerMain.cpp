// The libFuzzer entry of one fuzz target; CLIENT_FUZZ_ENTRY names the entry function it drives. Without it
// (in the corpus replay test) this file is empty.
#ifdef CLIENT_FUZZ_ENTRY
#include "serialization/tests/fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return Brannock::Tools::Fuzz::CLIENT_FUZZ_ENTRY(data, size);
}
#endif
