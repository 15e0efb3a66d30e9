/*
 * Checks when two pushes of a C++ object give the script one and the same value. The fixture
 * registers three classes and keeps objects in s_Parts, which PartRef searches by ID. Each test
 * sets globals from handles, shared pointers or plain structs and lets a Lua chunk assert on them.
 * The chunks use rawequal where identity matters, since == may go through a metamethod.
 */
#include "script/lua/LuaBinding.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace Brannock::LuaSystem::Binding
{
namespace
{
struct Part
{
    virtual ~Part() = default;
    int Size = 1;
};
struct Wheel : Part
{
};
struct Point
{
    double X = 0;
};

std::map<int, std::unique_ptr<Part>> s_Parts;

template <class T> struct PartRef
{
    int ID = 0;
    // Searches the map on each call, so an erased entry gives null, as does an object that is not
    // a T.
    T* Get() const
    {
        const auto found = s_Parts.find(ID);
        return found == s_Parts.end() ? nullptr : dynamic_cast<T*>(found->second.get());
    }
};

class IdentityTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        luaL_requiref(m_Lua, "_G", &luaopen_base, 1);
        lua_pop(m_Lua, 1);
        Class<Part>(m_Lua, "Part").Property<&Part::Size>("Size");
        Class<Wheel>(m_Lua, "Wheel").Inherits<Part>();
        Class<Point>(m_Lua, "Point").Property<&Point::X>("X");
        s_Parts[1] = std::make_unique<Wheel>();
    }
    // s_Parts is static and outlives the fixture; without this, one test's parts would reach the
    // next.
    void TearDown() override { s_Parts.clear(); }
    template <class V> void Set(const char* name, V&& value)
    {
        Push(m_Lua, std::forward<V>(value));
        lua_setglobal(m_Lua, name);
    }
    // False when the chunk raises an error, which a failed assert does.
    bool Holds(const char* chunk) { return RunChunk(m_Lua, chunk, "=test").Ok(); }

    LuaState m_Lua;
};

TEST_F(IdentityTest, HandlesAndSharedObjectsAreOneValuePerObjectAndClass)
{
    Set("a", PartRef<Wheel>{1});
    Set("b", PartRef<Wheel>{1});
    EXPECT_TRUE(Holds("assert(rawequal(a, b)); local t = {[a] = 1}; assert(t[b] == 1)"));
    // Pushed as another class, the object is that class's value (its members may differ).
    Set("asPart", PartRef<Part>{1});
    EXPECT_TRUE(Holds("assert(not rawequal(a, asPart) and a == asPart)"));

    const auto shared = std::make_shared<Wheel>();
    Set("s1", shared);
    Set("s2", std::shared_ptr<Wheel>(shared));
    EXPECT_TRUE(Holds("assert(rawequal(s1, s2))"));

    // Values stay copies.
    Set("p1", Point{});
    Set("p2", Point{});
    EXPECT_TRUE(Holds("assert(not rawequal(p1, p2))"));
}

TEST_F(IdentityTest, AGoneObjectLeavesNoValueBehindForTheNextOne)
{
    Set("a", PartRef<Wheel>{1});
    s_Parts.erase(1);
    Push(m_Lua, PartRef<Wheel>{1});
    EXPECT_TRUE(lua_isnil(m_Lua, -1));
    lua_pop(m_Lua, 1);
    // A new object, even one at the same address, is a new value; it stays one after a collection.
    s_Parts[2] = std::make_unique<Wheel>();
    Set("b", PartRef<Wheel>{2});
    EXPECT_TRUE(Holds("assert(not rawequal(a, b))"));
    // With a cleared, the collection can reclaim the erased part's value; the push after it must
    // still find b.
    EXPECT_TRUE(Holds("a = nil; collectgarbage(); collectgarbage()"));
    Set("c", PartRef<Wheel>{2});
    EXPECT_TRUE(Holds("assert(rawequal(b, c))"));
}
} // namespace
} // namespace Brannock::LuaSystem::Binding
