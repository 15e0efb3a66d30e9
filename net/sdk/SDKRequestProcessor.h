#pragma once

#include "net/sdk/SDKDeleteRequest.h"
#include "net/sdk/SDKGetServerListRequest.h"
#include "net/sdk/SDKLoginRequest.h"
#include "net/sdk/SDKRegisterRequest.h"
#include "net/sdk/SDKServiceAddresses.h"
#include "net/sdk/SDKVerifyAccountRequest.h"

#include <string>

namespace Brannock::Engine::Network::SDK
{

// The account service: one operation per request; each posts its form and returns at once, and the reply
// comes to the success or the error callback on the main thread.
class SDKRequestProcessor
{
public:
    SDKRequestProcessor() = delete;

    [[nodiscard]] static const SDKServiceAddresses& Addresses();
    static void SetAddresses(SDKServiceAddresses addresses);

    static void Login(const std::string& username, const std::string& password, const std::string& version,
                      SDKLoginRequest::ResponseDataHandler onSuccess, SDKLoginRequest::ResponseErrorHandler onError);
    static void Register(const std::string& username, const std::string& password,
                         SDKRegisterRequest::ResponseDataHandler onSuccess,
                         SDKRegisterRequest::ResponseErrorHandler onError);
    static void VerifyAccount(const std::string& username, const std::string& loginToken,
                              SDKVerifyAccountRequest::ResponseDataHandler onSuccess,
                              SDKVerifyAccountRequest::ResponseErrorHandler onError);
    static void GetServerList(const std::string& username, const std::string& loginToken, int type,
                              SDKGetServerListRequest::ResponseDataHandler onSuccess,
                              SDKGetServerListRequest::ResponseErrorHandler onError);
    static void UpdateSelectServer(const std::string& username, const std::string& loginToken, int serverID);
    static void DeleteAccount(const std::string& username, const std::string& token,
                              SDKDeleteRequest::ResponseDataHandler onSuccess,
                              SDKDeleteRequest::ResponseErrorHandler onError);

    // The verify request's token: MD5 of the verify salt followed by the login token, 32 upper-case digits.
    [[nodiscard]] static std::string VerifyToken(const std::string& loginToken);
};

} // namespace Brannock::Engine::Network::SDK
