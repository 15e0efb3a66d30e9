#pragma once

// The whole client over the sample content against the local world, driven through its screens by the
// recording player with every box answered OK: the road from the login screen into the map, and the
// leader's Slash on a wolf.

#include "app/tests/ClientFixture.h"
#include "world/objects/ObjectManager.h"
#include "world/scene/GScene.h"

#include <string>
#include <vector>

namespace Brannock::App::Testing
{
class RoadFixture : public ClientFixture
{
protected:
    void SetUp() override
    {
        ClientFixture::SetUp();
        m_Account = m_Local.State.AddAccount("tester", "tester123", 1);
    }

    void ToLogin()
    {
        Start(std::string(RecordingPlayer) + "\nanswer = 'ok'\n");
        ASSERT_TRUE(Opened("Login"));
    }
    // The screen is open and its script initialised (Forget it before the step that opens it again).
    bool Opened(const std::string& screen)
    {
        return Settle([&] { return Flow().ScreenID(screen) >= 0 && Lua("type(screens." + screen + ")") == "table"; });
    }
    void Forget(const std::string& screen) { Lua("(function() screens." + screen + " = nil end)()"); }
    // Logs in with the saved account (or the account's name and password) and the save flag; the login
    // screen is forgotten, so Opened("Login") waits for the next one.
    void LogIn()
    {
        Forget("PlayNow");
        Lua("screens.Login.onLogin(screens.Login.username or 'tester', screens.Login.password or 'tester123', true)");
        Forget("Login");
        ASSERT_TRUE(Opened("PlayNow"));
    }
    void ToRoles()
    {
        Forget("SelectRole");
        Lua("screens.PlayNow.onPlay()");
        ASSERT_TRUE(Opened("SelectRole"));
    }
    void Enter() { Lua("screens.SelectRole.onEnter(" + std::to_string(m_Account.Roles.at(0).RoleID) + ")"); }
    static bool InTheMap()
    {
        const auto scene = Game::Objects::GScene::Current();
        return scene != nullptr && scene->IsReady() && scene->Leader != nullptr &&
               Game::Logic::ObjectManager::FindSprite(LocalWorld::LocalGameServer::FirstMonsterID) != nullptr;
    }
    void EnterTheMap()
    {
        Enter();
        ASSERT_TRUE(Settle(InTheMap));
    }
    // Slash on the first wolf when the leader may (the combat rules chase it into reach first), at most
    // once a second, as a player would (the cooldown starts with the server's answer), until the predicate
    // holds.
    bool FightTheFirstWolfUntil(const std::function<bool()>& predicate)
    {
        const std::string wolf = std::to_string(LocalWorld::LocalGameServer::FirstMonsterID);
        const std::string slash = std::to_string(LocalWorld::LocalGameServer::SlashSkillID);
        const std::string step = "(function() slashWait = (slashWait or 0) - 1 Game.SelectTarget(" + wolf +
                                 ") if slashWait <= 0 and Game.CurrentChaseTargetID ~= " + wolf +
                                 " and not Game.IsMoving() and Game.IsLastActionOver() and Game.CanUseSkill() and "
                                 "not Game.IsSkillCooldown(" +
                                 slash + ") then slashWait = 60 Game.UseSkill(" + slash + ") end end)()";
        return Settle(
            [&]
            {
                Lua(step);
                return predicate();
            },
            100000);
    }

    // What the player saw, as the recording player keeps it.
    int Seen() { return std::stoi(Lua("#seen")); }
    std::string SeenAt(int index) { return Lua("seen[" + std::to_string(index) + "]"); }
    std::string AllSeen() { return Lua("table.concat(seen, ' / ')"); }
    // The messages of the boxes seen after the given count of entries.
    std::vector<std::string> BoxesSince(int from)
    {
        std::vector<std::string> boxes;
        for (int i = from + 1, count = Seen(); i <= count; ++i)
        {
            const std::string entry = SeenAt(i);
            const auto bar = entry.find('|');
            if (entry.rfind("Box(", 0) == 0 && bar != std::string::npos)
            {
                boxes.push_back(entry.substr(bar + 1, entry.size() - bar - 2));
            }
        }
        return boxes;
    }

    LocalWorld::Account m_Account;
};
} // namespace Brannock::App::Testing
