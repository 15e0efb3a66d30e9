/*
 * Extends the leader's scene so that handlers can be tested without the real interface or action
 * code. Each replaced hook appends one line of text to a shared list, and a test compares that
 * list with the calls it expects, in order.
 */
#pragma once

// The leader's scene of the world tests with the server-event frame registered and the event hooks recording
// what they are asked.

#include "data/session/SessionData.h"
#include "events/tests/support/CommandFeed.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace EventsTesting
{
using Brannock::Engine::Logic::SessionData;

class EventsTest : public CommandFeed<WorldTesting::LeaderSceneTest>
{
protected:
    void SetUp() override
    {
        // The base set-up goes first: it builds the world and registers the handlers, and the
        // hooks are then put in place on top.
        CommandFeed::SetUp();
        EventSeams& seams = EventSeams::Get();
        // The hooks capture this fixture, so they are valid only as long as it lives.
        seams.DoJump = [this](Brannock::Game::Objects::GRole& role, std::int32_t id)
        { m_Calls.push_back("jump " + std::to_string(role.RoleID()) + " " + std::to_string(id)); };
        // Sound stands in quotes so that an empty one remains visible, as in action 1001 3 -1 ''
        // once.
        seams.DoCustomAction = [this](Brannock::Game::Objects::GRole& role, std::int32_t id, std::int32_t target,
                                      const std::string& sound, bool loop)
        {
            m_Calls.push_back("action " + std::to_string(role.RoleID()) + " " + std::to_string(id) + " " +
                              std::to_string(target) + " '" + sound + "' " + (loop ? "loop" : "once"));
        };
        seams.DoLeap = [this](Brannock::Game::Objects::GRole& role, float seconds)
        { m_Calls.push_back("leap " + std::to_string(role.RoleID()) + " " + std::to_string(seconds)); };
        seams.DisplayBuff = [this](Brannock::Game::Objects::GSprite& sprite, std::int32_t buff)
        { m_Calls.push_back("buff " + std::to_string(sprite.RoleID()) + " " + std::to_string(buff)); };
        seams.ShowUILoadingMap = [this](std::int32_t map) { m_Calls.push_back("loading " + std::to_string(map)); };
        seams.InstantiatePlayZone = [this] { m_Calls.push_back("play zone"); };
        seams.StopAutoPath = [this] { m_Calls.push_back("stop auto path"); };
        seams.StartAutoPath = [this](std::int32_t map, std::int32_t x, std::int32_t y)
        { m_Calls.push_back("auto path " + std::to_string(map) + " " + std::to_string(x) + " " + std::to_string(y)); };
    }
    // Calls in the order they were made. It starts empty for each test; a test that checks several
    // commands clears it in between.
    std::vector<std::string> m_Calls;
};

} // namespace EventsTesting
