#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>

namespace Brannock::Engine::Network
{

class TCPInPacket;

// Raised for each complete frame, inside WriteData and under the in-packet's lock; returns true to go on.
using TCPCmdPacketEventHandler = std::function<bool(TCPInPacket& sender)>;

// Cuts the incoming byte stream of one connection into frames: int32 length (command id and payload),
// uint16 command id, payload. Locks itself, so the network thread may feed it while others read it.
class TCPInPacket
{
public:
    static constexpr int CmdHeaderLength = 6;
    static constexpr int MaxFrameLength = 131071;

    TCPInPacket();
    TCPInPacket(const TCPInPacket&) = delete;
    TCPInPacket& operator=(const TCPInPacket&) = delete;

    // Feeds received bytes and raises the frame handler once per completed frame, in order. False on a bad
    // frame length or when the handler returned false; after a bad frame every call is refused until Reset.
    [[nodiscard]] bool WriteData(std::span<const std::uint8_t> buffer);
    // Feeds buffer[offset, offset + count); throws std::out_of_range when the range leaves the buffer.
    [[nodiscard]] bool WriteData(std::span<const std::uint8_t> buffer, int offset, int count);
    // Forgets the socket and returns to an empty header state.
    void Reset();

    // Inline: the frame handler reads these once per frame.
    [[nodiscard]] std::uint16_t PacketCmdID() const
    {
        Lock lock(*this);
        return _PacketCmdID;
    }
    [[nodiscard]] int PacketDataSize() const
    {
        Lock lock(*this);
        return _PacketDataSize;
    }
    // The payload of the frame being delivered (PacketDataSize bytes); meaningful inside the frame handler.
    [[nodiscard]] std::span<const std::uint8_t> PacketBytes() const
    {
        Lock lock(*this);
        if (m_Delivering != nullptr)
        {
            return {m_Delivering, static_cast<std::size_t>(_PacketDataSize)};
        }
        return {m_PacketBytes.get(), static_cast<std::size_t>(m_PacketDataHaveSize)};
    }
    [[nodiscard]] bool IsWaitingData() const;
    [[nodiscard]] int CmdHeaderSize() const;
    [[nodiscard]] int PacketDataHaveSize() const;

    // Attaches the frame handler (an empty one detaches it).
    void SetTCPCmdPacketEvent(TCPCmdPacketEventHandler handler);
    [[nodiscard]] bool HasTCPCmdPacketEvent() const;

    // The socket the frames come from, kept for the owner.
    [[nodiscard]] void* CurrentSocket() const;
    void SetCurrentSocket(void* socket);

private:
    bool Deliver(const std::uint8_t* payload);
    void ResetHeaderState();

    // Locks the in-packet unless the calling thread already holds it (the frame handler runs inside WriteData).
    class Lock
    {
    public:
        explicit Lock(const TCPInPacket& owner) : m_Owner(owner), m_Previous(s_Holder), m_Locked(s_Holder != &owner)
        {
            if (m_Locked)
            {
                m_Owner.m_Mutex.lock();
                s_Holder = &m_Owner;
            }
        }
        ~Lock()
        {
            if (m_Locked)
            {
                s_Holder = m_Previous;
                m_Owner.m_Mutex.unlock();
            }
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        const TCPInPacket& m_Owner;
        const TCPInPacket* m_Previous;
        bool m_Locked;
    };

    // The in-packet whose lock the current thread holds, if any.
    static inline thread_local const TCPInPacket* s_Holder = nullptr;

    mutable std::mutex m_Mutex;
    // NOLINTNEXTLINE(readability-identifier-naming): the documented field name
    std::array<std::uint8_t, CmdHeaderLength> CmdHeaderBuffer{};
    int m_CmdHeaderSize = 0;
    std::unique_ptr<std::uint8_t[]> m_PacketBytes;
    int m_PacketDataHaveSize = 0;
    bool m_IsWaitingData = false;
    bool m_Broken = false;
    std::uint16_t _PacketCmdID = 0; // NOLINT(readability-identifier-naming): the documented field name
    int _PacketDataSize = 0;        // NOLINT(readability-identifier-naming): the documented field name
    const std::uint8_t* m_Delivering = nullptr;
    TCPCmdPacketEventHandler TCPCmdPacketEvent; // NOLINT(readability-identifier-naming): the documented field name
    void* m_CurrentSocket = nullptr;
};

} // namespace Brannock::Engine::Network
