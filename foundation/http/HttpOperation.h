#pragma once

#include "foundation/http/HttpRequest.h"
#include "stage/routine/AsyncOperation.h"

#include <memory>

namespace Brannock::Engine::Http
{

// A request seen as an engine operation, so a routine can `co_await` it. It is done once the
// request is (completed by the HTTP client's poll on the main thread).
class HttpOperation : public Stage::AsyncOperation
{
public:
    // Sends the request with HttpClient and returns the operation that ends with it. A completion
    // callback already set on the request still runs, first.
    static std::shared_ptr<HttpOperation> Start(std::shared_ptr<HttpRequest> request);

    explicit HttpOperation(std::shared_ptr<HttpRequest> request) : m_Request(std::move(request)) {}

    const std::shared_ptr<HttpRequest>& Request() const { return m_Request; }

private:
    std::shared_ptr<HttpRequest> m_Request;
};

} // namespace Brannock::Engine::Http
