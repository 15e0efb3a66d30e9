#include "data/protocol/ProtocolError.h"

#include <fmt/format.h>

namespace Brannock::Game::Network::Data
{

namespace
{

std::string Describe(std::string_view message, std::size_t offset, const std::string& field)
{
    if (field.empty())
    {
        return fmt::format("{} at offset {}", message, offset);
    }
    return fmt::format("{} at offset {} (field {})", message, offset, field);
}

} // namespace

ProtocolError::ProtocolError(std::string_view message, std::size_t offset, std::string field)
    : std::runtime_error(Describe(message, offset, field)), m_Offset(offset), m_Field(std::move(field))
{
}

} // namespace Brannock::Game::Network::Data
