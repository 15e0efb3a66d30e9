#include "data/protocol/WireFormat.h"

#include "data/protocol/ProtocolError.h"

#include <string>

namespace Brannock::Game::Network::Data
{

using Engine::Utilities::DateTime;

namespace
{

constexpr int MaxGroupDepth = 64;

enum DateTimeScale : int64_t
{
    Days = 0,
    Hours = 1,
    Minutes = 2,
    Seconds = 3,
    Milliseconds = 4,
    Ticks = 5,
    MinMax = 15,
};

} // namespace

uint64_t WireReader::ReadVarintSlow()
{
    uint64_t value = 0;
    for (int shift = 0; shift < 70; shift += 7)
    {
        if (m_Position >= m_End)
        {
            Fail("truncated varint", {});
        }
        const uint8_t byte = *m_Position++;
        if (shift == 63 && byte > 1)
        {
            Fail("varint does not fit 64 bits", {});
        }
        value |= static_cast<uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80)
        {
            return value;
        }
    }
    Fail("varint longer than 10 bytes", {});
}

void WireReader::Skip(uint32_t wireType, uint32_t number)
{
    switch (static_cast<WireType>(wireType))
    {
    case WireType::Varint:
        ReadVarint();
        return;
    case WireType::Fixed64:
        ReadFixed64();
        return;
    case WireType::LengthDelimited:
        ReadLengthDelimited();
        return;
    case WireType::Fixed32:
        if (m_End - m_Position < 4)
        {
            Fail("truncated fixed32 value", {});
        }
        m_Position += 4;
        return;
    case WireType::StartGroup:
        SkipGroup(number, 1);
        return;
    case WireType::EndGroup:
        Fail("end of a group that was not started", {});
    }
    Fail("invalid wire type", {});
}

void WireReader::SkipGroup(uint32_t number, int depth)
{
    if (depth > MaxGroupDepth)
    {
        Fail("groups nested too deeply", {});
    }
    while (!AtEnd())
    {
        uint32_t inner = 0;
        uint32_t wireType = 0;
        ReadKey(inner, wireType);
        if (static_cast<WireType>(wireType) == WireType::EndGroup)
        {
            if (inner != number)
            {
                Fail("group ends with another field number", {});
            }
            return;
        }
        if (static_cast<WireType>(wireType) == WireType::StartGroup)
        {
            SkipGroup(inner, depth + 1);
        }
        else
        {
            Skip(wireType, inner);
        }
    }
    Fail("group without end", {});
}

void WireReader::Fail(std::string_view message, const FieldName& field) const
{
    std::string name;
    if (!field.Member.empty())
    {
        name.reserve(field.Record.size() + 1 + field.Member.size());
        name.append(field.Record).append(".").append(field.Member);
    }
    throw ProtocolError(message, Offset(), std::move(name));
}

DateTime ReadDateTimeMessage(WireReader& reader, const FieldName& field)
{
    int64_t value = 0;
    int64_t scale = Days;
    while (!reader.AtEnd())
    {
        uint32_t number = 0;
        uint32_t wireType = 0;
        reader.ReadKey(number, wireType);
        if (number == 1 || number == 2)
        {
            if (static_cast<WireType>(wireType) != WireType::Varint)
            {
                reader.Fail("date-time part with a wrong wire type", field);
            }
            const uint64_t raw = reader.ReadVarint();
            if (number == 1)
            {
                value = ZigZagDecode(raw);
            }
            else
            {
                scale = static_cast<int32_t>(raw);
            }
        }
        else
        {
            reader.Skip(wireType, number);
        }
    }
    int64_t unit = 1;
    switch (scale)
    {
    case Days:
        unit = DateTime::TicksPerDay;
        break;
    case Hours:
        unit = DateTime::TicksPerHour;
        break;
    case Minutes:
        unit = DateTime::TicksPerMinute;
        break;
    case Seconds:
        unit = DateTime::TicksPerSecond;
        break;
    case Milliseconds:
        unit = DateTime::TicksPerMillisecond;
        break;
    case Ticks:
        unit = 1;
        break;
    case MinMax:
        if (value == 1)
        {
            return DateTime::MaxValue();
        }
        if (value == -1)
        {
            return DateTime::MinValue();
        }
        reader.Fail("date-time marker is neither 1 nor -1", field);
    default:
        reader.Fail("unknown date-time scale", field);
    }
    int64_t ticks = 0;
    if (__builtin_mul_overflow(value, unit, &ticks) ||
        __builtin_add_overflow(ticks, DateTime::UnixEpochTicks, &ticks) || !DateTime::IsValidTicks(ticks))
    {
        reader.Fail("date-time out of range", field);
    }
    return DateTime(ticks);
}

DateTime DateTimeFromUnixTicks(const WireReader& reader, uint64_t raw, const FieldName& field)
{
    int64_t ticks = 0;
    if (__builtin_add_overflow(static_cast<int64_t>(raw), DateTime::UnixEpochTicks, &ticks) ||
        !DateTime::IsValidTicks(ticks))
    {
        reader.Fail("date-time out of range", field);
    }
    return DateTime(ticks);
}

void WriteDateTimeMessage(WireWriter& writer, uint32_t number, DateTime value)
{
    int64_t amount = 0;
    int64_t scale = Days;
    if (value == DateTime::MaxValue())
    {
        amount = 1;
        scale = MinMax;
    }
    else if (value == DateTime::MinValue())
    {
        amount = -1;
        scale = MinMax;
    }
    else
    {
        const int64_t delta = value.Ticks() - DateTime::UnixEpochTicks;
        constexpr struct
        {
            int64_t Unit;
            int64_t Scale;
        } Units[] = {{DateTime::TicksPerDay, Days},
                     {DateTime::TicksPerHour, Hours},
                     {DateTime::TicksPerMinute, Minutes},
                     {DateTime::TicksPerSecond, Seconds},
                     {DateTime::TicksPerMillisecond, Milliseconds},
                     {1, Ticks}};
        for (const auto& candidate : Units)
        {
            if (delta % candidate.Unit == 0)
            {
                amount = delta / candidate.Unit;
                scale = candidate.Scale;
                break;
            }
        }
    }
    std::vector<uint8_t> buffer;
    buffer.reserve(24);
    WireWriter inner(buffer);
    if (amount != 0)
    {
        inner.WriteKey(1, WireType::Varint);
        inner.WriteVarint(ZigZagEncode(amount));
    }
    if (scale != Days)
    {
        inner.WriteKey(2, WireType::Varint);
        inner.WriteVarint(static_cast<uint64_t>(scale));
    }
    writer.WriteLengthDelimited(number, buffer.data(), buffer.size());
}

} // namespace Brannock::Game::Network::Data
