#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace Brannock::Engine::Utilities
{

// The client's shared random generator. The number draws take its lock, so any thread may call
// them. Random strings come from the system's secure generator: they serve as keys.
class RandomUtils
{
public:
    static constexpr const char* Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // Uniform in [min, max], both included. Throws std::out_of_range when max + 1 < min; with
    // max + 1 == min the answer is min.
    static int GetRandomNumber(int min, int max);
    // min + u * (max - min) for a uniform u in [0, 1).
    static float GetRandomNumber(float min, float max);
    // length characters drawn uniformly from Alphabet by the secure generator; "" for length <= 0.
    static std::string GenerateRandomString(int length);
    // One of the given values (an enumeration's declared values, in order) at a uniform index.
    template <typename T> static T GetRandomEnum(std::span<const T> values)
    {
        if (values.empty())
        {
            throw std::invalid_argument("No values to choose from");
        }
        return values[static_cast<std::size_t>(GetRandomNumber(0, static_cast<int>(values.size()) - 1))];
    }

    // Restarts the shared generator from a seed, for repeatable runs.
    static void Seed(std::uint32_t seed);
};

} // namespace Brannock::Engine::Utilities
