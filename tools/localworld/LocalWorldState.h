#pragma once

#include "data/records/RoleDataPortable.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace LocalWorld
{

// One account of the local world, with the tokens the account service issued for it.
struct Account
{
    std::string Username;
    std::string Password;
    std::string UserID;
    std::string LoginToken;
    std::string VerifyToken;
    std::vector<Brannock::Game::Network::Data::RoleDataPortable> Roles;
};

// The small deterministic world the servers share: accounts, their tokens and roles. Thread-safe.
class LocalWorldState
{
public:
    LocalWorldState();

    // Registers (or replaces) an account and issues its tokens at once, as a log-in and verify would.
    Account AddAccount(const std::string& username, const std::string& password, int roleCount = 1);
    [[nodiscard]] std::optional<Account> Find(const std::string& username) const;
    // True when the login token is an account's current one and the role is one of that account's.
    [[nodiscard]] bool OwnsRole(const std::string& loginToken, int roleID) const;
    // Nothing when the name is taken.
    bool Register(const std::string& username, const std::string& password);
    // The new login token, or nothing for a wrong name or password.
    [[nodiscard]] std::optional<std::string> Login(const std::string& username, const std::string& password);
    // The account whose verify token the salted MD5 of its login token is.
    [[nodiscard]] std::optional<Account> Verify(const std::string& username, const std::string& token) const;
    bool Delete(const std::string& username, const std::string& loginToken);
    // True when the four texts are one account's id, name and current tokens.
    [[nodiscard]] bool Matches(const std::string& userID, const std::string& username, const std::string& loginToken,
                               const std::string& verifyToken) const;
    // -100 forbidden characters, -2 taken, -1 failed, otherwise the new role id. The new role is of the
    // no-sect faction (the sample's "Vô môn phái").
    static constexpr int NoSectFactionID = 9;
    int CreateRole(const std::string& username, const Brannock::Game::Network::Data::RoleDataPortable& role);
    [[nodiscard]] std::vector<Brannock::Game::Network::Data::RoleDataPortable> Roles(const std::string& username) const;

    [[nodiscard]] const std::string& VerifySecret() const { return m_VerifySecret; }
    void SetVerifySecret(std::string secret);

    // The single server-list entry points at these.
    void SetLoginAddress(std::string ip, int port);
    [[nodiscard]] std::string LoginIP() const;
    [[nodiscard]] int LoginPort() const;
    static constexpr std::int16_t ServerID = 1;
    // The last server the server list names (ServerID unless set; 0: none).
    void SetLastServerID(std::int16_t serverID);
    [[nodiscard]] std::int16_t LastServerID() const;

private:
    void IssueTokens(Account& account);

    mutable std::mutex m_Mutex;
    std::map<std::string, Account> m_Accounts;
    std::string m_VerifySecret;
    std::string m_LoginIP = "127.0.0.1";
    int m_LoginPort = 0;
    int m_NextUser = 1;
    int m_NextToken = 1;
    int m_NextRole = 1001;
    std::int16_t m_LastServerID = ServerID;
};

} // namespace LocalWorld
