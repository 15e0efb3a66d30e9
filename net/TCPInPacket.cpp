/*
 * Reassembles frames from a byte stream whose pieces may end anywhere, in a header or in a
 * payload. WriteData keeps its progress in the members between calls, reads a header, then hands
 * the payload to Deliver, which runs the handler and clears the frame state for the next header. A
 * payload that lies whole in the received buffer is delivered from there; otherwise it is gathered
 * in m_PacketBytes first. Public calls take the re-entrant Lock, while Deliver and
 * ResetHeaderState rely on their caller holding it.
 */
#include "net/TCPInPacket.h"

#include "net/DataHelper.h"
#include "net/PacketData.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace Brannock::Engine::Network
{
namespace
{

std::int32_t ReadInt32(const std::uint8_t* p)
{
    // The bytes are joined lowest first, whatever the byte order of the machine. They are widened
    // to unsigned before shifting so that a high bit in p[3] does not shift into a sign bit.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

} // namespace

TCPInPacket::TCPInPacket()
    : m_PacketBytes(std::make_unique_for_overwrite<std::uint8_t[]>(Server::Tools::DataHelper::MAX_SIZE))
{
}

bool TCPInPacket::WriteData(std::span<const std::uint8_t> buffer, int offset, int count)
{
    // The signs are tested first, so the casts cannot turn a negative into a huge size.
    if (offset < 0 || count < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(count) > buffer.size())
    {
        throw std::out_of_range("TCPInPacket::WriteData: range " + std::to_string(offset) + "+" +
                                std::to_string(count) + " outside a buffer of " + std::to_string(buffer.size()) +
                                " bytes");
    }
    return WriteData(buffer.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(count)));
}

bool TCPInPacket::WriteData(std::span<const std::uint8_t> buffer)
{
    Lock lock(*this);
    if (m_Broken)
    {
        return false;
    }
    const std::uint8_t* p = buffer.data();
    std::size_t left = buffer.size();
    while (left > 0)
    {
        if (!m_IsWaitingData)
        {
            const std::uint8_t* header;
            // The header is read in place only if none of it was kept from an earlier call.
            if (m_CmdHeaderSize == 0 && left >= CmdHeaderLength)
            {
                header = p;
                p += CmdHeaderLength;
                left -= CmdHeaderLength;
            }
            else
            {
                // With 4 header bytes kept and 10 arriving, take is 2 and the other 8 are left for
                // the payload.
                const std::size_t take = std::min<std::size_t>(CmdHeaderLength - m_CmdHeaderSize, left);
                std::memcpy(CmdHeaderBuffer.data() + m_CmdHeaderSize, p, take);
                m_CmdHeaderSize += static_cast<int>(take);
                p += take;
                left -= take;
                if (m_CmdHeaderSize < CmdHeaderLength)
                {
                    return true;
                }
                header = CmdHeaderBuffer.data();
            }
            const std::int32_t length = ReadInt32(header);
            // The length counts the two id bytes, so 2 is the smallest valid value and means an
            // empty payload. A length of 5 leaves 3 payload bytes.
            if (length < 2 || length > MaxFrameLength)
            {
                // After a bad length there is no way to tell where the next frame starts, so the
                // stream stays refused until Reset.
                m_Broken = true;
                ResetHeaderState();
                return false;
            }
            _PacketCmdID = static_cast<std::uint16_t>(header[4] | (header[5] << 8));
            _PacketDataSize = length - 2;
            m_PacketDataHaveSize = 0;
            m_CmdHeaderSize = CmdHeaderLength;
            m_IsWaitingData = true;
        }

        const std::size_t need = static_cast<std::size_t>(_PacketDataSize - m_PacketDataHaveSize);
        // An empty payload passes here with need 0 even when the buffer is used up, so its frame
        // is not held back until more bytes come.
        if (m_PacketDataHaveSize == 0 && left >= need)
        {
            // The whole payload lies in this buffer: deliver it from there without staging it.
            const std::uint8_t* payload = p;
            p += need;
            left -= need;
            m_PacketDataHaveSize = _PacketDataSize;
            if (!Deliver(payload))
            {
                return false;
            }
            continue;
        }
        const std::size_t take = std::min(need, left);
        CopyInBlocks(m_PacketBytes.get() + m_PacketDataHaveSize, p, take);
        m_PacketDataHaveSize += static_cast<int>(take);
        p += take;
        left -= take;
        if (m_PacketDataHaveSize < _PacketDataSize)
        {
            return true;
        }
        if (!Deliver(m_PacketBytes.get()))
        {
            return false;
        }
    }
    return true;
}

bool TCPInPacket::Deliver(const std::uint8_t* payload)
{
    // The destructor clears the frame state on every way out, an exception from the handler
    // included, so the payload pointer never outlives the call.
    struct Restore
    {
        TCPInPacket& Self;
        ~Restore()
        {
            Self.m_Delivering = nullptr;
            Self.ResetHeaderState();
        }
    } restore{*this};
    m_Delivering = payload;
    // Without a handler the frame is consumed and counts as handled.
    if (!TCPCmdPacketEvent)
    {
        return true;
    }
    return TCPCmdPacketEvent(*this);
}

void TCPInPacket::ResetHeaderState()
{
    _PacketCmdID = 0;
    _PacketDataSize = 0;
    m_CmdHeaderSize = 0;
    m_PacketDataHaveSize = 0;
    m_IsWaitingData = false;
}

// The handler and the staging buffer are kept, which lets a pool reuse the object without
// attaching the handler again.
void TCPInPacket::Reset()
{
    Lock lock(*this);
    m_CurrentSocket = nullptr;
    m_Broken = false;
    m_Delivering = nullptr;
    ResetHeaderState();
}

bool TCPInPacket::IsWaitingData() const
{
    Lock lock(*this);
    return m_IsWaitingData;
}

int TCPInPacket::CmdHeaderSize() const
{
    Lock lock(*this);
    return m_CmdHeaderSize;
}

int TCPInPacket::PacketDataHaveSize() const
{
    Lock lock(*this);
    return m_PacketDataHaveSize;
}

void TCPInPacket::SetTCPCmdPacketEvent(TCPCmdPacketEventHandler handler)
{
    Lock lock(*this);
    TCPCmdPacketEvent = std::move(handler);
}

bool TCPInPacket::HasTCPCmdPacketEvent() const
{
    Lock lock(*this);
    return static_cast<bool>(TCPCmdPacketEvent);
}

void* TCPInPacket::CurrentSocket() const
{
    Lock lock(*this);
    return m_CurrentSocket;
}

void TCPInPacket::SetCurrentSocket(void* socket)
{
    Lock lock(*this);
    m_CurrentSocket = socket;
}

} // namespace Brannock::Engine::Network
