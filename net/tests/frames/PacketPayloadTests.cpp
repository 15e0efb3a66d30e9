/*
 * Checks that a payload keeps its contents equal to a plain byte vector through copies, moves and
 * reassignment, for each ordered pair of the listed sizes, and that its checked access refuses an
 * index past the end.
 */
#include "net/PacketData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace
{

using Brannock::Engine::Network::PacketPayload;
using Bytes = std::vector<std::uint8_t>;

Bytes Pattern(std::size_t size, std::uint8_t seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
    {
        // The seeds 1 and 7 used below differ by 6 at each index, so a byte left over from earlier
        // contents shows up in the comparison.
        bytes[i] = static_cast<std::uint8_t>(seed + i * 13);
    }
    return bytes;
}

// Copies, moves and reassignments keep the bytes at every size, and a moved-from payload is empty and
// reusable.
TEST(PacketPayloadTest, KeepsBytesAcrossCopiesMovesAndReassignments)
{
    // Every small-copy range and its edges, the inline limit and a heap payload.
    const std::size_t sizes[] = {
        0, 1, 7, 8, 15, 16, 31, 32, 64, 65, PacketPayload::InlineCapacity, PacketPayload::InlineCapacity + 1, 5000};
    for (const std::size_t size : sizes)
    {
        for (const std::size_t other : sizes)
        {
            SCOPED_TRACE(testing::Message() << size << " then " << other);
            const Bytes bytes = Pattern(size, 1);
            PacketPayload payload(bytes.begin(), bytes.end());
            EXPECT_EQ(payload, bytes);

            PacketPayload copy = payload;
            PacketPayload moved = std::move(payload);
            EXPECT_EQ(copy, bytes);
            EXPECT_EQ(moved, bytes);
            EXPECT_TRUE(payload.empty());

            const Bytes next = Pattern(other, 7);
            payload.assign(next.begin(), next.end());
            EXPECT_EQ(payload, next);
            // The target still holds the first size, so the pairs cover shrinking from heap to
            // inline storage as well as growing the other way.
            moved = payload;
            EXPECT_EQ(moved, next);
            copy = std::move(moved);
            EXPECT_EQ(copy, next);
            EXPECT_TRUE(moved.empty());
            // Emptying moved must leave payload whole, which fails if the copy above shared its
            // storage.
            EXPECT_EQ(payload, next);
        }
    }
}

TEST(PacketPayloadTest, AtRefusesAnIndexPastTheEnd)
{
    const PacketPayload payload{4, 5};
    EXPECT_EQ(payload.at(1), 5);
    EXPECT_THROW((void)payload.at(2), std::out_of_range);
}

} // namespace
