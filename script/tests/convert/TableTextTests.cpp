/*
 * Checks a text form of Lua tables in both directions, along with a shallow table copy. Expected
 * tables are written as Lua expressions and built by the interpreter itself, which gives the text
 * reader an independent answer to match. Lua compares plain tables by identity, so two tables are
 * compared through a sorted text of their contents instead. The cases of a test share one Lua
 * state and pop what they push, since several checks expect an empty stack.
 */
#include "foundation/runtime/BKDebug.h"
#include "script/LuaExtensions.h"
#include "script/lua/LuaProtectedCall.h"
#include "script/lua/LuaState.h"
#include "testsupport/stage/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Brannock::Engine::Utilities::BKDebug;
using Brannock::LuaSystem::LuaExtensions;
namespace Binding = Brannock::LuaSystem::Binding;

// Order-independent text of a value: keys sorted, so the interpreter's iteration order does not matter.
std::string Canonical(lua_State* L, int index)
{
    // Made absolute because the pushes below would shift a negative index. The walk follows nested
    // tables without a depth limit, so the table must not contain itself.
    index = lua_absindex(L, index);
    switch (lua_type(L, index))
    {
    case LUA_TTABLE:
    {
        std::vector<std::string> entries;
        lua_pushnil(L);
        while (lua_next(L, index) != 0)
        {
            // The s: keeps text keys apart from number keys, which get n:, so ['1'] and [1] give
            // different texts.
            std::string key =
                lua_type(L, -2) == LUA_TSTRING ? "s:" + std::string(lua_tostring(L, -2)) : Canonical(L, -2);
            entries.push_back(key + "=" + Canonical(L, -1));
            // Only the value goes; the key has to stay for the next lua_next.
            lua_pop(L, 1);
        }
        // For {5, x = true} the sorted entries give {n:1=n:5;s:x=true;}.
        std::sort(entries.begin(), entries.end());
        std::string out = "{";
        for (const auto& entry : entries)
        {
            out += entry + ";";
        }
        return out + "}";
    }
    case LUA_TNUMBER:
    {
        // lua_tostring turns a number into a string in its own stack slot. Working on a copy keeps
        // a key a number, without which lua_next would lose its place.
        lua_pushvalue(L, index);
        std::string text = lua_tostring(L, -1);
        lua_pop(L, 1);
        return "n:" + text;
    }
    case LUA_TSTRING:
        return "'" + std::string(lua_tostring(L, index)) + "'";
    case LUA_TBOOLEAN:
        return lua_toboolean(L, index) ? "true" : "false";
    default:
        return lua_typename(L, lua_type(L, index));
    }
}

class TableTextTest : public Stage::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        luaL_openlibs(m_Lua);
        BKDebug::SetEnable(true);
    }
    void TearDown() override
    {
        BKDebug::SetEnable(false);
        WorldFixture::TearDown();
    }

    // Evaluates `return <expression>` and leaves the value on the stack.
    void Eval(const std::string& expression)
    {
        const std::string chunk = "return " + expression;
        ASSERT_EQ(luaL_loadstring(m_Lua, chunk.c_str()), LUA_OK) << lua_tostring(m_Lua, -1);
        // Exactly one result is asked for, so the stack grows by one even when the value is nil.
        ASSERT_EQ(lua_pcall(m_Lua, 0, 1, 0), LUA_OK) << lua_tostring(m_Lua, -1);
    }
    std::string Write(const std::string& expression, bool forDebugging)
    {
        Eval(expression);
        std::string text = LuaExtensions::ToLuaString(m_Lua, -1, forDebugging);
        lua_pop(m_Lua, 1);
        return text;
    }

    Binding::LuaState m_Lua;
};

struct WriteCase
{
    const char* Table;
    bool ForDebugging;
    const char* Text;
    // Set for rows whose text must give a table again when read. Off for a bare nil, for a
    // function, which is written as nil, and for the debugging form.
    bool ReadsBack;
};

