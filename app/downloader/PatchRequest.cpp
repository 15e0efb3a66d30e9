/*
 * Fetches one patch-service document over HTTP and leaves either its text or an error in the
 * shared PatchRequest, which both the caller and the coroutine hold. Done is set in both cases, so
 * callers tell them apart by Error.
 */
#include "app/downloader/PatchRequest.h"

#include "app/downloader/GameInfo.h"
#include "data/session/Global.h"
#include "foundation/http/HttpClient.h"

namespace Brannock::Engine::Downloader
{

std::string PatchRequest::Address(const std::string& base, const std::string& relativePath)
{
    return base + Logic::Global::GetDeviceForWebURL() + "/" + relativePath;
}

Stage::Routine PatchRequest::Fetch(std::shared_ptr<PatchRequest> request)
{
    auto http = Http::HttpRequest::Get(request->URL);
    Http::HttpClient::Instance().Send(http);
    Stage::WaitUntil done{[http] { return http->IsDone(); }};
    co_await done;
    const long status = http->ResponseCode();
    if (http->HasTransportError())
    {
        // A transport error takes precedence over the status code.
        request->Error = http->Error();
    }
    else if (status >= 400 || (status == 0 && !http->IsFileUrl()))
    {
        // Status 0 counts as failure except for file URLs, which are accepted without an HTTP
        // status.
        request->Error = "HTTP/1.1 " + std::to_string(status);
    }
    else
    {
        const auto& body = http->ResponseBody();
        request->Text = StripByteOrderMarks(std::string(body.begin(), body.end()));
    }
    request->Done = true;
}

} // namespace Brannock::Engine::Downloader
