/*
 * Starts the account service's operations. Each one builds a request object, fills its address
 * from one shared SDKServiceAddresses record, and sends it. SetAddresses must therefore run before
 * the first operation. Apart from UpdateSelectServer, the requests are shared objects that keep
 * themselves alive until their reply is handled.
 */
#include "net/sdk/SDKRequestProcessor.h"

#include "foundation/crypto/BKCrypto.h"
#include "foundation/runtime/ClientState.h"
#include "net/LoginData.h"
#include "net/sdk/SDKUpdateSelectServerRequest.h"

namespace Brannock::Engine::Network::SDK
{

namespace
{

// A type of its own, because ClientState::Store picks the stored object by type.
struct AddressStore
{
    SDKServiceAddresses Addresses;
};

// Reads and writes both go through this reference, so the next request after SetAddresses uses the
// new addresses.
SDKServiceAddresses& Stored()
{
    return Utilities::ClientState::Store<AddressStore>().Addresses;
}

} // namespace

// Returns a reference to the live record, not a snapshot: a caller that keeps it sees later
// SetAddresses calls.
const SDKServiceAddresses& SDKRequestProcessor::Addresses()
{
    return Stored();
}

// Replaces the whole record; a field left empty in the argument also clears the address held
// before.
void SDKRequestProcessor::SetAddresses(SDKServiceAddresses addresses)
{
    Stored() = std::move(addresses);
}

// The salt comes first; swapping the order gives a different hash.
std::string SDKRequestProcessor::VerifyToken(const std::string& loginToken)
{
    return Utilities::BKCrypto::MD5Crypto::MakeMD5Hash(LoginData::VerifyAccountSecretKey() + loginToken);
}

void SDKRequestProcessor::Login(const std::string& username, const std::string& password, const std::string& version,
                                SDKLoginRequest::ResponseDataHandler onSuccess,
                                SDKLoginRequest::ResponseErrorHandler onError)
{
    // Must be made with make_shared, since Send calls shared_from_this, which throws
    // std::bad_weak_ptr on an object no shared_ptr owns.
    auto request = std::make_shared<SDKLoginRequest>();
    request->url = Stored().LoginAccountSDK;
    request->Username = username;
    request->Password = password;
    request->Version = version;
    request->OnSuccess = std::move(onSuccess);
    request->OnError = std::move(onError);
    request->Send();
}

void SDKRequestProcessor::Register(const std::string& username, const std::string& password,
                                   SDKRegisterRequest::ResponseDataHandler onSuccess,
                                   SDKRegisterRequest::ResponseErrorHandler onError)
{
    auto request = std::make_shared<SDKRegisterRequest>();
    // The address is copied into the request, so a later SetAddresses does not redirect one
    // already started.
    request->url = Stored().RegisterAccountSDK;
    request->Username = username;
    request->Password = password;
    request->OnSuccess = std::move(onSuccess);
    request->OnError = std::move(onError);
    request->Send();
}

void SDKRequestProcessor::VerifyAccount(const std::string& username, const std::string& loginToken,
                                        SDKVerifyAccountRequest::ResponseDataHandler onSuccess,
                                        SDKVerifyAccountRequest::ResponseErrorHandler onError)
{
    auto request = std::make_shared<SDKVerifyAccountRequest>();
    request->url = Stored().VerifyAccountSDK;
    request->Username = username;
    // This operation sends the salted hash in the Token field, whereas GetServerList and
    // UpdateSelectServer send the login token as it is.
    request->Token = VerifyToken(loginToken);
    request->OnSuccess = std::move(onSuccess);
    request->OnError = std::move(onError);
    request->Send();
}

void SDKRequestProcessor::GetServerList(const std::string& username, const std::string& loginToken, int type,
                                        SDKGetServerListRequest::ResponseDataHandler onSuccess,
                                        SDKGetServerListRequest::ResponseErrorHandler onError)
{
    auto request = std::make_shared<SDKGetServerListRequest>();
    request->url = Stored().ServerListURL;
    request->Username = username;
    request->Token = loginToken;
    request->Type = type;
    request->OnSuccess = std::move(onSuccess);
    request->OnError = std::move(onError);
    request->Send();
}

void SDKRequestProcessor::UpdateSelectServer(const std::string& username, const std::string& loginToken, int serverID)
{
    // A local object is enough here: Send passes an empty callback, so nothing refers to the
    // request after it returns.
    SDKUpdateSelectServerRequest request;
    request.url = Stored().UpdateSelectServerUrl;
    request.Username = username;
    request.Token = loginToken;
    request.ServerID = serverID;
    request.Send();
}

void SDKRequestProcessor::DeleteAccount(const std::string& username, const std::string& token,
                                        SDKDeleteRequest::ResponseDataHandler onSuccess,
                                        SDKDeleteRequest::ResponseErrorHandler onError)
{
    auto request = std::make_shared<SDKDeleteRequest>();
    request->url = Stored().DeleteAccountSDK;
    request->Username = username;
    // The token is sent as given, so the caller must pass it in the form the service expects.
    request->Token = token;
    request->OnSuccess = std::move(onSuccess);
    request->OnError = std::move(onError);
    request->Send();
}

} // namespace Brannock::Engine::Network::SDK
