#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Brannock::Engine::Network
{

// The signed-in user that the login and game connections present to the servers. Main thread only.
class LoginData
{
public:
    // The client version the device text and the log-in carry.
    static constexpr int ClientVersion = 95;
    // The built-in value of the verify salt agreed with the account service.
    static constexpr const char* DefaultVerifyAccountSecretKey = "BrannockVerify1";

    LoginData() = delete;

    [[nodiscard]] static const std::optional<std::string>& UserID();
    static void SetUserID(std::optional<std::string> value);
    [[nodiscard]] static const std::optional<std::string>& Username();
    static void SetUsername(std::optional<std::string> value);
    [[nodiscard]] static const std::optional<std::string>& LoginToken();
    static void SetLoginToken(std::optional<std::string> value);
    [[nodiscard]] static const std::optional<std::string>& VerifyToken();
    static void SetVerifyToken(std::optional<std::string> value);
    [[nodiscard]] static std::int32_t RoleID();
    static void SetRoleID(std::int32_t value);
    [[nodiscard]] static std::int32_t ServerID();
    static void SetServerID(std::int32_t value);

    // The text placed before the login token when the verify token is made (a deployment setting).
    [[nodiscard]] static const std::string& VerifyAccountSecretKey();
    static void SetVerifyAccountSecretKey(std::string value);

    // "{id}|{b64 model}|{b64 name}|{b64 os}|{push token}|95".
    [[nodiscard]] static std::string DeviceInfomation();

    // Forgets the user (going back to login) and restores the settings' defaults.
    static void Reset();
};

} // namespace Brannock::Engine::Network
