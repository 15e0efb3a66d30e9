/*
 * Keeps two start-up texts in a per-client store and turns byte counts into short readable sizes.
 * The texts are handed out by reference to the stored strings, so a later set or Reset changes
 * what an earlier caller sees. The size path picks a unit first, then rounds, then prints.
 */
#include "data/session/Global.h"

#include "foundation/runtime/ClientState.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Brannock::Engine::Logic
{
namespace
{

struct Texts
{
    std::string DeviceUniqueID;
    std::string RandomAppKey;
};

Texts& T()
{
    return Utilities::ClientState::Store<Texts>();
}

// Math.Round(value, digits) with ties to even.
double RoundHalfEven(double value, std::int32_t digits)
{
    // From 1e16 on, neighbouring doubles are at least 2 apart, so there is no fraction left to
    // round and scaling could only add error.
    if (std::abs(value) >= 1e16)
    {
        return value;
    }
    const double power = std::pow(10.0, digits);
    // Ties go to even under the default floating-point rounding mode: with 0 digits, 2.5 gives 2
    // and 3.5 gives 4.
    return std::nearbyint(value * power) / power;
}

} // namespace

const std::string& Global::DeviceUniqueID()
{
    return T().DeviceUniqueID;
}

void Global::SetDeviceUniqueID(std::string id)
{
    T().DeviceUniqueID = std::move(id);
}

const std::string& Global::RandomAppKey()
{
    return T().RandomAppKey;
}

void Global::SetRandomAppKey(std::string key)
{
    T().RandomAppKey = std::move(key);
}

std::string Global::ToPrettySize(std::int64_t value, std::int32_t decimalPlaces)
{
    struct Unit
    {
        std::int64_t Size;
        const char* Suffix;
    };
    static constexpr Unit Units[] = {{OneTb, "TB"}, {OneGb, "GB"}, {OneMb, "MB"}, {OneKb, "KB"}};

    const std::int32_t digits = std::clamp(decimalPlaces, 0, 15);
    const auto v = static_cast<double>(value);
    // The unit is chosen on the exact value, so that 1024 bytes read 1KB, not 1024B.
    for (const Unit& unit : Units)
    {
        const double scaled = v / static_cast<double>(unit.Size);
        // Zero and negative values never reach 1 and fall through to "B". For 1536 with 2
        // decimals, TB, GB and MB give less than 1, then KB gives 1.5, printed as "1.5KB".
        if (scaled >= 1.0)
        {
            return fmt::format("{:.15g}{}", RoundHalfEven(scaled, digits), unit.Suffix);
        }
    }
    return fmt::format("{:.15g}B", RoundHalfEven(v, digits));
}

} // namespace Brannock::Engine::Logic
