/*
 * These tests evaluate short Lua expressions against the Math table and compare the text of the
 * result, or of the error, with an expected string. Each test gets its own interpreter with just
 * the base library and the Math classes. Most tests are tables of expression and expected text
 * that go through one helper, so values, formatting and error messages are all checked in the same
 * way.
 */
#include "script/api/LuaSystemAPI_Math.h"
#include "script/lua/LuaBinding.h"

#include <gtest/gtest.h>

#include <string>

namespace Brannock::LuaSystem::API
{
namespace
{
using namespace Binding;

class MathTableTest : public ::testing::Test
{
protected:
    // The base library supplies tostring, which Value puts around each expression. luaL_requiref
    // leaves the module on the stack, hence the pop. The classes are registered before the Math
    // table.
    MathTableTest()
    {
        luaL_requiref(m_Lua, "_G", &luaopen_base, 1);
        lua_pop(m_Lua, 1);
        LuaSystemAPI_Math::RegisterClasses(m_Lua);
        LuaSystemAPI_Math::Register(m_Lua);
    }

    // tostring() of a Lua expression, or the error it raises.
    std::string Value(const std::string& expression)
    {
        // Puts the stack back on each way out, including the early returns for syntax and runtime
        // errors.
        StackGuard guard(m_Lua);
        const std::string code = "return tostring(" + expression + ")";
        // The chunk name =test makes Lua start its messages with test:1:, which the expected error
        // texts rely on.
        if (luaL_loadbuffer(m_Lua, code.data(), code.size(), "=test") != LUA_OK)
        {
            return "syntax";
        }
        LuaCallResult<void> result = ProtectedCall(m_Lua, 0, 1);
        if (!result.Ok())
        {
            return "error: " + result.Error();
        }
        // The text is copied into the returned string while it is still on the stack, before the
        // guard removes it.
        return lua_tostring(m_Lua, -1);
    }

    LuaState m_Lua;
};

TEST_F(MathTableTest, VectorsFromScripts)
{
    // Integer vectors cut fractions off toward zero: 3.7 gives 3 and -2.9 gives -2, and (1, 2, 3)
    // * 1.5 is 1.5, 3 and 4.5, so 1, 3 and 4. Numbers out of range are held at the limits by the
    // constructor, and NaN becomes 0. Angles run from 0 up to 360, so (0, -1) gives 270 and not
    // -90. Float vectors hold single precision, which shows when 0.1 is read back.
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"Math.Vector2(1.5, -2)", "Vector2(1.5, -2)"},
        {"Math.Vector3(1, 2, 3)", "Vector3(1, 2, 3)"},
        {"Math.Vector4(1, 2, 3, 4).W", "4"},
        {"Math.Vector2Int(3.7, -2.9)", "Vector2Int(3, -2)"},
        {"Math.Vector3Int(1e20, -1e20, 0/0)", "Vector3Int(2147483647, -2147483648, 0)"},
        {"Math.Vector2(1, 2) + Math.Vector2(3, 4)", "Vector2(4, 6)"},
        {"Math.Vector3(1, 2, 3) - Math.Vector3(1, 1, 1)", "Vector3(0, 1, 2)"},
        {"Math.Vector4(1, 2, 3, 4) * 2", "Vector4(2, 4, 6, 8)"},
        {"Math.Vector2(1, 0) / 0", "Vector2(Infinity, NaN)"},
        {"Math.Vector2Int(7, -7) / 2", "Vector2Int(3, -3)"},
        {"Math.Vector2Int(1, 1) / 0", "Vector2Int(-2147483648, -2147483648)"},
        {"Math.Vector2Int(0, 0) / 0", "Vector2Int(0, 0)"},
        {"Math.Vector3Int(1, 2, 3) * 1.5", "Vector3Int(1, 3, 4)"},
        {"Math.Vector2Int(3, 4).Length", "5"},
        {"Math.Vector3(2, 3, 6).Length", "7"},
        {"Math.Vector2(0, -1).AngleWithAxisX", "270"},
        {"Math.Vector2(-1, 0).AngleWithAxisX", "180"},
        {"Math.Vector2Int(0, 2).AngleWithAxisX", "90"},
        {"Math.Vector2(0.1, 0).X", "0.10000000149012"},
        {"Math.Vector2(0, 0).GetDis(Math.Vector2(1, 1), Math.Vector2(4, 5))", "5"},
        {"Math.Vector2Int(1, 1):Distance(Math.Vector2Int(4, 5))", "5"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Value(each.Expression), each.Expected) << each.Expression;
    }
}

