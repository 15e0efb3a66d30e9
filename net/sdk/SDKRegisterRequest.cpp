/*
 * Posts a user name and password to register an account and reports the outcome without any data.
 */
#include "net/sdk/SDKRegisterRequest.h"

#include "net/sdk/SimpleHttpTask.h"
#include "net/sdk/detail/SDKReply.h"

namespace Brannock::Engine::Network::SDK
{

void SDKRegisterRequest::Send()
{
    auto self = shared_from_this();
    SimpleHttpTask::HttpPost(url, SimpleHttpTask::FormFields{{"Username", Username}, {"Password", Password}},
                             std::nullopt, [self](const Http::HttpRequest* request) { self->Callback(request); });
}

void SDKRegisterRequest::Callback(const Http::HttpRequest* request)
{
    const auto reply =
        detail::ReadReply<Brannock::Network::SDK::Data::SDKRegisterData>(request, OnError, "SDKRegisterRequest");
    // ReadReply has already called OnError for a time-out, HTTP error or undecodable body, so
    // reporting here would tell the caller twice.
    if (!reply)
    {
        return;
    }
    if (reply->Code != -1)
    {
        if (OnSuccess)
        {
            detail::RunCallback([&] { OnSuccess(); });
        }
    }
    else
    {
        // A refusal without a message still reaches OnError, as an empty string.
        detail::ReportError(OnError, reply->Message.value_or(std::string()));
    }
}

} // namespace Brannock::Engine::Network::SDK
