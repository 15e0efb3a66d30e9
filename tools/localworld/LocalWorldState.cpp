/*
 * Keeps the accounts, tokens and roles that the local servers share, in one map keyed by user
 * name. Registering leaves an account without tokens; a log-in issues a fresh pair, and later
 * requests are checked against that current pair. One mutex guards the state, and look-ups hand
 * out copies, so a result does not change when another thread logs in again. User, token and role
 * numbers come from counters that only go up, so the same sequence of calls gives the same ids.
 */
#include "tools/localworld/LocalWorldState.h"

#include "foundation/crypto/BKCrypto.h"
#include "net/LoginData.h"

namespace LocalWorld
{

using Brannock::Game::Network::Data::RoleDataPortable;

namespace
{

// Only id, name and sex vary, and sex decides the looks. CreateRole also calls this, but only to
// copy map, position and health from the result.
RoleDataPortable MakeRole(int id, const std::string& name, int sex)
{
    RoleDataPortable role;
    role.RoleID = id;
    role.RoleName = name;
    role.Sex = sex;
    // Dressed in the sample's first face and hair of the role's sex (Config/Roles: the man's 1 and 1, the
    // woman's 11 and 11).
    role.FaceID = sex == 1 ? 1 : 11;
    role.HairID = sex == 1 ? 1 : 11;
    role.Level = 10;
    role.HairColor = "#3A2A1A";
    role.MapID = 1;
    role.PosX = 100;
    role.PosY = 200;
    role.Hp = 500;
    role.MaxHp = 500;
    return role;
}

} // namespace

// Verify salts with this default until SetVerifySecret replaces it.
LocalWorldState::LocalWorldState() : m_VerifySecret(Brannock::Engine::Network::LoginData::DefaultVerifyAccountSecretKey)
{
}

// Takes no lock: the mutex is not recursive, and AddAccount and Login already hold it when they
// call. The counter comes before the user id, so the first account added gets LT11 and VT21, and
// logging in next gives it LT31 and VT41.
void LocalWorldState::IssueTokens(Account& account)
{
    account.LoginToken = "LT" + std::to_string(m_NextToken++) + account.UserID;
    account.VerifyToken = "VT" + std::to_string(m_NextToken++) + account.UserID;
}

Account LocalWorldState::AddAccount(const std::string& username, const std::string& password, int roleCount)
{
    std::lock_guard lock(m_Mutex);
    Account account;
    account.Username = username;
    account.Password = password;
    account.UserID = std::to_string(m_NextUser++);
    IssueTokens(account);
    for (int i = 0; i < roleCount; ++i)
    {
        // With roleCount 2 on a fresh world this makes role 1001 with sex 0 and role 1002 with sex
        // 1. A count of 0 or less adds none.
        account.Roles.push_back(MakeRole(m_NextRole++, "NhânVật" + std::to_string(i + 1), i % 2));
    }
    // Overwrites an account of the same name, whose old user id, tokens and roles are then gone.
    m_Accounts[username] = account;
    return account;
}

std::optional<Account> LocalWorldState::Find(const std::string& username) const
{
    std::lock_guard lock(m_Mutex);
    const auto it = m_Accounts.find(username);
    return it == m_Accounts.end() ? std::nullopt : std::optional<Account>(it->second);
}

bool LocalWorldState::OwnsRole(const std::string& loginToken, int roleID) const
{
    std::lock_guard lock(m_Mutex);
    for (const auto& [name, account] : m_Accounts)
    {
        // An account that was registered but never logged in has an empty token, so an empty
        // argument must not count as a match.
        if (!loginToken.empty() && account.LoginToken == loginToken)
        {
            for (const auto& role : account.Roles)
            {
                if (role.RoleID == roleID)
                {
                    return true;
                }
            }
        }
    }
    return false;
}

bool LocalWorldState::Register(const std::string& username, const std::string& password)
{
    std::lock_guard lock(m_Mutex);
    if (username.empty() || password.empty() || m_Accounts.count(username) != 0)
    {
        return false;
    }
    Account account;
    account.Username = username;
    account.Password = password;
    account.UserID = std::to_string(m_NextUser++);
    // Stored without tokens or roles; Verify and Matches refuse the account until Login has issued
    // tokens.
    m_Accounts[username] = account;
    return true;
}

std::optional<std::string> LocalWorldState::Login(const std::string& username, const std::string& password)
{
    std::lock_guard lock(m_Mutex);
    const auto it = m_Accounts.find(username);
    if (it == m_Accounts.end() || it->second.Password != password)
    {
        return std::nullopt;
    }
    // Replaces both tokens, so those of an earlier log-in stop matching.
    IssueTokens(it->second);
    return it->second.LoginToken;
}

std::optional<Account> LocalWorldState::Verify(const std::string& username, const std::string& token) const
{
    std::lock_guard lock(m_Mutex);
    const auto it = m_Accounts.find(username);
    // Before the first log-in the token is empty, and the hash of the bare secret would pass.
    if (it == m_Accounts.end() || it->second.LoginToken.empty())
    {
        return std::nullopt;
    }
    // The secret goes first, then the login token. The caller sends this hash, not the stored
    // VerifyToken, which it learns from the returned copy.
    const auto expected =
        Brannock::Engine::Utilities::BKCrypto::MD5Crypto::MakeMD5Hash(m_VerifySecret + it->second.LoginToken);
    if (token != expected)
    {
        return std::nullopt;
    }
    return it->second;
}

bool LocalWorldState::Delete(const std::string& username, const std::string& loginToken)
{
    std::lock_guard lock(m_Mutex);
    const auto it = m_Accounts.find(username);
    if (it == m_Accounts.end() || it->second.LoginToken != loginToken)
    {
        return false;
    }
    // The roles go with the account, so their names become free for CreateRole.
    m_Accounts.erase(it);
    return true;
}

bool LocalWorldState::Matches(const std::string& userID, const std::string& username, const std::string& loginToken,
                              const std::string& verifyToken) const
{
    std::lock_guard lock(m_Mutex);
    const auto it = m_Accounts.find(username);
    return it != m_Accounts.end() && it->second.UserID == userID && it->second.LoginToken == loginToken &&
           it->second.VerifyToken == verifyToken && !loginToken.empty();
}

int LocalWorldState::CreateRole(const std::string& username, const RoleDataPortable& role)
{
    std::lock_guard lock(m_Mutex);
    const auto it = m_Accounts.find(username);
    // A role without a name is treated like one with an empty name and gives -1.
    const std::string name = role.RoleName.value_or("");
    if (it == m_Accounts.end() || name.empty())
    {
        return -1;
    }
    if (name.find_first_of("<>&'\"%;:|/\\ ") != std::string::npos)
    {
        return -100;
    }
    // Names are unique over all accounts, not just within this one, and are compared exactly.
    for (const auto& [user, account] : m_Accounts)
    {
        for (const auto& existing : account.Roles)
        {
            if (existing.RoleName == name)
            {
                return -2;
            }
        }
    }
    RoleDataPortable made = role;
    // Taken only after every check has passed, so a refused request uses up no id. What the caller
    // chose and is not overwritten below, such as the face, stays.
    made.RoleID = m_NextRole++;
    made.Level = 1;
    // A new role has joined no sect yet: it belongs to the shared no-sect faction, whose blink it knows.
    made.FactionID = NoSectFactionID;
    // A new role starts where the world's own roles stand, on its one map.
    const RoleDataPortable start = MakeRole(made.RoleID, name, made.Sex);
    made.MapID = start.MapID;
    made.PosX = start.PosX;
    made.PosY = start.PosY;
    made.Hp = start.Hp;
    made.MaxHp = start.MaxHp;
    it->second.Roles.push_back(made);
    return made.RoleID;
}

std::vector<RoleDataPortable> LocalWorldState::Roles(const std::string& username) const
{
    std::lock_guard lock(m_Mutex);
    const auto it = m_Accounts.find(username);
    return it == m_Accounts.end() ? std::vector<RoleDataPortable>{} : it->second.Roles;
}

void LocalWorldState::SetVerifySecret(std::string secret)
{
    std::lock_guard lock(m_Mutex);
    m_VerifySecret = std::move(secret);
}

// World::Start calls this once the game server is bound, because with port 0 the real port is
// known only then.
void LocalWorldState::SetLoginAddress(std::string ip, int port)
{
    std::lock_guard lock(m_Mutex);
    m_LoginIP = std::move(ip);
    m_LoginPort = port;
}

std::string LocalWorldState::LoginIP() const
{
    std::lock_guard lock(m_Mutex);
    return m_LoginIP;
}

int LocalWorldState::LoginPort() const
{
    std::lock_guard lock(m_Mutex);
    return m_LoginPort;
}

void LocalWorldState::SetLastServerID(std::int16_t serverID)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_LastServerID = serverID;
}

std::int16_t LocalWorldState::LastServerID() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_LastServerID;
}

} // namespace LocalWorld
