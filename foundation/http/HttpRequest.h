#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brannock::Engine::Http
{

enum class HttpMethod
{
    Get,
    Post,
};

// Receives a reply body as it streams in. Every call comes on the thread that polls the client
// (the main thread in the game).
class IHttpBodySink
{
public:
    virtual ~IHttpBodySink() = default;
    // The length the reply announced; not called when the reply gives none.
    virtual void ReceiveContentLength(std::uint64_t length) = 0;
    virtual void ReceiveData(const std::uint8_t* data, std::size_t size) = 0;
    // The transfer ended, whatever the outcome.
    virtual void CompleteContent() = 0;
    // 0 to 1.
    virtual float GetProgress() const = 0;
};

// One HTTP(S) exchange: built by one of the factory functions, handed to HttpClient::Send, read
// once IsDone() holds. A request is used once.
class HttpRequest
{
public:
    using CompletedCallback = std::function<void(HttpRequest&)>;

    static std::shared_ptr<HttpRequest> Get(std::string url);
    // application/x-www-form-urlencoded body from the fields in their order.
    static std::shared_ptr<HttpRequest> PostForm(std::string url,
                                                 const std::vector<std::pair<std::string, std::string>>& fields);
    static std::shared_ptr<HttpRequest> PostJson(std::string url, std::string json);
    // Raw bytes as the body, sent with the one given content type.
    static std::shared_ptr<HttpRequest> PostBytes(std::string url, const std::vector<std::uint8_t>& bytes,
                                                  const std::string& contentType);
    // GET whose body goes to the sink instead of memory.
    static std::shared_ptr<HttpRequest> Download(std::string url, std::shared_ptr<IHttpBodySink> sink);

    HttpMethod Method() const { return m_Method; }
    const std::string& Url() const { return m_Url; }
    // A file:// address (any letter case).
    bool IsFileUrl() const;
    const std::vector<std::string>& Headers() const { return m_Headers; }
    void AddHeader(const std::string& name, const std::string& value);
    const std::string& RequestBody() const { return m_RequestBody; }
    const std::shared_ptr<IHttpBodySink>& Sink() const { return m_Sink; }

    // Runs once, on the polling thread, when the request is done.
    void SetCompleted(CompletedCallback callback) { m_Completed = std::move(callback); }
    // Adds a callback after the one already set.
    void ChainCompleted(CompletedCallback callback);

    bool IsDone() const { return m_Done; }
    // The reply's status; 0 when no reply came (or for file:// addresses).
    long ResponseCode() const { return m_ResponseCode; }
    // The transport's error text; empty when the exchange went through (whatever the status).
    const std::string& Error() const { return m_Error; }
    bool HasTransportError() const { return !m_Error.empty(); }
    // The body received into memory (requests without a sink).
    const std::vector<std::uint8_t>& ResponseBody() const { return m_ResponseBody; }
    std::vector<std::uint8_t> TakeResponseBody() { return std::move(m_ResponseBody); }
    std::uint64_t DownloadedBytes() const { return m_DownloadedBytes; }
    // 0 to 1: the sink's own progress, else received bytes over the announced length (0 while unknown).
    float DownloadProgress() const;

    // Called by the client while the transfer runs. One reply header line as received (a status line
    // starts a new reply; Content-Length announces the body's length).
    void OnHeaderLine(std::string_view line);
    void OnStatusLine();
    void OnContentLength(std::uint64_t length);
    void OnData(const std::uint8_t* data, std::size_t size);
    void Finish(long responseCode, std::string error);

private:
    HttpRequest(HttpMethod method, std::string url);

    HttpMethod m_Method;
    std::string m_Url;
    std::vector<std::string> m_Headers;
    std::string m_RequestBody;
    std::shared_ptr<IHttpBodySink> m_Sink;
    CompletedCallback m_Completed;

    bool m_Done = false;
    long m_ResponseCode = 0;
    std::string m_Error;
    std::vector<std::uint8_t> m_ResponseBody;
    std::uint64_t m_DownloadedBytes = 0;
    std::uint64_t m_ContentLength = 0;
};

} // namespace Brannock::Engine::Http
