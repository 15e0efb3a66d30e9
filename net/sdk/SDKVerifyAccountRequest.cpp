/*
 * Posts the user name with a token the caller has already hashed, and delivers the verified
 * identity to OnSuccess. Send keeps the object alive through the lambda until Callback has handled
 * the reply or the time-out.
 */
#include "net/sdk/SDKVerifyAccountRequest.h"

#include "net/sdk/SimpleHttpTask.h"
#include "net/sdk/detail/SDKReply.h"

namespace Brannock::Engine::Network::SDK
{

void SDKVerifyAccountRequest::Send()
{
    auto self = shared_from_this();
    SimpleHttpTask::HttpPost(url, SimpleHttpTask::FormFields{{"Username", Username}, {"Token", Token}}, std::nullopt,
                             [self](const Http::HttpRequest* request) { self->Callback(request); });
}

void SDKVerifyAccountRequest::Callback(const Http::HttpRequest* request)
{
    const auto reply = detail::ReadReply<Brannock::Network::SDK::Data::SDKVerifyAccountData>(request, OnError,
                                                                                             "SDKVerifyAccountRequest");
    if (!reply)
    {
        return;
    }
    if (reply->Code != -1)
    {
        if (OnSuccess)
        {
            detail::RunCallback(
                [&] {
                    // Fields absent from the reply arrive as empty strings, so the handler cannot
                    // tell missing from empty.
                    OnSuccess(reply->UserID.value_or(""), reply->Username.value_or(""),
                              reply->VerifyToken.value_or(""));
                });
        }
    }
    else
    {
        // The verify record has no message field, so a refusal gets this fixed text asking the
        // user to log in again.
        detail::ReportError(OnError, "Không thể xác minh tài khoản. Hãy đăng nhập lại!");
    }
}

} // namespace Brannock::Engine::Network::SDK
