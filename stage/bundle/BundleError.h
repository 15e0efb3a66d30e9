#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Stage
{

// A malformed container, payload or descriptor, or a bundle that cannot be written. Carries the
// reason and, for containers, the byte offset where reading failed.
class BundleError : public std::runtime_error
{
public:
    explicit BundleError(const std::string& reason) : std::runtime_error(reason), m_Reason(reason) {}
    BundleError(const std::string& reason, std::uint64_t offset)
        : std::runtime_error(reason + " at offset " + std::to_string(offset)), m_Reason(reason), m_Offset(offset),
          m_HasOffset(true)
    {
    }

    const std::string& Reason() const { return m_Reason; }
    std::uint64_t Offset() const { return m_Offset; }
    bool HasOffset() const { return m_HasOffset; }

private:
    std::string m_Reason;
    std::uint64_t m_Offset = 0;
    bool m_HasOffset = false;
};

} // namespace Stage
