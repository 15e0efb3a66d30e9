/*
 * Wraps a request in an awaitable operation that the request's completion callback marks done.
 */
#include "foundation/http/HttpOperation.h"

#include "foundation/http/HttpClient.h"

namespace Brannock::Engine::Http
{

std::shared_ptr<HttpOperation> HttpOperation::Start(std::shared_ptr<HttpRequest> request)
{
    auto operation = std::make_shared<HttpOperation>(request);
    // The operation owns the request, so a strong capture in its callback would form a cycle.
    std::weak_ptr<HttpOperation> weak = operation;
    request->ChainCompleted(
        [weak](HttpRequest&)
        {
            if (auto done = weak.lock())
            {
                done->MarkDone();
            }
        });
    HttpClient::Instance().Send(std::move(request));
    return operation;
}

} // namespace Brannock::Engine::Http
