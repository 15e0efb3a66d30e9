#pragma once

#include "net/sdk/data/SDKServerListData.h"

#include <functional>
#include <memory>
#include <string>

namespace Brannock::Engine::Http
{
class HttpRequest;
}

namespace Brannock::Engine::Network::SDK
{

// The server list. An empty reply is an empty list; a reply that does not decode is a failure.
class SDKGetServerListRequest : public std::enable_shared_from_this<SDKGetServerListRequest>
{
public:
    using ResponseDataHandler = std::function<void(const Brannock::Network::SDK::Data::SDKServerListData& data)>;
    using ResponseErrorHandler = std::function<void(const std::string& message)>;

    std::string url; // NOLINT(readability-identifier-naming): the documented field name
    std::string Username;
    std::string Token;
    int Type = 0;
    ResponseDataHandler OnSuccess;
    ResponseErrorHandler OnError;

    void Send();
    void Callback(const Http::HttpRequest* request);
};

} // namespace Brannock::Engine::Network::SDK
