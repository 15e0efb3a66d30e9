// ObjectToLua of a full RoleData as the init-game command hands it over: a role with 120 items (with
// properties), 40 tasks, 20 buffs, 5 pets, titles and skills.
#include "data/records/RoleData.h"
#include "script/LuaHelper.h"
#include "script/lua/LuaState.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using namespace Brannock::Game::Network::Data;
using Brannock::LuaSystem::LuaHelper;
using Brannock::LuaSystem::Binding::LuaState;

RoleData FullRole()
{
    RoleData role;
    role.RoleID = 1001;
    role.RoleName = "Nguyễn Văn A";
    role.Level = 60;
    role.Items.emplace();
    for (int i = 0; i < 120; ++i)
    {
        auto item = std::make_shared<DBItemData>();
        item->ID = i;
        item->ItemID = 5000 + i;
        item->Quantity = 1 + i % 10;
        item->Creator = "Lò rèn";
        item->CreateTime = Brannock::Engine::Utilities::DateTime::FromCivil(2024, 1 + i % 12, 1 + i % 28, 10, 0, 0);
        item->Properties = std::map<int32_t, int32_t>{{1, i}, {2, i * 2}, {3, i * 3}};
        (*role.Items)[i] = item;
    }
    role.Tasks.emplace();
    for (int i = 0; i < 40; ++i)
    {
        auto task = std::make_shared<DBTaskData>();
        (*role.Tasks)[i] = task;
    }
    role.Buffs.emplace();
    for (int i = 0; i < 20; ++i)
    {
        (*role.Buffs)[i] = std::make_shared<DBBuffData>();
    }
    role.Pets.emplace();
    for (int i = 0; i < 5; ++i)
    {
        (*role.Pets)[i] = std::make_shared<GC_DBPetData>();
    }
    role.Titles = std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8};
    role.SkillIDs = std::set<int32_t>{10, 11, 12, 13, 14, 15};
    role.CompletedTasks = std::vector<int32_t>(200, 7);
    return role;
}

void ObjectToLuaRoleData(benchmark::State& state)
{
    LuaState lua;
    const RoleData role = FullRole();
    for (auto _ : state)
    {
        auto table = LuaHelper::ObjectToLua(lua, role);
        benchmark::DoNotOptimize(table);
        if (table.State() == nullptr)
        {
            state.SkipWithError("no table");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(ObjectToLuaRoleData);
