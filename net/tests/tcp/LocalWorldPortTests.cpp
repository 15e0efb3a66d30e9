/*
 * Checks how the local world turns text into port numbers and what its start error says when a
 * server cannot listen.
 */
#include "tools/localworld/LocalPorts.h"
#include "tools/localworld/LocalWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

TEST(LocalWorldPorts, OnlyPortNumbersAreTaken)
{
    EXPECT_EQ(LocalWorld::ParsePort("7401"), 7401);
    EXPECT_EQ(LocalWorld::ParsePort("0"), 0);
    EXPECT_EQ(LocalWorld::ParsePort("65535"), 65535);
    // 4294971760 is 2^32 + 4464, so it would pass as port 4464 if the value wrapped at 32 bits.
    for (const char* bad : {"65536", "70000", "-1", "", "74o1", "7401 ", "4294971760"})
    {
        EXPECT_FALSE(LocalWorld::ParsePort(bad).has_value()) << bad;
    }
}

TEST(LocalWorldPorts, AFailedStartSaysWhichServerWhichPortAndWhy)
{
    LocalWorld::World first;
    ASSERT_TRUE(first.Start());
    LocalWorld::World second;
    // Only the game port is already taken; the other two ask for 0, so the error must name the
    // game server.
    EXPECT_FALSE(second.Start({0, first.Game.Port(), 0}));
    EXPECT_EQ(second.StartError(), "game server: cannot listen on 127.0.0.1:" + std::to_string(first.Game.Port()) +
                                       ": Address already in use");
    second.Stop();

    LocalWorld::World third;
    EXPECT_FALSE(third.Start({70000, 0, 0})) << "no truncation to a 16-bit port";
    EXPECT_EQ(third.StartError(), "account service: port 70000 is out of range (0 to 65535)");
    third.Stop();
    first.Stop();
}

} // namespace
