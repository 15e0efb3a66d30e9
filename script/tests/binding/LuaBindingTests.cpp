/*
 * Runs small Lua chunks against C++ classes, functions and callbacks bound to an interpreter, and
 * compares the results and the exact error texts. The fixture's constructor registers the classes
 * and the Test table anew for each test; Run executes a chunk, and Eval and ErrorOf build on it to
 * fetch a value or a message. Tracked counts its live instances to expose leaks. Widgets are owned
 * by s_Widgets and reached through FakeRef, so a test can destroy one while the script still holds
 * its handle.
 */
#include "script/lua/LuaBinding.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace Brannock::LuaSystem::Binding
{
namespace
{
// Counts live instances, so that a leak past a script error shows.
struct Tracked
{
    static inline int s_Live = 0;
    int Value = 0;

    explicit Tracked(int value) : Value(value) { ++s_Live; }
    // Copies must be counted too, because their destructor takes one off like any other;
    // assignment creates no object and leaves the count alone.
    Tracked(const Tracked& other) : Value(other.Value) { ++s_Live; }
    ~Tracked() { --s_Live; }
    Tracked& operator=(const Tracked&) = default;

    int Get() const { return Value; }
    void Set(int value) { Value = value; }
    int Add(int amount) { return Value += amount; }
    std::string Describe(const std::string& prefix) const { return prefix + std::to_string(Value); }
    static Tracked Make(int value) { return Tracked(value); }
    static int Sum(const Tracked& a, const Tracked& b) { return a.Value + b.Value; }
};

// Throws while its by-value copy is alive, so a binding that left the call without running
// destructors would leave s_Live too high.
int ThrowAfterCopy(Tracked copy, const std::string& text)
{
    throw std::runtime_error("refused " + text + " with " + std::to_string(copy.Value));
}

Tracked AddTracked(const Tracked& a, const Tracked& b)
{
    return Tracked(a.Value + b.Value);
}
Tracked ScaleTracked(const Tracked& a, int factor)
{
    return Tracked(a.Value * factor);
}
Tracked NegateTracked(const Tracked& a)
{
    return Tracked(-a.Value);
}
bool TrackedLess(const Tracked& a, const Tracked& b)
{
    return a.Value < b.Value;
}
bool TrackedEqual(const Tracked& a, const Tracked& b)
{
    return a.Value == b.Value;
}
std::string TrackedText(const Tracked& a)
{
    return "Tracked(" + std::to_string(a.Value) + ")";
}

// An object that lives elsewhere, reached through a handle that resolves to null once it is gone.
struct Widget
{
    explicit Widget(std::string name = {}) : Name(std::move(name)) {}
    virtual ~Widget() = default;
    std::string Name;
    std::string GetName() const { return Name; }
    void Rename(std::string_view name) { Name = name; }
};
struct Button : Widget
{
    int Clicks = 0;
    int Click() { return ++Clicks; }
};

// Owns the widgets outside the interpreter; erasing an entry is what makes an object "gone" for
// its handles.
std::map<int, std::unique_ptr<Widget>> s_Widgets;

template <class T> struct FakeRef
{
    int Id = 0;
    // An id that is not in the map gives null. The cast does no check, so a FakeRef<Button> may
    // only carry the id of a Button.
    T* Get() const
    {
        auto found = s_Widgets.find(Id);
        return found == s_Widgets.end() ? nullptr : static_cast<T*>(found->second.get());
    }
};

// Calls back into the script and turns its failure into a C++ exception, as client code may.
int Apply(const LuaFunction& function, int value)
{
    LuaCallResult<int> result = function.Call<int>(value);
    // Value is read only after Ok. The exception text reaches the script behind the bound
    // function's name, as "Test.Apply: the script failed: ...".
    if (!result.Ok())
    {
        throw std::runtime_error("the script failed: " + result.Error());
    }
    return result.Value();
}

// A handle whose widget is gone arrives here as null and is accepted, unlike the self of a method
// call, which is refused before the method runs.
const char* NameOrNil(const Widget* widget)
{
    return widget == nullptr ? "nothing" : widget->Name.c_str();
}

struct Numbers
{
    static int AsInt(int value) { return value; }
    static unsigned char AsByte(unsigned char value) { return value; }
    static double AsDouble(double value) { return value; }
    static float AsFloat(float value) { return value; }
    // The optional b lets the script pass one or two arguments; a missing second argument and an
    // explicit nil both give "a|none".
    static std::string Join(std::string a, std::optional<std::string> b) { return a + "|" + b.value_or("none"); }
    static std::vector<int> Range(int count)
    {
        std::vector<int> values;
        // Counts from 1 so that element i of the Lua table holds i * 10: a count of 3 gives 10,
        // 20, 30. Zero or less gives an empty vector.
        for (int i = 1; i <= count; ++i)
        {
            values.push_back(i * 10);
        }
        return values;
    }
    static std::tuple<int, std::string> Pair() { return {7, "seven"}; }
    // The three Kind functions are bound as overloads of one name, and each returns a different
    // text, so the result tells which one was chosen.
    static std::string Kind(int) { return "int"; }
    static std::string KindText(const std::string&) { return "string"; }
    static std::string KindTracked(const Tracked&) { return "Tracked"; }
};

class BindingTest : public ::testing::Test
{
protected:
    BindingTest()
    {
        // Each luaL_requiref leaves its module on the stack, hence the pop of two afterwards.
        luaL_requiref(m_Lua, "_G", &luaopen_base, 1);
        luaL_requiref(m_Lua, "coroutine", &luaopen_coroutine, 1);
        lua_pop(m_Lua, 2);
        // Value goes through the Get and Set methods while Raw reaches the field directly, so
        // writing one and reading the other shows that both work on the same int.
        Class<Tracked>(m_Lua, "Tracked")
            .Property<&Tracked::Get, &Tracked::Set>("Value")
            .Property<&Tracked::Value, &Tracked::Value>("Raw")
            .Method<&Tracked::Add>("Add")
            .Method<&Tracked::Describe>("Describe")
            .Static<&Tracked::Make>("Make")
            .Static<&Tracked::Sum>("Sum")
            .Operator<LuaOperator::Add, &AddTracked>()
            .Operator<LuaOperator::Mul, &ScaleTracked>()
            .Operator<LuaOperator::Unm, &NegateTracked>()
            .Operator<LuaOperator::Lt, &TrackedLess>()
            .Operator<LuaOperator::Eq, &TrackedEqual>()
            .ToString<&TrackedText>();
        Class<Widget>(m_Lua, "Widget").Property<&Widget::GetName>("Name").Method<&Widget::Rename>("Rename");
        Class<Button>(m_Lua, "Button").Inherits<Widget>().Method<&Button::Click>("Click");
        // The functions are gathered in a table that scripts can reach as Test once SetGlobal has
        // run.
        TableBuilder(m_Lua, "Test")
            .Function<&Tracked::Make>("Make")
            .Function<&ThrowAfterCopy>("Throw")
            .Function<&NameOrNil>("NameOf")
            .Function<&Apply>("Apply")
            .Function<&Numbers::AsInt>("AsInt")
            .Function<&Numbers::AsByte>("AsByte")
            .Function<&Numbers::AsDouble>("AsDouble")
            .Function<&Numbers::AsFloat>("AsFloat")
            .Function<&Numbers::Join>("Join")
            .Function<&Numbers::Range>("Range")
            .Function<&Numbers::Pair>("Pair")
            .Function<&Numbers::Kind, &Numbers::KindTracked, &Numbers::KindText>("Kind")
            .SetGlobal();
    }
    // This body runs before the member m_Lua is destroyed, so the interpreter goes away after the
    // widgets, with handles to them possibly still in its globals.
    ~BindingTest() override { s_Widgets.clear(); }

    // The "=" makes Lua use the rest of the chunk name as it stands, so messages begin with
    // "test:" and the line.
    LuaCallResult<void> Run(const std::string& code) { return RunChunk(m_Lua, code.c_str(), "=test"); }

    // The value of a Lua expression.
    template <class T> T Eval(const std::string& expression)
    {
        StackGuard guard(m_Lua);
        // Only an expression fits after the equals sign, so tests that need statements wrap them
        // in a function called on the spot. Of several results the assignment keeps the first.
        // After a failed chunk, Result may still hold an earlier value, but the test is already
        // marked as failed.
        LuaCallResult<void> result = Run("Result = " + expression);
        EXPECT_TRUE(result.Ok()) << expression << ": " << result.Error();
        lua_getglobal(m_Lua, "Result");
        std::optional<T> value = Read<T>(m_Lua, -1);
        EXPECT_TRUE(value.has_value()) << expression << " gave " << luaL_typename(m_Lua, -1);
        // GoogleTest's ASSERT macros need a void function, so a value of the wrong type is
        // reported above and a default T is returned.
        return value.value_or(T{});
    }

    std::string ErrorOf(const std::string& code)
    {
        LuaCallResult<void> result = Run(code);
        EXPECT_FALSE(result.Ok()) << code;
        return result.Error();
    }

    LuaState m_Lua;
};

TEST_F(BindingTest, PropertiesMethodsAndStatics)
{
    EXPECT_EQ(Eval<int>("Test.Make(4).Value"), 4);
    EXPECT_EQ(Eval<int>("(function() local t = Test.Make(4); t.Value = 9; return t.Raw end)()"), 9);
    // Raw sets the field to 2 and Add returns the new total, 7.
    EXPECT_EQ(Eval<int>("(function() local t = Test.Make(4); t.Raw = 2; return t:Add(5) end)()"), 7);
    EXPECT_EQ(Eval<std::string>("Test.Make(3):Describe('n=')"), "n=3");
    // With the dot, the object in front only serves to find Sum, and 1 + 2 gives 3. With the colon
    // it becomes the first argument, so the next line adds 3 and 2.
    EXPECT_EQ(Eval<int>("Test.Make(3).Sum(Test.Make(1), Test.Make(2))"), 3);
    EXPECT_EQ(Eval<int>("Test.Make(3):Sum(Test.Make(2))"), 5);
}

TEST_F(BindingTest, OperatorsAndTextForm)
{
    EXPECT_EQ(Eval<int>("(Test.Make(2) + Test.Make(3)).Value"), 5);
    EXPECT_EQ(Eval<int>("(Test.Make(2) * 4).Value"), 8);
    EXPECT_EQ(Eval<int>("(-Test.Make(2)).Value"), -2);
    EXPECT_TRUE(Eval<bool>("Test.Make(1) < Test.Make(2)"));
    // The two operands are separate objects, so this holds only through the registered Eq
    // operator.
    EXPECT_TRUE(Eval<bool>("Test.Make(2) == Test.Make(2)"));
    EXPECT_FALSE(Eval<bool>("Test.Make(2) == Test.Make(3)"));
    EXPECT_EQ(Eval<std::string>("tostring(Test.Make(6))"), "Tracked(6)");
}

TEST_F(BindingTest, ScriptErrorsNameTheFunction)
{
    // Messages are compared whole, position included. Methods appear with a colon and their
    // arguments are counted without self: Add(1, 2) reports "1 expected, got 2". Add(5) called
    // with a dot makes 5 the self, which has its own message. Operators count both operands, so
    // the number in Test.Make(1) + 1 is argument #2.
    const struct
    {
        const char* Code;
        const char* Message;
    } cases[] = {
        {"Test.AsInt()", "test:1: wrong number of arguments to 'Test.AsInt' (1 expected, got 0)"},
        {"Test.AsInt(1, 2)", "test:1: wrong number of arguments to 'Test.AsInt' (1 expected, got 2)"},
        {"Test.Join()", "test:1: wrong number of arguments to 'Test.Join' (1 to 2 expected, got 0)"},
        {"Test.AsInt('x')", "test:1: bad argument #1 to 'Test.AsInt' (number expected, got string)"},
        {"Test.AsInt({})", "test:1: bad argument #1 to 'Test.AsInt' (number expected, got table)"},
        {"Test.Make(1):Describe(nil)", "test:1: bad argument #1 to 'Tracked:Describe' (string expected, got nil)"},
        {"Test.Make(1).Sum(1, 2)", "test:1: bad argument #1 to 'Tracked.Sum' (Tracked expected, got number)"},
        {"Test.Make(1).Add(5)", "test:1: calling 'Tracked:Add' on bad self (Tracked expected, got number)"},
        {"Test.Make(1):Add(1, 2)", "test:1: wrong number of arguments to 'Tracked:Add' (1 expected, got 2)"},
        {"Test.Make(1).Value = 'x'", "test:1: bad argument #1 to 'Tracked.Value' (number expected, got string)"},
        {"Test.Make(1).Nope = 1", "test:1: 'Tracked.Nope' is not a member of Tracked"},
        {"local x = Test.Make(1).Nope", "test:1: 'Tracked.Nope' is not a member of Tracked"},
        {"Test.Make(1).Add = 1", "test:1: 'Tracked.Add' is read-only"},
        {"local x = Test.Make(1) + 1", "test:1: bad argument #2 to 'Tracked.__add' (Tracked expected, got number)"},
        {"Test.Kind(true)", "test:1: bad arguments to 'Test.Kind' (no overload takes (boolean))"},
        {"Test.Throw(Test.Make(3), 'it')", "test:1: Test.Throw: refused it with 3"},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(ErrorOf(each.Code), each.Message) << each.Code;
    }
    // The error is an ordinary Lua error: the script can catch it.
    EXPECT_FALSE(Eval<bool>("pcall(Test.AsInt, 'x')"));
}

TEST_F(BindingTest, ErrorsLeaveNoCppObjectBehind)
{
    // The count is static and shared by the tests, so it is compared with its starting value and
    // not with zero.
    const int before = Tracked::s_Live;
    // Too long for the internal buffer of the common std::string implementations, so each string
    // owns heap memory that a skipped destructor would lose.
    const std::string longText(200, 'x');
    for (int i = 0; i < 50; ++i)
    {
        // The three calls fail at different points: inside the function, on the number of
        // arguments, and on the type of the second argument when the first one fits.
        EXPECT_FALSE(Run("Test.Throw(Test.Make(1), '" + longText + "')").Ok());
        EXPECT_FALSE(Run("Test.Make(1):Describe('" + longText + "', 2)").Ok());
        EXPECT_FALSE(Run("Test.Join('" + longText + "', {})").Ok());
    }
    // Objects made by Test.Make belong to the script and are destroyed only by a collection, which
    // must therefore come before the count is read.
    lua_gc(m_Lua, LUA_GCCOLLECT, 0);
    EXPECT_EQ(Tracked::s_Live, before);
}

TEST_F(BindingTest, OverloadsChooseByArgumentTypes)
{
    EXPECT_EQ(Eval<std::string>("Test.Kind(1)"), "int");
    EXPECT_EQ(Eval<std::string>("Test.Kind('12')"), "int"); // a numeric string is a number, as in Lua
    // This text has no reading as a number, so the int overload does not apply.
    EXPECT_EQ(Eval<std::string>("Test.Kind('a b')"), "string");
    EXPECT_EQ(Eval<std::string>("Test.Kind(Test.Make(1))"), "Tracked");
}

TEST_F(BindingTest, NumbersCrossAsLuaNumbers)
{
    // Fractions are cut toward zero, so 3.9 gives 3 and -3.9 gives -3. Values out of range stop at
    // the nearest end: 1e20 becomes 2147483647, and as a byte 300 becomes 255 and -5 becomes 0.
    // NaN, written 0/0, becomes 0. The float case expects 0.1f widened to double, which differs
    // from 0.1.
    const struct
    {
        const char* Expression;
        double Expected;
    } cases[] = {
        {"Test.AsInt(3.9)", 3},
        {"Test.AsInt(-3.9)", -3},
        {"Test.AsInt('12.7')", 12},
        {"Test.AsInt(1e20)", 2147483647},
        {"Test.AsInt(-1e20)", -2147483648.0},
        {"Test.AsInt(0/0)", 0},
        {"Test.AsByte(300)", 255},
        {"Test.AsByte(-5)", 0},
        {"Test.AsDouble(0.1)", 0.1},
        {"Test.AsFloat(0.1)", static_cast<double>(0.1f)},
        {"Test.Make(2.99).Value", 2},
    };
    for (const auto& each : cases)
    {
        EXPECT_EQ(Eval<double>(each.Expression), each.Expected) << each.Expression;
    }
    // The script must see a whole number as 5 and not as 5.0.
    EXPECT_EQ(Eval<std::string>("tostring(Test.AsInt(5))"), "5");
    EXPECT_EQ(Eval<std::string>("Test.Join('a')"), "a|none");
    EXPECT_EQ(Eval<std::string>("Test.Join('a', nil)"), "a|none");
    EXPECT_EQ(Eval<std::string>("Test.Join(1, 2)"), "1|2");
    // The third element is 30 and the second table has length 2, which makes 32; the vector
    // becomes a table counted from 1.
    EXPECT_EQ(Eval<int>("Test.Range(3)[3] + #Test.Range(2)"), 32);
    // The tuple arrives as two separate results, not as a table.
    EXPECT_EQ(Eval<std::string>("select(2, Test.Pair())"), "seven");
}

TEST_F(BindingTest, HandlesResolveToNothingOnceTheObjectIsGone)
{
    s_Widgets[1] = std::make_unique<Widget>("panel");
    auto button = std::make_unique<Button>();
    button->Name = "ok";
    s_Widgets[2] = std::move(button);

    Push(m_Lua, FakeRef<Widget>{1});
    lua_setglobal(m_Lua, "panel");
    Push(m_Lua, FakeRef<Button>{2});
    lua_setglobal(m_Lua, "ok");
    Push(m_Lua, FakeRef<Widget>{99});
    EXPECT_TRUE(lua_isnil(m_Lua, -1)) << "a handle to nothing is pushed as nil";
    lua_pop(m_Lua, 1);

    EXPECT_EQ(Eval<std::string>("panel.Name"), "panel");
    // Rename and Name come from Widget and Click from Button, all through one handle.
    EXPECT_EQ(Eval<std::string>("(function() ok:Rename('yes'); ok:Click(); return ok.Name end)()"), "yes");
    EXPECT_EQ(Eval<std::string>("Test.NameOf(ok)"), "yes");
    // The chunk above clicked once already; the count lives in the C++ object, so it carries over
    // between chunks.
    EXPECT_EQ(Eval<int>("ok:Click()"), 2);

    // Destroys the objects while the globals still refer to them. From here on a handle passed as
    // an argument becomes null and tostring still answers, but method calls and property reads
    // raise an error.
    s_Widgets.clear();
    EXPECT_EQ(Eval<std::string>("Test.NameOf(panel)"), "nothing");
    EXPECT_EQ(Eval<std::string>("tostring(panel)"), "Widget (destroyed)");
    EXPECT_FALSE(Eval<bool>("panel == panel2"));
    EXPECT_EQ(ErrorOf("ok:Click()"), "test:1: calling 'Button:Click' on a destroyed Button");
    // The message names the class that declares the member, so Rename called on a Button is
    // reported under Widget.
    EXPECT_EQ(ErrorOf("ok:Rename('x')"), "test:1: calling 'Widget:Rename' on a destroyed Widget");
    EXPECT_EQ(ErrorOf("local n = panel.Name"), "test:1: calling 'Widget.Name' on a destroyed Widget");
    // The value keeps its class after the object is gone, so the mismatch is reported as a wrong
    // type.
    EXPECT_EQ(ErrorOf("Test.Make(1).Sum(panel, panel)"),
              "test:1: bad argument #1 to 'Tracked.Sum' (Tracked expected, got Widget)");
}

TEST_F(BindingTest, ClientCallbacksAndScriptFunctions)
{
    // The callback captures this by reference and stays in the interpreter, so it must not run
    // after the test body returns.
    int calls = 0;
    Push(m_Lua, std::function<int(int, const std::string&)>(
                    [&calls](int n, const std::string& s)
                    {
                        ++calls;
                        if (s.empty())
                        {
                            throw std::invalid_argument("empty text");
                        }
                        return n * static_cast<int>(s.size());
                    }));
    lua_setglobal(m_Lua, "callback");
    EXPECT_EQ(Eval<int>("callback(3, 'ab')"), 6);
    EXPECT_EQ(Eval<std::string>("type(callback)"), "function");
    EXPECT_EQ(ErrorOf("callback(3, '')"), "test:1: client callback: empty text");
    EXPECT_EQ(ErrorOf("callback(3)"), "test:1: wrong number of arguments to 'client callback' (2 expected, got 1)");
    // The call that throws is counted because the increment comes first; callback(3) is turned
    // away before the lambda runs.
    EXPECT_EQ(calls, 2);

    // One function per line of the chunk, so the line in a message tells which of them failed.
    ASSERT_TRUE(Run("function Twice(x) return x * 2 end\n"
                    "function Fails() error('broken') end\n"
                    "function Nested() local t = nil; return t.x end")
                    .Ok());
    lua_getglobal(m_Lua, "Twice");
    LuaFunction twice(LuaRef::FromStack(m_Lua, -1));
    lua_getglobal(m_Lua, "Fails");
    LuaFunction fails(LuaRef::FromStack(m_Lua, -1));
    lua_getglobal(m_Lua, "Nested");
    LuaFunction nested(LuaRef::FromStack(m_Lua, -1));
    // The references alone must keep the functions from here on, as the calls come after this pop.
    lua_pop(m_Lua, 3);
    // The calls below, failed ones included, must bring the stack back to this height.
    const int top = lua_gettop(m_Lua);

    LuaCallResult<int> doubled = twice.Call<int>(21);
    ASSERT_TRUE(doubled.Ok()) << doubled.Error();
    EXPECT_EQ(doubled.Value(), 42);
    LuaCallResult<void> failed = fails.Call();
    EXPECT_EQ(failed.Error(), "test:2: broken");
    EXPECT_NE(failed.Traceback().find("stack traceback:"), std::string::npos);
    EXPECT_NE(failed.Traceback().find("test:2:"), std::string::npos);
    EXPECT_EQ(nested.Call<int>().Error(), "test:3: attempt to index local 't' (a nil value)");
    // The registry is a table, so this is a valid reference to something that cannot be called,
    // and the call reports an error.
    LuaCallResult<LuaRef> notAFunction = LuaFunction(LuaRef::FromStack(m_Lua, LUA_REGISTRYINDEX)).Call<LuaRef>();
    EXPECT_EQ(notAFunction.Error(), "no function to call");
    // The nullptr reaches the script as nil.
    EXPECT_EQ(twice.Call<int>(nullptr).Error(), "test:1: attempt to perform arithmetic on local 'x' (a nil value)");
    EXPECT_EQ(twice.Call<int>("x").Error(), "test:1: attempt to perform arithmetic on local 'x' (a string value)");
    // The call itself succeeds: x * 2 uses Tracked's Mul operator and returns another Tracked. The
    // failure comes from reading that result as a string.
    EXPECT_EQ(twice.Call<std::string>(Tracked(1)).Error(), "the function returned userdata, not a string");
    EXPECT_EQ(lua_gettop(m_Lua), top);
}

TEST_F(BindingTest, NestedCallsAndCoroutines)
{
    EXPECT_EQ(Eval<int>("Test.Apply(function(x) return x + 1 end, 41)"), 42);
    // The text is built from the inside out: the script's own error with its position, the words
    // Apply adds, then the bound function's name and the position of the outer call.
    EXPECT_EQ(ErrorOf("Test.Apply(function(x) error('inner') end, 1)"),
              "test:1: Test.Apply: the script failed: test:1: inner");
    // The script function calls Apply again while the first Apply is still running; the inner call
    // gives 2 * 3.
    EXPECT_EQ(Eval<int>("Test.Apply(function(x) return Test.Apply(function(y) return y * 3 end, x) end, 2)"), 6);
    // The first resume stops at the yield, so AsInt is not reached and the yielded 1 is read as
    // text.
    EXPECT_EQ(Eval<std::string>("select(2, coroutine.resume(coroutine.create(function() "
                                "coroutine.yield(1); Test.AsInt('x') end)))"),
              "1");
    // The second resume goes on into AsInt. Its error ends the coroutine and comes back as the
    // second result of resume, so the outer chunk still succeeds.
    EXPECT_EQ(Eval<std::string>("(function() local co = coroutine.create(function() coroutine.yield(1); "
                                "Test.AsInt('x') end); coroutine.resume(co); "
                                "return select(2, coroutine.resume(co)) end)()"),
              "test:1: bad argument #1 to 'Test.AsInt' (number expected, got string)");
}

TEST_F(BindingTest, HiddenMembersOfABaseClass)
{
    // Opens the class the fixture has registered and hides one inherited member; the rest of the
    // base stays, as ok.Name shows at the end.
    Class<Button>(m_Lua, "Button").Hide("Rename");
    auto button = std::make_unique<Button>();
    s_Widgets[3] = std::move(button);
    Push(m_Lua, FakeRef<Button>{3});
    lua_setglobal(m_Lua, "ok");
    // The same object pushed as its base class: the member is hidden on Button alone, so Rename
    // still works through this value.
    Push(m_Lua, FakeRef<Widget>{3});
    lua_setglobal(m_Lua, "widget");
    EXPECT_EQ(ErrorOf("ok:Rename('x')"), "test:1: 'Button.Rename' is not a member of Button");
    EXPECT_TRUE(Run("widget:Rename('x')").Ok());
    EXPECT_EQ(Eval<std::string>("ok.Name"), "x");
}

TEST(LuaRefTest, ReferencesOutliveTheirInterpreterHarmlessly)
{
    // Declared outside the block so that both outlive the interpreter created inside it.
    LuaRef kept;
    LuaFunction function;
    {
        LuaState lua;
        lua_pushstring(lua, "text");
        kept = LuaRef::FromStack(lua, -1);
        LuaRef copy = kept;
        EXPECT_TRUE(copy == kept);
        EXPECT_EQ(copy.Type(), LUA_TSTRING);
        // Compiles the chunk and pushes it as a function without running it.
        luaL_loadstring(lua, "return 1");
        function = LuaFunction(LuaRef::FromStack(lua, -1));
        EXPECT_TRUE(function.IsValid());
    }
    // With the interpreter gone, the reference reports no state and counts as nil, and a call
    // returns a failed result.
    EXPECT_EQ(kept.State(), nullptr);
    EXPECT_TRUE(kept.IsNil());
    EXPECT_FALSE(function.Call<int>().Ok());
}
} // namespace
} // namespace Brannock::LuaSystem::Binding
