// A small script table built the way the Game table is built: one context instead of singletons,
// overloads by count and by kind, optional arguments, callbacks kept for later and predicates called
// at once, records and maps as new tables, read-only and writable properties, C++ failures as script
// errors. A new table copies this shape.

#include "data/records/DBBookData.h"
#include "foundation/math/Vector2Int.h"
#include "foundation/math/Vector3.h"
#include "foundation/runtime/BKDebug.h"
#include "script/LuaHelper.h"
#include "script/LuaSystemManager.h"
#include "script/lua/LuaBinding.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brannock::LuaSystem::Testing
{
namespace
{
using namespace Binding;
using Engine::Utilities::BKDebug;
using Game::Network::Data::DBBookData;
namespace M = LuaSystem::Math;

// The state the table reads; in the client these are the session store, the scene and registries.
struct SampleSession
{
    std::optional<int> LeaderLevel; // absent before entering the game
    std::map<int, DBBookData> Books;
    std::vector<int> SkillIDs;
    bool HasPlayZone = false;
    bool AutoF1 = false;
    M::Vector3 Camera{0, 0, 0};
    std::vector<std::optional<LuaFunction>> MoveCompleted;
};

// What every member receives first. It names the owners; the members never reach a singleton.
struct SampleContext
{
    SampleSession* Session = nullptr;

    SampleSession& Live() const
    {
        if (Session == nullptr)
        {
            throw std::runtime_error("there is no session");
        }
        return *Session;
    }
};

// Properties: a getter takes the context, a setter the context and the value.
int Level(const SampleContext& context)
{
    const std::optional<int> level = context.Live().LeaderLevel;
    if (!level)
    {
        throw std::runtime_error("there is no leader"); // missing state ends the script call
    }
    return *level;
}

bool EnableAutoF1(const SampleContext& context)
{
    return !context.Live().HasPlayZone || context.Live().AutoF1;
}

void SetEnableAutoF1(SampleContext& context, bool enable)
{
    if (context.Live().HasPlayZone)
    {
        context.Live().AutoF1 = enable;
    }
}

M::Vector3 CameraPosition(const SampleContext& context)
{
    return context.Live().Camera;
}

void SetCameraPosition(SampleContext& context, const M::Vector3& position)
{
    context.Live().Camera = position;
}

// Overloads by count: GetMapName() and GetMapName(mapID).
std::string MapNameOf(const SampleContext&, int mapID)
{
    return mapID == 1 ? "Thành Đô" : "Bản đồ không xác định";
}

std::string MapName(const SampleContext& context)
{
    return MapNameOf(context, 1);
}

// Overloads by kind: WorldToGridPosition(Vector2Int) and WorldToGridPosition(x, y).
M::Vector2Int WorldToGridXY(int x, int y)
{
    return {x / 32, y / 32};
}

M::Vector2Int WorldToGrid(const M::Vector2Int& position)
{
    return WorldToGridXY(position.X(), position.Y());
}

// An optional argument: a nil or left-out position is (0, 0, 0).
std::string LoadPreview(const std::string& name, std::optional<M::Vector3> position)
{
    return name + " at " + position.value_or(M::Vector3(0, 0, 0)).ToString();
}

// A callback kept and called later, with no arguments, through the host; nil calls nothing.
void GoTo(SampleContext& context, int, std::optional<LuaFunction> moveCompleted)
{
    context.Live().MoveCompleted.push_back(std::move(moveCompleted));
}

void FinishMoves(SampleSession& session)
{
    for (const std::optional<LuaFunction>& callback : session.MoveCompleted)
    {
        if (callback)
        {
            (void)LuaSystemManager::ExecuteFunction(*callback);
        }
    }
    session.MoveCompleted.clear();
}

// A predicate called at once: only the boolean true accepts; a script error is logged and rejects.
bool Accepts(const LuaFunction& predicate, int candidate)
{
    const LuaRef result = LuaSystemManager::ExecuteFunction(predicate, candidate);
    if (result.Type() != LUA_TBOOLEAN)
    {
        return false;
    }
    StackGuard guard(result.State());
    result.Push(result.State());
    return lua_toboolean(result.State(), -1) != 0;
}

// A map result: a table keyed by the skill id as decimal text.
std::map<std::string, int> SkillsWhere(const SampleContext& context, const LuaFunction& predicate)
{
    std::map<std::string, int> out;
    for (const int id : context.Live().SkillIDs)
    {
        if (Accepts(predicate, id))
        {
            out[std::to_string(id)] = id;
        }
    }
    return out;
}

std::map<std::string, int> Skills(const SampleContext& context)
{
    std::map<std::string, int> out;
    for (const int id : context.Live().SkillIDs)
    {
        out[std::to_string(id)] = id;
    }
    return out;
}

// A record as a new table (the object-to-table conversion needs the interpreter); nil when absent.
LuaRef BookData(const SampleContext& context, lua_State* L, int bookID)
{
    const auto found = context.Live().Books.find(bookID);
    return found == context.Live().Books.end() ? LuaRef() : LuaHelper::ObjectToLua(L, found->second);
}

void RegisterSample(lua_State* L, SampleSession* session)
{
    TableBuilder(L, "Sample", SampleContext{session})
        .Property<&Level>("Level")
        .Property<&EnableAutoF1, &SetEnableAutoF1>("EnableAutoF1")
        .Property<&CameraPosition, &SetCameraPosition>("CameraPosition")
        .Function<&MapName, &MapNameOf>("GetMapName")
        .Function<&WorldToGrid, &WorldToGridXY>("WorldToGridPosition")
        .Function<&LoadPreview>("LoadPreview")
        .Function<&GoTo>("GoTo")
        .Function<&Skills, &SkillsWhere>("GetSkills")
        .Function<&BookData>("GetBookData")
        .SetGlobal();
}

class SampleTableTest : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        LuaSystemManager::Shutdown();
        LuaSystemManager::Reload(); // the Math classes come with every interpreter
        BKDebug::SetEnable(true);
        m_Session.SkillIDs = {3, 12, 40};
        m_Session.Books[7] = DBBookData{1, 7, 2};
        RegisterSample(L(), &m_Session);
    }
    void TearDown() override
    {
        LuaSystemManager::Shutdown();
        BKDebug::SetEnable(false);
        WorldFixture::TearDown();
    }

    static lua_State* L() { return LuaSystemManager::LuaEnv(); }

    // tostring() of the expression, or "error: " and the script error it raised.
    std::string Value(const std::string& expression)
    {
        StackGuard guard(L());
        const std::string code = "return tostring(" + expression + ")";
        if (luaL_loadbuffer(L(), code.data(), code.size(), "=test") != LUA_OK)
        {
            return "syntax";
        }
        const LuaCallResult<void> result = ProtectedCall(L(), 0, 1);
        return result.Ok() ? lua_tostring(L(), -1) : "error: " + result.Error();
    }
    std::string Run(const std::string& code)
    {
        const LuaCallResult<void> result = RunChunk(L(), code.c_str(), "=test");
        return result.Ok() ? "ok" : "error: " + result.Error();
    }

    SampleSession m_Session;
};

