/*
 * Posts the credentials and client version, then reports a login token or an error message. The
 * lambda made in Send owns the request until Callback has run, so the caller may drop its own
 * pointer.
 */
#include "net/sdk/SDKLoginRequest.h"

#include "net/sdk/SimpleHttpTask.h"
#include "net/sdk/detail/SDKReply.h"

namespace Brannock::Engine::Network::SDK
{

void SDKLoginRequest::Send()
{
    auto self = shared_from_this();
    SimpleHttpTask::HttpPost(
        url, SimpleHttpTask::FormFields{{"Username", Username}, {"Password", Password}, {"Version", Version}},
        std::nullopt, [self](const Http::HttpRequest* request) { self->Callback(request); });
}

void SDKLoginRequest::Callback(const Http::HttpRequest* request)
{
    const auto reply =
        detail::ReadReply<Brannock::Network::SDK::Data::SDKLoginData>(request, OnError, "SDKLoginRequest");
    if (!reply)
    {
        return;
    }
    if (reply->Code != -1)
    {
        // On success Message carries the login token; with Code -1 the same field holds the error
        // text.
        const auto token = reply->Message.value_or(std::string());
        if (OnSuccess)
        {
            detail::RunCallback([&] { OnSuccess(token); });
        }
    }
    else
    {
        detail::ReportError(OnError, reply->Message.value_or(std::string()));
    }
}

} // namespace Brannock::Engine::Network::SDK
