/*
 * Keeps the signed-in user's names, tokens, role and server in one LoginState inside the client
 * state store. The getters and setters all reach it through Store, and the text getters return
 * references into it, so a held reference shows later writes. DeviceInfomation uses none of that
 * state and joins session and device values instead.
 */
#include "net/LoginData.h"

#include "data/session/Global.h"
#include "data/session/SessionData.h"
#include "foundation/crypto/BKCrypto.h"
#include "foundation/runtime/ClientState.h"
#include "stage/app/Device.h"

#include <fmt/format.h>

namespace Brannock::Engine::Network
{

namespace
{

// These initialisers are also what Reset brings back. An unset optional is distinct from an empty
// string, while the two ids start at 0.
struct LoginState
{
    std::optional<std::string> UserID;
    std::optional<std::string> Username;
    std::optional<std::string> LoginToken;
    std::optional<std::string> VerifyToken;
    std::int32_t RoleID = 0;
    std::int32_t ServerID = 0;
    std::string VerifyAccountSecretKey = LoginData::DefaultVerifyAccountSecretKey;
};

LoginState& Store()
{
    return Utilities::ClientState::Store<LoginState>();
}

} // namespace

const std::optional<std::string>& LoginData::UserID()
{
    return Store().UserID;
}
void LoginData::SetUserID(std::optional<std::string> value)
{
    Store().UserID = std::move(value);
}
const std::optional<std::string>& LoginData::Username()
{
    return Store().Username;
}
void LoginData::SetUsername(std::optional<std::string> value)
{
    Store().Username = std::move(value);
}
const std::optional<std::string>& LoginData::LoginToken()
{
    return Store().LoginToken;
}
void LoginData::SetLoginToken(std::optional<std::string> value)
{
    Store().LoginToken = std::move(value);
}
const std::optional<std::string>& LoginData::VerifyToken()
{
    return Store().VerifyToken;
}
void LoginData::SetVerifyToken(std::optional<std::string> value)
{
    Store().VerifyToken = std::move(value);
}
std::int32_t LoginData::RoleID()
{
    return Store().RoleID;
}
void LoginData::SetRoleID(std::int32_t value)
{
    Store().RoleID = value;
}
std::int32_t LoginData::ServerID()
{
    return Store().ServerID;
}
void LoginData::SetServerID(std::int32_t value)
{
    Store().ServerID = value;
}
const std::string& LoginData::VerifyAccountSecretKey()
{
    return Store().VerifyAccountSecretKey;
}
void LoginData::SetVerifyAccountSecretKey(std::string value)
{
    Store().VerifyAccountSecretKey = std::move(value);
}

std::string LoginData::DeviceInfomation()
{
    using Base64 = Utilities::BKCrypto::Base64Crypto;
    const auto& token = Logic::SessionData::TokenFireBase();
    // Model, name and system are free text that could contain '|'. Base64 has no such character,
    // so these fields cannot add separators.
    return fmt::format("{}|{}|{}|{}|{}|{}", Logic::Global::DeviceUniqueID(), Base64::Encode(Stage::Device::Model()),
                       Base64::Encode(Stage::Device::Name()), Base64::Encode(Stage::Device::OperatingSystem()),
                       token.value_or(std::string()), ClientVersion);
}

void LoginData::Reset()
{
    // Replaces the whole state at once, including a secret key set earlier.
    Store() = LoginState{};
}

} // namespace Brannock::Engine::Network
