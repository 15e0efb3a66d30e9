#include "foundation/http/HttpClient.h"

#include "foundation/runtime/ClientState.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string_view>

namespace Brannock::Engine::Http
{

struct HttpClient::Transfer
{
    std::shared_ptr<HttpRequest> Request;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    std::array<char, CURL_ERROR_SIZE> ErrorBuffer{};

    ~Transfer()
    {
        if (Easy != nullptr)
        {
            curl_easy_cleanup(Easy);
        }
        if (Headers != nullptr)
        {
            curl_slist_free_all(Headers);
        }
    }
};

namespace
{

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    auto* request = static_cast<HttpRequest*>(user);
    const size_t bytes = size * count;
    if (bytes > 0)
    {
        request->OnData(reinterpret_cast<const std::uint8_t*>(data), bytes);
    }
    return bytes;
}

size_t ReadHeader(char* data, size_t size, size_t count, void* user)
{
    const size_t bytes = size * count;
    static_cast<HttpRequest*>(user)->OnHeaderLine(std::string_view(data, bytes));
    return bytes;
}

std::string ErrorText(CURLcode code, const char* buffer)
{
    if (code == CURLE_OK)
    {
        return {};
    }
    if (buffer != nullptr && buffer[0] != '\0')
    {
        return buffer;
    }
    return curl_easy_strerror(code);
}

void Configure(CURL* easy, HttpRequest& request, curl_slist*& headers, char* errorBuffer)
{
    curl_easy_setopt(easy, CURLOPT_URL, request.Url().c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    // Only the schemes the client speaks; file:// only when asked for explicitly, never by a redirect.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, request.IsFileUrl() ? "file" : "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
    // The host's own addresses never go through a proxy named in the environment.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
    if (request.Method() == HttpMethod::Post)
    {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.RequestBody().size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.RequestBody().c_str());
    }
    else
    {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // No "Expect: 100-continue" round trip for posts.
    headers = curl_slist_append(headers, "Expect:");
    for (const auto& header : request.Headers())
    {
        headers = curl_slist_append(headers, header.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
}

long ResponseCodeOf(CURL* easy)
{
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

} // namespace

HttpClient& HttpClient::Instance()
{
    // One engine for the process (curl's global set-up is not repeated); its transfers are session state.
    static HttpClient& s_Client = []() -> HttpClient&
    {
        static HttpClient s_Made;
        Utilities::ClientState::OnReset("Http::HttpClient", [] { Instance().Reset(); });
        return s_Made;
    }();
    return s_Client;
}

HttpClient::HttpClient()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_Multi = curl_multi_init();
}

HttpClient::~HttpClient()
{
    Reset();
    curl_multi_cleanup(static_cast<CURLM*>(m_Multi));
}

void HttpClient::Send(std::shared_ptr<HttpRequest> request)
{
    if (!request || request->IsDone())
    {
        return;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->Request = std::move(request);
    transfer->Easy = curl_easy_init();
    if (transfer->Easy == nullptr)
    {
        m_Failed.push_back(transfer->Request);
        return;
    }
    Configure(transfer->Easy, *transfer->Request, transfer->Headers, transfer->ErrorBuffer.data());
    if (curl_multi_add_handle(static_cast<CURLM*>(m_Multi), transfer->Easy) != CURLM_OK)
    {
        m_Failed.push_back(transfer->Request);
        return;
    }
    CURL* key = transfer->Easy;
    m_Active.emplace(key, std::move(transfer));
}

void HttpClient::SendBlocking(const std::shared_ptr<HttpRequest>& request)
{
    if (!request || request->IsDone())
    {
        return;
    }
    Transfer transfer;
    transfer.Request = request;
    transfer.Easy = curl_easy_init();
    if (transfer.Easy == nullptr)
    {
        request->Finish(0, "Cannot create an HTTP transfer");
        return;
    }
    Configure(transfer.Easy, *request, transfer.Headers, transfer.ErrorBuffer.data());
    const CURLcode code = curl_easy_perform(transfer.Easy);
    request->Finish(ResponseCodeOf(transfer.Easy), ErrorText(code, transfer.ErrorBuffer.data()));
}

void HttpClient::Poll(std::chrono::milliseconds wait)
{
    auto* multi = static_cast<CURLM*>(m_Multi);
    std::vector<std::shared_ptr<HttpRequest>> finished;
    std::vector<std::string> errors;
    std::vector<long> codes;

    for (auto& request : m_Failed)
    {
        finished.push_back(std::move(request));
        errors.emplace_back("Cannot start the HTTP transfer");
        codes.push_back(0);
    }
    m_Failed.clear();

    if (!m_Active.empty())
    {
        int running = 0;
        curl_multi_perform(multi, &running);
        if (wait.count() > 0 && running > 0)
        {
            curl_multi_poll(multi, nullptr, 0, static_cast<int>(wait.count()), nullptr);
            curl_multi_perform(multi, &running);
        }
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
        {
            if (message->msg != CURLMSG_DONE)
            {
                continue;
            }
            auto found = m_Active.find(message->easy_handle);
            if (found == m_Active.end())
            {
                continue;
            }
            Transfer& transfer = *found->second;
            finished.push_back(transfer.Request);
            errors.push_back(ErrorText(message->data.result, transfer.ErrorBuffer.data()));
            codes.push_back(ResponseCodeOf(transfer.Easy));
            curl_multi_remove_handle(multi, transfer.Easy);
            m_Active.erase(found);
        }
    }

    for (size_t i = 0; i < finished.size(); ++i)
    {
        finished[i]->Finish(codes[i], std::move(errors[i]));
    }
}

void HttpClient::Abort(const std::shared_ptr<HttpRequest>& request)
{
    for (auto it = m_Active.begin(); it != m_Active.end(); ++it)
    {
        if (it->second->Request == request)
        {
            curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), it->second->Easy);
            long code = ResponseCodeOf(it->second->Easy);
            m_Active.erase(it);
            request->Finish(code, "Request aborted");
            return;
        }
    }
}

void HttpClient::Reset()
{
    for (auto& [easy, transfer] : m_Active)
    {
        curl_multi_remove_handle(static_cast<CURLM*>(m_Multi), static_cast<CURL*>(easy));
    }
    m_Active.clear();
    m_Failed.clear();
    m_FrameWait = std::chrono::milliseconds(0);
}

void HttpClient::AbortAll()
{
    while (!m_Active.empty())
    {
        auto request = m_Active.begin()->second->Request;
        Abort(request);
    }
}

} // namespace Brannock::Engine::Http