TEST_F(TableTextTest, WritesTheTableText)
{
    // Text keys that spell a 32-bit integer lose their quotes, as with ['12'] giving [12]. Large
    // and small numbers change to an exponent of at least two digits: 1e15 becomes 1E+15 and 3e-6
    // becomes 3E-06, while 123456789012345 and 0.0001 stay plain.
    const WriteCase cases[] = {
        {"nil", false, "nil", false},
        {"{}", false, "{}", true},
        {"{5, 7}", false, "{[1]=5,[2]=7}", true},
        {"{['12'] = 1}", false, "{[12]=1}", true},
        {"{['-3'] = 'x'}", false, "{[-3]=\"x\"}", true},
        {"{a = true}", false, "{a=true}", true},
        {"{x = 1.5}", false, "{x=1.5}", true},
        {"{x = 0.1}", false, "{x=0.1}", true},
        {"{x = 1 / 3}", false, "{x=0.3333333333333333}", true},
        {"{x = 1e18}", false, "{x=1E+18}", true},
        {"{x = 1e15}", false, "{x=1E+15}", true},
        {"{x = 123456789012345}", false, "{x=123456789012345}", true},
        {"{x = 3e-6}", false, "{x=3E-06}", true},
        {"{x = 0.0001}", false, "{x=0.0001}", true},
        {"{x = -2.5}", false, "{x=-2.5}", true},
        {"{x = 2^53 + 2}", false, "{x=9007199254740994}", true},
        {"{f = print}", false, "{f=nil}", false},
        {"{s = 'say \"hi\"'}", false, "{s=\"say \\\"hi\\\"\"}", true},
        // Backslashes and line breaks are escaped in the packet form too, so the text reads back.
        {"{s = 'a\\\\b'}", false, "{s=\"a\\\\b\"}", true},
        {"{s = 'l1\\nl2\\rl3'}", false, "{s=\"l1\\nl2\\rl3\"}", true},
        {"{s = 'a\\tb'}", false, "{s=\"a\tb\"}", true},
        // Keys that are neither plain names nor 32-bit integers are bracketed.
        {"{['a b'] = 1}", false, "{[\"a b\"]=1}", true},
        {"{['end'] = 1}", false, "{[\"end\"]=1}", true},
        {"{['1x'] = 1}", false, "{[\"1x\"]=1}", true},
        {"{[1.5] = 1}", false, "{[1.5]=1}", true},
        {"{[2^40] = 1}", false, "{[1099511627776]=1}", true},
        {"{[true] = 1}", false, "{[true]=1}", true},
        // The debugging form: strings of the outer table escaped for people, nested tables in the packet form.
        {"{s = 'a\\tb\\\\'}", true, "{s=\"a\\tb\\\\\"}", false},
        {"{t = {s = 'a\\tb'}}", true, "{t={s=\"a\tb\"}}", false},
        {"{['a b'] = 1}", true, "{a b=1}", false},
        {"{[1.5] = 1}", true, "{1.5=1}", false},
        {"{x = 0/0}", true, "{x=NaN}", false},
    };
    for (const WriteCase& each : cases)
    {
        const std::string text = Write(each.Table, each.ForDebugging);
        EXPECT_EQ(text, each.Text) << each.Table;
        if (!each.ReadsBack)
        {
            continue;
        }
        Eval(each.Table);
        const std::string expected = Canonical(m_Lua, -1);
        lua_pop(m_Lua, 1);
        std::string message;
        ASSERT_TRUE(LuaExtensions::FromLuaString(m_Lua, text, message)) << text << ": " << message;
        // A string key holding an integer comes back as a number key, as written.
        if (std::string(each.Table).find("['") == std::string::npos || text.find("[\"") != std::string::npos)
        {
            // Skipped for a row such as ['12'], whose text [12]=1 has no quoted key: the original
            // holds s:12 and the read table n:12. The row ['a b'] keeps its quotes and is
            // compared.
            EXPECT_EQ(Canonical(m_Lua, -1), expected) << each.Table;
        }
        lua_pop(m_Lua, 1);
    }
}

TEST_F(TableTextTest, RefusesTablesWithoutReadableText)
{
    // The first two hold themselves, directly or through two lists; the last three have a number
    // or a key without readable text. The chain between them starts from one table and adds 200,
    // which makes 201 levels; the accepted chain further down adds 199 and ends at exactly 200.
    const char* refused[] = {
        "(function() local t = {} t.me = t return t end)()",
        "(function() local t = {} t.list = {{t}} return t end)()",
        "(function() local t = {} for i = 1, 200 do t = {t} end return t end)()",
        "{x = 0/0}",
        "{x = 1/0}",
        "{[{}] = 1}",
    };
    for (const char* table : refused)
    {
        // Cleared for each row, so the count of one below covers this row alone: a refusal deep
        // inside is reported once, not once per level.
        GetWorld().Console().ClearMessages();
        EXPECT_EQ(Write(table, false), "nil") << table;
        EXPECT_EQ(CountContaining(Stage::LogType::Error, "Table text refused"), 1U) << table;
        EXPECT_EQ(lua_gettop(m_Lua), 0);
    }
    // Two hundred levels are still written; a table shared by two entries is no cycle.
    EXPECT_NE(Write("(function() local t = {} for i = 1, 199 do t = {t} end return t end)()", false), "nil");
    // Only the length is compared, because a and b may come out in either order.
    EXPECT_EQ(Write("(function() local s = {1} return {a = s, b = s} end)()", false).size(),
              std::string("{a={[1]=1},b={[1]=1}}").size());
}

struct ReadCase
{
    const char* Text;
    const char* Table; // the same table as a Lua expression; null when the read must fail
    // A fragment the failure message has to contain. With a null Table, an empty fragment marks
    // the opposite: text that must read but is not compared, as with the 200 levels.
    const char* Failure = "";
};

