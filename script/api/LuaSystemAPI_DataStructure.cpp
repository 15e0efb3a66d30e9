/*
 * Backs the script-side containers with the reads that have to cope with being empty, and makes
 * three container classes known to Lua. RegisterClasses lists each class's properties and methods
 * for the binding layer, while Register fills a global table whose functions create shared queue
 * and stack objects. Each object holds its own LuaRef values, so two queues made by a script share
 * nothing.
 */
#include "script/api/LuaSystemAPI_DataStructure.h"

#include "script/lua/LuaBinding.h"

namespace Brannock::LuaSystem::API
{
Binding::LuaRef LuaQueue::Peek() const
{
    // Calling front() on an empty deque is undefined, hence the test first. A stored nil looks the
    // same to a script as an empty queue, so IsEmpty or Count has to tell them apart.
    return m_Queue.empty() ? Binding::LuaRef() : m_Queue.front();
}

Binding::LuaRef LuaQueue::Dequeue()
{
    if (m_Queue.empty())
    {
        return {};
    }
    // Moved out before pop_front destroys the element; after pushing 1, 2, 3 the first call gives
    // 1.
    Binding::LuaRef front = std::move(m_Queue.front());
    m_Queue.pop_front();
    return front;
}

Binding::LuaRef LuaStack::Peek() const
{
    return m_Stack.empty() ? Binding::LuaRef() : m_Stack.back();
}

Binding::LuaRef LuaStack::Pop()
{
    if (m_Stack.empty())
    {
        return {};
    }
    // The top is the vector's back, so pushing and popping shift no other element; after pushing
    // 1, 2, 3 the first call gives 3.
    Binding::LuaRef top = std::move(m_Stack.back());
    m_Stack.pop_back();
    return top;
}

void LuaSystemAPI_DataStructure::RegisterClasses(lua_State* L)
{
    Binding::Class<LuaQueue>(L, "LuaQueue")
        .Property<&LuaQueue::IsEmpty>("IsEmpty")
        .Property<&LuaQueue::Count>("Count")
        .Method<&LuaQueue::Push>("Push")
        .Method<&LuaQueue::Peek>("Peek")
        .Method<&LuaQueue::Dequeue>("Dequeue")
        .Method<&LuaQueue::Clear>("Clear")
        .Method<&LuaQueue::GetAll>("GetAll");
    Binding::Class<LuaStack>(L, "LuaStack")
        .Property<&LuaStack::IsEmpty>("IsEmpty")
        .Property<&LuaStack::Count>("Count")
        .Method<&LuaStack::Push>("Push")
        .Method<&LuaStack::Peek>("Peek")
        .Method<&LuaStack::Pop>("Pop")
        .Method<&LuaStack::Clear>("Clear")
        .Method<&LuaStack::GetAll>("GetAll");
    Binding::Class<LuaDoubleEndedQueue>(L, "LuaDoubleEndedQueue")
        .Property<&LuaDoubleEndedQueue::IsEmpty>("IsEmpty")
        .Property<&LuaDoubleEndedQueue::Count>("Count")
        .Method<&LuaDoubleEndedQueue::PushFront>("PushFront")
        .Method<&LuaDoubleEndedQueue::PushRear>("PushRear")
        .Method<&LuaDoubleEndedQueue::PeakFront>("PeakFront")
        .Method<&LuaDoubleEndedQueue::PeakRear>("PeakRear")
        .Method<&LuaDoubleEndedQueue::DequeueFront>("DequeueFront")
        .Method<&LuaDoubleEndedQueue::DequeueRear>("DequeueRear")
        .Method<&LuaDoubleEndedQueue::Clear>("Clear")
        .Method<&LuaDoubleEndedQueue::GetAll>("GetAll");
}

void LuaSystemAPI_DataStructure::Register(lua_State* L)
{
    Binding::TableBuilder(L, "DataStructure")
        .Function<&LuaSystemAPI_DataStructure::Queue>("Queue")
        .Function<&LuaSystemAPI_DataStructure::Stack>("Stack")
        .SetGlobal();
}
} // namespace Brannock::LuaSystem::API