// Assignment shares the object, so alias follows the changes to a: X becomes 10 and Y becomes 2 *
// 3 = 6. The sum was made before that as a new object, so b stays at (1 + 1, 2 + 1).
TEST_F(MathTableTest, ObjectsAreReferencesAndOperationsMakeNewOnes)
{
    ASSERT_TRUE(RunChunk(m_Lua,
                         "a = Math.Vector2(1, 2)\n"
                         "b = a + Math.Vector2(1, 1)\n"
                         "alias = a\n"
                         "a.X = 10\n"
                         "a.Y = a.Y * 3",
                         "=test")
                    .Ok());
    EXPECT_EQ(Value("a"), "Vector2(10, 6)");
    EXPECT_EQ(Value("alias"), "Vector2(10, 6)");
    EXPECT_EQ(Value("b"), "Vector2(2, 3)");
}

TEST_F(MathTableTest, ScriptsSeeOnlyTheVisibleMembers)
{
    // Reading a hidden or unknown member raises an error instead of giving nil. Vector2 lets
    // scripts set X and Y, but Vector2Int and Vector3 do not. Assignments are statements, so they
    // are wrapped in a function that is called at once, because Value accepts an expression.
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"Math.Vector2(1, 2).FromNative", "error: test:1: 'Vector2.FromNative' is not a member of Vector2"},
        {"Math.Vector3(1, 2, 3):ToNative()", "error: test:1: 'Vector3.ToNative' is not a member of Vector3"},
        {"Math.Vector3(1, 2, 3).Distance", "error: test:1: 'Vector3.Distance' is not a member of Vector3"},
        {"Math.Vector4(1, 2, 3, 4).AngleWithAxisX",
         "error: test:1: 'Vector4.AngleWithAxisX' is not a member of Vector4"},
        {"(function() local v = Math.Vector2Int(1, 2); v.X = 5 end)()", "error: test:1: 'Vector2Int.X' is read-only"},
        {"(function() local v = Math.Vector3(1, 2, 3); v.Z = 5 end)()", "error: test:1: 'Vector3.Z' is read-only"},
        {"(function() local v = Math.Vector2(1, 2); v.Length = 5 end)()",
         "error: test:1: 'Vector2.Length' is read-only"},
        {"Math.Vector2(1, 2) * Math.Vector2(1, 2)",
         "error: test:1: bad argument #2 to 'Vector2.__mul' (number expected, got Vector2)"},
        {"Math.Vector2(1, 2) + Math.Vector3(1, 2, 3)",
         "error: test:1: bad argument #2 to 'Vector2.__add' (Vector2 expected, got Vector3)"},
        {"Math.Vector2(1)", "error: test:1: wrong number of arguments to 'Math.Vector2' (2 expected, got 1)"},
        {"Math.Vector2Int('a', 1)",
         "error: test:1: bad argument #1 to 'Math.Vector2Int' (number expected, got string)"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Value(each.Expression), each.Expected) << each.Expression;
    }
}

TEST_F(MathTableTest, Expressions)
{
    // Posfix puts each operator after its operands: 2 3 4 * + multiplies 3 by 4 and then adds 2,
    // which gives 14. A minus after an operator belongs to the number, so 2*-3 is -6. Division by
    // zero is not an error and gives inf, in Lua's own spelling, while the vectors print Infinity.
    const struct
    {
        const char* Expression;
        const char* Expected;
    } cases[] = {
        {"Math.AlgebraicExpression('2 + 3').Infix", "2 + 3"},
        {"Math.AlgebraicExpression('2 + 3 * 4').Posfix", "2 3 4 * +"},
        {"Math.AlgebraicExpression('2 + 3 * 4').Result", "14"},
        {"Math.AlgebraicExpression('2*-3').Result", "-6"},
        {"Math.AlgebraicExpression('1/0').Result", "inf"},
        {"Math.AlgebraicExpression('(2+3')",
         "error: test:1: Math.AlgebraicExpression: The expression \"(2+3\" holds \"(\", which is not a number"},
        {"Math.AlgebraicExpression('')",
         "error: test:1: Math.AlgebraicExpression: The expression \"\" holds \"\", which is not a number"},
        {"Math.AlgebraicExpression(nil)",
         "error: test:1: bad argument #1 to 'Math.AlgebraicExpression' (string expected, got nil)"},
        {"(function() local e = Math.AlgebraicExpression('1'); e.Result = 2 end)()",
         "error: test:1: 'LuaAlgebraicExpression.Result' is read-only"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Value(each.Expression), each.Expected) << each.Expression;
    }
}
} // namespace
} // namespace Brannock::LuaSystem::API
