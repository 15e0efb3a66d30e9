#include "foundation/crypto/BKCrypto.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

namespace
{

using Brannock::Engine::Utilities::BKCrypto;
using Fast = BKCrypto::ByteArrayCryptoFast;
constexpr std::size_t N = Fast::TotalEncryptedBytes;
constexpr std::uint8_t D = Fast::RandomSeek;

std::vector<std::uint8_t> RandomBytes(std::size_t length)
{
    std::mt19937 rng(static_cast<std::uint32_t>(length) * 7919u + 1u);
    std::vector<std::uint8_t> bytes(length);
    for (auto& b : bytes)
    {
        b = static_cast<std::uint8_t>(rng());
    }
    return bytes;
}

// What the unscramble must give, worked out per position: for i < N the walk exchanges i with
// L-1-i and lowers both by D. A pair whose both positions are below N is walked twice (exchanged
// back, lowered by 2D); the middle of an odd array exchanges with itself (lowered once).
std::vector<std::uint8_t> ExpectedUnscramble(const std::vector<std::uint8_t>& in)
{
    const std::size_t length = in.size();
    std::vector<std::uint8_t> out = in;
    for (std::size_t p = 0; p < length; ++p)
    {
        const std::size_t q = length - 1 - p;
        const bool pLow = p < N;
        const bool qLow = q < N;
        if (p == q && pLow)
        {
            out[p] = static_cast<std::uint8_t>(in[p] - D);
        }
        else if (pLow && qLow)
        {
            out[p] = static_cast<std::uint8_t>(in[p] - 2 * D);
        }
        else if (pLow || qLow)
        {
            out[p] = static_cast<std::uint8_t>(in[q] - D);
        }
    }
    return out;
}

TEST(ByteArrayCryptoFast, UnscrambleAndScrambleAreInversesForEveryAcceptedLength)
{
    for (std::size_t length : {N, N + 1, N + 2, 2 * N - 2, 2 * N - 1, 2 * N, 2 * N + 1, std::size_t{3'000'001}})
    {
        const auto original = RandomBytes(length);

        auto bytes = original;
        Fast::Decrypt(bytes);
        EXPECT_EQ(bytes, ExpectedUnscramble(original)) << length;
        Fast::Encrypt(bytes);
        EXPECT_EQ(bytes, original) << "unscramble then scramble, length " << length;

        Fast::Encrypt(bytes);
        EXPECT_NE(bytes, original);
        Fast::Decrypt(bytes);
        EXPECT_EQ(bytes, original) << "scramble then unscramble, length " << length;
    }
}

TEST(ByteArrayCryptoFast, RefusesArraysShorterThanTheSwapCount)
{
    for (std::size_t length : {std::size_t{0}, std::size_t{1}, N - 1})
    {
        auto bytes = RandomBytes(length);
        const auto original = bytes;
        EXPECT_THROW(Fast::Decrypt(bytes), std::length_error) << length;
        EXPECT_THROW(Fast::Encrypt(bytes), std::length_error) << length;
        EXPECT_EQ(bytes, original);
    }
}

} // namespace
