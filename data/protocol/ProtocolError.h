#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Brannock::Game::Network::Data
{

// A payload that cannot be decoded, or a record that cannot be encoded. Offset is the byte position in the payload
// where decoding stopped; Field names the member being read ("DBItemData.CreateTime"), empty when none was.
class ProtocolError : public std::runtime_error
{
public:
    ProtocolError(std::string_view message, std::size_t offset, std::string field);

    std::size_t Offset() const { return m_Offset; }
    const std::string& Field() const { return m_Field; }

private:
    std::size_t m_Offset;
    std::string m_Field;
};

} // namespace Brannock::Game::Network::Data
