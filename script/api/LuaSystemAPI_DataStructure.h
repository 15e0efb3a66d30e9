#pragma once

#include "foundation/collections/DoubleEndedQueue.h"
#include "script/lua/LuaRef.h"

#include <deque>
#include <memory>
#include <vector>

struct lua_State;

namespace Brannock::LuaSystem::API
{
// A first-in first-out queue of script values (nil included); reads of an empty one give nil.
class LuaQueue
{
public:
    [[nodiscard]] bool IsEmpty() const { return m_Queue.empty(); }
    [[nodiscard]] int Count() const { return static_cast<int>(m_Queue.size()); }
    void Push(Binding::LuaRef value) { m_Queue.push_back(std::move(value)); }
    [[nodiscard]] Binding::LuaRef Peek() const;
    Binding::LuaRef Dequeue();
    void Clear() { m_Queue.clear(); }
    // Front to back.
    [[nodiscard]] std::vector<Binding::LuaRef> GetAll() const { return {m_Queue.begin(), m_Queue.end()}; }

private:
    std::deque<Binding::LuaRef> m_Queue;
};

// A last-in first-out stack of script values (nil included); reads of an empty one give nil.
class LuaStack
{
public:
    [[nodiscard]] bool IsEmpty() const { return m_Stack.empty(); }
    [[nodiscard]] int Count() const { return static_cast<int>(m_Stack.size()); }
    void Push(Binding::LuaRef value) { m_Stack.push_back(std::move(value)); }
    [[nodiscard]] Binding::LuaRef Peek() const;
    Binding::LuaRef Pop();
    void Clear() { m_Stack.clear(); }
    // Top to bottom.
    [[nodiscard]] std::vector<Binding::LuaRef> GetAll() const { return {m_Stack.rbegin(), m_Stack.rend()}; }

private:
    std::vector<Binding::LuaRef> m_Stack;
};

// A double-ended queue of script values over the client's DoubleEndedQueue; cleared when it goes.
class LuaDoubleEndedQueue
{
public:
    [[nodiscard]] bool IsEmpty() const { return m_Queue.Count() == 0; }
    [[nodiscard]] int Count() const { return m_Queue.Count(); }
    void PushFront(Binding::LuaRef value) { m_Queue.EnqueueFront(std::move(value)); }
    void PushRear(Binding::LuaRef value) { m_Queue.EnqueueRear(std::move(value)); }
    [[nodiscard]] Binding::LuaRef PeakFront() const { return m_Queue.PeakFront(); }
    [[nodiscard]] Binding::LuaRef PeakRear() const { return m_Queue.PeakRear(); }
    Binding::LuaRef DequeueFront() { return m_Queue.DequeueFront(); }
    Binding::LuaRef DequeueRear() { return m_Queue.DequeueRear(); }
    void Clear() { m_Queue.Clear(); }
    // Front to rear.
    [[nodiscard]] std::vector<Binding::LuaRef> GetAll() const { return m_Queue.ToList(); }

private:
    Engine::Utilities::DoubleEndedQueue<Binding::LuaRef> m_Queue;
};

// The scripts' global "DataStructure": factories of queues and stacks.
class LuaSystemAPI_DataStructure
{
public:
    static std::shared_ptr<LuaQueue> Queue() { return std::make_shared<LuaQueue>(); }
    static std::shared_ptr<LuaStack> Stack() { return std::make_shared<LuaStack>(); }

    // LuaQueue, LuaStack and LuaDoubleEndedQueue, once per interpreter.
    static void RegisterClasses(lua_State* L);
    // Sets the global "DataStructure".
    static void Register(lua_State* L);
};
} // namespace Brannock::LuaSystem::API
