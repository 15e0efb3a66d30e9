/*
 * Carries scrambled client packets from a loopback socket to a derived class's Handle, and plain
 * frames back. Start binds and launches the accept thread, which gives each new Session a thread
 * running Serve; that alternates Read and Handle until the session closes. Replies leave through
 * Session::Send under the session's own write lock, while m_Mutex guards the server's lists and
 * clock. Stop goes in a fixed order: acceptor, sessions, then their threads.
 */
#include "tools/localworld/LocalTcpServer.h"

#include "net/CRC32.h"
#include "net/DataHelper.h"
#include "net/TCPOutPacket.h"
#include "tools/localworld/LocalPorts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace LocalWorld
{

using Brannock::Engine::Network::TCPOutPacket;
using Server::Tools::DataHelper;

namespace
{

// Wire integers are little-endian whatever the host order: bytes 12, 0, 0, 0 read as 12.
std::uint32_t GetInt32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void PutInt32(std::uint8_t* p, std::uint32_t v)
{
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
    p[2] = static_cast<std::uint8_t>(v >> 16);
    p[3] = static_cast<std::uint8_t>(v >> 24);
}

} // namespace

// The descriptor is released here and not in Close, because another thread may still be inside
// recv or send on it and the system could reuse the number for a new connection.
Session::~Session()
{
    Close();
    ::close(m_Fd);
}

bool Session::Send(int cmd, std::span<const std::uint8_t> payload)
{
    // The length leaves out its own four bytes, so 3 payload bytes give length 5 and a 9-byte
    // frame.
    std::vector<std::uint8_t> frame(6 + payload.size());
    PutInt32(frame.data(), static_cast<std::uint32_t>(payload.size() + 2));
    frame[4] = static_cast<std::uint8_t>(cmd);
    frame[5] = static_cast<std::uint8_t>(cmd >> 8);
    std::copy(payload.begin(), payload.end(), frame.begin() + 6);
    // Held for the whole loop, since send may take part of a frame and another sender's bytes
    // would otherwise land in its middle.
    std::lock_guard lock(m_WriteMutex);
    if (m_Closed.load())
    {
        return false;
    }
    std::size_t sent = 0;
    while (sent < frame.size())
    {
        const auto n = ::send(m_Fd, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
        {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool Session::Send(int cmd, std::string_view text)
{
    return Send(cmd, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void Session::Close()
{
    // The exchange lets one caller through, so repeated calls do nothing; shutdown wakes a recv
    // blocked on another thread.
    if (!m_Closed.exchange(true))
    {
        ::shutdown(m_Fd, SHUT_RDWR);
    }
}

bool Session::ReadExact(std::uint8_t* data, std::size_t size)
{
    std::size_t got = 0;
    while (got < size)
    {
        const auto n = ::recv(m_Fd, data + got, size - got, 0);
        if (n <= 0)
        {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

bool Session::Read(ClientPacket& packet, std::string& refusal, std::uint8_t sortKey, std::int64_t nowTicks)
{
    const std::uint8_t key = sortKey;
    std::uint8_t header[TCPOutPacket::HeaderSize];
    if (!ReadExact(header, sizeof(header)))
    {
        return false;
    }
    for (auto& b : header)
    {
        b ^= key;
    }
    // The length counts what follows its own four bytes: two of command, one check byte and four
    // of time stamp. So 7 is an empty payload and 12 carries five bytes.
    const std::uint32_t length = GetInt32(header);
    if (length < 7 || length + 4 >= static_cast<std::uint32_t>(DataHelper::MAX_SIZE))
    {
        refusal = "bad length " + std::to_string(length) + " (wrong scramble key?)";
        return false;
    }
    const int cmd = header[4] | (header[5] << 8);
    std::vector<std::uint8_t> payload(length - 7);
    if (!payload.empty() && !ReadExact(payload.data(), payload.size()))
    {
        return false;
    }
    for (auto& b : payload)
    {
        b ^= key;
    }
    // The check runs over the unscrambled bytes, stamp first and then payload; another order would
    // give another CRC.
    Server::Tools::CRC32 crc;
    crc.update(std::span<const std::uint8_t>(header + 7, 4));
    crc.update(std::span<const std::uint8_t>(payload.data(), payload.size()));
    if (TCPOutPacket::CheckByte(crc.getValue(), static_cast<std::int16_t>(cmd)) != header[6])
    {
        refusal = "bad check byte for command " + std::to_string(cmd);
        return false;
    }
    const auto stamp = static_cast<std::int32_t>(GetInt32(header + 7));
    const auto now = TCPOutPacket::TimeStamp(nowTicks);
    // Widened before the subtraction, so stamps of opposite sign cannot overflow it. A gap of
    // exactly 300 passes, 301 is refused.
    if (std::abs(static_cast<long long>(now) - stamp) > LocalTcpServer::TimeStampTolerance)
    {
        refusal = "time stamp " + std::to_string(stamp) + " is far from " + std::to_string(now);
        return false;
    }
    packet.Cmd = cmd;
    packet.Payload = std::move(payload);
    return true;
}

LocalTcpServer::LocalTcpServer(std::string name) : m_Name(std::move(name)), m_SortKey(DataHelper::SortKey()) {}

LocalTcpServer::~LocalTcpServer()
{
    // The derived part is already gone here, so a derived class must call Stop in its own
    // destructor if Handle could still run.
    Stop();
}

bool LocalTcpServer::Start(int port)
{
    m_StartError.clear();
    if (m_Running.load())
    {
        m_StartError = "already listening on 127.0.0.1:" + std::to_string(m_Port);
        return false;
    }
    if (!IsPortNumber(port))
    {
        m_StartError = PortRangeError(port);
        return false;
    }
    m_ListenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_ListenFd < 0)
    {
        m_StartError = ListenError(port, errno);
        return false;
    }
    const int yes = 1;
    ::setsockopt(m_ListenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    if (::bind(m_ListenFd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(m_ListenFd, 16) != 0)
    {
        // Formed before close, which may change errno.
        m_StartError = ListenError(port, errno);
        ::close(m_ListenFd);
        m_ListenFd = -1;
        return false;
    }
    // For port 0 the system chose the number; reading it back gives Port and StartAgain the real
    // one.
    socklen_t len = sizeof(addr);
    ::getsockname(m_ListenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_Port = ntohs(addr.sin_port);
    m_Running.store(true);
    m_AcceptThread = std::thread([this] { AcceptLoop(); });
    return true;
}

// The acceptor is joined first, so no session can be added once DisconnectAll runs. Session
// threads are joined without the lock, because Serve and Refuse take it and would deadlock. Must
// not be called from a session thread, which would then join itself.
void LocalTcpServer::Stop()
{
    if (!m_Running.exchange(false))
    {
        return;
    }
    ::shutdown(m_ListenFd, SHUT_RDWR);
    if (m_AcceptThread.joinable())
    {
        m_AcceptThread.join();
    }
    ::close(m_ListenFd);
    m_ListenFd = -1;
    DisconnectAll();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_Mutex);
        threads.swap(m_SessionThreads);
    }
    for (auto& thread : threads)
    {
        thread.join();
    }
    std::lock_guard lock(m_Mutex);
    m_Sessions.clear();
}

void LocalTcpServer::AcceptLoop()
{
    while (m_Running.load())
    {
        const int fd = ::accept(m_ListenFd, nullptr, nullptr);
        if (fd < 0)
        {
            if (!m_Running.load())
            {
                return;
            }
            continue;
        }
        auto session = std::make_shared<Session>(fd);
        std::lock_guard lock(m_Mutex);
        // A connection accepted just as Stop cleared the flag is closed here and gets no thread.
        if (!m_Running.load())
        {
            session->Close();
            return;
        }
        m_Sessions.push_back(session);
        m_SessionThreads.emplace_back([this, session] { Serve(session); });
    }
}

void LocalTcpServer::Serve(std::shared_ptr<Session> session)
{
    while (!session->Closed())
    {
        ClientPacket packet;
        std::string refusal;
        std::function<std::int64_t()> clock;
        {
            std::lock_guard lock(m_Mutex);
            clock = m_Clock;
        }
        if (!session->Read(packet, refusal, m_SortKey.load(), clock ? clock() : TCPOutPacket::NowTicks()))
        {
            // An empty refusal means the connection ended, which is not recorded as a refusal.
            if (!refusal.empty())
            {
                Refuse(*session, refusal);
            }
            session->Close();
            return;
        }
        if (!Handle(*session, packet, refusal))
        {
            Refuse(*session, refusal.empty() ? "command " + std::to_string(packet.Cmd) + " refused" : refusal);
            return;
        }
    }
}

void LocalTcpServer::Refuse(Session& session, const std::string& why)
{
    Log("refused: " + why);
    {
        std::lock_guard lock(m_Mutex);
        m_Refusals.push_back(why);
    }
    session.Close();
}

void LocalTcpServer::Log(const std::string& line) const
{
    std::fprintf(stderr, "[localworld %s] %s\n", m_Name.c_str(), line.c_str());
}

void LocalTcpServer::SetTicksClock(std::function<std::int64_t()> clock)
{
    std::lock_guard lock(m_Mutex);
    m_Clock = std::move(clock);
}

void LocalTcpServer::DisconnectAll()
{
    std::lock_guard lock(m_Mutex);
    for (auto& session : m_Sessions)
    {
        session->Close();
    }
}

std::vector<std::shared_ptr<Session>> LocalTcpServer::Sessions() const
{
    // The copied pointers keep sessions and their descriptors alive even after Stop clears the
    // list. Closed sessions stay listed until then.
    std::lock_guard lock(m_Mutex);
    return m_Sessions;
}

std::vector<std::string> LocalTcpServer::Refusals() const
{
    std::lock_guard lock(m_Mutex);
    return m_Refusals;
}

} // namespace LocalWorld
