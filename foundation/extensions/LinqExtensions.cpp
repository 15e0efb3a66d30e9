/*
 * Holds the random generator and the throwing checks that the header's templates call. Seed
 * restarts the one stored generator, so Random, RandomRange and Shuffle all continue from the new
 * seed.
 */
#include "foundation/extensions/LinqExtensions.h"

#include "foundation/runtime/ClientState.h"

#include <chrono>

namespace Brannock::Engine::Utilities::Extensions
{
namespace
{
struct LinqRandom
{
    std::mt19937 Generator{static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
};
} // namespace

void LinqExtensions::Seed(std::uint32_t seed)
{
    Generator().seed(seed);
}

std::mt19937& LinqExtensions::Generator()
{
    return ClientState::Store<LinqRandom>().Generator;
}

void LinqExtensions::CheckCount(int count, int sequenceLength)
{
    // Both ends are allowed: 0 selects nothing and a count equal to the length selects everything.
    if (count < 0 || count > sequenceLength)
    {
        throw std::out_of_range("count must be between 0 and sequenceLength (count: " + std::to_string(count) + ")");
    }
}

void LinqExtensions::ThrowIndexOutOfRange(int index, const char* name)
{
    throw std::out_of_range(std::string(name) + " is out of range (" + std::to_string(index) + ")");
}
} // namespace Brannock::Engine::Utilities::Extensions
