/*
 * Posts the chosen server's ID with an empty callback, so a failure or time-out passes without
 * notice to the caller.
 */
#include "net/sdk/SDKUpdateSelectServerRequest.h"

#include "net/sdk/SimpleHttpTask.h"

namespace Brannock::Engine::Network::SDK
{

void SDKUpdateSelectServerRequest::Send()
{
    SimpleHttpTask::HttpPost(
        url,
        SimpleHttpTask::FormFields{{"Username", Username}, {"Token", Token}, {"ServerID", std::to_string(ServerID)}},
        std::nullopt, {});
}

} // namespace Brannock::Engine::Network::SDK
