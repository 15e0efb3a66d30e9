#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace LocalWorld
{

// The answers a test can hold back: the account service's register, log-in, verify and server list, the
// login server's role list and role creation, and the game server's init-game.
enum class Answer
{
    Register,
    Login,
    Verify,
    ServerList,
    RoleList,
    CreateRole,
    InitGame,
};
inline constexpr std::size_t AnswerKinds = 7;

// The switch name of a kind ("register", "login", "verify", "servers", "role-list", "create-role",
// "init-game"), and the kind of such a name.
[[nodiscard]] std::string_view AnswerName(Answer kind);
[[nodiscard]] std::optional<Answer> AnswerOfName(std::string_view name);

// Counts the requests of each kind and holds the answers of the kinds it is told to hold until they are
// released. A request of a held kind either waits in its handler (Pass, for the HTTP services, whose answer
// is the handler's return) or leaves its answer to run at the release (Defer, for the TCP servers, whose
// connection goes on reading). Thread-safe.
class AnswerGate
{
public:
    AnswerGate() = default;
    ~AnswerGate();
    AnswerGate(const AnswerGate&) = delete;
    AnswerGate& operator=(const AnswerGate&) = delete;

    // Answers of the kind wait from now on.
    void Hold(Answer kind);
    // The waiting answers of the kind go out (in arrival order) and later ones go out at once.
    void Release(Answer kind);
    // Releases every kind (a service that stops lets its waiting handlers end).
    void ReleaseAll();
    [[nodiscard]] bool Held(Answer kind) const;
    // Requests of the kind that arrived, held or not.
    [[nodiscard]] int Requests(Answer kind) const;
    // Answers of the kind waiting now.
    [[nodiscard]] int Waiting(Answer kind) const;

    // Counts a request and, while its kind is held, blocks until it is released.
    void Pass(Answer kind);
    // Counts a request; while its kind is held, keeps the answer for the release and returns true, else
    // returns false and the caller answers at once.
    bool Defer(Answer kind, std::function<void()> answer);

private:
    struct Kind
    {
        bool Held = false;
        int Requests = 0;
        int Blocked = 0;
        // Bumped at every release, so a waiter that arrived before it goes even if the kind is held again.
        int Releases = 0;
        std::vector<std::function<void()>> Deferred;
    };
    [[nodiscard]] static std::size_t Index(Answer kind) { return static_cast<std::size_t>(kind); }

    mutable std::mutex m_Mutex;
    std::condition_variable m_Released;
    std::array<Kind, AnswerKinds> m_Kinds{};
};

} // namespace LocalWorld
