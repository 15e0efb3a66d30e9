#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace LocalWorld
{

// One command as the client sent it, after the scramble was undone and the header checked.
struct ClientPacket
{
    int Cmd = 0;
    std::vector<std::uint8_t> Payload;
    [[nodiscard]] std::string Text() const { return {Payload.begin(), Payload.end()}; }
};

// One accepted connection, always owned by a shared pointer. Writes are locked, so tests and the session
// thread may both send.
class Session : public std::enable_shared_from_this<Session>
{
public:
    enum class Kind
    {
        Unknown,
        Login,
        Game,
    };

    explicit Session(int fd) : m_Fd(fd) {}
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // A server frame: int32 length (2 + payload), uint16 command, payload.
    bool Send(int cmd, std::span<const std::uint8_t> payload);
    bool Send(int cmd, std::string_view text);
    // Ends the connection; the session thread then stops.
    void Close();
    [[nodiscard]] bool Closed() const { return m_Closed.load(); }

    // Reads and checks one client packet; nothing when the peer left or the packet was refused (logged).
    [[nodiscard]] bool Read(ClientPacket& packet, std::string& refusal, std::uint8_t sortKey, std::int64_t nowTicks);

    Kind SessionKind = Kind::Unknown;
    // Set last, after the fields above it, so other threads that see it see them.
    std::atomic<bool> Initialized{false};
    std::string Username;
    int RoleID = 0;
    int RandomKey = 0;

private:
    bool ReadExact(std::uint8_t* data, std::size_t size);

    int m_Fd;
    std::mutex m_WriteMutex;
    std::atomic<bool> m_Closed{false};
};

// A TCP server on 127.0.0.1: one thread accepts, one thread per connection reads the client's packets,
// checks their frame, scramble, check byte and time stamp, and hands them on. A packet that fails a check
// is refused loudly: a log line and a closed connection.
class LocalTcpServer
{
public:
    // Seconds a packet's time stamp may differ from the server's clock.
    static constexpr int TimeStampTolerance = 300;

    explicit LocalTcpServer(std::string name);
    virtual ~LocalTcpServer();
    LocalTcpServer(const LocalTcpServer&) = delete;
    LocalTcpServer& operator=(const LocalTcpServer&) = delete;

    // Listens on the port (0 picks a free one); false when it cannot, with the reason in StartError.
    bool Start(int port = 0);
    // Closes every connection and stops listening, as a server that went down; Start or StartAgain
    // brings it back.
    void Stop();
    // Listens again on the port of the last Start (a server back after a Stop, at the address the
    // clients know); false as Start.
    bool StartAgain() { return Start(m_Port); }
    [[nodiscard]] bool Running() const { return m_Running.load(); }
    [[nodiscard]] int Port() const { return m_Port; }
    // Why the last Start failed ("cannot listen on 127.0.0.1:7401: Address already in use").
    [[nodiscard]] const std::string& StartError() const { return m_StartError; }

    // The scramble key agreed with the clients; the client's setting when the server was made.
    void SetSortKey(std::uint8_t key) { m_SortKey.store(key); }

    // The server's own clock for the time-stamp check (local 100-ns ticks); empty restores the default.
    void SetTicksClock(std::function<std::int64_t()> clock);

    // Closes every open connection.
    void DisconnectAll();
    [[nodiscard]] std::vector<std::shared_ptr<Session>> Sessions() const;
    [[nodiscard]] std::vector<std::string> Refusals() const;

    // Handles one packet of a session; false refuses it (the connection closes).
    virtual bool Handle(Session& session, const ClientPacket& packet, std::string& refusal) = 0;

protected:
    void Log(const std::string& line) const;
    void Refuse(Session& session, const std::string& why);

private:
    void AcceptLoop();
    void Serve(std::shared_ptr<Session> session);

    std::string m_Name;
    std::string m_StartError;
    int m_ListenFd = -1;
    int m_Port = 0;
    std::atomic<bool> m_Running{false};
    std::thread m_AcceptThread;
    mutable std::mutex m_Mutex;
    std::vector<std::shared_ptr<Session>> m_Sessions;
    std::vector<std::thread> m_SessionThreads;
    std::vector<std::string> m_Refusals;
    std::function<std::int64_t()> m_Clock;
    std::atomic<std::uint8_t> m_SortKey;
};

} // namespace LocalWorld
