/*
 * Turns script tables into item records and offers this to scripts as the global "Data". A table
 * is first converted to DBItemData by LuaHelper::LuaToObject, and a LuaItemData is then built from
 * that result. Install hands the record class and Register to LuaSystemManager, so it has to run
 * before the interpreters that need them are made.
 */
#include "script_api/api/LuaSystemAPI_Data.h"

#include "script/LuaHelper.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"

#include <stdexcept>

namespace Brannock::LuaSystem::API
{
namespace
{
using Game::Network::Data::DBItemData;
using Records::LuaItemData;

// Empty and FromTable give the two DBItemData overloads separate names, because the address of an
// overloaded function is ambiguous as a template argument.
std::shared_ptr<LuaItemData> Empty()
{
    return LuaSystemAPI_Data::DBItemData();
}

std::shared_ptr<LuaItemData> FromTable(const Binding::LuaRef& table)
{
    return LuaSystemAPI_Data::DBItemData(table);
}
} // namespace

std::shared_ptr<LuaItemData> LuaSystemAPI_Data::DBItemData()
{
    return std::make_shared<LuaItemData>();
}

std::shared_ptr<LuaItemData> LuaSystemAPI_Data::DBItemData(const Binding::LuaRef& table)
{
    const auto record = LuaHelper::LuaToObject<Game::Network::Data::DBItemData>(table);
    return record ? std::make_shared<LuaItemData>(*record) : nullptr;
}

std::vector<std::shared_ptr<LuaItemData>> LuaSystemAPI_Data::ParseServerItemDataList(const Binding::LuaRef& table)
{
    const auto records = LuaHelper::LuaToObject<std::vector<Game::Network::Data::DBItemData>>(table);
    if (!records)
    {
        // One bad list fails as a whole, so a script does not go on with part of its items; an
        // empty table that converts gives an empty list.
        throw std::runtime_error("the item list does not convert into item records");
    }
    std::vector<std::shared_ptr<LuaItemData>> out;
    out.reserve(records->size());
    for (const auto& record : *records)
    {
        out.push_back(std::make_shared<LuaItemData>(record));
    }
    return out;
}

void LuaSystemAPI_Data::Register(lua_State* L)
{
    // Both functions are bound under one script name, one taking no argument and one taking a
    // table.
    Binding::TableBuilder(L, "Data")
        .Function<&Empty, &FromTable>("DBItemData")
        .Function<&LuaSystemAPI_Data::ParseServerItemDataList>("ParseServerItemDataList")
        .SetGlobal();
}

void LuaSystemAPI_Data::Install()
{
    LuaSystemManager::AddTypes(&LuaItemData::RegisterClass);
    (void)LuaSystemManager::SetLibrary("Data", &LuaSystemAPI_Data::Register);
}
} // namespace Brannock::LuaSystem::API
