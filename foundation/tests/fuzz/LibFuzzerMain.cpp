// The libFuzzer entry of one fuzz target; CLIENT_FUZZ_ENTRY names the entry function it drives, and
// CLIENT_FUZZ_MUTATOR, when set, its structure-aware mutation. Without them (in the corpus replay test) this
// file is empty.
#ifdef CLIENT_FUZZ_ENTRY
#include "foundation/tests/fuzz/FuzzEntries.h"

CLIENT_FUZZ_MAIN(Brannock::Engine::Utilities::Fuzz::CLIENT_FUZZ_ENTRY, Brannock::Engine::Utilities::Fuzz::MadeSeeds,
                 CLIENT_FUZZ_NAME)

#ifdef CLIENT_FUZZ_MUTATOR
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed)
{
    return Brannock::Engine::Utilities::Fuzz::CLIENT_FUZZ_MUTATOR(data, size, maxSize, seed, &LLVMFuzzerMutate);
}
#endif
#endif
