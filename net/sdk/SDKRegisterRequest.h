#pragma once

#include "net/sdk/data/SDKRegisterData.h"

#include <functional>
#include <memory>
#include <string>

namespace Brannock::Engine::Http
{
class HttpRequest;
}

namespace Brannock::Engine::Network::SDK
{

// The registration of an account.
class SDKRegisterRequest : public std::enable_shared_from_this<SDKRegisterRequest>
{
public:
    using ResponseDataHandler = std::function<void()>;
    using ResponseErrorHandler = std::function<void(const std::string& message)>;

    std::string url; // NOLINT(readability-identifier-naming): the documented field name
    std::string Username;
    std::string Password;
    ResponseDataHandler OnSuccess;
    ResponseErrorHandler OnError;

    // Posts the form; the request lives until its reply is handled.
    void Send();
    void Callback(const Http::HttpRequest* request);
};

} // namespace Brannock::Engine::Network::SDK