TEST_F(SampleTableTest, MembersChooseTheirFormAndConvertTheirValues)
{
    m_Session.LeaderLevel = 35;
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"Sample.Level", "35"},
        {"Sample.GetMapName()", "Thành Đô"},
        {"Sample.GetMapName(9)", "Bản đồ không xác định"},
        {"Sample.WorldToGridPosition(100, 70)", "Vector2Int(3, 2)"},
        {"Sample.WorldToGridPosition(Math.Vector2Int(64, 96))", "Vector2Int(2, 3)"},
        {"Sample.LoadPreview('A')", "A at Vector3(0, 0, 0)"},
        {"Sample.LoadPreview('A', nil)", "A at Vector3(0, 0, 0)"},
        {"Sample.LoadPreview('A', Math.Vector3(1, 2, 3))", "A at Vector3(1, 2, 3)"},
        {"Sample.GetSkills()['12']", "12"},
        {"Sample.GetSkills(function(id) return id > 10 end)['3']", "nil"},
        {"Sample.GetSkills(function(id) return id > 10 end)['40']", "40"},
        {"Sample.GetSkills(function(id) return 1 end)['40']", "nil"}, // only true accepts
        {"Sample.GetBookData(7).Level", "2"},
        {"Sample.GetBookData(8)", "nil"},
        {"rawget(Sample, 'Level')", "nil"}, // a property is no field
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Value(each.Expression), each.Expected) << each.Expression;
    }
}

