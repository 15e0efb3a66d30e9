/*
 * Draws numbers from one Mersenne Twister kept in ClientState and random text from OpenSSL's
 * generator. Both number draws and Seed take the lock of the shared state before touching the
 * engine, because a draw changes its state. The text path uses neither the engine nor the lock, so
 * Seed has no effect on it.
 */
#include "foundation/runtime/RandomUtils.h"

#include "foundation/runtime/ClientState.h"

#include <fmt/format.h>
#include <openssl/rand.h>

#include <chrono>
#include <mutex>
#include <random>
#include <vector>

namespace Brannock::Engine::Utilities
{
namespace
{

std::uint64_t ClockSeed()
{
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

struct SharedRandom
{
    std::mutex Lock;
    std::mt19937_64 Engine{ClockSeed()};

    // A seed set by Seed() does not outlive the session.
    void Reset()
    {
        std::scoped_lock lock(Lock);
        Engine.seed(ClockSeed());
    }
};

// Drawn from any thread.
SharedRandom& Shared()
{
    return ClientState::Shared<SharedRandom>();
}

} // namespace

int RandomUtils::GetRandomNumber(int min, int max)
{
    // Computed in 64 bits, so max = INT32_MAX (and the full int range) does not overflow.
    const std::int64_t upper = static_cast<std::int64_t>(max) + 1;
    // With min = 5, max = 3 gives upper = 4 and throws, max = 4 gives upper = 5 and returns 5
    // without a draw, and max = 6 draws 5 or 6.
    if (upper < min)
    {
        throw std::out_of_range(fmt::format("Random range: max + 1 ({}) is below min ({})", upper, min));
    }
    if (upper == min)
    {
        return min;
    }
    // This distribution includes both ends, so upper - 1 makes max itself reachable.
    std::uniform_int_distribution<std::int64_t> distribution(min, upper - 1);
    auto& shared = Shared();
    std::scoped_lock lock(shared.Lock);
    return static_cast<int>(distribution(shared.Engine));
}

float RandomUtils::GetRandomNumber(float min, float max)
{
    std::uniform_real_distribution<double> distribution(0.0, 1.0);
    auto& shared = Shared();
    std::scoped_lock lock(shared.Lock);
    const double u = distribution(shared.Engine);
    // The difference is taken in double, since max - min can overflow a float when the two lie far
    // apart.
    return static_cast<float>(min + u * (static_cast<double>(max) - min));
}

std::string RandomUtils::GenerateRandomString(int length)
{
    constexpr unsigned AlphabetSize = 36;
    // Bytes at or above the largest multiple of 36 are dropped, so every character is equally likely.
    constexpr unsigned Accept = 256 / AlphabetSize * AlphabetSize;
    std::string text;
    if (length <= 0)
    {
        return text;
    }
    text.reserve(static_cast<std::size_t>(length));
    // The 16 spare bytes make up for dropped ones, so one pass is usually enough; the loop draws
    // again when it is not.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(length) + 16);
    while (text.size() < static_cast<std::size_t>(length))
    {
        if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        {
            throw std::runtime_error("The secure random generator failed");
        }
        for (unsigned char b : bytes)
        {
            // 256 / 36 is 7, so Accept is 252. Keeping 252 to 255 would favour the first four
            // characters, as 252 % 36 is 0 and 255 % 36 is 3.
            if (b < Accept && text.size() < static_cast<std::size_t>(length))
            {
                text += Alphabet[b % AlphabetSize];
            }
        }
    }
    return text;
}

void RandomUtils::Seed(std::uint32_t seed)
{
    auto& shared = Shared();
    std::scoped_lock lock(shared.Lock);
    shared.Engine.seed(seed);
}

} // namespace Brannock::Engine::Utilities