TEST_F(TableTextTest, ReadsTableTextAsData)
{
    // Named variables, because the cases keep only the pointers from c_str and the strings have to
    // outlive them.
    const std::string deep201 = std::string(201, '{') + std::string(201, '}');
    const std::string deep200 = std::string(200, '{') + std::string(200, '}');
    // Positions count characters from 1: {a = b} fails at b, the sixth, and the unclosed {a = 1
    // fails at 7, one past its end. A nil in a list still uses up its place, so {nil, 2} puts 2 at
    // index 2, and in {[1] = 1, 9} the listed 9 replaces the keyed 1.
    const ReadCase cases[] = {
        {"{a = 1, 2, 3}", "{a = 1, 2, 3}"},
        {" \t\r\n{ } \n", "{}"},
        {"{[1]=5;[2]=7;}", "{5, 7}"},
        {"{'single', \"dq\\n\\t\\\\\\\"\\'\"}", "{'single', 'dq\\n\\t\\\\\"\\''}"},
        {"{'\\65\\x42\\0067', '\\a\\b\\f\\v\\r'}", "{'AB\\0067', '\\a\\b\\f\\v\\r'}"},
        {"{'a\\\nb'}", "{'a\\nb'}"},
        {"{0x1F, -0x10, 1e3, -2.5E-1, 1E+18, 007}", "{31, -16, 1000, -0.25, 1e18, 7}"},
        {"{nil, 2, x = nil}", "{[2] = 2}"},
        {"{[1] = 1, 9}", "{9}"},
        {"{a = {b = {c = true}}, [false] = 'f', ['k k'] = -0}", "{a = {b = {c = true}}, [false] = 'f', ['k k'] = -0}"},
        {"{nilx = 1, _y2 = 2}", "{nilx = 1, _y2 = 2}"},
        {deep200.c_str(), nullptr, ""},
        {"", nullptr, "position 1"},
        {"nil", nullptr, "position 1"},
        {"x = {}", nullptr, "position 1"},
        {"{} x", nullptr, "position 4"},
        {"{a = b}", nullptr, "position 6"},
        {"{print('x')}", nullptr, "'=' expected"},
        {"{1 + 2}", nullptr, "position 4"},
        {"{- 1}", nullptr, "position 3"},
        {"{a = 1,,}", nullptr, "position 8"},
        {"{,}", nullptr, "position 2"},
        {"{\"l1\nl2\"}", nullptr, "line break"},
        {"{'\\q'}", nullptr, "escape"},
        {"{'\\256'}", nullptr, "255"},
        {"{'\\x4'}", nullptr, "hexadecimal"},
        {"{[{}] = 1}", nullptr, "key"},
        {"{[nil] = 1}", nullptr, "key"},
        {"{end = 1}", nullptr, "reserved"},
        {"{--c\n}", nullptr, "position 3"},
        {"{5.}", nullptr, "decimal point"},
        {"{.5}", nullptr, "position 2"},
        {"{0x}", nullptr, "hexadecimal"},
        {"{5x}", nullptr, "malformed number"},
        {"{'open}", nullptr, "not closed"},
        {"{a = 1", nullptr, "position 7"},
        {deep201.c_str(), nullptr, "deeper than 200"},
    };
    for (const ReadCase& each : cases)
    {
        std::string message;
        const bool read = LuaExtensions::FromLuaString(m_Lua, each.Text, message);
        if (each.Table == nullptr && std::string(each.Failure).empty())
        {
            EXPECT_TRUE(read) << message;
            lua_settop(m_Lua, 0);
            continue;
        }
        if (each.Table == nullptr)
        {
            EXPECT_FALSE(read) << each.Text;
            EXPECT_NE(message.find(each.Failure), std::string::npos) << each.Text << " -> " << message;
            // A failed read must leave no half-built table behind.
            EXPECT_EQ(lua_gettop(m_Lua), 0);
            continue;
        }
        ASSERT_TRUE(read) << each.Text << ": " << message;
        const std::string got = Canonical(m_Lua, -1);
        lua_pop(m_Lua, 1);
        Eval(each.Table);
        EXPECT_EQ(got, Canonical(m_Lua, -1)) << each.Text;
        lua_pop(m_Lua, 1);
    }
}

TEST_F(TableTextTest, CloneCopiesEntriesAndSharesValues)
{
    Eval("{1, 2, 3, x = {4}}");
    // Pushes the copy above the source, so the first lua_setglobal takes the copy and the second
    // the source.
    LuaExtensions::Clone(m_Lua, -1);
    lua_setglobal(m_Lua, "copy");
    lua_setglobal(m_Lua, "source");
    // The four entries are the three list items and x, whose table both sides share.
    ASSERT_EQ(luaL_dostring(m_Lua, "local n = 0 for _ in pairs(copy) do n = n + 1 end "
                                   "assert(n == 4) assert(copy ~= source) assert(copy.x == source.x) "
                                   "assert(copy[3] == 3)"),
              LUA_OK)
        << lua_tostring(m_Lua, -1);
}
} // namespace
