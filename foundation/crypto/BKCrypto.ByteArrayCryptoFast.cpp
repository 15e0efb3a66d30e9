#include "foundation/crypto/BKCrypto.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

namespace Brannock::Engine::Utilities
{
namespace
{

constexpr std::size_t N = BKCrypto::ByteArrayCryptoFast::TotalEncryptedBytes;
constexpr std::uint8_t D = BKCrypto::ByteArrayCryptoFast::RandomSeek;

void RequireLength(std::span<std::uint8_t> bytes)
{
    if (bytes.size() < N)
    {
        throw std::length_error(fmt::format("Scrambled data of {} bytes is shorter than {} bytes", bytes.size(), N));
    }
}

// One step of the walk: exchange positions i and j and shift both moved bytes by delta. When
// i == j the one byte is shifted once.
inline void Step(std::uint8_t* p, std::size_t i, std::size_t j, std::uint8_t delta)
{
    const std::uint8_t t = p[i];
    p[i] = static_cast<std::uint8_t>(p[j] + delta);
    p[j] = static_cast<std::uint8_t>(t + delta);
}

// When the array holds at least 2N bytes the two ends are disjoint and every step is independent,
// so the walk becomes one tight loop over the front and the mirrored back.
inline void DisjointWalk(std::uint8_t* p, std::size_t length, std::uint8_t delta)
{
    std::uint8_t* back = p + length - N;
    for (std::size_t i = 0; i < N; ++i)
    {
        const std::uint8_t front = p[i];
        p[i] = static_cast<std::uint8_t>(back[N - 1 - i] + delta);
        back[N - 1 - i] = static_cast<std::uint8_t>(front + delta);
    }
}

} // namespace

void BKCrypto::ByteArrayCryptoFast::Decrypt(std::span<std::uint8_t> bytes)
{
    RequireLength(bytes);
    const std::size_t length = bytes.size();
    std::uint8_t* p = bytes.data();
    const auto delta = static_cast<std::uint8_t>(-D);
    if (length >= 2 * N)
    {
        DisjointWalk(p, length, delta);
        return;
    }
    for (std::size_t i = 0; i < N; ++i)
    {
        Step(p, i, length - 1 - i, delta);
    }
}

void BKCrypto::ByteArrayCryptoFast::Encrypt(std::span<std::uint8_t> bytes)
{
    RequireLength(bytes);
    const std::size_t length = bytes.size();
    std::uint8_t* p = bytes.data();
    if (length >= 2 * N)
    {
        DisjointWalk(p, length, D);
        return;
    }
    // The ends overlap: undo the unscramble's steps in reverse order, so that scrambling is its
    // exact inverse whatever the overlap.
    for (std::size_t i = N; i-- > 0;)
    {
        Step(p, i, length - 1 - i, D);
    }
}

} // namespace Brannock::Engine::Utilities