TEST_F(SampleTableTest, PropertiesReadAndWriteThroughTheContext)
{
    EXPECT_EQ(Value("Sample.EnableAutoF1"), "true") << "true while there is no play zone";
    EXPECT_EQ(Run("Sample.EnableAutoF1 = false"), "ok");
    EXPECT_EQ(Value("Sample.EnableAutoF1"), "true") << "a write without a play zone is ignored";
    m_Session.HasPlayZone = true;
    EXPECT_EQ(Run("Sample.EnableAutoF1 = true"), "ok");
    EXPECT_TRUE(m_Session.AutoF1);
    EXPECT_EQ(Run("Sample.CameraPosition = Math.Vector3(4, 5, 6)"), "ok");
    EXPECT_EQ(m_Session.Camera.ToString(), "Vector3(4, 5, 6)");
    EXPECT_EQ(Value("Sample.CameraPosition.Y"), "5");
    // Other names stay plain fields of the table.
    EXPECT_EQ(Run("Sample.Mine = 3"), "ok");
    EXPECT_EQ(Value("rawget(Sample, 'Mine')"), "3");
}

TEST_F(SampleTableTest, FailuresAreScriptErrorsAtTheCallingLine)
{
    const struct
    {
        const char* Code;
        const char* Error;
    } cases[] = {
        {"local x = Sample.Level", "error: test:1: Sample.Level: there is no leader"},
        {"Sample.Level = 3", "error: test:1: 'Sample.Level' is read-only"},
        {"Sample.EnableAutoF1 = 'yes'",
         "error: test:1: bad argument #1 to 'Sample.EnableAutoF1' (boolean expected, got string)"},
        {"Sample.GetMapName('x', 1)", "error: test:1: bad arguments to 'Sample.GetMapName' (no overload takes "
                                      "(string, number))"},
        {"Sample.GetSkills(nil)", "error: test:1: bad arguments to 'Sample.GetSkills' (no overload takes (nil))"},
        {"Sample.GoTo(1, 5)", "error: test:1: bad argument #2 to 'Sample.GoTo' (function expected, got number)"},
        {"Sample.LoadPreview()", "error: test:1: wrong number of arguments to 'Sample.LoadPreview' (1 to 2 expected, "
                                 "got 0)"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Run(each.Code), each.Error) << each.Code;
    }
    // A script error inside a predicate is logged and rejects the candidate; the call goes on.
    EXPECT_EQ(Value("next(Sample.GetSkills(function(id) error('no') end))"), "nil");
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "[ERROR] Execute anonymous function failed"), 3u);
}

TEST_F(SampleTableTest, CallbacksAreKeptAndCalledLater)
{
    EXPECT_EQ(Run("done = 0\n"
                  "Sample.GoTo(1, function() done = done + 1 end)\n"
                  "Sample.GoTo(2, nil)\n"
                  "Sample.GoTo(3, function() error('late') end)"),
              "ok");
    EXPECT_EQ(Value("done"), "0");
    FinishMoves(m_Session);
    EXPECT_EQ(Value("done"), "1");
    EXPECT_EQ(CountContaining(Stage::LogType::Error, "late"), 1u) << ConsoleText();
}

TEST_F(SampleTableTest, TheContextLivesAsLongAsTheTable)
{
    // A new interpreter drops the old table and its context; the new one is built with its own.
    LuaSystemManager::Reload();
    EXPECT_EQ(Value("Sample"), "nil");
    RegisterSample(L(), nullptr);
    EXPECT_EQ(Run("local x = Sample.GetSkills()"), "error: test:1: Sample.GetSkills: there is no session");
}

// Variable arguments: the rest of the call as a view of the stack.
int CountRest(const std::string&, VarArgs rest)
{
    return rest.Count();
}

std::string JoinTexts(VarArgs values)
{
    std::string out;
    for (int i = 0; i < values.Count(); ++i)
    {
        out += (i > 0 ? "," : "") + values.Text(i);
    }
    return out;
}

TEST_F(SampleTableTest, VariableArgumentsTakeTheRest)
{
    TableBuilder(L(), "Rest").Function<&CountRest>("Count").Function<&JoinTexts>("Join").SetGlobal();
    EXPECT_EQ(Value("Rest.Count('a')"), "0");
    EXPECT_EQ(Value("Rest.Count('a', nil, 2, nil)"), "3");
    EXPECT_EQ(Value("Rest.Join(1, 'b', true, setmetatable({}, {__tostring = function() return 'T' end}))"),
              "1,b,true,T");
    EXPECT_EQ(Run("Rest.Count()"), "error: test:1: wrong number of arguments to 'Rest.Count' (at least 1 expected, "
                                   "got 0)");
    // A failing __tostring is the script's own error, raised as it stands.
    EXPECT_EQ(Run("Rest.Join(setmetatable({}, {__tostring = function() error('bad text') end}))"),
              "error: test:1: bad text");
}
} // namespace
} // namespace Brannock::LuaSystem::Testing
