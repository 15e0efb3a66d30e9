#pragma once

#include <cstdint>

namespace Stage
{
// Base of everything the World owns and hands out `Ref`s to: scene objects and components.
class Object
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Positive, unique among live objects, never reused during a run.
    int InstanceId() const { return m_InstanceId; }

    std::uint32_t SlotIndex() const { return m_Slot; }
    std::uint64_t Serial() const { return m_Serial; }

private:
    friend class World;
    int m_InstanceId = 0;
    std::uint32_t m_Slot = 0;
    std::uint64_t m_Serial = 0;
};

// The live object in `slot` when it still carries `serial`; null once it is gone or no World exists.
Object* ResolveObjectSlot(std::uint32_t slot, std::uint64_t serial);
} // namespace Stage
