#pragma once

#include "foundation/runtime/IDPool.h"
#include "script/lua/LuaRef.h"

struct lua_State;

namespace Brannock::LuaSystem
{
// One script coroutine started by a screen: an interpreter thread running a script function, with an
// id from a pool whose given-back ids are handed out again. Scripts see it as an opaque handle.
class LuaCoroutine
{
public:
    // What a coroutine may yield to wait in the engine's time.
    class IYielable
    {
    public:
        virtual ~IYielable() = default;
        // Seconds of scaled game time to wait.
        [[nodiscard]] virtual double NativeYield() const = 0;
    };

    class WaitForSeconds final : public IYielable
    {
    public:
        explicit WaitForSeconds(float seconds) : m_Seconds(seconds) {}
        [[nodiscard]] double NativeYield() const override { return m_Seconds; }

    private:
        float m_Seconds;
    };

    // Takes an id and has the screen executor make the thread in the interpreter of the screen.
    LuaCoroutine(int scriptID, const Binding::LuaRef& function);
    ~LuaCoroutine();
    LuaCoroutine(const LuaCoroutine&) = delete;
    LuaCoroutine& operator=(const LuaCoroutine&) = delete;

    [[nodiscard]] int ID() const { return m_ID; }
    [[nodiscard]] int ScriptID() const { return m_ScriptID; }
    // The thread, or null when it could not be made or its interpreter has closed.
    [[nodiscard]] lua_State* Function() const;
    // Gives the id back to the pool, once.
    void Dispose();
    // Whether the coroutine was removed (stopped or ended); it is never resumed again.
    [[nodiscard]] bool IsDisposed() const { return m_Disposed; }

    // Registers the opaque handle classes with an interpreter.
    static void RegisterClasses(lua_State* L);
    static Engine::Utilities::IDPool& idPool(); // NOLINT(readability-identifier-naming): the documented field name

private:
    int m_ID;
    int m_ScriptID;
    Binding::LuaRef m_Thread;
    bool m_Disposed = false;
};
} // namespace Brannock::LuaSystem
