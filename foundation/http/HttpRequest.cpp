/*
 * Builds requests through factory functions, then gathers the reply as header lines, body bytes
 * and the outcome are fed in. Headers set the announced length, and the body goes either to the
 * sink or to memory. Finish records the outcome first, then tells the sink, and runs the
 * completion callback last, so a callback sees the final state.
 */
#include "foundation/http/HttpRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Brannock::Engine::Http
{

namespace
{

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        // The casts matter: tolower is undefined for negative values, which a plain char may hold
        // for bytes above 127.
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
        {
            return false;
        }
    }
    return true;
}

std::string Escape(const std::string& text)
{
    // Turns "a b&c" into "a%20b%26c". The buffer belongs to curl, so it is copied and then
    // released with curl_free.
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    if (escaped == nullptr)
    {
        return {};
    }
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

} // namespace

HttpRequest::HttpRequest(HttpMethod method, std::string url) : m_Method(method), m_Url(std::move(url)) {}

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url)
{
    // The constructor is private, so make_shared could not reach it.
    return std::shared_ptr<HttpRequest>(new HttpRequest(HttpMethod::Get, std::move(url)));
}

std::shared_ptr<HttpRequest> HttpRequest::PostForm(std::string url,
                                                   const std::vector<std::pair<std::string, std::string>>& fields)
{
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest(HttpMethod::Post, std::move(url)));
    std::string body;
    for (const auto& [name, value] : fields)
    {
        // Each field adds at least '=', so the body is empty only before the first one: a="1 2",
        // b="" gives "a=1%202&b=".
        if (!body.empty())
        {
            body += '&';
        }
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    request->m_RequestBody = std::move(body);
    request->AddHeader("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::PostJson(std::string url, std::string json)
{
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest(HttpMethod::Post, std::move(url)));
    request->m_RequestBody = std::move(json);
    request->AddHeader("Content-Type", "application/json");
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::PostBytes(std::string url, const std::vector<std::uint8_t>& bytes,
                                                    const std::string& contentType)
{
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest(HttpMethod::Post, std::move(url)));
    request->m_RequestBody.assign(bytes.begin(), bytes.end());
    request->AddHeader("Content-Type", contentType);
    return request;
}

std::shared_ptr<HttpRequest> HttpRequest::Download(std::string url, std::shared_ptr<IHttpBodySink> sink)
{
    auto request = std::shared_ptr<HttpRequest>(new HttpRequest(HttpMethod::Get, std::move(url)));
    request->m_Sink = std::move(sink);
    return request;
}

void HttpRequest::AddHeader(const std::string& name, const std::string& value)
{
    m_Headers.push_back(name + ": " + value);
}

void HttpRequest::ChainCompleted(CompletedCallback callback)
{
    if (!m_Completed)
    {
        m_Completed = std::move(callback);
        return;
    }
    // The old callback moves into the new closure, so further chaining nests and keeps the order
    // in which callbacks were added.
    m_Completed = [first = std::move(m_Completed), second = std::move(callback)](HttpRequest& request)
    {
        first(request);
        second(request);
    };
}

float HttpRequest::DownloadProgress() const
{
    if (m_Sink)
    {
        return m_Sink->GetProgress();
    }
    // Without a length there is no ratio to give, so progress jumps from 0 to 1 when the request
    // ends.
    if (m_ContentLength == 0)
    {
        return m_Done ? 1.0f : 0.0f;
    }
    // A reply may carry more than it announced; progress never passes 1.
    return static_cast<float>(
        std::min(1.0, static_cast<double>(m_DownloadedBytes) / static_cast<double>(m_ContentLength)));
}

bool HttpRequest::IsFileUrl() const
{
    return StartsWithNoCase(m_Url, "file://");
}

void HttpRequest::OnHeaderLine(std::string_view line)
{
    if (StartsWithNoCase(line, "HTTP/"))
    {
        OnStatusLine();
        return;
    }
    constexpr std::string_view ContentLength = "content-length:";
    if (!StartsWithNoCase(line, ContentLength))
    {
        return;
    }
    std::string_view value = line.substr(ContentLength.size());
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
    {
        value.remove_prefix(1);
    }
    std::uint64_t length = 0;
    // Parsing stops at the first non-digit, so the line ending does no harm: "1234\r\n" gives
    // 1234. A number too large for 64 bits is an error and leaves the length unset.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (error == std::errc() && end != value.data())
    {
        OnContentLength(length);
    }
}

void HttpRequest::OnStatusLine()
{
    // A new reply begins (after a redirect or a 100 Continue): forget what the last one announced.
    m_ContentLength = 0;
}

void HttpRequest::OnContentLength(std::uint64_t length)
{
    m_ContentLength = length;
    if (m_Sink)
    {
        m_Sink->ReceiveContentLength(length);
    }
}

void HttpRequest::OnData(const std::uint8_t* data, std::size_t size)
{
    m_DownloadedBytes += size;
    if (m_Sink)
    {
        m_Sink->ReceiveData(data, size);
    }
    else
    {
        m_ResponseBody.insert(m_ResponseBody.end(), data, data + size);
    }
}

void HttpRequest::Finish(long responseCode, std::string error)
{
    // The first outcome stands; a second call changes nothing, so the sink and the callback are
    // not told twice.
    if (m_Done)
    {
        return;
    }
    m_ResponseCode = responseCode;
    m_Error = std::move(error);
    m_Done = true;
    if (m_Sink)
    {
        m_Sink->CompleteContent();
    }
    if (m_Completed)
    {
        // The callback leaves the member before it runs, so whatever it captured is released when
        // this call ends and not held as long as the request lives.
        auto callback = std::move(m_Completed);
        m_Completed = nullptr;
        callback(*this);
    }
}

} // namespace Brannock::Engine::Http
