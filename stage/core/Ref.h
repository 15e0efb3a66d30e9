#pragma once

#include "stage/core/Object.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace Stage
{
// A handle to a scene object or component: a slot plus the serial the target carried when the handle
// was made. It never keeps its target alive and resolves to null once the target is gone, also after
// the slot has been given to a newer object.
template <class T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target)
    {
        if (target != nullptr)
        {
            m_Slot = target->SlotIndex();
            m_Serial = target->Serial();
        }
    }

    template <class U>
    requires(std::is_base_of_v<T, U> && !std::is_same_v<T, U>) Ref(const Ref<U>& other)
        : m_Slot(other.SlotIndex()), m_Serial(other.Serial())
    {
    }

    static Ref From(const T& target) { return Ref(&target); }
    static Ref FromRaw(std::uint32_t slot, std::uint64_t serial)
    {
        Ref ref;
        ref.m_Slot = slot;
        ref.m_Serial = serial;
        return ref;
    }

    T* Get() const
    {
        if (m_Serial == 0)
        {
            return nullptr;
        }
        return static_cast<T*>(ResolveObjectSlot(m_Slot, m_Serial));
    }
    T* operator->() const { return Get(); }
    // Only for a live target.
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // True for a handle that was never set (as opposed to one whose target has gone).
    bool IsEmpty() const { return m_Serial == 0; }
    std::uint32_t SlotIndex() const { return m_Slot; }
    std::uint64_t Serial() const { return m_Serial; }

    // Identity: the same target (a dead target's handles stay equal to each other).
    friend bool operator==(const Ref& a, const Ref& b) { return a.m_Serial == b.m_Serial && a.m_Slot == b.m_Slot; }
    // True when the target is gone (or was never set), like a destroyed object compared with null.
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    std::uint32_t m_Slot = 0;
    std::uint64_t m_Serial = 0;
};

template <class T> bool IsAlive(const Ref<T>& ref)
{
    return ref.Get() != nullptr;
}

// A handle of another type to the same target; empty when the target is gone or is not a T.
template <class T, class U> Ref<T> RefCast(const Ref<U>& ref)
{
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}
} // namespace Stage

template <class T> struct std::hash<Stage::Ref<T>>
{
    std::size_t operator()(const Stage::Ref<T>& ref) const noexcept
    {
        return std::hash<std::uint64_t>{}(ref.Serial() ^ (static_cast<std::uint64_t>(ref.SlotIndex()) << 48));
    }
};
