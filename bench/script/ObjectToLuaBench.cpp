// ObjectToLua of the records the scripts are handed, and of a whole role as the worst case.
//
// Whether the scripts need whole conversions: they never get a whole RoleData this way. The leader reaches
// them as a live view (the Game table's RoleData, a bound object that reads the record member by member
// when asked), so a role with thousands of items is never converted. ObjectToLua serves the events: one
// session record per event (an item, a task, a team, a chat line) and the pet list (a few pets). Those are
// small, and the scripts keep, walk (pairs), clone and write out as table text the table they get, so it
// has to be a plain table: a lazy one behind a metatable would not answer next, rawget or the table text
// writer. The conversion therefore stays eager; what counts is the cost of one event's record, measured
// here beside a bare table of the same size built through the Lua API.
#include "data/records/G2C_TeamData.h"
#include "data/records/RoleData.h"
#include "script/LuaHelper.h"
#include "script/lua/LuaState.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace
{
using namespace Brannock::Game::Network::Data;
using Brannock::LuaSystem::LuaHelper;
using Brannock::LuaSystem::Binding::LuaState;

std::shared_ptr<DBItemData> Item(int i)
{
    auto item = std::make_shared<DBItemData>();
    item->ID = i;
    item->ItemID = 5000 + i;
    item->Quantity = 1 + i % 10;
    item->Creator = "Lò rèn";
    item->CreateTime = Brannock::Engine::Utilities::DateTime::FromCivil(2024, 1 + i % 12, 1 + i % 28, 10, 0, 0);
    item->Properties = std::map<int32_t, int32_t>{{1, i}, {2, i * 2}, {3, i * 3}};
    return item;
}

// A full role: 120 items with properties, 40 tasks, 20 buffs, 5 pets, titles and skills.
RoleData FullRole()
{
    RoleData role;
    role.RoleID = 1001;
    role.RoleName = "Nguyễn Văn A";
    role.Level = 60;
    role.Items.emplace();
    for (int i = 0; i < 120; ++i)
    {
        (*role.Items)[i] = Item(i);
    }
    role.Tasks.emplace();
    for (int i = 0; i < 40; ++i)
    {
        (*role.Tasks)[i] = std::make_shared<DBTaskData>();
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

// A team of five, as the team event hands it over.
G2C_TeamData Team()
{
    G2C_TeamData team;
    team.TeamID = 7;
    team.LeaderID = 1001;
    team.TeamMember.emplace();
    for (int i = 0; i < 5; ++i)
    {
        auto member = std::make_shared<RoleDataPortable>();
        member->RoleID = 1001 + i;
        member->RoleName = "Thành viên " + std::to_string(i);
        member->Level = 50 + i;
        team.TeamMember->push_back(member);
    }
    return team;
}

template <class T> void Convert(benchmark::State& state, const T& value)
{
    LuaState lua;
    for (auto _ : state)
    {
        auto table = LuaHelper::ObjectToLua(lua, value);
        benchmark::DoNotOptimize(table);
        if (table.State() == nullptr)
        {
            state.SkipWithError("no table");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The common case: one item record of an item event.
void ObjectToLuaItemEvent(benchmark::State& state)
{
    Convert(state, *Item(3));
}

void ObjectToLuaTeamEvent(benchmark::State& state)
{
    Convert(state, Team());
}

// Not a script path (see above); the upper bound of a conversion.
void ObjectToLuaRoleData(benchmark::State& state)
{
    Convert(state, FullRole());
}

// Baseline: the item event's table (eleven members and a three-entry map) built by hand.
void HandBuiltItemTable(benchmark::State& state)
{
    LuaState lua;
    lua_State* L = lua;
    for (auto _ : state)
    {
        lua_createtable(L, 0, 12);
        for (const char* name :
             {"ID", "ItemID", "RoleID", "Site", "Position", "Quantity", "DurationHour", "Durability"})
        {
            lua_pushinteger(L, 5003);
            lua_setfield(L, -2, name);
        }
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "Bound");
        lua_pushstring(L, "Lò rèn");
        lua_setfield(L, -2, "Creator");
        lua_pushstring(L, "04/04/2024 10:00:00");
        lua_setfield(L, -2, "CreateTime");
        lua_createtable(L, 0, 3);
        for (int key = 1; key <= 3; ++key)
        {
            lua_pushinteger(L, key * 3);
            lua_rawseti(L, -2, key);
        }
        lua_setfield(L, -2, "Properties");
        benchmark::DoNotOptimize(lua_topointer(L, -1));
        lua_pop(L, 1);
    }
    state.SetItemsProcessed(state.iterations());
}
} // namespace

BENCHMARK(ObjectToLuaItemEvent)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(HandBuiltItemTable)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(ObjectToLuaTeamEvent)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(ObjectToLuaRoleData)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);
