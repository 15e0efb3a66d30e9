#pragma once

// Scripts over a "Game" table holding the item, task, pet, title, appearance and device members, with the
// registries read from the sample Config (some documents replaced by a test's own) and the requests
// recorded as "<command id> <text>".

#include "data/session/SessionData.h"
#include "events/EventSeams.h"
#include "foundation/bundles/AssetBundleUtils.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "script_api/api/game/GameRequests.h"
#include "script_api/records/LuaItemData.h"
#include "script_api/records/ViewRecords.h"
#include "script_api/tests/support/ScriptHostTest.h"
#include "testsupport/stage/BundleBuilder.h"
#include "world/tests/WorldTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace GameMembersTesting
{
using Brannock::Engine::Logic::SessionData;
using Brannock::LuaSystem::LuaSystemManager;
using Brannock::LuaSystem::API::GameTable::GameRequests;
namespace Binding = Brannock::LuaSystem::Binding;

// The sample Config bundle, with the named documents replaced.
inline Brannock::Engine::Utilities::AssetBundlePtr SampleConfig(const std::map<std::string, std::string>& replaced = {})
{
    Stage::Testing::BundleBuilder builder("Config");
    const std::filesystem::path root = std::filesystem::path(CLIENT_TEST_SOURCE_DIR) / "../content/sample/Config";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    {
        if (!entry.is_regular_file())
        {
            continue;
        }
        const std::string path = std::filesystem::relative(entry.path(), root).generic_string();
        if (const auto found = replaced.find(path); found != replaced.end())
        {
            builder.Text(path, found->second);
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        builder.Text(path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    return builder.Load();
}

class GameMembersTest : public ScriptApiTesting::ScriptHostTest
{
protected:
    using AddGroup = std::function<void(Binding::TableBuilder<>&)>;

    // Installs "Game" with the given member groups and starts the scripts.
    void Start(std::vector<AddGroup> groups)
    {
        LuaSystemManager::Shutdown();
        // What the event frame's senders would put on the game connection: "{command} {text}".
        Brannock::Game::Network::EventSeams::Get().CommandSent = [this](std::int32_t cmd, const std::string& text)
        { m_Sent.push_back(std::to_string(cmd) + " " + text); };
        Brannock::LuaSystem::Records::InstallViewRecords();
        LuaSystemManager::AddTypes(&Brannock::LuaSystem::Records::LuaItemData::RegisterClass);
        (void)LuaSystemManager::SetLibrary("Game",
                                           [groups = std::move(groups)](lua_State* L)
                                           {
                                               Binding::TableBuilder table(L, "Game");
                                               for (const auto& add : groups)
                                               {
                                                   add(table);
                                               }
                                               table.SetGlobal();
                                           });
        StartScripts();
    }

    // The values of a sequence expression joined by ' '.
    static std::string Sequence(const std::string& expression)
    {
        return Value("(function(t) if t == nil then return 'nil' end local o = {} for i, v in ipairs(t) do "
                     "o[i] = tostring(v) end return table.concat(o, ' ') end)(" +
                     expression + ")");
    }

    // The words of a text.
    static std::vector<std::string> Words(const std::string& text)
    {
        std::vector<std::string> words;
        std::istringstream in(text);
        for (std::string word; in >> word;)
        {
            words.push_back(word);
        }
        return words;
    }

    std::vector<std::string> m_Sent;
};
} // namespace GameMembersTesting
