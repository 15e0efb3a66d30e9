/*
 * Posts a user name and token and hands the outcome to OnSuccess or OnError. Send captures a
 * shared_ptr to the request, so the object must already be owned by one.
 */
#include "net/sdk/SDKDeleteRequest.h"

#include "net/sdk/SimpleHttpTask.h"
#include "net/sdk/detail/SDKReply.h"

namespace Brannock::Engine::Network::SDK
{

void SDKDeleteRequest::Send()
{
    auto self = shared_from_this();
    SimpleHttpTask::HttpPost(url, SimpleHttpTask::FormFields{{"Username", Username}, {"Token", Token}}, std::nullopt,
                             [self](const Http::HttpRequest* request) { self->Callback(request); });
}

void SDKDeleteRequest::Callback(const Http::HttpRequest* request)
{
    const auto reply =
        detail::ReadReply<Brannock::Network::SDK::Data::SDKLoginData>(request, OnError, "SDKDeleteRequest");
    if (!reply)
    {
        return;
    }
    // Only -1 means refusal: a Code of 0 or 5 goes to OnSuccess, with an absent message passed as
    // an empty string.
    if (reply->Code != -1)
    {
        const auto message = reply->Message.value_or(std::string());
        if (OnSuccess)
        {
            detail::RunCallback([&] { OnSuccess(message); });
        }
    }
    else
    {
        detail::ReportError(OnError, reply->Message.value_or(std::string()));
    }
}

} // namespace Brannock::Engine::Network::SDK
