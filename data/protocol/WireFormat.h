#pragma once

#include "foundation/reflection/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace Brannock::Game::Network::Data
{

enum class WireType : uint32_t
{
    Varint = 0,
    Fixed64 = 1,
    LengthDelimited = 2,
    StartGroup = 3,
    EndGroup = 4,
    Fixed32 = 5,
};

// The record and member that a decoder is reading, for error messages.
struct FieldName
{
    std::string_view Record;
    std::string_view Member;
};

// Reads the Protocol Buffers wire format from a byte range. Every malformed input throws ProtocolError with
// the offset from the start of the whole payload.
class WireReader
{
public:
    static constexpr uint64_t MaxFieldNumber = (1u << 29) - 1;

    WireReader(const uint8_t* begin, const uint8_t* end) : m_Start(begin), m_Position(begin), m_End(end) {}

    bool AtEnd() const { return m_Position >= m_End; }
    std::size_t Offset() const { return static_cast<std::size_t>(m_Position - m_Start); }

    uint64_t ReadVarint()
    {
        if (m_Position < m_End) [[likely]]
        {
            const uint64_t first = *m_Position;
            if (first < 0x80) [[likely]]
            {
                ++m_Position;
                return first;
            }
            if (m_End - m_Position >= 10) [[likely]]
            {
                // Enough bytes for the longest varint: no bounds checks needed.
                uint64_t value = first & 0x7F;
                for (int i = 1; i < 10; ++i)
                {
                    const uint64_t byte = m_Position[i];
                    value |= (byte & 0x7F) << (7 * i);
                    if (byte < 0x80)
                    {
                        if (i == 9 && byte > 1) [[unlikely]]
                        {
                            break;
                        }
                        m_Position += i + 1;
                        return value;
                    }
                }
            }
        }
        return ReadVarintSlow();
    }

    // The next field key; its field number is checked to be in range.
    void ReadKey(uint32_t& number, uint32_t& wireType)
    {
        const uint64_t key = ReadVarint();
        if ((key >> 3) == 0 || (key >> 3) > MaxFieldNumber) [[unlikely]]
        {
            Fail("invalid field number", {});
        }
        number = static_cast<uint32_t>(key >> 3);
        wireType = static_cast<uint32_t>(key & 7);
    }

    uint64_t ReadFixed64()
    {
        if (m_End - m_Position < 8) [[unlikely]]
        {
            Fail("truncated fixed64 value", {});
        }
        uint64_t value;
        std::memcpy(&value, m_Position, 8);
        m_Position += 8;
        return value;
    }

    // The bytes of a length-delimited field.
    std::span<const uint8_t> ReadLengthDelimited()
    {
        const uint64_t length = ReadVarint();
        if (length > static_cast<uint64_t>(m_End - m_Position)) [[unlikely]]
        {
            Fail("length runs past the end of the data", {});
        }
        const uint8_t* begin = m_Position;
        m_Position += length;
        return {begin, static_cast<std::size_t>(length)};
    }

    // A reader over part of this reader's payload, reporting offsets from the same start.
    WireReader Sub(std::span<const uint8_t> bytes) const
    {
        return WireReader(m_Start, bytes.data(), bytes.data() + bytes.size());
    }

    // Skips the value of an undeclared field.
    void Skip(uint32_t wireType, uint32_t number);

    [[noreturn]] void Fail(std::string_view message, const FieldName& field) const;

private:
    WireReader(const uint8_t* start, const uint8_t* begin, const uint8_t* end)
        : m_Start(start), m_Position(begin), m_End(end)
    {
    }

    uint64_t ReadVarintSlow();
    void SkipGroup(uint32_t number, int depth);

    const uint8_t* m_Start;
    const uint8_t* m_Position;
    const uint8_t* m_End;
};

// Appends the Protocol Buffers wire format to a byte vector.
class WireWriter
{
public:
    explicit WireWriter(std::vector<uint8_t>& out) : m_Out(out) {}

    void WriteVarint(uint64_t value)
    {
        while (value >= 0x80)
        {
            m_Out.push_back(static_cast<uint8_t>(value | 0x80));
            value >>= 7;
        }
        m_Out.push_back(static_cast<uint8_t>(value));
    }

    void WriteKey(uint32_t number, WireType wireType)
    {
        WriteVarint((static_cast<uint64_t>(number) << 3) | static_cast<uint32_t>(wireType));
    }

    void WriteBytes(const void* data, std::size_t size)
    {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_Out.insert(m_Out.end(), bytes, bytes + size);
    }

    void WriteLengthDelimited(uint32_t number, const void* data, std::size_t size)
    {
        WriteKey(number, WireType::LengthDelimited);
        WriteVarint(size);
        WriteBytes(data, size);
    }

    std::vector<uint8_t>& Out() { return m_Out; }

private:
    std::vector<uint8_t>& m_Out;
};

constexpr uint64_t ZigZagEncode(int64_t value)
{
    return (static_cast<uint64_t>(value) << 1) ^ static_cast<uint64_t>(value >> 63);
}

constexpr int64_t ZigZagDecode(uint64_t value)
{
    return static_cast<int64_t>(value >> 1) ^ -static_cast<int64_t>(value & 1);
}

// The date-time sub-message: field 1 the zig-zag value, field 2 the scale.
Engine::Utilities::DateTime ReadDateTimeMessage(WireReader& reader, const FieldName& field);
// The fixed64 form: ticks of 100 ns since 1970-01-01 00:00:00.
Engine::Utilities::DateTime DateTimeFromUnixTicks(const WireReader& reader, uint64_t raw, const FieldName& field);
void WriteDateTimeMessage(WireWriter& writer, uint32_t number, Engine::Utilities::DateTime value);

} // namespace Brannock::Game::Network::Data
