#pragma once

#include <cstdint>

namespace Stage
{
// Names one started routine. Ids are never reused, so a stale handle never reaches a newer routine.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : m_Id(id) {}

    // False once the routine ended, was stopped or failed, and for an empty handle.
    bool IsRunning() const;
    bool IsEmpty() const { return m_Id == 0; }
    std::uint64_t Id() const { return m_Id; }

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) { return a.m_Id == b.m_Id; }

private:
    std::uint64_t m_Id = 0;
};
} // namespace Stage
