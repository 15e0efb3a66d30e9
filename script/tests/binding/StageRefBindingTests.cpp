/*
 * Binds one class and two probe functions into a bare Lua state, then follows a single scene
 * object through it: scripts rename it while it lives and, once it is destroyed, must meet an
 * error, nothing or nil in its place.
 */
#include "script/lua/LuaBinding.h"
#include "stage/core/Ref.h"
#include "stage/core/World.h"
#include "stage/scene/Scene.h"
#include "stage/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

namespace Brannock::LuaSystem::Binding
{
namespace
{
std::string NameOf(const Stage::SceneObject* object)
{
    return object == nullptr ? "nothing" : object->Name();
}

bool IsAliveRef(Stage::Ref<Stage::SceneObject> ref)
{
    return Stage::IsAlive(ref);
}

// Scene objects reach scripts as engine handles: resolved on each use, never as raw pointers.
TEST(StageRefBindingTest, DestroyedSceneObjectsResolveToNothing)
{
    Stage::World world;
    LuaState lua;
    // Only the base library is opened, since the chunks need no more than assert; the call also
    // leaves the library on the stack, hence the pop.
    luaL_requiref(lua, "_G", &luaopen_base, 1);
    lua_pop(lua, 1);
    Class<Stage::SceneObject>(lua, "GameObject")
        .Property<&Stage::SceneObject::Name, &Stage::SceneObject::SetName>("name");
    TableBuilder(lua, "Probe").Function<&NameOf>("NameOf").Function<&IsAliveRef>("IsAlive").SetGlobal();

    Stage::SceneObject& hero = Stage::Scene::CreateObject("hero");
    const auto ref = Stage::Ref<Stage::SceneObject>::From(hero);
    Push(lua, ref);
    lua_setglobal(lua, "hero");
    // A second push of the same handle lets the chunks test whether two pushed values compare
    // equal: they do while the object lives and no longer do afterwards.
    Push(lua, ref);
    lua_setglobal(lua, "again");

    ASSERT_TRUE(RunChunk(lua, "hero.name = hero.name .. '!'", "=test").Ok());
    EXPECT_EQ(hero.Name(), "hero!");
    ASSERT_TRUE(RunChunk(lua, "assert(hero == again and Probe.IsAlive(hero))", "=test").Ok());

    Stage::DestroyImmediate(hero);
    EXPECT_EQ(RunChunk(lua, "local n = hero.name", "=test").Error(),
              "test:1: calling 'GameObject.name' on a destroyed GameObject");
    // A pointer parameter gets null, a handle parameter the handle, which resolves to nothing.
    ASSERT_TRUE(RunChunk(lua, "assert(Probe.NameOf(hero) == 'nothing' and hero ~= again)", "=test").Ok());
    ASSERT_TRUE(RunChunk(lua, "assert(Probe.IsAlive(hero) == false)", "=test").Ok());
    // Pushing a handle whose object is gone gives nil, not a dead object.
    Push(lua, ref);
    EXPECT_TRUE(lua_isnil(lua, -1));
}
} // namespace
} // namespace Brannock::LuaSystem::Binding
