/*
 * Posts the user, token and server type, then passes the decoded list to OnSuccess, or a failure
 * to OnError through ReadReply.
 */
#include "net/sdk/SDKGetServerListRequest.h"

#include "net/sdk/SimpleHttpTask.h"
#include "net/sdk/detail/SDKReply.h"

namespace Brannock::Engine::Network::SDK
{

void SDKGetServerListRequest::Send()
{
    auto self = shared_from_this();
    SimpleHttpTask::HttpPost(
        url, SimpleHttpTask::FormFields{{"Username", Username}, {"Token", Token}, {"Type", std::to_string(Type)}},
        std::nullopt, [self](const Http::HttpRequest* request) { self->Callback(request); });
}

void SDKGetServerListRequest::Callback(const Http::HttpRequest* request)
{
    // The final true lets an empty body through as a default record, so OnSuccess can receive a
    // list whose Servers has no value.
    const auto reply = detail::ReadReply<Brannock::Network::SDK::Data::SDKServerListData>(
        request, OnError, "SDKGetServerListRequest", true);
    if (!reply)
    {
        return;
    }
    if (OnSuccess)
    {
        detail::RunCallback([&] { OnSuccess(*reply); });
    }
}

} // namespace Brannock::Engine::Network::SDK
